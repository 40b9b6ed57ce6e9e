/*
 * Exercises the general procedures mostly through tables of inputs and expected results, with
 * SCOPED_TRACE naming the row that fails. File and folder tests work in temporary folders, and the
 * system folder test steers the lookups through environment variables. Many expected values pin
 * down edge behaviour, such as ties in rounding and centring, count limits, empty inputs and
 * malformed UTF-8, so a changed row means a changed contract for callers.
 */
#include "base/FuncionesBasicas.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>

#include "testing/support.h"

namespace korva {
namespace {

namespace fb = FuncionesBasicas;
using platform::Currency;

TEST(FuncionesBasicas, BlankTestsAndPathEndings) {
    EXPECT_TRUE(fb::booStrVacio("   "));
    EXPECT_TRUE(fb::booStrVacio(""));
    // Trimming removes blanks but not tabs, so a lone tab counts as content.
    EXPECT_FALSE(fb::booStrVacio("\t"));
    EXPECT_FALSE(fb::booStrVacio(" a "));
    // paths keep their letter case
    EXPECT_EQ(fb::strAddBS(" /Datos/Korva "), "/Datos/Korva/");
    EXPECT_EQ(fb::strAddBS("/datos/"), "/datos/");
    EXPECT_EQ(fb::strAddBS(""), "/");
    EXPECT_EQ(fb::strAddBS("   "), "/");
}

struct AlignCase {
    const char* name;
    // Default arguments are not part of a function pointer's type, so each row must give its fill.
    // The defaults have a test of their own below.
    std::string (*align)(const std::string&, int16_t, const std::string&);
    const char* text;
    int16_t width;
    const char* fill;
    const char* expected;
};

// The centring rows use odd remainders, where the larger share changes sides: 1 to fill puts it on
// the left, 3 on the right, 5 on the left and 7 on the right. The rows with an empty fill show a
// text staying shorter than the width asked for.
const AlignCase kAlignCases[] = {
    {"NumDer", fb::strAlinNumeroDer, "-5", 4, "0", "-005"},
    {"NumDer", fb::strAlinNumeroDer, "+12", 5, "0", "+0012"},
    {"NumDer", fb::strAlinNumeroDer, "123456", 4, "0", "3456"},
    {"NumDer", fb::strAlinNumeroDer, "12", 0, "0", ""},
    {"NumDer", fb::strAlinNumeroDer, "7", 3, " ", "  7"},
    {"NumDer", fb::strAlinNumeroDer, "-7", 3, "", "-7"},
    {"NumIzq", fb::strAlinNumeroIzq, "123456", 4, "0", "1234"},
    {"NumIzq", fb::strAlinNumeroIzq, "-5", 4, "0", "-500"},
    {"CadIzq", fb::strAlinCadenaIzq, "ab", 4, "*", "ab**"},
    {"CadIzq", fb::strAlinCadenaIzq, "abcdef", 3, " ", "abc"},
    {"CadDer", fb::strAlinCadenaDer, "12", 5, "0", "00012"},
    {"CadDer", fb::strAlinCadenaDer, "123456", 5, "0", "23456"},
    {"CadDer", fb::strAlinCadenaDer, "12", 5, "", "12"},
    {"CadDer", fb::strAlinCadenaDer, "año", 5, "ñ", "ññaño"},
    {"CadCen", fb::strAlinCadenaCen, "ab", 5, "-", "-ab--"},
    {"CadCen", fb::strAlinCadenaCen, "ab", 7, "-", "---ab--"},
    {"CadCen", fb::strAlinCadenaCen, "ab", 3, "-", "-ab"},
    {"CadCen", fb::strAlinCadenaCen, "ab", 9, "-", "---ab----"},
    {"CadCen", fb::strAlinCadenaCen, "abcdef", 3, "-", "abc"},
};

TEST(FuncionesBasicas, AlignsToAWidth) {
    for (const auto& c : kAlignCases) {
        SCOPED_TRACE(std::string(c.name) + " [" + c.text + "] " + std::to_string(c.width));
        EXPECT_EQ(c.align(c.text, c.width, c.fill), c.expected);
    }
}

TEST(FuncionesBasicas, AlignmentDefaults) {
    EXPECT_EQ(fb::strAlinNumeroDer("5", 3), "005");
    EXPECT_EQ(fb::strAlinCadenaIzq("a", 3), "a  ");
}

struct RoundCase {
    double x;
    int16_t decimals;
    double round, trunc;
};

// Negative halves show the two directions: -0.125 rounds up to -0.12 and truncates down to -0.13.
// For 5 with -1 decimals rounding gives 10, while truncation leaves a whole number alone. The last
// row overflows the scaling, where rounding gives 0 and truncation returns its input.
const RoundCase kRoundCases[] = {
    {0.125, 2, 0.13, 0.12}, {-0.125, 2, -0.12, -0.13}, {2.5, 0, 3, 2},      {-2.5, 0, -2, -3},
    {-2.4, 0, -2, -3},      {-2.6, 0, -3, -3},         {1.005, 2, 1, 1},    {7, 2, 7, 7},
    {5, -1, 10, 5},         {1234.5, -2, 1200, 1200},  {2.999, 2, 3, 2.99}, {-2.991, 2, -2.99, -3},
    {-2.57, 1, -2.6, -2.6}, {1e300, 0, 1e300, 1e300},  {1.5, 400, 0, 1.5},
};

TEST(FuncionesBasicas, RoundsAndTruncates) {
    for (const auto& c : kRoundCases) {
        SCOPED_TRACE(std::to_string(c.x) + " to " + std::to_string(c.decimals));
        // EXPECT_DOUBLE_EQ allows a few units in the last place, which the multiplication and
        // division by powers of ten may cost.
        EXPECT_DOUBLE_EQ(fb::dblRound(c.x, c.decimals), c.round);
        EXPECT_DOUBLE_EQ(fb::dblTruncar(c.x, c.decimals), c.trunc);
    }
}

TEST(FuncionesBasicas, RoundsAmountsExactly) {
    // Amounts are parsed from text so that no binary fraction comes in before the rounding under
    // test.
    auto amount = [](const char* s) { return Currency::parse(s); };
    EXPECT_EQ(fb::curRound(amount("2.345"), 2), amount("2.35"));
    // -2.345 scales to -234.5, whose floor is -235; the remainder of a half adds 1, giving -2.34.
    EXPECT_EQ(fb::curRound(amount("-2.345"), 2), amount("-2.34"));
    EXPECT_EQ(fb::curRound(amount("1.005"), 2), amount("1.01"));
    EXPECT_EQ(fb::curRound(amount("2.5")), amount("3"));
    EXPECT_EQ(fb::curRound(amount("123"), 2), amount("123"));
    EXPECT_EQ(fb::curRound(amount("1234.5"), -2), amount("1200"));
    // The factor for -5 decimals is 0 as an amount, and the factor for 30 decimals in the next
    // check is far beyond its range. Both end in the failure value 0.
    EXPECT_EQ(fb::curRound(amount("123"), -5), amount("0"));
    EXPECT_EQ(fb::curRound(amount("123.45"), 30), amount("0"));
}

TEST(FuncionesBasicas, MaxMin) {
    EXPECT_EQ(fb::dblMax(1, 2), 2);
    EXPECT_EQ(fb::dblMax(3, 2), 3);
    EXPECT_EQ(fb::dblMin(1, 2), 1);
    EXPECT_EQ(fb::dblMin(3, 2), 2);
}

struct SplitCase {
    const char* line;
    const char* separator;
    std::vector<std::string> parts;  // the array; its size is the count unless line is ""
};

// An empty part survives at the start and in the middle but not after a closing separator. The
// "<->" row shows that the whole separator is skipped, not just its first character.
const SplitCase kSplitCases[] = {
    {"a;;b", ";", {"a", "", "b"}},  {";a", ";", {"", "a"}}, {"a;b;", ";", {"a", "b"}},
    {"a,b,", ",", {"a", "b"}},      {"abc", ";", {"abc"}},  {"a<->b<->c", "<->", {"a", "b", "c"}},
    {"año;ñu", ";", {"año", "ñu"}}, {"a;b", "", {"a;b"}},  // an empty separator leaves the line
                                                           // whole
};

TEST(FuncionesBasicas, SplitsALine) {
    for (const auto& c : kSplitCases) {
        SCOPED_TRACE(std::string("[") + c.line + "] at [" + c.separator + "]");
        // Starting from a filled array shows that old elements are cleared rather than added to.
        std::vector<std::string> parts{"old"};
        EXPECT_EQ(fb::intTrocear(c.line, c.separator, parts), static_cast<int>(c.parts.size()));
        EXPECT_EQ(parts, c.parts);
    }
    std::vector<std::string> parts{"x", "y"};
    // The count and the array size differ only here: no parts, yet one empty element.
    EXPECT_EQ(fb::intTrocear("", ";", parts), 0);
    EXPECT_EQ(parts, std::vector<std::string>{""});
}

TEST(FuncionesBasicas, SplitCountStopsAtTheLargestWholeNumber) {
    std::vector<std::string> parts;
    // Each of the 40000 separators closes an empty part, so the limit of the int16_t count is
    // reached before the line ends.
    EXPECT_EQ(fb::intTrocear(std::string(40000, ';'), ";", parts), 32767);
    EXPECT_EQ(parts.size(), 32767u);
}

struct ReplaceCase {
    const char* where;
    const char* what;
    const char* with;
    bool caseSensitive;
    int16_t times;
    const char* expected;
};

// "a" to "aa" three times grows by one character each round, because the search finds the inserted
// text again: "aa", "aaa", "aaaa". In the last row "Aa" contains "a" once case is ignored, so the
// unbounded search moves past it and replaces a single time.
const ReplaceCase kReplaceCases[] = {
    {"Hola hola", "hola", "x", true, 1, "Hola x"},
    {"Hola hola", "hola", "x", false, 1, "x hola"},
    {"Hola hola", "hola", "x", false, -1, "x x"},
    {"aaa", "a", "b", true, 2, "bba"},
    {"aaa", "a", "b", true, 0, "aaa"},
    {"abc", "", "x", true, -1, "abc"},
    {"", "a", "x", true, -1, ""},
    {"ÁRBOL árbol", "árbol", "x", false, -1, "x x"},
    // a bounded count searches again where the destination was put; an unbounded one
    // goes on after it, so a destination holding the origin cannot loop forever
    {"a", "a", "aa", true, 3, "aaaa"},
    {"abb", "ab", "a", true, -1, "a"},
    {"a-a", "a", "aa", true, -1, "aa-aa"},
    {"xAx", "a", "Aa", false, -1, "xAax"},
};

TEST(FuncionesBasicas, ReplacesText) {
    for (const auto& c : kReplaceCases) {
        SCOPED_TRACE(std::string("[") + c.where + "] " + c.what + " -> " + c.with);
        EXPECT_EQ(fb::strSustituirString(c.where, c.what, c.with, c.caseSensitive, c.times),
                  c.expected);
    }
    EXPECT_EQ(fb::strSustituirString("a a", "a", "b"), "b a");  // defaults: case, once
}

TEST(FuncionesBasicas, ReplacingEveryOccurrenceOfALongTextEnds) {
    // Each "a" becomes "ab", doubling the length. The destination holds the origin, so searching
    // the inserted text again would never finish.
    std::string text(40000, 'a');
    EXPECT_EQ(fb::strSustituirString(text, "a", "ab", true, -1).size(), 80000u);
}

TEST(FuncionesBasicas, FilesAndFolders) {
    testing::TempDir dir;
    std::string file = dir.write("f.txt", "x");
    EXPECT_TRUE(fb::booExisteFile(file));
    // A folder counts as existing too, since the check does not ask for the kind of entry.
    EXPECT_TRUE(fb::booExisteFile(dir.str()));
    EXPECT_FALSE(fb::booExisteFile(dir.str() + "/missing"));
    EXPECT_FALSE(fb::booExisteFile("  "));
    EXPECT_TRUE(fb::strGetShortFileName("  ").isEmpty());
    EXPECT_EQ(fb::strGetShortFileName(file).toString(), file);
    EXPECT_FALSE(fb::strGetComputerName().empty());
}

TEST(FuncionesBasicas, TemporaryFolderIsPrivate) {
    std::string folder = fb::strGetTempPath();
    ASSERT_EQ(folder.back(), '/');
    struct stat st {};
    // ASSERT rather than EXPECT, because the mode read next means nothing when stat() fails.
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    // The mask removes the file type bits and leaves the permissions: full access for the owner,
    // none for group and others.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(FuncionesBasicas, SystemFoldersFollowTheSettings) {
    testing::TempDir windows, system;
    setenv("KORVA_WINDIR", windows.str().c_str(), 1);
    setenv("KORVA_SYSDIR", system.str().c_str(), 1);
    EXPECT_EQ(fb::strGetWindowsDirectory(), windows.str());
    EXPECT_EQ(fb::strGetSystemDirectory(), system.str());
    // Environment variables belong to the whole process, so they are removed again before other
    // tests run.
    unsetenv("KORVA_WINDIR");
    unsetenv("KORVA_SYSDIR");
}

TEST(FuncionesBasicas, ClearsCollections) {
    auto col = platform::Collection::make();
    col->Add("a", "A");
    col->Add("b");
    platform::CollectionPtr none;
    EXPECT_EQ(fb::lngClearColeccion(none), 0);
    EXPECT_EQ(fb::lngClearColeccion(col), 2);
    EXPECT_EQ(col->Count(), 0);
    col->Add("c");
    // A second reference keeps the collection alive, which shows that it was emptied and that only
    // the caller's pointer was dropped.
    auto shared = col;
    EXPECT_EQ(fb::lngBorrarColeccion(col), 1);
    EXPECT_EQ(col, nullptr);
    EXPECT_EQ(shared->Count(), 0);
    // The pointer is null by now, so a repeated call does nothing and returns 0.
    EXPECT_EQ(fb::lngBorrarColeccion(col), 0);
}

TEST(FuncionesBasicas, ConvertsBetweenCodePages) {
    // "¤" is 0xA4 in Windows-1252 and "ñ" in CP850, and the other way round
    EXPECT_EQ(fb::strOemToAnsi("A¤o"), "Año");
    EXPECT_EQ(fb::strAnsiToOem("Año"), "A¤o");
    // Byte 0x80 is the euro sign in Windows-1252 and "Ç" in CP850.
    EXPECT_EQ(fb::strOemToAnsi("€"), "Ç");    // 0x80
    EXPECT_EQ(fb::strOemToAnsi("漢"), "漢");  // not in the code page: unchanged
}

TEST(FuncionesBasicas, HostCharacterSet) {
    struct HostCase {
        const char* text;
        bool options;
        const char* expected;
    };
    // Rows mix characters that shrink, such as "á" from two bytes to one, with "ñ", which keeps
    // two, so reading and writing positions drift apart. The runs of more than eight ASCII
    // characters reach both the block loop and the one that finishes it. The rows with a stray
    // 0xFF or a lone 0xC3 take the separate path for malformed text.
    const HostCase kHostCases[] = {
        {"Peña & Cía. <S.L.>", true, "PEÑA & CIA. (S.L.)"},
        {"a*b#c", true, "A B C"},
        {"a*b#c<d>", false, "A*B#C<D>"},
        {"Nº 5, 2º izq.", true, "N  5, 2  IZQ."},
        {"\"x'[y]^`{|}~\t", true, " X  Y        "},
        {"€ ¥Ðñ Æç£ý®×ø þßð÷", true, "E ÑÑÑ ACLYRX0 PBO/"},
        {"Ü¿¡", true, "U  "},
        {"ñabc*def<g>ñh", true, "ÑABC DEF(G)ÑH"},  // ASCII runs between accented letters
        // Long ASCII runs, before and after letters that become shorter.
        {"abcdefgh*ijklmnop<q>rstuvwxyz#", true, "ABCDEFGH IJKLMNOP(Q)RSTUVWXYZ "},
        {"áéíóúabcdefghijklmnopq*rs", true, "AEIOUABCDEFGHIJKLMNOPQ RS"},
        {"x áb cdefghij klmnopqr", false, "X AB CDEFGHIJ KLMNOPQR"},
        {"ñáb*ñ漢c", true, "ÑAB Ñ?C"},  // shorter host characters after longer
        {"āŒx", true, "? X"},           // two bytes, outside Latin-1
        {"ab\xFF*ñ", true, "AB? Ñ"},    // not UTF-8: character by character
        {"ñ*\xC3", true, "Ñ ?"},
        {"", true, ""},
    };
    for (const auto& c : kHostCases) {
        SCOPED_TRACE(c.text);
        std::string s = c.text;
        EXPECT_TRUE(c.options ? fb::booConvertirHOST(s) : fb::booConvertirHOST_SinOpciones(s));
        EXPECT_EQ(s, c.expected);
    }
    std::string s = "a*b";
    // With the asterisk option alone a mixed-up order of the three flags would show, which the two
    // wrappers, all on or all off, cannot reveal.
    EXPECT_TRUE(fb::booConvertir_Cadena_HOST(s, true, false, false));
    EXPECT_EQ(s, "A B");
    s = "peña";
    EXPECT_EQ(fb::strAnsiToOemHOST(s), "PE¥A");  // Ñ is 0xA5 in CP850, ¥ in Windows-1252
    // The argument keeps the host form, not the OEM one that was returned.
    EXPECT_EQ(s, "PEÑA");
}

TEST(FuncionesBasicas, WaitsTheGivenTime) {
    auto start = std::chrono::steady_clock::now();
    fb::Parar(20);
    // Only a lower bound is checked, since a sleep may last longer than asked on a busy system.
    // steady_clock is not affected by changes to the system time.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));
}

}  // namespace
}  // namespace korva
