// The program as `cmake --install` lays it out under a prefix: the korvadesk command in bin/
// that starts the installed program folder's main program, the desktop entry that names it,
// and the program's icon where the desktops look for it.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <thread>

#include "platform/fs/process.h"
#include "platform/ini/ini.h"
#include "testing/support.h"

namespace korva {
namespace {

namespace fs = std::filesystem;
using korva::testing::ScopedEnv;
using korva::testing::TempDir;

// Every file of a folder with its size and time of change.
std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> contenido(const fs::path& p) {
    std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> r;
    for (const auto& e : fs::recursive_directory_iterator(p))
        if (e.is_regular_file()) r[e.path().string()] = {e.file_size(), e.last_write_time()};
    return r;
}

// Waits for a started program, a generous time on a busy machine; -1 (and it is ended) when
// it runs on.
int esperar(platform::fs::Process& p) {
    const auto limite = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    while (p.running()) {
        if (std::chrono::steady_clock::now() > limite) {
            ::kill(p.pid(), SIGKILL);
            p.wait();
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return p.exitCode();
}

TEST(KorvadeskInstalado, TheCommandAndTheDesktopEntryStartTheInstalledProgram) {
    TempDir dir;
    // A prefix with blanks and accented letters, as a user may choose one.
    const fs::path prefijo = dir.path() / "Año fiscal" / "programas de Ane";
    ASSERT_EQ(platform::fs::runAndWait(KORVA_CMAKE_COMMAND, {"--install", KORVA_BUILD_DIR,
                                                             "--prefix", prefijo.string()}),
              0);
    const fs::path comando = prefijo / "bin" / "korvadesk";
    const fs::path entrada = prefijo / "share" / "applications" / "korvadesk.desktop";
    ASSERT_TRUE(fs::is_regular_file(comando));
    EXPECT_NE(fs::status(comando).permissions() & fs::perms::others_exec, fs::perms::none);
    EXPECT_TRUE(fs::is_regular_file(prefijo / "lib" / "korva" / "Korvadesk"));
    // The module that both programs open for their PDF documents, beside the main program
    // and so in the folder above the print program's.
    EXPECT_TRUE(fs::is_regular_file(prefijo / "lib" / "korva" / "korva_pdf.so"));
    EXPECT_TRUE(fs::is_regular_file(prefijo / "lib" / "korva" / "MODIMP" / "Korvimdesk"));
    EXPECT_TRUE(fs::is_regular_file(prefijo / "share/icons/hicolor/scalable/apps/korvadesk.svg"));

    // The entry names the command by its full path, quoted for its blanks, and the icon.
    const std::string texto = korva::testing::readFile(entrada.string());
    EXPECT_NE(texto.find("\nExec=\"" + comando.string() + "\"\n"), std::string::npos) << texto;
    EXPECT_NE(texto.find("\nIcon=korvadesk\n"), std::string::npos) << texto;
    EXPECT_NE(texto.find("\nType=Application\n"), std::string::npos) << texto;
    if (fs::exists("/usr/bin/desktop-file-validate")) {
        EXPECT_EQ(platform::fs::runAndWait("/usr/bin/desktop-file-validate", {entrada.string()}),
                  0);
    } else {
        std::cout << "desktop-file-validate is not installed: the entry is not validated\n";
    }

    // A user's own folders; a start that is not the first one.
    ScopedEnv datos("XDG_DATA_HOME", (dir.path() / "datos").string());
    ScopedEnv ajustes("XDG_CONFIG_HOME", (dir.path() / "ajustes").string());
    ScopedEnv estado("XDG_STATE_HOME", (dir.path() / "estado").string());
    fs::create_directories(dir.path() / "ajustes" / "korva");
    const fs::path ini = dir.path() / "ajustes" / "korva" / "QM480_2008.INI";
    fs::copy_file(prefijo / "lib" / "korva" / "QM480_2008.INI", ini);
    platform::ini::writeString(ini.string(), "Instalacion", "PrimeraVez", "N");
    // Started by its path and through a link to it, from a folder of no importance.
    const fs::path enlace = dir.path() / "enlace a korvadesk";
    fs::create_symlink(comando, enlace);
    const auto antes = contenido(prefijo);
    ScopedEnv cerrar("KORVA_CERRAR_AL_MOSTRAR", "1");
    for (const fs::path& programa : {comando, enlace}) {
        SCOPED_TRACE(programa.string());
        platform::fs::Process p;
        ASSERT_TRUE(p.start(programa.string(), {}, dir.str())) << p.error();
        EXPECT_EQ(esperar(p), 0);
    }
    // The data went into the user's data folder, and nothing into the installation.
    EXPECT_TRUE(fs::exists(dir.path() / "datos" / "korva" / "QM480W08.MDB"));
    EXPECT_EQ(contenido(prefijo), antes);
}

}  // namespace
}  // namespace korva
