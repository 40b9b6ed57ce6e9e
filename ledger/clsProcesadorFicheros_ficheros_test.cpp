// Whole data files, line output, layout descriptions and editing of the record engine.
#include <gtest/gtest.h>

#include "ledger/clsProcesadorFicheros.h"
#include "ledger/layout_testing.h"
#include "platform/print/printer.h"
#include "testing/support.h"

namespace korva {
namespace {

using platform::Collection;
using platform::CollectionPtr;
using testing::LayoutRow;
using testing::loadLayouts;

// INI / DEC / FIR records of a data file made of groups.
std::vector<LayoutRow> groupedLayouts() {
    // Each type is a record of 13 characters: the type in 1-3, NOMBRE in 4-11 and NUMERO in 12-13.
    // Only TIPO_REG carries defineReg, so the first three characters decide which format a line
    // belongs to.
    std::vector<LayoutRow> rows;
    for (const char* type : {"DEC", "FIR", "INI"}) {
        rows.push_back({.tipoReg = type,
                        .orden = 1,
                        .nombre = "TIPO_REG",
                        .tipoDato = "TXT",
                        .longitud = "3",
                        .valDef = type,
                        .defineReg = "S"});
        rows.push_back({.tipoReg = type,
                        .orden = 2,
                        .nombre = "NOMBRE",
                        .tipoDato = "TXT",
                        .longitud = "8",
                        .contador = "1",
                        .objeto = "DECLARANTE",
                        .propiedad = "NOMBRE"});
        rows.push_back({.tipoReg = type,
                        .orden = 3,
                        .nombre = "NUMERO",
                        .tipoDato = "NUM",
                        .longitud = "2",
                        .contador = "2",
                        .objeto = "DECLARANTE",
                        .propiedad = "NUMERO",
                        .descripcion = "Número"});
    }
    return rows;
}

// Turns a mixed collection into comparable texts: a nested collection becomes its count in
// brackets, so a split record of three fields reads "[3]".
std::vector<std::string> lines(Collection& c) {
    std::vector<std::string> out;
    for (auto& v : c) {
        out.push_back(v.isObject()
                          ? std::string("[") + std::to_string(v.toCollection()->Count()) + "]"
                          : v.toString());
    }
    return out;
}

CollectionPtr lineCollection(const std::vector<std::string>& texts) {
    auto c = Collection::make();
    for (const auto& t : texts) c->Add(t);
    return c;
}

// Gives each case a fresh engine with the DEC, FIR and INI layouts, a message sink and a temporary
// folder. The cases check the sink to prove that a call stayed silent or showed exactly the
// expected message.
class Files : public ::testing::Test {
protected:
    void SetUp() override {
        testing::sink();
        ASSERT_TRUE(loadLayouts(engine, groupedLayouts()));
        sink = &testing::sink();
    }
    // The keys are "K_" plus the field's contador, which is how strMAC_FTO finds its values. The
    // type itself comes from the default value: INI, "A", 1 gives "INI", "A" padded to eight
    // characters, and "01".
    std::string record(const char* type, const std::string& name, int number) {
        Collection values;
        values.Add(name, "K_1");
        values.Add(std::to_string(number), "K_2");
        return engine.strMAC_FTO(type, values);
    }
    clsProcesadorFicheros engine;
    platform::ui::ScriptedSink* sink = nullptr;
    korva::testing::TempDir dir;
};

TEST_F(Files, WritesADataFileByteForByteAndReadsItBack) {
    auto records = lineCollection({record("INI", "Añoranza", 1), record("DEC", "Peña", 2),
                                   record("DEC", "Zoë", 3), record("FIR", "€uro", 4)});
    const std::string path = dir.str() + "/KVODAT.TXT";
    ASSERT_TRUE(engine.booCOL_FTX(path, *records));
    // Each accented letter and the euro sign takes one byte in the file. The literal is broken
    // after \xF1 because the "a" that follows is a hexadecimal digit and would otherwise be read
    // as part of the escape.
    EXPECT_EQ(korva::testing::readFile(path),
              "INIA\xF1oranza01\r\nDECPe\xF1"
              "a    02\r\nDECZo\xEB     03\r\nFIR\x80uro    04\r\n");

    // Four records give twelve entries, not sixteen: the second DEC record follows another DEC, so
    // it opens no group and is not shown.
    Collection shown;
    engine.TratarFicheroDatos(path, shown);
    EXPECT_EQ(lines(shown),
              (std::vector<std::string>{
                  std::string(100, '-'), "    Formato: INI", std::string(100, '-'), "[3]",
                  std::string(100, '-'), "    Formato: DEC", std::string(100, '-'), "[3]",
                  std::string(100, '-'), "    Formato: FIR", std::string(100, '-'), "[3]"}));
    // Entry 8 closes the second block of four, so it holds the values of the first DEC record. The
    // name comes back with its letters restored and still padded to eight characters.
    EXPECT_EQ(shown.Item(8).toCollection()->Item(2).toString(), "Peña    ");

    // With the last argument true the final line break is left out. Each full line takes 13 bytes
    // and a break of 2, so the fourth record starts at offset 3 * 15 = 45.
    ASSERT_TRUE(engine.booCOL_FTX(path, *records, true));
    EXPECT_EQ(korva::testing::readFile(path).substr(45), "FIR\x80uro    04");
    EXPECT_TRUE(sink->shown().empty());
}

TEST_F(Files, ReadingStopsAtTheFirstRecordNoLayoutKnows) {
    // The line of blanks between INI and DEC is skipped, but XYZ belongs to no format and ends the
    // reading. Two blocks of four entries remain and the FIR record after XYZ is never reached.
    const std::string path =
        dir.write("datos.txt", record("INI", "A", 1) + "\n   \r\n" + record("DEC", "B", 2) +
                                   "\r\nXYZ\r\n" + record("FIR", "C", 3) + "\r\n");
    Collection shown;
    engine.TratarFicheroDatos(path, shown);
    EXPECT_EQ(shown.Count(), 8);

    // Without an INI record in front, neither DEC nor FIR counts as a change of group, so nothing
    // is shown. The count of zero also proves that the eight entries of the previous reading were
    // cleared.
    dir.write("dec.txt", record("DEC", "B", 2) + "\r\n" + record("FIR", "C", 3));
    engine.TratarFicheroDatos(dir.str() + "/dec.txt", shown);
    EXPECT_EQ(shown.Count(), 0);
    EXPECT_TRUE(sink->shown().empty());

    // A file that cannot be read does show a message, unlike a line no format knows.
    engine.TratarFicheroDatos(dir.str() + "/no.txt", shown);
    ASSERT_EQ(sink->shown().size(), 1u);
    EXPECT_EQ(sink->shown()[0].title, "Tratamiento Datos");
}

TEST_F(Files, WritingRefusesWhatCannotBeWritten) {
    auto one = lineCollection({"x"});
    EXPECT_FALSE(engine.booCOL_FTX(dir.str() + "/no/such/folder/f.txt", *one));
    ASSERT_EQ(sink->shown().size(), 1u);
    EXPECT_EQ(sink->shown()[0].title, "COL_FXT");

    sink->clear();
    // The first letter of the second line does not exist in the ANSI code page. The file is
    // written all the same with a question mark in its place, and only the false result and the
    // message tell of the loss. The message appears although the call goes through
    // booGenerarFichero.
    auto foreign = lineCollection({"ok", "ĉapelo"});
    EXPECT_FALSE(engine.booGenerarFichero(dir.str() + "/f.txt", *foreign));
    EXPECT_EQ(korva::testing::readFile(dir.str() + "/f.txt"), "ok\r\n?apelo\r\n");
    ASSERT_EQ(sink->shown().size(), 1u);
    EXPECT_EQ(sink->shown()[0].text,
              "La línea 2 tiene caracteres que no existen en la página de códigos ANSI.");

    // No lines is a valid input: the file is created with no bytes, not even a line break.
    Collection none;
    EXPECT_TRUE(engine.booCOL_FTX(dir.str() + "/empty.txt", none));
    EXPECT_EQ(korva::testing::readFile(dir.str() + "/empty.txt"), "");
}

TEST(clsProcesadorFicheros, SplitsSeparatedLines) {
    struct Case {
        const char* line;
        const char* separator;
        int16_t minimum;
        std::vector<std::string> values;
    };
    // The cases fix the edges of the split: a trailing separator adds no value but a blank after
    // it does, the minimum pads and never cuts, tabs and line breaks separate only when the
    // separator is empty, and a separator of two characters never matches.
    const Case kCases[] = {
        {"a; b ;c", ";", 0, {"a", "b", "c"}},
        {"a;b;", ";", 0, {"a", "b"}},
        {"a;b; ", ";", 0, {"a", "b", ""}},
        {"a;b;", ";", 4, {"a", "b", "", ""}},
        {"a;b;c", ";", 2, {"a", "b", "c"}},
        {"a\tb\nc d", "", 0, {"a", "b", "c d"}},
        {"x\ty;z", ";", 0, {"xy", "z"}},
        {"a;;b", ";;", 0, {"a;;b"}},
        {"", ";", 2, {"", ""}},
    };
    clsProcesadorFicheros engine;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.line);
        Collection values;
        // An old value is put in first, so the comparison fails if the split appends instead of
        // replacing.
        values.Add("viejo");
        EXPECT_TRUE(engine.booFSP_COL(c.line, values, c.separator, c.minimum));
        EXPECT_EQ(lines(values), c.values);
        Collection same;
        // The wrapper has to give the same values as booFSP_COL for each case.
        EXPECT_TRUE(engine.booDescomponerRegistro(c.line, same, c.separator, c.minimum));
        EXPECT_EQ(lines(same), c.values);
    }
}

TEST_F(Files, PrintsLinesOnOneDocumentUntilAskedToEndIt) {
    korva::testing::ensureQtApp();
    // The destructor puts the system printers back even when an ASSERT leaves the case early;
    // otherwise later cases would print to the recording ones.
    struct SystemPrintersAfterwards {
        ~SystemPrintersAfterwards() { platform::print::installSystemPrinters(); }
    } restore;
    auto& printed = platform::print::installRecordingPrinters();
    auto first = lineCollection({"uno", "dos"});
    auto second = lineCollection({"tres"});
    // The first call leaves its document open, so "tres", printed by the second call, lands on the
    // same document, which only then ends.
    EXPECT_TRUE(engine.booCOL_IMP(*first, false));
    EXPECT_TRUE(engine.booGenerarImpreso(*second, true));
    ASSERT_EQ(printed.documents().size(), 1u);
    EXPECT_TRUE(printed.documents()[0].ended);
    EXPECT_EQ(printed.lines(), (std::vector<std::string>{"uno", "dos", "tres"}));
    const auto& item = printed.documents()[0].pages[0].items[0];
    EXPECT_EQ(item.font.name + " " + std::to_string(static_cast<int>(item.font.size)),
              "Courier New 8");

    printed.clear();
    // An empty name prints each of the three formats as a document of its own.
    EXPECT_TRUE(engine.booFormato_A_Impresora(""));
    EXPECT_EQ(printed.documents().size(), 3u);
    EXPECT_TRUE(sink->shown().empty());
}

// --- Descriptions ------------------------------------------------------------------------------

TEST_F(Files, FormatReportLinesAndFile) {
    // These layouts replace the fixture's. IMPORTE has length 12 but runs from 4 to 19, 16
    // positions, because the NE+ type adds four marker characters around the digits; 3 + 16 gives
    // the record length of 19 in the last line of the report.
    ASSERT_TRUE(loadLayouts(engine, {{.tipoReg = "R",
                                      .orden = 1,
                                      .nombre = "TIPO",
                                      .tipoDato = "TXT",
                                      .longitud = "3",
                                      .valDef = "R"},
                                     {.tipoReg = "R",
                                      .orden = 2,
                                      .nombre = "IMPORTE",
                                      .tipoDato = "NE+",
                                      .longitud = "12",
                                      .contador = "125"}}));
    const std::string path = dir.str() + "/formatos.txt";
    // The name is given in lower case to show that the format is found regardless of case.
    ASSERT_TRUE(engine.booFormato_A_Fichero("r", path));
    EXPECT_EQ(korva::testing::readFile(path),
              std::string(100, '-') + "\r\n    Formato: R\r\n" + std::string(100, '-') + "\r\n" +
                  "    1     1     3     3       TXT  R         TIPO" + std::string(36, ' ') +
                  "\r\n" + "    2     4    19    12   125 NE+  0         IMPORTE" +
                  std::string(33, ' ') +
                  "\r\n\r\n    Formato: R  tiene longitud de Registro 19\r\n");
    // The same path is used again, so the empty content also shows that the earlier report was
    // overwritten and not kept.
    ASSERT_TRUE(engine.booFormato_A_Fichero("NINGUNO", path));
    EXPECT_EQ(korva::testing::readFile(path), "");
    EXPECT_TRUE(sink->shown().empty());
}

TEST_F(Files, GridRowsAndDescriptionRows) {
    Collection grid;
    grid.Add("viejo");
    engine.ResumenFormatos(grid);
    // Three formats of three fields give nine rows; the old entry is gone.
    ASSERT_EQ(grid.Count(), 9);
    EXPECT_EQ(grid.Item(1).toString(), "-\tTIPO_REG\tTXT\t3\tDEC\tS\t\t \t\t\t");
    EXPECT_EQ(grid.Item(3).toString(), "2\tNUMERO\tNUM\t2\t\t \tNúmero\t \tDECLARANTE\tNUMERO\t");

    Collection rows;
    engine.ObtenerDatosFormato("INI", rows);
    // The second call appends to the same collection, so there are six rows. A caller who wants
    // one format's rows must pass an empty collection.
    engine.ObtenerDatosFormato("INI", rows);
    ASSERT_EQ(rows.Count(), 6);
    // NUMERO starts at 12 because the type and the name before it take 3 + 8 = 11 positions.
    auto third = rows.Item(3).toCollection();
    EXPECT_EQ(third->Count(), 13);
    EXPECT_EQ(third->Item(1).toString() + " " + third->Item(2).toString() + " " +
                  third->Item(3).toString() + "-" + third->Item(4).toString() + " " +
                  third->Item(7).toString() + " " + third->Item(9).toString(),
              "INI 3 12-13 0 Número");

    // Field G is a group of two rows with one field each, X, between the plain fields A and B. The
    // field grid cannot show a group, so the call returns false with one message although the grid
    // does receive two rows.
    ASSERT_TRUE(loadLayouts(
        engine, {{.tipoReg = "T", .orden = 1, .nombre = "A", .tipoDato = "TXT", .longitud = "1"},
                 {.tipoReg = "T",
                  .orden = 2,
                  .nombre = "G",
                  .tipoDato = "2",
                  .longitud = "1",
                  .contador = "TAB"},
                 {.tipoReg = "T", .orden = 3, .nombre = "X", .tipoDato = "TXT", .longitud = "1"},
                 {.tipoReg = "T", .orden = 4, .nombre = "B", .tipoDato = "TXT", .longitud = "1"}}));
    Collection tableGrid;
    EXPECT_FALSE(engine.booGridCampos_Formato("T", tableGrid));
    EXPECT_EQ(tableGrid.Count(), 2);
    ASSERT_EQ(sink->shown().size(), 1u);
    EXPECT_EQ(sink->shown()[0].text, "Esta intentando cargar una Tabla en un Grid Campos");
}

TEST_F(Files, MasterListingConsumesTheSplitRecord) {
    std::string format;
    Collection mao;
    // The name goes in empty, so the format is identified from the record itself.
    ASSERT_TRUE(engine.booFTO_MAO(record("DEC", "Ana", 7), mao, format));
    Collection listing;
    ASSERT_TRUE(engine.booLstbox_Maestro_For("DEC", mao, listing));
    EXPECT_EQ(lines(listing), (std::vector<std::string>{
                                  std::string(100, '-'), "    Formato: DEC", std::string(100, '-'),
                                  " ", "    Objeto: DECLARANTE", " ",
                                  "    Propiedad  NOMBRE Ana     ", "    Propiedad  NUMERO 07"}));
    // The listing removes the values it prints, so the split record cannot be used again
    // afterwards; a second listing needs a new split.
    EXPECT_EQ(mao.Item("DECLARANTE").toCollection()->Count(), 0);
    EXPECT_TRUE(sink->shown().empty());
}

// --- Editing ---------------------------------------------------------------------------------

TEST_F(Files, EditingTheFormatSet) {
    Collection names;
    // Reads the names afresh at each call and joins them in the engine's order, each followed by a
    // blank.
    auto listed = [&] {
        engine.ColeccionFormato(names);
        std::string out;
        for (auto& n : names) out += n.toString() + " ";
        return out;
    };
    // The old name is matched regardless of case, and the new one is trimmed and put in upper
    // case. The renamed format keeps its place between DEC and INI.
    EXPECT_TRUE(engine.booModificarFormato("fir", " nuevo "));
    EXPECT_EQ(listed(), "DEC NUEVO INI ");
    EXPECT_EQ(engine.strFormato(record("DEC", "x", 1)), "DEC");

    // A rename to a name in use is refused and leaves the set as it was; the second of the two
    // messages names the clash.
    EXPECT_FALSE(engine.booModificarFormato("NUEVO", "ini"));
    EXPECT_EQ(listed(), "DEC NUEVO INI ");
    EXPECT_EQ(sink->shown().size(), 2u);
    EXPECT_EQ(sink->shown()[1].text, "El Formato INI definido existe");

    // A blank name is refused, and so is a name that differs from a loaded one only in case.
    EXPECT_FALSE(engine.booAgregarFormato(" "));
    EXPECT_TRUE(engine.booAgregarFormato(" otro "));
    EXPECT_FALSE(engine.booAgregarFormato("OTRO"));
    EXPECT_TRUE(engine.booBorrarFormato("nuevo"));
    EXPECT_FALSE(engine.booBorrarFormato("NUEVO"));
    // An added format goes to the end, and a removed one leaves no gap.
    EXPECT_EQ(listed(), "DEC INI OTRO ");

    // None of these formats has a group, hence the false result. The entry for DEC is there all
    // the same, with an empty text under "TAB".
    Collection withTables;
    withTables.Add("viejo");
    EXPECT_FALSE(engine.booFormat_Con_Sin_Tabla(withTables));
    EXPECT_EQ(withTables.Count(), 2);
    EXPECT_EQ(withTables.Item("DEC").toCollection()->Item("TAB").toString(), "");

    sink->clear();
    // Only one empty field may be pending in a format, so the second call is refused with a
    // message and the grid shows three fields plus one.
    engine.InsertarCampoVacio("DEC", "NUMERO");
    engine.InsertarCampoVacio("DEC", "NUMERO");
    Collection grid;
    engine.booGridCampos_Formato("DEC", grid);
    EXPECT_EQ(grid.Count(), 4);
    ASSERT_EQ(sink->shown().size(), 1u);
    EXPECT_EQ(sink->shown()[0].text, "No puede insertar dos Campos vacíos a la vez");
    engine.InsertarCampoVacio("NADA", "X");
    EXPECT_EQ(sink->shown().back().text, "No se encuentra el formato 'NADA'");
}

}  // namespace
}  // namespace korva
