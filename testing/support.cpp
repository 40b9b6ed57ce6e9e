/*
 * Gives tests scoped control of process state and short ways to look at results. The scoped
 * objects act in their constructors and undo it in their destructors: a folder is made and
 * deleted, a umask or environment variable is changed and put back. Both of these belong to the
 * whole process, so overlapping objects for the same setting must end in reverse order of
 * creation. The free functions turn files, mode bits, failures, query columns and command output
 * into plain values that a test can compare.
 */
#include "testing/support.h"

#include <sys/stat.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>

#include "platform/runtime/runtime_error.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/text/codepage.h"

namespace korva::testing {

namespace fs = std::filesystem;

TempDir::TempDir() {
    const char* base = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset, otherwise the folder would land in the current directory.
    fs::path root = base && *base ? base : "/tmp";
    std::random_device rd;
    for (;;) {
        fs::path p = root / ("korva-test-" + std::to_string(rd()));
        std::error_code ec;
        // True only when this call made the folder. A name that already exists gives false and
        // another number is drawn, so two objects never share a folder.
        if (fs::create_directory(p, ec)) {
            m_path = p;
            break;
        }
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code form is used because a destructor must not throw.
    fs::remove_all(m_path, ec);
}

std::string TempDir::write(const std::string& relative, const std::string& bytes) const {
    fs::path p = m_path / relative;
    fs::create_directories(p.parent_path());
    // Opening truncates, so a second write to the same name replaces the contents. The stream
    // closes as the function returns, before the caller uses the path.
    std::ofstream out(p, std::ios::binary);
    out << bytes;
    return p.string();
}

std::string TempDir::writeAnsi(const std::string& relative, const std::string& text) const {
    return write(relative, platform::text::toAnsi(text));
}

std::string randomBytes(size_t n, uint32_t stream) {
    // The standard fixes this generator's sequence for a given seed, so the bytes are the same on
    // every platform. Each byte is the low eight bits of one output, hence a shorter result is a
    // prefix of a longer one from the same stream.
    std::mt19937 rng(stream);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(rng());
    return s;
}

// umask can only be read by setting it; the call returns the mask it replaces.
ScopedUmask::ScopedUmask(unsigned mask) : m_before(::umask(static_cast<mode_t>(mask))) {}

ScopedUmask::~ScopedUmask() { ::umask(static_cast<mode_t>(m_before)); }

std::vector<std::string> entriesWithModeBits(const std::filesystem::path& folder, unsigned mask) {
    namespace sfs = std::filesystem;
    std::vector<std::string> found;
    auto look = [&](const sfs::path& p) {
        struct stat st {};
        // Links are skipped because their own mode bits do not decide who may read the target.
        if (::lstat(p.c_str(), &st) != 0 || S_ISLNK(st.st_mode)) return;
        if (st.st_mode & mask) {
            char mode[8];
            // The file type bits are cut off. With mask 077, a file a.txt of mode 0644 matches on
            // 044 and gives "a.txt 0644"; one of mode 0600 does not match.
            std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
            const std::string rel = p == folder ? "." : p.lexically_relative(folder).string();
            found.push_back(rel + " " + mode);
        }
    };
    std::error_code ec;
    if (!sfs::exists(sfs::symlink_status(folder, ec))) return found;
    // The iterator below yields only what is inside the folder, so the folder itself is looked at
    // here.
    look(folder);
    for (auto it = sfs::recursive_directory_iterator(folder, ec);
         !ec && it != sfs::recursive_directory_iterator(); it.increment(ec))
        look(it->path());
    return found;
}

ScopedEnv::ScopedEnv(const char* name, const std::optional<std::string>& value) : m_name(name) {
    // The value is copied before the change, since setenv may invalidate the pointer. A variable
    // that was unset leaves m_before empty and is removed again at the end, which differs from one
    // set to "".
    if (const char* v = std::getenv(name)) m_before = v;
    if (value)
        setenv(name, value->c_str(), 1);
    else
        unsetenv(name);
}

ScopedEnv::~ScopedEnv() {
    if (m_before)
        setenv(m_name.c_str(), m_before->c_str(), 1);
    else
        unsetenv(m_name.c_str());
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

int32_t failureOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const platform::RuntimeError& e) {
        return e.number();
    }
    return 0;
}

platform::ui::ScriptedSink& sink() { return platform::ui::installScriptedSink(); }

void ensureQtApp() {
    if (QApplication::instance()) return;
    // QApplication keeps references to argc and argv, so they must live as long as it does.
    static int argc = 1;
    static char name[] = "korva-tests";
    static char* argv[] = {name, nullptr};
    // Must come before the construction, which is when Qt picks its platform plugin. A value
    // already set wins.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Kept until the process ends: destroyed by the exit handlers it would outlive Qt's own
    // globals (the input devices of shown windows) and crash on the way out.
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
}

std::string stageDir() {
    const char* s = std::getenv("KORVA_STAGE_DIR");
    if (s) return s;
    // CTest runs the tests in the build folder, where the program folder is "stage".
    std::error_code ec;
    return fs::is_directory("stage", ec) ? "stage" : "build/stage";
}
std::string sourceDir() {
    const char* s = std::getenv("KORVA_SOURCE_DIR");
    return s ? s : ".";
}

void stagePrintProgram(const std::filesystem::path& folder) {
    const fs::path stage = stageDir();
    fs::create_directories(folder / "MODIMP");
    // copy_file throws when the target exists, so the folder must not hold a print program yet.
    // The module and the pictures below may already be there and are checked first.
    fs::copy_file(stage / "MODIMP" / "Korvimdesk", folder / "MODIMP" / "Korvimdesk");
    fs::copy(stage / "MODIMP" / "_WMF", folder / "MODIMP" / "_WMF", fs::copy_options::recursive);
    // The module that writes its PDF documents stands in the main program's folder too.
    if (!fs::exists(folder / "korva_pdf.so"))
        fs::copy_file(stage / "korva_pdf.so", folder / "korva_pdf.so");
    // The pictures stand in the main program's folder, which holds the print program's.
    if (!fs::exists(folder / "images"))
        fs::copy(stage / "images", folder / "images", fs::copy_options::recursive);
}

std::string commandOutput(const std::string& command) {
    std::string out;
    // Only standard output is collected. The exit status is dropped, and a pipe that cannot be
    // opened gives "".
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
        ::pclose(p);
    }
    return out;
}

std::vector<std::string> firstColumn(platform::db::Database& db, const std::string& sql) {
    std::vector<std::string> out;
    auto rs = db.OpenRecordset(sql, platform::db::dbOpenForwardOnly);
    for (; !rs->IsEOF(); rs->MoveNext()) out.push_back(rs->Value(0).toString());
    return out;
}

}  // namespace korva::testing
