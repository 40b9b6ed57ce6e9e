/*
 * Loads small sets of definition rows into a catalog, makes objects from them and compares the
 * texts, collections and message boxes that come back. Control runs in one order: cargar fills the
 * catalog, booCrearObjeto gives an object its defaults, AsignarValor sets values, and then the
 * getters or the gathering calls are read. Failures are seen through the fixture's list of shown
 * boxes, which goes on growing until clearBoxes, so a test that counts boxes clears it first.
 * Several tests repeat the same calls, because the definition keeps its rows once read and must
 * still answer, and show its boxes, as it did the first time.
 */
#include "catalog/clsDefinicionObjeto.h"

#include <algorithm>
#include <filesystem>

#include "catalog/catalog_testing.h"
#include "platform/core/currency.h"
#include "platform/text/text.h"

namespace korva {
namespace {

using catalog_test::CatalogTest;
using catalog_test::Fila;
using platform::Collection;
using platform::Currency;
using platform::Variant;
namespace text = platform::text;

// Amounts are written with a point as the decimal mark here, whatever mark the screen texts use:
// "1234.567" is expected on screen as "1.234,57".
Variant amount(const char* text) { return Currency::parse(text); }

// One property per case: its data kind and memory type, its value, decimals and length, and
// its screen, file and box texts (the box text without and with the text flag).
struct TextCase {
    // Goes into TIPO_DATO and so chooses how the texts are formed; the memory type below only
    // settles what kind of value the object holds. The two vary independently, as in CODIGO rows
    // of type LNG, STR, CUR and BOO.
    const char* kind;
    const char* type;
    Variant value;
    // Text of the DECIMALES column. It shapes REAL and PORCENTAJE: 12.5 with "2" gives 12,50 and
    // with "0" gives 13. An amount of kind IMPORTE has two decimals without it.
    const char* decimals;
    // Text of the NUM column, which for CODIGO is the least number of digits on screen: 7 with "3"
    // gives 007, 12345 with "3" stays whole, and 12 with "0" gets no filling.
    const char* num;
    // Expected for language "C", with a comma for decimals, points between thousands and dates
    // written day first.
    const char* screen;
    const char* file;
    // Expected with p_booTexto false. A date is empty here, while a text such as " AB " still
    // gives "AB"; leaving texts out is the work of the table, not of this getter.
    const char* box;
    // Expected with p_booTexto true. Of the dates below, only the one held as eight digits gives a
    // text: "25122008" becomes 20081225, while "251208" and "25/12/2008" stay empty.
    const char* boxWithTexts;
};

// A case is known elsewhere by its place: the third one is property P3, form position K_3 and box
// K_103. The tests below name P2, P16, P20, P21 and several K_ keys directly, so new cases belong
// at the end. Zero and nearly zero differ: an amount of 0 is blank on screen, but 0.004 is a value
// and shows 0,00. The lowest 32-bit number is written as a subtraction because 2147483648 does not
// fit an int before the minus sign is applied.
const TextCase kTextCases[] = {
    {"IMPORTE", "CUR", amount("0"), "2", "13", "", "0", "", ""},
    {"IMPORTE", "CUR", amount("0.004"), "2", "13", "0,00", "0.00", "000", "000"},
    {"IMPORTE", "CUR", amount("1234567.891"), "2", "13", "1.234.567,89", "1234567.89", "123456789",
     "123456789"},
    {"IMPORTE", "CUR", amount("-0.5"), "2", "13", "-0,50", "-0.50", "-050", "-050"},
    {"IMPORTE", "CUR", amount("1234.567"), "2", "13", "1.234,57", "1234.57", "123457", "123457"},
    {"IMPORTE", "CUR", amount("-12.3"), "2", "13", "-12,30", "-12.30", "-1230", "-1230"},
    {"ENTERO_EDIT", "CUR", amount("1234.6"), "0", "13", "1.235", "1235", "1235", "1235"},
    {"ENTERO_EDIT", "CUR", amount("0"), "0", "13", "", "0", "", ""},
    {"REAL", "CUR", amount("12.5"), "2", "13", "12,50", "12.50", "1250", "1250"},
    {"REAL", "CUR", amount("12.345"), "2", "13", "12,35", "12.35", "1235", "1235"},
    {"REAL", "CUR", amount("1.2346"), "6", "13", "1,2346", "1.2346", "1234600", "1234600"},
    {"REAL", "CUR", amount("12.5"), "0", "13", "13", "13", "13", "13"},
    {"PORCENTAJE", "CUR", amount("0"), "2", "5", "", "0", "", ""},
    {"PORCENTAJE", "CUR", amount("7.25"), "2", "5", "7,25", "7.25", "725", "725"},
    {"FECHA", "STR", std::string("251208"), "", "10", "25-12-2008", "20081225", "", ""},
    {"FECHA", "STR", std::string("25122008"), "", "10", "25-12-2008", "20081225", "", "20081225"},
    {"FECHA", "STR", std::string("25/12/2008"), "", "10", "25-12-2008", "20081225", "", ""},
    {"FECHA", "STR", std::string("25.12.2008"), "", "10", "25-12-2008", "20081225", "", ""},
    {"FECHA", "STR", std::string("31/02/2008"), "", "10", "", "", "", ""},
    {"FECHA", "STR", std::string(""), "", "10", "", "", "", ""},
    {"CODIGO", "LNG", int32_t{7}, "", "3", "007", "7", "7", "7"},
    {"CODIGO", "LNG", int32_t{12345}, "", "3", "12345", "12345", "12345", "12345"},
    {"CODIGO", "LNG", int32_t{12}, "", "0", "12", "12", "12", "12"},
    {"TEXTO", "STR", std::string(" AB "), "", "5", "AB", "AB", "AB", "AB"},
    {"LOGICO", "BOO", true, "", "1", "X", "X", "1", "1"},
    {"LOGICO", "BOO", false, "", "1", "", "", "", ""},
    {"ENTERO", "LNG", int32_t{0}, "", "9", "", "0", "", ""},
    {"ENTERO", "LNG", int32_t{-42}, "", "9", "-42", "-42", "-42", "-42"},
    // Codes of every kind of value: whole numbers filled to the length with the sign first,
    // numeric texts and amounts rounded to a whole number first, other texts as they are.
    {"CODIGO", "LNG", int32_t{-5}, "", "3", "-005", "-5", "-5", "-5"},
    {"CODIGO", "LNG", int32_t{0}, "", "2", "00", "0", "", ""},
    {"CODIGO", "LNG", int32_t{-2147483647 - 1}, "", "12", "-002147483648", "-2147483648",
     "-2147483648", "-2147483648"},
    {"CODIGO", "STR", std::string("7"), "", "3", "007", "7", "7", "7"},
    {"CODIGO", "STR", std::string(" AB "), "", "3", "AB", "AB", "AB", "AB"},
    {"CODIGO", "CUR", amount("7.5"), "", "3", "008", "7.5", "7.5", "7.5"},
    {"CODIGO", "BOO", true, "", "2", "-01", "True", "True", "True"},
    // Texts lose the spaces at either end only, however long they are.
    {"TEXTO", "STR", std::string("   "), "", "5", "", "", "", ""},
    {"TEXTO", "STR", std::string("  CALLE DE LA  RIBERA 12  "), "", "30", "CALLE DE LA  RIBERA 12",
     "CALLE DE LA  RIBERA 12", "CALLE DE LA  RIBERA 12", "CALLE DE LA  RIBERA 12"},
    {"ENTERO", "STR", std::string(" 12 "), "", "9", "12", "12", "12", "12"},
    {"ENTERO_EDIT", "CUR", amount("-0.4"), "0", "13", "0", "0", "0", "0"},
};

// Gives its tests one object "T" with a property for each text case and two more, EPI and RARO,
// whose kinds need tests of their own.
class TextsTest : public CatalogTest {
protected:
    // The base set-up comes first because the catalog and the box recorder used below belong to
    // it.
    void SetUp() override {
        CatalogTest::SetUp();
        std::vector<Fila> filas;
        int i = 0;
        for (const auto& c : kTextCases) {
            ++i;
            // Form positions run from 1 and box numbers from 101, so a mix-up of CONTADOR and
            // PARTIDA shows at once. Positions 98 and 99 are taken by the two rows added after the
            // loop, so the table can grow to 97 cases before a position repeats.
            filas.push_back({"T",
                             i,
                             "P" + std::to_string(i),
                             c.type,
                             {{"TIPO_DATO", c.kind},
                              {"DECIMALES", c.decimals},
                              {"NUM", c.num},
                              {"CONTADOR", std::to_string(i)},
                              {"PARTIDA", std::to_string(100 + i)}}});
        }
        // Neither this row nor the next has a PARTIDA, so the box table passes over them; this is
        // why gathering the boxes of "T" shows no message although RARO has an unknown kind.
        filas.push_back({"T", 98, "EPI", "STR", {{"TIPO_DATO", "EPIGRAFE"}, {"CONTADOR", "98"}}});
        filas.push_back({"T", 99, "RARO", "STR", {{"TIPO_DATO", "RARO"}, {"CONTADOR", "99"}}});
        // A fatal assertion, since the definition fetched on the next line would not be there
        // after a failed load.
        ASSERT_TRUE(cargar(filas));
        // The definition is fetched from the catalog itself, so the direct calls on it and the
        // calls through catalogo work on the same object.
        def = catalogo.Objetos()->Item("T").as<clsDefinicionObjeto>();
        catalogo.booCrearObjeto("T", valores);
        i = 0;
        for (const auto& c : kTextCases)
            catalogo.AsignarValor("T", "P" + std::to_string(++i), c.value, valores);
        // The spaces let the tests see that headings are trimmed: the expected text is "123".
        catalogo.AsignarValor("T", "EPI", std::string(" 123 "), valores);
        catalogo.AsignarValor("T", "RARO", std::string("x"), valores);
        // Tests start with an empty list of boxes, so a box shown during this set-up is not
        // noticed by them.
        clearBoxes();
    }
    // Shared by the tests of this class for calling the getters without going through the catalog.
    std::shared_ptr<clsDefinicionObjeto> def;
    // The object "T" filled with the case values; a test may change it, since googletest makes a
    // new fixture for each test.
    Collection valores;
};

// Asks for the four texts one property at a time. Wrong results do not stop the loop, and the
// trace names the property, kind and value of the case that failed. The last check proves that
// none of the cases, not even the impossible date 31/02/2008, shows a box.
TEST_F(TextsTest, ScreenFileAndBoxTextsByDataKind) {
    int i = 0;
    for (const auto& c : kTextCases) {
        std::string p = "P" + std::to_string(++i);
        SCOPED_TRACE(p + " " + c.kind + " " + c.value.toString());
        EXPECT_EQ(def->strValorPAN(p, valores, "C"), c.screen);
        EXPECT_EQ(def->strValorFIC(p, valores), c.file);
        EXPECT_EQ(def->strValorTablaPartidas(p, valores, false), c.box);
        EXPECT_EQ(def->strValorTablaPartidas(p, valores, true), c.boxWithTexts);
    }
    EXPECT_TRUE(boxes().empty());
}

// Checks that the text getters answer "" when they fail and put their own title on the box, so the
// same message comes three times with three titles.
TEST_F(TextsTest, UnknownKindsAndMissingValues) {
    EXPECT_EQ(def->strValorPAN("RARO", valores, "C"), "");
    EXPECT_EQ(def->strValorFIC("RARO", valores), "");
    EXPECT_EQ(def->strValorTablaPartidas("RARO", valores, true), "");
    const std::string text = "La propiedad 'RARO' del objeto 'T' tiene un tipo desconocido 'RARO'";
    EXPECT_EQ(boxes(), (std::vector<std::string>{"Valor PAN|" + text, "Valor FIC|" + text,
                                                 "Valor Tabla Partidas|" + text}));
    // Headings and marks are texts on screen and in files, but no box kind.
    clearBoxes();
    // A heading has a screen text and a file text, yet the box getter treats the same kind as
    // unknown. Adding the kind to one getter therefore does not add it to the others.
    EXPECT_EQ(def->strValorPAN("EPI", valores, "C"), "123");
    EXPECT_EQ(def->strValorFIC("EPI", valores), "123");
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(def->strValorTablaPartidas("EPI", valores, true), "");
    EXPECT_EQ(box->shown().at(0).title, "Valor Tabla Partidas");
    clearBoxes();
    // Takes the value away but leaves the row in the definition, so the failure comes from the
    // object and is shown under the title of the text asked for.
    valores.Remove("P2");
    EXPECT_EQ(def->strValorPAN("P2", valores, "C"), "");
    EXPECT_EQ(def->strValorFIC("P2", valores), "");
    ASSERT_EQ(box->shown().size(), 2u);
    EXPECT_EQ(box->shown()[0].title, "Valor PAN");
    EXPECT_EQ(box->shown()[1].title, "Valor FIC");
}

// An object put together by hand may hold a code in a kind of number its memory type does
// not ask for; it is written with the digits of the code's length all the same.
TEST_F(TextsTest, CodesHeldAsOtherNumbers) {
    // P21 is the CODIGO case with NUM "3". Its format is read once here and used for each value,
    // as a caller with many objects would do.
    const clsDefinicionObjeto::Formato formato = def->formato("P21");
    const struct {
        Variant value;
        // Halves round away from zero before the filling: 41.5 gives 042 and -41.5 gives -042. The
        // sign is not counted among the three digits, and -0.4 rounds to 000 without a sign.
        const char* screen;
    } cases[] = {{int16_t{-7}, "-007"}, {int16_t{42}, "042"}, {41.5, "042"},
                 {-0.4, "000"},         {-41.5, "-042"},      {1234.0, "1234"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.toString());
        Collection objeto;
        // Added straight to the collection, because the point is a value whose tag differs from
        // the LNG that the row asks for.
        objeto.Add(c.value, "P21");
        EXPECT_EQ(def->strValorPAN("P21", objeto, "C"), c.screen);
        // Positions count from 1. The call takes this by reference and may change it, so it is set
        // again for each object.
        int32_t posicion = 1;
        EXPECT_EQ(def->strValorPAN(formato, "P21", objeto, "C", posicion), c.screen);
    }
    EXPECT_TRUE(boxes().empty());
}

TEST_F(TextsTest, BasqueDatesAreWrittenYearFirst) {
    // P16 holds "25122008" and P20 an empty text: the language changes the order of the parts of a
    // date, but an empty date stays empty.
    EXPECT_EQ(def->strValorPAN("P16", valores, "E"), "2008-12-25");
    EXPECT_EQ(def->strValorPAN("P20", valores, "E"), "");
}

TEST_F(TextsTest, MacCollectionsKeyTextsByFormPosition) {
    Collection mac;
    // The object name is given in lower case to show that the catalog finds "T" in any case.
    EXPECT_TRUE(catalogo.booObtenerMAC_IMP(valores, "t", mac));
    // The unknown kind shows its box and is added as an empty text.
    EXPECT_EQ(mac.Count(), static_cast<int32_t>(std::size(kTextCases)) + 2);
    EXPECT_EQ(mac.Item("K_3").toString(), "1.234.567,89");
    EXPECT_EQ(mac.Item("K_99").toString(), "");
    EXPECT_EQ(box->shown().size(), 1u);

    Collection fic;
    // The count of boxes was checked before this call because gathering the file texts shows the
    // unknown kind once more.
    EXPECT_TRUE(catalogo.booObtenerMAC_FIC(valores, "T", fic));
    EXPECT_EQ(fic.Item("K_3").toString(), "1234567.89");
    EXPECT_EQ(fic.Item("K_1").toString(), "0");

    // Gathering the object twice repeats every position: nothing more is added.
    clearBoxes();
    // The collection still holds the positions of the first call, so each one is refused as a
    // duplicate; the call answers false and the texts already there remain.
    EXPECT_FALSE(catalogo.booObtenerMAC_FIC(valores, "T", fic));
    EXPECT_EQ(fic.Count(), mac.Count());
    EXPECT_EQ(box->shown().front().title, "Obtener MAC FIC");

    clearBoxes();
    Collection untouched;
    untouched.Add("x", "K_1");
    // An unknown object name fails before anything is gathered, and the item already in the
    // collection stays. The titles here have an underscore, unlike "Obtener MAC FIC" above for
    // repeated positions, so a title tells which failure was met.
    EXPECT_FALSE(catalogo.booObtenerMAC_IMP(valores, "NADA", untouched));
    EXPECT_EQ(untouched.Count(), 1);
    EXPECT_EQ(box->shown().front().title, "Obtener MAC_IMP");
    EXPECT_FALSE(catalogo.booObtenerMAC_FIC(valores, "NADA", untouched));
    EXPECT_EQ(box->shown().back().title, "Obtener MAC_FIC");
}

// The print and file collections give every property the text its own getter gives, call
// after call, whatever the order in which an object holds its values and whatever the letter
// case of their keys; the unknown kind shows its box at every call.
TEST_F(TextsTest, MacCollectionsGiveEveryPropertyItsText) {
    Collection reordenado, otraCaja;
    catalogo.booCrearObjeto("T", reordenado);
    // Goes through the values from last to first; positions in a collection start at 1, so the
    // loop runs down to 1 and not to 0.
    for (int32_t i = valores.Count(); i >= 1; --i)
        catalogo.AsignarValor("T", valores.Key(i), valores.Item(i), reordenado);
    // Holds the same values under keys such as "p1", so each property must be found without regard
    // to letter case.
    for (int32_t i = 1; i <= valores.Count(); ++i)
        otraCaja.Add(valores.Item(i), text::LCase(valores.Key(i)));
    const std::string raro = "La propiedad 'RARO' del objeto 'T' tiene un tipo desconocido 'RARO'";
    struct Vez {
        const char* nombre;
        Collection* objeto;
    };
    // The order matters. "again" repeats the first object once the rows are read, the next two
    // hold their values in another order or under other keys, and "back" returns to the first. A
    // place remembered from one object must not give a wrong text for the next.
    for (const Vez& vez : {Vez{"first", &valores}, Vez{"again", &valores},
                           Vez{"reordered", &reordenado}, Vez{"lower-case keys", &otraCaja},
                           Vez{"back", &valores}}) {
        SCOPED_TRACE(vez.nombre);
        clearBoxes();
        Collection mac, fic;
        EXPECT_TRUE(catalogo.booObtenerMAC_IMP(*vez.objeto, "T", mac));
        EXPECT_TRUE(catalogo.booObtenerMAC_FIC(*vez.objeto, "T", fic));
        int i = 0;
        for (const auto& c : kTextCases) {
            const std::string clave = "K_" + std::to_string(++i);
            SCOPED_TRACE(clave + " " + c.kind + " " + c.value.toString());
            EXPECT_EQ(mac.Item(clave).toString(), c.screen);
            EXPECT_EQ(fic.Item(clave).toString(), c.file);
        }
        EXPECT_EQ(mac.Item("K_98").toString(), "123");
        EXPECT_EQ(fic.Item("K_99").toString(), "");
        // One box from each gathering and in this order. Equality on the whole list also catches a
        // box that stops coming after the first round.
        EXPECT_EQ(boxes(), (std::vector<std::string>{"Valor PAN|" + raro, "Valor FIC|" + raro}));
    }
}

// A row on which a getter fails shows that getter's box at every call, and a value that the
// object does not hold the text's own box; the other properties are formed all the same.
TEST_F(CatalogTest, MacCollectionsShowTheBoxesOfBadRowsAtEveryCall) {
    // Each row but the last fails in its own way: decimals that cannot be read, an empty length,
    // an empty kind, and a value that is removed below. BIEN shows that a failure does not stop
    // the rows after it.
    ASSERT_TRUE(cargar(
        {{"M", 1, "REAL", "CUR", {{"TIPO_DATO", "REAL"}, {"DECIMALES", "99999"}, {"CONTADOR", "1"}}},
         {"M", 2, "COD", "LNG", {{"TIPO_DATO", "CODIGO"}, {"NUM", ""}, {"CONTADOR", "2"}}},
         {"M", 3, "SIN", "STR", {{"TIPO_DATO", ""}, {"CONTADOR", "3"}}},
         {"M", 4, "FALTA", "STR", {{"TIPO_DATO", "TEXTO"}, {"CONTADOR", "4"}}},
         {"M", 5, "BIEN", "CUR", {{"TIPO_DATO", "IMPORTE"}, {"CONTADOR", "5"}}}}));
    Collection m;
    catalogo.booCrearObjeto("M", m);
    catalogo.AsignarValor("M", "REAL", Currency::parse("12.5"), m);
    catalogo.AsignarValor("M", "COD", int32_t{7}, m);
    catalogo.AsignarValor("M", "BIEN", Currency::parse("3.456"), m);
    // Removed after booCrearObjeto, which gave the property its default; otherwise TEXTO would
    // simply give an empty text without a box.
    m.Remove("FALTA");
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        clearBoxes();
        Collection mac;
        EXPECT_TRUE(catalogo.booObtenerMAC_IMP(m, "M", mac));
        // The failed getter answers 0, and the text is still formed with that: 12.5 with no
        // decimals is 13. In the same way the code 7 is written with length 0, so it is not
        // filled.
        EXPECT_EQ(mac.Item("K_1").toString(), "13");
        EXPECT_EQ(mac.Item("K_2").toString(), "7");
        EXPECT_EQ(mac.Item("K_3").toString(), "");
        EXPECT_EQ(mac.Item("K_4").toString(), "");
        EXPECT_EQ(mac.Item("K_5").toString(), "3,46");
        std::vector<std::string> titulos;
        for (const auto& b : box->shown()) titulos.push_back(b.title);
        // The titles follow the order of the rows: the getters of REAL and COD, then the screen
        // text itself for the empty kind and for the missing value.
        EXPECT_EQ(titulos, (std::vector<std::string>{"Decimales", "Longitud del campo",
                                                     "Valor PAN", "Valor PAN"}));

        clearBoxes();
        Collection fic;
        EXPECT_TRUE(catalogo.booObtenerMAC_FIC(m, "M", fic));
        EXPECT_EQ(fic.Item("K_1").toString(), "13");
        EXPECT_EQ(fic.Item("K_2").toString(), "7");
        EXPECT_EQ(fic.Item("K_5").toString(), "3.46");
        titulos.clear();
        for (const auto& b : box->shown()) titulos.push_back(b.title);
        // "Longitud del campo" is absent here because the file text of a code is not filled and so
        // does not ask for NUM.
        EXPECT_EQ(titulos, (std::vector<std::string>{"Decimales", "Valor FIC", "Valor FIC"}));
    }
}

TEST_F(CatalogTest, MacCollectionsGatherObjectsAndAlternativePositions) {
    // X and W share position 5 across two objects, Y has position 0, and only Z has an alternative
    // position.
    ASSERT_TRUE(
        cargar({{"A", 1, "X", "STR", {{"TIPO_DATO", "TEXTO"}, {"CONTADOR", "5"}}},
                {"A", 2, "Y", "STR", {{"TIPO_DATO", "TEXTO"}, {"CONTADOR", "0"}}},
                {"A",
                 3,
                 "Z",
                 "STR",
                 {{"TIPO_DATO", "TEXTO"}, {"CONTADOR", "7"}, {"CONTADOR_ALTERNATIVO", "9"}}},
                {"B", 1, "W", "STR", {{"TIPO_DATO", "TEXTO"}, {"CONTADOR", "5"}}}}));
    Collection a, b;
    catalogo.booCrearObjeto("A", a);
    catalogo.booCrearObjeto("B", b);
    catalogo.AsignarValor("A", "X", std::string("de A"), a);
    catalogo.AsignarValor("A", "Y", std::string("sin posición"), a);
    catalogo.AsignarValor("B", "W", std::string("de B"), b);

    Collection mac;
    EXPECT_TRUE(catalogo.booObtenerMAC_IMP(a, "A", mac, false, "C"));
    // W repeats K_5, which A already filled, so the call fails and the text of A is kept.
    EXPECT_FALSE(catalogo.booObtenerMAC_IMP(b, "B", mac, false, "C"));
    EXPECT_EQ(box->shown().at(0).title, "Obtener MAC");
    // X and Z are counted. Y is left out because position 0 means not on the form, though it holds
    // a text, while Z is listed with its empty text.
    EXPECT_EQ(mac.Count(), 2);
    EXPECT_EQ(mac.Item("K_5").toString(), "de A");
    EXPECT_TRUE(mac.Exists("K_7"));

    Collection alt;
    EXPECT_TRUE(catalogo.booObtenerMAC_FIC(a, "A", alt, true));
    // With the alternative counter the ordinary one is not used instead: X, which has only
    // CONTADOR, is left out, and Z moves from K_7 to K_9.
    EXPECT_EQ(alt.Count(), 1);
    EXPECT_TRUE(alt.Exists("K_9"));
}

TEST_F(TextsTest, BoxTableOfAnObject) {
    Collection tabla;
    EXPECT_TRUE(catalogo.booObtenerTablaPartidas(valores, "T", tabla));
    // Without the text flag text properties are left out; empty texts are never listed.
    auto item = tabla.Item("K_103").toCollection();
    EXPECT_EQ(item->Item("PARTIDA").toString(), "103");
    EXPECT_EQ(item->Item("VALOR").toString(), "123456789");
    EXPECT_EQ(item->Key(1), "PARTIDA");
    // The absent boxes have different reasons: K_101 and K_126 are a zero amount and a false flag
    // with empty texts, K_116 is a date, and K_124 is a text that has a box text but is left out
    // by the table.
    EXPECT_FALSE(tabla.Exists("K_101"));
    EXPECT_FALSE(tabla.Exists("K_116"));
    EXPECT_FALSE(tabla.Exists("K_124"));
    EXPECT_TRUE(tabla.Exists("K_125"));
    EXPECT_FALSE(tabla.Exists("K_126"));

    Collection conTextos;
    EXPECT_TRUE(catalogo.booObtenerTablaPartidas(valores, "T", conTextos, true));
    EXPECT_EQ(conTextos.Item("K_116").toCollection()->Item("VALOR").toString(), "20081225");
    EXPECT_EQ(conTextos.Item("K_124").toCollection()->Item("VALOR").toString(), "AB");
    EXPECT_TRUE(boxes().empty());

    Collection untouched;
    EXPECT_FALSE(catalogo.booObtenerTablaPartidas(valores, "NADA", untouched));
    EXPECT_EQ(untouched.Count(), 0);
    EXPECT_EQ(box->shown().at(0).title, "Obtener Tabla de Partidas");
}

TEST_F(CatalogTest, BoxTableCasesOfTheForm) {
    cargar({{"D", 1, "N", "LNG", {{"TIPO_DATO", "ENTERO"}, {"PARTIDA", "1"}}},
            {"D", 2, "I", "CUR", {{"TIPO_DATO", "IMPORTE"}, {"PARTIDA", "15"}}},
            {"D", 3, "F", "BOO", {{"TIPO_DATO", "LOGICO"}, {"PARTIDA", "16"}}},
            {"D", 4, "R", "CUR", {{"TIPO_DATO", "IMPORTE"}, {"PARTIDA", "15"}}},
            {"D", 5, "S", "STR", {{"TIPO_DATO", "TEXTO"}, {"PARTIDA", "17"}}}});
    Collection d;
    catalogo.booCrearObjeto("D", d);
    Collection vacia;
    // The shared box does no harm while both amounts are zero, since empty texts are never added
    // and so cannot collide.
    EXPECT_TRUE(catalogo.booObtenerTablaPartidas(d, "D", vacia));
    EXPECT_EQ(vacia.Count(), 0);

    catalogo.AsignarValor("D", "I", Currency::parse("1234.5"), d);
    catalogo.AsignarValor("D", "R", Currency::parse("1"), d);
    Collection tabla;
    clearBoxes();
    EXPECT_FALSE(catalogo.booObtenerTablaPartidas(d, "D", tabla));
    EXPECT_EQ(tabla.Item("K_15").toCollection()->Item("VALOR").toString(), "123450");
    EXPECT_EQ(box->shown().at(0).title, "booAgregarItemTablaPartidas");

    Collection una;
    // The box number comes from the caller here, not from the row. Having nothing to add counts as
    // success, so true does not mean that an item was added.
    EXPECT_TRUE(catalogo.booAgregarItemTablaPartidas(40, "D", "S", d, una));
    EXPECT_EQ(una.Count(), 0);
    EXPECT_TRUE(catalogo.booAgregarItemTablaPartidas(40, "D", "I", d, una));
    EXPECT_EQ(una.Item("K_40").toCollection()->Item("VALOR").toString(), "123450");
    clearBoxes();
    EXPECT_FALSE(catalogo.booAgregarItemTablaPartidas(40, "NADA", "I", d, una));
    EXPECT_EQ(boxes().back(), platform::ui::appTitle() + "|No se encuentra el objeto 'NADA'.");
}

// An object and a box table as "key=type:text" of every item, in order (a box table's items
// by their box number and text).
std::vector<std::string> contenido(Collection& c) {
    std::vector<std::string> out;
    for (int32_t i = 1; i <= c.Count(); ++i) {
        const Variant& v = c.Item(i);
        std::string texto = v.isObject() ? v.toCollection()->Item("PARTIDA").toString() + ":" +
                                               v.toCollection()->Item("VALOR").toString()
                                         : v.toString();
        // The number after the key is the type tag of the value, so a default of the right text
        // but the wrong type is also seen: in the lists below 4 goes with LNG, 5 with CUR, 2 with
        // BOO, 8 with STR and 9 with a collection.
        out.push_back(c.Key(i) + "=" + std::to_string(int(v.type())) + ":" + texto);
    }
    return out;
}

// The rows that objects and box tables go through are read once; every call gives what the
// first gave, with the boxes of the rows whose getters fail, and a definition given another
// property list, or another row, is read anew.
TEST_F(CatalogTest, ObjectsAndBoxTablesGiveTheSameAtEveryCall) {
    // N, I, F, S and R are good rows; X has a memory type that cannot be held, P a box number that
    // is no number, G a default too large for LNG, and K an unknown kind. "sin" is a good row
    // whose name is not in capitals.
    ASSERT_TRUE(cargar({
        {"D",
         1,
         "N",
         "LNG",
         {{"TIPO_DATO", "ENTERO"}, {"PARTIDA", "1"}, {"VAL_DEF", "7"}, {"OBLIGATORIO", " s"}}},
        {"D",
         2,
         "I",
         "CUR",
         {{"TIPO_DATO", "IMPORTE"}, {"PARTIDA", "2"}, {"VAL_DEF", "12.5"}, {"TIPO_EXT", " n "}}},
        {"D", 3, "F", "BOO", {{"TIPO_DATO", "LOGICO"}, {"PARTIDA", "3"}, {"VAL_DEF", "S"}}},
        {"D", 4, "S", "STR", {{"TIPO_DATO", "TEXTO"}, {"PARTIDA", "4"}, {"VAL_DEF", " AB "}}},
        {"D",
         5,
         "R",
         "CUR",
         {{"TIPO_DATO", "PORCENTAJE"}, {"PARTIDA", "5"}, {"DECIMALES", "2"}, {"VAL_DEF", ""}}},
        {"D", 6, "X", "XYZ", {{"TIPO_DATO", "TEXTO"}}},
        {"D", 7, "P", "LNG", {{"TIPO_DATO", "ENTERO"}, {"PARTIDA", "abc"}}},
        {"D", 8, "G", "LNG", {{"TIPO_DATO", "ENTERO"}, {"PARTIDA", "8"}, {"VAL_DEF", "9e12"}}},
        {"D", 9, "K", "LNG", {{"TIPO_DATO", "RARO"}, {"PARTIDA", "9"}, {"VAL_DEF", "3"}}},
        {"D", 10, "sin", "STR", {{"TIPO_DATO", "TEXTO"}, {"PARTIDA", "10"}}},
    }));
    auto def = catalogo.Objetos()->Item("D").as<clsDefinicionObjeto>();
    // Makes one full round over the definition and returns all that can be seen of it, boxes last.
    // Clearing the boxes at the end lets two rounds be compared as whole lists.
    auto vuelta = [&] {
        std::vector<std::string> r;
        Collection d;
        r.push_back(std::to_string(catalogo.booCrearObjeto("D", d)));
        for (auto& t : contenido(d)) r.push_back(t);
        catalogo.AsignarValor("D", "I", Currency::parse("3.25"), d);
        catalogo.AsignarValor("D", "R", Currency::parse("0.125"), d);
        for (bool textos : {false, true}) {
            Collection tabla;
            r.push_back(std::to_string(catalogo.booObtenerTablaPartidas(d, "D", tabla, textos)));
            for (auto& t : contenido(tabla)) r.push_back(t);
        }
        // The attributes by name, as given in any case or with spaces.
        for (const char* nombre : {"N", "n", " N", "I", "X", "P", "NUEVO", "nada"}) {
            // Letter case does not matter in a name but spaces do: "n" finds the row and " N" does
            // not. Each name not found shows three boxes, one for each getter.
            const std::string memoria = def->strTipoMemoria(nombre);
            const std::string externo = def->strTipoExterno(nombre);
            const bool obligatorio = def->booObligatorio(nombre);
            r.push_back(std::string(nombre) + ":" + memoria + "," + externo + "," +
                        std::to_string(obligatorio));
        }
        for (auto& b : boxes()) r.push_back(b);
        clearBoxes();
        return r;
    };
    // The defaults as read: a value that does not convert, a type that cannot be held, a
    // box number that is no number and a kind that is not known each show their box.
    const std::string sinPropiedad = "Invalid procedure call or argument";
    const std::vector<std::string> primera = vuelta();
    // The row numbered 10 stands between 1 and 2, so "sin" follows N. G falls back to 0, whose box
    // text is empty, so K_8 is missing. The amount 0.125 of R rounds to 0.13 and gives 13, without
    // the leading zeros that an IMPORTE has.
    EXPECT_EQ(primera, (std::vector<std::string>{
                           "1", "N=4:7", "sin=8:", "I=5:13", "F=2:True", "S=8:AB", "R=5:0",
                           "P=4:0", "G=4:0", "K=4:3",                                  //
                           "1", "K_1=9:1:7", "K_2=9:2:325", "K_3=9:3:1", "K_5=9:5:13",  //
                           "1", "K_1=9:1:7", "K_2=9:2:325", "K_3=9:3:1", "K_4=9:4:AB",
                           "K_5=9:5:13",  //
                           "N:LNG,,1", "n:LNG,,1", " N:,,0", "I:CUR,N,0", "X:XYZ,,0", "P:LNG,,0",
                           "NUEVO:,,0", "nada:,,0",  //
                           "Crear Objeto|Propiedad de tipo desconocido 'XYZ'",
                           "Valor por defecto|Overflow", "Partida|Type mismatch",
                           "Valor Tabla Partidas|La propiedad 'K' del objeto 'D' tiene un tipo "
                           "desconocido 'RARO'",
                           "Partida|Type mismatch",
                           "Valor Tabla Partidas|La propiedad 'K' del objeto 'D' tiene un tipo "
                           "desconocido 'RARO'",
                           "Tipo Memoria|" + sinPropiedad, "Tipo Externo|" + sinPropiedad,
                           "Obligatorio|" + sinPropiedad, "Tipo Memoria|" + sinPropiedad,
                           "Tipo Externo|" + sinPropiedad, "Obligatorio|" + sinPropiedad,
                           "Tipo Memoria|" + sinPropiedad, "Tipo Externo|" + sinPropiedad,
                           "Obligatorio|" + sinPropiedad}));
    // The second round works from the rows already read, and must give the same values and also
    // the same boxes.
    EXPECT_EQ(vuelta(), primera);

    // A row more: the objects hold it, the tables list it.
    auto fila = Collection::make();
    // Each column is first put in the row as an empty text, so that the assignments below replace
    // values that exist and the getters find the columns they ask for.
    for (const char* c : catalog_test::kColumnas) fila->Add(std::string(), c);
    fila->Item("CAMPO") = std::string("NUEVO");
    fila->Item("TIPO") = std::string("LNG");
    fila->Item("TIPO_DATO") = std::string("ENTERO");
    fila->Item("PARTIDA") = std::string("11");
    fila->Item("VAL_DEF") = std::string("4");
    // The list of properties is the same object as before and only its number of rows changes,
    // which must be enough to have the rows read again.
    ASSERT_TRUE(def->booCargarPropiedad(fila));
    std::vector<std::string> conFila = vuelta();
    EXPECT_NE(std::find(conFila.begin(), conFila.end(), "NUEVO=4:4"), conFila.end());
    EXPECT_NE(std::find(conFila.begin(), conFila.end(), "K_11=9:11:4"), conFila.end());
    EXPECT_EQ(vuelta(), conFila);

    // Another property list.
    auto otra = Collection::make();
    otra->Add(fila, "NUEVO");
    // Here the list itself is replaced, the other sign that the rows kept are out of date. The
    // names that were answered before must now be unknown.
    def->Propiedades = otra;
    std::vector<std::string> sola = vuelta();
    // The first 14 entries are the result of making the object, its one value, two tables of a
    // result and an item each, and eight names. The boxes after them are not compared.
    EXPECT_EQ(std::vector<std::string>(sola.begin(), sola.begin() + 14),
              (std::vector<std::string>{"1", "NUEVO=4:4", "1", "K_11=9:11:4", "1", "K_11=9:11:4",
                                        "N:,,0", "n:,,0", " N:,,0", "I:,,0", "X:,,0", "P:,,0",
                                        "NUEVO:LNG,,0", "nada:,,0"}));
}

TEST_F(CatalogTest, XmlVariablesBecomePlaceholders) {
    ASSERT_TRUE(cargar({{"XMLIMP", 1, "SELLO", "STR", {{"VAR_XML", "sello "}}},
                        {"XMLIMP", 2, "NADA", "STR"},
                        {"XMLIMP", 3, "HASH", "STR", {{"VAR_XML", "Hash"}}},
                        {"SIN", 1, "A", "STR"}}));
    // The object name is accepted with spaces around it and in lower case. Of its three rows, the
    // two with a VAR_XML are listed, and that text is kept as loaded, with its final space.
    auto lista = catalogo.colObtenerCamposVariableXML(" xmlimp ");
    ASSERT_TRUE(lista);
    ASSERT_EQ(lista->Count(), 2);
    EXPECT_EQ(lista->Item(1).toCollection()->Item("VAR_XML").toString(), "sello ");

    Collection x;
    catalogo.booCrearObjeto("XMLIMP", x);
    EXPECT_TRUE(catalogo.booAsignarVariablesXML("XMLIMP", 7, x));
    // The number is filled with zeros to four digits, and a longer one such as 12345 is written
    // whole, so the length of a placeholder is not fixed.
    EXPECT_EQ(x.Item("SELLO").toString(), "($0007$SELLO$)");
    EXPECT_EQ(x.Item("HASH").toString(), "($0007$HASH$)");
    EXPECT_EQ(x.Item("NADA").toString(), "");
    EXPECT_TRUE(catalogo.booAsignarVariablesXML("XMLIMP", 12345, x));
    EXPECT_EQ(x.Item("SELLO").toString(), "($12345$SELLO$)");

    auto vacia = catalogo.colObtenerCamposVariableXML("SIN");
    ASSERT_TRUE(vacia);
    // An object without XML variables gives an empty list, which is a success; a null result is
    // kept for an object that is not defined, as with "OTRO" below.
    EXPECT_EQ(vacia->Count(), 0);
    Collection s;
    catalogo.booCrearObjeto("SIN", s);
    EXPECT_TRUE(catalogo.booAsignarVariablesXML("SIN", 1, s));
    EXPECT_TRUE(boxes().empty());

    EXPECT_FALSE(catalogo.colObtenerCamposVariableXML("OTRO"));
    EXPECT_FALSE(catalogo.booAsignarVariablesXML("OTRO", 1, s));
    const std::string app = platform::ui::appTitle() + "|";
    auto shown = boxes();
    // Five boxes come from the two failing calls together, and the last one tells that the list of
    // fields could not be had.
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(box->shown()[0].title, "colObtenerCamposVariableXML");
    EXPECT_EQ(shown[1], app + "No se pudo recuperar la definición del objeto 'OTRO'.");
    EXPECT_EQ(shown[4], app + "No se pudo recuperar la lista de campos variable XML");
}

TEST_F(CatalogTest, DumpWritesOneLinePerPropertyAndFailsSilently) {
    ASSERT_TRUE(cargar({{"V", 1, "A", "LNG", {{"VAL_DEF", "12"}}},
                        {"V", 2, "B", "STR", {{"VAL_DEF", "año"}}},
                        {"V", 3, "C", "BOO"}}));
    Collection v;
    catalogo.booCrearObjeto("V", v);
    // A folder that does not exist is neither created nor reported, so a caller gets no sign that
    // the dump was not written.
    catalogo.MostrarValoresObjeto(dir.str() + "/no/existe", v, "V");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "no"));
    catalogo.MostrarValoresObjeto(dir.str(), v, "V");
    EXPECT_EQ(korva::testing::readFile(dir.str() + "/KVO_V.TXT"),
              "A=12\r\nB=a\xF1o\r\nC=False\r\n");
    EXPECT_TRUE(boxes().empty());
}

}  // namespace
}  // namespace korva
