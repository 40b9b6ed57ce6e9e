// Fuzz target: the marks file of imported declarants, read through the run's parameter file
// that names it, as the print program reads it.
#include "bridge/clsGestorMarImpMI.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace korva;
    fuzz::begin("import_marks");
    const std::string marks = fuzz::write("KVOMAR.TXT", fuzz::bytesOf(data, size));
    const std::string params =
        fuzz::write("KVOPAR.TXT", "[KVO]\r\nFicheroMarcasImportacion=" + marks + "\r\n");
    clsGestorMarImpMI gestor;
    if (gestor.booCargarFicheroMarcas(params)) {
        (void)gestor.booMarcado("12345678Z");
        (void)gestor.booMarcado(" b12345674 ");
    }
    return 0;
}
