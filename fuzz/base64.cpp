// Fuzz target: Base64 decoding of a text in the standard and in the own alphabet, and of a
// file, as the document files are decoded.
#include "fuzz/fuzz_support.h"
#include "integrity/clsB64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace korva;
    fuzz::begin("base64");
    const std::string encoded(fuzz::bytesOf(data, size));
    clsB64 b64;
    std::string decoded;
    (void)b64.booDecodificarCadena(encoded, decoded);
    if (b64.booInicializarModoStandard()) (void)b64.booDecodificarCadena(encoded, decoded);
    const std::string source = fuzz::write("documento.b64", encoded);
    (void)b64.booDecodificarFichero(source, fuzz::work() + "/documento.bin");
    if (b64.booInicializarModoVestrum())
        (void)b64.booDecodificarFichero(source, fuzz::work() + "/documento2.bin");
    return 0;
}
