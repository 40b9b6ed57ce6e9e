// Fuzz target: a multi-file container, opened, its directory read and every entry extracted
// into a folder of the work folder.
#include <filesystem>

#include "fuzz/fuzz_support.h"
#include "ledger/clsFicheroMultiple.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace korva;
    fuzz::begin("multi_file");
    const std::string file = fuzz::write("caja.kvo", fuzz::bytesOf(data, size));
    clsFicheroMultiple box;
    if (!box.booAbrir(file)) return 0;
    for (int32_t i = 0; i <= box.lngItemNumero() + 1; ++i) {
        (void)box.strItemNombre(i);
        (void)box.lngItemPosicion(i);
        (void)box.lngItemTamaño(i);
        (void)box.strItemDescripcion(i);
    }
    std::string folder = fuzz::work() + "/destino";
    std::filesystem::create_directories(folder);
    (void)box.booExtraerFichero(0, folder, "");
    std::string own;
    if (box.lngItemNumero() > 0) (void)box.booExtraerFichero(1, own, "uno.bin");
    box.Cerrar();
    return 0;
}
