// The printable document: its records, pages and variables, and saving it as a document file.
#include "render/documents/clsDocKVO.h"

#include "common/KVX_FIC.h"
#include "integrity/clsB64.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"
#include "render/B_FUN_IMAGEN.h"
#include "render/documents/B_DOCKVO.h"
#include "render/documents/IServicioCompresion.h"
#include "render/documents/clsFicIMP.h"
#include "render/documents/clsGesDocKVO.h"
#include "render/documents/documentos_comun.h"

namespace korva {
// Builds a printable document from its print records and saves it as a packed file. Each record
// given to booAgregarRegistroImpresion is kept as raw text and, when it is a DOC, PAG or CAM, is
// also parsed into the document's properties, a new page or a field of the last page. Saving uses
// both halves: the raw records are written out, while the parsed pages decide which backgrounds go
// with them. Records therefore have to arrive in document order, and the document variables have
// to be set before the pages that depend on them.
inline namespace render {

using B_FUN_IMAGEN::AgregarLogError;
using B_FUN_IMAGEN::AgregarLogInformacion;
using platform::Collection;
using platform::CollectionPtr;
using platform::Variant;

// colPropiedades is not created here. It stays null until a DOC record with readable values
// arrives, so code that uses it has to test it first.
clsDocKVO::clsDocKVO()
    : colPaginas(Collection::make()),
      colVariablesInternet(Collection::make()),
      colRegistrosRIM(Collection::make()) {}

// A record that cannot be split into type and rest is refused and not stored. A type other than
// the three handled below is stored and answered with true, so it still reaches the saved file.
bool clsDocKVO::booAgregarRegistroImpresion(const std::string& p_strRegistro) {
    try {
        std::string tipo, resto;
        if (!B_FUN_IMAGEN::booDescomponerRegistroImpresion(p_strRegistro, tipo, resto))
            return false;
        // Stored as received, before parsing. The changes made below to the parsed values, such as
        // the shortened background name and the draft notices, therefore do not reach the file
        // that booGenerarFicheroRIM writes.
        colRegistrosRIM->Add(p_strRegistro);
        if (tipo == "DOC") {
            if (CollectionPtr lista = B_FUN_IMAGEN::colObtenerValoresRegistro(resto))
                colPropiedades = lista;
        } else if (tipo == "PAG") {
            CollectionPtr pagina = B_FUN_IMAGEN::colNuevaPagina();
            // The new page already has an entry under this key, which has to go before the
            // record's own list can take its place. When the values cannot be read, the page is
            // still added, without the entry, so that later CAM records do not land on the
            // previous page.
            pagina->Remove("PROPIEDADES");
            if (CollectionPtr lista = B_FUN_IMAGEN::colObtenerValoresRegistro(resto)) {
                // Documents made on Windows name their backgrounds with "\" paths.
                B_FUN_IMAGEN::strPropiedadObjeto(
                    *lista, "PREIMPRESO_WMF",
                    KVX_FIC::strExtraerNombreFichero(platform::text::Replace(
                        B_FUN_IMAGEN::strPropiedadObjeto(*lista, "PREIMPRESO_WMF"), "\\", "/")));
                pagina->Add(lista, "PROPIEDADES");
                // The notices are added while the page is being built, so BORRADOR has to be set
                // before the PAG record arrives; setting it later does not mark pages that already
                // exist.
                if (strVariableInternet("BORRADOR") == "S") {
                    Collection& campos = *pagina->Item("CAMPOS").toCollection();
                    const std::string aviso = strTextoCopiaNoValida();
                    AgregarCampo(campos, "TXT", 10, 10, aviso);
                    AgregarCampo(campos, "MBO", 3000, 14400, aviso);
                }
            }
            colPaginas->Add(pagina);
        } else if (tipo == "CAM") {
            // A field belongs to the last page added. One that comes before any page is kept only
            // among the raw records.
            if (colPaginas->Count() > 0) {
                if (CollectionPtr lista = B_FUN_IMAGEN::colObtenerValoresRegistro(resto))
                    colPaginas->Item(colPaginas->Count())
                        .toCollection()
                        ->Item("CAMPOS")
                        .toCollection()
                        ->Add(lista);
            }
        }
        return true;
    } catch (const std::exception& e) {
        documentos::informarFallo(e, "booAgregarRegistroImpresion");
        return false;
    }
}

// Starts from a fresh CAM property list and overwrites four of its values, so the other properties
// keep what that list came with. A failure is reported but not returned: the caller carries on
// without the field.
void clsDocKVO::AgregarCampo(Collection& p_colCampos, const std::string& p_strTipo, int32_t p_lngX,
                             int32_t p_lngY, const std::string& p_strValor) {
    try {
        CollectionPtr cam = B_FUN_IMAGEN::colPropiedadesCAM();
        B_FUN_IMAGEN::strPropiedadObjeto(*cam, "TIPO", p_strTipo);
        B_FUN_IMAGEN::strPropiedadObjeto(*cam, "PX", std::to_string(p_lngX));
        B_FUN_IMAGEN::strPropiedadObjeto(*cam, "PY", std::to_string(p_lngY));
        B_FUN_IMAGEN::strPropiedadObjeto(*cam, "VALOR", p_strValor);
        p_colCampos.Add(cam);
    } catch (const std::exception& e) {
        documentos::informarFallo(e, "AgregarCampo");
    }
}

// Empty unless the document is a draft. IDIOMA "E" selects the Basque text and any other value,
// including none, the Spanish one.
std::string clsDocKVO::strTextoCopiaNoValida() const {
    if (documentos::clave(strVariableInternet("BORRADOR")) != "S") return {};
    return strVariableInternet("IDIOMA") == "E" ? "Paperan Aurkezteko Kopia Baliogaea"
                                                : "Copia no válida para presentación en papel";
}

// An unknown name, a missing collection or an unreadable entry all give an empty text, so callers
// cannot tell them apart. VERSION is the exception: it falls back to "V0100" in each of those
// cases.
std::string clsDocKVO::strVariableInternet(const std::string& p_strNombre) const {
    const std::string nombre = documentos::clave(p_strNombre);
    std::string valor;
    try {
        if (colVariablesInternet)
            if (const Variant* v = colVariablesInternet->Find(nombre))
                valor = v->toCollection()->Item("VALOR").toString();
    } catch (const std::exception&) {
        valor.clear();
    }
    if (nombre == "VERSION" && valor.empty()) valor = "V0100";
    return valor;
}

std::string clsDocKVO::strCodigoDocumento() {
    if (!colPropiedades) return {};
    return documentos::clave(
        B_FUN_IMAGEN::strPropiedadObjeto(*colPropiedades, "CODIGO_APLICACION"));
}

std::string clsDocKVO::strVersionDocumento() {
    if (!colPropiedades) return {};
    return documentos::clave(
        B_FUN_IMAGEN::strPropiedadObjeto(*colPropiedades, "VERSION_APLICACION"));
}

int32_t clsDocKVO::lngNumRegsRIM() const { return colRegistrosRIM ? colRegistrosRIM->Count() : 0; }

bool clsDocKVO::booExistePreimpreso(Collection& p_colPreimpresos,
                                    const std::string& p_strCodigo) const {
    return p_colPreimpresos.Exists(documentos::clave(p_strCodigo));
}

// An empty name is replaced by that of a new temporary file, which the caller gets back. One line
// is written per stored record, which is why lngNumRegsRIM can serve as the record count in the
// container header.
bool clsDocKVO::booGenerarFicheroRIM(std::string& p_strFichero, CollectionPtr& p_colInforme) {
    try {
        if (p_strFichero.empty()) {
            p_strFichero = KVX_FIC::strNombreFicheroTemporal("KVO");
            if (p_strFichero.empty()) platform::raise(platform::err::PathFileAccessError);
        }
        B_FUN_IMAGEN::PrintFileHandle fichero(p_strFichero, B_FUN_IMAGEN::PrintFileHandle::Write);
        for (Variant& r : *colRegistrosRIM) fichero.writeLine(r.toString());
        fichero.close();
        return true;
    } catch (const std::exception& e) {
        AgregarLogError(platform::failureText(e), "booGenerarFicheroRIM", p_colInforme, true);
        return false;
    }
}

// Goes through all pages even after a failure, so that each missing background is reported, but
// then returns null instead of a partial list.
CollectionPtr clsDocKVO::colPreimpresosWMF(const std::string& p_strBiblioteca) {
    auto lista = Collection::make();
    bool ok = true;
    try {
        for (Variant& p : *colPaginas) {
            Collection& pagina = *p.toCollection();
            const std::string codigo =
                documentos::clave(B_FUN_IMAGEN::strPropiedadPagina(pagina, "COD_PAGINA"));
            // Pages that share a code share one background. With the codes P1, P1, P2 the list
            // ends with two entries. A code whose background failed is not in the list, so its
            // next page tries again.
            if (booExistePreimpreso(*lista, codigo)) continue;
            std::string ruta;
            // Only backgrounds inside the library are embedded: the path parts come from the
            // document's own records.
            const bool valida =
                colPropiedades && B_DOCKVO::booSubRutaValida(B_FUN_IMAGEN::strSubRutaFicheroImagen(
                                      *colPropiedades, pagina));
            // The test of valida comes first because it also covers a null colPropiedades, which
            // is dereferenced in this call.
            if (valida && B_FUN_IMAGEN::booObtenerPreimpreso(*colPropiedades, pagina,
                                                             p_strBiblioteca, ruta, true)) {
                auto item = Collection::make();
                item->Add(ruta, "FICHERO");
                item->Add(codigo, "CODIGO");
                lista->Add(item, codigo);
            } else {
                documentos::inform("No se pudo recuperar el preimpreso de la página '" + codigo +
                                   "'.");
                ok = false;
            }
        }
    } catch (const std::exception& e) {
        documentos::informarFallo(e, "colPreimpresosWMF");
        ok = false;
    }
    return ok ? lista : nullptr;
}

// Each stage works on what an earlier one left: records in rim, backgrounds in fondos, container
// in kv3, its encoded text in kv4, and last the packed file. Their order cannot be changed.
bool clsDocKVO::booGuardar(const std::string& p_strFichero, clsGesDocKVO& p_objGesDoc) {
    const char* src = "booGuardar";
    CollectionPtr log = Collection::make();
    std::string kv3, kv4, rim;
    CollectionPtr fondos;
    auto fallo = [&](const char* p_strMensaje) {
        AgregarLogError(p_strMensaje, src, log, false);
        return false;
    };
    // The temporary names are passed by address because they are still empty at this point; the
    // stages fill them in.
    return documentos::booEjecutarEtapas(
        src, log, false, {&rim, &kv3, &kv4}, "KVO-SAVE",
        // The print records.
        [&] {
            kv3 = KVX_FIC::strNombreFicheroTemporal("KV3");
            if (kv3.empty()) platform::raise(platform::err::PathFileAccessError);
            // rim is empty here, so the call picks a temporary file and leaves its name in rim for
            // the container stage.
            return booGenerarFicheroRIM(rim, log);
        },
        // The backgrounds that the file carries.
        [&] {
            fondos = colPreimpresosWMF(p_objGesDoc.strBiblioteca);
            return fondos ? true : fallo("Error al obtener los preimpresos");
        },
        // The container file.
        [&] {
            // The layout has to be loaded before the file is generated, and the && keeps
            // generation from running without it.
            clsFicIMP contenedor;
            if (!p_objGesDoc.objDTB) platform::raise(platform::err::ObjectVariableNotSet);
            return contenedor.booCargarFormato(*p_objGesDoc.objDTB, log, "FORMATO_KVO") &&
                   contenedor.booGenerarFichero(rim, lngNumRegsRIM(), *fondos, colVariablesInternet,
                                                kv3, log);
        },
        // Its Base 64 text.
        [&] {
            kv4 = KVX_FIC::strNombreFicheroTemporal("KV4");
            if (kv4.empty()) platform::raise(platform::err::PathFileAccessError);
            AgregarLogInformacion("Codificación Base 64", src, log);
            clsB64 b64;
            if (!b64.booInicializarModoVestrum()) return fallo("Error al inicializar");
            if (!b64.booCodificarFichero(kv3, kv4, true)) return fallo("Error al codificar B64");
            return true;
        },
        // The compressed document file.
        [&] {
            AgregarLogInformacion("Compresion", src, log);
            auto parametros = Collection::make();
            parametros->Add(kv4, "FICHERO");
            parametros->Add(p_strFichero, "FIC_ZIP");
            if (!p_objGesDoc.objInterfaz) {
                AgregarLogError("No hay servicio de compresión.", src, log, false);
                return fallo("Error al comprimir");
            }
            if (!p_objGesDoc.objInterfaz->booEjecutarServicio("ZIP", "COMPRIMIR", *parametros, log))
                return fallo("Error al comprimir");
            return true;
        });
}

}  // namespace render
}  // namespace korva
