#pragma once
// The PKWARE Data Compression Library's stream format: implode (compress) and explode
// (expand), and the file-handle functions the system calls to compress one file into
// another and to expand one file into another.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korva::platform::dcl {

// Literal coding of a stream: binary (plain bytes) or ASCII (coded for text).
enum class Mode : uint32_t { Binary = 0, Ascii = 1 };

// Result codes of the library.
constexpr int32_t kOk = 0;
constexpr int32_t kInvalidDictionarySize = 1;
constexpr int32_t kInvalidMode = 2;
constexpr int32_t kBadData = 3;
constexpr int32_t kAbort = 4;
constexpr int32_t kBadHandle = 5;  // a handle that is not open, or a file that failed

// A stream of the data; nullopt for a dictionary size other than 1024, 2048 or 4096.
std::optional<std::string> implode(std::string_view data, Mode mode, uint32_t dictionarySize);
// The data of a stream of any mode and dictionary size; nullopt when it is damaged.
std::optional<std::string> explode(std::string_view stream);

// Files by handle. A handle is a positive number; 0 and -1 mean failure.
// Creates (or empties) a file for writing.
int32_t PKCreateFile(const std::string& path);
// Opens a file for reading; -1 when it cannot be opened.
int32_t PKOpenFile(const std::string& path);
// Closes a handle; kOk, or kBadHandle for one that is not open.
int32_t PKCloseFile(int32_t handle);
// Implodes everything left to read of `source` into `destination`, with the dictionary
// size and the mode (0 binary, 1 ASCII). `bytesRead` and `bytesWritten` receive the
// counts. kOk when compressed.
int32_t PKCompressH2H(int32_t source, int32_t destination, int32_t dictionarySize, int32_t mode,
                      int32_t& bytesRead, int32_t& bytesWritten);
// Explodes the file `source` into the file `destination`; the code also goes to `result`.
// kOk when expanded; the destination is removed when the stream is damaged.
int32_t PKExtractFile2File(const std::string& source, const std::string& destination,
                           int32_t& result);

}  // namespace korva::platform::dcl
