// The errors file: records written here and read back as the main program reads them, with
// the record engine and the layout of the reference database; descriptions cut into pieces
// on small layouts.
#include "printdesk/ClsGestorErrores.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "ledger/clsProcesadorFicheros.h"
#include "platform/db/database.h"
#include "platform/fs/files.h"
#include "platform/text/text.h"
#include "testing/support.h"

namespace korva::printdesk {
namespace {

namespace db = platform::db;
namespace text = platform::text;
using platform::Collection;

// A layout table of the errors file's shape whose description field has `width` characters.
std::string layoutSql(const std::string& table, int width) {
    // The fields before the description take 5+1+13+1+3+1+5+1 = 30 characters whatever the width,
    // so the description begins at character 31 in both small tables. A changed length here would
    // shift the position that DescriptionsAreCutAtBlanks reads from.
    const std::string head = "INSERT INTO " + table + " VALUES ('ERROR', ";
    return "CREATE TABLE " + table +
           " (TIPO_REG TEXT, ORDEN INTEGER, NOMBRE TEXT, TIPO_DATO TEXT, LONGITUD INTEGER,"
           " CONTADOR TEXT, VAL_DEF TEXT, DEFINE_REG TEXT, OBLIGATORIO TEXT, OBJETO TEXT,"
           " PROPIEDAD TEXT, DESCRIPCION TEXT, TIPO_VISOR TEXT);" +
           head + "10, 'CORRELATIVO', 'NUM', 5, '0', NULL, 'N', 'N', NULL, NULL, NULL, NULL);" +
           head + "20, 'S1', 'TXT', 1, '0', NULL, 'N', 'N', NULL, NULL, NULL, NULL);" + head +
           "30, 'REFERENCIA', 'TXT', 13, '0', NULL, 'N', 'N', NULL, NULL, NULL, NULL);" + head +
           "40, 'S2', 'TXT', 1, '0', NULL, 'N', 'N', NULL, NULL, NULL, NULL);" + head +
           "50, 'CODIGO', 'TXT', 3, '0', NULL, 'N', 'N', NULL, NULL, NULL, NULL);" + head +
           "60, 'S3', 'TXT', 1, '0', NULL, 'N', 'N', NULL, NULL, NULL, NULL);" + head +
           "70, 'TIPO_ERROR', 'TXT', 5, '0', NULL, 'N', 'N', NULL, NULL, NULL, NULL);" + head +
           "80, 'S4', 'TXT', 1, '0', NULL, 'N', 'N', NULL, NULL, NULL, NULL);" + head +
           "90, 'DESCRIPCION_ERROR', 'TXT', " + std::to_string(width) +
           ", '0', NULL, 'N', 'N', NULL, NULL, NULL, NULL);";
}

// Each test runs on its own temporary folder, which holds the databases and the errors file, so
// records appended by one test cannot turn up in another.
class ErrorsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A copy is opened, so that nothing a test does reaches the staged database that other
        // tests share.
        std::filesystem::copy_file(
            std::filesystem::path(korva::testing::stageDir()) / "QM480R08.MDB",
            dir.path() / "QM480R08.MDB");
        reference = db::OpenDatabase(dir.str() + "/QM480R08.MDB", false, true);
        small = db::CreateDatabase(dir.str() + "/small.mdb");
        small->Execute(layoutSql("LOG10", 10));
        small->Execute(layoutSql("LOG5", 5));
        // The table has the full set of columns and one well-formed row, but of type 'OTRO'.
        // Loading it therefore fails for the lack of an "ERROR" record and not for a malformed
        // table.
        small->Execute(
            "CREATE TABLE SIN_ERROR (TIPO_REG TEXT, ORDEN INTEGER, NOMBRE TEXT,"
            " TIPO_DATO TEXT, LONGITUD INTEGER, CONTADOR TEXT, VAL_DEF TEXT,"
            " DEFINE_REG TEXT, OBLIGATORIO TEXT, OBJETO TEXT, PROPIEDAD TEXT,"
            " DESCRIPCION TEXT, TIPO_VISOR TEXT);"
            "INSERT INTO SIN_ERROR VALUES ('OTRO', 10, 'CAMPO', 'TXT', 5, '0', NULL,"
            " 'N', 'N', NULL, NULL, NULL, NULL);");
        file = dir.str() + "/KVOERR.TXT";
    }

    // The main program's grave test: the layout of "MI_FORMATO_LOG", every non-blank line's
    // "TIPO_ERROR", trimmed, compared with "GRV".
    bool graveAsTheMainProgramReadsIt() {
        // A separate engine loads the layout from the database again, so the reading back does not
        // lean on any state of the object that wrote the records.
        clsProcesadorFicheros engine;
        EXPECT_TRUE(engine.booFormatos_Cargar(*reference, "MI_FORMATO_LOG"));
        for (const std::string& line : platform::fs::readLines(file)) {
            if (text::Trim(line).empty()) continue;
            // The type field is five characters wide, so "GRV" comes back as "GRV  " unless it is
            // trimmed.
            if (text::Trim(engine.strFTO_ExtraerCampo(line, "TIPO_ERROR", "", 0)) == "GRV")
                return true;
        }
        return false;
    }
    // The file is read anew at each call, so a test can look at it between two writes.
    std::vector<std::string> lines() { return platform::fs::readLines(file); }

    korva::testing::TempDir dir;
    db::DatabasePtr reference, small;
    std::string file;
    // This is a reference to the shared sink. Its boxes add up, so a test that counts the boxes of
    // several failures clears it before each count.
    platform::ui::ScriptedSink& boxes = korva::testing::sink();
};

TEST_F(ErrorsFileTest, RecordsReadBackByTheMainProgram) {
    ClsGestorErrores errors;
    errors.strFicheroErrores = file;
    ASSERT_TRUE(errors.booInicializar(*reference, "MI_FORMATO_LOG"));
    Collection list;
    ASSERT_TRUE(
        errors.booActualizarColeccionErrores(0, "094", "MEN", "Inicio del proceso", "", list));
    ASSERT_TRUE(
        errors.booActualizarColeccionErrores(3, "028", "AVI", "Fecha de firma", "REF3", list));
    ASSERT_TRUE(errors.booGrabarListaErrores(list));
    EXPECT_FALSE(graveAsTheMainProgramReadsIt());

    // The grave item is kept in a list of its own and written through booGrabarError, the path for
    // a single item. Its record must land behind the two that the list wrote, as the third.
    Collection grave;
    ASSERT_TRUE(errors.booActualizarColeccionErrores(4, "006", "GRV", "Periodo no valido",
                                                     "REF0000004", grave));
    ASSERT_TRUE(errors.booGrabarError(*grave.Item(1).toCollection()));
    EXPECT_TRUE(graveAsTheMainProgramReadsIt());

    const auto written = lines();
    ASSERT_EQ(written.size(), 3u);
    // 30 characters of leading fields and 100 of description make 130. With CR LF a record takes
    // 132 bytes, which gives the 396 bytes expected below.
    for (const auto& line : written) EXPECT_EQ(text::Len(line), 130);
    // The number is filled with zeros to five digits, and the reference is filled with blanks on
    // the right to 13 characters. A shorter value would otherwise move the fields behind it.
    EXPECT_EQ(written[1].substr(0, 30), "00003 REF3          028 AVI   ");
    EXPECT_EQ(written[2].substr(0, 30), "00004 REF0000004    006 GRV   ");
    EXPECT_EQ(text::Trim(written[2].substr(30)), "Periodo no valido");
    // Every record ends with CR LF.
    const std::string bytes = korva::testing::readFile(file);
    EXPECT_EQ(bytes.size(), 3u * 132u);
    EXPECT_EQ(bytes.substr(130, 2), "\r\n");
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(ErrorsFileTest, LongDescriptionGoesOnInContinuationRecords) {
    ClsGestorErrores errors;
    errors.strFicheroErrores = file;
    ASSERT_TRUE(errors.booInicializar(*reference, "MI_FORMATO_LOG"));
    // 230 characters: the first piece ends before the last blank within the first 101
    // characters; a rest that begins with a blank keeps it, and a rest without any other
    // blank within reach is cut at 100 characters.
    const std::string description =
        std::string(95, 'a') + " bbbb cccc " + std::string(120, 'd') + " fin";
    // The 95 letters and " bbbb" make exactly 100, and character 101 is a blank, so the first
    // piece is full. The rest has 130 characters and its last blank within reach is the sixth,
    // which gives " cccc". Of the next 125 only the leading blank is within reach, so 100 are cut
    // off hard and 25 remain: 100+5+100+25 = 230.
    Collection list;
    ASSERT_TRUE(errors.booActualizarColeccionErrores(7, "125", "GRV", description, "REF7", list));
    ASSERT_TRUE(errors.booGrabarListaErrores(list));
    const auto written = lines();
    ASSERT_EQ(written.size(), 4u);
    std::string joined;
    for (size_t i = 0; i < written.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(written[i].substr(0, 19), "00007 REF7         ");
        // Only the first record carries the real code and type. The further ones have "000" and
        // "-----", so one grave finding is not read as several.
        EXPECT_EQ(written[i].substr(19, 10), i == 0 ? " 125 GRV  " : " 000 -----");
        // Only the filling on the right is removed. The leading blank of a further piece is the
        // one at which the text was cut, and without it the joined text would lack a blank between
        // "bbbb" and "cccc".
        joined += text::RTrim(written[i].substr(30));
    }
    EXPECT_EQ(joined, description);
    EXPECT_EQ(written[0].substr(30), std::string(95, 'a') + " bbbb");
    EXPECT_EQ(written[1].substr(30), text::PadRight(" cccc", 100));
    EXPECT_EQ(written[2].substr(30), " " + std::string(99, 'd'));
    EXPECT_EQ(written[3].substr(30), text::PadRight(std::string(21, 'd') + " fin", 100));
    EXPECT_TRUE(graveAsTheMainProgramReadsIt());  // continuation types are not grave
    EXPECT_TRUE(boxes.shown().empty());
}

struct SplitCase {
    const char* table;
    const char* description;
    std::vector<const char*> pieces;
};
// In the third case the last blank among the first 11 characters is the sixth, so "aaaaa" goes
// first; the rest is cut the same way before its seventh character. In the fourth, character 11 is
// itself a blank, so a full piece of 10 fits. The last case shows that characters are counted:
// "año peñas" has 9 characters but 11 bytes in UTF-8, and a count of bytes would cut after "año".
const SplitCase kSplits[] = {
    {"LOG10", "corto", {"corto"}},
    {"LOG10", "diez letra", {"diez letra"}},
    {"LOG10", "aaaaa bbbbb ccccc", {"aaaaa", " bbbbb", " ccccc"}},
    {"LOG10", "abcdefghij klmnopqrstu", {"abcdefghij", " klmnopqrs", "tu"}},
    {"LOG5", "abcdefghijkl", {"abcde", "fghij", "kl"}},
    {"LOG10", "año peñas útil", {"año peñas", " útil"}},
};

TEST_F(ErrorsFileTest, DescriptionsAreCutAtBlanks) {
    for (const auto& c : kSplits) {
        SCOPED_TRACE(c.description);
        // Writing appends, so the records of the case before must go first or the count of lines
        // would be wrong. Removing a file that does not exist is no error, which covers the first
        // case.
        std::filesystem::remove(file);
        ClsGestorErrores errors;
        errors.strFicheroErrores = file;
        ASSERT_TRUE(errors.booInicializar(*small, c.table));
        Collection list;
        ASSERT_TRUE(
            errors.booActualizarColeccionErrores(1, "050", "GRV", c.description, "R", list));
        ASSERT_TRUE(errors.booGrabarListaErrores(list));
        const auto written = lines();
        ASSERT_EQ(written.size(), c.pieces.size());
        const int width = std::string(c.table) == "LOG5" ? 5 : 10;
        for (size_t i = 0; i < written.size(); ++i) {
            // Mid counts characters from 1, so 31 is the first one of the description. The piece
            // is filled up to the field's width because the record holds it that way, and a lost
            // leading blank would show here.
            EXPECT_EQ(text::Mid(written[i], 31), text::PadRight(c.pieces[i], width));
        }
    }
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(ErrorsFileTest, EmptyDescriptionWritesNothingAndSucceeds) {
    ClsGestorErrores errors;
    errors.strFicheroErrores = file;
    ASSERT_TRUE(errors.booInicializar(*reference, "MI_FORMATO_LOG"));
    Collection list;
    // The item itself is accepted into the list with its empty text. It yields no piece and hence
    // no record, and the write still counts as a success.
    ASSERT_TRUE(errors.booActualizarColeccionErrores(1, "098", "MEN", "", "R", list));
    EXPECT_TRUE(errors.booGrabarListaErrores(list));
    EXPECT_TRUE(lines().empty());
}

TEST_F(ErrorsFileTest, CallsAppendToTheFile) {
    korva::testing::TempDir other;
    // The line already there is not a full record. It must survive as it stands, which shows that
    // the file is neither emptied nor rewritten.
    platform::fs::writeLines(file, {"00009 PREVIO"});
    ClsGestorErrores errors;
    errors.strFicheroErrores = file;
    ASSERT_TRUE(errors.booInicializar(*reference, "MI_FORMATO_LOG"));
    Collection list;
    ASSERT_TRUE(errors.booActualizarColeccionErrores(1, "098", "MEN", "uno", "R", list));
    // The same item is written twice on purpose: writing does not use it up, and equal findings
    // are not merged, so two records follow the earlier line.
    ASSERT_TRUE(errors.booGrabarError(*list.Item(1).toCollection()));
    ASSERT_TRUE(errors.booGrabarError(*list.Item(1).toCollection()));
    const auto written = lines();
    ASSERT_EQ(written.size(), 3u);
    EXPECT_EQ(written[0], "00009 PREVIO");
}

TEST_F(ErrorsFileTest, FailuresAreShownAndNothingIsWritten) {
    ClsGestorErrores errors;
    errors.strFicheroErrores = file;
    ASSERT_TRUE(errors.booInicializar(*reference, "MI_FORMATO_LOG"));
    Collection list;
    ASSERT_TRUE(errors.booActualizarColeccionErrores(1, "098", "MEN", "uno", "R", list));
    ASSERT_TRUE(errors.booActualizarColeccionErrores(2, "099", "MEN", "dos", "R", list));

    // A list in place of an item: its entries cannot be read.
    EXPECT_FALSE(errors.booGrabarError(list));
    // The check stops the test if there is no box, since the loop below would pass on an empty
    // list without testing anything.
    ASSERT_FALSE(boxes.shown().empty());
    for (const auto& box : boxes.shown()) EXPECT_EQ(box.title, "Escribir Fichero Errores");
    // The five boxes match the five values of an item: number, code, type, description and
    // reference. The item below that lacks just its reference gives one box.
    EXPECT_EQ(boxes.shown().size(), 5u);
    EXPECT_TRUE(lines().empty());

    // An item without its reference stops the list; the earlier item stays written.
    boxes.clear();
    // toCollection gives access to the item inside the list, so the removal is seen when the list
    // is written. Item 1 is whole and is written before item 2 fails, hence the single line.
    list.Item(2).toCollection()->Remove("REFERENCIA");
    EXPECT_FALSE(errors.booGrabarListaErrores(list));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(lines().size(), 1u);

    // A file that cannot be opened.
    boxes.clear();
    errors.strFicheroErrores = dir.str() + "/no/such/folder/KVOERR.TXT";
    EXPECT_FALSE(errors.booGrabarListaErrores(list));
    ASSERT_EQ(boxes.shown().size(), 1u);
    // The title tells this failure from that of an unreadable item, which says "Escribir Fichero
    // Errores". The list still holds its broken second item, but with no open file a single box is
    // shown.
    EXPECT_EQ(boxes.shown()[0].title, "Grabar Error");
    errors.strFicheroErrores = "";
    // Item 1 is whole and was written before, so the empty path is the only thing that can make
    // this call fail.
    EXPECT_FALSE(errors.booGrabarError(*list.Item(1).toCollection()));
}

TEST_F(ErrorsFileTest, LayoutWithoutTheErrorRecordIsRefusedAtStart) {
    ClsGestorErrores errors;
    errors.strFicheroErrores = file;
    EXPECT_FALSE(errors.booInicializar(*small, "SIN_ERROR"));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "Formato De Errores");
    // Nothing that reads back as no finding is written without the layout.
    boxes.clear();
    Collection list;
    // Adding to a list needs no layout, so this succeeds even after the refused start. The refusal
    // takes effect at the write, where a caller that ignored the false result would otherwise lose
    // a grave finding unnoticed.
    ASSERT_TRUE(errors.booActualizarColeccionErrores(1, "006", "GRV", "grave", "R", list));
    EXPECT_FALSE(errors.booGrabarListaErrores(list));
    EXPECT_FALSE(boxes.shown().empty());
    EXPECT_TRUE(lines().empty());
    // A table that does not exist is refused like one without the record.
    EXPECT_FALSE(errors.booInicializar(*small, "NO_EXISTE"));
}

TEST_F(ErrorsFileTest, GraveExecutionErrorReachesTheMainProgram) {
    ClsGestorErrores errors;
    errors.strFicheroErrores = file;
    // The code is taken from this field and not from an argument, so it has to be set before
    // booGrabarErrorEjGrave is called.
    errors.strCodigoErroresEjecucion = "999";
    ASSERT_TRUE(errors.booInicializar(*reference, "MI_FORMATO_LOG"));
    ASSERT_TRUE(errors.booGrabarErrorEjGrave("Fallo de ejecución", "REF1"));
    EXPECT_TRUE(graveAsTheMainProgramReadsIt());
    // The number is 0, written "00000". The 30 bytes compared end before the description, so its
    // accented letter does not disturb the count.
    EXPECT_EQ(lines()[0].substr(0, 30), "00000 REF1          999 GRV   ");
}

}  // namespace
}  // namespace korva::printdesk
