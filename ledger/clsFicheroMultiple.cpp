/*
 * Stores several files one after another inside a single container file and gets them back out. An
 * entry is a nine-digit header length, a space, the header text with its line end, and then the
 * raw data. The object keeps only the container's path and a directory built by booCargar, and
 * opens the file anew for each operation. Opening scans the headers into that directory, adding
 * appends an entry and scans again, and extracting copies the bytes that the directory points to.
 * A container must be opened or created before files are added or extracted.
 */
#include "ledger/clsFicheroMultiple.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

#include "ledger/B_FICHEROS_ESPECIALES.h"
#include "ledger/LedgerMessages.h"
#include "platform/core/convert.h"
#include "platform/runtime/runtime_error.h"
#include "platform/fs/files.h"
#include "platform/text/codepage.h"
#include "platform/text/text.h"

namespace korva {
inline namespace ledger {

namespace text = platform::text;
using platform::Collection;
using platform::raise;
namespace err = platform::err;

namespace {

// Block sizes in bytes for adding and extracting. They bound the memory used per step and do not
// affect the stored bytes.
constexpr int64_t kAddBlock = 5000;
constexpr int64_t kExtractBlock = 10000;

[[noreturn]] void raiseErrno(int code) {
    switch (code) {
        case ENOENT:
            raise(err::PathNotFound);
        case EACCES:
        case EPERM:
        // Opening a symbolic link with O_NOFOLLOW, as the extraction does, fails with this code,
        // so it is reported as a refused access.
        case ELOOP:
            raise(err::PermissionDenied);
        case ENOSPC:
            raise(err::DiskFull);
        default:
            raise(err::PathFileAccessError);
    }
}

// A file descriptor that closes itself.
class File {
public:
    File(const std::string& path, int flags, mode_t mode = 0644) {
        m_fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
        if (m_fd < 0) {
            // With O_CREAT a missing file would have been created, so ENOENT then points to the
            // folder and raiseErrno reports the path instead.
            if (errno == ENOENT && !(flags & O_CREAT)) raise(err::FileNotFound);
            raiseErrno(errno);
        }
    }
    ~File() {
        if (m_fd >= 0) ::close(m_fd);
    }
    // A copy would hold the same descriptor and close it twice, the second time perhaps hitting a
    // file opened since.
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    int64_t size() const {
        struct stat st {};
        if (::fstat(m_fd, &st) != 0) raiseErrno(errno);
        return st.st_size;
    }
    // Up to `count` bytes from the 0-based offset.
    std::string readAt(int64_t offset, int64_t count) const {
        std::string out(static_cast<size_t>(count), '\0');
        size_t done = 0;
        while (done < out.size()) {
            // pread takes an explicit offset and leaves the file position alone. It may deliver
            // less than asked, hence the loop.
            ssize_t n = ::pread(m_fd, out.data() + done, out.size() - done,
                                static_cast<off_t>(offset + static_cast<int64_t>(done)));
            if (n < 0) {
                if (errno == EINTR) continue;
                raiseErrno(errno);
            }
            // End of file: the result is cut to what was read, so callers must check its size.
            if (n == 0) break;
            done += static_cast<size_t>(n);
        }
        out.resize(done);
        return out;
    }
    void write(std::string_view bytes) {
        while (!bytes.empty()) {
            // write may accept only part of the bytes; the rest is sent on the next turn.
            ssize_t n = ::write(m_fd, bytes.data(), bytes.size());
            if (n < 0) {
                if (errno == EINTR) continue;
                raiseErrno(errno);
            }
            bytes.remove_prefix(static_cast<size_t>(n));
        }
    }

private:
    int m_fd = -1;
};

// Copies `count` bytes from `from` at `offset` to the end of `to`, in blocks.
void copyBytes(const File& from, int64_t offset, int64_t count, File& to, int64_t block) {
    while (count > 0) {
        // With 12000 bytes and a block of 5000 the steps are 5000, 5000 and 2000. A count of zero
        // copies nothing.
        int64_t n = count < block ? count : block;
        std::string chunk = from.readAt(offset, n);
        if (static_cast<int64_t>(chunk.size()) != n) {
            raise(err::DeviceIOError, "El fichero se acaba antes de lo que dice su tamaño.");
        }
        to.write(chunk);
        offset += n;
        count -= n;
    }
}

// A name that names a file of a folder, not a path.
bool isPlainName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The explicit length 3 keeps the NUL in the search set; without it the string would end
    // before that character.
    return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

// Signs, spaces and the empty text are refused, so a short text that passes can go to std::stoll
// without an error.
bool allDigits(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// Raises, so the guarded call in booCargar ends there and the whole directory is dropped.
[[noreturn]] void refuseEntry(int32_t entry, const std::string& why) {
    raise(err::PathFileAccessError, "La entrada " + std::to_string(entry) + " del fichero " + why);
}

// An empty folder gives the bare name, which is then relative to the current directory.
std::string joinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Keeps the final slash: "/a/b.dat" gives "/a/", and "b.dat" gives an empty text.
std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

// Walks from header to header without reading the data. With a header text of 20 bytes the entry
// starts with "000000022 ", its data begins at offset 0 + 10 + 22 = 32, and with 100 bytes of data
// the next entry is at 132.
bool clsFicheroMultiple::booCargar() {
    m_colDirectorio = Collection::make();
    bool refused = false;
    bool ran = ledger::guarded("Cargar", [&] {
        File container(m_strNombre, O_RDONLY);
        const int64_t length = container.size();
        // An empty file is a valid container without entries; booCrear relies on this.
        if (length == 0) return;
        // Ten bytes of prefix and two of line end already make 12, which leaves no room for header
        // text.
        if (length <= 12) {
            refused = true;
            return;
        }
        int64_t position = 0;
        for (int32_t entry = 1; position < length; ++entry) {
            std::string head = container.readAt(position, 10);
            std::string digits = head.substr(0, 9);
            // The size is tested first because a read near the end can return fewer than ten
            // bytes, and head[9] must exist.
            if (head.size() < 10 || !allDigits(digits) || head[9] != ' ') {
                refuseEntry(entry, "no tiene una cabecera válida.");
            }
            int64_t headerLength = std::stoll(digits);
            // The length counts the two line-end bytes, so less than 2 would make the read below
            // ask for a negative count.
            if (headerLength < 2 || position + 10 + headerLength > length) {
                refuseEntry(entry, "tiene una cabecera incompleta.");
            }
            std::string header = container.readAt(position + 10, headerLength - 2);
            Collection values;
            B_FICHEROS_ESPECIALES::DescomponerRegistro(text::fromAnsi(header), values);
            if (values.Count() < 3) refuseEntry(entry, "no tiene tamaño, nombre y descripción.");
            std::string sizeText = values.Item(1).toString();
            std::string name = values.Item(2).toString();
            int64_t dataOffset = position + 10 + headerLength;
            // At most ten digits keeps the value well inside int64_t, so the range check after the
            // conversion can be trusted to see the real number.
            if (!allDigits(sizeText) || sizeText.size() > 10) {
                refuseEntry(entry, "no tiene un tamaño válido.");
            }
            int64_t size = std::stoll(sizeText);
            // Size and position are stored as int32_t below, so both must fit, and the data must
            // end within the file.
            if (size > std::numeric_limits<int32_t>::max() || dataOffset + size > length ||
                dataOffset + 1 > std::numeric_limits<int32_t>::max()) {
                refuseEntry(entry, "dice tener " + sizeText + " bytes, que el fichero no tiene.");
            }
            // The name later becomes the name of the extracted file, so one that carries a path is
            // refused here.
            if (!isPlainName(name)) {
                refuseEntry(entry, "tiene un nombre que no es el de un fichero: '" + name + "'.");
            }
            auto item = Collection::make();
            item->Add(name, "NOMBRE");
            item->Add(values.Item(3).toString(), "DESCRIPCION");
            item->Add(static_cast<int32_t>(size), "TAMAÑO");
            // Stored counting from 1: data at offset 32 is recorded as 33, and the extraction
            // subtracts the 1 again.
            item->Add(static_cast<int32_t>(dataOffset + 1), "POSICION");
            m_colDirectorio->Add(item);
            position = dataOffset + size;
        }
    });
    // All or nothing: entries read before a bad one are discarded too.
    if (!ran || refused) m_colDirectorio = Collection::make();
    return ran && !refused;
}

bool clsFicheroMultiple::booAbrir(const std::string& p_strFichero) {
    bool ok = false;
    ledger::guarded("Abrir", [&] {
        // Closing first means that a failed open leaves no container open, not the previous one.
        Cerrar();
        // booCargar takes the path from this member, so it is set before the call and cleared
        // again on failure.
        m_strNombre = p_strFichero;
        ok = booCargar();
        if (!ok) m_strNombre.clear();
    });
    return ok;
}

bool clsFicheroMultiple::booCrear(const std::string& p_strFichero) {
    // O_TRUNC empties an existing file of that name. The temporary File closes at the end of the
    // statement, before booAbrir opens it again.
    bool created =
        ledger::guarded("Crear", [&] { File(p_strFichero, O_WRONLY | O_CREAT | O_TRUNC); });
    return created && booAbrir(p_strFichero);
}

void clsFicheroMultiple::Cerrar() {
    m_strNombre.clear();
    m_colDirectorio = Collection::make();
}

bool clsFicheroMultiple::booAgregarFichero(const std::string& p_strFichero,
                                           const std::string& p_strDescripcion) {
    const std::string title = "Agregar Archivo: '" + p_strFichero + "'.";
    bool written = ledger::guarded(title.c_str(), [&] {
        if (m_strNombre.empty()) raise(err::BadFileName);
        std::string path = text::Trim(p_strFichero);
        int64_t size = platform::fs::FileLen(path);
        // booCargar refuses an entry whose size exceeds int32_t, so such a file is stopped before
        // anything is written.
        if (size > std::numeric_limits<int32_t>::max()) raise(err::Overflow);
        // Without a slash rfind returns npos, and adding 1 wraps to 0, so the whole path is the
        // name.
        std::string name = path.substr(path.rfind('/') + 1);
        if (name.find('}') != std::string::npos ||
            p_strDescripcion.find('}') != std::string::npos) {
            raise(err::InvalidProcedureCall, "El nombre y la descripción no pueden llevar '}'.");
        }
        Collection values;
        values.Add(std::to_string(size));
        values.Add(name);
        values.Add(p_strDescripcion);
        bool lost = false;
        std::string header =
            text::toAnsi(B_FICHEROS_ESPECIALES::ComponerRegistro(values), '?', &lost);
        if (lost) {
            raise(err::InvalidProcedureCall,
                  "El nombre o la descripción llevan caracteres que no existen en la página de "
                  "códigos ANSI.");
        }
        // The source is opened before the container is written, so an unreadable source adds no
        // header.
        File source(path, O_RDONLY);
        File container(m_strNombre, O_WRONLY | O_APPEND);
        // The length is taken after the conversion to ANSI, so it counts bytes as they lie on
        // disk, plus 2 for the line end.
        container.write(platform::zeroPad(static_cast<int64_t>(header.size()) + 2, 9) + " " +
                        header + "\r\n");
        copyBytes(source, 0, size, container, kAddBlock);
    });
    // Scans again even after a failed write, so that the directory reflects what the container now
    // holds.
    bool reloaded = !m_strNombre.empty() && booCargar();
    return written && reloaded;
}

bool clsFicheroMultiple::booExtraerFichero(int32_t p_lngFichero, std::string& p_strNuevaRuta,
                                           const std::string& p_strNuevoNombre) {
    return ledger::guarded("", [&] {
        if (p_lngFichero < 0 || p_lngFichero > lngItemNumero()) raise(err::SubscriptOutOfRange);
        // Entry 0 means the whole container. If that has no entries, the range is 1 to 0 and the
        // loop does not run.
        int32_t first = p_lngFichero == 0 ? 1 : p_lngFichero;
        int32_t last = p_lngFichero == 0 ? lngItemNumero() : p_lngFichero;
        // The caller's variable is changed: it comes back trimmed, or holding the container's
        // folder if it was empty.
        p_strNuevaRuta = text::Trim(p_strNuevaRuta);
        if (p_strNuevaRuta.empty()) p_strNuevaRuta = folderOf(m_strNombre);
        for (int32_t entry = first; entry <= last; ++entry) {
            // The new name counts only for a single entry; with entry 0 it would send the files to
            // one and the same target.
            std::string name = p_lngFichero > 0 && !p_strNuevoNombre.empty() ? p_strNuevoNombre
                                                                             : strItemNombre(entry);
            if (!isPlainName(name)) {
                raise(err::BadFileName,
                      "'" + name + "' no es el nombre de un fichero de la carpeta.");
            }
            // Opened before the target, so that a container that cannot be opened does not create
            // or empty a file.
            File container(m_strNombre, O_RDONLY);
            // An existing file is overwritten, but a symbolic link in its place is refused.
            File target(joinPath(p_strNuevaRuta, name), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW);
            copyBytes(container, lngItemPosicion(entry) - 1, lngItemTamaño(entry), target,
                      kExtractBlock);
        }
    });
}

// value starts as a default Variant, and that is what the accessors below convert when the lookup
// does not complete.
platform::Variant clsFicheroMultiple::item(int32_t entry, const char* key) const {
    platform::Variant value;
    ledger::quietly([&] { value = m_colDirectorio->Item(entry).toCollection()->Item(key); });
    return value;
}

std::string clsFicheroMultiple::strItemNombre(int32_t p_lngFichero) const {
    return item(p_lngFichero, "NOMBRE").toString();
}

int32_t clsFicheroMultiple::lngItemPosicion(int32_t p_lngFichero) const {
    return item(p_lngFichero, "POSICION").toLong();
}

// Bytes of data only, without the entry's header.
int32_t clsFicheroMultiple::lngItemTamaño(int32_t p_lngFichero) const {
    return item(p_lngFichero, "TAMAÑO").toLong();
}

std::string clsFicheroMultiple::strItemDescripcion(int32_t p_lngFichero) const {
    return item(p_lngFichero, "DESCRIPCION").toString();
}

}  // namespace ledger
}  // namespace korva
