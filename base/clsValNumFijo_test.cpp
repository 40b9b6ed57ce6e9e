/*
 * Drives the code checker through its public setters and getters, first with a table that uses a
 * new object per row, then with one object given several codes in turn. The second part shows that
 * nothing from an earlier code leaks into the next.
 */
#include "base/clsValNumFijo.h"

#include <gtest/gtest.h>

namespace korva {
namespace {

// The letter column holds the computed letter, not the typed one, so it is filled for a
// well-formed code whose own letter is wrong.
struct CodeCase {
    const char* input;
    bool autoFormat;
    bool format, valid;
    int error;
    const char* held;
    const char* letter;
    const char* tipo;
};

// The padded 0012345 is computed as 10480012345: the sums are 14 and 14, and 1414 % 23 is 11, the
// letter L.
const CodeCase kCases[] = {
    {"1234567E", false, true, true, 0, "1234567E", "E", ""},
    {"A1234567E", false, true, true, 0, "A1234567E", "E", "A"},
    {" a1234567e ", false, true, true, 0, "A1234567E", "E", "A"},
    {"0000000C", false, true, true, 0, "0000000C", "C", ""},
    {"1234567F", false, true, false, 0, "1234567F", "E", ""},
    {"12345678E", false, false, false, 1, "12345678E", "", ""},
    {"AB12345678", false, false, false, 1, "AB12345678", "", ""},
    {"123456E", false, false, false, 2, "123456E", "", ""},
    {"A123456E", false, false, false, 2, "A123456E", "", ""},
    {"12A4567E", false, false, false, 5, "12A4567E", "", ""},
    {"AB234567E", false, false, false, 5, "AB234567E", "", ""},
    // auto-format: zeros in front, or after a leading letter up to the full nine characters
    {"12345E", true, true, false, 0, "0012345E", "L", ""},
    {"12345", true, false, false, 2, "0012345", "", ""},
    {"a12345l", true, true, true, 0, "A0012345L", "L", "A"},
    {"12345E", false, false, false, 2, "12345E", "", ""},
    {"12345", false, false, false, 2, "12345", "", ""},
    {"", true, false, false, 0, "", "", ""},
};

TEST(clsValNumFijo, ValidatesAndFormats) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string("[") + c.input + "]" + (c.autoFormat ? " auto" : ""));
        clsValNumFijo v;
        // Must come before the value, because padding happens during the assignment.
        v.booAutoFormato(c.autoFormat);
        v.strValor(c.input);
        EXPECT_EQ(v.booFmtCorrecto(), c.format);
        EXPECT_EQ(v.booValCorrecto(), c.valid);
        EXPECT_EQ(v.intError(), c.error);
        EXPECT_EQ(v.strValor(), c.held);
        EXPECT_EQ(v.strLetraControl(), c.letter);
        EXPECT_EQ(v.strTipo().toString(), c.tipo);
    }
}

TEST(clsValNumFijo, NewCodeClearsTheEarlierResults) {
    clsValNumFijo v;
    v.strValor("A1234567E");
    ASSERT_EQ(v.strTipo().toString(), "A");
    v.strValor("12A4567E");
    EXPECT_EQ(v.strTipo().toString(), "");
    EXPECT_EQ(v.strLetraControl(), "");
    EXPECT_EQ(v.intError(), 5);
    // An empty code is not analysed; storing it is what resets the error to 0.
    v.strValor("");
    EXPECT_EQ(v.intError(), 0);
    EXPECT_FALSE(v.booFmtCorrecto());
}

}  // namespace
}  // namespace korva
