// Fuzz target: an installation package (a ZIP archive with its index), installed into the
// folder beside it in the work folder.
#include "bridge/clsInstalacionCIN.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace korva;
    fuzz::begin("install_package");
    const std::string package = fuzz::write("paquete/X.CIN", fuzz::bytesOf(data, size));
    fuzz::write("paquete/X/propio.txt", "se queda si falla");
    clsInstalacionCIN cin;
    (void)cin.booInstalarPaquete_CIN(package);
    return 0;
}
