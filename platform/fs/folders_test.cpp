#include "platform/fs/folders.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "platform/fs/files.h"
#include "platform/fs/leftovers.h"
#include "testing/support.h"

namespace korva::platform::fs {
namespace {

using korva::testing::readFile;
using Env = korva::testing::ScopedEnv;
using korva::testing::TempDir;

// A program folder with a settings template, made the program folder while it lives.
class UserSettingsTest : public ::testing::Test {
protected:
    UserSettingsTest() : m_saved(programFolder()) {
        program = dir.str() + "/prog";
        dir.write("prog/AJUSTES.INI", "[Opciones]\r\nIdioma=C\r\n");
        setProgramFolder(program);
    }
    ~UserSettingsTest() override { setProgramFolder(m_saved); }

    TempDir dir;
    std::string program;

private:
    std::string m_saved;
};

TEST_F(UserSettingsTest, TheFileLivesInTheUsersConfigurationFolder) {
    struct Case {
        const char* name;
        std::optional<std::string> xdg;  // relative to the test folder; nullopt: unset
        std::optional<std::string> home;
        const char* expected;
    };
    const Case cases[] = {
        {"XDG folder", std::string("/xdg"), std::string("/home"), "/xdg/korva/AJUSTES.INI"},
        {"empty XDG folder", std::string(""), std::string("/home"),
         "/home/.config/korva/AJUSTES.INI"},
        {"no XDG folder", std::nullopt, std::string("/home"), "/home/.config/korva/AJUSTES.INI"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir root;
        auto under = [&](const std::optional<std::string>& v) -> std::optional<std::string> {
            if (!v || v->empty()) return v;
            return root.str() + *v;
        };
        Env xdg("XDG_CONFIG_HOME", under(c.xdg));
        Env home("HOME", under(c.home));
        const std::string file = userSettingsFile("AJUSTES.INI");
        EXPECT_EQ(file, root.str() + c.expected);
        EXPECT_EQ(readFile(file), "[Opciones]\r\nIdioma=C\r\n");
        EXPECT_EQ(file.rfind(program, 0), std::string::npos);
    }
}

// The copy is made once, from a template that may be read-only; the user's changes and a
// changed template never meet.
TEST_F(UserSettingsTest, TheFirstCallCopiesTheTemplateAndNoLaterOneReplacesTheCopy) {
    ::chmod((program + "/AJUSTES.INI").c_str(), 0444);
    const std::string file = userSettingsFile("AJUSTES.INI");
    EXPECT_EQ(readFile(file), "[Opciones]\r\nIdioma=C\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_TRUE(st.st_mode & S_IWUSR) << "the user's copy can be written";

    writeBytes(file, "[Opciones]\r\nIdioma=E\r\n[Mia]\r\nX=2\r\n");
    // A rebuilt or updated program folder brings another template.
    std::filesystem::remove(program + "/AJUSTES.INI");
    dir.write("prog/AJUSTES.INI", "[Opciones]\r\nIdioma=C\r\n[Nueva]\r\nClave=1\r\n");
    EXPECT_EQ(userSettingsFile("AJUSTES.INI"), file);
    EXPECT_EQ(readFile(file), "[Opciones]\r\nIdioma=E\r\n[Mia]\r\nX=2\r\n");
}

TEST_F(UserSettingsTest, WithoutATemplateThePathStandsAndNoFileIsMade) {
    const std::string file = userSettingsFile("OTRO.INI");
    EXPECT_EQ(file, std::string(std::getenv("XDG_CONFIG_HOME")) + "/korva/OTRO.INI");
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(file).parent_path()));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(std::filesystem::exists(program + "/OTRO.INI"));
}

// Two accounts, two configuration folders: each gets a copy of its own.
TEST_F(UserSettingsTest, EachUserHasACopyOfHisOwn) {
    TempDir a, b;
    std::string fileA, fileB;
    {
        Env xdg("XDG_CONFIG_HOME", a.str());
        fileA = userSettingsFile("AJUSTES.INI");
    }
    {
        Env xdg("XDG_CONFIG_HOME", b.str());
        fileB = userSettingsFile("AJUSTES.INI");
    }
    EXPECT_NE(fileA, fileB);
    EXPECT_EQ(fileA, a.str() + "/korva/AJUSTES.INI");
    EXPECT_EQ(fileB, b.str() + "/korva/AJUSTES.INI");
    EXPECT_EQ(readFile(fileA), readFile(fileB));
}

TEST(TempFolder, OnlyWhatLiesInsideThePrivateFolderIsCountedAsItsOwn) {
    const std::string t = tempFolder();
    struct Caso {
        std::string path;
        bool inside;
    };
    const Caso casos[] = {
        {t + "/KVI0001.TMP", true},
        {t + "/KVO/P001001/T0000001.TMP", true},
        {t, false},
        {t + "/", false},
        {t + "X/KVI0001.TMP", false},
        {t + "/../KVI0001.TMP", false},
        {t + "/KVO/..", false},
        {"/tmp/KVI0001.TMP", false},
        {"KVI0001.TMP", false},
        {"", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(inPrivateTempFolder(c.path), c.inside);
    }
    // Written there, a file is whole all the same.
    writeBytes(t + "/whole.tmp", "abc");
    EXPECT_EQ(readFile(t + "/whole.tmp"), "abc");
    FileCopy(t + "/whole.tmp", t + "/copy.tmp");
    EXPECT_EQ(readFile(t + "/copy.tmp"), "abc");
}

// A process of its own that makes its private folder, says which, and waits to be killed.
struct Hijo {
    pid_t pid = -1;
    std::string carpeta;
};
// `trabajo` runs in the child first.
Hijo lanzar(const std::function<void()>& trabajo = {}) {
    int tubo[2];
    EXPECT_EQ(pipe(tubo), 0);
    Hijo h;
    h.pid = fork();
    if (h.pid == 0) {
        close(tubo[0]);
        if (trabajo) trabajo();
        const std::string c = tempFolder() + "\n";
        if (write(tubo[1], c.data(), c.size()) != static_cast<ssize_t>(c.size())) _exit(1);
        for (;;) pause();
    }
    close(tubo[1]);
    // The child keeps its end open while it waits: its line is read up to its end.
    char c = 0;
    while (read(tubo[0], &c, 1) == 1 && c != '\n') h.carpeta += c;
    close(tubo[0]);
    return h;
}
void matar(Hijo& h) {
    kill(h.pid, SIGKILL);
    waitpid(h.pid, nullptr, 0);
}

// Only the folders of killed processes go: a living process's folder stays, and so does a
// folder that is no private folder (its lock file missing) or another name.
TEST(TempFolder, AKilledProcesssFolderGoesAndALivingOnesStays) {
    TempDir dir;
    Env tmp("TMPDIR", dir.str());
    Hijo muerto = lanzar(), vivo = lanzar();
    ASSERT_EQ(muerto.carpeta.rfind(dir.str() + "/korva-", 0), 0u) << muerto.carpeta;
    ASSERT_EQ(vivo.carpeta.rfind(dir.str() + "/korva-", 0), 0u) << vivo.carpeta;
    writeBytes(muerto.carpeta + "/KVI0001.TMP", "12345678Z");
    writeBytes(vivo.carpeta + "/KVI0001.TMP", "22222222J");
    dir.write("korva-ajena1/x", "x");
    dir.write("korva-otra/x", "x");
    matar(muerto);
    EXPECT_EQ(removeAbandonedTempFolders(), 1);
    EXPECT_FALSE(std::filesystem::exists(muerto.carpeta));
    EXPECT_EQ(readFile(vivo.carpeta + "/KVI0001.TMP"), "22222222J");
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "korva-ajena1/x"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "korva-otra/x"));
    matar(vivo);
    EXPECT_EQ(removeAbandonedTempFolders(), 1);
    EXPECT_FALSE(std::filesystem::exists(vivo.carpeta));
}

std::set<std::string> nombres(const std::filesystem::path& carpeta) {
    std::set<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(carpeta))
        out.insert(e.path().filename().string());
    return out;
}

// The work entries a run makes beside its final files (a backup copy's ".kvo-….tmp" with the
// hidden copy being written to replace it, a filing file's ".korva-envio-…" folder with the
// file half written in it) go with the private folder of the run that named them once it was
// killed; a living run's stay, and so do entries of those names that no run named.
TEST(TempFolder, AKilledProcesssWorkEntriesGoWithItsFolder) {
    TempDir tmp, fuera;
    Env entorno("TMPDIR", tmp.str());
    const std::set<std::string> ajenos = {".kvo-AJENO.tmp", ".korva-envio-AJENO"};
    for (const char* c : {"muerto", "vivo"}) {
        fuera.write(std::string(c) + "/.kvo-AJENO.tmp", "ajeno");
        fuera.write(std::string(c) + "/.korva-envio-AJENO/x.110", "ajeno");
    }
    auto trabajar = [&](const std::string& carpeta) {
        return [carpeta] {
            // A run that writes beside its files has its private folder.
            tempFolder();
            const std::string copia = createTempFile(".kvo-", ".tmp", carpeta);
            const std::string nombre = std::filesystem::path(copia).filename().string();
            std::ofstream(carpeta + "/." + nombre + ".0A1B2C3D") << "medio";
            std::string envio = carpeta + "/.korva-envio-XXXXXX";
            if (!::mkdtemp(envio.data())) _exit(1);
            noteWorkEntry(envio);
            writeBytes(envio + "/envio.110", "12345678Z");
        };
    };
    Hijo muerto = lanzar(trabajar(fuera.str() + "/muerto"));
    Hijo vivo = lanzar(trabajar(fuera.str() + "/vivo"));
    EXPECT_EQ(nombres(fuera.path() / "muerto").size(), 5u);
    EXPECT_EQ(nombres(fuera.path() / "vivo").size(), 5u);
    EXPECT_EQ(removeAbandonedTempFolders(), 0);
    EXPECT_EQ(nombres(fuera.path() / "muerto").size(), 5u);
    matar(muerto);
    EXPECT_EQ(removeAbandonedTempFolders(), 1);
    EXPECT_EQ(nombres(fuera.path() / "muerto"), ajenos);
    EXPECT_EQ(readFile(fuera.str() + "/muerto/.korva-envio-AJENO/x.110"), "ajeno");
    EXPECT_EQ(nombres(fuera.path() / "vivo").size(), 5u);
    matar(vivo);
    EXPECT_EQ(removeAbandonedTempFolders(), 1);
    EXPECT_EQ(nombres(fuera.path() / "vivo"), ajenos);
}

// A run killed at any moment while it makes its work files beside a backup copy leaves
// nothing behind that the next start's clean-up keeps: no file is ever there before it is
// named as the run's own. A name noted for a file that did not get it (another process's
// file took it first) is left to its owner.
TEST(TempFolder, ARunKilledWhileItMakesAWorkFileLeavesNothingBehind) {
    TempDir tmp, fuera;
    Env entorno("TMPDIR", tmp.str());
    fuera.write(".kvo-AJENO.tmp", "ajeno");
    Hijo perdio = lanzar([&] {
        tempFolder();
        struct stat st {};
        ::stat(tmp.str().c_str(), &st);
        noteWorkFile(fuera.str() + "/.kvo-AJENO.tmp", st.st_dev, st.st_ino);
    });
    matar(perdio);
    constexpr int kMuertes = 200;
    for (int vez = 0; vez < kMuertes; ++vez) {
        int listo[2];
        ASSERT_EQ(::pipe(listo), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(listo[0]);
            tempFolder();
            (void)!::write(listo[1], "y", 1);
            for (;;) ::unlink(createTempFile(".kvo-", ".tmp", fuera.str()).c_str());
        }
        ::close(listo[1]);
        char c = 0;
        ASSERT_EQ(::read(listo[0], &c, 1), 1);
        ::close(listo[0]);
        ::usleep(static_cast<useconds_t>(50 + (vez * 37) % 400));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    EXPECT_EQ(removeAbandonedTempFolders(), kMuertes + 1);
    EXPECT_EQ(nombres(fuera.path()), std::set<std::string>{".kvo-AJENO.tmp"});
}

// The same at each step of making the work file, with nameless files and on a file system
// that has none (FUSE, CIFS, older NFS), where the file is made under its name: killed after
// any step, the run leaves nothing that the next start keeps. There, a name that another
// process's file takes between the run's note and its file is that file's owner's still.
TEST(TempFolder, ARunKilledAtAnyStepOfMakingAWorkFileLeavesNothingBehind) {
    struct Caso {
        const char* que;
        bool sinNombre;  // the file system makes files without a name
        int paso;        // the step after which the run is killed
        bool otroToma;   // another file takes the first name after the run noted it
        size_t hay;      // the entries beside the backup when the run was killed
    };
    const Caso kCasos[] = {
        {"nameless, after its identity was noted", true, 1, false, 0},
        {"nameless, after it took its name", true, 2, false, 1},
        {"without nameless files, after its name was noted", false, 1, false, 0},
        {"without nameless files, after it was made", false, 2, false, 1},
        {"without nameless files, a name taken meanwhile", false, 3, true, 2},
    };
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.que);
        TempDir tmp, fuera;
        Env entorno("TMPDIR", tmp.str());
        const pid_t pid = ::fork();
        if (pid == 0) {
            tempFolder();
            int paso = 0;
            setWorkFileMakingForTests(c.sinNombre, [&](const std::string& path) {
                if (c.otroToma && paso == 0) std::ofstream(path) << "ajeno";
                if (++paso == c.paso) ::raise(SIGKILL);
            });
            createTempFile(".kvo-", ".tmp", fuera.str());
            _exit(0);  // no step ended it
        }
        int estado = 0;
        ASSERT_EQ(::waitpid(pid, &estado, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(estado));
        EXPECT_EQ(nombres(fuera.path()).size(), c.hay);
        EXPECT_EQ(removeAbandonedTempFolders(), 1);
        const std::set<std::string> quedan = nombres(fuera.path());
        if (c.otroToma) {
            ASSERT_EQ(quedan.size(), 1u);
            EXPECT_EQ(readFile(fuera.str() + "/" + *quedan.begin()), "ajeno");
        } else {
            EXPECT_TRUE(quedan.empty());
        }
    }
}

// A run's folder of PDF page backgrounds holds no lock: it is left over once nothing in it
// has changed for a day. Newer ones stay, and so do other names and links.
TEST(TempFolder, BackgroundFoldersGoOnceNothingHasChangedThemForADay) {
    TempDir tmp;
    Env entorno("TMPDIR", tmp.str());
    auto envejecer = [](const std::filesystem::path& p) {
        const time_t antes = std::time(nullptr) - kPdfFolderAgeSeconds - 3600;
        const struct timespec t[2] = {{antes, 0}, {antes, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), t, AT_SYMLINK_NOFOLLOW), 0) << p;
    };
    for (const char* c : {"korva-pdf-Viejo1", "korva-pdf-Nuevo1", "korva-pdf-Medio1",
                          "korva-pdf-Largo12", "korva-pdf-Fuera1"})
        tmp.write(std::string(c) + "/fondo0.pdf", "%PDF");
    for (const char* c : {"korva-pdf-Viejo1", "korva-pdf-Largo12", "korva-pdf-Fuera1"}) {
        envejecer(tmp.path() / c / "fondo0.pdf");
        envejecer(tmp.path() / c);
    }
    envejecer(tmp.path() / "korva-pdf-Medio1");  // a background added since
    std::filesystem::create_directory_symlink(tmp.path() / "korva-pdf-Fuera1",
                                              tmp.path() / "korva-pdf-Enlace");
    envejecer(tmp.path() / "korva-pdf-Enlace");
    EXPECT_EQ(removeAbandonedTempFolders(), 2);
    EXPECT_EQ(nombres(tmp.path()),
              (std::set<std::string>{"korva-pdf-Nuevo1", "korva-pdf-Medio1", "korva-pdf-Largo12",
                                     "korva-pdf-Enlace"}));
}

}  // namespace
}  // namespace korva::platform::fs
