// The main of every test program: each test program runs with its own private Windows,
// system and temporary folders, and with the scripted message sink installed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/ui/messagebox.h"

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    const char* tmp = std::getenv("TMPDIR");
    fs::path root =
        fs::path(tmp && *tmp ? tmp : "/tmp") / ("korva-run-" + std::to_string(getpid()));
    fs::create_directories(root / "windows");
    fs::create_directories(root / "tmp");
    setenv("KORVA_WINDIR", (root / "windows").c_str(), 0);
    setenv("KORVA_SYSDIR", (root / "windows").c_str(), 0);
    setenv("TMPDIR", (root / "tmp").c_str(), 1);
    // A user's data, settings and state folders: never the real ones of whoever runs tests.
    for (const char* xdg :
         {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"}) {
        fs::path folder = root / "xdg" / xdg;
        fs::create_directories(folder);
        setenv(xdg, folder.c_str(), 1);
    }
    // The trace log as a user has it (on), written into the state folder above.
    unsetenv("KORVA_TRACE");
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("KORVA_STAGE_DIR", KORVA_STAGE_DIR_DEFAULT, 0);
    setenv("KORVA_SOURCE_DIR", KORVA_SOURCE_DIR_DEFAULT, 0);
    korva::platform::ui::installScriptedSink();
    ::testing::InitGoogleTest(&argc, argv);
    int rc = RUN_ALL_TESTS();
    std::error_code ec;
    fs::remove_all(root, ec);
    return rc;
}
