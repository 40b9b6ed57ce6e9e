// The start routine of the print program.
#include <filesystem>
#include <memory>
#include <system_error>

#include "bridge/clsGestorMarImpMI.h"
#include "bridge/clsInstalacionCIN.h"
#include "common/KVX_FIC.h"
#include "notices/clsGestorProgreso.h"
#include "platform/db/database.h"
#include "platform/fs/files.h"
#include "platform/fs/folders.h"
#include "printdesk/FuncionesBasicas.h"
#include "printdesk/clsMain.h"

namespace korva {
inline namespace printdesk {
namespace Principal {

namespace {

// Whether the folder is the development folder or lies under it (a folder whose name only
// begins with the same letters does not).
bool booEnCarpetaDesarrollo(const std::string& p_strCarpeta) {
    std::string desarrollo = clsInstalacionCIN::strCarpetaDesarrollo;
    while (desarrollo.size() > 1 && desarrollo.back() == '/') desarrollo.pop_back();
    if (desarrollo.empty() || !p_strCarpeta.starts_with(desarrollo)) return false;
    return p_strCarpeta.size() == desarrollo.size() || desarrollo == "/" ||
           p_strCarpeta[desarrollo.size()] == '/';
}

// The name of the running program's file ("Korvimdesk").
std::string strNombreEjecutable() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec || exe.filename().empty() ? std::string("Korvimdesk") : exe.filename().string();
}

// The reference database: the one of the folder above the program folder; on a development
// machine (the program folder under the development folder, with the program's own settings
// file in it) the one that file names under [Configuracion] "BdDesarrollo", where an empty
// value names none.
std::string strBaseDatosReferencia() {
    const std::string carpeta = platform::fs::programFolder();
    std::string ruta =
        korva::KVX_FIC::strComponerRuta(KVX_FIC_MI::strCarpetaSuperior(carpeta), "QM480R08.MDB");
    if (booEnCarpetaDesarrollo(carpeta)) {
        const std::string ini =
            korva::KVX_FIC::strComponerRuta(carpeta, strNombreEjecutable() + ".ini");
        if (korva::KVX_FIC::booExisteFichero(ini))
            ruta = FuncionesBasicas::INI_strLeerString(ini, "Configuracion", "BdDesarrollo", "");
    }
    return ruta;
}

}  // namespace

int Main(const std::string& p_strLineaComandos) {
    // The declarants of the run imported from other programs: the marks file its parameter
    // file names. A file that cannot be read has said so; the run goes on either way.
    auto objGestorMarcas = std::make_unique<clsGestorMarImpMI>();
    objGestorMarcas->booCargarFicheroMarcas(p_strLineaComandos);
    const std::string ruta = strBaseDatosReferencia();
    platform::db::DatabasePtr bd;
    try {
        if (ruta.empty() || !platform::fs::fileExists(ruta)) return kSinInicio;
        bd = platform::db::OpenDatabase(ruta, false, true);
    } catch (const std::exception&) {
        return kSinInicio;
    }
    if (!bd) return kSinInicio;
    int estado = kSinInicio;
    {
        auto objMain = std::make_unique<clsMain>(*bd, p_strLineaComandos);
        auto objGestorProgreso = std::make_unique<clsGestorProgreso>();
        objMain->booRealizarDeclaraciones(*objGestorProgreso);
        switch (objMain->enumResultado()) {
            case clsMain::Resultado::Realizado:
            case clsMain::Resultado::ConHallazgos:
                estado = kRealizado;
                break;
            case clsMain::Resultado::NoRealizado:
                estado = kNoRealizado;
                break;
            case clsMain::Resultado::Fallido:
                estado = kFallido;
                break;
            case clsMain::Resultado::Parcial:
                estado = kParcial;
                break;
            case clsMain::Resultado::SinInicio:
                estado = kSinInicio;
                break;
        }
        objGestorProgreso.reset();
        objMain.reset();
    }
    bd->Close();
    return estado;
}

}  // namespace Principal
}  // namespace printdesk
}  // namespace korva
