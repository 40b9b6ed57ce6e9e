// Restoring a backup copy: choosing it, checking its key, structure and names, showing its
// content, keeping the current database and moving the copy's data into it.
#include <filesystem>

#include "bridge/clsCompresorPkware.h"
#include "common/KVX_BAS.h"
#include "common/KVX_FIC.h"
#include "integrity/clsFicTemporal.h"
#include "platform/runtime/runtime_error.h"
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

namespace korva {
inline namespace vault {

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

bool clsGestorCopiaSeguridad::booAbrirCopias() {
    if (m_objCopias.isOpen()) return true;
    if (!m_objTrabajo.isOpen() && !m_objTrabajo.open(text::Trim(strCarpetaTrabajo))) return false;
    // A "_bak" that is a link (or no folder) is not used: its slots would be written where it
    // leads.
    if (m_objCopias.openChild(m_objTrabajo, "_bak", true)) return true;
    if (m_objTrabajo.exists("_bak")) strCarpetaRechazada = m_objCopias.path();
    return false;
}

bool clsGestorCopiaSeguridad::booEnTemporal(const std::string& p_strRuta,
                                            std::string& p_strNombre) const {
    if (!m_objTemporal.isOpen()) return false;
    const std::filesystem::path ruta = std::filesystem::path(p_strRuta).lexically_normal();
    if (ruta.parent_path() != std::filesystem::path(m_objTemporal.path()).lexically_normal())
        return false;
    p_strNombre = ruta.filename().string();
    return true;
}

int64_t clsGestorCopiaSeguridad::lngTamanoRestaurado(const std::string& p_strRuta) const {
    std::string nombre;
    if (booEnTemporal(p_strRuta, nombre)) return m_objTemporal.size(nombre);
    int64_t tamano = -1;
    platform::silently([&] { tamano = fs::FileLen(p_strRuta); });
    return tamano;
}

bool clsGestorCopiaSeguridad::booGuardarEnCopias(const std::string& p_strFichero) {
    // "_bak" is looked at by its name once, when its handle is opened.
    Operation op("Descomprimir fichero");
    op.step([&] {
        if (!booAbrirCopias()) {
            if (!strCarpetaRechazada.empty()) return;
            platform::raise(platform::err::PathNotFound);
        }
        const std::string base = KVX_FIC::strExtraerNombreSinExtension(
            text::Trim(m_colCabeceras->Item(1).toCollection()->Item("NOMBRE").toString()));
        // Each slot is taken by giving the whole copy its name, which fails when the name is
        // taken meanwhile: a slot never holds half a copy, nor another restore's.
        for (int32_t n = 1; n <= kMaximoCopias; ++n) {
            const std::string hueco = base + std::to_string(n) + ".BAK";
            if (m_objCopias.exists(hueco) || !m_objCopias.copyIn(p_strFichero, hueco, false))
                continue;
            strFicheroBAK = m_objCopias.pathOf(hueco);
            return;
        }
        platform::raise(platform::err::FileAlreadyExists);
    });
    return op.ok() && strCarpetaRechazada.empty();
}

bool clsGestorCopiaSeguridad::booDescomprimirFichero(const std::string& p_strDestino,
                                                     const std::string& p_strComprimido) {
    bool correcto = false;
    // A file of the restore folder is written through its handle only, from a private copy.
    std::string nombre;
    const bool enTemporal = booEnTemporal(p_strDestino, nombre);
    if (!enTemporal &&
        !booCarpetaSegura(std::filesystem::path(p_strDestino).parent_path().string()))
        return false;
    std::string expandido;
    Operation op("Descomprimir fichero");
    op.step([&] {
        const bool existia =
            enTemporal ? m_objTemporal.exists(nombre) : booExisteArchivo(p_strDestino);
        // A target that holds nothing yet (the content check's new temporary file) takes its
        // slot only once it holds the expanded file: a run killed in between leaves no empty
        // kept copy.
        const bool conDatos = existia && lngTamanoRestaurado(p_strDestino) > 0;
        std::string hueco;
        if (conDatos) {
            std::string anterior = p_strDestino;
            if (enTemporal) {
                anterior = clsFicTemporal().strCrear();
                if (anterior.empty()) platform::raise(platform::err::PathFileAccessError);
                m_objTemporal.copyOut(nombre, anterior);
            }
            const bool guardada = booGuardarEnCopias(anterior);
            if (enTemporal) borrar(anterior);
            if (!guardada) return;
            hueco = std::filesystem::path(strFicheroBAK).filename().string();
        }
        std::string destino = p_strDestino;
        if (enTemporal) {
            destino = expandido = clsFicTemporal().strCrear();
            if (destino.empty()) platform::raise(platform::err::PathFileAccessError);
        }
        if (!clsCompresorPkware().bPKWExtract(p_strComprimido, destino)) {
            ui::MsgBox(strIdioma == "C" ? "No se ha podido descomprimir el fichero"
                                        : "Fitxategia ezin izan da deskonprimatu",
                       ui::vbInformation, "KVO");
            return;
        }
        if (enTemporal) m_objTemporal.copyIn(destino, nombre, true);
        if (!hueco.empty()) {
            m_objCopias.copyIn(destino, hueco, true);
        } else if (existia && !booGuardarEnCopias(destino)) {
            return;
        }
        correcto = true;
    });
    if (enTemporal && correcto && op.ok()) {
        borrar(m_strRestaurada);
        m_strRestaurada = expandido;
    } else {
        borrar(expandido);
    }
    return correcto && op.ok();
}

void clsGestorCopiaSeguridad::CerrarCarpetas() {
    if (m_objTemporal.isOpen()) {
        // Everything in it goes, a link as the link it is; the folder goes only while its
        // name still leads to it.
        m_objTemporal.empty(true);
        m_objTemporal.removeFrom(m_objTrabajo, "_TmpCs");
    }
    m_objCopias.close();
    m_objTrabajo.close();
    borrar(m_strRestaurada);
    m_strRestaurada.clear();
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
    CerrarCarpetas();
    const std::string temporal = strUnirRuta(strCarpetaTrabajo, "_TmpCs");
    // A work folder that someone may have aimed elsewhere is not used at all: a restore
    // would empty and delete what it leads to, and keep the current database there.
    if (!booCarpetaSegura(temporal) ||
        !booCarpetaSegura(KVX_FIC::strComponerRuta(text::Trim(strCarpetaTrabajo), "_bak")))
        return false;
    Operation op("Restaurar");
    op.step([&] {
        std::string copia;
        if (!booElegirFicheroRestaurar(copia)) p_booCancelado = true;
        if (p_booCancelado) return;

        // The restore folder is made once a copy is chosen, so that the dialog never lists
        // it, and it is opened once: from now on it is reached through its handle only. What
        // is restored there holds the user's data: the folder is the owner's only.
        if (!m_objTrabajo.open(text::Trim(strCarpetaTrabajo)) ||
            !m_objTemporal.openChild(m_objTrabajo, "_TmpCs", true, true)) {
            if (m_objTrabajo.exists("_TmpCs")) {
                strCarpetaRechazada = temporal;
            } else {
                ui::MsgBox("No se pudo crear '" + temporal + "'.", ui::vbInformation);
            }
            fallo = true;
            return;
        }
        m_objTemporal.empty(false);
        if (!booAbrirCopias()) {
            fallo = true;
            return;
        }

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

        std::string nombre;
        if (!booEnTemporal(restaurada, nombre) || !m_objTemporal.isFile(nombre) ||
            m_strRestaurada.empty()) {
            ui::MsgBox(
                "No se pudo completar la restauración ya que no se encontró el archivo temporal de "
                "la copia: '" +
                    restaurada + "'.",
                ui::vbInformation);
            fallo = true;
            return;
        }
        const std::string actual = strUnirRuta(strCarpetaTrabajo, nombre);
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
                ? platform::required(objConversorBD).booTranspasarDatos(m_strRestaurada, actual)
                : ClsConversionBD::booSustituirBaseDatos(m_strRestaurada, actual, "Restaurar");
        if (!correcto) fallo = true;
    });
    CerrarCarpetas();
    return !fallo && op.ok();
}

}  // namespace vault
}  // namespace korva
