// The program as `cmake --install` lays it out under a prefix: the korvadesk command in bin/
// that starts the installed program folder's main program, the desktop entry that names it,
// and the program's icon where the desktops look for it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <thread>
#include <vector>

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

// Runs a command under a umask, with what it writes (both streams) into `salida` and with
// the locale's variables left out but for `entorno` ("NAME=value"): its exit code.
int ejecutar(const std::vector<std::string>& orden, const fs::path& salida,
             const char* mascara = "022", const std::vector<std::string>& entorno = {}) {
    std::vector<std::string> argumentos = {
        "-c",
        "umask \"$1\"; salida=$2; shift 2; exec \"$@\" >\"$salida\" 2>&1",
        "sh",
        mascara,
        salida.string(),
        "/usr/bin/env",
        "-u",
        "LC_ALL",
        "-u",
        "LC_MESSAGES",
        "-u",
        "LANG"};
    argumentos.insert(argumentos.end(), entorno.begin(), entorno.end());
    argumentos.insert(argumentos.end(), orden.begin(), orden.end());
    return platform::fs::runAndWait("/bin/sh", argumentos);
}

// `cmake --install` of the build under a prefix.
std::vector<std::string> instalacion(const fs::path& prefijo) {
    return {KORVA_CMAKE_COMMAND, "--install", KORVA_BUILD_DIR, "--prefix", prefijo.string()};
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
// prefix, its menu cache made again without this entry). After an update installed over an
// installation it removes what either installed and the folders either made. Nothing outside
// goes, not even files of the current folder named as pieces of the prefix.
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
        int veces = 1;                // installations, the later ones updates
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
        {"an update over an installation that made its prefix",
         dir.path() / "Actualizada" / "programas de Ane",
         dir.path() / "Actualizada",
         {},
         2},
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
        for (int vez = 1; vez <= c.veces; ++vez) {
            ASSERT_EQ(
                platform::fs::runAndWait(KORVA_CMAKE_COMMAND, {"--install", KORVA_BUILD_DIR,
                                                               "--prefix", c.prefijo.string()}),
                0);
            if (vez < c.veces) {
                // A file that the earlier version installed and the update does not.
                const fs::path viejo = c.prefijo / "lib/korva/_NQ/VIEJO.TXT";
                std::ofstream(viejo) << "viejo";
                std::ofstream(c.prefijo / "lib/korva/instalado.txt", std::ios::app)
                    << "F " << viejo.string() << "\n";
            }
        }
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

// The mode of an entry, links not followed.
unsigned modo(const fs::path& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Installed by a root whose umask is 027 or 077, the installation still serves every account:
// every folder it made, the prefix and the folder above it that it made among them, is
// readable and enterable by all (0755), its files 0644 and its programs 0755.
TEST(KorvadeskInstalado, EveryAccountMayUseAnInstallationWhateverTheUmask) {
    const std::set<std::string> programas = {"bin/korvadesk", "lib/korva/Korvadesk",
                                             "lib/korva/MODIMP/Korvimdesk", "lib/korva/VUV",
                                             "lib/korva/desinstalar"};
    for (const char* mascara : {"027", "077"}) {
        SCOPED_TRACE(std::string("umask ") + mascara);
        TempDir dir, salidas;
        const fs::path arriba = dir.path() / "Año fiscal", prefijo = arriba / "programas de Ane";
        const fs::path salida = salidas.path() / "instalacion.txt";
        ASSERT_EQ(ejecutar(instalacion(prefijo), salida, mascara), 0)
            << korva::testing::readFile(salida.string());
        std::vector<std::string> mal;
        auto mirar = [&](const fs::path& p, unsigned esperado) {
            if (modo(p) != esperado) {
                char texto[16];
                std::snprintf(texto, sizeof texto, " %04o", modo(p));
                mal.push_back(fs::relative(p, dir.path()).string() + texto);
            }
        };
        mirar(arriba, 0755);
        for (const auto& e : fs::recursive_directory_iterator(arriba)) {
            const std::string relativa = fs::relative(e.path(), prefijo).string();
            if (e.is_directory())
                mirar(e.path(), 0755);
            else if (programas.count(relativa) || relativa.ends_with(".so"))
                mirar(e.path(), 0755);
            else
                mirar(e.path(), 0644);
        }
        EXPECT_EQ(mal, std::vector<std::string>{});
        EXPECT_TRUE(fs::is_regular_file(prefijo / "share/applications/korvadesk.desktop"));
    }
}

// A prefix whose path CMake's list of the installed files or the record would split (a line
// end, a ";", a "[" or "]") or that CMake takes apart itself (a "\") is refused before
// anything is made, with a message that says why, in Spanish or in Basque by the locale.
TEST(KorvadeskInstalado, APrefixThatTheRecordCouldNotHoldIsRefused) {
    struct Caso {
        const char* que;
        const char* pieza;
        std::vector<std::string> entorno;
        const char* mensaje;
    };
    const Caso kCasos[] = {
        {"a line end", "Año\nfiscal", {}, "No se instala bajo"},
        {"a semicolon", "Año;fiscal", {}, "No se instala bajo"},
        {"an opening bracket", "Año[fiscal", {}, "No se instala bajo"},
        {"a closing bracket", "Año]fiscal", {"LANG=es_ES.UTF-8"}, "No se instala bajo"},
        {"a backslash", "Año\\fiscal", {"LANG=eu_ES.UTF-8"}, "Ez da instalatzen"},
    };
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.que);
        TempDir dir, salidas;
        const fs::path prefijo = dir.path() / c.pieza / "programas de Ane";
        const fs::path salida = salidas.path() / "instalacion.txt";
        EXPECT_NE(ejecutar(instalacion(prefijo), salida, "022", c.entorno), 0);
        const std::string texto = korva::testing::readFile(salida.string());
        EXPECT_NE(texto.find(c.mensaje), std::string::npos) << texto;
        EXPECT_NE(texto.find("instalado.txt"), std::string::npos) << texto;
        EXPECT_EQ(entradas(dir.path()), std::set<std::string>{});
    }
}

// Every file of the build folder with its size and time of change, but for what CMake itself
// writes there at every install (install_manifest.txt), CTest's own logs and the staged program
// folder, which the install only reads and where the programs that other tests start from it
// meanwhile keep their lock files and the copies of their runs.
std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> construccion() {
    std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> r;
    const fs::path raiz = KORVA_BUILD_DIR;
    for (auto e = fs::recursive_directory_iterator(raiz); e != fs::recursive_directory_iterator();
         ++e) {
        const std::string relativa = fs::relative(e->path(), raiz).string();
        if (relativa == "Testing" || relativa == "stage") {
            e.disable_recursion_pending();
            continue;
        }
        if (e->is_regular_file() && relativa != "install_manifest.txt")
            r[relativa] = {e->file_size(), e->last_write_time()};
    }
    return r;
}

// Installing lays out what the build made and writes nothing into the build folder, so two
// installs of one build under two prefixes at once both succeed, each with its own whole
// record and its own desktop entry.
TEST(KorvadeskInstalado, TwoInstallsOfOneBuildAtOnceBothSucceed) {
    const auto antes = construccion();
    for (int vez = 0; vez < 3; ++vez) {
        SCOPED_TRACE(vez);
        TempDir dir, salidas;
        const fs::path prefijos[] = {dir.path() / "uno de Ane", dir.path() / "otro de Jon"};
        std::vector<platform::fs::Process> instalaciones(2);
        for (int i = 0; i < 2; ++i) {
            std::vector<std::string> argumentos = {
                "-c", "salida=$1; shift; exec \"$@\" >\"$salida\" 2>&1", "sh",
                (salidas.path() / std::to_string(i)).string()};
            for (const auto& a : instalacion(prefijos[i])) argumentos.push_back(a);
            ASSERT_TRUE(instalaciones[i].start("/bin/sh", argumentos)) << instalaciones[i].error();
        }
        std::set<std::string> registros[2];
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(esperar(instalaciones[i]), 0)
                << korva::testing::readFile((salidas.path() / std::to_string(i)).string());
            std::ifstream registro(prefijos[i] / "lib/korva/instalado.txt");
            for (std::string linea; std::getline(registro, linea);) {
                if (!linea.starts_with("F ")) continue;
                const fs::path fichero = linea.substr(2);
                EXPECT_TRUE(fs::is_regular_file(fichero)) << linea;
                registros[i].insert(fs::relative(fichero, prefijos[i]).string());
            }
            const std::string entrada = korva::testing::readFile(
                (prefijos[i] / "share/applications/korvadesk.desktop").string());
            EXPECT_NE(entrada.find("\nExec=\"" + (prefijos[i] / "bin/korvadesk").string() + "\"\n"),
                      std::string::npos)
                << entrada;
        }
        EXPECT_EQ(registros[0], registros[1]);
        EXPECT_TRUE(registros[0].count("share/applications/korvadesk.desktop"));
        EXPECT_TRUE(registros[0].count("lib/korva/Korvadesk"));
    }
    const auto despues = construccion();
    for (const auto& [fichero, datos] : despues)
        if (!antes.count(fichero) || antes.at(fichero) != datos)
            ADD_FAILURE() << "the install wrote " << fichero;
}

// What keeps a folder of the installation from going is named by the removal, which still
// ends with success: the documents that an earlier version kept in the program folder, with
// how the administrator retires them, and a file that someone put into a folder it made. The
// rest goes, and the messages are in Spanish or in Basque by the locale.
TEST(KorvadeskInstalado, TheRemovalNamesWhatItLeavesInTheFoldersItMade) {
    struct Caso {
        const char* que;
        std::vector<std::string> entorno;
        const char* cabecera;
        const char* retirar;
    };
    const Caso kCasos[] = {
        {"in Spanish",
         {"LANG=es_ES.UTF-8"},
         "desinstalar: no se han quitado las carpetas de la instalación que guardan lo que ella "
         "no puso:\n",
         "guarda los documentos adjuntos de una versión anterior"},
        {"in Basque",
         {"LANG=eu_ES.UTF-8"},
         "desinstalar: instalazioaren karpeta hauek ez dira kendu, instalazioak jarri ez zuena "
         "gordetzen dutelako:\n",
         "fitxategiak aurreko bertsio baten dokumentu erantsiak gordetzen ditu"},
    };
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.que);
        TempDir dir, salidas;
        const fs::path arriba = dir.path() / "Año fiscal", prefijo = arriba / "programas de Ane";
        const fs::path salida = salidas.path() / "desinstalar.txt";
        ASSERT_EQ(ejecutar(instalacion(prefijo), salida), 0)
            << korva::testing::readFile(salida.string());
        // What an earlier version left in the program folder, and someone's own icon.
        const fs::path documentos = prefijo / "lib/korva/_NQ/NQ08.MDB";
        const fs::path icono = prefijo / "share/icons/hicolor/scalable/apps/otro.svg";
        std::ofstream(documentos) << "documentos";
        std::ofstream(icono) << "<svg/>";
        ASSERT_EQ(
            ejecutar({(prefijo / "lib/korva/desinstalar").string()}, salida, "022", c.entorno), 0);
        const std::string texto = korva::testing::readFile(salida.string());
        EXPECT_NE(texto.find(std::string(c.cabecera) + "  " + documentos.string() + "\n  " +
                             icono.string() + "\n"),
                  std::string::npos)
            << texto;
        EXPECT_NE(texto.find(documentos.string() + " " + c.retirar), std::string::npos) << texto;
        EXPECT_NE(texto.find("sudo rm '" + documentos.string() + "'"), std::string::npos) << texto;
        EXPECT_NE(texto.find("sudo chmod 0600 '" + documentos.string() + "'"), std::string::npos)
            << texto;
        // The two files stay, with the folders that hold them; nothing else.
        std::set<std::string> quedan;
        for (fs::path p = fs::relative(documentos, arriba); !p.empty(); p = p.parent_path())
            quedan.insert(p.string());
        for (fs::path p = fs::relative(icono, arriba); !p.empty(); p = p.parent_path())
            quedan.insert(p.string());
        EXPECT_EQ(entradas(arriba), quedan);
    }
}

}  // namespace
}  // namespace korva
