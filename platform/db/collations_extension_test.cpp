// The loadable extension of the collations in the stock sqlite3 shell, on a copy of the
// staged data database: with it the shell sorts, compares and writes as the layer does;
// without it the shell refuses every statement that needs a collation.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "testing/support.h"

namespace korva::platform::db {
namespace {

class CollationsExtension : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy_file(korva::testing::stageDir() + "/QM480W08.MDB", database);
    }

    // What the shell writes (both streams) for the statements, and its exit code.
    std::string shell(const std::string& statements, bool withExtension) const {
        const std::string script = dir.str() + "/script.sql";
        std::ofstream(script, std::ios::binary) << statements;
        // Every path as one word of the shell, and the extension's as one argument of .load,
        // whatever blanks or quotes the folders hold.
        const auto palabra = [](const std::string& t) {
            std::string q = "'";
            for (char c : t) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
            return q + "'";
        };
        std::string command = "/usr/bin/sqlite3 -batch -bail";
        if (withExtension)
            command +=
                " -cmd " + palabra(".load \"" + korva::testing::stageDir() + "/korva_collations\"");
        command += " " + palabra(database) + " < " + palabra(script) + " 2>&1; echo \"exit $?\"";
        return korva::testing::commandOutput(command);
    }

    korva::testing::TempDir dir;
    const std::string database = dir.str() + "/QM480W08.MDB";
};

TEST_F(CollationsExtension, TheShellSortsComparesAndWritesAsTheProgram) {
    const std::string out = shell(
        "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('00000001R', 'MUÑOZ'), "
        "('00000002W', 'munoz'), ('00000003A', 'Murillo'), ('00000004G', 'ÁLVAREZ'), "
        "('00000005M', 'alonso');\n"
        "INSERT INTO DECLARANTES (NIF) VALUES ('00000001R');\n"
        "INSERT INTO DECLARACION110 (NIF, EJERCICIO, PERIODO, CONTADOR, RENDIM_PROC_CANT) "
        "VALUES ('00000001R', 2008, '1T', 1, '10.5'), ('00000001R', 2008, '2T', 2, '9.25'), "
        "('00000001R', 2008, '3T', 3, '-3');\n"
        "SELECT NOMBRE FROM PERSONAS ORDER BY NOMBRE;\n"
        "SELECT NIF FROM PERSONAS WHERE NOMBRE = 'alvarez';\n"
        "SELECT RENDIM_PROC_CANT FROM DECLARACION110 ORDER BY RENDIM_PROC_CANT;\n"
        "PRAGMA integrity_check;\n",
        true);
    EXPECT_EQ(out,
              "alonso\nÁLVAREZ\nmunoz\nMUÑOZ\nMurillo\n"
              "00000004G\n"
              "-3\n9.25\n10.5\n"
              "ok\n"
              "exit 0\n");
}

// An index under the amount order holds every row whatever the texts: numbers in any form by
// their value (equal values in the order of their rows), then the other texts by their bytes.
TEST_F(CollationsExtension, AnAmountIndexHoldsAndFindsEveryRow) {
    const std::string out = shell(
        "CREATE TABLE A (V TEXT COLLATE AMOUNT);\n"
        "CREATE INDEX A_V ON A (V);\n"
        "INSERT INTO A VALUES ('0.10000000000000000001'), ('1e-1'), ('0.1'), ('nan'), ('inf'), "
        "('-inf'), ('1'), ('1.0'), ('1E0'), ('-0'), ('0'), ('-0.1'), "
        "('9.99999999999999999999'), ('10'), ('1e1'), ('abc'), (''), (' 1'), ('0x10'), "
        "('1e400'), ('-1e400'), ('1e-400'), ('0.3'), ('0.30000000000000004'), "
        "('1e100000000000000000000'), ('NaN');\n"
        "PRAGMA integrity_check;\n"
        // Each row through the index, and as many rows as a walk through the table finds.
        "SELECT count(*) FROM A AS x WHERE "
        "(SELECT count(*) FROM A INDEXED BY A_V WHERE V = x.V) = 0 OR "
        "(SELECT count(*) FROM A INDEXED BY A_V WHERE V = x.V) <> "
        "(SELECT count(*) FROM A NOT INDEXED WHERE V = x.V);\n"
        "SELECT group_concat(V, '|') FROM (SELECT V FROM A ORDER BY V, rowid);\n"
        "SELECT count(*) FROM A WHERE V = '0.100';\n"
        "SELECT count(*) FROM A WHERE V > 'inf';\n"
        "DELETE FROM A WHERE V = '1';\n"
        "DELETE FROM A WHERE V = 'nan';\n"
        "UPDATE A SET V = '2e-1' WHERE V = '0.10000000000000000001';\n"
        "PRAGMA integrity_check;\n"
        "SELECT group_concat(V, '|') FROM (SELECT V FROM A INDEXED BY A_V WHERE V < 1 "
        "ORDER BY V, rowid);\n",
        true);
    EXPECT_EQ(out,
              "ok\n"
              "0\n"
              "-1e400|-0.1|-0|0|1e-400|1e-1|0.1|0.10000000000000000001|0.3|"
              "0.30000000000000004|1|1.0|1E0|9.99999999999999999999|10|1e1|1e400|"
              "1e100000000000000000000||"
              " 1|-inf|0x10|NaN|abc|inf|nan\n"
              "2\n"
              "1\n"
              "ok\n"
              "-1e400|-0.1|-0|0|1e-400|1e-1|0.1|2e-1|0.3|0.30000000000000004\n"
              "exit 0\n");
}

// A text index with one text of 20 MB that differs from the others at its first letters:
// every row stays in order and is found.
TEST_F(CollationsExtension, ATextIndexWithOneLongTextHoldsEveryRow) {
    const std::string out = shell(
        "CREATE TABLE T (V TEXT COLLATE NOCASE_ES);\n"
        "CREATE INDEX T_V ON T (V);\n"
        "INSERT INTO T VALUES (replace(hex(zeroblob(10000000)), '00', 'é'));\n"
        "INSERT INTO T SELECT 'É' || n FROM (WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL "
        "SELECT n + 1 FROM c WHERE n < 200) SELECT n FROM c);\n"
        "PRAGMA integrity_check;\n"
        "SELECT count(*) FROM T INDEXED BY T_V WHERE V = 'e150';\n"
        "SELECT length(V) FROM T INDEXED BY T_V WHERE V > 'ee' ORDER BY V;\n"
        "SELECT count(*) FROM T INDEXED BY T_V WHERE V < 'ee';\n",
        true);
    EXPECT_EQ(out, "ok\n1\n10000000\n200\nexit 0\n");
}

TEST_F(CollationsExtension, WithoutItTheShellRefusesClearly) {
    const char* statements[] = {
        "SELECT NOMBRE FROM PERSONAS ORDER BY NOMBRE;",
        "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('00000001R', 'MUÑOZ');",
        "SELECT count(*) FROM PERSONAS;",
    };
    const std::string before = korva::testing::readFile(database);
    for (const char* sql : statements) {
        SCOPED_TRACE(sql);
        const std::string out = shell(sql, false);
        EXPECT_NE(out.find("no such collation sequence: NOCASE_ES"), std::string::npos) << out;
        EXPECT_EQ(out.find("exit 0"), std::string::npos) << out;
    }
    EXPECT_EQ(korva::testing::readFile(database), before);
}

}  // namespace
}  // namespace korva::platform::db
