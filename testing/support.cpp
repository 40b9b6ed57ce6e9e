#include "testing/support.h"

#include <QApplication>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>

namespace korva::testing {

namespace fs = std::filesystem;

TempDir::TempDir() {
    const char* base = std::getenv("TMPDIR");
    fs::path root = base && *base ? base : "/tmp";
    std::random_device rd;
    for (;;) {
        fs::path p = root / ("korva-test-" + std::to_string(rd()));
        std::error_code ec;
        if (fs::create_directory(p, ec)) {
            m_path = p;
            break;
        }
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    fs::remove_all(m_path, ec);
}

std::string TempDir::write(const std::string& relative, const std::string& bytes) const {
    fs::path p = m_path / relative;
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << bytes;
    return p.string();
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

platform::ui::ScriptedSink& sink() { return platform::ui::installScriptedSink(); }

void ensureQtApp() {
    if (QApplication::instance()) return;
    static int argc = 1;
    static char name[] = "korva-tests";
    static char* argv[] = {name, nullptr};
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static std::unique_ptr<QApplication> app = std::make_unique<QApplication>(argc, argv);
}

std::string stageDir() {
    const char* s = std::getenv("KORVA_STAGE_DIR");
    return s ? s : "build/stage";
}
std::string sourceDir() {
    const char* s = std::getenv("KORVA_SOURCE_DIR");
    return s ? s : ".";
}

}  // namespace korva::testing
