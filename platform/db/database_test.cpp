/*
 * Runs the database layer against real files and checks results, stored forms and failure numbers.
 * Each DbTest case starts from a new scratch folder whose database holds three persons and no
 * declarants, and reaches it through open(). An expected refusal is wrapped in failure(), which
 * turns the raised error into its number, 0 meaning that nothing was raised. Locks are tried both
 * against connections of the test process and against a forked one, kept by Holder, that can exit
 * in order or be killed. The two collation tests call the comparison functions directly and need
 * no file.
 */
#include "platform/db/database.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/core/currency.h"
#include "platform/core/date.h"
#include "platform/db/db_testing.h"
#include "platform/db/errors.h"
#include "platform/db/internal/collation.h"
#include "platform/db/recordset.h"
#include "platform/text/text.h"

namespace korva::platform::db {
namespace {

using test::DbTest;
using test::failure;

// Another process that holds the database open until it is released or killed.
class Holder {
public:
    // Forks a child that opens the database, reports the outcome as one byte through one pipe and
    // then sleeps on the other. The constructor returns once the byte has come or the wait has run
    // out, so a test must check opened() before relying on the lock.
    Holder(const std::string& path, bool exclusive) {
        int ready[2], hold[2];
        if (pipe(ready) != 0 || pipe(hold) != 0) return;
        m_pid = fork();
        // The child drops the pipe ends it does not use. Its copy of the write end of hold matters
        // most: while that stayed open, closing the parent's end would not give the child's read
        // an end of file.
        if (m_pid == 0) {
            ::close(ready[0]);
            ::close(hold[1]);
            char answer = 'n';
            try {
                // The handle lives inside the try block, so a released child closes the database
                // on leaving it, before _exit, which would not run its destructor.
                auto db = OpenDatabase(path, exclusive, false);
                answer = 'y';
                (void)!write(ready[1], &answer, 1);
                // Nothing is ever written to this pipe; the read returns when the parent closes
                // its end.
                char c;
                (void)!read(hold[0], &c, 1);
            } catch (...) {
                (void)!write(ready[1], &answer, 1);
            }
            // Leaves without the exit handlers and output buffers inherited from the test process,
            // and keeps the child from running on into the tests.
            _exit(0);
        }
        ::close(ready[1]);
        ::close(hold[0]);
        m_hold = hold[1];
        // Ten seconds at most for the child's answer. A timeout, or a pipe that closes without a
        // byte, leaves m_opened false, the same as a refused open.
        pollfd p{ready[0], POLLIN, 0};
        char c = 'n';
        if (poll(&p, 1, 10000) == 1 && read(ready[0], &c, 1) == 1) m_opened = c == 'y';
        ::close(ready[0]);
    }
    // Kills the child if a test leaves early, for example on a failed ASSERT; after an explicit
    // end() there is nothing left to do.
    ~Holder() { end(true); }

    bool opened() const { return m_opened; }
    // Ends the process: it closes the database and exits, or is killed where it stands.
    void end(bool kill) {
        // Makes a second call harmless: the first one sets m_pid to -1, as it also is when no
        // child was made.
        if (m_pid <= 0) return;
        // The signal goes out before the pipe is closed. In the other order the child could wake
        // up and close its database properly, and the killed case would not be tested.
        if (kill) ::kill(m_pid, SIGKILL);
        ::close(m_hold);
        // Waits until the process is really gone, since callers try the file again straight after
        // this.
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    int m_hold = -1;
    bool m_opened = false;
};

TEST_F(DbTest, SharedOpensBesideAnotherProcessesSharedOpen) {
    Holder other(path, false);
    ASSERT_TRUE(other.opened());
    auto db = open();
    // The three rows are the persons that the fixture's schema inserts.
    EXPECT_EQ(test::DbTest::countOf(*db, "SELECT * FROM PERSONAS"), 3);
}

TEST_F(DbTest, ExclusiveWaitsUntilTheOtherProcessEndsHoweverItEnds) {
    // The second round leaves a lock whose owner had no chance to release it; it must not block
    // the next exclusive open.
    for (bool kill : {false, true}) {
        SCOPED_TRACE(kill ? "killed" : "exited");
        Holder other(path, false);
        ASSERT_TRUE(other.opened());
        // Had the open succeeded, the returned handle would be dropped at once inside the lambda,
        // so a wrong result here would not lock out the steps below.
        EXPECT_EQ(failure([&] { open(true); }), jet::FileInUse);
        other.end(kill);
        auto db = open(true);
        EXPECT_TRUE(db->Exclusive());
    }
}

TEST_F(DbTest, AnExclusiveHolderShutsOutEveryOtherOpen) {
    {
        // The inner block ends this process through the destructor, so the exclusive open after it
        // meets no other holder.
        Holder other(path, true);
        ASSERT_TRUE(other.opened());
        EXPECT_EQ(failure([&] { open(); }), jet::FileInUse);
        // Asking for read-only access does not get round an exclusive holder.
        EXPECT_EQ(failure([&] { open(false, true); }), jet::FileInUse);
    }
    // Connections of one process count as others too.
    auto exclusive = open(true);
    EXPECT_EQ(failure([&] { open(); }), jet::FileInUse);
    exclusive->Close();
    auto shared = open();
    // The refusal works in the other direction too: one shared connection is enough to stop an
    // exclusive open.
    EXPECT_EQ(failure([&] { open(true); }), jet::FileInUse);
    shared->Close();
    // With both connections closed, exclusive and read-only can be combined; 0 means that no error
    // was raised.
    EXPECT_EQ(failure([&] { open(true, true); }), 0);
}

TEST_F(DbTest, OpenFailuresCarryTheirNumbers) {
    // Two files that exist but hold no database: one with plain text, one with no bytes. Both must
    // count as an unrecognized format, not as a missing file, and the empty one must not be taken
    // for a new database.
    std::string text = dir.write("notes.txt", "not a database at all, just some text\n");
    std::string empty = dir.write("empty.mdb", "");
    // A folder under a database's name exists, so it must give CannotOpen instead of FileNotFound.
    std::filesystem::create_directory(dir.path() / "folder.mdb");
    struct Case {
        std::string file;
        int32_t number;
    };
    const Case cases[] = {
        {dir.str() + "/missing.mdb", jet::FileNotFound},
        {text, jet::UnrecognizedFormat},
        {empty, jet::UnrecognizedFormat},
        {dir.str() + "/folder.mdb", jet::CannotOpen},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(failure([&] { OpenDatabase(c.file); }), c.number);
    }
    // The fixture has already made this file; creating over it is refused and does not replace it.
    EXPECT_EQ(failure([&] { CreateDatabase(path); }), jet::DatabaseExists);
}

// A name with a NUL would name the database before the NUL, and its lock file ("name.ldb",
// cut at the NUL) that same database, which the lock's last holder deletes: every open and
// create refuses it before any file is touched.
TEST_F(DbTest, ANameWithANulIsRefusedAndTheDatabaseBeforeItStays) {
    // The NUL is added by length because a literal would end at it. Read as a C string, this name
    // is exactly the fixture's path.
    const std::string conNul = path + std::string(1, '\0') + "x";
    const std::string antes = fs::readBytes(path);
    for (bool exclusive : {false, true})
        for (bool readOnly : {false, true}) {
            SCOPED_TRACE(std::to_string(exclusive) + std::to_string(readOnly));
            EXPECT_EQ(failure([&] { OpenDatabase(conNul, exclusive, readOnly); }),
                      jet::InvalidPath);
        }
    // Here the NUL is the last character, so a name cut there would create "nueva", which is
    // looked for below.
    EXPECT_EQ(failure([&] { CreateDatabase(dir.str() + "/nueva" + std::string(1, '\0')); }),
              jet::InvalidPath);
    // The refusals must leave the bytes as they were and no lock file beside them; the exclusive
    // open at the end shows that no connection was left behind either.
    EXPECT_EQ(fs::readBytes(path), antes);
    EXPECT_FALSE(std::filesystem::exists(path + ".ldb"));
    EXPECT_FALSE(std::filesystem::exists(dir.str() + "/nueva"));
    EXPECT_EQ(failure([&] { open(true, false)->Close(); }), 0);
}

TEST_F(DbTest, ReadOnlyRefusesEveryWriteAsReadOnly) {
    for (bool exclusive : {false, true}) {
        auto db = open(exclusive, true);
        EXPECT_FALSE(db->Updatable());
        // The first statement would also break the primary key, and still ReadOnly is expected:
        // the refusal comes ahead of what the statement itself would raise.
        for (const char* sql : {"INSERT INTO PERSONAS VALUES ('A1', 'duplicate')",
                                "INSERT INTO PERSONAS VALUES ('Z9', 'new')", "DELETE FROM PERSONAS",
                                "CREATE TABLE X (A)"}) {
            SCOPED_TRACE(sql);
            EXPECT_EQ(failure([&] { db->Execute(sql); }), jet::ReadOnly);
        }
    }
}

// Both readers are opened before the writer, so they must notice changes made after their own open
// and cannot live on what they read first.
TEST_F(DbTest, ReadersOfOneFileSeeItsChangesAndAFileReplacedUnderThemAnew) {
    auto first = open(false, true);
    auto second = open(false, true);
    EXPECT_EQ(countOf(*first, "SELECT * FROM PERSONAS"), 3);
    // What a writer changes, rows and tables, every reader sees, also when another closed.
    {
        auto writer = open();
        writer->Execute("INSERT INTO PERSONAS (NIF) VALUES ('D4')");
        writer->Execute("CREATE TABLE NUEVA (ID INTEGER)");
    }
    // Closing one reader must not disturb the other, which now sees the three original rows and
    // the new D4.
    first->Close();
    EXPECT_EQ(countOf(*second, "SELECT * FROM PERSONAS"), 4);
    EXPECT_TRUE(second->FindTableDef("NUEVA"));
    EXPECT_TRUE(open(false, true)->FindTableDef("NUEVA"));

    // A copy put in the file's place while a reader of the old file is still open: a new
    // reader reads the copy, the old one goes on with its own file.
    const std::string copy = dir.str() + "/copia.MDB";
    // The handle is a temporary that goes at the end of the statement, so the copy is closed
    // before it is moved.
    CreateDatabase(copy)->Execute(
        "CREATE TABLE PERSONAS (NIF TEXT(9) PRIMARY KEY); INSERT INTO PERSONAS VALUES ('Z9')");
    // The rename changes which file the path leads to. The old file lives on for as long as it is
    // open, so from here two different databases are in use under one path.
    std::filesystem::rename(copy, path);
    auto third = open(false, true);
    EXPECT_EQ(countOf(*third, "SELECT * FROM PERSONAS"), 1);
    EXPECT_FALSE(third->FindTableDef("NUEVA"));
    // Still four rows: the old reader must not be switched to the copy, which has one, though both
    // were opened by the same path.
    EXPECT_EQ(countOf(*second, "SELECT * FROM PERSONAS"), 4);
    // Once the old file's last reader has gone, readers of the copy share again.
    second->Close();
    EXPECT_EQ(countOf(*open(false, true), "SELECT * FROM PERSONAS"), 1);
}

TEST_F(DbTest, DuplicateKeyIsRefusedAndChangesNothing) {
    auto db = open();
    // "a1" is the key "A1": keys compare without regard to case.
    EXPECT_EQ(
        failure([&] { db->Execute("INSERT INTO PERSONAS VALUES ('D4', 'new'), ('a1', 'again')"); }),
        jet::DuplicateKey);
    // D4 came before the refused row in the same statement, so a count of 3 proves that the whole
    // statement was undone and not just its last row.
    EXPECT_EQ(DbTest::countOf(*db, "SELECT * FROM PERSONAS"), 3);
    // Inserting D4 now succeeds, which it could not if the failed statement had left the key
    // behind. The returned count and RecordsAffected() must agree.
    EXPECT_EQ(db->Execute("INSERT INTO PERSONAS VALUES (?, ?)", {"D4", "new"}), 1);
    EXPECT_EQ(db->RecordsAffected(), 1);
}

// Tries the reference from DECLARANTES to PERSONAS from both sides: a declarant needs its person
// on insert and on update, and a person with a declarant cannot be deleted.
TEST_F(DbTest, RelatedRecordsAreRequiredAndKept) {
    auto db = open();
    EXPECT_EQ(failure([&] { db->Execute("INSERT INTO DECLARANTES (NIF) VALUES ('Q0')"); }),
              jet::RelatedRecordRequired);
    db->Execute("INSERT INTO DECLARANTES (NIF) VALUES ('A1')");
    // The refused update must also leave the declarant at A1, because the delete that follows
    // relies on A1 still being referred to.
    EXPECT_EQ(failure([&] { db->Execute("UPDATE DECLARANTES SET NIF = 'Q0'"); }),
              jet::RelatedRecordRequired);
    EXPECT_EQ(failure([&] { db->Execute("DELETE FROM PERSONAS WHERE NIF = 'A1'"); }),
              jet::RelatedRecordsExist);
}

TEST_F(DbTest, ExecuteRefusesWhatJetRefuses) {
    auto db = open();
    struct Case {
        const char* sql;
        int32_t number;
    };
    // An unknown name in an UPDATE and an unfilled :NOMBRE both count as a parameter without a
    // value, while an unknown name in the column list of an INSERT has a number of its own. The
    // last case fails in its second statement, after the first has already inserted F6.
    const Case cases[] = {
        {"SELECT * FROM PERSONAS", jet::SelectInExecute},
        {"UPDATE PERSONAS SET NOMBRE = 'x' WHERE NIF = NULL", jet::SyntaxError},
        {"DELETE FROM NOEXISTE", jet::TableNotFound},
        {"UPDATE PERSONAS SET NOEXISTE = 1", jet::TooFewParameters},
        {"INSERT INTO PERSONAS (NIF, NOEXISTE) VALUES ('x', 1)", jet::UnknownInsertField},
        {"INSERT INTO PERSONAS VALUES ('x')", jet::ValueCountMismatch},
        {"INSERT INTO PERSONAS VALUES ('Z9', :NOMBRE)", jet::TooFewParameters},
        {"INSERT INTO PERSONAS VALUE ('x', 'y')", jet::InsertSyntax},
        {"CREATE TABLE PERSONAS (A)", jet::TableExists},
        {"INSERT INTO PERSONAS VALUES ('F6', 'f'); INSERT INTO PERSONAS VALUES ('A1', 'd')",
         jet::DuplicateKey},
    };
    // The cases share one connection, so each failure has to leave it usable for the next
    // statement.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(failure([&] { db->Execute(c.sql); }), c.number);
    }
    // The failed pair of statements left nothing behind.
    EXPECT_EQ(DbTest::countOf(*db, "SELECT * FROM PERSONAS WHERE NIF = 'F6'"), 0);
    EXPECT_EQ(db->Execute("UPDATE PERSONAS SET NOMBRE = 'x' WHERE NIF IN ('A1', 'B2')"), 2);
    // Matching no row is a result of 0, not a failure.
    EXPECT_EQ(db->Execute("UPDATE PERSONAS SET NOMBRE = 'x' WHERE NIF = 'none'"), 0);
    // DECLARANTES is empty, so the 1 is the deleted person C3.
    EXPECT_EQ(db->Execute("DELETE FROM DECLARANTES; DELETE FROM PERSONAS WHERE NIF = 'C3'"), 1);
}

TEST_F(DbTest, TextsCompareWithoutCaseOrAccentButKeepEnye) {
    auto db = open();
    // Gives the key of the first person with that name, or an empty text when nobody has it.
    auto nifOf = [&](const std::string& name) {
        auto rs = db->OpenRecordset("SELECT NIF FROM PERSONAS WHERE NOMBRE = ?", dbOpenSnapshot, 0,
                                    {name});
        return rs->IsEOF() ? std::string() : rs->Value(0).toString();
    };
    // The stored name is "José Peña": É and e count as the same letter, and so do Ñ and ñ, but ñ
    // and n do not. That is why "jose pena" finds nobody.
    EXPECT_EQ(nifOf("JOSE PEÑA"), "A1");
    EXPECT_EQ(nifOf("josé peña"), "A1");
    EXPECT_EQ(nifOf("jose pena"), "");
    EXPECT_EQ(nifOf("iÑaki"), "C3");
    db->Execute(
        "CREATE TABLE N (T TEXT(20)); INSERT INTO N VALUES ('Ana'), ('ANA'), ('Àna'), "
        "('Nuño'), ('Nuno'), ('Nuo')");
    // Ana, ANA and Àna fall together as one text; Nuño, Nuno and Nuo stay apart, which makes four.
    EXPECT_EQ(DbTest::countOf(*db, "SELECT DISTINCT T FROM N"), 4);
    auto rs = db->OpenRecordset("SELECT T FROM N WHERE T LIKE 'Nu%' ORDER BY T", dbOpenSnapshot);
    std::vector<std::string> order;
    for (; !rs->IsEOF(); rs->MoveNext()) order.push_back(rs->Value(0).toString());
    // ñ has a place of its own after n and before o, so Nuño stands between Nuno and Nuo.
    EXPECT_EQ(order, (std::vector<std::string>{"Nuno", "Nuño", "Nuo"}));
}

TEST(TextCollation, OrdersAsTheSystemCompares) {
    struct Case {
        const char* a;
        const char* b;
        int order;
    };
    // The marks show which way letters are folded. "_" is 0x5F, below "b" at 0x62 but above "B" at
    // 0x42, so "a_b" comes before "aB" only if the capital is lowered; folding to capitals would
    // turn the order round.
    const Case cases[] = {
        {"abc", "ABC", 0},   {"Árbol", "arbol", 0}, {"ÑU", "ñu", 0},
        {"niño", "nino", 1}, {"niño", "nio", -1},   {"a", "b", -1},
        {"ab", "a", 1},      {"Çava", "cava", 0},   {"GÜEMES", "guemes", 0},
        // Only the letters A to Z have a lower case among the plain characters, whatever the
        // locale of the process: the marks around them keep their places.
        {"Z", "a", 1},       {"[", "a", -1},        {"@", "A", -1},
        {"IBAI", "ibai", 0}, {"a_b", "aB", -1},     {"`", "A", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        // The results are compared as exactly -1, 0 or 1, so returning some other negative or
        // positive number would fail.
        EXPECT_EQ(compareText(c.a, c.b), c.order);
        // Swapping the arguments must turn the sign. An index depends on that, because a sort may
        // compare a pair either way round.
        EXPECT_EQ(compareText(c.b, c.a), -c.order);
    }
}

TEST(AmountCollation, OrdersDecimalTextsByValue) {
    struct Case {
        const char* a;
        const char* b;
        int order;
    };
    // Compared as text, "10" would come before "9" and "1.50" would differ from "1.5". The long
    // pair differs in its fourth decimal alone, so a comparison that drops digits would call it
    // equal. A text that is no number comes after one that is.
    const Case cases[] = {
        {"10", "9", 1},       {"-5", "0.5", -1}, {"1.50", "1.5", 0},
        {"-0.0", "0", 0},     {"-10", "-9", -1}, {"12345678901.2345", "12345678901.2344", 1},
        {"1000.0", "1e3", 0}, {"abc", "1", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(compareAmount(c.a, c.b), c.order);
        EXPECT_EQ(compareAmount(c.b, c.a), -c.order);
    }
}

TEST_F(DbTest, TextLengthsAreEnforcedInCharacters) {
    auto db = open();
    // In UTF-8 each ñ takes two bytes, so these 50 characters are 100 bytes: a limit counted in
    // bytes would refuse a text that fits TEXT(50).
    std::string fifty = text::String(50, "ñ");
    EXPECT_EQ(db->Execute("INSERT INTO PERSONAS VALUES ('E5', ?)", {fifty}), 1);
    EXPECT_EQ(failure([&] { db->Execute("INSERT INTO PERSONAS VALUES ('F6', ?)", {fifty + "a"}); }),
              jet::FieldTooSmall);
    // E5 already has 50 characters and the added x makes 51. The length must be checked on the
    // value the statement computes, not just on values passed in.
    EXPECT_EQ(failure([&] {
                  db->Execute("UPDATE PERSONAS SET NOMBRE = NOMBRE || 'x' WHERE NIF = 'E5'");
              }),
              jet::FieldTooSmall);
    // A table made at run time follows the same rules.
    db->Execute("CREATE TABLE MARCAS_IMPORTACION (IDENTIFICADOR TEXT(50))");
    EXPECT_EQ(failure([&] {
                  db->Execute("INSERT INTO MARCAS_IMPORTACION VALUES (?)", {std::string(51, 'x')});
              }),
              jet::FieldTooSmall);
    // Stored with a small b and found with a capital one: the run-time table's text column also
    // compares without case.
    db->Execute("INSERT INTO MARCAS_IMPORTACION VALUES ('b12345678')");
    EXPECT_EQ(DbTest::countOf(*db,
                              "SELECT * FROM MARCAS_IMPORTACION WHERE IDENTIFICADOR = "
                              "'B12345678'"),
              1);
}

TEST_F(DbTest, AmountsDatesAndFlagsKeepTheirValues) {
    auto db = open();
    Currency big = Currency::parse("12345678901.2345");
    Date day = Date::fromParts(2008, 12, 31);
    // The first row goes in as typed parameters and the next two as literals, so both ways must
    // end in the same column types.
    db->Execute("INSERT INTO DECLARANTES VALUES (?, ?, ?, ?, ?)",
                {"A1", int32_t{2008}, big, day, true});
    db->Execute("INSERT INTO DECLARANTES VALUES ('B2', 2007, 0.1, '2008-01-05', 0)");
    db->Execute("INSERT INTO DECLARANTES VALUES ('C3', 2007, -5, NULL, NULL)");
    // Ascending amounts are -5, 0.1 and 12345678901.2345, so the rows come as C3, B2, A1 and the
    // checks below follow that order.
    auto rs = db->OpenRecordset("SELECT * FROM DECLARANTES ORDER BY IMPORTE", dbOpenSnapshot);
    ASSERT_EQ(rs->RecordCount(), 3);
    EXPECT_EQ(rs->Value("NIF").toString(), "C3");
    EXPECT_TRUE(rs->Value("ALTA").isNull());
    rs->MoveNext();
    EXPECT_EQ(rs->Value("IMPORTE").toCurrency(), Currency::parse("0.1"));
    EXPECT_EQ(rs->Value("ALTA").toDate(), Date::fromParts(2008, 1, 5));
    // The flag was written as the number 0 and must come back as a Boolean, because the type
    // follows the column and not the literal.
    EXPECT_EQ(rs->Value("ACTIVO").type(), VarType::Boolean);
    rs->MoveNext();
    EXPECT_EQ(rs->Value("IMPORTE").type(), VarType::Currency);
    EXPECT_EQ(rs->Value("IMPORTE").toCurrency(), big);
    EXPECT_EQ(rs->Value("ALTA").toDate(), day);
    EXPECT_EQ(rs->Value("EJERCICIO").type(), VarType::Long);
    EXPECT_TRUE(rs->Value("ACTIVO").toBool());
    // Holds only if amounts compare as numbers: as text, "12345678901.2345" would come before
    // "9.5" and nothing would be found.
    EXPECT_EQ(DbTest::countOf(*db, "SELECT * FROM DECLARANTES WHERE IMPORTE > 9.5"), 1);
    // B2's date is the one before June 2008; A1 has the last day of that year, and C3's NULL
    // satisfies no comparison.
    EXPECT_EQ(DbTest::countOf(*db, "SELECT * FROM DECLARANTES WHERE ALTA < '2008-06-01'"), 1);
}

TEST_F(DbTest, ValuesAreStoredInTheirOwnForms) {
    auto db = open();
    db->Execute("CREATE TABLE V (T TEXT, C CURRENCY, D DATE)");
    struct Case {
        Variant value;
        const char* column;
        std::string stored;
    };
    // The length given with "a\0b" keeps the NUL inside the text. Amounts lose their trailing
    // zeros, so 1234.5000 is stored as 1234.5, and a date without a time of day is stored as the
    // day alone.
    const Case cases[] = {
        {Variant(std::string("a\0b", 3)), "T", std::string("a\0b", 3)},
        {Variant("O'Neil"), "T", "O'Neil"},
        {Variant(Currency::parse("-0.0005")), "C", "-0.0005"},
        {Variant(Currency::parse("1234.5000")), "C", "1234.5"},
        {Variant(Currency::fromLong(0)), "C", "0"},
        {Variant(Date::fromParts(2008, 12, 31)), "D", "2008-12-31"},
        {Variant(Date::fromParts(2008, 1, 2, 3, 4, 5)), "D", "2008-01-02 03:04:05"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        std::string column = c.column;
        // One row at a time, so the first row read back belongs to the current case; the columns
        // not named in the insert stay NULL.
        db->Execute("DELETE FROM V");
        db->Execute("INSERT INTO V (" + column + ") VALUES (?)", {c.value});
        // The cast to BLOB shows the stored bytes without the conversion that the column's
        // declared type brings; the second column shows the value after it.
        auto rs = db->OpenRecordset("SELECT CAST(" + column + " AS BLOB), " + column + " FROM V",
                                    dbOpenForwardOnly);
        EXPECT_EQ(rs->Value(0).toString(), c.stored);
        EXPECT_TRUE(rs->Value(1) == c.value);
        EXPECT_EQ(rs->Text(1), c.value.toString());
    }
}

TEST_F(DbTest, TransactionsNestAndRollBack) {
    auto db = open();
    db->BeginTrans();
    db->Execute("INSERT INTO PERSONAS VALUES ('X1', 'x')");
    db->BeginTrans();
    db->Execute("INSERT INTO PERSONAS VALUES ('Y1', 'y')");
    // Undoes the inner level alone: Y1 goes, while X1 waits for the outer commit. Of the two keys,
    // one is then found.
    db->Rollback();
    db->CommitTrans();
    EXPECT_EQ(DbTest::countOf(*db, "SELECT * FROM PERSONAS WHERE NIF IN ('X1', 'Y1')"), 1);
    db->BeginTrans();
    db->Execute("DELETE FROM PERSONAS");
    db->Rollback();
    // The three original persons and X1 are back after the rolled back delete.
    EXPECT_EQ(DbTest::countOf(*db, "SELECT * FROM PERSONAS"), 4);
    // Each BeginTrans above has been matched, so no level is open and one more commit or rollback
    // is refused.
    EXPECT_EQ(failure([&] { db->CommitTrans(); }), jet::NoTransaction);
    EXPECT_EQ(failure([&] { db->Rollback(); }), jet::NoTransaction);
}

TEST_F(DbTest, TableDefinitionsAreFoundWithoutRegardToCase) {
    auto db = open();
    auto names = db->TableNames();
    // The names come in alphabetical order; the schema creates PERSONAS first.
    EXPECT_EQ(names, (std::vector<std::string>{"DECLARANTES", "PERSONAS"}));
    auto personas = db->TableDefs("personas");
    // The lookup ignores case, but the name returned is the one the table was defined with.
    EXPECT_EQ(personas.Name, "PERSONAS");
    ASSERT_EQ(personas.Fields.size(), 2u);
    const FieldInfo* nif = personas.FindField("[nif]");
    // An ASSERT, because the lines below use the pointer.
    ASSERT_NE(nif, nullptr);
    EXPECT_EQ(nif->Type, dbText);
    EXPECT_EQ(nif->Size, 9);
    auto declarantes = db->TableDefs("[DECLARANTES]");
    EXPECT_EQ(declarantes.FindField("IMPORTE")->Type, dbCurrency);
    EXPECT_EQ(declarantes.FindField("ALTA")->Type, dbDate);
    EXPECT_EQ(declarantes.FindField("ACTIVO")->Type, dbBoolean);
    EXPECT_EQ(declarantes.FindField("EJERCICIO")->Type, dbLong);
    // A missing field gives a null pointer, whereas a missing table raises ItemNotFound.
    EXPECT_EQ(declarantes.FindField("NOPE"), nullptr);
    EXPECT_EQ(failure([&] { db->TableDefs("NOEXISTE"); }), jet::ItemNotFound);
}

TEST_F(DbTest, StoredQueriesAreViewsOrParameterQueries) {
    {
        // This connection closes with the block, so what the next one finds must have been stored
        // in the file.
        auto db = open();
        db->CreateQueryDef("RESUMEN_DECLARANTES", "SELECT NIF, NOMBRE AS TITULAR FROM PERSONAS");
        db->CreateQueryDef("PERSONA_POR_NIF", "SELECT NOMBRE FROM PERSONAS WHERE NIF = :NIF");
        // A query cannot take the name of a table, even when written in another case.
        EXPECT_EQ(failure([&] { db->CreateQueryDef("personas", "SELECT 1"); }), jet::ObjectExists);
    }
    auto db = open();
    EXPECT_EQ(db->QueryNames(),
              (std::vector<std::string>{"PERSONA_POR_NIF", "RESUMEN_DECLARANTES"}));
    auto view = db->QueryDefs("resumen_declarantes");
    EXPECT_EQ(view.Name(), "RESUMEN_DECLARANTES");
    auto fields = view.Fields();
    ASSERT_EQ(fields.size(), 2u);
    // The field goes by its alias, not by the column NOMBRE it is taken from.
    EXPECT_EQ(fields[1].Name, "TITULAR");
    EXPECT_EQ(view.OpenRecordset(dbOpenSnapshot)->RecordCount(), 3);
    EXPECT_EQ(db->OpenRecordset("[Resumen_Declarantes]")->RecordCount(), 3);

    auto byNif = db->QueryDefs("PERSONA_POR_NIF");
    // Parameters are listed and set without the colon they have in the SQL.
    EXPECT_EQ(byNif.Parameters(), std::vector<std::string>{"NIF"});
    EXPECT_EQ(failure([&] { byNif.OpenRecordset(dbOpenSnapshot, dbForwardOnly); }),
              jet::TooFewParameters);
    EXPECT_EQ(failure([&] { byNif.SetParameter("OTRO", "x"); }), jet::ItemNotFound);
    // Neither the parameter's name nor its value matches in case: "nif" fills :NIF, and "b2" finds
    // the person B2.
    byNif.SetParameter("nif", "b2");
    auto rs = byNif.OpenRecordset(dbOpenSnapshot, dbForwardOnly);
    EXPECT_EQ(rs->Value("NOMBRE").toString(), "ANA PENA");

    db->DeleteQueryDef("resumen_declarantes");
    EXPECT_FALSE(db->FindQueryDef("RESUMEN_DECLARANTES"));
    // An empty name makes a query that is not stored, so it is absent from QueryNames() below.
    auto temporary = db->CreateQueryDef("", "SELECT NIF FROM PERSONAS WHERE NIF > ?");
    EXPECT_EQ(temporary.Name(), "");
    // The new text replaces the old one together with its unfilled parameter, so the query opens
    // without a value being set.
    temporary.SetSQL("SELECT NIF FROM PERSONAS");
    EXPECT_EQ(temporary.OpenRecordset()->RecordCount(), 3);
    EXPECT_EQ(db->QueryNames(), std::vector<std::string>{"PERSONA_POR_NIF"});
}

TEST_F(DbTest, CopiesRowsIntoAnotherFile) {
    // The space and the apostrophe in the name have to survive wherever the path is put into a
    // statement.
    std::string target = dir.str() + "/copia d'O.MDB";
    // EXTRA is missing from the source table, so the copy depends on the list of columns given to
    // it.
    CreateDatabase(target)->Execute(
        "CREATE TABLE PERSONAS (NIF TEXT(9) PRIMARY KEY, NOMBRE TEXT(50), EXTRA INTEGER)");
    // The source is opened read-only: copying writes to the other file and must not need write
    // access here.
    auto db = open(false, true);
    EXPECT_EQ(db->CopyRowsInto(target, "personas", {"NIF", "NOMBRE"}), 3);
    EXPECT_EQ(failure([&] {
                  db->CopyRowsInto(target, "PERSONAS", {"NIF", "NOMBRE"});
              }),
              jet::DuplicateKey);
    EXPECT_EQ(failure([&] { db->CopyRowsInto(target, "DECLARANTES"); }), jet::TableNotFound);
    {
        auto held = OpenDatabase(target, true);
        // An exclusive holder of the target stops the copy just as it stops an ordinary open.
        EXPECT_EQ(failure([&] { db->CopyRowsInto(target, "PERSONAS", {"NIF"}); }), jet::FileInUse);
    }
    auto copy = OpenDatabase(target);
    EXPECT_EQ(DbTest::countOf(*copy, "SELECT * FROM PERSONAS WHERE NOMBRE = 'JOSE PEÑA'"), 1);
    // The refused copies have added nothing to the three rows of the first one.
    EXPECT_EQ(DbTest::countOf(*copy, "SELECT * FROM PERSONAS"), 3);
}

TEST_F(DbTest, AClosedDatabaseClosesItsRecordsets) {
    auto db = open();
    auto rs = db->OpenRecordset("SELECT * FROM PERSONAS", dbOpenSnapshot, dbForwardOnly);
    db->Close();
    // Closing twice is allowed and raises nothing.
    db->Close();
    EXPECT_FALSE(rs->IsOpen());
    EXPECT_EQ(failure([&] { rs->Value(0); }), jet::ObjectInvalid);
    EXPECT_EQ(failure([&] { db->Execute("DELETE FROM PERSONAS"); }), jet::ObjectInvalid);
    // Closing released the lock.
    EXPECT_EQ(failure([&] { open(true); }), 0);
    // A recordset keeps an unclosed database open, and its lock with it.
    auto kept = open()->OpenRecordset("SELECT NIF FROM PERSONAS ORDER BY NIF");
    EXPECT_EQ(failure([&] { open(true); }), jet::FileInUse);
    EXPECT_EQ(kept->Value(0).toString(), "A1");
    // Letting the recordset go closes the database too, and the exclusive open then succeeds.
    kept.reset();
    EXPECT_EQ(failure([&] { open(true); }), 0);
}

}  // namespace
}  // namespace korva::platform::db
