/*
 * Runs the library's callback-driven implode and explode over memory or over files. Each call
 * builds a Stream from a read and a write function and passes it as the `param` pointer; the two
 * callbacks move blocks through it, count the bytes and remember a failed write. runImplode and
 * runExplode start the library and turn a remembered write failure into kAbort when the library
 * itself reports success. Files for PKCompressH2H stay in a mutex-guarded handle table until
 * PKCloseFile, while PKExtractFile2File opens and closes its own.
 */
#include "platform/dcl/dcl.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

#include "platform/dcl/storm_exports.h"

namespace korva::platform::dcl {

namespace {

// Larger than the library's work areas (about 36 KB for implode and 13 KB for explode).
constexpr size_t kWorkSize = 64 * 1024;

// Where the library reads from and writes to.
struct Stream {
    std::function<size_t(char*, size_t)> read;       // bytes read, 0 at the end
    std::function<bool(const char*, size_t)> write;  // false when writing failed
    // Set by a failed write and not cleared again: the library's write callback returns nothing,
    // so the failure is kept here until the library is done.
    bool failed = false;
    int64_t bytesRead = 0;
    int64_t bytesWritten = 0;
};

unsigned int readCallback(char* buf, unsigned int* size, void* param) {
    auto* s = static_cast<Stream*>(param);
    // A failed write ends the input too, so the rest of a long source is not read for output that
    // can no longer be stored.
    if (s->failed) return 0;
    size_t n = s->read(buf, *size);
    s->bytesRead += int64_t(n);
    return static_cast<unsigned int>(n);
}

void writeCallback(char* buf, unsigned int* size, void* param) {
    auto* s = static_cast<Stream*>(param);
    if (s->failed) return;
    if (!s->write(buf, *size)) s->failed = true;
    s->bytesWritten += *size;
}

bool validDictionary(uint32_t size) { return size == 1024 || size == 2048 || size == 4096; }

int32_t runImplode(Stream& s, uint32_t mode, uint32_t dictionarySize) {
    if (mode > 1) return kInvalidMode;
    if (!validDictionary(dictionarySize)) return kInvalidDictionarySize;
    std::vector<char> work(kWorkSize);
    unsigned int type = mode, dsize = dictionarySize;
    // The library takes the type and dictionary size by pointer, hence the local copies. The
    // leading `::` picks its function over this namespace's own implode.
    unsigned int rc = ::implode(readCallback, writeCallback, work.data(), &s, &type, &dsize);
    if (rc != 0) return static_cast<int32_t>(rc);
    return s.failed ? kAbort : kOk;
}

int32_t runExplode(Stream& s) {
    // The library wants more than four bytes in its first read, so reads are filled, and the
    // end of the stream is followed by a few zeros: a stream stops at its end code, and zeros
    // never make one (it needs a one bit), so a damaged stream still fails.
    auto inner = s.read;
    // `inner` is a copy made before s.read is replaced; calling s.read from here would call this
    // same function again without end.
    s.read = [inner, padded = false](char* buf, size_t size) mutable {
        size_t total = 0;
        while (total < size) {
            size_t n = inner(buf + total, size - total);
            if (n == 0) break;
            total += n;
        }
        // The zeros are added once, at the first read that comes up short. A 3-byte stream asked
        // for 2048 bytes gives 3 + 8 = 11, and the next read gives 0, the end.
        if (total < size && !padded) {
            size_t pad = std::min<size_t>(8, size - total);
            std::memset(buf + total, 0, pad);
            total += pad;
            padded = true;
        }
        return total;
    };
    std::vector<char> work(kWorkSize);
    unsigned int rc = ::explode(readCallback, writeCallback, work.data(), &s);
    if (rc != 0) return static_cast<int32_t>(rc);
    return s.failed ? kAbort : kOk;
}

// The stream holds a view of `in` and a reference to `out`, so both must outlive it. The read
// position lives inside the read function, and once it reaches the end of `in` each read gives 0.
Stream memoryStream(std::string_view in, std::string& out) {
    Stream s;
    s.read = [in, pos = size_t(0)](char* buf, size_t size) mutable {
        size_t n = std::min(size, in.size() - pos);
        std::memcpy(buf, in.data() + pos, n);
        pos += n;
        return n;
    };
    s.write = [&out](const char* buf, size_t size) {
        out.append(buf, size);
        return true;
    };
    return s;
}

// One write may take only part of the block: if 6 of 10 bytes go out, the loop goes on with the
// other 4. A write of 0 bytes counts as failure, as repeating it might never end.
bool writeAll(int fd, const char* buf, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, buf, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        buf += n;
        size -= size_t(n);
    }
    return true;
}

// The descriptors are only borrowed; whoever opened them closes them.
Stream fileStream(int in, int out) {
    Stream s;
    s.read = [in](char* buf, size_t size) {
        for (;;) {
            ssize_t n = ::read(in, buf, size);
            if (n < 0 && errno == EINTR) continue;
            return n < 0 ? size_t(0) : size_t(n);
        }
    };
    s.write = [out](const char* buf, size_t size) { return writeAll(out, buf, size); };
    return s;
}

// The open files, by handle.
struct Handles {
    std::mutex mutex;
    std::map<int32_t, int> files;
    int32_t next = 1;

    // Numbers go up from 1 and pass over those in use, so the number of a closed handle is not
    // given straight to the next file, where a stale copy of it would reach the wrong one.
    int32_t add(int fd) {
        std::lock_guard lock(mutex);
        while (next <= 0 || files.count(next)) next = next == INT32_MAX ? 1 : next + 1;
        int32_t h = next++;
        files[h] = fd;
        return h;
    }
    int find(int32_t handle) {
        std::lock_guard lock(mutex);
        auto it = files.find(handle);
        return it == files.end() ? -1 : it->second;
    }
    // Looks up and removes under one lock, so of two closes of the same handle only one gets the
    // descriptor and the other gets -1. The caller then owns the descriptor.
    int take(int32_t handle) {
        std::lock_guard lock(mutex);
        auto it = files.find(handle);
        if (it == files.end()) return -1;
        int fd = it->second;
        files.erase(it);
        return fd;
    }
};

Handles& handles() {
    static Handles h;
    return h;
}

// The counts are kept in 64 bits but handed out in 32: 3000000000 comes out as 2147483647 instead
// of a negative number.
int32_t clampCount(int64_t n) { return n > INT32_MAX ? INT32_MAX : static_cast<int32_t>(n); }

}  // namespace

std::optional<std::string> implode(std::string_view data, Mode mode, uint32_t dictionarySize) {
    std::string out;
    Stream s = memoryStream(data, out);
    if (runImplode(s, static_cast<uint32_t>(mode), dictionarySize) != kOk) return std::nullopt;
    return out;
}

std::optional<std::string> explode(std::string_view stream) {
    std::string out;
    Stream s = memoryStream(stream, out);
    if (runExplode(s) != kOk) return std::nullopt;
    return out;
}

int32_t PKCreateFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    return fd < 0 ? -1 : handles().add(fd);
}

int32_t PKOpenFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    return fd < 0 ? -1 : handles().add(fd);
}

int32_t PKCloseFile(int32_t handle) {
    // The entry leaves the table before the close, so the handle is gone even when close reports
    // an error.
    int fd = handles().take(handle);
    if (fd < 0) return kBadHandle;
    return ::close(fd) == 0 ? kOk : kBadHandle;
}

int32_t PKCompressH2H(int32_t source, int32_t destination, int32_t dictionarySize, int32_t mode,
                      int32_t& bytesRead, int32_t& bytesWritten) {
    // Cleared before the checks, so a refused call leaves no counts of an earlier one behind.
    bytesRead = bytesWritten = 0;
    int in = handles().find(source), out = handles().find(destination);
    if (in < 0 || out < 0) return kBadHandle;
    if (mode < 0) return kInvalidMode;
    if (dictionarySize < 0) return kInvalidDictionarySize;
    Stream s = fileStream(in, out);
    int32_t rc = runImplode(s, uint32_t(mode), uint32_t(dictionarySize));
    bytesRead = clampCount(s.bytesRead);
    bytesWritten = clampCount(s.bytesWritten);
    return rc;
}

int32_t PKExtractFile2File(const std::string& source, const std::string& destination,
                           int32_t& result) {
    result = kBadHandle;
    int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return result;
    int out = ::open(destination.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (out < 0) {
        ::close(in);
        return result;
    }
    Stream s = fileStream(in, out);
    result = runExplode(s);
    ::close(in);
    // Some file systems report a write error only at close, so a failing close spoils a good
    // result, but it does not hide an earlier code.
    if (::close(out) != 0 && result == kOk) result = kAbort;
    if (result != kOk) ::unlink(destination.c_str());
    return result;
}

}  // namespace korva::platform::dcl
