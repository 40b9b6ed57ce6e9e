// The program as `cmake --install` lays it out under a prefix: the korvadesk command in bin/
// that starts the installed program folder's main program, the desktop entry that names it,
// and the program's icon where the desktops look for it.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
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

// Every entry below a folder, as paths relative to it.
std::set<std::string> entradas(const fs::path& p) {
    std::set<std::string> r;
    for (const auto& e : fs::recursive_directory_iterator(p))
        r.insert(fs::relative(e.path(), p).string());
    return r;
}

// The README's removal after the README's installation and its two cache commands removes
// what was installed and the caches it wrote, and the folders it made, whatever the prefix:
// with blanks and accented letters, missing before (it goes whole, with the folder above it
// that it made) or there before with another program's things (those stay, and so does the
// prefix, its menu cache made again without this entry). Nothing outside goes, not even
// files of the current folder named as pieces of the prefix.
TEST(KorvadeskInstalado, TheRemovalRemovesWhatWasInstalledAndTheFoldersItMade) {
    TempDir dir;
    const fs::path aqui = dir.path() / "aquí";
    for (const char* pieza : {"de", "programas", "Ane", "fiscal"})
        dir.write(std::string("aquí/") + pieza, "x");
    const bool cacheMenu = fs::exists("/usr/bin/update-desktop-database");
    const bool cacheIconos = fs::exists("/usr/bin/gtk-update-icon-cache");
    if (!cacheMenu || !cacheIconos)
        std::cout << "update-desktop-database or gtk-update-icon-cache is not installed: the "
                     "caches are not made before the removal\n";
    struct Caso {
        const char* que;
        fs::path prefijo;
        fs::path arriba;              // the folder above it that must be as before
        std::set<std::string> antes;  // what the prefix held before (files)
    };
    const Caso kCasos[] = {
        {"a prefix made by the installation",
         dir.path() / "Año fiscal" / "programas de Ane",
         dir.path() / "Año fiscal",
         {}},
        {"a prefix with another program's things",
         dir.path() / "Ya había" / "otra instalación",
         dir.path() / "Ya había" / "otra instalación",
         {"bin/otro", "share/applications/otro.desktop", "lib/otro/datos"}},
    };
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.que);
        for (const auto& f : c.antes) {
            fs::create_directories((c.prefijo / f).parent_path());
            std::ofstream(c.prefijo / f)
                << (f.ends_with(".desktop") ? "[Desktop Entry]\nType=Application\n"
                                              "Name=Otro\nExec=/bin/true\n"
                                            : "otro");
        }
        const auto previo = fs::exists(c.arriba) ? entradas(c.arriba) : std::set<std::string>{};
        ASSERT_EQ(platform::fs::runAndWait(KORVA_CMAKE_COMMAND, {"--install", KORVA_BUILD_DIR,
                                                                 "--prefix", c.prefijo.string()}),
                  0);
        if (cacheMenu) {
            ASSERT_EQ(platform::fs::runAndWait("/usr/bin/update-desktop-database",
                                               {(c.prefijo / "share/applications").string()}),
                      0);
        }
        if (cacheIconos) {
            ASSERT_EQ(platform::fs::runAndWait(
                          "/usr/bin/gtk-update-icon-cache",
                          {"-f", "-t", (c.prefijo / "share/icons/hicolor").string()}),
                      0);
        }
        platform::fs::Process quitar;
        ASSERT_TRUE(quitar.start((c.prefijo / "lib/korva/desinstalar").string(), {}, aqui.string()))
            << quitar.error();
        EXPECT_EQ(esperar(quitar), 0);
        if (c.antes.empty()) {
            EXPECT_FALSE(fs::exists(c.arriba));
            if (fs::exists(c.arriba))
                for (const auto& e : entradas(c.arriba)) ADD_FAILURE() << "left: " << e;
        } else {
            std::set<std::string> queda = previo;
            const fs::path cache = c.prefijo / "share/applications/mimeinfo.cache";
            if (cacheMenu) {
                queda.insert("share/applications/mimeinfo.cache");
                EXPECT_EQ(korva::testing::readFile(cache.string()).find("korvadesk"),
                          std::string::npos);
            }
            EXPECT_EQ(entradas(c.arriba), queda);
        }
        EXPECT_EQ(entradas(aqui), (std::set<std::string>{"Ane", "de", "fiscal", "programas"}));
    }
}

}  // namespace
}  // namespace korva
