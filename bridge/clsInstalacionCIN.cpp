/*
 * Installs a compressed package into the folder of the same name beside it, or builds the package
 * from that folder on a development machine. Inside a package the files lie under numbered
 * aliases, and alias 0 is an index whose lines give alias, name and sub-folder. Installing unpacks
 * to a temporary folder, moves the files into a new tree, swaps that tree in by renaming and then
 * records a stamp in an INI file. Later calls compare the stamp and skip a package already
 * installed. GestionarArchivoCIN chooses between the two jobs.
 */
#include "bridge/clsInstalacionCIN.h"

#include <chrono>
#include <cstdlib>

#include "bridge/clsCompresorZip.h"
#include "common/KVX_FIC.h"
#include "common/KVX_FINI.h"
#include "common/KVX_STR.h"
#include "platform/core/convert.h"
#include "platform/fs/files.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace bridge {

namespace text = platform::text;
namespace ui = platform::ui;

namespace {

std::string strCarpetaDesarrolloInicial() {
    const char* carpeta = std::getenv(clsInstalacionCIN::kVariableDesarrollo);
    // A variable that is set but empty counts as not set.
    return carpeta && *carpeta ? std::string(carpeta) : std::string("/opt/korva/DESA");
}

}  // namespace

// The environment is read once, when the program's statics are initialised; later changes to the
// variable have no effect, while assigning this field does.
std::string clsInstalacionCIN::strCarpetaDesarrollo = strCarpetaDesarrolloInicial();

namespace {

void informar(const std::string& p_strTexto) { ui::MsgBox(p_strTexto, ui::vbInformation); }

// A name of one level: not empty, no separator, not "." or "..".
bool booNombreSeguro(const std::string& p_strNombre) {
    return !p_strNombre.empty() && p_strNombre != "." && p_strNombre != ".." &&
           p_strNombre.find_first_of("/\\") == std::string::npos;
}

// The sub-folder of an index record as a relative path with "/" (levels separated by "\"
// or "/"); false when it is absolute or climbs out.
bool booSubrutaSegura(const std::string& p_strSubruta, std::string& p_strRuta) {
    p_strRuta.clear();
    if (p_strSubruta.empty()) return true;
    if (p_strSubruta.front() == '/' || p_strSubruta.front() == '\\') return false;
    std::string nivel;
    // The added separator closes the last level, so the loop needs no extra step after it:
    // "docs\es" becomes "docs/es".
    const std::string s = p_strSubruta + "\\";
    for (char c : s) {
        if (c != '\\' && c != '/') {
            nivel += c;
            continue;
        }
        // Doubled or trailing separators produce an empty level and are refused here, as is
        // "a\..\b". After a refusal p_strRuta may still hold the levels accepted before it, so
        // callers must use it only on true.
        if (!booNombreSeguro(nivel)) return false;
        p_strRuta += (p_strRuta.empty() ? "" : "/") + nivel;
        nivel.clear();
    }
    return true;
}

// Installing and generating both take the folder from here, so a package is unpacked to the same
// place it is built from.
std::string strCarpetaPaquete(const std::string& p_strArchivoCIN) {
    return KVX_FIC::strComponerRuta(KVX_FIC::strExtraerRuta(p_strArchivoCIN, false),
                                    KVX_FIC::strExtraerNombreSinExtension(p_strArchivoCIN));
}

}  // namespace

// The clock count is cut to 32 bits to seed the generator that strNombreUnico draws from.
clsInstalacionCIN::clsInstalacionCIN()
    : m_aleatorio(
          static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count())) {}

// The stamp is made of the file's date and size, without reading its contents. The starting values
// are kept for a missing file, so a stamp of the same form always comes back, ending in twelve
// zeros for size 0.
std::string clsInstalacionCIN::strSelloPaquete(const std::string& p_strArchivo) {
    platform::Date fecha = platform::Date::fromParts(2000, 1, 1);
    int64_t tamano = 0;
    if (platform::fs::fileExists(p_strArchivo)) {
        platform::silently([&] {
            fecha = platform::fs::FileDateTime(p_strArchivo);
            tamano = platform::fs::FileLen(p_strArchivo);
        });
    }
    return platform::formatDate(fecha, "yyyymmdd-hhnnss") + "-" + platform::zeroPad(tamano, 12);
}

std::string clsInstalacionCIN::strArchivoINIPaquete(const std::string& p_strArchivoCIN) {
    return KVX_FIC::strCambiarExtension(p_strArchivoCIN, "ini");
}

// Number 0 gives "A00000.DAT", reserved for the index; the packaged files start at "A00001.DAT".
std::string clsInstalacionCIN::strNombreAlias(int32_t p_lngNumero) {
    return "A" + platform::zeroPad(p_lngNumero, 5) + ".DAT";
}

// Returns null for a blank line, which the installer skips. The fields are taken by position, so
// their order must stay the one strGenerarRegistro writes.
platform::CollectionPtr clsInstalacionCIN::colLeerRegistroIndice(const std::string& p_strLinea) {
    const std::string linea = text::Trim(p_strLinea);
    if (linea.empty()) return nullptr;
    platform::Collection campos;
    KVX_STR::DescomponerCadena(linea, "|", campos, 10, true, false);
    auto registro = platform::Collection::make();
    registro->Add(campos.Item(1), "RG_ALIAS");
    registro->Add(campos.Item(2), "RG_NOMBRE");
    registro->Add(campos.Item(3), "RG_SUBRUTA");
    return registro;
}

// Gives 17 digits: the time to the second and a number from 001 to 100, which helps to tell apart
// two names made within the same second.
std::string clsInstalacionCIN::strNombreUnico() {
    std::uniform_int_distribution<int> azar(1, 100);
    return platform::formatDate(platform::now(), "yyyymmddhhnnss") +
           platform::zeroPad(azar(m_aleatorio), 3);
}

// A field that cannot be read makes the step fail, and the line comes back empty instead of half
// built.
std::string clsInstalacionCIN::strGenerarRegistro(platform::Collection& p_colRegistro) {
    std::string linea;
    platform::Operation op("strGenerarRegistro");
    op.step([&] {
        linea = p_colRegistro.Item("ALIAS").toString() + " | " +
                p_colRegistro.Item("NOMBRE").toString() + " | " +
                p_colRegistro.Item("SUBRUTA").toString();
    });
    return op.ok() ? linea : std::string();
}

// Copying and then deleting, instead of renaming, also works when the temporary folder is on
// another file system.
bool clsInstalacionCIN::booMoverArchivo(const std::string& p_strOrigen,
                                        const std::string& p_strDestino, bool p_booBorrarOrigen) {
    const std::string carpeta = KVX_FIC::strExtraerRuta(p_strDestino, false);
    if (!carpeta.empty() && !KVX_FIC::booExisteCarpeta(carpeta) &&
        !KVX_FIC::booCrearRuta(carpeta)) {
        informar("No se pudo crear la carpeta '" + carpeta + "'.");
        return false;
    }
    if (!KVX_FIC::booCopiarFichero(p_strOrigen, p_strDestino)) return false;
    // The result of the delete is ignored: once the copy exists the move counts as done, and the
    // installer removes the extraction folder later anyway.
    if (p_booBorrarOrigen) KVX_FIC::booBorrarFichero(p_strOrigen);
    return true;
}

// The stamp is worked out again from the package as it is now, so a new date or size makes it
// count as not installed. So does a missing INI file.
bool clsInstalacionCIN::booPaqueteInstalado(const std::string& p_strArchivoCIN) {
    const std::string ini = strArchivoINIPaquete(p_strArchivoCIN);
    return KVX_FIC::booExisteFichero(ini) &&
           KVX_FINI::strLeerClaveINI(ini, "CIN", "HASH", "") == strSelloPaquete(p_strArchivoCIN);
}

bool clsInstalacionCIN::booInstalarPaquete_CIN(const std::string& p_strArchivoCIN) {
    const std::string paquete = text::Trim(p_strArchivoCIN);
    platform::Operation op("booInstalarPaquete_CIN");
    bool fallo = false;
    // Two signs of failure are kept: fallo for those detected here and op.ok() for errors raised
    // inside a step. Each later stage tests both, so the first failure skips the work but still
    // reaches the cleanup at the end.
    auto falla = [&](const std::string& p_strTexto) {
        informar(p_strTexto);
        fallo = true;
    };
    const std::string carpeta = strCarpetaPaquete(paquete);
    if (!KVX_FIC::booExisteFichero(paquete))
        falla("No se encontró el paquete de instalación: '" + paquete + "'.");
    // This return comes before any folder is created, so it leaves nothing to clean up.
    if (!fallo && booPaqueteInstalado(paquete)) return true;

    const std::string unico = strNombreUnico();
    const std::string extraccion =
        KVX_FIC::strComponerRuta(KVX_FIC::strDirectorioTemporal(), unico);
    // The new tree is built beside the package folder, so that it can take its place by a
    // rename on the same file system.
    const std::string nueva = text::RTrim(carpeta) + ".nuevo" + unico;
    op.step([&] {
        if (!KVX_FIC::booCrearRuta(extraccion))
            falla("No se puede crear la carpeta '" + extraccion + "'.");
    });
    if (!fallo && op.ok())
        op.step([&] {
            clsCompresorZip zip;
            if (!zip.booDescomprimir(paquete, extraccion))
                falla("No se pudo descomprimir el paquete de instalación '" + paquete + "'.");
        });
    const std::string indice = KVX_FIC::strComponerRuta(extraccion, strNombreAlias(0));
    if (!fallo && op.ok() && !KVX_FIC::booExisteFichero(indice))
        falla("No se encuentra el archivo de índices '" + indice + "'.");
    if (!fallo && op.ok())
        op.step([&] {
            // The tree is created before the index is read, so that even an index without records
            // leaves a folder to rename.
            if (!KVX_FIC::booCrearRuta(nueva)) {
                falla("No se pudo crear la carpeta '" + nueva + "'.");
                return;
            }
            for (const std::string& linea : platform::fs::readLines(indice)) {
                platform::CollectionPtr registro = colLeerRegistroIndice(linea);
                if (!registro) continue;
                const std::string alias = registro->Item("RG_ALIAS").toString();
                const std::string nombre = registro->Item("RG_NOMBRE").toString();
                std::string subruta;
                // These three texts come from the package and are about to form paths, so each is
                // checked first. Without this a sub-folder such as "..\x" would put a file outside
                // the new tree. The alias is checked as well because it names the source of the
                // move.
                if (!booNombreSeguro(alias) || !booNombreSeguro(nombre) ||
                    !booSubrutaSegura(registro->Item("RG_SUBRUTA").toString(), subruta)) {
                    falla("Ruta no permitida en el paquete de instalación: '" + text::Trim(linea) +
                          "'.");
                    return;
                }
                const std::string destino = KVX_FIC::strComponerRuta(
                    subruta.empty() ? nueva : KVX_FIC::strComponerRuta(nueva, subruta), nombre);
                if (!booMoverArchivo(KVX_FIC::strComponerRuta(extraccion, alias), destino, true)) {
                    // booMoverArchivo gives no exception on failure, only false; fallo carries it
                    // out of the lambda so that the swap is skipped.
                    fallo = true;
                    return;
                }
            }
        });
    if (!fallo && op.ok())
        op.step([&] {
            const std::string anterior = text::RTrim(carpeta) + ".anterior" + unico;
            // On a first installation there is no folder to set aside, restore or delete, so the
            // steps below depend on this.
            const bool habia = KVX_FIC::booExisteCarpeta(carpeta);
            try {
                // The old folder is renamed, not deleted, so that it can still come back if the
                // next rename fails.
                if (habia) platform::fs::Name(carpeta, anterior);
            } catch (const std::exception&) {
                falla("No se pudo eliminar la carpeta '" + carpeta + "'.");
                return;
            }
            try {
                platform::fs::Name(nueva, carpeta);
            } catch (const std::exception&) {
                // The new tree could not take its place, so the old one is given its name back.
                if (habia) platform::silently([&] { platform::fs::Name(anterior, carpeta); });
                falla("No se pudo eliminar la carpeta '" + carpeta + "'.");
                return;
            }
            // The old tree is deleted only after both renames have worked.
            if (habia) KVX_FIC::booEliminarCarpeta(anterior, true);
        });
    // This cleanup runs after success and failure alike, and its own errors do not change the
    // result. After a successful swap the new tree no longer exists under its temporary name, so
    // the second test finds nothing.
    if (KVX_FIC::booExisteCarpeta(extraccion))
        platform::silently([&] { KVX_FIC::booEliminarCarpeta(extraccion, true); });
    if (KVX_FIC::booExisteCarpeta(nueva))
        platform::silently([&] { KVX_FIC::booEliminarCarpeta(nueva, true); });
    if (fallo || !op.ok()) {
        informar("No se pudo instalar correctamente el paquete '" + paquete + "'.");
        return false;
    }
    // The stamp is written last: an installation that fails leaves the earlier one untouched, and
    // the next call does not take this package as installed on its account.
    KVX_FINI::EscribirClaveINI(strArchivoINIPaquete(paquete), "CIN", "HASH",
                               strSelloPaquete(paquete));
    return true;
}

bool clsInstalacionCIN::booGenerarPaquete_CIN(const std::string& p_strArchivoCIN) {
    const std::string desarrollo = strCarpetaDesarrollo;
    // Generating needs the development folder with its marker file; on other machines this returns
    // false with no message.
    if (desarrollo.empty() || !KVX_FIC::booExisteCarpeta(desarrollo) ||
        !KVX_FIC::booExisteFichero(KVX_FIC::strComponerRuta(desarrollo, kMarcaDesarrollo)))
        return false;
    const std::string paquete = text::Trim(p_strArchivoCIN);
    // The loop below drops trailing slashes, because the prefix test and the substr further down
    // count on a path without one.
    std::string origen = strCarpetaPaquete(paquete);
    while (origen.size() > 1 && origen.back() == '/') origen.pop_back();
    if (ui::MsgBox("Se va a generar el paquete de instalación '" + paquete + "' de la carpeta '" +
                       origen + "'.\r\n¿Desea continuar?",
                   ui::vbYesNo | ui::vbQuestion) != ui::vbYes)
        return false;

    platform::Operation op("booGenerarPaquete_CIN");
    bool fallo = false;
    auto falla = [&](const std::string& p_strTexto) {
        informar(p_strTexto);
        fallo = true;
    };
    const std::string trabajo = KVX_FIC::strComponerRuta(
        KVX_FIC::strComponerRuta(desarrollo, kCarpetaTrabajoDesarrollo), strNombreUnico());
    op.step([&] {
        if (!KVX_FIC::booCrearRuta(trabajo)) falla("No se pudo crear '" + trabajo + "'.");
    });
    platform::Collection archivos;
    if (!fallo && op.ok())
        op.step([&] {
            if (!KVX_FIC::booObtenerListaArchivos(origen, "*.*", archivos, true, 0, false))
                falla("No se pudo recuperar la lista de archivos a comprimir de la carpeta '" +
                      origen + "'.");
        });
    platform::Collection registros;
    if (!fallo && op.ok())
        op.step([&] {
            // The position in the list is also the alias number, and starting at 1 leaves 0 free
            // for the index.
            for (int32_t i = 1; i <= archivos.Count(); ++i) {
                const std::string archivo = archivos.Item(i).toString();
                std::string carpeta = KVX_FIC::strExtraerRuta(archivo, false);
                while (carpeta.size() > 1 && carpeta.back() == '/') carpeta.pop_back();
                // The slash is added before comparing so that "/a/pack2" is not taken for a
                // sub-folder of "/a/pack".
                if (carpeta != origen && !carpeta.starts_with(origen + "/")) {
                    ui::MsgBox("Error al recuperar archivo: " + archivo + " (Ruta incorrecta).",
                               ui::vbOKOnly);
                    fallo = true;
                    return;
                }
                // With origin "/a/pack", a file in "/a/pack/docs/es" leaves "/docs/es", then
                // "docs/es". A file directly in the origin leaves an empty text, which the
                // installer reads as the root of the tree.
                std::string subruta = text::Trim(carpeta.substr(origen.size()));
                if (!subruta.empty() && subruta.front() == '/')
                    subruta = text::Trim(subruta.substr(1));
                auto registro = platform::Collection::make();
                const std::string alias = strNombreAlias(i);
                registro->Add(archivo, "ORIGEN");
                registro->Add(KVX_FIC::strComponerRuta(trabajo, alias), "DESTINO");
                // The index separates levels with "\"; booSubrutaSegura turns them back into "/"
                // on installing.
                registro->Add(text::Replace(subruta, "/", "\\"), "SUBRUTA");
                registro->Add(KVX_FIC::strExtraerNombreFichero(archivo), "NOMBRE");
                registro->Add(alias, "ALIAS");
                registros.Add(registro);
            }
        });
    const std::string indice = KVX_FIC::strComponerRuta(trabajo, strNombreAlias(0));
    if (!fallo && op.ok())
        op.step([&] {
            std::vector<std::string> lineas;
            for (int32_t i = 1; i <= registros.Count(); ++i) {
                platform::CollectionPtr r = registros.Item(i).toCollection();
                if (!KVX_FIC::booCopiarFichero(r->Item("ORIGEN").toString(),
                                               r->Item("DESTINO").toString())) {
                    // The break still lets the index be written with the lines so far, but fallo
                    // keeps it from being packed and the work folder is deleted below.
                    fallo = true;
                    break;
                }
                lineas.push_back(strGenerarRegistro(*r));
            }
            platform::fs::writeLines(indice, lineas);
        });
    // The existing package is touched only once the copies and the index are ready. Answering no
    // ends as a failure without a further message.
    if (!fallo && op.ok() && KVX_FIC::booExisteFichero(paquete)) {
        if (ui::MsgBox("Ya existe el archivo '" + paquete + "', ¿Desea sobre-escribirlo?",
                       ui::vbYesNo | ui::vbQuestion) != ui::vbYes) {
            fallo = true;
        } else if (!KVX_FIC::booBorrarFichero(paquete)) {
            falla("No se pudo eliminar '" + paquete + "'.");
        }
    }
    if (!fallo && op.ok())
        op.step([&] {
            clsCompresorZip zip;
            // Index and files are added from the work folder under their aliases, so two files of
            // the same name in different sub-folders do not collide.
            zip.AddFile(indice);
            for (int32_t i = 1; i <= registros.Count(); ++i)
                zip.AddFile(registros.Item(i).toCollection()->Item("DESTINO").toString());
            if (!zip.booComprimir(paquete))
                falla("Error al obtener el archivo comprimido '" + paquete + "'.");
        });
    // The work folder goes whether or not the package was made.
    if (KVX_FIC::booExisteCarpeta(trabajo))
        platform::silently([&] { KVX_FIC::booEliminarCarpeta(trabajo, true); });
    return !fallo && op.ok();
}

// An existing package is installed and a missing one leads to generating it. The results are
// dropped, so the caller learns of a failure only through the boxes shown on the way.
void clsInstalacionCIN::GestionarArchivoCIN(const std::string& p_strArchivoCIN) {
    platform::silently([&] {
        if (KVX_FIC::booExisteFichero(p_strArchivoCIN))
            booInstalarPaquete_CIN(p_strArchivoCIN);
        else
            booGenerarPaquete_CIN(p_strArchivoCIN);
    });
}

}  // namespace bridge
}  // namespace korva
