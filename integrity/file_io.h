#pragma once
// Raw file access for the digest, mark and coder classes: failures are run-time errors with
// the numbers and descriptions of the Windows run-time's file operations.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace korva {
inline namespace integrity {
namespace file_io {

// The run-time failure of a file operation that failed with `errnoValue`.
[[noreturn]] void raiseFileError(int errnoValue);
// "Input past end of file" (62) and "Bad record number" (63).
[[noreturn]] void raisePastEnd();
[[noreturn]] void raiseBadRecord();

// An open file descriptor, closed when the object goes.
class File {
public:
    File() = default;
    ~File() { close(); }
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // open(2) with O_CLOEXEC added; a failure is raised.
    void open(const std::string& path, int flags, mode_t mode = 0666);
    // Whether the file could be opened (no failure raised).
    bool tryOpen(const std::string& path, int flags, mode_t mode = 0666);
    void close();
    bool isOpen() const { return m_fd >= 0; }

    int64_t size() const;
    // Reads up to `size` bytes (fewer only at the end of the file).
    size_t read(void* buffer, size_t size);
    size_t readAt(void* buffer, size_t size, int64_t offset);
    void writeAll(const void* data, size_t size);

private:
    int m_fd = -1;
};

// Whether a path names an existing file of any kind.
bool exists(const std::string& path);

}  // namespace file_io
}  // namespace integrity
}  // namespace korva
