#include "platform/text/codepage.h"

#include <gtest/gtest.h>

namespace korva::platform::text {
namespace {

// The letters of the system's texts in both code pages.
struct Letter {
    const char* utf8;
    unsigned char ansi;
    int oem;  // -1: CP850 lacks it
};
const Letter kLetters[] = {
    {"á", 0xE1, 0xA0}, {"é", 0xE9, 0x82}, {"í", 0xED, 0xA1}, {"ó", 0xF3, 0xA2},
    {"ú", 0xFA, 0xA3}, {"ñ", 0xF1, 0xA4}, {"Ñ", 0xD1, 0xA5}, {"ü", 0xFC, 0x81},
    {"ç", 0xE7, 0x87}, {"Á", 0xC1, 0xB5}, {"º", 0xBA, 0xA7}, {"€", 0x80, -1},
};

TEST(CodePage, LettersRoundTripThroughBothCodePages) {
    for (const auto& l : kLetters) {
        SCOPED_TRACE(l.utf8);
        bool lost = false;
        std::string ansi = toAnsi(l.utf8, '?', &lost);
        EXPECT_FALSE(lost);
        EXPECT_EQ(ansi, std::string(1, static_cast<char>(l.ansi)));
        EXPECT_EQ(fromAnsi(ansi), l.utf8);
        if (l.oem < 0) continue;
        std::string oem = toOem(l.utf8, '?', &lost);
        EXPECT_FALSE(lost);
        EXPECT_EQ(oem, std::string(1, static_cast<char>(l.oem)));
        EXPECT_EQ(fromOem(oem), l.utf8);
    }
    const std::string all = "Año: á é í ó ú ñ ü ç €";
    EXPECT_EQ(fromAnsi(toAnsi(all)), all);
}

TEST(CodePage, UnmappableCharactersAreReportedNotLostSilently) {
    struct Case {
        const char* utf8;
        bool oem;
        const char* expected;
        bool lost;
    };
    const Case cases[] = {
        {"Importe 12 €", true, "Importe 12 ?", true},  // CP850 has no euro sign
        {"Ω y ñ", false, "? y \xf1", true},
        {"日本", false, "##", true},
        {"plain", true, "plain", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        bool lost = false;
        char replacement = std::string(c.expected).find('#') != std::string::npos ? '#' : '?';
        std::string out =
            c.oem ? toOem(c.utf8, replacement, &lost) : toAnsi(c.utf8, replacement, &lost);
        EXPECT_EQ(out, c.expected);
        EXPECT_EQ(lost, c.lost);
        if (c.oem) continue;
        // Appended to a text held already, which stays in front.
        std::string held = "Línea\r\n";
        bool heldLost = false;
        appendAnsi(c.utf8, held, replacement, &heldLost);
        EXPECT_EQ(held, std::string("Línea\r\n") + c.expected);
        EXPECT_EQ(heldLost, c.lost);
    }
    // Without a flag the replacement is still made.
    EXPECT_EQ(toOem("€"), "?");
}

// Long plain runs are copied in blocks: a letter anywhere in or after one is still seen.
// Converting into a text already held replaces all of it, shorter or longer.
TEST(CodePage, LettersAmongLongPlainRuns) {
    std::string reused = "a text held before, longer than any of these: ñññññññññññññññ";
    for (size_t before = 0; before <= 19; ++before) {
        for (size_t after : {size_t(0), size_t(7), size_t(16)}) {
            SCOPED_TRACE(std::to_string(before) + "/" + std::to_string(after));
            const std::string text = std::string(before, 'a') + "ñ€" + std::string(after, 'z');
            const std::string ansi =
                std::string(before, 'a') + "\xf1\x80" + std::string(after, 'z');
            EXPECT_EQ(toAnsi(text), ansi);
            std::string gathered = ansi;
            appendAnsi(text, gathered);
            EXPECT_EQ(gathered, ansi + ansi);
            EXPECT_EQ(fromAnsi(ansi), text);
            fromAnsi(ansi, reused);
            EXPECT_EQ(reused, text);
            EXPECT_EQ(fromOem(std::string(before, 'a') + "\xa4" + std::string(after, 'z')),
                      std::string(before, 'a') + "ñ" + std::string(after, 'z'));
            fromOem(std::string(after, 'z') + "\xa5", reused);
            EXPECT_EQ(reused, std::string(after, 'z') + "Ñ");
        }
    }
}

TEST(CodePage, EveryByteComesBackUnchanged) {
    std::string bytes;
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
    bool lost = false;
    EXPECT_EQ(toAnsi(fromAnsi(bytes), '?', &lost), bytes);
    EXPECT_FALSE(lost);
    EXPECT_EQ(toOem(fromOem(bytes), '?', &lost), bytes);
    EXPECT_FALSE(lost);
    // The codes Windows-1252 leaves undefined read as the control characters of their number.
    EXPECT_EQ(fromAnsi("\x81\x9d"), "\u0081\u009d");
    EXPECT_EQ(fromOem("\xa4\xd5"), "ñı");
}

}  // namespace
}  // namespace korva::platform::text
