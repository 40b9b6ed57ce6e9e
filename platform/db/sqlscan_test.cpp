/*
 * Checks the scanner that reads SQL text without running it: telling statements apart, splitting
 * scripts, rewriting table definitions, spotting comparisons with NULL and taking a SELECT to
 * pieces. Most tests are tables of an input and its exact expected result, with SCOPED_TRACE
 * naming the failing SQL. The last test also covers the writers of literals and names, whose
 * output has to follow the same quoting rules.
 */
#include "platform/db/internal/sqlscan.h"

#include <gtest/gtest.h>

#include "platform/core/date.h"
#include "platform/db/sql.h"

namespace korva::platform::db {
namespace {

using sqlscan::Kind;

TEST(SqlScan, TellsTheKindOfAStatement) {
    struct Case {
        const char* sql;
        Kind kind;
    };
    // The kind is that of the main statement, so leading comments and a WITH clause are passed
    // over, as are words such as TEMP and UNIQUE. TRANSFORM is Unknown, which is kept apart from
    // Other.
    const Case cases[] = {
        {"select * from T", Kind::Select},
        {"  -- note\n SELECT 1", Kind::Select},
        {"WITH x AS (SELECT 1) INSERT INTO T SELECT * FROM x", Kind::Insert},
        {"insert into T values (1)", Kind::Insert},
        {"UPDATE T SET A = 1", Kind::Update},
        {"DELETE FROM T", Kind::Delete},
        {"CREATE TEMP TABLE T (A)", Kind::CreateTable},
        {"CREATE UNIQUE INDEX I ON T (A)", Kind::CreateIndex},
        {"CREATE VIEW V AS SELECT 1", Kind::CreateView},
        {"ALTER TABLE T ADD COLUMN B TEXT", Kind::AlterTable},
        {"DROP TABLE T", Kind::Drop},
        {"PRAGMA foreign_keys", Kind::Other},
        {"TRANSFORM Sum(A) SELECT B FROM T", Kind::Unknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(sqlscan::statementKind(c.sql), c.kind);
    }
}

TEST(SqlScan, SplitsStatementsOutsideQuotesCommentsAndTriggerBodies) {
    auto parts = sqlscan::splitStatements(
        "INSERT INTO T VALUES ('a;b'); -- one; two\n"
        "CREATE TRIGGER R AFTER INSERT ON T BEGIN UPDATE T SET A = CASE WHEN 1 THEN 2 END; "
        "DELETE FROM U; END;\n"
        "SELECT \"x;y\" FROM [z;w];;  /* ; */ ");
    // Semicolons within quotes, brackets, comments and the trigger body do not split, and the
    // empty statement after ";;" and the closing comment yield no part.
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0], "INSERT INTO T VALUES ('a;b')");
    EXPECT_EQ(parts[1].substr(0, 14), "CREATE TRIGGER");
    // The END of the CASE must not be taken for the end of the trigger, or its DELETE would become
    // a part of its own.
    EXPECT_EQ(parts[1].substr(parts[1].size() - 3), "END");
    EXPECT_EQ(parts[2], "SELECT \"x;y\" FROM [z;w]");
}

TEST(SqlScan, GivesTableDefinitionsTheTextAndAmountRules) {
    struct Case {
        const char* sql;
        const char* expected;
    };
    // A text column gets the NOCASE_ES collation unless it names one, and a declared length
    // becomes a check: TEXT(9) gives length(NIF) <= 9. The additions go after the column's own
    // clauses, before the comma, bracket or semicolon. CURRENCY changes its type name as well as
    // its collation. Other types, table constraints and CREATE TABLE AS pass through unchanged.
    const Case cases[] = {
        {"CREATE TABLE T (NIF TEXT(9) PRIMARY KEY, N INTEGER)",
         "CREATE TABLE T (NIF TEXT(9) PRIMARY KEY COLLATE NOCASE_ES CONSTRAINT \"MAXLEN_NIF\" "
         "CHECK (length(NIF) <= 9), N INTEGER)"},
        {"CREATE TABLE T ([Des Cas] VARCHAR(40) NOT NULL, M MEMO)",
         "CREATE TABLE T ([Des Cas] VARCHAR(40) NOT NULL COLLATE NOCASE_ES CONSTRAINT "
         "\"MAXLEN_Des Cas\" CHECK (length([Des Cas]) <= 40), M MEMO COLLATE NOCASE_ES)"},
        {"CREATE TABLE T (A TEXT COLLATE BINARY, I CURRENCY DEFAULT 0, "
         "PRIMARY KEY (A), CHECK (I > 0))",
         "CREATE TABLE T (A TEXT COLLATE BINARY, I CURRENCY_TEXT DEFAULT 0 COLLATE AMOUNT, "
         "PRIMARY KEY (A), CHECK (I > 0))"},
        {"ALTER TABLE T ADD COLUMN B TEXT(2);",
         "ALTER TABLE T ADD COLUMN B TEXT(2) COLLATE "
         "NOCASE_ES CONSTRAINT \"MAXLEN_B\" CHECK "
         "(length(B) <= 2);"},
        {"CREATE TABLE T AS SELECT * FROM U", "CREATE TABLE T AS SELECT * FROM U"},
        {"CREATE TABLE T (D DATE, F DOUBLE)", "CREATE TABLE T (D DATE, F DOUBLE)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(sqlscan::rewriteDefinitions(c.sql), c.expected);
    }
}

TEST(SqlScan, FindsComparisonsWithNullInConditionsOnly) {
    struct Case {
        const char* sql;
        const char* found;
    };
    // In SET, "= NULL" assigns and is valid, so the first case must report [A]=NULL and not
    // [B]=NULL. Conditions after ON count too, NULL may stand on either side, and the quoted text
    // 'NULL' is not a match. An empty result means none was found.
    const Case cases[] = {
        {"UPDATE [T] SET [B]=NULL, [C]='x' WHERE [A]=NULL", "[A]=NULL"},
        {"DELETE FROM T WHERE A = 1 AND NULL <> B", "NULL <> B"},
        {"SELECT * FROM T WHERE A IS NULL OR B = 'NULL'", ""},
        {"UPDATE T SET B = NULL WHERE A = 1", ""},
        {"INSERT INTO T VALUES (NULL, 1)", ""},
        {"SELECT * FROM T JOIN U ON T.K != NULL", "T.K != NULL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(sqlscan::nullComparison(c.sql), c.found);
    }
}

TEST(SqlScan, SplitsPlainSelectsAndRefusesTheRest) {
    auto p = sqlscan::splitSelect("SELECT T.A, T.B AS X FROM T WHERE (A > 1) ORDER BY 2;");
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(p.list, "T.A, T.B AS X");
    EXPECT_EQ(p.from, "T");
    // The rest starts at WHERE itself and loses the final semicolon, so the three pieces can be
    // put together again.
    EXPECT_EQ(p.rest, "WHERE (A > 1) ORDER BY 2");
    EXPECT_EQ(sqlscan::splitSelect("SELECT * FROM [D E] d").from, "[D E] d");
    // Each of these lacks the plain shape: distinct or grouped rows, a second table after a comma,
    // a USING join, a union, a parameter in the column list, another kind of statement, or no
    // FROM.
    for (const char* sql :
         {"SELECT DISTINCT A FROM T", "SELECT A FROM T GROUP BY A", "SELECT A FROM T, U",
          "SELECT A FROM T JOIN U USING (K)", "SELECT A FROM T UNION SELECT B FROM U",
          "SELECT :P FROM T", "UPDATE T SET A = 1", "SELECT 1"}) {
        SCOPED_TRACE(sql);
        EXPECT_FALSE(sqlscan::splitSelect(sql).ok);
    }
}

TEST(SqlScan, NamesAndLiterals) {
    EXPECT_EQ(sqlscan::plainName(" [NIF] "), "NIF");
    EXPECT_EQ(sqlscan::plainName("\"A B\""), "A B");
    // Tells a bare table name, brackets allowed, from a whole query.
    EXPECT_TRUE(sqlscan::isSingleName("[DECLARANTES]"));
    EXPECT_FALSE(sqlscan::isSingleName("SELECT * FROM T"));
    // The query starts after the AS that follows the view's column list; the later AS belongs to a
    // column and stays.
    EXPECT_EQ(sqlscan::viewQuery("CREATE VIEW V (A) AS SELECT X AS A FROM T"),
              "SELECT X AS A FROM T");
    EXPECT_EQ(sqlText("O'Neil"), "'O''Neil'");
    EXPECT_EQ(sqlName("NIF"), "[NIF]");
    // The "]" forces the double-quoted form, in which the inner quote is doubled.
    EXPECT_EQ(sqlName("a]\"b"), "\"a]\"\"b\"");
    EXPECT_EQ(sqlDate(Date::fromParts(2008, 12, 31)), "'2008-12-31'");
    // Single digits are padded to two, and the time appears because this value has one.
    EXPECT_EQ(isoDate(Date::fromParts(2008, 1, 2, 3, 4, 5)), "2008-01-02 03:04:05");
}

}  // namespace
}  // namespace korva::platform::db
