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
