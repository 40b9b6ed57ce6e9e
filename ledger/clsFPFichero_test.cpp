/*
 * Runs the user-defined formats against small settings files written to a temporary directory. The
 * fixture loads one description with two formats, CAB and DET, whose odd values exercise defaults
 * and normalisation; its tests then split, validate, build, save and replace fields on that loaded
 * object. The remaining tests stand alone: failing loads, single field values, and conversion from
 * the record engine. Messages go to a scripted sink, so the tests can check what was shown as well
 * as what was returned.
 */
#include "ledger/clsFPFichero.h"

#include <gtest/gtest.h>

#include "ledger/clsFPCampo.h"
#include "ledger/clsFPFormato.h"
#include "ledger/clsProcesadorFicheros.h"
#include "ledger/layout_testing.h"
#include "platform/ini/ini.h"
#include "testing/support.h"

namespace korva {
namespace {

using platform::Collection;
using testing::LayoutRow;

// The irregular values are deliberate inputs: " cab " and "0045" are to be brought to key form,
// "2abc" and "x" are counters that are not plain numbers, and several keys are absent so that
// defaults apply. CAB's fields cover positions 1 to 8 without a gap; DET leaves 4 to 9 uncovered.
const char* const kDescription =
    "[General]\r\nDES_CAS=Fichero de prueba\r\nDES_EUS=Proba\r\nNUM_FORMATOS=2\r\n"
    "[Formato01]\r\nNOMBRE=CAB\r\nDES_CAS=Cabecera\r\nNUM_CAMPOS=2\r\n"
    "[Formato01_Campo01]\r\nNOMBRE=TIPO\r\nCLAVE=S\r\nTIPO=TXT\r\nP_INICIAL=1\r\nLONGITUD=3\r\n"
    "VDEF= cab \r\nCONTADOR=1\r\n"
    "[Formato01_Campo02]\r\nNOMBRE=NUMERO\r\nTIPO=NUM\r\nP_INICIAL=4\r\nLONGITUD=5\r\n"
    "OBLIGATORIO=S\r\nCONTADOR=2abc\r\n"
    "[Formato02]\r\nNOMBRE=DET\r\nNUM_CAMPOS=2\r\n"
    "[Formato02_Campo01]\r\nNOMBRE=TIPO\r\nCLAVE=S\r\nTIPO=NUM\r\nP_INICIAL=1\r\nLONGITUD=3\r\n"
    "VDEF=0045\r\nCONTADOR=1\r\n"
    "[Formato02_Campo02]\r\nNOMBRE=TEXTO\r\nP_INICIAL=10\r\nLONGITUD=5\r\nIMPORTABLE=N\r\n"
    "CONTADOR=x\r\n";

// Gives the object held in the list rather than a copy, so a change made through the pointer is
// seen by later saves.
std::shared_ptr<clsFPFormato> format(clsFPFichero& file, const char* name) {
    return file.colFormatos->Item(name).as<clsFPFormato>();
}
std::shared_ptr<clsFPCampo> field(clsFPFichero& file, const char* formatName, const char* name) {
    return format(file, formatName)->colCampos->Item(name).as<clsFPCampo>();
}

// Turns a collection into one comparable line, such as "TIPO=cab|NUMERO=00012". An item without a
// key shows its value alone, which suits error lists and description items.
std::string joined(Collection& c) {
    std::string out;
    for (int32_t i = 1; i <= c.Count(); ++i) {
        if (i > 1) out += '|';
        if (!c.Key(i).empty()) out += c.Key(i) + "=";
        out += c.Item(i).toString();
    }
    return out;
}

class UserFormats : public ::testing::Test {
protected:
    void SetUp() override {
        sink = &korva::testing::sink();
        path = dir.write("formatos.ini", kDescription);
        ASSERT_TRUE(file.booCargar(path));
        // Loading must be silent, so any message a test finds later comes from that test's own
        // calls.
        ASSERT_TRUE(sink->shown().empty());
    }
    korva::testing::TempDir dir;
    std::string path;
    clsFPFichero file;
    platform::ui::ScriptedSink* sink = nullptr;
};

TEST_F(UserFormats, LoadsFormatsAndFieldsWithTheirDefaults) {
    EXPECT_EQ(file.strFichero(), path);
    EXPECT_EQ(file.strDescripcionCAS, "Fichero de prueba");
    ASSERT_EQ(file.colFormatos->Count(), 2);
    // The length is the last position a field reaches: 4 + 5 - 1 = 8 for CAB and 10 + 5 - 1 = 14
    // for DET, the gap included.
    EXPECT_EQ(format(file, "CAB")->lnglongitud(), 8);
    EXPECT_EQ(format(file, "DET")->lnglongitud(), 14);
    EXPECT_EQ(format(file, "DET")->lngNumero, 2);
    EXPECT_EQ(format(file, "DET")->strDescripcionEUS, "@");
    auto tipo = field(file, "CAB", "TIPO");
    // Read as " cab ", then trimmed and put in capitals because the field is TXT; DET's "0045"
    // becomes "45" below because its field is NUM.
    EXPECT_EQ(tipo->strValorDefecto, "CAB");
    EXPECT_TRUE(tipo->booClave);
    EXPECT_TRUE(tipo->booImportable);
    EXPECT_TRUE(tipo->booModificable);
    EXPECT_EQ(tipo->strDescripcionEUS, "@");
    // The leading number of "2abc" is enough for a counter.
    EXPECT_EQ(field(file, "CAB", "NUMERO")->lngContador, 2);
    EXPECT_EQ(field(file, "CAB", "NUMERO")->lngNumero, 2);
    EXPECT_EQ(field(file, "DET", "TIPO")->strValorDefecto, "45");
    // "x" has no leading number and gives 0 without failing the load. This section has no TIPO
    // either, hence "TXT" on the next line.
    EXPECT_EQ(field(file, "DET", "TEXTO")->lngContador, 0);
    EXPECT_EQ(field(file, "DET", "TEXTO")->strTipo, "TXT");
}

TEST_F(UserFormats, FindsTheFormatAndSplitsTheRecord) {
    Collection values;
    std::string name;
    // Lower case still finds CAB, whose default is "CAB", but the value comes back as it stands in
    // the record.
    EXPECT_TRUE(file.booRecuperarValoresRegistro("cab00012", values, name, true));
    EXPECT_EQ(name, "CAB");
    EXPECT_EQ(joined(values), "TIPO=cab|NUMERO=00012");

    name.clear();
    Collection errors;
    // "045" fits the default "45" because NUM keys compare as numbers. TEXTO has IMPORTABLE=N and
    // is left out, so one value remains, under the key made from its counter.
    EXPECT_TRUE(file.booFTO_MAC("045zzzzzzabcde", values, name, true, false, &errors));
    EXPECT_EQ(name, "DET");
    EXPECT_EQ(joined(values), "K_1=045");
    EXPECT_EQ(errors.Count(), 0);
    name.clear();
    // Asking for the values that are not importable adds TEXTO, cut from positions 10 to 14. The
    // values of the call before are gone.
    EXPECT_TRUE(file.booRecuperarValoresRegistro("045zzzzzzabcde", values, name, false, true));
    EXPECT_EQ(joined(values), "TIPO=045|TEXTO=abcde");

    name.clear();
    // Marks the collection before a search that fails: the two values from the last call and this
    // one make the three counted below.
    values.Add("se queda", "X");
    EXPECT_FALSE(file.booRecuperarValoresRegistro("XYZ", values, name, true, false, &errors));
    EXPECT_EQ(joined(errors), "El registro no pertenece a ninguno de los formatos posibles");
    EXPECT_EQ(values.Count(), 3);

    // With a name given, a record that carries DET's key is accepted as CAB; validation is off
    // here.
    name = "CAB";
    EXPECT_TRUE(file.booRecuperarValoresRegistro("045zzzzzzabcde", values, name, false));
    EXPECT_TRUE(sink->shown().empty());
}

TEST_F(UserFormats, ValidatesTheValuesOfARecord) {
    struct Case {
        const char* record;
        bool valid;
        const char* errors;
    };
    // NUMERO covers positions 4 to 8 and is mandatory. "00000" counts as missing. "12A45" has
    // digits before the letter, so only the type is wrong. From "CAB -1234" the field takes "
    // -123", leaving the 4 outside; its first character is already no digit, so both errors are
    // reported, the mandatory one first.
    const Case kCases[] = {
        {"CAB00012", true, ""},
        {"CAB00000", false, "Campo obligatorio vacío: 'NUMERO'."},
        {"CAB12A45", false,
         "El campo 'NUMERO' es númerico, pero tiene contenido alfanumérico: '12A45'."},
        {"CAB -1234", false,
         "Campo obligatorio vacío: 'NUMERO'.|El campo 'NUMERO' es númerico, pero tiene contenido "
         "alfanumérico: ' -123'."},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.record);
        Collection values;
        Collection errors;
        std::string name;
        // The values are keyed by counter here, yet the messages name the field, because
        // validation makes its own split by name.
        EXPECT_EQ(file.booFTO_MAC(c.record, values, name, true, false, &errors), c.valid);
        EXPECT_EQ(joined(errors), c.errors);
    }
    EXPECT_TRUE(sink->shown().empty());
}

TEST_F(UserFormats, BuildsRecordsFromValuesByName) {
    Collection values;
    values.Add("cab", "TIPO");
    values.Add("42", "NUMERO");
    // The blanks around the format's name are trimmed, 42 is filled to five digits, and "cab"
    // keeps its case, since capitals belong to the key form only.
    EXPECT_EQ(file.strGenerarRegistro(" CAB ", values), "cab00042");
    Collection det;
    // The key "tipo" finds the field TIPO, so case does not matter. In the result "45" is filled
    // to "045", positions 4 to 9 stay blank, and "ab" gets three blanks.
    det.Add("45", "tipo");
    det.Add("ab", "TEXTO");
    EXPECT_EQ(file.strGenerarRegistro("DET", det), "045      ab   ");
    EXPECT_EQ(file.strGenerarRegistro("NADA", det), "");
    // The unknown format is reported once, by the guarded lookup, and no field is tried.
    ASSERT_EQ(sink->shown().size(), 1u);
    EXPECT_EQ(sink->shown()[0].title, "Generar Registro");
}

TEST_F(UserFormats, WritesTheDescriptionAndReadsItBack) {
    const std::string copy = dir.str() + "/copia.ini";
    ASSERT_TRUE(file.booGuardar(copy));
    clsFPFichero again;
    ASSERT_TRUE(again.booCargar(copy));
    EXPECT_EQ(platform::ini::readString(copy, "Formato01_Campo02", "OBLIGATORIO", ""), "S");
    // The default is saved in the key form it took on loading, so the "0045" of the first file is
    // not restored.
    EXPECT_EQ(platform::ini::readString(copy, "Formato02_Campo01", "VDEF", ""), "45");
    // LMAX was absent and loaded as 0; saving writes that 0 out.
    EXPECT_EQ(platform::ini::readString(copy, "Formato01_Campo01", "LMAX", ""), "0");
    Collection a, b;
    file.ObtenerDatosFormato("DET", a);
    again.ObtenerDatosFormato("DET", b);
    ASSERT_EQ(a.Count(), 2);
    EXPECT_EQ(joined(*a.Item(2).toCollection()), joined(*b.Item(2).toCollection()));
    // Two leading items come from the format; the other eleven are those a field appends, with the
    // length 5 in two places and the import mark at the end.
    EXPECT_EQ(joined(*a.Item(2).toCollection()),
              "DET|2|10|14|5|TXT||TEXTO||False|False|5|IMPORTACION_OCULTO");

    // Fewer formats than the file held: the later sections stay but are not read again.
    file.colFormatos->Remove("DET");
    ASSERT_TRUE(file.booGuardar(copy));
    EXPECT_EQ(platform::ini::readString(copy, "Formato02", "NOMBRE", ""), "DET");
    ASSERT_TRUE(again.booCargar(copy));
    EXPECT_EQ(again.colFormatos->Count(), 1);
}

TEST_F(UserFormats, WritesAndReplacesSingleFields) {
    clsFPFichero fresh;
    // Refused before any lookup, because this object has not loaded a file and has nowhere to
    // write.
    EXPECT_FALSE(fresh.booGuardarCampo("CAB", "TIPO"));
    EXPECT_EQ(sink->shown().back().text,
              "No se puede guardar un campo sin haber cargado antes el fichero.");

    // Given no number: the format assigns 2 once the object is in place, which is why the write
    // below reaches "Formato01_Campo02".
    auto replacement = std::make_shared<clsFPCampo>();
    replacement->strNombre = "NUMERO";
    replacement->strTipo = "NUM";
    replacement->lngPosicionInicial = 4;
    replacement->lnglongitud = 7;
    ASSERT_TRUE(file.booModificarCampo("CAB", replacement));
    // The very same object sits in second place, so the order of the fields was kept.
    EXPECT_EQ(format(file, "CAB")->colCampos->Item(2).as<clsFPCampo>(), replacement);
    // The longer field ends at 4 + 7 - 1 = 10, so the format's length was worked out again.
    EXPECT_EQ(format(file, "CAB")->lnglongitud(), 10);
    // The replacement reaches the loaded file at once, without a call to booGuardar.
    EXPECT_EQ(platform::ini::readString(path, "Formato01_Campo02", "LONGITUD", ""), "7");

    // Empties the sink so that exactly two messages are expected: guarded's for the failed lookup
    // and the one naming the field.
    sink->clear();
    auto stranger = std::make_shared<clsFPCampo>();
    stranger->strNombre = "OTRO";
    EXPECT_FALSE(file.booModificarCampo("CAB", stranger));
    ASSERT_EQ(sink->shown().size(), 2u);
    EXPECT_EQ(sink->shown()[1].text, "No se pudo encontrar el campo 'OTRO' del formato 'CAB'.");
    // The format is looked up before the field, so an unknown format is what gets reported.
    EXPECT_FALSE(file.booModificarCampo("NADA", stranger));
    EXPECT_EQ(sink->shown().back().text, "No se pudo hallar el formato 'NADA'.");

    // Changes the object in memory only; the call below writes the field's section to the file.
    field(file, "DET", "TEXTO")->strTag = "etiqueta";
    ASSERT_TRUE(file.booGuardarCampo("DET", "TEXTO"));
    EXPECT_EQ(platform::ini::readString(path, "Formato02_Campo02", "TAG", ""), "etiqueta");
}

TEST(clsFPFichero, LoadFailures) {
    struct Case {
        const char* name;
        const char* content;
        bool loaded;
        int formats;
    };
    // The formats column counts what stays in the list, even after a failed load. Without a count
    // nothing is read, while an explicit 0 is a valid empty description. "A" and "a" are the same
    // key, so the second is refused and one remains. A bad position or field count makes the
    // format itself fail, and it is left out.
    const Case kCases[] = {
        {"no count", "[General]\r\nDES_CAS=x\r\n", false, 0},
        {"no formats", "[General]\r\nNUM_FORMATOS=0\r\n", true, 0},
        {"same name twice",
         "[General]\r\nNUM_FORMATOS=2\r\n[Formato01]\r\nNOMBRE=A\r\n[Formato02]\r\nNOMBRE=a\r\n",
         false, 1},
        {"position not a number",
         "[General]\r\nNUM_FORMATOS=1\r\n[Formato01]\r\nNOMBRE=A\r\nNUM_CAMPOS=2\r\n"
         "[Formato01_Campo01]\r\nNOMBRE=X\r\nP_INICIAL=a\r\n[Formato01_Campo02]\r\nNOMBRE=Y\r\n",
         false, 0},
        {"field count not a number",
         "[General]\r\nNUM_FORMATOS=1\r\n[Formato01]\r\nNOMBRE=A\r\nNUM_CAMPOS=x\r\n", false, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        korva::testing::sink();
        korva::testing::TempDir dir;
        clsFPFichero file;
        EXPECT_EQ(file.booCargar(dir.write("f.ini", c.content)), c.loaded);
        EXPECT_EQ(file.colFormatos->Count(), c.formats);
        // The path is kept only after a successful load.
        EXPECT_EQ(file.strFichero().empty(), !c.loaded);
    }
    korva::testing::sink();
    clsFPFichero missing;
    // A missing file gives each key its default, so it fails on the empty format count like the
    // first case.
    EXPECT_FALSE(missing.booCargar("/no/existe.ini"));
}

TEST(clsFPCampo, FieldValues) {
    korva::testing::sink();
    clsFPCampo number;
    number.strNombre = "N";
    number.strTipo = "NUM";
    number.lngPosicionInicial = 5;
    number.lnglongitud = 4;
    // Position 5 of six characters leaves two of the four asked for; the next record ends before
    // position 5 and gives nothing.
    EXPECT_EQ(number.strExtraerValor("ABCDEF"), "EF");
    EXPECT_EQ(number.strExtraerValor("ABCD"), "");
    EXPECT_EQ(number.lngPosicionFinal(), 8);
    EXPECT_EQ(number.strValorClave("007"), "7");
    // Text without a leading number has the key form "0", so it equals a zero key.
    EXPECT_EQ(number.strValorClave("abc"), "0");

    number.lnglongitud = 5;
    // In turn: filled with zeros, cut to the rightmost five digits, kept up to the first non-digit
    // with a warning, and trimmed before filling.
    const std::pair<const char*, const char*> kOut[] = {
        {"42", "00042"}, {"1234567", "34567"}, {"12A4", "00012"}, {" 7 ", "00007"}};
    for (const auto& [value, out] : kOut) {
        Collection values;
        values.Add(value, "n");
        EXPECT_EQ(number.strObtenerValorSalida(values), out);
    }
    // Taken again after the "12A4" case, which showed a warning, so that the check below concerns
    // only the call without a value.
    auto& sink = korva::testing::sink();
    Collection none;
    // An absent value is an empty text, which holds no wrong character: it is filled with zeros
    // and no warning appears.
    EXPECT_EQ(number.strObtenerValorSalida(none), "00000");
    EXPECT_TRUE(sink.shown().empty());

    clsFPCampo text;
    text.strNombre = "T";
    text.lnglongitud = 4;
    Collection values;
    values.Add(" ab ", "T");
    // The blanks around "ab" are trimmed first, then two are added on the right to reach four.
    EXPECT_EQ(text.strObtenerValorSalida(values), "ab  ");
    // Replaces the value under its key through the reference Item gives; a text that is too long
    // then loses its right end.
    values.Item("T") = std::string("abcdef");
    EXPECT_EQ(text.strObtenerValorSalida(values), "abcd");

    bool mandatory = false, notNumeric = false;
    text.booObligatorio = true;
    EXPECT_FALSE(text.booValidar("", mandatory, notNumeric));
    EXPECT_TRUE(mandatory && !notNumeric);
    number.booObligatorio = false;
    // An empty number counts as missing, but the field is not mandatory, so it is valid. Both
    // flags are set afresh by the call, so the true left in mandatory does not matter.
    EXPECT_TRUE(number.booValidar("", mandatory, notNumeric));
}

TEST(clsFPFichero, ConvertsTheEnginesFormats) {
    auto& sink = korva::testing::sink();
    clsProcesadorFicheros engine;
    std::vector<LayoutRow> rows;
    // Three formats of the same shape, each with a key field and one of a type that cannot be
    // converted, make both the import order and the number of messages visible.
    for (const char* type : {"R01", "R02", "R03"}) {
        rows.push_back({.tipoReg = type,
                        .orden = 1,
                        .nombre = "TIPO_REG",
                        .tipoDato = "TXT",
                        .longitud = "3",
                        .contador = "0",
                        .valDef = type,
                        .defineReg = "S"});
        rows.push_back({.tipoReg = type,
                        .orden = 2,
                        .nombre = "IMPORTE",
                        .tipoDato = "NE+",
                        .longitud = "6",
                        .contador = "5",
                        .descripcion = "Importe",
                        .tipoVisor = "OCULTO,"});
    }
    // A format with a repeated group, loaded last, to be refused by the import.
    rows.push_back({.tipoReg = "T01",
                    .orden = 1,
                    .nombre = "G",
                    .tipoDato = "1",
                    .longitud = "1",
                    .contador = "TAB"});
    rows.push_back(
        {.tipoReg = "T01", .orden = 2, .nombre = "X", .tipoDato = "CENT", .longitud = "1"});
    ASSERT_TRUE(testing::loadLayouts(engine, rows));
    // Whatever loading the layouts showed is dropped, so the messages counted below come from the
    // import.
    sink.clear();

    clsFPFichero file;
    ASSERT_TRUE(file.booImportarFormato(engine));
    std::vector<std::string> shown;
    for (const auto& s : sink.shown()) shown.push_back(s.text);
    // The import runs from the last format to the first, so T01 is met first. One message for it
    // and one for each of the three "NE+" fields make four.
    EXPECT_EQ(shown.front(), "No se puede importar el formato 'T01' ya que contiene tablas.");
    EXPECT_EQ(shown.size(), 4u);
    EXPECT_EQ(
        shown[1],
        "Campo de tipo no convertible 'NE+' , se asume TEXTO.\r\n Formato: R03\r\n Campo: IMPORTE");
    Collection names;
    for (auto& f : *file.colFormatos) names.Add(f.as<clsFPFormato>()->strNombre);
    EXPECT_EQ(joined(names), "R03|R02|R01");

    auto importe = field(file, "R02", "IMPORTE");
    // TIPO_REG takes positions 1 to 3. The field declared with 6 takes 10 in the record, so the
    // format is 13 characters long, like the record split below.
    EXPECT_EQ(importe->lngPosicionInicial, 4);
    EXPECT_EQ(importe->lnglongitud, 10);
    EXPECT_FALSE(importe->booImportable);
    EXPECT_EQ(importe->lngContador, 5);
    auto tipo = field(file, "R02", "TIPO_REG");
    EXPECT_TRUE(tipo->booClave);
    EXPECT_FALSE(tipo->booModificable);
    Collection values;
    std::string name;
    EXPECT_TRUE(file.booRecuperarValoresRegistro("R02*@+000001#", values, name, false));
    EXPECT_EQ(name, "R02");

    clsFPFichero chosen;
    Collection wanted;
    wanted.Add("R01");
    // Number 4 is T01, which is skipped with a message and without a failure, so only the format
    // chosen by name is added.
    wanted.Add(int32_t{4});
    ASSERT_TRUE(chosen.booImportarFormato(engine, &wanted));
    EXPECT_EQ(chosen.colFormatos->Count(), 1);
}

}  // namespace
}  // namespace korva
