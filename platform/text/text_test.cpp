#include "platform/text/text.h"

#include <gtest/gtest.h>

#include "platform/runtime/runtime_error.h"

namespace korva::platform::text {
namespace {

TEST(Text, LengthsAndPositionsCountCharacters) {
    const std::string s = "Año fiscal: ñandú €";
    EXPECT_EQ(Len(s), 19);
    EXPECT_EQ(Len(""), 0);
    EXPECT_EQ(Mid(s, 2, 2), "ño");
    EXPECT_EQ(Mid(s, 13), "ñandú €");
    EXPECT_EQ(Mid(s, 19, 5), "€");
    EXPECT_EQ(Mid(s, 20), "");
    EXPECT_EQ(Left(s, 3), "Año");
    EXPECT_EQ(Left(s, 40), s);
    EXPECT_EQ(Right(s, 3), "ú €");
    EXPECT_EQ(Right(s, 0), "");
    EXPECT_THROW(Mid(s, 0), RuntimeError);
    EXPECT_THROW(Left(s, -1), RuntimeError);
}

TEST(Text, FindsWithAndWithoutCase) {
    struct Case {
        const char* s;
        const char* what;
        int32_t start;
        int32_t exact, noCase;
    };
    const Case cases[] = {
        {"Año AÑO año", "año", 1, 9, 1},
        {"Año AÑO año", "AÑO", 2, 5, 5},
        {"Öñé", "é", 1, 3, 3},
        {"über ÜBER", "über", 2, 0, 6},
        {"abc", "", 2, 2, 2},  // an empty text to find is found where the search starts
        {"abc", "", 4, 4, 4},  // ... up to one past the end
        {"abc", "", 5, 0, 0},
        {"", "", 1, 0, 0},  // nothing is found in an empty text
        {"abc", "d", 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.s) + " / " + c.what);
        EXPECT_EQ(InStr(c.s, c.what, c.start), c.exact);
        EXPECT_EQ(InStrNoCase(c.s, c.what, c.start), c.noCase);
    }
    EXPECT_EQ(InStrRev("C/Año/ñu/x", "/"), 9);
    EXPECT_EQ(InStrRev("abc", "z"), 0);
    EXPECT_THROW(InStr("abc", "a", 0), RuntimeError);
}

TEST(Text, CaseMappingOfSpanishAndBasqueLetters) {
    struct Case {
        const char* lower;
        const char* upper;
    };
    const Case cases[] = {
        {"áéíóú", "ÁÉÍÓÚ"},
        {"ñandú pingüino", "ÑANDÚ PINGÜINO"},
        {"açúcar", "AÇÚCAR"},
        {"etxea, txakurra", "ETXEA, TXAKURRA"},
        {"àèìòù âêîôû äëïöÿ", "ÀÈÌÒÙ ÂÊÎÔÛ ÄËÏÖŸ"},
        {"ąćęłńśźż", "ĄĆĘŁŃŚŹŻ"},  // Latin Extended-A, both pairings
        {"12 € ¿?", "12 € ¿?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lower);
        EXPECT_EQ(UCase(c.lower), c.upper);
        EXPECT_EQ(LCase(c.upper), c.lower);
        EXPECT_EQ(FoldCase(c.upper), c.lower);
    }
    EXPECT_EQ(UCase("ß"), "ß");  // no single upper-case letter
    EXPECT_EQ(FoldCaseAccent("ÁÉÍÓÚ Ñ Ü Ç"), "aeiou n u c");
    EXPECT_TRUE(EqualsNoCase("Año", "AÑO"));
    EXPECT_FALSE(EqualsNoCase("Año", "ANO"));
}

// Every length on both sides of the word-sized steps, equal and with one byte changed at
// each place: a step that skipped or misread a byte would pass a difference.
TEST(Text, SameBytesSeesEveryByte) {
    const std::string base = "K_0123456789abcdefghijklmnopqrstuvwxyz";
    for (size_t n = 0; n <= 33; ++n) {
        const std::string a = base.substr(0, n);
        SCOPED_TRACE(n);
        EXPECT_TRUE(SameBytes(a, std::string(a)));
        EXPECT_FALSE(SameBytes(a, base.substr(0, n + 1)));
        for (size_t i = 0; i < n; ++i) {
            std::string b = a;
            b[i] = static_cast<char>(b[i] ^ 0x20);
            EXPECT_FALSE(SameBytes(a, b)) << i;
        }
    }
    EXPECT_TRUE(SameBytes("", std::string_view()));
    EXPECT_FALSE(SameBytes("ñ", "n"));
}

TEST(Text, TrimsPadsAndFills) {
    EXPECT_EQ(Trim("  á b  "), "á b");
    EXPECT_EQ(LTrim("  á "), "á ");
    EXPECT_EQ(RTrim(" á  "), " á");
    EXPECT_EQ(Trim("\tx\t"), "\tx\t");  // blanks only, as the run-time trims
    EXPECT_EQ(PadRight("año", 5), "año  ");
    EXPECT_EQ(PadRight("añorado", 3), "año");
    EXPECT_EQ(PadLeft("ñ", 3, '0'), "00ñ");
    EXPECT_EQ(PadLeft("12345", 3), "345");
    EXPECT_EQ(PadRight("x", -1), "");
    EXPECT_EQ(Space(3), "   ");
    EXPECT_EQ(Space(-2), "");
    EXPECT_EQ(String(3, "ñx"), "ñññ");
}

TEST(Text, ReplacesAndSplits) {
    EXPECT_EQ(Replace("a\\b\\ñ", "\\", "/"), "a/b/ñ");
    EXPECT_EQ(Replace("aaa", "aa", "b"), "ba");
    EXPECT_EQ(Replace("abc", "", "x"), "abc");
    using V = std::vector<std::string>;
    EXPECT_EQ(Split("a,ñ,,b,", ","), (V{"a", "ñ", "", "b", ""}));
    EXPECT_EQ(Split("a--b", "--"), (V{"a", "b"}));
    EXPECT_EQ(Split("abc", ""), V{"abc"});
    EXPECT_EQ(Split("", ","), V{});
}

TEST(Text, CodePointsAndMalformedBytes) {
    EXPECT_EQ(Chars("añ€"), (std::vector<std::string>{"a", "ñ", "€"}));
    EXPECT_EQ(ToU32("a€"), U"a€");
    EXPECT_EQ(FromU32(U"ñ€𝄞"), "ñ€𝄞");
    // A broken sequence counts as one character per byte everywhere.
    const std::string broken =
        "\xC3"
        "A\xE2\x82";
    EXPECT_EQ(Len(broken), 4);
    EXPECT_EQ(ToU32(broken), U"\uFFFDA\uFFFD\uFFFD");
    EXPECT_EQ(Mid(broken, 2, 1), "A");
    EXPECT_EQ(Len(FoldCase(broken)), 4);
}

TEST(Text, AscAndChrUseTheAnsiCodePage) {
    EXPECT_EQ(Asc("ñu"), 0xF1);
    EXPECT_EQ(Asc("€"), 0x80);
    EXPECT_EQ(Asc("Ω"), '?');
    EXPECT_EQ(Chr(0xE7), "ç");
    EXPECT_EQ(Chr(0x80), "€");
    EXPECT_THROW(Chr(256), RuntimeError);
    EXPECT_THROW(Asc(""), RuntimeError);
}

}  // namespace
}  // namespace korva::platform::text
