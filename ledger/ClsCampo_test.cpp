/*
 * Pins the text each field type writes into a record, the messages shown when a value is refused,
 * and how a layout row is turned into a field. Most field tests fill a ClsCampo through
 * booAsignarPropiedades, because type data such as the markers and the real length is derived
 * there, and then call a formatter, a lookup or a getter. Messages end up in a shared recording
 * sink, which a test takes before the calls whose messages it counts. The last two tests cover
 * static conversions and the type list of clsProcesadorFicheros.
 */
#include "ledger/ClsCampo.h"

#include <gtest/gtest.h>

#include "ledger/clsProcesadorFicheros.h"
#include "ledger/layout_testing.h"
#include "platform/core/collection.h"
#include "testing/support.h"

namespace korva {
namespace {

using platform::Collection;
using platform::Currency;
using testing::LayoutRow;

// Builds a field the way the program does, from a layout row, so that its class, markers and real
// length are derived from the type code. The name CAMPO matters: the refusal test looks for it in
// the message text.
ClsCampo makeField(const std::string& type, int length, const std::string& valDef = "") {
    LayoutRow r{.tipoReg = "T",
                .nombre = "CAMPO",
                .tipoDato = type,
                .longitud = std::to_string(length),
                .valDef = valDef};
    ClsCampo field;
    auto row = testing::rowCollection(r);
    // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros need a function that returns
    // void. A refused row is therefore reported, but the field is still returned.
    EXPECT_TRUE(field.booAsignarPropiedades(*row, "T", "MI_FORMATO_PRUEBA"));
    return field;
}

// The worked file forms of the field types: a value that a type cannot write leaves the
// type's fallback and shows its message.
struct FileFormCase {
    const char* type;
    // The declared length, without markers. The expected form of a marked type is longer: NE+ with
    // length 6 gives 10 characters, three of prefix, six digits and one of suffix.
    int length;
    const char* value;
    const char* fileForm;
    // True when the value cannot be written. The form expected is then the zero of the type's
    // class, and one message is shown.
    bool refused;
};
// Text is trimmed, then cut or padded, while a number that does not fit is refused, never cut. A
// sign uses one place of the length: NUM+- of 6 writes 123 as +00123. CENT types drop the point
// and keep two or three decimals, so 12.5 becomes 1250 in CENT and 1.5 becomes 1500 in CENT3.
// Excess decimals are refused, not rounded: 0.005 in CENT, 1.2345 in DEC3. In NUMN a leading
// capital N stands for minus; a small n is refused.
const FileFormCase kFileForms[] = {
    {"TXT", 5, "ab", "ab   ", false},
    {"TXT", 5, "  abcdefg ", "abcde", false},
    {"TXT", 4, "añú", "añú ", false},
    {"NUM", 6, "123", "000123", false},
    {"NUM", 6, "", "000000", false},
    {"NUM", 6, "0000", "000000", false},
    {"NUM", 6, "-5", "000000", true},
    {"NUM", 6, "12.5", "000000", true},
    {"NUM", 6, "1234567", "000000", true},
    {"NUM", 3, "1\t2", "012", false},
    {"NUM+-", 6, "123", "+00123", false},
    {"NUM+-", 6, "-0012", "-00012", false},
    {"NUM+-", 6, "-0", "-00000", false},
    {"NUM+-", 6, "-", "+00000", true},
    {"NUMN", 6, "N12", "-00012", false},
    {"NUMN", 6, "", "+00000", false},
    {"NUMN", 6, " N ", "+00000", true},
    {"NUMN", 6, "n5", "+00000", true},
    {"DEC3", 9, "12.5", "00012.500", false},
    {"DEC3", 9, "+12.5", "00012.500", false},
    {"DEC3", 9, "-12.5", "00000.000", true},
    {"DEC3", 9, "1.2345", "00000.000", true},
    {"DEC3", 9, " 12.5", "00000.000", true},
    {"DEC3+-", 10, "-0.5", "-00000.500", false},
    {"DEC3+-", 10, "", "+00000.000", false},
    {"DEC3+-", 10, "-", "-00000.000", false},
    {"DEC3+-", 10, "1.2.3", "+00000.000", true},
    {"DEC3+-", 10, "1-2", "+00000.000", true},
    {"DEC3+-", 10, "+-1", "+00000.000", true},
    {"DEC3", 9, "007.100", "00007.100", false},
    {"CENT3", 6, ".", "000000", false},
    {"CENT", 6, "1,5", "000000", true},
    {"CENT", 8, "12.5", "00001250", false},
    {"CENT", 8, "12", "00001200", false},
    {"CENT", 8, "0.005", "00000000", true},
    {"CENT", 2, ".5", "50", false},
    {"CENT", 2, "0.50", "00", true},
    {"CENT+-", 8, "-12.5", "-0001250", false},
    {"CENT3", 8, "1.5", "00001500", false},
    {"CENT3+-", 8, "-1.5", "-0001500", false},
    {"NE+", 6, "123", "*@+000123#", false},
    {"NNE+", 6, "7", "*&+000007#", false},
    {"INE+", 6, "7", "*\\+000007#", false},
    {"NE+-", 6, "-123", "*@-00123#", false},
    {"NNE+-", 6, "45", "*&+00045#", false},
};

TEST(ClsCampo, WritesEachTypesFileForm) {
    for (const auto& c : kFileForms) {
        SCOPED_TRACE(std::string(c.type) + " '" + c.value + "'");
        // Taken again for each case, before the field is built: the counts below are per case and
        // include anything shown while the layout row is read.
        auto& sink = testing::sink();
        ClsCampo field = makeField(c.type, c.length);
        bool unwritable = false;
        EXPECT_EQ(field.strFormatearValorFichero(c.value, &unwritable), c.fileForm);
        EXPECT_EQ(unwritable, c.refused);
        // ASSERT stops the test here when the message is missing, since the lines below index the
        // first entry.
        ASSERT_EQ(sink.shown().size(), c.refused ? 1u : 0u);
        if (c.refused) {
            EXPECT_EQ(sink.shown()[0].title, "Formatear Valor Fichero");
            EXPECT_NE(sink.shown()[0].text.find("' en "), std::string::npos);
            EXPECT_NE(sink.shown()[0].text.find("CAMPO'"), std::string::npos);
        }
    }
}

// A layout row with a negative length cannot be written by any formatter: the run-time
// failure is shown under the formatter's own title, then the value is refused as any other.
TEST(ClsCampo, ANegativeLengthFailsUnderTheFormattersTitle) {
    // One or more types for each formatter. Signed and unsigned types share a formatter, and so
    // share its title.
    const struct {
        const char* type;
        const char* value;
        const char* title;
    } cases[] = {
        {"TXT", "ab", "Formatear Valor Texto"},     {"NUM", "12", "Formatear Valor Numerico"},
        {"NE+-", "-3", "Formatear Valor Numerico"}, {"NUMN", "N3", "Formatear Valor N"},
        {"DEC3", "1.5", "Formatear Valor Decimal"}, {"CENT+-", "-1.5", "Formatear Valor Decimal"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        auto& sink = testing::sink();
        // A negative length is accepted when the row is read; the failure appears only when a
        // value is formatted.
        ClsCampo field = makeField(c.type, -2);
        bool unwritable = false;
        // The returned text is not checked; only the flag and the two messages matter.
        field.strFormatearValorFichero(c.value, &unwritable);
        EXPECT_TRUE(unwritable);
        // The order counts: the formatter's own failure comes first, then the general refusal.
        ASSERT_EQ(sink.shown().size(), 2u);
        EXPECT_EQ(sink.shown()[0].title, c.title);
        EXPECT_EQ(sink.shown()[1].title, "Formatear Valor Fichero");
    }
}

TEST(ClsCampo, RealLengthAddsTheMarkersOfMarkedTypes) {
    // NE+, NNE+ and INE+ add a three-character prefix ending in the plus sign and a one-character
    // suffix: 12 + 3 + 1 = 16. The +- types have a two-character prefix, because their sign lies
    // within the declared length: 12 + 2 + 1 = 15. Unmarked types add nothing.
    const std::pair<const char*, int> kCases[] = {{"NE+", 16},  {"NNE+", 16},  {"INE+", 16},
                                                  {"NE+-", 15}, {"NNE+-", 15}, {"NUM", 12},
                                                  {"CENT", 12}};
    for (const auto& [type, real] : kCases) {
        SCOPED_TRACE(type);
        EXPECT_EQ(makeField(type, 12).lngLongRealCampo(), real);
    }
}

TEST(ClsCampo, DefaultsComeFromValDefOrTheClassZero) {
    testing::sink();
    EXPECT_EQ(makeField("NUM", 6).strValorFichero_ValDefect(), "000000");
    EXPECT_EQ(makeField("DEC3+-", 10).strValorFichero_ValDefect(), "+00000.000");
    EXPECT_EQ(makeField("DEC3", 9).strValorFichero_ValDefect(), "00000.000");
    // The word FILLER counts as no default in whatever case the layout writes it, so the class
    // zero is used, its sign taking one of the four places.
    EXPECT_EQ(makeField("NUM+-", 4, "FiLLeR").strValorFichero_ValDefect(), "+000");
    EXPECT_EQ(makeField("TXT", 5, "r01").strValorFichero_ValDefect(), "R01  ");
    // A real VAL_DEF goes through the type's formatting like any other value: 12.5 becomes 1250,
    // then is zero-filled to six.
    EXPECT_EQ(makeField("CENT", 6, "12.5").strValorFichero_ValDefect(), "001250");
}

TEST(ClsCampo, UnknownTypeIsTextAndSaysSoEachTimeItsClassIsLookedUp) {
    auto& sink = testing::sink();
    ClsCampo field = makeField("XYZ", 4);
    Collection values;
    values.Add("ab", "K_0");
    EXPECT_EQ(field.strValorFichero_PorContador(values), "    ");
    // Two messages for one field and one lookup: remembering that the type was already reported
    // would break this count.
    ASSERT_EQ(sink.shown().size(), 2u);
    EXPECT_EQ(sink.shown()[0].text, "Tipo de campo desconocido 'XYZ'");
    EXPECT_EQ(sink.shown()[0].style, 0);
}

TEST(ClsCampo, ContentTests) {
    struct Case {
        const char* text;
        bool digits, signedNumber, nNumber, signedDec3, unsignedDec3;
    };
    // These tests judge text as it stands in a record, so they are stricter than the formatters. A
    // signed number must carry its sign, and a DEC3 text needs exactly three decimals: 12.50 fails
    // though the formatter would accept it. Empty text passes the digit and decimal tests but
    // fails the signed and N ones. The N test also takes a leading space or a bare digit.
    const Case kCases[] = {
        {"", true, false, false, true, true},          {"0123", true, false, true, false, false},
        {"+12", false, true, true, false, false},      {"-", false, false, false, false, false},
        {"N12", false, false, true, false, false},     {" 12", false, false, true, false, false},
        {"+12.500", false, false, false, true, false}, {"12.500", false, false, false, false, true},
        {"1a.500", false, false, false, false, false}, {"12.50", false, false, false, false, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ClsCampo::booSoloDigitos(c.text), c.digits);
        EXPECT_EQ(ClsCampo::booEsNumeroConSigno(c.text), c.signedNumber);
        EXPECT_EQ(ClsCampo::booEsNumeroN(c.text), c.nNumber);
        EXPECT_EQ(ClsCampo::booEsDecimalConSigno(c.text, 3), c.signedDec3);
        EXPECT_EQ(ClsCampo::booEsDecimalSinSigno(c.text, 3), c.unsignedDec3);
    }
}

TEST(ClsCampo, NumberSplittingAndZeroRemoval) {
    std::string sign, whole, decimals;
    EXPECT_TRUE(ClsCampo::DescomponerNumero("-0012.5000", ".", sign, whole, decimals));
    // Joined into one string so that a failure shows all three parts: the zeros of 0012 and 5000
    // are gone, and the sign is kept apart.
    EXPECT_EQ(sign + "|" + whole + "|" + decimals, "-|12|5");
    EXPECT_FALSE(ClsCampo::DescomponerNumero("1.2.3", ".", sign, whole, decimals));
    EXPECT_FALSE(ClsCampo::DescomponerNumero("1-2", ".", sign, whole, decimals));
    EXPECT_FALSE(ClsCampo::DescomponerNumero("1,2", ".", sign, whole, decimals));
    EXPECT_EQ(ClsCampo::strQuitarCerosIzquierda("007"), "7");
    // A text made only of zeros keeps one of them, while an empty text stays empty; the two remain
    // distinguishable.
    EXPECT_EQ(ClsCampo::strQuitarCerosIzquierda("000"), "0");
    EXPECT_EQ(ClsCampo::strQuitarCerosIzquierda(""), "");
    EXPECT_EQ(ClsCampo::strQuitarCerosDerecha("500"), "5");
    EXPECT_EQ(ClsCampo::strQuitarCerosDerecha("050"), "05");
    EXPECT_EQ(ClsCampo::strQuitarCerosDerecha("000"), "0");
}

TEST(ClsCampo, LayoutRowValuesAreConverted) {
    auto& sink = testing::sink();
    // Padded, lower-case values show that names, codes, defaults and flags are trimmed and put in
    // capitals, and that an empty counter reads as 0.
    LayoutRow r{.nombre = " importe ",
                .tipoDato = " ne+ ",
                .longitud = "11.5",
                .contador = "",
                .valDef = " filler",
                .defineReg = " s ",
                .obligatorio = "N",
                .objeto = " dec110 "};
    ClsCampo field;
    ASSERT_TRUE(field.booAsignarPropiedades(*testing::rowCollection(r), "T", "TB"));
    EXPECT_EQ(field.strNombreCampo(), "IMPORTE");
    EXPECT_EQ(field.strTipoCampo(), "NE+");
    EXPECT_EQ(field.intLongCampo(), 12);  // half to even
    EXPECT_EQ(field.lngContador(), 0);
    EXPECT_EQ(field.strCampoCiego(), "FILLER");
    EXPECT_TRUE(field.booDefineTipo());
    EXPECT_FALSE(field.booObligatorio());
    EXPECT_EQ(field.strObjeto(), "DEC110");
    EXPECT_TRUE(sink.shown().empty());

    // 40000 is beyond the 16-bit limit of 32767. The same field object is reused, so the length of
    // 0 checked below shows that a refused row does not leave the earlier 12 in place.
    r.longitud = "40000";
    EXPECT_FALSE(field.booAsignarPropiedades(*testing::rowCollection(r), "T", "TB"));
    EXPECT_EQ(field.intLongCampo(), 0);
    ASSERT_EQ(sink.shown().size(), 1u);
    EXPECT_EQ(sink.shown()[0].title, "Asignar Propiedades");
}

TEST(ClsCampo, MissingLayoutColumnIsNamedAndLeftEmpty) {
    auto& sink = testing::sink();
    Collection row;
    row.Add("X", "NOMBRE");
    row.Add("TXT", "TIPO_DATO");
    ClsCampo field;
    // A missing column is reported but does not refuse the row; even an absent length is accepted.
    EXPECT_TRUE(field.booAsignarPropiedades(row, "R01", "MI_FORMATO_ENTRADA"));
    EXPECT_EQ(sink.shown().size(), 9u);
    // The first message names VAL_DEF, so the order in which columns are read is fixed here too.
    EXPECT_EQ(sink.shown()[0].text,
              "No se pudo recuperar la propiedad 'VAL_DEF' del formato 'R01' de la tabla "
              "'MI_FORMATO_ENTRADA'.");
}

TEST(ClsCampo, ViewerAttributes) {
    struct Case {
        const char* viewer;
        const char* words;
        bool importable;
        size_t boxes;
    };
    // A word counts only when a comma follows it: OCULTO alone yields no attribute and stays
    // importable, while OCULTO with a comma does not. Empty pieces are skipped, and words are
    // trimmed and put in capitals. A repeated word is kept once and shows a box.
    const Case kCases[] = {
        {"OCULTO", "", true, 0},
        {"OCULTO,", "OCULTO", false, 0},
        {",FILLER,,VDEF=3,", "FILLER|VDEF=3", false, 0},
        {"ancho, importacion_oculto,", "ANCHO|IMPORTACION_OCULTO", false, 0},
        {"A,A,", "A", true, 1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.viewer);
        auto& sink = testing::sink();
        LayoutRow r{.nombre = "F", .tipoDato = "TXT", .longitud = "1", .tipoVisor = c.viewer};
        ClsCampo field;
        field.booAsignarPropiedades(*testing::rowCollection(r), "T", "TB");
        Collection words;
        field.ObtenerAtributosTipoVisor(words);
        std::string joined;
        for (auto& w : words) {
            if (!joined.empty()) joined += '|';
            joined += w.toString();
        }
        EXPECT_EQ(joined, c.words);
        EXPECT_EQ(field.booImportable(), c.importable);
        EXPECT_EQ(sink.shown().size(), c.boxes * 2);  // booImportable lists them again
    }
}

TEST(clsProcesadorFicheros, ValueConversionsToFileText) {
    struct Case {
        double amount;
        int16_t decimals;
        const char* separator;
        const char* text;
    };
    // Ties round away from zero: -0.125 with two decimals gives -0,13. The minus survives when the
    // digits round to zero, as in -0.00, and the separator is written even with no decimals, as in
    // 7 followed by a point.
    const Case kCases[] = {
        {1234.5, 2, ".", "1234.50"}, {-0.125, 2, ",", "-0,13"}, {7, 0, ".", "7."},
        {0, 2, ".", "0.00"},         {-0.001, 2, ".", "-0.00"}, {1.23456, 4, "", "1.2346"},
        {2.5, 6, ".", "2.500000"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(clsProcesadorFicheros::strCUR_FIC(Currency::fromDouble(c.amount), c.decimals,
                                                    c.separator, true),
                  c.text);
    }
    EXPECT_EQ(clsProcesadorFicheros::strLNG_FIC(-7), "-7");
    EXPECT_EQ(clsProcesadorFicheros::strLNG_FIC(0), "0");
    EXPECT_EQ(
        clsProcesadorFicheros::strBOO_FIC_SN(true) + clsProcesadorFicheros::strBOO_FIC_SN(false),
        "SN");
    // False is written as a space, not as an empty text, so the flag keeps its one-character
    // width.
    EXPECT_EQ(
        clsProcesadorFicheros::strBOO_FIC_X(true) + clsProcesadorFicheros::strBOO_FIC_X(false),
        "X ");
}

TEST(clsProcesadorFicheros, ListsTheFifteenTypeCodes) {
    Collection codes;
    // An old entry is put in first to prove that the list is emptied before it is filled.
    codes.Add("viejo");
    clsProcesadorFicheros::ListaTiposDeCampo(codes);
    std::string joined;
    for (auto& c : codes) joined += c.toString() + " ";
    // The order of the codes is checked as well as their presence; the trailing space comes from
    // the joining loop.
    EXPECT_EQ(joined,
              "TXT NUM NUM+- DEC3+- DEC3 INE+ NE+ NNE+ NE+- NNE+- CENT+- CENT CENT3+- CENT3 NUMN ");
}

}  // namespace
}  // namespace korva
