/*
 * Exercises the transfer window against the fixture's FTP server. Files written through root are
 * what the server offers, while local and at() give the destination side. The tests register
 * items, run booTransferirArchivos and then compare file contents, the "done" flag, the error
 * lines and the widgets, which are looked up by object name.
 */
#include "render/F_FTP.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "render/ftp_testing.h"

namespace korva {
namespace {

using namespace ftp_testing;
using korva::testing::readFile;

// Points a fresh window at the fixture's server for each test. The base class is built first and
// destroyed last, so the server outlives the window that uses it.
class F_FTPTest : public FtpFixture {
protected:
    F_FTPTest() {
        window.strURL = server.address();
        window.strUsuario = kUser;
        window.strPassword = kPassword;
    }
    std::vector<std::string> errorLines() { return texts(window.colErrores()); }
    QLabel* label() {
        // Looked up again on each call, because Descargar destroys the label with its dialog; null
        // means there is no window.
        QWidget* w = transferWindow();
        return w ? w->findChild<QLabel*>("lblMensaje") : nullptr;
    }
    F_FTP window;
};

TEST_F(F_FTPTest, NothingRegisteredIsNothingToDo) {
    window.Mostrar();
    ASSERT_NE(label(), nullptr);
    // Starts as true so that the EXPECT_FALSE below proves the call wrote the flag.
    bool done = true;
    EXPECT_TRUE(window.booTransferirArchivos(false, done));
    EXPECT_FALSE(done);
    EXPECT_TRUE(label()->text().isEmpty());

    // A compressed file alone is never fetched.
    root.write("KVL/LIB.ZIP", "zip");
    window.AgregarArchivo("LIB.ZIP", "KVL", at("zip"), true);
    // Even a forced run returns early, since the compressed item is not in the list of ordinary
    // files.
    EXPECT_TRUE(window.booTransferirArchivos(true, done));
    EXPECT_FALSE(done);
    EXPECT_FALSE(std::filesystem::exists(at("zip/LIB.ZIP")));
    window.Descargar();
    EXPECT_EQ(transferWindow(), nullptr);
}

TEST_F(F_FTPTest, PresentFilesAreFetchedOnlyWhenForced) {
    root.write("KVL/DOCS.TXT", "server");
    local.write("KVL/DOCS.TXT", "local");
    window.AgregarArchivo("DOCS.TXT", "KVL", at("KVL"), false);
    window.Mostrar();

    window.strURL = kNobodyListens;  // no connection is made
    bool done = true;
    EXPECT_TRUE(window.booTransferirArchivos(false, done));
    EXPECT_FALSE(done);
    EXPECT_TRUE(window.booProcesoCorrecto());
    // The last message is still the presence check; "Conectando ..." would have replaced it had a
    // transfer begun.
    EXPECT_EQ(label()->text().toStdString(), "Comprobando DOCS.TXT");
    EXPECT_EQ(readFile(at("KVL/DOCS.TXT")), "local");

    window.strURL = server.address();
    // The item registered above is still queued, so the same window can run again. Forcing skips
    // the presence check, and the differing contents show which copy is on disk.
    EXPECT_TRUE(window.booTransferirArchivos(true, done)) << ::testing::PrintToString(errorLines());
    EXPECT_TRUE(done);
    EXPECT_EQ(readFile(at("KVL/DOCS.TXT")), "server");
}

TEST_F(F_FTPTest, MissingFilesArriveInTheirFoldersWithBlanksIntact) {
    root.write("KVL/2008/DOCS.TXT", "docs");
    root.write("KVL/2008/PAGS.TXT", "pags");
    root.write("carpeta con blancos/fichero con blancos.txt", "blancos");
    root.write("RAIZ.TXT", "raiz");
    window.AgregarArchivo("DOCS.TXT", "KVL\\2008", at("nueva carpeta/2008"), false);
    // Blanks around the path and the leading slash must lead to the same server folder as
    // "KVL\2008" above.
    window.AgregarArchivo("PAGS.TXT", " /KVL/2008 ", at("nueva carpeta/2008"), false);
    window.AgregarArchivo("fichero con blancos.txt", "carpeta con blancos",
                          at("destino con blancos"), false);
    window.AgregarArchivo("RAIZ.TXT", "", local.str(), false);
    window.Mostrar();
    // This pointer stays good to the end of the test because Descargar is not called.
    QWidget* shown = transferWindow();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->findChild<QLabel*>("imgProceso_0")->isVisible());
    bool done = false;
    EXPECT_TRUE(window.booTransferirArchivos(false, done))
        << ::testing::PrintToString(errorLines());
    EXPECT_TRUE(done);
    EXPECT_EQ(readFile(at("nueva carpeta/2008/DOCS.TXT")), "docs");
    EXPECT_EQ(readFile(at("nueva carpeta/2008/PAGS.TXT")), "pags");
    EXPECT_EQ(readFile(at("destino con blancos/fichero con blancos.txt")), "blancos");
    EXPECT_EQ(readFile(at("RAIZ.TXT")), "raiz");
    EXPECT_TRUE(errorLines().empty());
    // Busy from the first download on.
    EXPECT_FALSE(shown->findChild<QLabel*>("imgProceso_0")->isVisible());
    EXPECT_TRUE(shown->findChild<QLabel*>("imgProceso_1")->isVisible());
    // The last item has an empty server folder, which is sent and shown as "/".
    EXPECT_EQ(label()->text().toStdString(), "Recuperando / ...");
}

TEST_F(F_FTPTest, ACompressedFileStandsInForTheMissingOnes) {
    root.write("KVL/PRESENTE.TXT", "p");
    root.write("KVL/FALTA.TXT", "f");
    root.write("KVL/LIB.ZIP", "zip");
    local.write("KVL/PRESENTE.TXT", "p");
    window.AgregarArchivo("PRESENTE.TXT", "KVL", at("KVL"), false);
    window.AgregarArchivo("FALTA.TXT", "KVL", at("KVL"), false);
    // OTRO.ZIP is not on the server, so the run would fail if this first registration were still
    // in use.
    window.AgregarArchivo("OTRO.ZIP", "KVL", at("zip"), true);
    window.AgregarArchivo("LIB.ZIP", "KVL", at("zip"), true);  // replaces the one before
    bool done = false;
    // FALTA.TXT is the missing file that starts the transfer, yet it must not arrive itself: the
    // compressed file takes its place.
    EXPECT_TRUE(window.booTransferirArchivos(false, done));
    EXPECT_TRUE(done);
    EXPECT_EQ(readFile(at("zip/LIB.ZIP")), "zip");
    EXPECT_FALSE(std::filesystem::exists(at("KVL/FALTA.TXT")));
}

TEST_F(F_FTPTest, AFileTheServerLacksEndsTheTransferAndLeavesNoStaleCopy) {
    root.write("KVL/DOCS.TXT", "docs");
    local.write("KVL/FALTA.TXT", "stale");
    window.AgregarArchivo("FALTA.TXT", "KVL", at("KVL"), false);
    window.AgregarArchivo("DOCS.TXT", "KVL", at("KVL"), false);
    bool done = false;
    // Forced, because the stale FALTA.TXT would otherwise count as present and be skipped.
    EXPECT_FALSE(window.booTransferirArchivos(true, done));
    // The flag tells that a transfer was attempted, not that it succeeded.
    EXPECT_TRUE(done);
    EXPECT_FALSE(window.booProcesoCorrecto());
    ASSERT_EQ(errorLines().size(), 1u);
    // rfind with position 0 tests for a prefix; 550 is the FTP reply for a file or folder that is
    // unavailable.
    EXPECT_EQ(errorLines()[0].rfind(std::string(kLinePrefix) + "550 ", 0), 0u) << errorLines()[0];
    EXPECT_FALSE(std::filesystem::exists(at("KVL/FALTA.TXT")));
    // DOCS.TXT exists on the server but comes second, so the failure before it keeps it from being
    // fetched.
    EXPECT_FALSE(std::filesystem::exists(at("KVL/DOCS.TXT")));

    // A server folder that does not exist fails the change of folder the same way.
    F_FTP other;
    other.strURL = server.address();
    other.strUsuario = kUser;
    other.strPassword = kPassword;
    other.AgregarArchivo("DOCS.TXT", "NO EXISTE", at("otra"), false);
    // No forcing is needed here, as the destination holds no copy.
    EXPECT_FALSE(other.booTransferirArchivos(false, done));
    ASSERT_EQ(texts(other.colErrores()).size(), 1u);
    EXPECT_EQ(texts(other.colErrores())[0].rfind(std::string(kLinePrefix) + "550 ", 0), 0u);
}

TEST_F(F_FTPTest, AStalledServerTimesOutAndItsConnectionIsDropped) {
    LocalServer stalled(platform::net::testing::kStalledServer, {});
    window.strURL = stalled.address();
    // Far below the default of 30 seconds, so the 5-second bound further down fails if this
    // setting is ignored.
    window.setCommandTimeout(std::chrono::milliseconds(500));
    window.AgregarArchivo("DOCS.TXT", "KVL", at("KVL"), false);
    window.AgregarArchivo("PAGS.TXT", "KVL", at("KVL"), false);
    auto start = std::chrono::steady_clock::now();
    bool done = false;
    EXPECT_FALSE(window.booTransferirArchivos(false, done));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    // Two files are queued but one line is expected, since the run stops at the first time-out.
    EXPECT_EQ(errorLines(),
              std::vector<std::string>{std::string(kLinePrefix) + "Tiempo de espera agotado."});
    // Seen from the server's side: the client has to end the connection, not merely stop waiting.
    EXPECT_EQ(stalled.readLine(std::chrono::seconds(5)), "closed");
}

TEST_F(F_FTPTest, ANameThatLeavesItsFolderIsRefused) {
    root.write("fuera.txt", "server");
    local.write("fuera.txt", "mine");
    // Joined to "sub", this name points at the local fuera.txt written above.
    window.AgregarArchivo("../fuera.txt", "", at("sub"), false);
    bool done = false;
    EXPECT_FALSE(window.booTransferirArchivos(true, done));
    EXPECT_EQ(errorLines(),
              std::vector<std::string>{std::string(kLinePrefix) +
                                       "El nombre de archivo '../fuera.txt' no es válido."});
    // The old copy is normally deleted before a download, so its survival shows that the name was
    // refused earlier than that.
    EXPECT_EQ(readFile(at("fuera.txt")), "mine");
}

}  // namespace
}  // namespace korva
