// Fuzz target: the keyed MD5 mark of a file checked, on the file itself and on a temporary
// copy, as every marked file the system reads is checked.
#include "fuzz/fuzz_support.h"
#include "integrity/clsKvoMD5.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace korva;
    fuzz::begin("file_mark");
    const std::string file = fuzz::write("marcado.kvo", fuzz::bytesOf(data, size));
    for (bool temporal : {false, true}) {
        clsKvoMD5 mark;
        mark.booUtilizarTemporal = temporal;
        (void)mark.booDecodificarFichero(file);
        (void)mark.strError();
    }
    return 0;
}
