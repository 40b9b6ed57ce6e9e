// The document file manager: loading document files, unpacking library archives, and the
// page backgrounds a loaded document needs.
#include "render/documents/clsGesDocKVO.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "common/KVX_FIC.h"
#include "integrity/clsB64.h"
#include "platform/runtime/runtime_error.h"
#include "platform/db/database.h"
#include "platform/text/codepage.h"
#include "platform/text/text.h"
#include "render/B_FUN_IMAGEN.h"
#include "render/clsFTP.h"
#include "render/documents/B_DOCKVO.h"
#include "render/documents/IServicioCompresion.h"
#include "render/documents/clsDocKVO.h"
#include "render/documents/clsFicIMP.h"
#include "render/documents/documentos_comun.h"
#include "render/model/ClsProcesadorImpresion.h"

namespace korva {
// Turns a document file into clsDocKVO objects and brings the page backgrounds they name into the
// local library. booCargar drives the main path: decompress into one temporary file, decode that
// into a second, then read documents from the XML form or from container records. The container
// reader first installs the backgrounds the file carries; both readers then pass their documents
// to booLocalizarPreimpresos, which fetches what the library still lacks. Before loading, the
// caller must set objInterfaz and strBiblioteca, and objDTB as well for the container form.
inline namespace render {

namespace fs = std::filesystem;
namespace text = platform::text;
using B_FUN_IMAGEN::AgregarLogError;
using B_FUN_IMAGEN::AgregarLogInformacion;
using platform::Collection;
using platform::CollectionPtr;
using platform::Variant;

namespace {

// A new private folder in the temporary folder; removed with everything in it when the
// object goes.
class WorkFolder {
public:
    // mkdtemp replaces the X's in place, so it needs a writable buffer. The temporary directory
    // must end in a separator because the prefix is appended directly.
    WorkFolder() {
        std::string pattern = KVX_FIC::strDirectorioTemporal() + "KVD_XXXXXX";
        if (!mkdtemp(pattern.data()))
            platform::raise(platform::err::PathFileAccessError,
                            "No se pudo crear la carpeta temporal.");
        m_path = pattern;
    }
    ~WorkFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor,
        // which would end the program.
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

}  // namespace

// The section names strTipoSeccionPrincipal looks for at the start of a line, in capitals because
// the line is compared after documentos::clave.
clsGesDocKVO::clsGesDocKVO() : colSeccionesXML(Collection::make()) {
    colSeccionesXML->Add("R0");
    colSeccionesXML->Add("IMPRESOS");
}

clsGesDocKVO::~clsGesDocKVO() = default;

bool clsGesDocKVO::booDescomprimir(const std::string& p_strArchivo, const std::string& p_strDestino,
                                   CollectionPtr& p_colErrores) {
    try {
        if (!objInterfaz) platform::raise(platform::err::ObjectVariableNotSet);
        auto parametros = Collection::make();
        parametros->Add(p_strArchivo, "FIC_ZIP");
        parametros->Add(p_strDestino, "FICHERO");
        return objInterfaz->booEjecutarServicio("ZIP", "DESCOMPRIMIR", *parametros, p_colErrores);
    } catch (const std::exception& e) {
        AgregarLogError(platform::failureText(e), "booDescomprimir", p_colErrores, true);
        return false;
    }
}

// The service unpacks into a private folder, each file is replaced there by its decoded form, and
// the results are copied to the destination. The private folder goes on each way out, early
// returns included.
bool clsGesDocKVO::booDescomprimirCarpeta(const std::string& p_strArchivo,
                                          const std::string& p_strCarpetaDestino,
                                          CollectionPtr& p_colErrores) {
    const char* src = "booDescomprimirCarpeta";
    bool ok = true;
    try {
        if (!objInterfaz) platform::raise(platform::err::ObjectVariableNotSet);
        // The archive is unpacked into a folder of its own, so that only its own files are
        // decoded, and those reach the destination once all of them decoded.
        WorkFolder trabajo;
        auto parametros = Collection::make();
        parametros->Add(p_strArchivo, "FIC_ZIP");
        parametros->Add(trabajo.path(), "CARPETA");
        if (!objInterfaz->booEjecutarServicio("ZIP", "DESCOMPRIMIR_CARPETA", *parametros,
                                              p_colErrores)) {
            AgregarLogError("Error al descomprimir los archivos.", src, p_colErrores, false);
            return false;
        }
        auto archivos = Collection::make();
        if (!KVX_FIC::booObtenerListaArchivos(trabajo.path(), "*.*", *archivos, false, 0, true)) {
            AgregarLogError("Error al obtener los archivos de " + p_strCarpetaDestino, src,
                            p_colErrores, false);
            return false;
        }
        std::vector<std::string> nombres;
        // Items are numbered from 1, so taking and removing item 1 walks the list until it is
        // empty. The first failure clears ok and ends the loop, leaving later files undecoded.
        while (archivos->Count() > 0 && ok) {
            const std::string nombre = archivos->Item(1).toString();
            archivos->Remove(1);
            // Decoding writes to a separate file because ruta is its input; the result then takes
            // the place of the encoded file.
            const std::string temporal = KVX_FIC::strNombreFicheroTemporal("KVO");
            const std::string ruta = KVX_FIC::strComponerRuta(trabajo.path(), nombre);
            clsB64 b64;
            if (!b64.booInicializarModoVestrum()) {
                AgregarLogError("Error al inicializar B64", src, p_colErrores, false);
                ok = false;
            } else if (!b64.booDecodificarFichero(ruta, temporal)) {
                AgregarLogError("Error al decodificar B64", src, p_colErrores, false);
                ok = false;
            }
            if (ok) {
                KVX_FIC::booBorrarFichero(ruta);
                if (!KVX_FIC::booCopiarFichero(temporal, ruta)) {
                    AgregarLogError("Error al copiar '" + temporal + "' a '" + ruta + "'", src,
                                    p_colErrores, false);
                    ok = false;
                }
            }
            // Runs after a failed decode or copy as well as after success, so neither leaves the
            // temporary file behind.
            KVX_FIC::booBorrarFichero(temporal);
            if (ok) nombres.push_back(nombre);
        }
        if (!ok) {
            AgregarLogError("Error al decodificar archivos.", src, p_colErrores, false);
            return false;
        }
        // The destination is created only now, so an archive that fails to decode does not leave a
        // new empty folder.
        if (!KVX_FIC::booExisteCarpeta(p_strCarpetaDestino) &&
            !KVX_FIC::booCrearRuta(p_strCarpetaDestino)) {
            AgregarLogError("No se pudo crear la carpeta '" + p_strCarpetaDestino + "'.", src,
                            p_colErrores, false);
            return false;
        }
        for (const std::string& nombre : nombres) {
            const std::string destino = KVX_FIC::strComponerRuta(p_strCarpetaDestino, nombre);
            if (!KVX_FIC::booCopiarFichero(KVX_FIC::strComponerRuta(trabajo.path(), nombre),
                                           destino)) {
                AgregarLogError("Error al copiar '" + nombre + "' a '" + destino + "'", src,
                                p_colErrores, false);
                return false;
            }
        }
    } catch (const std::exception& e) {
        AgregarLogError(platform::failureText(e), src, p_colErrores, true);
        ok = false;
    }
    return ok;
}

// p_colDocumentos is replaced before a stage can fail, so the caller gets a collection even on
// false. It may then hold documents whose backgrounds could not be placed: go by the result, not
// the count.
bool clsGesDocKVO::booCargar(const std::string& p_strArchivo, CollectionPtr& p_colDocumentos) {
    const char* src = "booCargar";
    CollectionPtr log = Collection::make();
    p_colDocumentos = Collection::make();
    std::string kv1, kv2;
    auto fallo = [&](const char* p_strMensaje) {
        AgregarLogError(p_strMensaje, src, log, false);
        return false;
    };
    // The stages depend on their order: the first fills kv1, the second decodes kv1 into kv2, the
    // third reads kv2. The names are passed as pointers because they are still empty here.
    return documentos::booEjecutarEtapas(
        src, log, true, {&kv1, &kv2}, "KVO-LOAD",
        // The uncompressed file.
        [&] {
            kv1 = KVX_FIC::strNombreFicheroTemporal("KV1");
            kv2 = KVX_FIC::strNombreFicheroTemporal("KV2");
            if (kv1.empty() || kv2.empty()) platform::raise(platform::err::PathFileAccessError);
            AgregarLogInformacion("Descompresión " + kv1, src, log);
            return booDescomprimir(p_strArchivo, kv1, log);
        },
        // The container file out of its Base 64 text.
        [&] {
            AgregarLogInformacion("Decodificación B64", src, log);
            clsB64 b64;
            if (!b64.booInicializarModoVestrum()) return fallo("Error de inicialización");
            if (!b64.booDecodificarFichero(kv1, kv2)) return fallo("Error de decodificación");
            return true;
        },
        // Its documents, from the XML form (".KVZ") or from the container records.
        [&] {
            bool cargado;
            // The form follows the extension of the file the caller named, as kv2 is only a
            // temporary file. Letter case does not matter: doc.kvz is read as XML.
            if (documentos::clave(KVX_FIC::strExtraerExtension(p_strArchivo)) == "KVZ") {
                AgregarLogInformacion("Carga KVZ", src, log);
                cargado = booCargarDeFicheroXML(kv2, p_colDocumentos, log);
            } else {
                AgregarLogInformacion("Carga KVO", src, log);
                cargado = booCargarDeFicheroKVO(kv2, p_colDocumentos, log);
            }
            return cargado ? true : fallo("Error al cargar");
        });
}

// Reads one container: its records become a document, its embedded backgrounds go into
// strBiblioteca, and booLocalizarPreimpresos then looks for those still absent.
bool clsGesDocKVO::booCargarDeFicheroKVO(const std::string& p_strFichero,
                                         CollectionPtr& p_colDocumentos, CollectionPtr& p_colLog) {
    const char* src = "booCargarDeFicheroKVO";
    bool ok = true;
    try {
        clsFicIMP contenedor;
        if (!objDTB) platform::raise(platform::err::ObjectVariableNotSet);
        if (!contenedor.booCargarFormato(*objDTB, p_colLog, "FORMATO_KVO")) {
            AgregarLogError("Error al cargar el formato.", src, p_colLog, false);
            return false;
        }
        bool guardar = false;
        if (!contenedor.booCargar(p_strFichero, *this, guardar, p_colLog)) {
            AgregarLogError("Error al cargar " + p_strFichero, src, p_colLog, false);
            return false;
        }
        if (!booCargarDeColeccionKVO(*contenedor.colRegsRIM, p_colDocumentos, strBiblioteca,
                                     contenedor.colArchivosWMF, contenedor.colVariables, p_colLog))
            return false;
        // A failed document does not stop the loop, so the others still get their backgrounds, but
        // the load as a whole fails. If the container has no transfer object, the manager's own
        // objFTP is used.
        for (Variant& d : *p_colDocumentos)
            if (!booLocalizarPreimpresos(*d.as<clsDocKVO>(), contenedor.objFTP, p_colLog))
                ok = false;
        // Saving goes to a temporary file first, so p_strFichero is overwritten only after
        // booGuardar has succeeded.
        if (ok && guardar) {
            const std::string temporal = KVX_FIC::strNombreFicheroTemporal("KVO");
            if (p_colDocumentos->Count() > 0 &&
                p_colDocumentos->Item(1).as<clsDocKVO>()->booGuardar(temporal, *this)) {
                if (!KVX_FIC::booCopiarFichero(temporal, p_strFichero)) ok = false;
            }
            KVX_FIC::booBorrarFichero(temporal);
        }
    } catch (const std::exception& e) {
        documentos::informarFallo(e, src);
        ok = false;
    }
    return ok;
}

// Finds an embedded background by page code, normalised with clave so that hoja1 and HOJA1 give
// one key. Null covers a missing collection, an unknown code and an unreadable entry; the caller
// treats them alike.
CollectionPtr clsGesDocKVO::colArchivoWMF(const CollectionPtr& p_colArchivosWMF,
                                          const std::string& p_strCodigo) {
    try {
        if (!p_colArchivosWMF) return nullptr;
        const Variant* v = p_colArchivosWMF->Find(documentos::clave(p_strCodigo));
        return v ? v->toCollection() : nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
}

// Builds a single document from the records, in order, then installs its pages' backgrounds.
// p_colDocumentos must already exist, since the document is appended to it.
bool clsGesDocKVO::booCargarDeColeccionKVO(Collection& p_colRegsRIM, CollectionPtr& p_colDocumentos,
                                           const std::string& p_strBiblioteca,
                                           const CollectionPtr& p_colArchivosWMF,
                                           const CollectionPtr& p_colVariables,
                                           CollectionPtr& p_colLog) {
    const char* src = "booCargarDeColeccionKVO";
    bool ok = true;
    try {
        auto documento = std::make_shared<clsDocKVO>();
        documento->colVariablesInternet = p_colVariables;
        for (Variant& r : p_colRegsRIM) {
            const std::string registro = r.toString();
            if (!documento->booAgregarRegistroImpresion(registro)) {
                AgregarLogError("Error al cargar el RIM " + registro, src, p_colLog, false);
                ok = false;
            }
        }
        if (ok) p_colDocumentos->Add(documento);
        if (ok && p_colArchivosWMF) {
            bool fallo = false;
            for (Variant& p : *documento->colPaginas) {
                Collection& pagina = *p.toCollection();
                const std::string codigo =
                    documentos::clave(B_FUN_IMAGEN::strPropiedadPagina(pagina, "COD_PAGINA"));
                const std::string subruta =
                    documento->colPropiedades
                        ? B_FUN_IMAGEN::strSubRutaFicheroImagen(*documento->colPropiedades, pagina)
                        : std::string();
                const std::string destino = KVX_FIC::strComponerRuta(p_strBiblioteca, subruta);
                CollectionPtr extraido = colArchivoWMF(p_colArchivosWMF, codigo);
                // A page without an embedded background is noted, not failed, because
                // booLocalizarPreimpresos can still find it in the library or fetch it.
                if (!extraido) {
                    AgregarLogInformacion(
                        "El archivo no contiene el preimpreso de la página '" + codigo + "'.", src,
                        p_colLog);
                    continue;
                }
                // The path comes from the document: it must name a file inside the library.
                if (!B_DOCKVO::booSubRutaValida(subruta)) {
                    fallo = true;
                } else {
                    const std::string archivo = extraido->Item("ARCHIVO").toString();
                    std::error_code e1, e2;
                    // A background already in the library with the same size is left alone, so
                    // pages sharing a picture copy it once. file_size returns the same value for
                    // each failed call, so equal sizes count only when neither error code is set.
                    if (fs::is_regular_file(destino, e1) &&
                        fs::file_size(destino, e1) == fs::file_size(archivo, e2) && !e1 && !e2)
                        continue;
                    const std::string carpeta = KVX_FIC::strExtraerRuta(destino, true);
                    // Once one page has failed, fallo stops later pages from creating folders or
                    // copying files.
                    if (!fallo && !KVX_FIC::booExisteCarpeta(carpeta) &&
                        !KVX_FIC::booCrearRuta(carpeta))
                        fallo = true;
                    if (!fallo && !KVX_FIC::booCopiarFichero(archivo, destino)) fallo = true;
                }
                if (fallo)
                    AgregarLogError("No se pudo cargar el archivo '" + destino + "'.", src,
                                    p_colLog, false);
            }
            if (fallo) ok = false;
        }
    } catch (const std::exception& e) {
        AgregarLogError(platform::failureText(e), src, p_colLog, false);
        ok = false;
    }
    return ok;
}

// Returns the name of the main section a line opens, or an empty string. Only the start is
// compared, so attributes after the name do no harm. A closing tag has a slash before the name and
// does not match, so it does not end a section.
std::string clsGesDocKVO::strTipoSeccionPrincipal(const std::string& p_strLinea) {
    try {
        const std::string linea = documentos::clave(p_strLinea);
        for (Variant& s : *colSeccionesXML) {
            const std::string tag = s.toString();
            if (linea.rfind("<" + tag, 0) == 0) return tag;
        }
    } catch (const std::exception& e) {
        documentos::informarFallo(e, "strTipoSeccionPrincipal");
    }
    return {};
}

// Splits a one-line field into the text of its opening tag and its value, counting positions from
// 1. For the tag SUBREG ORDEN='1' followed by X: A='1' and a closing tag, the first closing
// bracket is at 18, so the name is the 16 characters from position 2. The last opening bracket of
// the rest is at 9, so the value is its first 8 characters.
void clsGesDocKVO::DescomponerCampoHTML(const std::string& p_strLinea, std::string& p_strNombre,
                                        std::string& p_strValor) {
    p_strNombre.clear();
    p_strValor.clear();
    try {
        const int32_t p = text::InStr(p_strLinea, ">");
        if (p <= 0) return;
        p_strNombre = text::Mid(p_strLinea, 2, p > 2 ? p - 2 : 0);
        std::string resto;
        if (p < text::Len(p_strLinea)) resto = text::Mid(p_strLinea, p + 1);
        if (resto.empty()) return;
        // Searching from the end keeps an opening bracket that belongs to the value, as in a<b&c.
        const int32_t menor = text::InStrRev(resto, "<");
        // At least two characters must stand before the last bracket; for a lone x the bracket is
        // at 2 and the value stays empty.
        if (menor >= 3) p_strValor = text::Left(resto, menor - 1);
    } catch (const std::exception& e) {
        documentos::informarFallo(e, "DescomponerCampoHTML");
    }
}

// Reads line by line with prefix tests, so a field must sit on one line. Inside IMPRESOS, a REG
// line starts a document and the SUBREG lines after it add records to the latest one.
// p_colDocumentos must already exist.
bool clsGesDocKVO::booCargarDeFicheroXML(const std::string& p_strFichero,
                                         CollectionPtr& p_colDocumentos, CollectionPtr& p_colLog) {
    bool ok = true;
    if (!KVX_FIC::booExisteFichero(p_strFichero)) {
        documentos::inform("No se encuentra el archivo '" + p_strFichero + "'.");
        return false;
    }
    try {
        B_FUN_IMAGEN::PrintFileHandle fichero(p_strFichero, B_FUN_IMAGEN::PrintFileHandle::Read);
        std::string seccion;
        while (!fichero.atEnd()) {
            const std::string linea = fichero.readLine();
            const std::string tag = strTipoSeccionPrincipal(linea);
            if (!tag.empty()) {
                // The section lasts until another one opens: an R0 line suspends reading and a
                // later IMPRESOS line resumes it, still on the same document.
                seccion = tag;
                continue;
            }
            if (seccion != "IMPRESOS") continue;
            const std::string u = documentos::clave(linea);
            if (u.rfind("<REG", 0) == 0) {
                p_colDocumentos->Add(std::make_shared<clsDocKVO>());
            } else if (u.rfind("<SUBREG", 0) == 0 && p_colDocumentos->Count() > 0) {
                std::string nombre, valor;
                DescomponerCampoHTML(linea, nombre, valor);
                p_colDocumentos->Item(p_colDocumentos->Count())
                    .as<clsDocKVO>()
                    ->booAgregarRegistroImpresion(valor);
            }
        }
        fichero.close();
    } catch (const std::exception& e) {
        documentos::informarFallo(e, "booCargarDeFicheroXML");
        ok = false;
    }
    if (ok)
        for (Variant& d : *p_colDocumentos)
            if (!booLocalizarPreimpresos(*d.as<clsDocKVO>(), objFTP, p_colLog)) ok = false;
    return ok;
}

// Queues the absent backgrounds and the document's library archive, fetches them together and
// passes the archive on for unpacking. A transfer object is needed even when no background is
// absent, because the first step fails without one.
bool clsGesDocKVO::booLocalizarPreimpresos(clsDocKVO& p_objDocumento,
                                           std::shared_ptr<clsFTP> p_objFTP,
                                           CollectionPtr& p_colLog) {
    const char* src = "booLocalizarPreimpresos";
    bool ok = true;
    std::shared_ptr<clsFTP> ftp = p_objFTP ? p_objFTP : objFTP;
    // Runs one step and turns an exception into a log entry and a false result, so the next step
    // still runs; the last one checks ok itself before transferring.
    auto paso = [&](auto&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            AgregarLogError(platform::failureText(e), src, p_colLog, false);
            ok = false;
        }
    };
    const std::string codigo = p_objDocumento.strCodigoDocumento();
    const std::string version = p_objDocumento.strVersionDocumento();
    paso([&] {
        if (!ftp) platform::raise(platform::err::ObjectVariableNotSet);
        ftp->NuevaTransferencia();
    });
    paso([&] {
        for (Variant& p : *p_objDocumento.colPaginas) {
            Collection& pagina = *p.toCollection();
            const std::string subruta =
                p_objDocumento.colPropiedades
                    ? B_FUN_IMAGEN::strSubRutaFicheroImagen(*p_objDocumento.colPropiedades, pagina)
                    : std::string();
            // Names read from the document become a server folder and a local path: only
            // plain names are fetched, and only into the library.
            if (!B_DOCKVO::booSubRutaValida(subruta)) {
                AgregarLogError("El preimpreso '" + subruta + "' no es válido.", src, p_colLog,
                                false);
                ok = false;
                continue;
            }
            const std::string completa = KVX_FIC::strComponerRuta(strBiblioteca, subruta);
            if (!KVX_FIC::booExisteFichero(completa)) {
                if (!ftp) platform::raise(platform::err::ObjectVariableNotSet);
                // The subpath serves both sides: its folder is the server folder and, joined to
                // the library, the local one. For ABC/V1/HOJA1.SVG, the file HOJA1.SVG is
                // requested from folder ABC/V1.
                ftp->AgregarArchivo(KVX_FIC::strExtraerNombreFichero(subruta),
                                    KVX_FIC::strExtraerRuta(subruta, true),
                                    KVX_FIC::strExtraerRuta(completa, true), false);
            }
            if (!ftp) platform::raise(platform::err::ObjectVariableNotSet);
            // The library archive is requested even when the background is already there. For code
            // abc and version ed2 it is ABC_ED2.KVL in server folder ABC.
            ftp->AgregarArchivo(B_DOCKVO::strNombreComprimidoBiblioteca(codigo, version),
                                B_DOCKVO::strSubcarpetaFTPBiblioteca(codigo),
                                B_DOCKVO::strCarpetaProgramaBiblioteca(strBiblioteca, codigo),
                                true);
        }
    });
    paso([&] {
        if (!ftp) platform::raise(platform::err::ObjectVariableNotSet);
        // Nothing is transferred after an earlier step has failed, nor when no file is queued.
        if (ok && ftp->lngNumArchivos() >= 1) {
            bool realizado = false;
            if (!ftp->booRecuperarArchivos(false, realizado, codigo, p_colLog))
                ok = false;
            else if (!B_DOCKVO::booGestionarComprimidoBiblioteca(realizado, strBiblioteca, codigo,
                                                                 version, p_colLog, *this))
                ok = false;
        }
    });
    return ok;
}

}  // namespace render
}  // namespace korva
