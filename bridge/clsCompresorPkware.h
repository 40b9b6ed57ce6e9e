#pragma once
// Compresses one file into another, and expands one file into another, in the stream
// format of the PKWARE Data Compression Library (dictionary of 4096 bytes, ASCII coding).
#include <string>

namespace korva {
inline namespace bridge {

class clsCompresorPkware {
public:
    // Expands the compressed file `sSource` into `sDestiny`.
    bool bPKWExtract(const std::string& sSource, const std::string& sDestiny);
    // Compresses `sSource` into `sDestiny`, which is created (or emptied) first.
    bool bPKWCompress(const std::string& sSource, const std::string& sDestiny);
};

}  // namespace bridge
}  // namespace korva
