/*
 * Compresses and expands single files through the platform's DCL calls. Both methods run inside
 * one guard: a standard exception shows a box and gives false, while an error code gives false
 * with no box.
 */
#include "bridge/clsCompresorPkware.h"

#include <cstdint>

#include "platform/dcl/dcl.h"
#include "platform/ui/messagebox.h"

namespace korva {
inline namespace bridge {

namespace {

constexpr int32_t kDictionarySize = 4096;
constexpr int32_t kAsciiCoding = 1;

// Runs f; a run-time failure is shown with its description alone and gives false.
template <class F>
bool guarded(F&& f) {
    try {
        return f();
    } catch (const std::exception& e) {
        platform::ui::MsgBox(e.what(), platform::ui::vbOKOnly);
        return false;
    }
}

}  // namespace

bool clsCompresorPkware::bPKWExtract(const std::string& sSource, const std::string& sDestiny) {
    return guarded([&] {
        int32_t result = 0;
        return platform::dcl::PKExtractFile2File(sSource, sDestiny, result) == 0;
    });
}

bool clsCompresorPkware::bPKWCompress(const std::string& sSource, const std::string& sDestiny) {
    return guarded([&] {
        namespace dcl = platform::dcl;
        const int32_t destination = dcl::PKCreateFile(sDestiny);
        const int32_t source = dcl::PKOpenFile(sSource);
        bool ok = false;
        // Both 0 and -1 count as no destination; compression is then skipped and the result stays
        // false.
        if (destination != 0 && destination != -1) {
            int32_t bytesRead = 0, bytesWritten = 0;
            // The result is narrowed to 16 bits before it is tested for zero.
            ok = int16_t(dcl::PKCompressH2H(source, destination, kDictionarySize, kAsciiCoding,
                                            bytesRead, bytesWritten)) == 0;
        }
        // Reached whether or not the compression ran or succeeded.
        dcl::PKCloseFile(destination);
        dcl::PKCloseFile(source);
        return ok;
    });
}

}  // namespace bridge
}  // namespace korva
