// The two collations as an index needs them: each one order over every text, amounts by their
// exact value in any number form, and a text compared no further than its first difference.
#include "platform/db/internal/collation.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace korva::platform::db {
namespace {

int sign(int v) { return (v > 0) - (v < 0); }

// The text with its bytes outside plain characters written as \xHH, for the failure messages.
std::string shown(const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            static const char* hex = "0123456789abcdef";
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return "'" + out + "'";
}

TEST(AmountCollation, AnyNumberFormComparesByItsExactValueAndOtherTextsFollow) {
    struct Case {
        const char* a;
        const char* b;
        int order;
    };
    const Case cases[] = {
        // Exact values, in the plain and the exponent forms alike.
        {"0.10000000000000000001", "0.1", 1},
        {"0.10000000000000000001", "1e-1", 1},
        {"1e-1", "0.1", 0},
        {"0.30000000000000004", "0.3", 1},
        {"9007199254740993", "9007199254740992", 1},
        {"1.0e-07", "0.0000001", 0},
        {"+15E-1", "1.50", 0},
        {"-2.5e0", "-2.50", 0},
        {".5", "5e-1", 0},
        {"5.", "5", 0},
        {"0e999", "-0.000", 0},
        {"-1e-400", "0", -1},
        {"1e-400", "0", 1},
        {"1e400", "9e399", 1},
        {"-1e400", "-9e399", -1},
        {"123e-2", "1.2301", -1},
        {"0010.0100e+001", "100.1", 0},
        // Exponents longer than any machine number.
        {"1e100000000000000000000", "1e99999999999999999999", 1},
        {"1e100000000000000000000", "10e99999999999999999999", 0},
        {"0.1e-100000000000000000000", "1e-100000000000000000001", 0},
        {"1e-100000000000000000000", "1e-99999999999999999999", -1},
        {"1e100000000000000000000", "1e-100000000000000000000", 1},
        {"-1e100000000000000000000", "-1e18", -1},
        {"1e000000000000000000000000000005", "100000", 0},
        // Texts that are no number come after every number, by their bytes.
        {"nan", "1", 1},
        {"nan", "-1e400", 1},
        {"NaN", "nan", -1},
        {"inf", "1e400", 1},
        {"-inf", "-1", 1},
        {"-inf", "inf", -1},
        {" 1", "1", 1},
        {"1 ", "1", 1},
        {"0x10", "16", 1},
        {"", "0", 1},
        {"", "abc", -1},
        {"1e", "1", 1},
        {"1e+", "1e", 1},
        {".", "0", 1},
        {"1.2.3", "2", 1},
        {"--1", "-1", 1},
        {"1,5", "1.5", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(compareAmount(c.a, c.b), c.order);
        EXPECT_EQ(compareAmount(c.b, c.a), -c.order);
    }
}

// Texts of the pieces drawn at random, up to `most` pieces each.
std::vector<std::string> randomTexts(std::mt19937& random, const std::vector<std::string>& pieces,
                                     size_t count, int most) {
    std::vector<std::string> out;
    for (size_t n = 0; n < count; ++n) {
        std::string s;
        const int length = std::uniform_int_distribution<int>(0, most)(random);
        for (int k = 0; k < length; ++k)
            s += pieces[std::uniform_int_distribution<size_t>(0, pieces.size() - 1)(random)];
        out.push_back(s);
    }
    return out;
}

// A text that reads as a number, in one of its many forms.
std::string randomAmount(std::mt19937& random) {
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    auto digits = [&](int most) {
        std::string s;
        const int n = pick(most + 1);
        // Few different digits, so that equal values and long common parts are frequent.
        for (int k = 0; k < n; ++k) s += "00019"[pick(5)];
        return s;
    };
    std::string s;
    const int signs = pick(4);
    if (signs == 1) s += '-';
    if (signs == 2) s += '+';
    std::string whole = digits(4);
    std::string fraction = pick(2) ? digits(25) : "";
    if (whole.empty() && fraction.empty()) whole = "0";
    s += whole;
    if (!fraction.empty() || pick(4) == 0) s += "." + fraction;
    switch (pick(6)) {
        case 0:
            s += "e" + std::to_string(pick(7) - 3);
            break;
        case 1:
            s += std::string("E") + "-+"[pick(2)] + "0" + std::to_string(pick(30));
            break;
        case 2:
            // An exponent of more digits than a machine number holds.
            s += std::string("e") + (pick(2) ? "-" : "") + "1" + std::string(19 + pick(2), '0') +
                 std::to_string(pick(3));
            break;
        default:
            break;
    }
    return s;
}

// Checks on every pair and every triple of the texts that `compare` is one order: each text
// equal to itself, a before b exactly when b is after a, and a <= b <= c giving a <= c (so
// that equal texts compare alike with every other). Reports the first failures.
void expectOneOrder(const std::vector<std::string>& texts,
                    const std::function<int(std::string_view, std::string_view)>& compare) {
    const size_t n = texts.size();
    std::vector<signed char> order(n * n);
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j)
            order[i * n + j] = static_cast<signed char>(sign(compare(texts[i], texts[j])));
    int failures = 0;
    for (size_t i = 0; i < n && failures < 5; ++i) {
        if (order[i * n + i] != 0) {
            ADD_FAILURE() << shown(texts[i]) << " differs from itself";
            ++failures;
        }
        for (size_t j = 0; j < n && failures < 5; ++j) {
            if (order[i * n + j] != -order[j * n + i]) {
                ADD_FAILURE() << shown(texts[i]) << " and " << shown(texts[j])
                              << " compare alike both ways";
                ++failures;
            }
            if (order[i * n + j] > 0) continue;
            for (size_t k = 0; k < n && failures < 5; ++k)
                if (order[j * n + k] <= 0 && order[i * n + k] > 0) {
                    ADD_FAILURE() << shown(texts[i]) << " <= " << shown(texts[j])
                                  << " <= " << shown(texts[k])
                                  << " but the first is after the last";
                    ++failures;
                }
        }
    }
}

TEST(AmountCollation, IsOneOrderOverAmountsAndHostileTexts) {
    std::mt19937 random(51);
    std::vector<std::string> texts = {
        "0.10000000000000000001",
        "1e-1",
        "0.1",
        "nan",
        "NAN",
        "inf",
        "-inf",
        "infinity",
        "1",
        "1.0",
        "1E0",
        "-0",
        "0",
        "0.0",
        "-0.0",
        "1e999",
        "-1e999",
        "1e-999",
        "0x10",
        " 1",
        "1 ",
        "",
        ".",
        "e1",
        "1e",
        "+",
        "-",
        "1.2.3",
        "9007199254740993",
        "9007199254740992",
        "\xff",
        "ñ",
        "1e99999999999999999999",
        "1e100000000000000000000",
        "2e-400",
    };
    for (int n = 0; n < 260; ++n) texts.push_back(randomAmount(random));
    for (const std::string& t : randomTexts(
             random, {"0", "1", "9", ".", "e", "E", "-", "+", " ", "n", "a", "i", "x", "\xc3"}, 100,
             6))
        texts.push_back(t);
    expectOneOrder(texts, compareAmount);
}

TEST(TextCollation, IsOneOrderOverWordsAndHostileTexts) {
    std::mt19937 random(51);
    std::vector<std::string> texts = {
        "ñ",
        "Ñ",
        "n\x7f",
        "n",
        "o",
        "nz",
        "\x7f",
        "\xc3",
        "\xc3\xc3\xb1",
        "\xff",
        "",
        "a",
        "A",
        "á",
        "Á",
        "ä",
        "\xe2\x82\xac",
        "\xf0\x9f\x98\x80",
        "\xe0\x80",
        "_",
        "[",
        "`",
        "z",
        "Z",
        "ç",
        "Ç",
        "ü",
    };
    const std::vector<std::string> pieces = {
        "a",
        "A",
        "n",
        "N",
        "ñ",
        "Ñ",
        "n\x7f",
        "\x7f",
        "é",
        "E",
        "e",
        "\xc3",
        "\xff",
        "z",
        "_",
        "[",
        "`",
        "Á",
        "ç",
        "Ç",
        "ü",
        "\xe2\x82\xac",
        "\xf0\x9f\x98\x80",
        "\xe0\x80",
        "\xb1",
        " ",
        "1",
        "ÿ",
        "Ÿ",
        "ı",
        "İ",
    };
    for (const std::string& t : randomTexts(random, pieces, 370, 5)) texts.push_back(t);
    expectOneOrder(texts, compareText);
}

// Compares a text of 20 MB whose first 64 kB can be read and whose rest cannot with texts
// that differ from it early; ends the process with 0 when every order is right. A comparison
// that folded the long text beyond its first difference would read the rest and be killed.
[[noreturn]] void compareWithAGuardedLongText() {
    const size_t size = 20u << 20, readable = 64u << 10;
    void* p = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) std::_Exit(2);
    char* bytes = static_cast<char*>(p);
    for (size_t i = 0; i + 1 < readable; i += 2) std::memcpy(bytes + i, "é", 2);
    if (::mprotect(bytes + readable, size - readable, PROT_NONE) != 0) std::_Exit(3);
    const std::string_view longText(bytes, size);
    struct Case {
        std::string other;
        int order;
    };
    const Case cases[] = {
        {"éa", 1},
        {"ÉB", 1},
        {"éñ", -1},
        {"É", 1},
        {"f", -1},
        {"Ea", 1},
        {std::string(30000, 'e') + "z", -1},
    };
    for (const auto& c : cases)
        if (compareText(longText, c.other) != c.order || compareText(c.other, longText) != -c.order)
            std::_Exit(4);
    std::_Exit(0);
}

TEST(TextCollation, ALongTextIsFoldedNoFurtherThanItsFirstDifference) {
    EXPECT_EXIT(compareWithAGuardedLongText(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace korva::platform::db
