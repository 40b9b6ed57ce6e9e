#pragma once
// What every test program shares: a private folder per test, the scripted message sink,
// and a Qt application for the tests that show widgets.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/messagebox.h"

namespace korva::platform::db {
class Database;
}

namespace korva::testing {

// A fresh folder that is removed when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return m_path; }
    std::string str() const { return m_path.string(); }
    // Writes a file below the folder (folders created) and returns its path.
    std::string write(const std::string& relative, const std::string& bytes) const;
    // The same for a settings or exchange file, whose text (UTF-8 here) the system reads in
    // the ANSI code page (Windows-1252): paths with accented letters in it read back as they
    // were.
    std::string writeAnsi(const std::string& relative, const std::string& text) const;

private:
    std::filesystem::path m_path;
};

// Sets an environment variable, or removes it (nullopt), while the object lives; the value
// it had comes back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::optional<std::string>& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_before;
};

// Sets the process's umask while the object lives; the one it had comes back afterwards.
class ScopedUmask {
public:
    explicit ScopedUmask(unsigned mask);
    ~ScopedUmask();
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    unsigned m_before;
};

// Every file and folder below `folder` (links not followed), the folder itself included,
// whose mode has any of the bits of `mask`, as "<path relative to folder> <mode in octal>";
// tests run as root, so who may read a file is told by its mode bits.
std::vector<std::string> entriesWithModeBits(const std::filesystem::path& folder, unsigned mask);

// The first column of every row a query gives, as text.
std::vector<std::string> firstColumn(platform::db::Database& db, const std::string& sql);

// `n` pseudo-random bytes, the same for the same `stream` number.
std::string randomBytes(size_t n, uint32_t stream);

// Reads a whole file as bytes ("" when missing).
std::string readFile(const std::string& path);

// The number of the run-time failure (RuntimeError) that f raises; 0 when it raises none.
int32_t failureOf(const std::function<void()>& f);

// Installs a fresh scripted sink and returns it.
platform::ui::ScriptedSink& sink();

// Makes sure a QApplication exists (offscreen in the test environment).
void ensureQtApp();

// The staged program folder (build/stage) and the source tree.
std::string stageDir();
std::string sourceDir();

// The print program staged into `folder` as installed beside the databases: MODIMP/Korvimdesk
// and its page images, MODIMP/_WMF, with the programs' pictures, images/, beside them.
void stagePrintProgram(const std::filesystem::path& folder);

// What a shell command writes to its standard output.
std::string commandOutput(const std::string& command);

}  // namespace korva::testing
