// Fuzz target: a backup copy, its header read and checked and its files restored into a
// scratch data folder that holds a data database, as the main window restores a copy (the
// content report stands accepted).
#include <filesystem>

#include "fuzz/fuzz_support.h"
#include "vault/clsGestorCopiaSeguridad.h"

namespace {

// Answers the file dialog with the input and accepts the content report.
class Restauracion : public korva::clsGestorCopiaSeguridad {
public:
    std::string strCopia;

protected:
    bool booElegirFicheroSalvar(std::string&) override { return false; }
    bool booElegirFicheroRestaurar(std::string& p_strFichero) override {
        p_strFichero = strCopia;
        return true;
    }
    bool booMostrarInforme(const std::string&, const std::string&) override { return true; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace korva;
    namespace fs = std::filesystem;
    fuzz::begin("backup_copy");
    const std::string copia = fuzz::write("copias/COPIA.KVO", fuzz::bytesOf(data, size));
    const fs::path datos = fs::path(fuzz::work()) / "datos";
    fs::create_directories(datos);
    fs::copy_file(fs::path(fuzz::stage()) / "QM480W08.MDB", datos / "QM480W08.MDB");
    Restauracion g;
    g.strClave = "KORVA-110-111/2009";
    g.strModelo = "110";
    g.intEjercicio = 2009;
    g.strCarpetaTrabajo = datos.string();
    g.strCarpetaSeleccionArchivos = datos.string();
    g.strCopia = copia;
    g.booAgregarFichero("", "QM480W08.MDB");
    bool cancelado = false;
    (void)g.booRestaurar(cancelado, false);
    return 0;
}
