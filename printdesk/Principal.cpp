// The start routine of the print program.
#include <memory>

#include "bridge/clsGestorMarImpMI.h"
#include "common/KVX_FIC.h"
#include "notices/clsGestorProgreso.h"
#include "platform/db/database.h"
#include "platform/fs/files.h"
#include "platform/fs/folders.h"
#include "printdesk/FuncionesBasicas.h"
#include "printdesk/clsMain.h"

namespace korva::inline printdesk::Principal {

int Main(const std::string& p_strLineaComandos) {
    // The declarants of the run imported from other programs: the marks file its parameter
    // file names. A file that cannot be read has said so; the run goes on either way.
    auto objGestorMarcas = std::make_unique<clsGestorMarImpMI>();
    objGestorMarcas->booCargarFicheroMarcas(p_strLineaComandos);
    const std::string ruta = korva::KVX_FIC::strComponerRuta(
        KVX_FIC_MI::strCarpetaSuperior(platform::fs::programFolder()), "QM480R08.MDB");
    platform::db::DatabasePtr bd;
    try {
        if (!platform::fs::fileExists(ruta)) return kSinInicio;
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

}  // namespace korva::inline printdesk::Principal
