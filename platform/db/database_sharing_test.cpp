// Sharing one database between processes and accounts: writers that wait their turn, lock
// files that go with their last user and that another account of the group can use.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/db_testing.h"
#include "platform/db/errors.h"
#include "platform/db/recordset.h"
#include "platform/fs/lock.h"
#include "testing/support.h"

namespace korva::platform::db {
namespace {

using test::DbTest;
using test::failure;

// Runs `body` in a child process; its exit code (0 when it ran through).
int inChild(const std::function<int()>& body) {
    pid_t pid = ::fork();
    if (pid == 0) {
        int rc = 1;
        try {
            rc = body();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            rc = 2;
        }
        ::_exit(rc);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(DbTest, TheLockFileGoesWithItsLastUser) {
    const std::string lockFile = path + ".ldb";
    auto first = open();
    auto second = open();
    EXPECT_TRUE(std::filesystem::exists(lockFile));
    first->Close();
    EXPECT_TRUE(std::filesystem::exists(lockFile));
    second->Close();
    EXPECT_FALSE(std::filesystem::exists(lockFile));
    // An exclusive open is refused while the shared one lasts, also after the file went.
    auto again = open();
    EXPECT_EQ(failure([&] { open(true); }), jet::FileInUse);
    again->Close();
    open(true)->Close();
    EXPECT_FALSE(std::filesystem::exists(lockFile));
}

// A shared read of a database nobody may write (the reference database of a read-only
// program folder) makes no lock file beside it, not even for a moment, while an exclusive
// holder still keeps it out; a database that can be written is locked as before.
TEST_F(DbTest, AReadOnlyDatabaseIsReadWithoutALockFileBesideIt) {
    const std::string lockFile = path + ".ldb";
    struct Caso {
        const char* what;
        unsigned file, folder;
        bool lockFileMade;
    };
    const Caso kCasos[] = {
        {"file and folder nobody may write", 0444, 0555, false},
        {"file nobody may write", 0444, 0755, false},
        {"folder nobody may write", 0644, 0555, false},
        {"both writable", 0644, 0755, true},
    };
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.what);
        ::chmod(path.c_str(), c.file);
        ::chmod(dir.str().c_str(), c.folder);
        struct stat before {
        }, after{};
        ::stat(dir.str().c_str(), &before);
        {
            auto reader = open(false, true);
            EXPECT_EQ(std::filesystem::exists(lockFile), c.lockFileMade);
            EXPECT_EQ(countOf(*reader, "SELECT * FROM sqlite_schema") > 0, true);
            reader->Close();
        }
        ::stat(dir.str().c_str(), &after);
        EXPECT_EQ(after.st_mtim.tv_nsec == before.st_mtim.tv_nsec &&
                      after.st_mtim.tv_sec == before.st_mtim.tv_sec,
                  !c.lockFileMade);
        ::chmod(dir.str().c_str(), 0755);
        ::chmod(path.c_str(), 0644);
    }
    // An exclusive holder keeps a reader out, whatever the modes.
    auto holder = open(true);
    ::chmod(path.c_str(), 0444);
    EXPECT_EQ(failure([&] { open(false, true); }), jet::FileInUse);
    ::chmod(path.c_str(), 0644);
    holder->Close();
}

// Several programs opening and closing one database at once, shared, as colleagues' starts
// and the automatic copy do on a shared folder: none is ever told the database is in use,
// though one of them is always the last out of it (the lock file goes with it) and another
// one takes a look whether it is alone. An exclusive open is still refused at once while
// another connection is open, and a shared one while someone holds it exclusively.
TEST_F(DbTest, SharedOpensAreNeverRefusedWhileNobodyHoldsTheDatabaseExclusively) {
    open()->Close();
    constexpr int kProcesos = 4, kVeces = 2000;
    int tubo[2];
    ASSERT_EQ(::pipe(tubo), 0);
    std::vector<pid_t> hijos;
    for (int i = 0; i < kProcesos; ++i) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(tubo[0]);
            int32_t rechazos = 0;
            for (int vez = 0; vez < kVeces; ++vez) {
                // One of them also looks, now and then, whether it is alone, as the
                // automatic copy does before it clears what a killed run left.
                if (i == 0 && vez % 10 == 0) {
                    fs::FileLock solo;
                    solo.setRemoveWhenLast(true);
                    if (solo.tryAlone(path + ".ldb")) solo.release();
                }
                if (failure([&] { OpenDatabase(path, false, vez % 3 == 0)->Close(); }) != 0)
                    ++rechazos;
            }
            (void)!::write(tubo[1], &rechazos, sizeof rechazos);
            ::_exit(0);
        }
        hijos.push_back(pid);
    }
    ::close(tubo[1]);
    int32_t rechazos = 0;
    for (int i = 0; i < kProcesos; ++i) {
        int32_t r = 0;
        ASSERT_EQ(::read(tubo[0], &r, sizeof r), static_cast<ssize_t>(sizeof r));
        rechazos += r;
    }
    ::close(tubo[0]);
    for (pid_t pid : hijos) ::waitpid(pid, nullptr, 0);
    std::cout << "Shared opens refused of " << kProcesos * kVeces << ": " << rechazos << "\n";
    EXPECT_EQ(rechazos, 0);

    // What stays refused: an exclusive open beside a shared one, at once, and a shared one
    // beside an exclusive holder.
    auto compartida = open();
    const auto antes = std::chrono::steady_clock::now();
    EXPECT_EQ(failure([&] { open(true); }), jet::FileInUse);
    // At once: not after the wait that a shared open gives another's look.
    const auto pronto = std::chrono::milliseconds(fs::FileLock::kLookWaitMs / 2);
    EXPECT_LT(std::chrono::steady_clock::now() - antes, pronto);
    compartida->Close();
    auto exclusiva = open(true);
    EXPECT_EQ(inChild([&] {
                  const auto empieza = std::chrono::steady_clock::now();
                  const int32_t n = failure([&] { OpenDatabase(path, false, false); });
                  const bool enSeguida = std::chrono::steady_clock::now() - empieza < pronto;
                  return n == jet::FileInUse && enSeguida ? 0 : 3;
              }),
              0);
    exclusiva->Close();
}

// A writer that read before it wrote (the highest counter, then the row above it) waits for
// another process's write transaction instead of failing at its first write.
TEST_F(DbTest, AWriteTransactionWaitsForAnotherProcessesWrite) {
    open()->Execute("CREATE TABLE T (CONTADOR INTEGER PRIMARY KEY)");
    int started[2];
    ASSERT_EQ(::pipe(started), 0);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(started[0]);
        int rc = 0;
        try {
            auto db = open();
            db->BeginTrans();
            db->Execute("INSERT INTO T VALUES (1)");
            (void)!::write(started[1], "y", 1);
            ::usleep(300 * 1000);
            db->CommitTrans();
        } catch (...) {
            rc = 1;
        }
        ::_exit(rc);
    }
    ::close(started[1]);
    char c = 0;
    ASSERT_EQ(::read(started[0], &c, 1), 1);
    ::close(started[0]);
    auto db = open();
    int32_t number = failure([&] {
        db->BeginTrans();
        auto rs = db->OpenRecordset("SELECT COALESCE(MAX(CONTADOR), 0) FROM T", dbOpenSnapshot);
        const int64_t next = rs->Value(0).toLong() + 1;
        rs->Close();
        db->Execute("INSERT INTO T VALUES (" + std::to_string(next) + ")");
        db->CommitTrans();
    });
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_EQ(number, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(countOf(*db, "SELECT * FROM T"), 2);
}

// Two accounts of one group on a folder shared by the group (setgid): each one's files are
// the other's too. Acting as two accounts needs the superuser.
TEST(DatabaseSharing, TwoAccountsOfOneGroupShareTheDataFolder) {
    if (::geteuid() != 0) GTEST_SKIP() << "acting as two accounts of one group needs the superuser";
    constexpr uid_t kCuentaA = 64101, kCuentaB = 64102;
    constexpr gid_t kGrupo = 64100;
    korva::testing::TempDir dir;
    const std::string carpeta = dir.str() + "/datos";
    std::filesystem::create_directories(carpeta);
    ASSERT_EQ(::chown(dir.str().c_str(), 0, kGrupo), 0);
    ASSERT_EQ(::chmod(dir.str().c_str(), 0755), 0);
    ASSERT_EQ(::chown(carpeta.c_str(), 0, kGrupo), 0);
    ASSERT_EQ(::chmod(carpeta.c_str(), 02775), 0);
    const std::string bd = carpeta + "/QM480W08.MDB";
    const mode_t previa = ::umask(002);
    CreateDatabase(bd)->Execute("CREATE TABLE PERSONAS (NIF TEXT(9) PRIMARY KEY)");
    ::umask(previa);
    ASSERT_EQ(::chown(bd.c_str(), 0, kGrupo), 0);

    auto como = [&](uid_t cuenta, const std::function<int()>& body) {
        return inChild([&] {
            gid_t grupos[] = {kGrupo};
            if (::setgroups(1, grupos) != 0 || ::setgid(kGrupo) != 0 || ::setuid(cuenta) != 0)
                return 10;
            ::umask(002);
            return body();
        });
    };
    auto escribe = [&](const char* nif) {
        return [&bd, nif] {
            auto d = OpenDatabase(bd, false, false);
            d->Execute(std::string("INSERT INTO PERSONAS VALUES ('") + nif + "')");
            d->Close();
            return 0;
        };
    };
    // One account after the other: nothing of the first is in the second's way.
    EXPECT_EQ(como(kCuentaA, escribe("A")), 0);
    EXPECT_FALSE(std::filesystem::exists(bd + ".ldb"));
    EXPECT_EQ(como(kCuentaB, escribe("B")), 0);

    // Both at once: the second shares the lock file the first made.
    int listo[2], fin[2];
    ASSERT_EQ(::pipe(listo), 0);
    ASSERT_EQ(::pipe(fin), 0);
    pid_t primera = ::fork();
    if (primera == 0) {
        ::close(listo[0]);
        ::close(fin[1]);
        gid_t grupos[] = {kGrupo};
        char respuesta = 'n';
        if (::setgroups(1, grupos) == 0 && ::setgid(kGrupo) == 0 && ::setuid(kCuentaA) == 0) {
            ::umask(002);
            try {
                auto abierta = OpenDatabase(bd, false, false);
                respuesta = 'y';
                (void)!::write(listo[1], &respuesta, 1);
                char c;
                (void)!::read(fin[0], &c, 1);
                abierta->Close();
                ::_exit(0);
            } catch (...) {
            }
        }
        (void)!::write(listo[1], &respuesta, 1);
        ::_exit(1);
    }
    ::close(listo[1]);
    ::close(fin[0]);
    char respuesta = 'n';
    ASSERT_EQ(::read(listo[0], &respuesta, 1), 1);
    ::close(listo[0]);
    EXPECT_EQ(respuesta, 'y');
    struct stat st {};
    ASSERT_EQ(::stat((bd + ".ldb").c_str(), &st), 0);
    EXPECT_EQ(st.st_gid, kGrupo);
    EXPECT_EQ(st.st_mode & 0777, 0664u);
    EXPECT_EQ(como(kCuentaB, escribe("C")), 0);
    ::close(fin[1]);
    ::waitpid(primera, nullptr, 0);
    EXPECT_FALSE(std::filesystem::exists(bd + ".ldb"));
    auto d = OpenDatabase(bd, false, true);
    auto rs = d->OpenRecordset("SELECT COUNT(*) FROM PERSONAS", dbOpenSnapshot);
    EXPECT_EQ(rs->Value(0).toLong(), 3);
    rs->Close();
    d->Close();

    // A lock file this account may not open is named, not taken for a user.
    {
        const int fd = ::open((bd + ".ldb").c_str(), O_CREAT | O_WRONLY, 0600);
        ASSERT_GE(fd, 0);
        ::close(fd);
    }
    EXPECT_EQ(como(kCuentaB,
                   [&] {
                       try {
                           OpenDatabase(bd, false, false);
                       } catch (const RuntimeError& e) {
                           return e.number() == jet::CannotOpen &&
                                          e.description().find(bd + ".ldb") != std::string::npos
                                      ? 0
                                      : 4;
                       }
                       return 5;
                   }),
              0);
}

}  // namespace
}  // namespace korva::platform::db
