/*
 * Exercises the record engine from loading layout rows to generating, identifying, splitting,
 * verifying and correcting fixed-width records. Most cases share two sample layouts and the
 * records kA01 and kB01: one text is the expected result of several ways of building a record and
 * then the input for splitting it. The fixture loads the layouts into a fresh engine for each
 * case, and cases that need other layouts build their own engine. Messages go to a scripted sink,
 * whose contents are compared whole, so an unexpected message fails a case as surely as a missing
 * one. Layouts have to be loaded before records can be built or read.
 */
#include "ledger/clsProcesadorFicheros.h"

#include <gtest/gtest.h>

#include "ledger/ClsCampo.h"
#include "ledger/ClsFormato.h"
#include "ledger/RecordText.h"
#include "ledger/clsInformeErrores.h"
#include "ledger/clsInformeNota.h"
#include "ledger/layout_testing.h"
#include "testing/support.h"

namespace korva {
namespace {

using platform::Collection;
using platform::CollectionPtr;
using platform::Currency;
using testing::LayoutRow;
using testing::LayoutTable;
using testing::loadLayouts;

// A01: a plain record; B01: a record with a repeated group DET of 3 rows.
std::vector<LayoutRow> sampleLayouts() {
    // A01 takes 31 positions: 3 + 9 + 10 + 4 + 5, where IMPORTE has length 6 and four marker
    // characters more, and SALDO counts its sign within its length of 5. B01 takes 23: 3, then
    // three rows of 2 + 3, then 5. The row for DET is no field of its own: its tipoDato gives the
    // number of rows in the group and its longitud how many of the following layout rows belong to
    // it.
    return {
        {.tipoReg = "A01",
         .orden = 1,
         .nombre = "TIPO_REG",
         .tipoDato = "TXT",
         .longitud = "3",
         .contador = "0",
         .valDef = "A01",
         .defineReg = "S"},
        {.tipoReg = "A01",
         .orden = 2,
         .nombre = "NIF",
         .tipoDato = "TXT",
         .longitud = "9",
         .contador = "1",
         .obligatorio = "S",
         .objeto = "DECLARANTE",
         .propiedad = "NIF",
         .descripcion = "NIF del declarante"},
        {.tipoReg = "A01",
         .orden = 3,
         .nombre = "IMPORTE",
         .tipoDato = "NE+",
         .longitud = "6",
         .contador = "2",
         .objeto = "DEC110",
         .propiedad = "IMPORTE",
         .descripcion = "Importe"},
        {.tipoReg = "A01",
         .orden = 4,
         .nombre = "CANTIDAD",
         .tipoDato = "NUM",
         .longitud = "4",
         .contador = "3",
         .objeto = "DEC110",
         .propiedad = "CANTIDAD",
         .descripcion = "Cantidad"},
        {.tipoReg = "A01",
         .orden = 5,
         .nombre = "SALDO",
         .tipoDato = "NUM+-",
         .longitud = "5",
         .contador = "4",
         .objeto = "DEC110",
         .propiedad = "SALDO",
         .descripcion = "Saldo"},
        {.tipoReg = "B01",
         .orden = 1,
         .nombre = "TIPO_REG",
         .tipoDato = "TXT",
         .longitud = "3",
         .contador = "0",
         .valDef = "B01",
         .defineReg = "S"},
        {.tipoReg = "B01",
         .orden = 2,
         .nombre = "DET",
         .tipoDato = "3",
         .longitud = "2",
         .contador = "TAB"},
        {.tipoReg = "B01",
         .orden = 3,
         .nombre = "CODIGO",
         .tipoDato = "TXT",
         .longitud = "2",
         .contador = "11",
         .objeto = "LINEA",
         .propiedad = "CODIGO"},
        {.tipoReg = "B01",
         .orden = 4,
         .nombre = "VALOR",
         .tipoDato = "NUM",
         .longitud = "3",
         .contador = "12",
         .objeto = "LINEA",
         .propiedad = "VALOR"},
        {.tipoReg = "B01",
         .orden = 5,
         .nombre = "TOTAL",
         .tipoDato = "NUM",
         .longitud = "5",
         .contador = "13",
         .objeto = "DEC110",
         .propiedad = "TOTAL"},
    };
}

// Reads as A01, 12345678Z, *@+001500#, 0007 and -0042, which are the values of macA01 padded and
// marked.
const std::string kA01 = "A0112345678Z*@+001500#0007-0042";
// Only two of the three rows of DET are filled, AB with 005 and CD with 012. The third shows the
// defaults, two blanks and 000, before the total 00017.
const std::string kB01 = "B01AB005CD012  00000017";

// The values for kA01, keyed by "K_" plus the contador of each field. TIPO_REG is left out because
// its default value supplies it.
CollectionPtr macA01() {
    auto values = Collection::make();
    values->Add("12345678Z", "K_1");
    values->Add("1500", "K_2");
    values->Add("7", "K_3");
    values->Add("-42", "K_4");
    return values;
}

// Values inside a group are keyed by the field's name and not by its contador.
CollectionPtr detRow(const std::string& code, const std::string& value) {
    auto row = Collection::make();
    row->Add(code, "CODIGO");
    row->Add(value, "VALOR");
    return row;
}

// The group goes in under its own name as a collection of rows, and the plain field under its
// contador. At most four rows can be asked for, as the two arrays hold four entries; four is one
// more than DET accepts, which is what the overflow case needs.
CollectionPtr macB01(int rows = 2) {
    auto det = Collection::make();
    const char* codes[] = {"AB", "CD", "EF", "GH"};
    const char* values[] = {"5", "12", "1", "2"};
    for (int i = 0; i < rows; ++i) det->Add(detRow(codes[i], values[i]));
    auto all = Collection::make();
    all->Add(det, "DET");
    all->Add("17", "K_13");
    return all;
}

// Joins title and text of each message, so that one comparison checks the wording, the order and
// the number of messages.
std::vector<std::string> texts(const platform::ui::ScriptedSink& sink) {
    std::vector<std::string> out;
    for (const auto& s : sink.shown()) out.push_back(s.title + ": " + s.text);
    return out;
}

// Flattens a collection for comparison, with nested collections in parentheses. The bar is added
// only once there is some text, so an empty first value leaves no trace: "" and "a" give "a".
std::string joined(Collection& c) {
    std::string out;
    for (auto& v : c) {
        if (!out.empty()) out += '|';
        if (v.isObject()) {
            out += '(';
            out += joined(*v.toCollection());
            out += ')';
        } else {
            out += v.toString();
        }
    }
    return out;
}

// Gives each case an engine with the A01 and B01 layouts loaded and the sink that receives its
// messages.
class Engine : public ::testing::Test {
protected:
    void SetUp() override {
        testing::sink();
        ASSERT_TRUE(loadLayouts(engine, sampleLayouts()));
        sink = &testing::sink();
    }
    clsProcesadorFicheros engine;
    platform::ui::ScriptedSink* sink = nullptr;
};

// --- Loading ------------------------------------------------------------------------------

TEST_F(Engine, LoadsOneFormatPerTypeWithPositions) {
    Collection names;
    engine.ColeccionFormato(names);
    EXPECT_EQ(joined(names), "A01|B01");
    // Formats are found regardless of case. The length of 23 counts each of the three rows of DET.
    const auto& b01 = engine.colFormatos().Item("b01").as<ClsFormato>();
    EXPECT_EQ(b01->lnglongitud(), 23);
    EXPECT_EQ(engine.colFormatos().Item("A01").as<ClsFormato>()->lnglongitud(), 31);
    // The length of a field leaves out its markers: IMPORTE answers 6 although it fills ten
    // positions of the record.
    EXPECT_EQ(engine.lngLongitudCampo("A01", "", "IMPORTE"), 6);
    EXPECT_EQ(engine.lngLongitudCampo("B01", "DET", "VALOR"), 3);
    EXPECT_EQ(engine.lngContadorCampo("A01", "SALDO"), 4);
    EXPECT_EQ(engine.lngNumFilasTabla("B01", "DET"), 3);
    // Positions count from 1; those outside the range give an empty value and no message, which is
    // what lets describe() walk the formats until it finds none.
    EXPECT_EQ(engine.strNombreFormato(1).toString(), "A01");
    EXPECT_TRUE(engine.strNombreFormato(0).isEmpty());
    EXPECT_TRUE(engine.strNombreFormato(3).isEmpty());
    EXPECT_TRUE(sink->shown().empty());
}

TEST(clsProcesadorFicheros, LoaderAsksOneQueryForTheTypesAndOnePerType) {
    testing::sink();
    LayoutTable table(sampleLayouts());
    clsProcesadorFicheros engine;
    ASSERT_TRUE(engine.booFormatos_Cargar(table.query(), "MI_FORMATO_ENTRADA"));
    // One query for the list of types and one for each of the two types found. The exact text
    // matters, above all the ORDER BY, since field positions follow from the order of the rows.
    ASSERT_EQ(table.queries.size(), 3u);
    EXPECT_EQ(table.queries[0],
              "SELECT DISTINCT [TIPO_REG] FROM [MI_FORMATO_ENTRADA] ORDER BY [TIPO_REG]");
    EXPECT_EQ(table.queries[1],
              "SELECT * FROM [MI_FORMATO_ENTRADA]  WHERE [TIPO_REG]='A01' ORDER BY [ORDEN]");
}

// One layout table and what loading it should leave: the result, the formats as describe() prints
// them and the messages shown.
struct LoadCase {
    const char* name;
    std::vector<LayoutRow> rows;
    bool loaded;
    const char* formats;  // names and lengths
    std::vector<std::string> boxes;
};

LayoutRow txt(const char* type, int order, const char* name, const char* length = "2") {
    return {.tipoReg = type, .orden = order, .nombre = name, .tipoDato = "TXT", .longitud = length};
}
// Builds the row that opens a group, with the number of rows in tipoDato and the number of fields
// in longitud. The marker is written in lower case with a trailing blank on purpose, so the cases
// using it also show that it is recognised in that form.
LayoutRow tab(const char* type, int order, const char* name, const char* rows, const char* fields) {
    return {.tipoReg = type,
            .orden = order,
            .nombre = name,
            .tipoDato = rows,
            .longitud = fields,
            .contador = "tab "};
}

// Prints each format as name=length/number of fields, so R01=15/3 is a format 15 positions long
// with three fields at the top level. A group counts as one field there, whatever it contains.
std::string describe(clsProcesadorFicheros& engine) {
    std::string out;
    for (int16_t i = 1; !engine.strNombreFormato(i).isEmpty(); ++i) {
        auto f = engine.colFormatos().Item(i).as<ClsFormato>();
        out += (out.empty() ? "" : " ") + f->strNombre() + "=" + std::to_string(f->lnglongitud()) +
               "/" + std::to_string(f->colCampos().Count());
    }
    return out;
}

TEST(clsProcesadorFicheros, LoadingLayoutTables) {
    // A refused format or field is reported and skipped while the load still succeeds; a group
    // left without all its fields, or whose row has no length, makes it fail. In "group takes
    // LONGITUD rows" the length is 2 + 3 * (2 + 1) + 4 = 15. With the group left open, R02 is
    // loaded all the same, so a false result does not mean that nothing was loaded.
    const LoadCase kCases[] = {
        {"no rows", {}, true, "", {}},
        {"empty type skipped", {txt("", 1, "X"), txt("R01", 1, "A")}, true, "R01=2/1", {}},
        {"same type in other letters",
         {txt("R01", 1, "A"), txt("r01", 1, "B")},
         true,
         "R01=2/1",
         {"Error del Formato: Ya hay un formato con el mismo código"}},
        {"field name twice",
         {txt("R01", 1, "A"), txt("R01", 2, "a"), txt("R01", 3, "B")},
         true,
         "R01=4/2",
         {"Agregar Campo: This key is already associated with an element of this collection"}},
        {"group takes LONGITUD rows",
         {txt("R01", 1, "A"), tab("R01", 2, " det ", "3", "2"), txt("R01", 3, "X"),
          txt("R01", 4, "Y", "1"), txt("R01", 5, "B", "4")},
         true,
         "R01=15/3",
         {}},
        {"group expecting no fields",
         {tab("R01", 1, "G", "2", "0"), txt("R01", 2, "A"), txt("R01", 3, "B")},
         true,
         "R01=2/2",
         {"Gestor Ficheros: La tabla 'G' ya tiene los campos que necesita.",
          "Longitud Inicial Campo: Subscript out of range"}},
        {"group open at the end of its format",
         {tab("R01", 1, "G", "2", "3"), txt("R01", 2, "A"), txt("R02", 1, "B")},
         false,
         "R01=4/1 R02=2/1",
         {": No se cargó correctamente la tabla 'G' del formato 'R01'."}},
        {"group of empty fields",
         {tab("R01", 1, "G", "2", "1"), txt("R01", 2, "A", "0")},
         false,
         "R01=0/1",
         {"Establecer posiciones iniciales: La longitud de la fila no puede ser 0 en un campo de "
          "una tabla."}},
        {"group without a name",
         {tab("R01", 1, "", "2", "1"), txt("R01", 2, "A")},
         true,
         "R01=2/1",
         {}},
        {"group rows not a number",
         {tab("R01", 1, "G", "x", "1"), txt("R01", 2, "A"), txt("R01", 3, "B")},
         true,
         "R01=2/2",
         {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case, so that the messages compared are those of this load alone.
        auto& sink = testing::sink();
        clsProcesadorFicheros engine;
        EXPECT_EQ(loadLayouts(engine, c.rows), c.loaded);
        EXPECT_EQ(describe(engine), c.formats);
        EXPECT_EQ(texts(sink), c.boxes);
    }
}

TEST(clsProcesadorFicheros, FailedQueriesNameTheTableOrFormat) {
    auto& sink = testing::sink();
    clsProcesadorFicheros engine;
    LayoutTable noTable(sampleLayouts());
    // When the query for the types fails, the message carries the table name and the full query
    // text.
    noTable.failTypes = true;
    EXPECT_FALSE(engine.booFormatos_Cargar(noTable.query(), "NO_EXISTE"));
    ASSERT_EQ(sink.shown().size(), 1u);
    EXPECT_EQ(
        sink.shown()[0].text,
        "Error al recuperar los formatos de la tabla 'NO_EXISTE'.\r\nSELECT DISTINCT [TIPO_REG] "
        "FROM [NO_EXISTE] ORDER BY [TIPO_REG]");

    LayoutTable oneFails(sampleLayouts());
    // A failure in one format's fields does not stop the others: A01 stays in the set without
    // fields, B01 is complete, and the load as a whole returns false.
    oneFails.failFields = "A01";
    EXPECT_FALSE(engine.booFormatos_Cargar(oneFails.query(), "T"));
    EXPECT_EQ(describe(engine), "A01=0/0 B01=23/3");
    EXPECT_EQ(sink.shown()[1].text.rfind("Error al recuperar los campos del formato 'A01'.", 0),
              0u);
}

TEST(clsProcesadorFicheros, ASecondLoadReplacesTheFormats) {
    testing::sink();
    clsProcesadorFicheros engine;
    ASSERT_TRUE(loadLayouts(engine, sampleLayouts()));
    // The second load leaves only its own format; A01 and B01 are not merged with it.
    ASSERT_TRUE(loadLayouts(engine, {txt("ERROR", 1, "TIPO_ERROR", "3")}));
    EXPECT_EQ(describe(engine), "ERROR=3/1");
}

TEST(clsProcesadorFicheros, PositionsInRowsOfAGroup) {
    testing::sink();
    clsProcesadorFicheros engine;
    // A fills 1-3, the group 4-9 with two rows of 2 + 1 positions, and B 10-13, which makes 13 in
    // all.
    ASSERT_TRUE(
        loadLayouts(engine, {txt("P", 1, "A", "3"), tab("P", 2, "G", "2", "2"),
                             txt("P", 3, "X", "2"), txt("P", 4, "Y", "1"), txt("P", 5, "B", "4")}));
    auto format = engine.colFormatos().Item("P").as<ClsFormato>();
    EXPECT_EQ(format->lnglongitud(), 13);
    Collection rows;
    format->ObtenerDatosFormato(rows);
    std::vector<std::string> starts;
    for (auto& r : rows) {
        auto row = r.toCollection();
        // Item 8 is the field name, and items 3 and 4 its first and last position. Group fields
        // appear once for each row, with the whole first row ahead of the second.
        starts.push_back(row->Item(8).toString() + "@" + row->Item(3).toString() + "-" +
                         row->Item(4).toString());
    }
    EXPECT_EQ(starts,
              (std::vector<std::string>{"A@1-3", "X@4-5", "Y@6-6", "X@7-8", "Y@9-9", "B@10-13"}));
    auto& sink = testing::sink();
    // Y in row 2 lies at 4 + 3 + 2 = 9, and the ninth letter is "i". Rows count from 1, so row 0
    // and row 3 of a group of two are refused, each with its own message.
    EXPECT_EQ(engine.strFTO_ExtraerCampo("abcdefghijklm", "Y", "G", 2, "P"), "i");
    EXPECT_EQ(engine.strFTO_ExtraerCampo("abcdefghijklm", "Y", "G", 0, "P"), "");
    EXPECT_EQ(engine.strFTO_ExtraerCampo("abcdefghijklm", "Y", "G", 3, "P"), "");
    EXPECT_EQ(texts(sink),
              (std::vector<std::string>{
                  "Posición Inicial: Debe especificar el número de la fila del campo "
                  "que desea recuperar.",
                  "Posición Inicial: La tabla 'G' tiene 2 filas; no existe la fila 3."}));
}

// --- Generation ---------------------------------------------------------------------------

TEST_F(Engine, BuildsRecordsInEveryMode) {
    // The same record has to come out of values keyed by contador, listed by position, or grouped
    // by object and property. The name of the format may carry blanks and lower case.
    EXPECT_EQ(engine.strGenerarRegistro("A01", *macA01()), kA01);
    EXPECT_EQ(engine.strMAC_FTO(" a01 ", *macA01()), kA01);
    EXPECT_EQ(engine.strMAC_FTO("B01", *macB01()), kB01);

    Collection col;
    // Values given by position include the record type, because the list must have an entry for
    // TIPO_REG too.
    for (const char* v : {"A01", "12345678Z", "1500", "7", "-42"}) col.Add(v);
    EXPECT_EQ(engine.strCOL_FTO("A01", col), kA01);

    Collection mao;
    auto declarante = Collection::make();
    declarante->Add("12345678Z", "NIF");
    auto dec = Collection::make();
    dec->Add("1500", "IMPORTE");
    dec->Add("7", "CANTIDAD");
    dec->Add("-42", "SALDO");
    // Here the outer key is the field's objeto and the inner one its propiedad, so IMPORTE,
    // CANTIDAD and SALDO share one inner collection.
    mao.Add(declarante, "DECLARANTE");
    mao.Add(dec, "DEC110");
    EXPECT_EQ(engine.strMAO_FTO("A01", mao), kA01);
    EXPECT_TRUE(sink->shown().empty());

    // Every field at its default; the mandatory NIF is not asked for in this mode.
    EXPECT_EQ(engine.strMAVAC_FTO("A01"), "A01         *@+000000#0000+0000");
    // A group has no default of its own in this mode: without rows for DET there is no record at
    // all, only the message.
    EXPECT_EQ(engine.strGenerarRegistroValDefecto("B01"), "");
    EXPECT_EQ(texts(*sink),
              (std::vector<std::string>{
                  "Valor Fichero: No se encuentra la Tabla 'DET' en el objeto 'DET'."}));
}

TEST_F(Engine, MissingValuesTakeTheDefaultWithTheirMessages) {
    auto values = macA01();
    // A missing value is not fatal: CANTIDAD becomes 0000, the record is built, and the message
    // names the contador and the object.
    values->Remove("K_3");
    EXPECT_EQ(engine.strMAC_FTO("A01", *values), "A0112345678Z*@+001500#0000-0042");
    EXPECT_EQ(texts(*sink),
              (std::vector<std::string>{
                  "Valor Fichero: No se encuentra el contador '3' en el objeto 'DEC110'."}));

    sink->clear();
    // NIF is mandatory, so an empty value shows two messages, one for the missing obligatory value
    // and one for the contador. The record is still built, with nine blanks. The K_3 removed above
    // is still missing and is reported again.
    values->Item("K_1") = std::string();
    EXPECT_EQ(engine.strMAC_FTO("A01", *values), "A01         *@+001500#0000-0042");
    EXPECT_EQ(texts(*sink),
              (std::vector<std::string>{
                  "Carga Maestro: El campo NIFes obligatorio. No tiene valor",
                  "Valor Fichero: No se encuentra el contador '1' en el objeto 'DECLARANTE'.",
                  "Valor Fichero: No se encuentra el contador '3' en el objeto 'DEC110'."}));

    sink->clear();
    // A list that is too short fills the fields it reaches and leaves the rest at their defaults,
    // without messages. The keyed mode, by contrast, reports each missing value.
    Collection shortCol;
    shortCol.Add("A01");
    shortCol.Add("X");
    EXPECT_EQ(engine.strCOL_FTO("A01", shortCol), "A01X        *@+000000#0000+0000");
    EXPECT_TRUE(sink->shown().empty());
}

TEST_F(Engine, NoRecordWithoutValuesOrFormat) {
    Collection none;
    // An empty list counts as no data and gives no record, unlike a short one. An unknown format
    // shows two messages, one from MAC_FTO and one from the generation.
    EXPECT_EQ(engine.strCOL_FTO("A01", none), "");
    EXPECT_EQ(engine.strMAC_FTO("Z99", *macA01()), "");
    EXPECT_EQ(texts(*sink),
              (std::vector<std::string>{
                  "Generar Registro: Intenta generar un registro del tipo 'A01' sin datos.",
                  "MAC_FTO: Invalid procedure call or argument",
                  "Generar registro: No se encuentra el formato 'Z99'."}));
}

TEST_F(Engine, ARecordIsBuiltByTheFormatsLoadedNow) {
    // The formats found for earlier records are forgotten whenever the formats change: a
    // renamed, removed, added or reloaded format is found as it is now, also after many
    // names were looked for.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(engine.strMAC_FTO("Z" + std::to_string(i), *macA01()), "");
    // Each of the twenty unknown names shows two messages, hence forty.
    EXPECT_EQ(sink->shown().size(), 40u);
    sink->clear();
    EXPECT_EQ(engine.strMAC_FTO("A01", *macA01()), kA01);
    // After the rename the old name must fail and the new one must build the same record; a lookup
    // kept from the call just before would get both wrong.
    ASSERT_TRUE(engine.booModificarFormato("A01", "A02"));
    EXPECT_EQ(engine.strMAC_FTO("A01", *macA01()), "");
    EXPECT_EQ(engine.strMAC_FTO("A02", *macA01()), kA01);
    ASSERT_TRUE(engine.booBorrarFormato("A02"));
    EXPECT_EQ(engine.strMAC_FTO("A02", *macA01()), "");
    EXPECT_EQ(texts(*sink),
              (std::vector<std::string>{"MAC_FTO: Invalid procedure call or argument",
                                        "Generar registro: No se encuentra el formato 'A01'.",
                                        "MAC_FTO: Invalid procedure call or argument",
                                        "Generar registro: No se encuentra el formato 'A02'."}));
    // Z1 is looked up while it does not exist, so that a remembered failure would show once the
    // format is added.
    EXPECT_EQ(engine.strMAC_FTO("Z1", *macA01()), "");
    sink->clear();
    ASSERT_TRUE(engine.booAgregarFormato("Z1"));
    // The format now exists but has no fields. The record is still empty, and the missing message
    // is what tells this apart from an unknown format.
    EXPECT_EQ(engine.strMAC_FTO("Z1", *macA01()), "");
    EXPECT_TRUE(sink->shown().empty());
    EXPECT_EQ(engine.strMAC_FTO("B01", *macB01()), kB01);
    // The reload replaces B01 by a format with a single field of three characters and no default,
    // so the default record is three blanks.
    ASSERT_TRUE(loadLayouts(engine, {txt("B01", 1, "TIPO_REG", "3")}));
    EXPECT_EQ(engine.strMAVAC_FTO("B01"), "   ");
}

TEST_F(Engine, AValueItsFieldCannotHoldBuildsNoRecord) {
    auto values = macA01();
    // One value that does not fit makes the whole record empty; no partly built text is returned.
    values->Item("K_3") = std::string("12A");
    EXPECT_EQ(engine.strMAC_FTO("A01", *values), "");
    EXPECT_EQ(texts(*sink),
              (std::vector<std::string>{
                  "Formatear Valor Fichero: Intenta asignar un valor no numérico '12A' "
                  "en un campo numérico 'CANTIDAD'"}));

    std::string record = kA01;
    // CANTIDAD has no place for a sign, so "-1" is refused and the record stays as it was. "25" is
    // padded to 0025 and written over positions 23-26.
    EXPECT_FALSE(engine.booFTO_AsignarValor(record, "-1", "CANTIDAD", "", 0));
    EXPECT_EQ(record, kA01);
    EXPECT_TRUE(engine.booFTO_AsignarValor(record, "25", "CANTIDAD", "", 0));
    EXPECT_EQ(record, "A0112345678Z*@+001500#0025-0042");
}

TEST_F(Engine, GroupRowsBeyondTheGroupBuildNoRecord) {
    // With no rows given, the three rows take their defaults silently. Three rows fill the group
    // exactly, and a fourth makes the whole record fail instead of being dropped.
    EXPECT_EQ(engine.strMAC_FTO("B01", *macB01(0)), "B01  000  000  00000017");
    EXPECT_EQ(engine.strMAC_FTO("B01", *macB01(3)), "B01AB005CD012EF00100017");
    EXPECT_EQ(engine.strMAC_FTO("B01", *macB01(4)), "");
    EXPECT_EQ(texts(*sink),
              (std::vector<std::string>{
                  "Valor Fichero: La tabla 'DET' tiene 3 filas y los datos traen 4."}));
}

// --- Identification, splitting and reading fields --------------------------------------------

TEST_F(Engine, FindsTheFormatByItsIdentifyingFields) {
    // Only the identifying field decides, regardless of case and of the record's length: "a01
    // 45678Z*@" is an A01 although it is far too short, while "A0" does not fill the field and
    // matches nothing. Finding no format gives an empty name and no message.
    const std::pair<std::string, std::string> kCases[] = {
        {kA01, "A01"}, {"a01 45678Z*@", "A01"}, {"B01", "B01"}, {"C01xxxxx", ""}, {"", ""},
        {"A0", ""},
    };
    for (const auto& [record, format] : kCases) {
        SCOPED_TRACE(record);
        EXPECT_EQ(engine.strFormato(record), format);
    }
    EXPECT_TRUE(sink->shown().empty());
}

TEST_F(Engine, SplitsRecordsInEveryShape) {
    Collection col;
    ASSERT_TRUE(engine.booFTO_COL(kB01, col));
    // The split by position gives each row of the group as a collection of its own, between the
    // plain fields.
    EXPECT_EQ(joined(col), "B01|(AB|005)|(CD|012)|(  |000)|00017");

    Collection mac;
    std::string name;
    ASSERT_TRUE(engine.booFTO_MAC(kA01, mac, name));
    EXPECT_EQ(name, "A01");
    // The value keeps its markers, so it is not the "1500" the record was built from.
    EXPECT_EQ(mac.Item("K_2").toString(), "*@+001500#");
    // A01 has five fields, but TIPO_REG, with contador 0, gets no entry.
    EXPECT_EQ(mac.Count(), 4);
    // The name still holds A01 from the call before and wins over what the record says. Clear it
    // between calls if each record is to be identified by itself.
    const std::string otherType = "B01" + kA01.substr(3);
    ASSERT_TRUE(engine.booFTO_MAC(otherType, mac, name));  // named: read as an A01 record
    EXPECT_EQ(mac.Item("K_1").toString(), "12345678Z");

    Collection mao;
    // A name of blanks makes booFTO_MAO identify the record and write the name back.
    name = "  ";
    ASSERT_TRUE(engine.booFTO_MAO(kB01, mao, name));
    EXPECT_EQ(name, "B01");
    // The rows of the group come first as three entries, and the plain field TOTAL follows inside
    // the collection of its object, which is why it is read from item 4.
    EXPECT_EQ(joined(mao), "((AB|005))|((CD|012))|((  |000))|(00017)");
    EXPECT_EQ(mao.Item(4).toCollection()->Item("TOTAL").toString(), "00017");

    Collection map;
    ASSERT_TRUE(engine.booFTO_MAP(kA01, map));
    // One entry for each field with a contador other than 0, each made of object, property and
    // value.
    ASSERT_EQ(map.Count(), 4);
    EXPECT_EQ(joined(*map.Item(2).toCollection()), "DEC110|IMPORTE|*@+001500#");

    Collection pairs;
    ASSERT_TRUE(engine.booFTO_CamposValoresCOL(kB01, pairs));
    ASSERT_TRUE(engine.booFTO_CamposValoresCOL(kA01, pairs));
    // The second call appends. B01 gives eight pairs, the type, three rows of two fields and the
    // total, and A01 gives five. Group fields carry their row number in the name, so the fifth
    // pair is VALOR2.
    EXPECT_EQ(pairs.Count(), 8 + 5);
    EXPECT_EQ(joined(*pairs.Item(5).toCollection()), "VALOR2|012");
    EXPECT_TRUE(sink->shown().empty());
}

TEST_F(Engine, ARecordNoFormatAcceptsReadsAsNothing) {
    Collection col;
    // The old value has to disappear although the split fails, so that a caller cannot take it for
    // part of the record.
    col.Add("viejo");
    EXPECT_FALSE(engine.booFTO_COL("Z99xx", col));
    EXPECT_EQ(col.Count(), 0);
    EXPECT_EQ(engine.strFTO_ExtraerCampo("Z99xx", "TIPO_REG", "", 0), "");
    EXPECT_EQ(engine.lngFTO_ExtraerCampo("Z99xx", "TIPO_REG", "", 0), 0);
    EXPECT_TRUE(sink->shown().empty());

    // Unlike booFTO_MAO, booFTO_MAC takes a name of blanks for a name and shows an error. Only an
    // empty one makes it identify the record.
    std::string name = "  ";
    EXPECT_FALSE(engine.booFTO_MAC(kA01, col, name));
    EXPECT_EQ(texts(*sink),
              (std::vector<std::string>{"FTO_MAC: Invalid procedure call or argument"}));
}

TEST_F(Engine, ARecordOfAnotherLengthIsSplitAsFarAsItGoes) {
    // An editor that drops trailing blanks, or a short line, must not stop the reading: the
    // fields are read from what the record holds, the last one partly.
    Collection col;
    // CANTIDAD runs from 23 to 26, so a cut at 25 leaves "000" of its "0007", and SALDO is there
    // as an empty value. The count stays at five in spite of the cut.
    ASSERT_TRUE(engine.booFTO_COL(kA01.substr(0, 25), col));
    ASSERT_EQ(col.Count(), 5);
    EXPECT_EQ(col.Item(2).toString(), "12345678Z");
    EXPECT_EQ(col.Item(4).toString(), "000");
    EXPECT_EQ(col.Item(5).toString(), "");
    Collection mac;
    std::string name;
    // The extra character after the last field is ignored and does not end up in SALDO.
    ASSERT_TRUE(engine.booFTO_MAC(kA01 + "X", mac, name));
    EXPECT_EQ(joined(mac), "12345678Z|*@+001500#|0007|-0042");
    Collection pairs;
    // Twelve characters end exactly with NIF, so it is still read whole.
    ASSERT_TRUE(engine.booFTO_CamposValoresCOL(kA01.substr(0, 12), pairs));
    EXPECT_EQ(joined(*pairs.Item(2).toCollection()), "NIF|12345678Z");
    EXPECT_TRUE(sink->shown().empty());
    // Verifying a record still judges its length.
    Collection findings;
    EXPECT_FALSE(engine.booVerificarRegistro(kA01.substr(0, 25), findings, true));
    // A single field is read where the record holds it whole.
    EXPECT_EQ(engine.strFTO_ExtraerCampo(kA01.substr(0, 25), "NIF", "", 0), "12345678Z");
    // CANTIDAD is cut here, so reading it singly gives an empty text, where the split of the same
    // record gave "000".
    EXPECT_EQ(engine.strFTO_ExtraerCampo(kA01.substr(0, 25), "CANTIDAD", "", 0), "");
}

TEST_F(Engine, DuplicateCounterStopsTheKeyedSplit) {
    std::vector<LayoutRow> rows = sampleLayouts();
    // CANTIDAD gets the contador of IMPORTE, so both would be stored under K_2. The split stops at
    // the second one and keeps the values read before it, hence a false result with a collection
    // that is not empty.
    rows[3].contador = "2";
    ASSERT_TRUE(loadLayouts(engine, rows));
    Collection mac;
    std::string name;
    EXPECT_FALSE(engine.booFTO_MAC(kA01, mac, name));
    EXPECT_EQ(joined(mac), "12345678Z|*@+001500#");
    EXPECT_EQ(texts(*sink), (std::vector<std::string>{
                                "Carga Maestro: This key is already associated with an element of "
                                "this collection"}));
}

TEST_F(Engine, ReadsAndWritesSingleFields) {
    EXPECT_EQ(engine.strFTO_ExtraerCampo(kB01, "VALOR", "DET", 2), "012");
    // A group name of blanks counts as no group.
    EXPECT_EQ(engine.strFTO_ExtraerCampo(kA01, "IMPORTE", " ", 0), "*@+001500#");
    EXPECT_EQ(engine.lngFTO_ExtraerCampo(kA01, "SALDO", "", 0), -42);
    // The last argument sets the scale: 00017 reads as 0.17 with one and as 17 with zero.
    EXPECT_EQ(engine.curFTO_ExtraerCampo(kB01, "TOTAL", "", 0, Currency::fromLong(1)),
              Currency::parse("0.17"));
    EXPECT_EQ(engine.curFTO_ExtraerCampo(kB01, "TOTAL", "", 0, Currency()), Currency::fromLong(17));
    EXPECT_FALSE(engine.booFTO_ExtraerCampo(kA01, "CANTIDAD", "", 0));
    EXPECT_TRUE(sink->shown().empty());

    // The typed reads fall back to an empty text or 0 after showing a message, so the result alone
    // does not tell a failure from a real zero.
    EXPECT_EQ(engine.strFTO_ExtraerCampo(kA01, "", "", 0), "");
    EXPECT_EQ(engine.strFTO_ExtraerCampo(kA01, "NADA", "", 0), "");
    EXPECT_EQ(engine.lngFTO_ExtraerCampo(kA01, "NIF", "", 0), 0);
    EXPECT_EQ(texts(*sink),
              (std::vector<std::string>{
                  "Extraer Campo: Nombre de Campo vacío",
                  "Identificar Campo: El Nombre del Campo NADA no existe en el Formato A01",
                  "FTO_ExtraerCampo: Type mismatch"}));

    std::string record = kB01;
    // Row 3 of CODIGO starts at 4 + 2 * 5 = 14, right after CD012. Row 4 does not exist in DET, so
    // that call returns false.
    EXPECT_TRUE(engine.booFTO_AsignarValor(record, "zz", "CODIGO", "DET", 3));
    EXPECT_EQ(record, "B01AB005CD012zz00000017");
    EXPECT_FALSE(engine.booFTO_AsignarValor(record, "1", "CODIGO", "DET", 4));
    std::string shortRecord = "A01";
    // The format is given by name here. The record ends well before position 23 and is not filled
    // up to it: 0009 goes right behind the three characters there are.
    EXPECT_TRUE(engine.booFTO_AsignarValor(shortRecord, "9", "CANTIDAD", "", 0, "A01"));
    EXPECT_EQ(shortRecord, "A010009");
}

// --- Verification and correction ---------------------------------------------------------------

TEST_F(Engine, VerificationFindingsOnDamagedRecords) {
    // One record, whether plain numeric fields are checked, and the result and findings expected.
    struct Case {
        std::string record;
        bool numericChecks;
        bool valid;
        std::vector<std::string> findings;
    };
    // The number in a finding is the position where the field starts: 13 for IMPORTE, 23 for
    // CANTIDAD, 27 for SALDO, and 6 and 11 for VALOR in rows 1 and 2. With the numeric checks off,
    // the letter in CANTIDAD goes unreported while the one in IMPORTE is still found.
    const Case kCases[] = {
        {kA01, true, true, {}},
        {"A0112345678Z*@+0015X0#00a7-0042",
         true,
         false,
         {"IMPORTEContenido Alfanumerico en un Campo numérico  13",
          "CANTIDADContenido Alfanumerico en un Campo numérico  23"}},
        {"A0112345678Z*@+0015X0#00a7-0042",
         false,
         false,
         {"IMPORTEContenido Alfanumerico en un Campo numérico  13"}},
        {"A0112345678Z-@+001500*0007 0042",
         true,
         false,
         {"IMPORTEEl prefijo de campo no es correcto  13",
          "IMPORTEEl sufijo de campo no es correcto  13",
          "SALDOContenido Erroneo en un Campo numérico con signo 27"}},
        // A record is verified as far as it goes: the fields it does not reach read as empty
        // (a missing mandatory value, a missing prefix and suffix, an empty signed number) ...
        {"A01",
         true,
         false,
         {"El campo NIFes obligatorio. No tiene valor.",
          "IMPORTEEl prefijo de campo no es correcto  13",
          "IMPORTEEl sufijo de campo no es correcto  13",
          "SALDOContenido Erroneo en un Campo numérico con signo 27"}},
        // ... a last field cut short is what it holds, and what follows the last field is not
        // looked at.
        {"A0112345678Z*@+001500#0007-004", true, true, {}},
        {"A0112345678Z*@+001500#0007-0042 RESTO", true, true, {}},
        {"Z99", true, false, {"El registro no pertenece a ninguno de los formatos posibles."}},
        {"B01AB0x5CD01y  00000017",
         true,
         false,
         {"VALORContenido Alfanumerico en un Campo numérico  6",
          "VALORContenido Alfanumerico en un Campo numérico  11"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.record);
        Collection findings;
        EXPECT_EQ(engine.booVerificarRegistro(c.record, findings, c.numericChecks), c.valid);
        std::vector<std::string> got;
        for (auto& f : findings) got.push_back(f.toString());
        EXPECT_EQ(got, c.findings);
    }
    // Damage is reported only through the findings; verification shows no messages.
    EXPECT_TRUE(sink->shown().empty());
}

TEST_F(Engine, VerificationByNamedFormat) {
    Collection findings;
    std::string name;
    // An empty name is filled in with the format found, and a given name is binding: the same
    // record fails when it is checked as a B01.
    EXPECT_TRUE(engine.booVerificarRegistro_Extendida(kA01, findings, name));
    EXPECT_EQ(name, "A01");
    name = "B01";
    EXPECT_FALSE(engine.booVerificarRegistro_Extendida(kA01, findings, name));
    EXPECT_FALSE(
        engine.booFTO_VerificarRegistro("A0112345678Z*@+001500#000X-0042", findings, "A01"));
    // With a named format the finding about the field comes first and the general one that the
    // record fits no format comes last.
    EXPECT_EQ(findings.Item(findings.Count() - 1).toString(),
              "CANTIDADContenido Alfanumerico en un Campo numérico  23");
    EXPECT_EQ(findings.Item(findings.Count()).toString(),
              "El registro no pertenece a ninguno de los formatos posibles.");
    EXPECT_TRUE(sink->shown().empty());
}

TEST_F(Engine, CheckingAfterACorrectionFindsWhatAFreshCheckFinds) {
    // A correction of one text with one format, then a check of a text with a format: the
    // check's result and findings are those of a check on its own.
    const std::string damaged = "A0112345678Z*@+0015X0#00a70042 ";
    struct Caso {
        std::string corregido, formatoCorregido, comprobado, formatoComprobado;
    };
    // The pairs mix the same and different records and formats on both sides, damaged ones
    // included, so that anything kept from the correction would have a chance to show in the
    // check.
    const Caso casos[] = {
        {kA01, "A01", kA01, "A01"},    {kA01, "A01", kA01, "B01"},       {kA01, "A01", kB01, "B01"},
        {kA01, "A01", damaged, "A01"}, {damaged, "A01", damaged, "A01"}, {kB01, "B01", kB01, "A01"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.corregido + " " + c.formatoCorregido + " / " + c.comprobado + " " +
                     c.formatoComprobado);
        // The reference comes from an engine that has corrected nothing, while the fixture's
        // engine goes through all the pairs in turn and gathers whatever it keeps.
        clsProcesadorFicheros solo;
        ASSERT_TRUE(loadLayouts(solo, sampleLayouts()));
        Collection esperadas;
        std::string formato = c.formatoComprobado;
        const bool esperado = solo.booVerificarRegistro_Extendida(c.comprobado, esperadas, formato);

        Collection cambios, halladas;
        engine.strCorregirErroresFormato(c.corregido, c.formatoCorregido, cambios);
        formato = c.formatoComprobado;
        EXPECT_EQ(engine.booVerificarRegistro_Extendida(c.comprobado, halladas, formato), esperado);
        ASSERT_EQ(halladas.Count(), esperadas.Count());
        for (int32_t i = 1; i <= halladas.Count(); ++i)
            EXPECT_EQ(halladas.Item(i).toString(), esperadas.Item(i).toString());
    }
}

// The check that makes no text finds a record clean exactly when the verification finds
// nothing: clean, short and damaged records (content, prefix, suffix, a group's row, a missing
// mandatory value), with the numeric checks on and off, and never for a type outside the table,
// whose message only the verification shows.
TEST_F(Engine, TheCheckWithoutTextsFindsWhatTheVerificationFinds) {
    const std::string registros[] = {kA01,
                                     kA01.substr(0, 25),
                                     "A01",
                                     "A0112345678Z*@+0015X0#00a70042 ",
                                     "A0112345678Z**+001500#0007-0042",
                                     "A0112345678Z*@+001500@0007-0042",
                                     "A0112345678Z*@+001500#00a7-0042",
                                     kB01,
                                     "B01AB0x5CD012  00000017",
                                     "B01AB005CD012  0000001"};
    // Each record is tried with both formats, so an A01 text read as B01 is covered too: the
    // format is used directly and no identification comes first.
    for (const char* nombre : {"A01", "B01"}) {
        auto formato = engine.colFormatos().Item(nombre).as<ClsFormato>();
        for (const auto& r : registros) {
            for (bool numericos : {true, false}) {
                SCOPED_TRACE(std::string(nombre) + " " + r + " " + (numericos ? "1" : "0"));
                Collection halladas;
                const bool verificado =
                    formato->booVerificarRegistro(r, halladas, nullptr, numericos);
                // Both calls must be given the same numeric flag, as a record such as the one with
                // 00a7 has a finding only when it is on.
                EXPECT_EQ(formato->booSinHallazgos(RecordText(r), numericos),
                          verificado && halladas.Count() == 0);
            }
        }
    }
    EXPECT_TRUE(sink->shown().empty());
    clsProcesadorFicheros desconocido;
    // The data type XYZ is not one the engine knows. The check must then answer false, so that the
    // caller goes on to the full verification, and must itself show nothing.
    ASSERT_TRUE(loadLayouts(desconocido, {{.tipoReg = "X",
                                           .orden = 1,
                                           .nombre = "A",
                                           .tipoDato = "XYZ",
                                           .longitud = "2",
                                           .contador = "1"}}));
    auto formato = desconocido.colFormatos().Item("X").as<ClsFormato>();
    EXPECT_FALSE(formato->booSinHallazgos(RecordText("ab"), true));
    EXPECT_TRUE(sink->shown().empty());
}

TEST_F(Engine, CorrectionPutsDefaultsInWrongFields) {
    Collection changes;
    // A clean record comes back unchanged and with no changes listed, so the count tells whether
    // anything was corrected.
    EXPECT_EQ(engine.strCorregirErroresFormato(kA01, "A01", changes), kA01);
    EXPECT_EQ(changes.Count(), 0);

    // Three fields are wrong: a letter in IMPORTE, a letter in CANTIDAD, and SALDO, which reads
    // "0042 " and so has no sign in front. Each is replaced whole by its default, while the type
    // and NIF stay as they were.
    const std::string damaged = "A0112345678Z*@+0015X0#00a70042 ";
    EXPECT_EQ(engine.strCorregirErroresFormato(damaged, "A01", changes),
              "A0112345678Z*@+000000#0000+0000");
    ASSERT_EQ(changes.Count(), 3);
    // A change lists the message, the description of the field and the content found. The message
    // quotes the default with its markers, but the content is given without them.
    EXPECT_EQ(joined(*changes.Item(1).toCollection()),
              "Contenido no numérico, se asume '*@+000000#'.|Importe|0015X0");
    EXPECT_EQ(joined(*changes.Item(2).toCollection()),
              "Contenido no numérico, se asume '0000'.|Cantidad|00a7");
    EXPECT_EQ(joined(*changes.Item(3).toCollection()),
              "Contenido no numérico, se asume '+0000'.|Saldo|0042 ");
    EXPECT_TRUE(sink->shown().empty());

    // An unknown format gives an empty text and not the record, so a caller who assigns the result
    // back must test it first.
    EXPECT_EQ(engine.strCorregirErroresFormato(kA01, "Z99", changes), "");
    EXPECT_EQ(texts(*sink), (std::vector<std::string>{
                                "strCorregirErroresFormato: Invalid procedure call or argument"}));
}

TEST_F(Engine, CorrectionInPlaceLeavesWhatTheCopyingCorrectionGives) {
    // The record takes the text the copying correction returns, the same changes are listed,
    // and a format that is not loaded leaves the record as it was.
    const std::string damaged = "A0112345678Z*@+0015X0#00a70042 ";
    for (const auto& [record, format] : std::vector<std::pair<std::string, std::string>>{
             {kA01, "A01"}, {damaged, "A01"}, {damaged, "B01"}, {kB01, "B01"}, {kA01, "Z99"}}) {
        SCOPED_TRACE(record + " " + format);
        Collection copied, inPlace;
        const std::string expected = engine.strCorregirErroresFormato(record, format, copied);
        std::string corrected = record;
        // The result of the correction in place has to match whether the copying one returned a
        // text; it is true for a clean record as well.
        EXPECT_EQ(engine.correctFormatErrors(corrected, format, inPlace), !expected.empty());
        EXPECT_EQ(corrected, expected.empty() ? record : expected);
        // Counted with ASSERT because the loop below reads both collections by position.
        ASSERT_EQ(inPlace.Count(), copied.Count());
        for (int32_t i = 1; i <= copied.Count(); ++i)
            EXPECT_EQ(joined(*inPlace.Item(i).toCollection()),
                      joined(*copied.Item(i).toCollection()));
    }
}

TEST(clsProcesadorFicheros, CorrectionWritesADefaultThatIsAlreadyInFileForm) {
    testing::sink();
    clsProcesadorFicheros engine;
    ASSERT_TRUE(loadLayouts(engine, {{.tipoReg = "C",
                                      .orden = 1,
                                      .nombre = "IMPORTE",
                                      .tipoDato = "CENT",
                                      .longitud = "6",
                                      .contador = "1",
                                      .valDef = "12.5"},
                                     {.tipoReg = "C",
                                      .orden = 2,
                                      .nombre = "NUMERO",
                                      .tipoDato = "NUM",
                                      .longitud = "2",
                                      .contador = "2"}}));
    // A CENT field holds no content test: correct it through its neighbour.
    Collection changes;
    auto& sink = testing::sink();
    // Only NUMERO is wrong and becomes 00. IMPORTE holds 999999 and keeps it, so the default 12.5
    // is not seen in this record.
    EXPECT_EQ(engine.strCorregirErroresFormato("999999x1", "C", changes), "99999900");
    std::string record = "00000000";
    clsInformeErrores report;
    auto format = engine.colFormatos().Item("C").as<ClsFormato>();
    auto field = format->colCampos().Item("IMPORTE").as<ClsCampo>();
    report.Inicializar("C", record);
    // The default 12.5 is written as hundredths padded to the field's six positions: 1250 becomes
    // 001250, ahead of the untouched 00. The note's text is stored trimmed.
    report.AgregarNota(*field, 0, "000000", 2, " texto ", "@");
    EXPECT_EQ(report.strRegistroCorregido, "00125000");
    EXPECT_EQ(report.colNotas->Item(1).as<clsInformeNota>()->strDesCas, "texto");
    // This note has 1 where the first one had 2, and it does not raise the number of corrected
    // fields.
    report.AgregarNota(*field, 0, "", 1, "Falta dato obligatorio", "@");
    EXPECT_EQ(report.lngCorregidos(), 1);
    EXPECT_TRUE(sink.shown().empty());
}

// --- Round trips ----------------------------------------------------------------------------

// A marked type's text keeps its markers when split, and a repeated group is not split by
// counter: the values of such fields are the caller's to give back.
TEST_F(Engine, GenerateIdentifySplitGenerateRoundTrips) {
    const std::pair<std::string, CollectionPtr> kRecords[] = {{"A01", macA01()}, {"B01", macB01()}};
    for (const auto& [type, values] : kRecords) {
        SCOPED_TRACE(type);
        std::string record = engine.strMAC_FTO(type, *values);
        ASSERT_FALSE(record.empty());
        EXPECT_EQ(engine.strFormato(record), type);
        Collection mac;
        std::string name;
        ASSERT_TRUE(engine.booFTO_MAC(record, mac, name));
        EXPECT_EQ(name, type);
        // The split gives "*@+001500#" for K_2 while the generation expects the plain amount, so
        // the original value is put back. B01 has no K_2, hence the test.
        if (mac.Exists("K_2")) mac.Item("K_2") = values->Item("K_2");
        // The split by contador leaves the group out, so its rows are added again from the
        // original values; without them B01 could not be built.
        if (values->Exists("DET")) mac.Add(values->Item("DET"), "DET");
        EXPECT_EQ(engine.strMAC_FTO(type, mac), record);
    }
    EXPECT_TRUE(sink->shown().empty());
}

}  // namespace
}  // namespace korva
