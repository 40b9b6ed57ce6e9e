#include "platform/print/pdf_assembly.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <mutex>
#include <string>

#include "platform/fs/data_folder.h"
#include "platform/fs/files.h"
#include "platform/fs/folders.h"
#include "platform/print/pdf_module.h"
#include "platform/print/printer.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"
#include "platform/trace/trace.h"

namespace korva::platform::print {

namespace {

// The folder of the running program's file.
std::string programFileFolder() {
    char path[4096];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return {};
    std::string folder(path, size_t(n));
    return folder.substr(0, folder.find_last_of('/'));
}

// The module's functions.
struct Module {
    NewPdfAssembly* assembly = nullptr;
    NewPdfSource* source = nullptr;
};

// The module's functions, looked up once: from the module beside the program, or in the folder
// above it (the print program's folder is inside the main program's), else wherever the
// program's own search path finds it (the programs of the build tree). Null when it is
// missing or lacks one of them.
const Module& pdfModule() {
    static std::once_flag looked;
    static Module functions;
    std::call_once(looked, [] {
        const std::string folder = programFileFolder();
        void* module = nullptr;
        for (const std::string& candidate :
             {folder + "/" + kPdfModule, folder + "/../" + kPdfModule, std::string(kPdfModule)}) {
            if ((module = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL))) break;
        }
        if (!module) {
            const char* error = ::dlerror();
            trace::write(std::string("the PDF module cannot be opened: ") +
                         (error ? error : kPdfModule));
            return;
        }
        auto* assembly = reinterpret_cast<NewPdfAssembly*>(::dlsym(module, kNewPdfAssembly));
        auto* source = reinterpret_cast<NewPdfSource*>(::dlsym(module, kNewPdfSource));
        if (!assembly) trace::write(std::string("the PDF module lacks ") + kNewPdfAssembly);
        if (!source) trace::write(std::string("the PDF module lacks ") + kNewPdfSource);
        if (assembly && source) functions = Module{assembly, source};
    });
    return functions;
}

[[noreturn]] void cannotBegin(int32_t number, const std::string& text, const std::string& name) {
    raise(number, text::Replace(text, "%1", name));
}

// Where a document that replaces `file` is written: the file a link of that name points to.
std::string replacedFile(const std::string& file) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(file, ec)) return file;
    const std::filesystem::path target = std::filesystem::canonical(file, ec);
    return ec ? file : target.string();
}

// Whether something stands under the name that a document may not replace: anything but a
// regular file, or a read-only one.
bool irreplaceable(const std::string& file) {
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(file, ec);
    if (ec || status.type() == std::filesystem::file_type::not_found) return false;
    return status.type() != std::filesystem::file_type::regular ||
           (fs::GetAttr(file) & fs::vbReadOnly) != 0;
}

// The hidden name's beginning: ".<name>.", the random part following. A name too long to take
// both is cut.
std::string hiddenPrefix(const std::string& file) {
    std::string name = std::filesystem::path(file).filename().string();
    constexpr size_t kLongest = 200;  // of the 255 bytes of a name, room for the rest
    if (name.size() > kLongest) name.resize(kLongest);
    return "." + name + ".";
}

// Gives the document the permission bits of the file it replaces, and its group: a file the
// user made private stays so. A group that the user may not give (one he is no member of) is
// replaced by the one the folder gave the document, without the group's bits, so that no
// other accounts may read it than could before. A document that replaces nothing keeps the
// group the folder gave it and takes the permissions of a file made there. False when they
// cannot be given.
bool takePermissions(const std::string& document, const std::string& replaced) {
    struct stat earlier {};
    const bool replaces = ::lstat(replaced.c_str(), &earlier) == 0 && S_ISREG(earlier.st_mode);
    const int fd = ::open(document.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    mode_t mode = static_cast<mode_t>(fs::newFileMode());
    bool ok = true;
    if (replaces) {
        mode = earlier.st_mode & 0777;
        if (::fchown(fd, static_cast<uid_t>(-1), earlier.st_gid) != 0) {
            if (errno == EPERM)
                mode &= ~mode_t(0070);
            else
                ok = false;
        }
    }
    if (ok && ::fchmod(fd, mode) != 0) ok = false;
    ::close(fd);
    return ok;
}

}  // namespace

PdfSource::PdfSource(const QString& pdf) {
    if (NewPdfSource* make = pdfModule().source) m_module.reset(make(pdf));
}

PdfSource::~PdfSource() = default;

PdfAssembly::PdfAssembly(const QString& output, const QString& title)
    : m_file(output.toStdString()), m_title(title) {}

PdfAssembly::~PdfAssembly() { discard(); }

void PdfAssembly::open() {
    const PdfFailureTexts& texts = pdfFailureTexts();
    const std::string chosen = m_file;
    const auto notWritable = [&] {
        cannotBegin(err::PathFileAccessError, texts.fileNotWritable, chosen);
    };
    m_file = replacedFile(chosen);
    bool refused = true;
    try {
        refused = irreplaceable(m_file);
    } catch (const RuntimeError&) {
    }
    if (refused) notWritable();
    NewPdfAssembly* make = pdfModule().assembly;
    if (!make) cannotBegin(48, texts.moduleMissing, kPdfModule);
    // The hidden file is named for the next start's clean-up in the process's private
    // temporary folder, made first if need be.
    fs::tempFolder();
    const std::string folder = std::filesystem::path(m_file).parent_path().string();
    try {
        m_hidden = fs::createTempFile(hiddenPrefix(m_file), "", folder.empty() ? "." : folder);
    } catch (const RuntimeError&) {
        notWritable();
    }
    m_module.reset(make(QString::fromStdString(m_hidden), m_title));
    if (!m_module || !m_module->open()) {
        discard();
        notWritable();
    }
}

int PdfAssembly::addForm(PdfSource& pdf) {
    return m_module && pdf.m_module ? m_module->addForm(*pdf.m_module) : -1;
}

bool PdfAssembly::addPages(PdfSource& piece, size_t first, const std::vector<int32_t>& layers) {
    return m_module && piece.m_module && m_module->addPages(*piece.m_module, first, layers);
}

bool PdfAssembly::finish() {
    bool ok = m_module && m_module->finish();
    m_module.reset();
    try {
        // A work file of the process's own temporary folder (a printer's job) goes with the
        // process: waiting for the disk buys nothing there.
        if (ok && !fs::inPrivateTempFolder(m_hidden)) fs::syncFile(m_hidden);
        // Made its owner's alone, it takes the permissions of the file it replaces, else
        // those of a file made in its folder (in a data folder, its sharing's, which it had
        // from the start).
        if (ok && !fs::inDataFolder(m_file)) ok = takePermissions(m_hidden, m_file);
        // A file made read-only meanwhile is not replaced.
        if (ok && irreplaceable(m_file)) ok = false;
        if (ok) fs::moveFile(m_hidden, m_file);
    } catch (const RuntimeError&) {
        ok = false;
    }
    if (!ok) {
        trace::write("the PDF document for " + m_file + " could not be written whole");
        discard();
        return false;
    }
    m_hidden.clear();
    return true;
}

void PdfAssembly::discard() {
    m_module.reset();
    if (!m_hidden.empty()) ::unlink(m_hidden.c_str());
    m_hidden.clear();
}

}  // namespace korva::platform::print
