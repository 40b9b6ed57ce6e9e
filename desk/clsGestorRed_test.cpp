/*
 * Runs the user manager against real processes, files and a database, to pin down how running
 * copies of the program share slot files and lock rows. The fixture lays out a program folder and
 * a data folder; the test process acts as one copy through startHere(), and Copy forks others and
 * drives them over pipes. Both start in the same order: booInicializar to take a slot, then
 * strBD_RED, then the shared connection. Results are read back from the users folder, from the
 * rows of BLOQUEOS and from the message boxes the sink has collected.
 */
#include "desk/clsGestorRed.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <thread>

#include "platform/db/recordset.h"
#include "platform/fs/files.h"
#include "platform/fs/folders.h"
#include "platform/ui/messagebox.h"
#include "testing/support.h"

namespace korva {
namespace {

namespace db = platform::db;
namespace ui = platform::ui;
using korva::testing::TempDir;

// The lock table as installed: the unique key over OBJETO and VALOR is what makes an insert
// take a lock.
const char* kBloqueos =
    "CREATE TABLE BLOQUEOS (OBJETO TEXT(50) NOT NULL, VALOR TEXT(50) NOT NULL, "
    "USUARIO TEXT(50) NOT NULL, CONSTRAINT BLOQUEO_UNICO UNIQUE (OBJETO, VALOR));";

// A program folder, and a data folder with the network database and its users folder.
class GestorRedTest : public ::testing::Test {
protected:
    // The program folder is state of the whole process, so its old value is kept for TearDown to
    // put back. The users folder is only named here, not made: booInicializar makes it when it is
    // missing.
    void SetUp() override {
        m_previousProgram = platform::fs::programFolder();
        program = dir.str() + "/prog";
        data = dir.str() + "/datos";
        std::filesystem::create_directories(program);
        std::filesystem::create_directories(data);
        platform::fs::setProgramFolder(program);
        bd = data + "/QM480N08.MDB";
        auto net = db::CreateDatabase(bd);
        net->Execute(kBloqueos);
        net->Close();
        users = data + "/_Usuarios";
        korva::testing::sink();
    }
    void TearDown() override { platform::fs::setProgramFolder(m_previousProgram); }

    // The number is padded to four digits, so 1 looks for "/Usuario_0001.TXT" under the users
    // folder. A file that exists does not prove a live holder, since a killed copy leaves its own
    // behind.
    bool slotFile(int n) const {
        char name[32];
        std::snprintf(name, sizeof name, "/Usuario_%04d.TXT", n);
        return std::filesystem::exists(users + name);
    }
    // The lock rows as "OBJETO|VALOR|USUARIO" lines, in key order.
    std::string rows() const {
        // Reads through a connection of its own, so it sees what the manager has really written to
        // the file. The test of exclusive access goes back to shared access before it calls this.
        auto net = db::OpenDatabase(bd, false, true);
        auto rs = net->OpenRecordset("SELECT OBJETO, VALOR, USUARIO FROM BLOQUEOS ORDER BY 1, 2",
                                     db::dbOpenSnapshot);
        std::string out;
        for (; !rs->IsEOF(); rs->MoveNext())
            out += rs->Text(0) + "|" + rs->Text(1) + "|" + rs->Text(2) + "\n";
        return out;
    }
    // Writes the row directly, past the manager, which lets a test plant a lock whose user has no
    // running copy.
    void addRow(const std::string& object, const std::string& value, const std::string& user) {
        auto net = db::OpenDatabase(bd, false, false);
        net->Execute("INSERT INTO BLOQUEOS VALUES (?, ?, ?)", {object, value, user});
    }
    // This process as one running copy, started as the start-up starts it.
    std::unique_ptr<clsGestorRed> startHere() {
        // booInicializar can rewrite the folder it is given (it trims it), hence the local copy of
        // users. The checks are EXPECT because ASSERT cannot be used in a function that returns a
        // value.
        auto red = std::make_unique<clsGestorRed>();
        std::string folder = users;
        EXPECT_TRUE(red->booInicializar(folder));
        red->strBD_RED = bd;
        EXPECT_TRUE(red->booConectarAccesoCompartido());
        return red;
    }

    TempDir dir;
    std::string program, data, bd, users;

private:
    std::string m_previousProgram;
};

// Another running copy of the program: a child process with its own user manager, driven by
// one-line commands ("lock OBJ VAL", "excl", "quit") and killed when asked.
class Copy {
public:
    // Returns after the child has sent its first line, so by then the child has taken its slot and
    // tried to connect. Tests rely on this to know which copy gets which number.
    Copy(const std::string& users, const std::string& bd) {
        int in[2], out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0) return;
        m_pid = ::fork();
        // The child stays inside serve() until it exits and so never runs the rest of the test.
        // The parent closes its copy of the child's writing end, without which read() would not
        // see the end of the pipe when the child dies.
        if (m_pid == 0) {
            ::close(in[1]);
            ::close(out[0]);
            serve(in[0], out[1], users, bd);
        }
        ::close(in[0]);
        ::close(out[1]);
        m_to = in[1];
        m_from = out[0];
        // The first line is the slot and a flag, such as "Usuario_0001.TXT 1", or "- 0" when no
        // slot was taken. If nothing arrives, both strings stay empty and connected() is false.
        std::istringstream reply(read());
        reply >> m_slot >> m_connected;
    }
    // A Copy that goes out of scope without quit() ends as a crash would. After quit() or kill()
    // the process id is -1 and this does nothing.
    ~Copy() { kill(); }

    const std::string& slot() const { return m_slot; }
    bool connected() const { return m_connected == "1"; }
    // One command gets one line back. A verb that serve() does not know gets no answer, so the
    // call would wait out the ten seconds of read() and return an empty string.
    std::string ask(const std::string& command) {
        std::string line = command + "\n";
        (void)!::write(m_to, line.data(), line.size());
        return read();
    }
    // Ends normally: the user manager's end runs.
    void quit() {
        if (m_pid <= 0) return;
        // The child answers "bye" after its manager has been destroyed, so the slot file and the
        // rows can be checked as soon as this returns. Closing the pipe would not do instead: a
        // Copy forked later holds a duplicate of its writing end, which would keep this child
        // waiting.
        ask("quit");
        wait();
    }
    // Ends as a crash does: no cleanup at all.
    void kill() {
        if (m_pid <= 0) return;
        ::kill(m_pid, SIGKILL);
        // Waiting for the process to be reaped means the system has already dropped its file locks
        // when the test goes on.
        wait();
    }

private:
    // The whole life of the child: start up, report, then obey commands until "quit" or the end of
    // the pipe. It leaves through _exit, so the exit handlers and static objects inherited from
    // the test process do not run a second time.
    [[noreturn]] static void serve(int in, int out, const std::string& users,
                                   const std::string& bd) {
        auto reply = [out](const std::string& text) {
            std::string line = text + "\n";
            (void)!::write(out, line.data(), line.size());
        };
        auto red = std::make_unique<clsGestorRed>();
        std::string folder = users;
        bool slot = red->booInicializar(folder);
        red->strBD_RED = bd;
        bool connected = slot && red->booConectarAccesoCompartido();
        reply((slot ? red->strNombreUsuario() : std::string("-")) + " " + (connected ? "1" : "0"));
        std::string buffer;
        char c;
        while (::read(in, &c, 1) == 1) {
            if (c != '\n') {
                buffer += c;
                continue;
            }
            // Words are split at blanks: "lock DECLARANTE 12345678Z" gives verb, object and value.
            // A missing value stays empty, and a value with a blank inside cannot be sent this
            // way.
            std::istringstream command(buffer);
            buffer.clear();
            std::string verb, object, value;
            command >> verb >> object >> value;
            if (verb == "lock") reply(red->booBloquear(object, value) ? "1" : "0");
            if (verb == "excl") reply(red->booConectarAccesoExclusivo() ? "1" : "0");
            if (verb == "quit") {
                red.reset();
                reply("bye");
                break;
            }
        }
        ::_exit(0);
    }
    // The ten seconds apply to each byte, not to the line. A timeout or a closed pipe ends the
    // line early and returns what had arrived.
    std::string read() {
        std::string line;
        char c;
        pollfd p{m_from, POLLIN, 0};
        while (::poll(&p, 1, 10000) == 1 && ::read(m_from, &c, 1) == 1 && c != '\n') line += c;
        return line;
    }
    // Setting the id to -1 marks the copy as ended, so the pipes are closed once and the process
    // is waited for once.
    void wait() {
        ::close(m_to);
        ::close(m_from);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

    pid_t m_pid = -1;
    int m_to = -1, m_from = -1;
    std::string m_slot, m_connected;
};

// Another account of the group swaps the users folder for a link to a folder outside, and
// back, while copies start and end: no slot file is ever made or deleted outside, and a
// folder that is a link when a copy starts is refused.
TEST_F(GestorRedTest, ASwappedUsersFolderNeverHasASlotMadeOrDeletedOutside) {
    TempDir fuera;
    // The outside file bears the name of the first slot, so a copy that followed the link would
    // overwrite or delete it, and the checks at the end would notice.
    fuera.write("Usuario_0001.TXT", "ajeno");
    std::filesystem::create_directories(users);
    std::atomic<bool> parar{false};
    std::atomic<int> cambios{0};
    std::thread cambiador([&] {
        const std::string aparte = users + ".aparte";
        while (!parar) {
            std::error_code ec;
            // ec keeps the result of the last call, so cambios counts links that were really
            // placed. If a starting copy makes the folder again just after the rename, the link
            // cannot be created and the round is not counted.
            std::filesystem::rename(users, aparte, ec);
            std::filesystem::create_directory_symlink(fuera.path(), users, ec);
            if (!ec) ++cambios;
            ::usleep(200);
            // symlink_status looks at the link itself and not at its target. A real folder at this
            // path has to stay.
            if (std::filesystem::is_symlink(std::filesystem::symlink_status(users, ec)))
                std::filesystem::remove(users, ec);
            std::filesystem::rename(aparte, users, ec);
            ::usleep(300);
        }
    });
    // The result is ignored because both taking a slot and being refused are valid here. The
    // manager is destroyed at the end of each round, so its cleanup meets the swaps too.
    for (int i = 0; i < 200; ++i) {
        clsGestorRed red;
        std::string folder = users;
        red.booInicializar(folder);
    }
    parar = true;
    // The thread finishes its round before it stops, so the folder is no longer being moved when
    // the last manager starts.
    cambiador.join();
    // Without at least one swap the checks below would prove nothing.
    EXPECT_GT(cambios.load(), 0);
    // How many of those took a slot depends on the machine's pace; once the folder stays put,
    // a slot is taken in it.
    {
        clsGestorRed red;
        std::string folder = users;
        EXPECT_TRUE(red.booInicializar(folder));
    }
    std::set<std::string> nombres;
    for (const auto& e : std::filesystem::directory_iterator(fuera.path()))
        nombres.insert(e.path().filename().string());
    EXPECT_EQ(nombres, std::set<std::string>{"Usuario_0001.TXT"});
    EXPECT_EQ(korva::testing::readFile(fuera.str() + "/Usuario_0001.TXT"), "ajeno");
}

TEST_F(GestorRedTest, CopiesTakeTheFirstFreeSlotsAndANormalEndFreesItsFile) {
    Copy first(users, bd), second(users, bd);
    EXPECT_EQ(first.slot(), "Usuario_0001.TXT");
    EXPECT_EQ(second.slot(), "Usuario_0002.TXT");
    EXPECT_TRUE(first.connected());
    EXPECT_TRUE(second.connected());
    EXPECT_EQ(first.ask("lock DECLARANTE 11111111H"), "1");

    first.quit();
    EXPECT_FALSE(slotFile(1));
    EXPECT_EQ(rows(), "");  // its end removed its locks
    // The second copy still holds 0002, so this shows that the lowest free number is taken, not
    // the next one up.
    Copy third(users, bd);
    EXPECT_EQ(third.slot(), "Usuario_0001.TXT");
}

TEST_F(GestorRedTest, ALiveCopysLockIsRefusedAndAKilledCopysLockIsReclaimed) {
    Copy other(users, bd);
    ASSERT_EQ(other.slot(), "Usuario_0001.TXT");
    ASSERT_EQ(other.ask("lock DECLARANTE 12345678Z"), "1");
    // A second row, not asked for again later, shows whether reclaiming one lock clears the rest
    // of that user's rows.
    ASSERT_EQ(other.ask("lock DECLARANTE 87654321X"), "1");

    auto red = startHere();
    EXPECT_EQ(red->strNombreUsuario(), "Usuario_0002.TXT");
    EXPECT_FALSE(red->booBloquear("DECLARANTE", "12345678Z"));
    // A refusal leaves the holder's slot name here; the granted lock further down leaves it empty.
    EXPECT_EQ(red->strUsuarioenLinea, "Usuario_0001.TXT");
    EXPECT_FALSE(red->booConectarAccesoExclusivo());
    EXPECT_TRUE(red->booConectado());  // shared again

    other.kill();
    EXPECT_TRUE(slotFile(1));  // a crash leaves the file behind, unlocked
    EXPECT_TRUE(red->booBloquear("DECLARANTE", "12345678Z"));
    EXPECT_EQ(red->strUsuarioenLinea, "");
    // Every row of the ended copy went, not only the one in the way.
    EXPECT_EQ(rows(), "DECLARANTE|12345678Z|Usuario_0002.TXT\n");
}

TEST_F(GestorRedTest, ACrashedCopysSlotIsTakenOverAndItsRowsCleared) {
    {
        Copy crashed(users, bd);
        ASSERT_EQ(crashed.slot(), "Usuario_0001.TXT");
        ASSERT_EQ(crashed.ask("lock DECLARANTE 12345678Z"), "1");
        crashed.kill();
    }
    // The rows outlive the process. They carry nothing but the slot name, so a new copy in slot
    // 0001 would pass for the owner of this lock if taking the slot did not clear them.
    EXPECT_EQ(rows(), "DECLARANTE|12345678Z|Usuario_0001.TXT\n");
    Copy next(users, bd);
    EXPECT_EQ(next.slot(), "Usuario_0001.TXT");
    EXPECT_EQ(rows(), "");
}

TEST_F(GestorRedTest, ExclusiveAccessIsRefusedWhileAnotherCopyRunsAndEmptiesTheTableOtherwise) {
    auto red = startHere();
    {
        Copy other(users, bd);
        ASSERT_TRUE(other.connected());
        EXPECT_EQ(other.ask("excl"), "0");
        ASSERT_EQ(other.ask("lock DECLARANTE 12345678Z"), "1");
        // This copy needs a row of its own for the refusal to drop.
        ASSERT_TRUE(red->booBloquear("DECLARANTE", "11111111H"));
        EXPECT_FALSE(red->booConectarAccesoExclusivo());
        // The refusal dropped this copy's own rows and left it connected shared.
        EXPECT_EQ(rows(), "DECLARANTE|12345678Z|" + other.slot() + "\n");
        EXPECT_TRUE(red->booConectado());
        other.quit();
    }
    // A row of a user that is not running tells emptying the whole table apart from removing one's
    // own rows.
    addRow("DECLARANTE", "99999999R", "Usuario_0042.TXT");
    EXPECT_TRUE(red->booConectarAccesoExclusivo());
    EXPECT_TRUE(red->booConectarAccesoCompartido());
    EXPECT_EQ(rows(), "");  // the exclusive connection emptied the table
}

TEST_F(GestorRedTest, LocksOfOneCopy) {
    auto red = startHere();
    const std::string me = red->strNombreUsuario();
    addRow("DECLARANTE", "22222222J", "Usuario_0077.TXT");  // held by a copy that is gone
    addRow("DECLARANTE", "33333333P", "Usuario_0078.TXT");

    // Object and value are normalised before they are stored: " declarante " becomes DECLARANTE,
    // 44444444a becomes 44444444A, and an empty value is written as "-".
    EXPECT_TRUE(red->booBloquear(" declarante ", ""));
    EXPECT_TRUE(red->booBloquear("DECLARANTE", "")) << "a second lock of one's own is granted";
    EXPECT_TRUE(red->booBloquear("DECLARANTE", "44444444a"));
    EXPECT_TRUE(red->booBloquear("OTRO", "1"));
    EXPECT_EQ(rows(), "DECLARANTE|-|" + me + "\nDECLARANTE|22222222J|Usuario_0077.TXT\n" +
                          "DECLARANTE|33333333P|Usuario_0078.TXT\nDECLARANTE|44444444A|" + me +
                          "\nOTRO|1|" + me + "\n");

    // With an empty value both of this copy's DECLARANTE rows go, "-" and 44444444A, while those
    // of other users stay.
    red->Desbloquear("DECLARANTE", "");  // this copy's rows of the object
    EXPECT_EQ(rows(),
              "DECLARANTE|22222222J|Usuario_0077.TXT\n"
              "DECLARANTE|33333333P|Usuario_0078.TXT\nOTRO|1|" +
                  me + "\n");
    red->Desbloquear("declarante", "22222222j");  // whoever holds it
    EXPECT_EQ(rows(), "DECLARANTE|33333333P|Usuario_0078.TXT\nOTRO|1|" + me + "\n");
    red->Desbloquear("", "");  // every row of this copy
    EXPECT_EQ(rows(), "DECLARANTE|33333333P|Usuario_0078.TXT\n");

    auto& boxes = korva::testing::sink();
    // A blank object is reported in a box, yet the answer is true and no row is written.
    EXPECT_TRUE(red->booBloquear("  ", "X"));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "Red");
    EXPECT_EQ(boxes.shown()[0].text, "Debe especificar el Objeto que desea bloquear.");
    EXPECT_EQ(rows(), "DECLARANTE|33333333P|Usuario_0078.TXT\n");

    // A value with an apostrophe is a value like any other.
    EXPECT_TRUE(red->booBloquear("DECLARANTE", "O'NEIL"));
    // The second request meets the row left by the first, so the apostrophe also goes through the
    // case of a lock already held.
    EXPECT_TRUE(red->booBloquear("DECLARANTE", "O'NEIL"));
}

TEST_F(GestorRedTest, ConnectingNeedsASlotAndTheNetworkDatabase) {
    auto& boxes = korva::testing::sink();
    clsGestorRed withoutSlot;
    // The database is set, so the missing slot is the one reason left for the refusal.
    withoutSlot.strBD_RED = bd;
    EXPECT_FALSE(withoutSlot.booConectarAccesoCompartido());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "No se puede conectar si el usuario no está dado de alta.");

    boxes.clear();
    clsGestorRed red;
    std::string folder = "  " + users + " ";
    ASSERT_TRUE(red.booInicializar(folder));
    EXPECT_EQ(folder, users);
    EXPECT_TRUE(red.booActivo());
    EXPECT_FALSE(red.booConectado());
    EXPECT_FALSE(red.booConectarAccesoCompartido());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text,
              "Debe establecer la propiedad strBD_RED antes de utilizar la función booConectar");

    boxes.clear();
    // A database file that does not exist gives a plain false with no box, unlike the two refusals
    // above.
    red.strBD_RED = data + "/FALTA.MDB";
    EXPECT_FALSE(red.booConectarAccesoCompartido());
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_FALSE(red.booBloquear("DECLARANTE", "1"));
}

struct SwitchCase {
    const char* file;   // settings file of the program folder
    const char* value;  // its [Configuracion Red] Habilitado
    bool on;
};
// Only NO switches management off, whatever its case and the blanks around it; an unknown word
// such as QUIZA leaves it on.
const SwitchCase kSwitchCases[] = {
    {"QM480_2008.INI", " no ", false},
    {"QM480_2008.INI", "SI", true},
    {"QM480_2008.INI", "QUIZA", true},
    {"OTRO.INI", "NO", true},  // only the program's own settings file decides
    {"AAA.INI", "no", true},
};

TEST_F(GestorRedTest, OnlyTheProgramsSettingsFileSwitchesUserManagementOff) {
    for (const auto& c : kSwitchCases) {
        SCOPED_TRACE(std::string(c.file) + "=" + c.value);
        std::string ini = program + "/" + c.file;
        // A fresh folder for each case, so a slot file from an earlier one cannot be mistaken for
        // this one's.
        korva::testing::TempDir scratch;
        std::string folder = scratch.str() + "/_Usuarios";
        dir.write(std::string("prog/") + c.file,
                  std::string("[Configuracion Red]\r\nHabilitado=") + c.value + "\r\n");
        auto& boxes = korva::testing::sink();
        {
            clsGestorRed red;
            EXPECT_EQ(red.booGestionActiva(), c.on);
            EXPECT_TRUE(red.booInicializar(folder));
            EXPECT_TRUE(std::filesystem::is_directory(folder));
            // The users folder is made in both modes, but a slot file appears only when management
            // is on.
            EXPECT_EQ(std::filesystem::exists(folder + "/Usuario_0001.TXT"), c.on);
            if (!c.on) {
                ASSERT_EQ(boxes.shown().size(), 1u);
                EXPECT_EQ(boxes.shown()[0].title, "Oskariko Valdo Konseria");
                EXPECT_EQ(boxes.shown()[0].style, ui::vbExclamation);
                EXPECT_EQ(boxes.shown()[0].text,
                          "La Aplicación se ejecutará sin gestión de usuarios en Red.\r\n\r\n"
                          "Comprobar configuración en: '" +
                              ini + "'.");
                // No database, no slot: everything is granted at once.
                EXPECT_TRUE(red.booConectarAccesoCompartido());
                EXPECT_TRUE(red.booConectarAccesoExclusivo());
                EXPECT_TRUE(red.booBloquear("DECLARANTE", "1"));
                EXPECT_TRUE(red.booActivo());
                EXPECT_TRUE(red.booConectado());
            } else {
                EXPECT_TRUE(boxes.shown().empty());
            }
        }
        // Removed so that the next case finds just its own file; a QM480_2008.INI left over would
        // have a say in the cases of the other names.
        std::filesystem::remove(ini);
    }
}

TEST_F(GestorRedTest, TheSettingsFileCanNameTheUsersFolder) {
    std::string own = dir.str() + "/propios";
    dir.writeAnsi("prog/QM480_2008.INI",
                  "[Configuracion Red]\r\nHabilitado=SI\r\nCarpeta Usuarios=" + own + "\r\n");
    clsGestorRed red;
    // Called without a folder, so the one named under "Carpeta Usuarios" is used, and made if
    // missing.
    ASSERT_TRUE(red.booInicializar());
    EXPECT_TRUE(std::filesystem::exists(own + "/Usuario_0001.TXT"));
}

}  // namespace
}  // namespace korva
