// Restoring a backup copy: choosing it, checking its key, structure and names, showing its
// content, keeping the current database and moving the copy's data into it.
#include <filesystem>

#include "bridge/clsCompresorPkware.h"
#include "common/KVX_BAS.h"
#include "common/KVX_FIC.h"
#include "integrity/clsFicTemporal.h"
#include "platform/core/runtime_error.h"
#include "platform/db/database.h"
#include "platform/fs/files.h"
#include "platform/text/text.h"
#include "platform/ui/control.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "vault/ClsConversionBD.h"
#include "vault/ClsLLamarInforme.h"
#include "vault/F_ELEGIR.h"
#include "vault/clsGestorCopiaSeguridad.h"

namespace korva::inline vault {

namespace ui = platform::ui;
namespace text = platform::text;
namespace fs = platform::fs;
namespace db = platform::db;
using platform::Operation;

namespace {

const char* const kConsultaEjercicio = "RESUMEN_DECLARANTES";
constexpr int32_t kMaximoCopias = 32767;

void borrar(const std::string& path) {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove(path, ec);
}

}  // namespace

bool clsGestorCopiaSeguridad::booExisteArchivo(const std::string& p_strRuta) {
    if (text::Trim(p_strRuta).empty()) return false;
    std::error_code ec;
    return std::filesystem::exists(text::Trim(p_strRuta), ec);
}

bool clsGestorCopiaSeguridad::booNombreAdmitido(const std::string& p_strSubRuta,
                                                const std::string& p_strNombre) const {
    const std::string nombre = text::Trim(p_strNombre);
    if (!text::Trim(p_strSubRuta).empty() || nombre.empty() || nombre == "." || nombre == ".." ||
        nombre.find_first_of("/\\") != std::string::npos || nombre.find('\0') != std::string::npos)
        return false;
    if (m_colFicheros->Count() == 0) return true;
    for (auto& item : *m_colFicheros) {
        auto f = item.toCollection();
        if (text::Trim(f->Item("SUBRUTINA").toString()).empty() &&
            text::Trim(f->Item("NOMBRE").toString()) == nombre)
            return true;
    }
    return false;
}

bool clsGestorCopiaSeguridad::booCarpetaSegura(const std::string& p_strCarpeta) {
    namespace sfs = std::filesystem;
    std::error_code ec;
    const auto estado = sfs::symlink_status(p_strCarpeta, ec);
    if (ec || !sfs::exists(estado)) return true;
    bool segura = !sfs::is_symlink(estado);
    if (segura && sfs::is_directory(estado)) {
        // The walk never follows a link: a linked folder inside is seen as the link it is.
        for (auto it = sfs::recursive_directory_iterator(p_strCarpeta, ec);
             !ec && it != sfs::recursive_directory_iterator(); it.increment(ec))
            if (it->is_symlink(ec)) {
                segura = false;
                break;
            }
        if (ec) segura = false;
    }
    if (!segura) strCarpetaRechazada = p_strCarpeta;
    return segura;
}

bool clsGestorCopiaSeguridad::booGuardarEnCopias(const std::string& p_strFichero) {
    const std::string carpeta = KVX_FIC::strComponerRuta(text::Trim(strCarpetaTrabajo), "_bak");
    if (!booCarpetaSegura(carpeta)) return false;
    Operation op("Descomprimir fichero");
    op.step([&] {
        platform::silently([&] { KVX_FIC::CrearCarpeta(carpeta); });
        const std::string base = KVX_FIC::strExtraerNombreSinExtension(
            text::Trim(m_colCabeceras->Item(1).toCollection()->Item("NOMBRE").toString()));
        std::string hueco;
        for (int32_t n = 1; n <= kMaximoCopias && hueco.empty(); ++n) {
            std::string ruta = carpeta + "/" + base + std::to_string(n) + ".BAK";
            if (!booExisteArchivo(ruta)) hueco = ruta;
        }
        if (hueco.empty()) platform::raise(platform::err::FileAlreadyExists);
        fs::FileCopy(p_strFichero, hueco);
        strFicheroBAK = hueco;
    });
    return op.ok();
}

bool clsGestorCopiaSeguridad::booDescomprimirFichero(const std::string& p_strDestino,
                                                     const std::string& p_strComprimido) {
    bool correcto = false;
    // The folder may have been aimed elsewhere while the content report was open.
    if (!booCarpetaSegura(std::filesystem::path(p_strDestino).parent_path().string())) return false;
    Operation op("Descomprimir fichero");
    op.step([&] {
        const bool existia = booExisteArchivo(p_strDestino);
        if (existia && !booGuardarEnCopias(p_strDestino)) return;
        const std::string hueco = existia ? strFicheroBAK : std::string();
        if (!clsCompresorPkware().bPKWExtract(p_strComprimido, p_strDestino)) {
            ui::MsgBox(strIdioma == "C" ? "No se ha podido descomprimir el fichero"
                                        : "Fitxategia ezin izan da deskonprimatu",
                       ui::vbInformation, "KVO");
            return;
        }
        if (!hueco.empty()) fs::FileCopy(p_strDestino, hueco);
        correcto = true;
    });
    return correcto && op.ok();
}

bool clsGestorCopiaSeguridad::booMostrarInforme(const std::string& p_strCopia,
                                                const std::string& p_strBD) {
    ClsLLamarInforme informe;
    informe.strBDL = strBDLectura;
    informe.strConfiguracion = strFIni;
    informe.strRutaCs(p_strCopia);
    informe.strIdioma = strIdioma;
    informe.strBDE = p_strBD;
    for (auto& nombre : *colConsultas) informe.booAgregarConsultas(nombre.toString());
    informe.strTituloListaElementos = strTituloListaElementos;
    informe.strTituloNumElementos = strTituloNumElementos;
    informe.MostrarFormularioInforme();
    return informe.booAceptar;
}

clsGestorCopiaSeguridad::Contenido clsGestorCopiaSeguridad::AceptarContenido(
    const std::string& p_strCopia, const std::string& p_strComprimido) {
    Contenido resultado = Contenido::Fallo;
    std::string bd;
    Operation op("Aceptar Contenido");
    op.step([&] {
        bd = clsFicTemporal().strCrear();
        if (bd.empty()) platform::raise(platform::err::PathFileAccessError);
        // A copy that cannot be expanded is damaged: a failure, not a refusal.
        if (!booDescomprimirFichero(bd, p_strComprimido)) return;
        if (fs::FileLen(bd) !=
            std::stoll(
                text::Trim(m_colCabeceras->Item(1).toCollection()->Item("TAMORIG").toString()))) {
            MostrarCopiaDanada();
            return;
        }
        // The copy's database is only looked at: read only, and its views and triggers may
        // not call anything with side effects.
        bool tieneConsulta = false;
        {
            db::DatabasePtr base;
            try {
                base = db::OpenDatabase(bd, true, true);
            } catch (const platform::RuntimeError&) {
                MostrarCopiaDanada();
                return;
            }
            base->Execute("PRAGMA trusted_schema = OFF");
            tieneConsulta = KVX_BAS::booExisteConsulta(*base, kConsultaEjercicio);
            base->Close();
        }
        const bool hayConsultas = colConsultas && colConsultas->Count() > 0;
        if (tieneConsulta) {
            if (!hayConsultas) {
                resultado = Contenido::Aceptado;
                return;
            }
            ui::setScreenMousePointer(ui::vbDefault);
            const bool aceptado = booMostrarInforme(p_strCopia, bd);
            ui::setScreenMousePointer(ui::vbHourglass);
            resultado = aceptado ? Contenido::Aceptado : Contenido::Rechazado;
        } else if (!hayConsultas) {
            resultado = Contenido::Aceptado;
        } else {
            ui::MsgBox(strIdioma == "C"
                           ? "No se recuperarán los datos por no ser una copia de seguridad de "
                             "este ejercicio"
                           : "Ez dira berreskuratuko datuak ez izateagaitik oraingo ekitaldikoak "
                             "segurtasun-kopia",
                       ui::vbInformation, "KVO");
            resultado = Contenido::Rechazado;
        }
    });
    borrar(bd);
    borrar(bd + ".ldb");
    return op.ok() ? resultado : Contenido::Fallo;
}

bool clsGestorCopiaSeguridad::booElegirFicheroRestaurar(std::string& p_strFichero) {
    F_ELEGIR dlg;
    dlg.strIdioma = strIdioma;
    dlg.strPathDefecto = strCarpetaSeleccionArchivos;
    dlg.AddExtension("*.KVO", "Copia de seguridad", "Segurtasun  kopia");
    dlg.Show(ui::vbModal);
    if (!dlg.booAceptar) return false;
    p_strFichero = dlg.strArchivoEscogido();
    return true;
}

bool clsGestorCopiaSeguridad::booRestaurar(bool& p_booCancelado, bool p_booUtilizarConversor) {
    bool fallo = false;
    strCarpetaRechazada.clear();
    const std::string temporal = strUnirRuta(strCarpetaTrabajo, "_TmpCs");
    // A work folder that someone may have aimed elsewhere is not used at all: a restore
    // would empty and delete what it leads to, and keep the current database there.
    if (!booCarpetaSegura(temporal) ||
        !booCarpetaSegura(KVX_FIC::strComponerRuta(text::Trim(strCarpetaTrabajo), "_bak")))
        return false;
    Operation op("Restaurar");
    op.step([&] {
        if (!KVX_FIC::booExisteCarpeta(temporal) && !KVX_FIC::booCrearRuta(temporal)) {
            ui::MsgBox("No se pudo crear '" + temporal + "'.", ui::vbInformation);
            fallo = true;
            return;
        }
        // What is restored there holds the user's data: the folder is the owner's only.
        platform::silently(
            [&] { std::filesystem::permissions(temporal, std::filesystem::perms::owner_all); });
        KVX_FIC::VaciarCarpeta(temporal);

        std::string copia;
        if (!booElegirFicheroRestaurar(copia)) p_booCancelado = true;
        if (p_booCancelado) return;

        std::string restaurada;
        {
            ui::HourglassCursor reloj;
            if (text::Trim(copia).empty() || !booRecuperarCabeceras(text::Trim(copia))) {
                fallo = true;
                return;
            }
            copia = text::Trim(copia);
            for (auto& item : *m_colCabeceras) {
                auto e = item.toCollection();
                if (!booNombreAdmitido(e->Item("SUBRUTINA").toString(),
                                       e->Item("NOMBRE").toString())) {
                    MostrarCopiaDanada();
                    fallo = true;
                    return;
                }
            }
            if (!booRecomponerFicheros(copia, false, p_booCancelado, temporal, restaurada)) {
                fallo = true;
                return;
            }
        }
        if (p_booCancelado) return;

        if (!KVX_FIC::booExisteFichero(restaurada)) {
            ui::MsgBox(
                "No se pudo completar la restauración ya que no se encontró el archivo temporal de "
                "la copia: '" +
                    restaurada + "'.",
                ui::vbInformation);
            fallo = true;
            return;
        }
        const std::string actual =
            strUnirRuta(strCarpetaTrabajo, KVX_FIC::strExtraerNombreFichero(restaurada));
        if (!KVX_FIC::booExisteFichero(actual)) {
            ui::MsgBox("No se pudo encontrar la base de datos del programa.", ui::vbInformation);
            fallo = true;
            return;
        }
        ui::HourglassCursor reloj;
        // The current database is kept before anything replaces it.
        if (!booGuardarEnCopias(actual)) {
            fallo = true;
            return;
        }
        const bool correcto =
            p_booUtilizarConversor
                ? platform::required(objConversorBD).booTranspasarDatos(restaurada, actual)
                : ClsConversionBD::booSustituirBaseDatos(restaurada, actual, "Restaurar");
        if (!correcto) fallo = true;
    });
    // The folder goes with all it holds; a link planted in it meanwhile goes as a link, and
    // what it leads to stays.
    std::error_code ec;
    if (!std::filesystem::is_symlink(temporal, ec)) std::filesystem::remove_all(temporal, ec);
    return !fallo && op.ok();
}

}  // namespace korva
