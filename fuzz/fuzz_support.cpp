// The scratch folder and environment of a fuzz target.
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/fs/folders.h"
#include "testing/support.h"

namespace korva::fuzz {

namespace fs = std::filesystem;

namespace {

std::string g_scratch;
std::string g_work;

void setEnv(const char* name, const std::string& value) { ::setenv(name, value.c_str(), 1); }

std::vector<fs::path> entriesOf(const fs::path& folder) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) out.push_back(entry.path());
    return out;
}

// Removes what the folder holds (a link is removed, never followed).
void emptyFolder(const fs::path& folder) {
    for (const fs::path& entry : entriesOf(folder)) {
        std::error_code ec;
        fs::remove_all(entry, ec);
    }
}

void prepare(const char* target, bool withQt) {
    const char* base = std::getenv("KORVA_FUZZ_SCRATCH");
    if (!base || !*base) base = std::getenv("TMPDIR");
    const fs::path root = base && *base ? base : "/tmp";
    const fs::path folder = root / ("korva-fuzz-" + std::string(target) + "-" +
                                    std::to_string(static_cast<long>(::getpid())));
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder / "work");
    g_scratch = folder.string();
    g_work = (folder / "work").string();
    // Everything the platform keeps on disk is found through these: each lies in the scratch
    // folder, so no input can reach the user's own files.
    for (const char* sub :
         {"tmp", "win", "sys", "home", "config", "data", "state", "cache", "program"})
        fs::create_directories(folder / sub);
    setEnv("TMPDIR", (folder / "tmp").string());
    setEnv("KORVA_WINDIR", (folder / "win").string());
    setEnv("KORVA_SYSDIR", (folder / "sys").string());
    setEnv("HOME", (folder / "home").string());
    setEnv("XDG_CONFIG_HOME", (folder / "config").string());
    setEnv("XDG_DATA_HOME", (folder / "data").string());
    setEnv("XDG_STATE_HOME", (folder / "state").string());
    setEnv("XDG_CACHE_HOME", (folder / "cache").string());
    if (!std::getenv("KORVA_STAGE_DIR")) {
        const fs::path staged = fs::path(KORVA_FUZZ_STAGE_DIR);
        setEnv("KORVA_STAGE_DIR", staged.string());
    }
    setEnv("QT_QPA_PLATFORM", "offscreen");
    // What a reader writes beside the program lands in the scratch folder too.
    platform::fs::setProgramFolder((folder / "program").string());
    if (withQt) testing::ensureQtApp();
    // The folder goes with the process.
    std::atexit([] {
        std::error_code e;
        fs::remove_all(g_scratch, e);
    });
}

}  // namespace

platform::ui::ScriptedSink& begin(const char* target, bool withQt) {
    if (g_scratch.empty()) prepare(target, withQt);
    emptyFolder(g_work);
    // The platform's own temporary folder of this process stays; what lies in it goes.
    for (const fs::path& entry : entriesOf(g_scratch + "/tmp")) {
        std::error_code ec;
        if (fs::is_directory(fs::symlink_status(entry, ec)))
            emptyFolder(entry);
        else
            fs::remove(entry, ec);
    }
    return testing::sink();
}

const std::string& scratch() { return g_scratch; }
const std::string& work() { return g_work; }

std::string write(const std::string& relative, std::string_view bytes) {
    const fs::path p = fs::path(g_work) / relative;
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return p.string();
}

std::string stage() {
    const char* s = std::getenv("KORVA_STAGE_DIR");
    return s && *s ? s : KORVA_FUZZ_STAGE_DIR;
}

}  // namespace korva::fuzz

namespace korva::fuzz {
std::string source() { return KORVA_FUZZ_SOURCE_DIR; }
}  // namespace korva::fuzz
