// Fuzz target: a PKWARE Data Compression Library stream, exploded in memory and through the
// file-to-file extraction that the compression service uses.
#include "fuzz/fuzz_support.h"
#include "platform/dcl/dcl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace korva;
    fuzz::begin("pkware_stream");
    const std::string_view stream = fuzz::bytesOf(data, size);
    (void)platform::dcl::explode(stream);
    const std::string source = fuzz::write("stream.pk", stream);
    int32_t result = 0;
    (void)platform::dcl::PKExtractFile2File(source, fuzz::work() + "/plain.bin", result);
    return 0;
}
