/*
 * Checks the string functions of KVX_STR, mostly by running tables of inputs and comparing each
 * result with the expected one. SCOPED_TRACE names the input of a failing row. Where messages
 * matter, the record returned by sink() is read afterwards: an empty one shows that a case ended
 * without a box, and the failure tests compare title and text. Several rows use accented letters
 * or "€" to show that positions and widths count characters and not bytes.
 */
#include "common/KVX_STR.h"

#include <gtest/gtest.h>

#include "testing/support.h"

namespace korva::KVX_STR {
namespace {

using korva::testing::sink;
using Items = std::vector<std::string>;

// Reads the items in collection order, so one comparison covers their number, order and text. Keys
// are not seen here and need a lookup of their own.
Items itemsOf(platform::Collection& c) {
    Items out;
    for (auto& v : c) out.push_back(v.toString());
    return out;
}

TEST(KVX_STR, DividirCadenaSplitsOnce) {
    struct Case {
        const char* text;
        const char* separator;
        bool trim;
        bool result;
        const char* left;
        const char* right;
    };
    const Case cases[] = {
        {"abc", ",", false, true, "abc", ""},
        {"", ",", false, false, "", ""},
        {"a|b", "", false, true, "a", "b"},        // an empty separator is "|"
        {"a;b,c", ";,", false, true, "a", "b,c"},  // only its first character counts
        {"abc,", ",", false, true, "abc", ""},
        {",abc", ",", false, true, "", "abc"},
        {" a , b ", ",", false, true, " a ", " b "},
        {" a , b ", ",", true, true, "a", "b"},
        {"ñ€ü€", "€", false, true, "ñ", "ü€"},
        {"A,b", "a", false, true, "A,b", ""},  // letter case matters
    };
    sink();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Both outputs start with old content, so the row with the empty text proves that they are
        // emptied even when the result is false.
        std::string left = "old", right = "old";
        EXPECT_EQ(DividirCadena(c.text, c.separator, left, right, c.trim), c.result);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(right, c.right);
    }
}

TEST(KVX_STR, DividirCadenaFindsSeparatorsFarIntoLongTexts) {
    // Positions are not limited to 16 bits here: the split is right beyond 32,767 too.
    auto& s = sink();
    // The separator stands at position 40,001, beyond what a signed 16-bit position can hold. The
    // call also leaves out the last argument, so it runs with the default of no trimming.
    std::string text(40000, 'x');
    text += ",fin";
    std::string left, right;
    EXPECT_TRUE(DividirCadena(text, ",", left, right));
    EXPECT_EQ(left.size(), 40000u);
    EXPECT_EQ(right, "fin");
    EXPECT_TRUE(s.shown().empty());
}

TEST(KVX_STR, DescomponerCadenaSplitsAtEverySeparator) {
    struct Case {
        const char* text;
        const char* separator;
        int16_t minimum;
        bool trim;
        Items expected;
    };
    // The minimum counts the whole list, not the additions: two texts with a minimum of 4 get two
    // empty items. An empty text yields nothing by itself, so both items of its row come from the
    // minimum of 2.
    const Case cases[] = {
        {" uno , dos ", ",", 0, true, {"uno", "dos"}},
        {" uno , dos ", ",", 4, true, {"uno", "dos", "", ""}},
        {" uno , dos ", ",", 0, false, {" uno ", " dos "}},
        {"a,b,", ",", 0, false, {"a", "b"}},  // no empty last item
        {"a,,b", ",", 0, false, {"a", "", "b"}},
        {",a", ",", 0, false, {"", "a"}},
        {"a,   ", ",", 0, true, {"a"}},  // a remainder of blanks gives no item
        {"", ",", 2, false, {"", ""}},
        {"a|b", "", 0, false, {"a", "b"}},
    };
    auto& s = sink();
    platform::Collection c;
    for (const auto& cs : cases) {
        SCOPED_TRACE(cs.text);
        // Put in before each call and absent from the expected lists, so each row also proves that
        // the collection is emptied first.
        c.Add("left over");
        DescomponerCadena(cs.text, cs.separator, c, cs.minimum, cs.trim, false);
        EXPECT_EQ(itemsOf(c), cs.expected);
    }
    EXPECT_TRUE(s.shown().empty());
}

TEST(KVX_STR, KeyedDescomponerCadenaReportsARepetitionAndDoesNotFillUp) {
    auto& s = sink();
    platform::Collection c;
    // "nif" repeats the key "NIF" and is left out, yet "Año" after it is still added. The list
    // then stays at three items although the minimum is 6, because the failure stops the filling.
    DescomponerCadena("NIF,Nombre,nif,Año", ",", c, 6, false, true);
    EXPECT_EQ(itemsOf(c), (Items{"NIF", "Nombre", "Año"}));
    // The lookup ignores letter case and still returns the item as it was written.
    EXPECT_EQ(c.Item("año").toString(), "Año");
    ASSERT_EQ(s.shown().size(), 1u);
    EXPECT_EQ(s.shown()[0].title, "Funciones generales de cadenas de caracteres:DescomponerCadena");
    EXPECT_EQ(s.shown()[0].text,
              "This key is already associated with an element of this collection");
    EXPECT_EQ(s.shown()[0].style, platform::ui::vbOKOnly | platform::ui::vbInformation);

    // Without a repetition the keyed mode fills up too (empty items carry no key).
    DescomponerCadena("a,b", ",", c, 4, false, true);
    // The failure of the call before does not carry over: each call has its own operation, so two
    // items are filled up to four. The box count below is still 1, the one from the first call.
    EXPECT_EQ(itemsOf(c), (Items{"a", "b", "", ""}));
    EXPECT_EQ(s.shown().size(), 1u);
}

TEST(KVX_STR, StrJustificarFillsAndCutsToTheWidth) {
    struct Case {
        const char* text;
        int16_t kind;
        int16_t alignment;
        int32_t width;
        const char* expected;
    };
    // The sign goes before the width is measured, so "-12" as a number has 2 characters and gets 3
    // zeros. Alignment 13 is none of the three known ones and adds nothing. "ñandú" has 5
    // characters but 7 bytes: centred in 9 it gets 2 blanks on each side, where counting bytes
    // would leave room for only 1.
    const Case cases[] = {
        {"abc", kTipoTexto, kAlineacionDerecha, 6, "   abc"},
        {"abc", kTipoTexto, kAlineacionIzquierda, 6, "abc   "},
        {"abc", kTipoTexto, kAlineacionCentrada, 6, " abc  "},
        {"abc", kTipoTexto, 13, 6, "abc"},
        {"-12", kTipoNumero, kAlineacionDerecha, 5, "00012"},
        {"+7", kTipoNumero, kAlineacionIzquierda, 3, "700"},
        {"123456", kTipoNumero, kAlineacionDerecha, 4, "3456"},
        {"123456", kTipoTexto, kAlineacionDerecha, 4, "1234"},
        {"-12", kTipoTexto, kAlineacionDerecha, 5, "  -12"},  // a text keeps its sign
        {"abc", kTipoTexto, kAlineacionDerecha, 0, ""},
        {"  ab  ", kTipoTexto, kAlineacionIzquierda, 4, "ab  "},
        {"abc def", kTipoTexto, kAlineacionIzquierda, 4, "abc "},  // cut, trimmed, filled
        {"ñandú", kTipoTexto, kAlineacionCentrada, 9, "  ñandú  "},
        {"ñandú", kTipoTexto, kAlineacionDerecha, 3, "ñan"},
    };
    auto& s = sink();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.alignment));
        EXPECT_EQ(strJustificar(c.text, c.kind, c.alignment, c.width), c.expected);
    }
    EXPECT_EQ(strJustificarTexto("ab", kAlineacionDerecha, 4).toString(), "  ab");
    EXPECT_TRUE(s.shown().empty());
}

TEST(KVX_STR, StrJustificarReportsANegativeWidth) {
    auto& s = sink();
    // The cut fails and is reported, leaving the text already trimmed. The fill step then finds -1
    // - 3 = -4 characters missing and does nothing, which is why exactly one box is expected.
    EXPECT_EQ(strJustificar(" abc ", kTipoTexto, kAlineacionDerecha, -1), "abc");
    ASSERT_EQ(s.shown().size(), 1u);
    EXPECT_EQ(s.shown()[0].title, "Funciones generales de cadenas de caracteres:strJustificar");
    EXPECT_EQ(s.shown()[0].text, "Invalid procedure call or argument");
}

TEST(KVX_STR, StrBurcarCaracterDesdeElFinal) {
    struct Case {
        const char* text;
        const char* character;
        int32_t position;
    };
    // In "/datos/año/c.txt" the last slash is character 11 but byte 12, because "ñ" takes two
    // bytes. In the "/x" row only the slash is searched for.
    const Case cases[] = {
        {"/datos/año/c.txt", "/", 11},
        {"abc", "x", 0},
        {"abc", "", 0},
        {"a/b", "/x", 2},
        {"ñ/ñ", "ñ", 3},
        {"", "/", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(strBurcarCaracterDesdeElFinal(c.text, c.character), c.position);
    }
}

}  // namespace
}  // namespace korva::KVX_STR

namespace korva {
namespace {

struct DelimitedCase {
    const char* text;
    const char* open;
    const char* close;
    const char* between;
};
// The " NAME" row keeps its leading blank, since the text between the delimiters is not trimmed.
// In the first row the closing delimiter is found at 10 of the remaining text, so 9 characters are
// taken. "texto<VALUE>" ends with its opening delimiter, and "<value>" does not match because
// letter case counts.
const DelimitedCase kDelimited[] = {
    {"<FIELD NAME=\"NIF\"><VALUE>12345678Z</VALUE></FIELD>", "<VALUE>", "</VALUE>", "12345678Z"},
    {"<VALUE></VALUE>", "<VALUE>", "</VALUE>", ""},
    {"<FIELD NAME=\"A\">", "<FIELD", ">", " NAME=\"A\""},
    {"sin marcas", "<VALUE>", "</VALUE>", ""},
    {"<VALUE>abierto", "<VALUE>", "</VALUE>", ""},
    {"texto<VALUE>", "<VALUE>", "</VALUE>", ""},
    {"<value>x</value>", "<VALUE>", "</VALUE>", ""},
    {"<VALUE>ñandú</VALUE>", "<VALUE>", "</VALUE>", "ñandú"},
};

TEST(KVX_STR, TextBetweenDelimiters) {
    auto& box = testing::sink();
    for (const auto& c : kDelimited) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(KVX_STR::strExtraerTextoDelimitado(c.text, c.open, c.close), c.between);
    }
    // A missing delimiter is an ordinary empty result and not a failure, so none of the rows may
    // show a box.
    EXPECT_TRUE(box.shown().empty());
    // Long texts follow the same rule as short ones, as the string splitting does.
    std::string largo(40000, 'x');
    // Here the opening delimiter lies past position 32,767; in the next check the text between the
    // delimiters is itself that long.
    EXPECT_EQ(KVX_STR::strExtraerTextoDelimitado(largo + "<VALUE>1</VALUE>", "<VALUE>", "</VALUE>"),
              "1");
    EXPECT_EQ(KVX_STR::strExtraerTextoDelimitado("<VALUE>" + largo + "</VALUE>", "<VALUE>",
                                                 "</VALUE>"),
              largo);
    EXPECT_TRUE(box.shown().empty());
}

struct QuotesCase {
    const char* text;
    const char* bare;
};
// In the row with two pairs, each removed quote is followed by a trim that uncovers the next one.
// Quotes inside a text and single quotes stay, a lone quote in front goes without a partner, and a
// text that begins and ends with blanks keeps its quotes.
const QuotesCase kQuotes[] = {
    {"\"hola\"", "hola"},
    {"\" \" dos pares \" \"", "dos pares"},
    {"\"\"\"\"", ""},
    {"a\"b", "a\"b"},
    {"  \"x\"  ", "  \"x\"  "},
    {"'simple'", "'simple'"},
    {"\"solo delante", "solo delante"},
    {"", ""},
};

TEST(KVX_STR, SurroundingQuotesGo) {
    for (const auto& c : kQuotes) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(KVX_STR::strQuitarComillas(c.text), c.bare);
    }
}

TEST(KVX_STR, AllDigits) {
    // The empty text passes, so a caller that needs at least one digit has to test for that
    // separately.
    for (const char* yes : {"", "0", "000000123"}) EXPECT_TRUE(KVX_STR::booTodoDigitos(yes));
    for (const char* no : {" 1", "-1", "12a", "1.0"}) EXPECT_FALSE(KVX_STR::booTodoDigitos(no));
}

}  // namespace
}  // namespace korva
