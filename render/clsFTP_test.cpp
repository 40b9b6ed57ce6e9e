/*
 * Runs clsFTP against the FTP server and temporary folders of the shared fixture, and checks the
 * log functions of B_FUN_IMAGEN on their own. Most tests register files, call booRecuperarArchivos
 * and compare its return value, the flag for an attempted download and the collected log lines
 * with the files found on disk. An environment variable points the Windows folder at a temporary
 * one, so the KVO.INI written here is the one the fallback lookup reads. The logging switch and
 * the program folder outlive a test, so a test that changes them has to put them back.
 */
#include "render/clsFTP.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/fs/folders.h"
#include "platform/ini/ini.h"
#include "render/B_FUN_IMAGEN.h"
#include "render/ftp_testing.h"

namespace korva {
namespace {

using namespace ftp_testing;
using korva::testing::readFile;
using korva::testing::TempDir;

// Gives each test a fresh clsFTP that already holds the fixture server's address and login; a test
// changes only what it is about.
class clsFTPTest : public FtpFixture {
protected:
    clsFTPTest() : windir("KORVA_WINDIR", windows.str()) {
        ftp.strURL = server.address();
        ftp.strUsuario = kUser;
        ftp.strPassword = kPassword;
    }
    // The switch is static, so leaving it on would make later tests collect log lines they do not
    // expect.
    ~clsFTPTest() override { B_FUN_IMAGEN::setLoggingSwitch(false); }

    // Lists a program of the family in KVO.INI.
    void listProgram(const char* section, const std::string& code, const std::string& path) {
        ASSERT_TRUE(platform::ini::writeString(windows.str() + "/KVO.INI", section, code, path));
    }

    // Must stay declared before windir: members are built in declaration order, and windir takes
    // its value from windows.str().
    TempDir windows;
    ScopedEnv windir;
    clsFTP ftp;
};

TEST_F(clsFTPTest, NothingToFetchMeansNoWindowAndNoTransfer) {
    // Starts as true so that the later EXPECT_FALSE proves the call itself clears the flag.
    bool done = true;
    platform::CollectionPtr log;
    EXPECT_TRUE(ftp.booRecuperarArchivos(true, done, "KVX", log));
    EXPECT_FALSE(done);

    // A compressed file is kept apart from the ordinary ones: the count stays 0 and, with no
    // ordinary file registered, the retrieval ends as a success without a transfer.
    ftp.AgregarArchivo("LIB.ZIP", "KVL", at("zip"), true);  // a compressed file alone
    EXPECT_EQ(ftp.lngNumArchivos(), 0);
    EXPECT_TRUE(ftp.booRecuperarArchivos(true, done, "KVX", log));
    EXPECT_FALSE(done);

    ftp.AgregarArchivo("A.TXT", "KVL", at("KVL"), false);
    ftp.AgregarArchivo("B.TXT", "KVL", at("KVL"), false);
    EXPECT_EQ(ftp.lngNumArchivos(), 2);
    ftp.NuevaTransferencia();
    EXPECT_EQ(ftp.lngNumArchivos(), 0);
}

TEST_F(clsFTPTest, PresentFilesNeedNoConnection) {
    local.write("KVL/A.TXT", "a");
    // With this address a download attempt could not succeed, so a true result shows that the file
    // on disk was enough.
    ftp.strURL = kNobodyListens;
    ftp.AgregarArchivo("A.TXT", "KVL", at("KVL"), false);
    bool done = true;
    platform::CollectionPtr log;
    EXPECT_TRUE(ftp.booRecuperarArchivos(false, done, "", log));
    EXPECT_FALSE(done);
    EXPECT_EQ(transferWindow(), nullptr);  // gone once the retrieval ends
}

TEST_F(clsFTPTest, MissingFilesAreFetched) {
    root.write("carpeta con blancos/fichero con blancos.txt", "blancos");
    root.write("KVL/DOCS.TXT", "docs");
    ftp.AgregarArchivo("fichero con blancos.txt", "carpeta con blancos", at("destino con blancos"),
                       false);
    // The server folder is given here with a leading backslash, and the file is still found under
    // "KVL" on the server.
    ftp.AgregarArchivo("DOCS.TXT", "\\KVL", at("KVL"), false);
    bool done = false;
    platform::CollectionPtr log;
    EXPECT_TRUE(ftp.booRecuperarArchivos(false, done, "", log));
    EXPECT_TRUE(done);
    EXPECT_EQ(readFile(at("destino con blancos/fichero con blancos.txt")), "blancos");
    EXPECT_EQ(readFile(at("KVL/DOCS.TXT")), "docs");
    EXPECT_TRUE(texts(log).empty());
}

// The failure itself is the same in both rounds: false is returned and the attempt is flagged.
// Only the log differs with the switch.
TEST_F(clsFTPTest, AFailedDownloadReachesTheLogWhileLoggingIsOn) {
    ftp.AgregarArchivo("FALTA.TXT", "KVL", at("KVL"), false);
    for (bool logging : {false, true}) {
        SCOPED_TRACE(logging);
        B_FUN_IMAGEN::setLoggingSwitch(logging);
        bool done = false;
        platform::CollectionPtr log;
        EXPECT_FALSE(ftp.booRecuperarArchivos(false, done, "KVX", log));
        EXPECT_TRUE(done);
        std::vector<std::string> lines = texts(log);
        if (!logging) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        ASSERT_EQ(lines.size(), 1u);
        // rfind with position 0 tests for a prefix. 550 is the FTP reply for a file that is
        // unavailable; the server's wording after it is left open.
        EXPECT_EQ(lines[0].rfind("[ERR]:[FTP]:" + std::string(kLinePrefix) + "550 ", 0), 0u)
            << lines[0];
    }
}

// Neither file is on the server, so both downloads fail. Finding the compressed library elsewhere
// is enough to turn the result into true, even though DOCS.TXT is still missing.
TEST_F(clsFTPTest, AFailedLibraryDownloadFallsBackOnAnotherProgramsCopy) {
    TempDir programs;
    std::string modimp = programs.str() + "/Otro programa/MODIMP";
    std::filesystem::create_directories(modimp + "/KVL");
    programs.write("Otro programa/MODIMP/KVL/LIB 2008.ZIP", "library");
    // The INI entry names a program inside the folder, not the folder: the last part,
    // "Korvimdesk", is dropped to reach MODIMP and its "KVL" folder.
    listProgram("Módulos de impresión", "KVX", modimp + "/Korvimdesk");
    ftp.AgregarArchivo("DOCS.TXT", "KVL", at("KVL"), false);
    ftp.AgregarArchivo("LIB 2008.ZIP", "KVL", at("KVL"), true);

    bool done = false;
    platform::CollectionPtr log;
    // A code made only of blanks counts as no code, so the fallback is not tried and no copy
    // appears.
    EXPECT_FALSE(ftp.booRecuperarArchivos(false, done, "  ", log));
    EXPECT_FALSE(std::filesystem::exists(at("KVL/LIB 2008.ZIP")));
    auto& sink = korva::testing::sink();
    // The code is matched without regard to case or surrounding blanks: " kvx " finds the entry
    // "KVX".
    EXPECT_TRUE(ftp.booRecuperarArchivos(false, done, " kvx ", log));
    EXPECT_EQ(readFile(at("KVL/LIB 2008.ZIP")), "library");
    EXPECT_TRUE(sink.shown().empty());
}

TEST_F(clsFTPTest, TheLookupTakesTheFirstProgramFolderThatHoldsTheLibrary) {
    TempDir programs;
    const std::string modimp = programs.str() + "/prog/MODIMP";
    const std::string prog = programs.str() + "/prog";
    const std::string help = programs.str() + "/ayuda";
    listProgram("Módulos de impresión", "KVX", modimp + "/Korvimdesk");
    listProgram("Programas de Ayuda", "KVX", help + "/Ayuda");
    // Each row lists the folders that hold a copy and the one that must win. The rows drop the
    // preferred folder one at a time, which proves the search order.
    const struct {
        std::vector<std::string> holders;
        const char* expected;
    } cases[] = {
        {{modimp, prog, help}, "MODIMP"},
        {{prog, help}, "prog"},
        {{help}, "ayuda"},
        {{}, nullptr},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(programs.path());
        // Cuts the temporary root and its slash, leaving a relative path such as "prog/MODIMP".
        // Each copy contains its own folder's name, so the content tells which one was taken.
        for (const auto& folder : c.holders)
            programs.write(folder.substr(programs.str().size() + 1) + "/KVL/LIB.ZIP",
                           std::filesystem::path(folder).filename().string());
        std::string destination = at("lib/LIB.ZIP");
        std::filesystem::create_directories(at("lib"));
        // A copy left by the previous row would otherwise hide a lookup that copied nothing.
        std::filesystem::remove(destination);
        platform::CollectionPtr log;
        bool found = ftp.booLocalizarLibreriaEnProgramaAyuda("kvx", destination, log);
        EXPECT_EQ(found, c.expected != nullptr);
        if (c.expected) {
            EXPECT_EQ(readFile(destination), c.expected);
        }
    }
    platform::CollectionPtr log;
    // A code that KVO.INI does not list and a blank library name both give false.
    EXPECT_FALSE(ftp.booLocalizarLibreriaEnProgramaAyuda("OTRO", at("lib/LIB.ZIP"), log));
    EXPECT_FALSE(ftp.booLocalizarLibreriaEnProgramaAyuda("KVX", "  ", log));
}

TEST_F(clsFTPTest, TheErrorReportHoldsTheLastRetrievalsLines) {
    TempDir program;
    platform::fs::setProgramFolder(program.str());
    program.write("FTP_ERR.TXT", "old report\r\n");
    ftp.AgregarArchivo("FALTA.TXT", "KVL", at("KVL"), false);
    bool done = false;
    platform::CollectionPtr log;
    ftp.booRecuperarArchivos(false, done, "", log);
    ftp.GuardarInformeErrores();
    std::string report = readFile(program.str() + "/FTP_ERR.TXT");
    EXPECT_EQ(report.rfind(std::string(kLinePrefix) + "550 ", 0), 0u) << report;
    // The first CR LF is also the end of the file, so the report has exactly one line and nothing
    // of the old report remains.
    EXPECT_EQ(report.find("\r\n"), report.size() - 2);

    // Starting a new transfer also drops the earlier error lines, so the next report is an empty
    // file.
    ftp.NuevaTransferencia();
    ftp.GuardarInformeErrores(program.str() + "/otro.txt");
    EXPECT_EQ(readFile(program.str() + "/otro.txt"), "");
    platform::fs::setProgramFolder("");
}

TEST(B_FUN_IMAGEN, LogLinesAreAddedOnlyWhileLoggingIsOn) {
    platform::CollectionPtr log;
    B_FUN_IMAGEN::AgregarLogError("texto", "origen", log, true);
    // With logging off the collection is not even created; the first line added with logging on
    // creates it.
    EXPECT_EQ(log, nullptr);
    B_FUN_IMAGEN::setLoggingSwitch(true);
    B_FUN_IMAGEN::AgregarLogInformacion("uno", "A", log);
    B_FUN_IMAGEN::AgregarLogError("dos", "B", log, false);
    // The last argument set to true puts the "[EJEC]:" mark before the text, as the expected
    // "tres" line shows.
    B_FUN_IMAGEN::AgregarLogError("tres", "C", log, true);
    auto errors = platform::Collection::make();
    errors->Add("cuatro");
    errors->Add("cinco");
    B_FUN_IMAGEN::AgregarLogErrores("D", errors, log);
    B_FUN_IMAGEN::setLoggingSwitch(false);
    EXPECT_EQ(texts(log),
              (std::vector<std::string>{"[INF]:[A]:uno", "[ERR]:[B]:dos", "[ERR]:[C]:[EJEC]:tres",
                                        "[ERR]:[D]:cuatro", "[ERR]:[D]:cinco"}));
}

}  // namespace
}  // namespace korva
