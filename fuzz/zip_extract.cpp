// Fuzz target: a ZIP archive, listed and extracted whole into a folder of the work folder
// (with and without a password), as the compressor, the installer and the backup copies do.
#include "fuzz/fuzz_support.h"
#include "platform/zip/zip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace korva;
    fuzz::begin("zip_extract");
    const std::string archive = fuzz::write("in.zip", fuzz::bytesOf(data, size));
    constexpr uint64_t kLimit = uint64_t(16) << 20;  // what one input may write
    (void)platform::zip::entries(archive);
    std::vector<std::string> names;
    std::string error;
    (void)platform::zip::extractAll(archive, fuzz::work() + "/out", {}, &names, &error, kLimit);
    (void)platform::zip::extractAll(archive, fuzz::work() + "/clave", "s3creto", &names, &error,
                                    kLimit);
    return 0;
}
