/*
 * Checks the compression layer by round trips and against a second decoder, ReferenceExplode, so
 * that an error shared by implode and explode cannot cancel itself out. Its run() reads the header
 * and then literals and copies until the end code, taking values from bits() and decode(), which
 * move the same bit position forward; a negative value from either makes it give nullopt. The
 * sample data is seeded from its size, so each run of the tests sees the same bytes.
 */
#include "platform/dcl/dcl.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <vector>

#include "testing/support.h"

namespace korva::platform::dcl {
namespace {

// An explode written here from the stream format, independent of the library the layer
// calls: a two-byte header (literal coding, dictionary bits), then LSB-first bits; each
// item is a flag (0 literal, 1 copy), codes are canonical with their bits inverted.
class ReferenceExplode {
public:
    explicit ReferenceExplode(std::string_view in) : m_in(in) {}

    std::optional<std::string> run() {
        static const Code literals = build(
            {11, 124, 8,   7,   28,  7,   188, 13, 76, 4,  10, 8,  12, 10, 12, 10, 8,  23, 8,  9,
             7,  6,   7,   8,   7,   6,   55,  8,  23, 24, 12, 11, 7,  9,  11, 12, 6,  7,  22, 5,
             7,  24,  6,   11,  9,   6,   7,   22, 7,  11, 38, 7,  9,  8,  25, 11, 8,  11, 9,  12,
             8,  12,  5,   38,  5,   38,  5,   11, 7,  5,  6,  21, 6,  10, 53, 8,  7,  24, 10, 27,
             44, 253, 253, 253, 252, 252, 252, 13, 12, 45, 12, 45, 12, 61, 12, 45, 44, 173});
        static const Code lengths = build({2, 35, 36, 53, 38, 23});
        static const Code distances = build({2, 20, 53, 230, 247, 151, 248});
        // A copy length is base plus the value of the extra bits: symbol 8 has base 10 and one
        // extra bit, so it stands for 10 or 11.
        static const int base[16] = {3, 2, 4, 5, 6, 7, 8, 9, 10, 12, 16, 24, 40, 72, 136, 264};
        static const int extra[16] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};

        int coded = bits(8), dict = bits(8);
        // The second byte is the number of low distance bits, 4 to 6 for 1024 to 4096 bytes. An
        // input that ends inside the header gives -1 and is refused here as well.
        if (coded < 0 || coded > 1 || dict < 4 || dict > 6) return std::nullopt;
        std::string out;
        for (;;) {
            int flag = bits(1);
            if (flag < 0) return std::nullopt;
            if (flag == 0) {
                int lit = coded ? decode(literals) : bits(8);
                if (lit < 0) return std::nullopt;
                out.push_back(char(lit));
                continue;
            }
            int sym = decode(lengths);
            if (sym < 0) return std::nullopt;
            int more = bits(extra[sym]);
            if (more < 0) return std::nullopt;
            int len = base[sym] + more;
            // The longest length the tables can give, 264 + 255, is not a copy but marks the end;
            // no distance follows it.
            if (len == 519) return out;  // end code
            // A copy of two bytes has only 2 low distance bits, whatever the dictionary.
            int low = len == 2 ? 2 : dict;
            // The two declarations run left to right, which matters: the coded high part comes
            // first in the stream. With 4 low bits, high 3 and rest 5 give a distance of 3 * 16 +
            // 5 + 1 = 54.
            int high = decode(distances), rest = bits(low);
            if (high < 0 || rest < 0) return std::nullopt;
            size_t dist = (size_t(high) << low) + size_t(rest) + 1;
            if (dist > out.size()) return std::nullopt;
            // Goes byte by byte because a copy may reach into its own output: after "AB", distance
            // 2 and length 5 give "ABABABA".
            for (int i = 0; i < len; ++i) out.push_back(out[out.size() - dist]);
        }
    }

private:
    struct Code {
        std::vector<int> count = std::vector<int>(14, 0);  // codes of each length
        std::vector<int> symbol;                           // by length, then by value
    };

    // Lengths as runs: each byte is (repeats - 1) << 4 | length.
    static Code build(std::initializer_list<int> runs) {
        std::vector<int> length;
        // A run of 35 is 2 * 16 + 3, so it adds three codes of length 3.
        for (int r : runs) length.insert(length.end(), size_t((r >> 4) + 1), r & 15);
        Code c;
        for (int l : length) ++c.count[l];
        // Sorting by length and then by symbol is the canonical order, which lets decode() find a
        // symbol from the counts alone.
        for (int l = 1; l < 14; ++l)
            for (size_t s = 0; s < length.size(); ++s)
                if (length[s] == l) c.symbol.push_back(int(s));
        return c;
    }

    // The first bit read becomes the lowest of the value; -1 when the input ends first. Asking for
    // 0 bits gives 0 even at the end, which the lengths without extra bits rely on.
    int bits(int n) {
        int v = 0;
        for (int i = 0; i < n; ++i) {
            if (m_bitPos == m_in.size() * 8) return -1;
            v |= ((uint8_t(m_in[m_bitPos / 8]) >> (m_bitPos % 8)) & 1) << i;
            ++m_bitPos;
        }
        return v;
    }

    // Unlike bits(), puts the first bit read at the top of the code. `first` is the lowest code of
    // the current length and `index` the place of its symbol. With code lengths 1, 2, 2, the
    // stream bits 0, 1 are inverted to 1, 0: code 1 is not below the one code of length 1, so
    // `first` becomes 2 and `index` 1, and code 2 then gives symbol 1.
    int decode(const Code& c) {
        int code = 0, first = 0, index = 0;
        for (int len = 1; len < 14; ++len) {
            int b = bits(1);
            if (b < 0) return -1;
            code |= b ^ 1;
            if (code - first < c.count[len]) return c.symbol[size_t(index + code - first)];
            index += c.count[len];
            first = (first + c.count[len]) << 1;
            code <<= 1;
        }
        return -1;
    }

    std::string_view m_in;
    size_t m_bitPos = 0;
};

std::string sampleText(size_t n) {
    std::mt19937 rng{uint32_t(n)};
    const char* words[] = {"DECLARANTE ", "00000000", "  ", "RETENCIONES ", "2008", "\r\n", "Ñ"};
    std::string s;
    while (s.size() < n) s += words[rng() % 7];
    s.resize(n);
    return s;
}

// Of each 64 bytes, 40 are random and 24 follow a short cycle, so literals and copies both occur.
std::string sampleBinary(size_t n) {
    std::mt19937 rng{uint32_t(n) + 1};
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = i % 64 < 40 ? char(rng()) : char(i % 7);
    return s;
}

TEST(Dcl, ImplodedStreamsExplodeBackInEveryModeAndSize) {
    const std::vector<std::string> inputs = {
        "", "A", sampleText(1000), sampleText(70000), sampleBinary(5000), sampleBinary(70000),
    };
    for (Mode mode : {Mode::Binary, Mode::Ascii}) {
        for (uint32_t dict : {1024u, 2048u, 4096u}) {
            for (const std::string& data : inputs) {
                SCOPED_TRACE(std::to_string(int(mode)) + "/" + std::to_string(dict) + "/" +
                             std::to_string(data.size()));
                auto stream = implode(data, mode, dict);
                ASSERT_TRUE(stream);
                ASSERT_GE(stream->size(), 2u);
                EXPECT_EQ(uint8_t((*stream)[0]), uint8_t(mode));
                // The header byte 4 gives 1 << 10 = 1024, and 6 gives 4096.
                EXPECT_EQ(1u << (uint8_t((*stream)[1]) + 6), dict);
                EXPECT_EQ(ReferenceExplode(*stream).run(), data);
                EXPECT_EQ(explode(*stream), data);
            }
        }
    }
    EXPECT_LT(implode(sampleText(70000), Mode::Ascii, 4096)->size(), 35000u);
    EXPECT_FALSE(implode("x", Mode::Ascii, 3000));
}

TEST(Dcl, ExplodeReadsTheFormatAndRefusesDamage) {
    // The format's own example: "AIAIAIAIAIAIA" in ASCII-free coding, dictionary 1024.
    const std::string known("\x00\x04\x82\x24\x25\x8f\x80\x7f", 8);
    EXPECT_EQ(explode(known), "AIAIAIAIAIAIA");
    EXPECT_EQ(ReferenceExplode(known).run(), "AIAIAIAIAIAIA");

    const std::string stream = *implode(sampleText(3000), Mode::Ascii, 4096);
    EXPECT_FALSE(explode(stream.substr(0, stream.size() / 2)));  // cut short
    EXPECT_FALSE(explode(stream.substr(0, 3)));
    std::string badMode = stream, badDict = stream;
    badMode[0] = 2;
    // 7 would mean a dictionary of 8192 bytes, one more step than the format allows.
    badDict[1] = 7;
    EXPECT_FALSE(explode(badMode));
    EXPECT_FALSE(explode(badDict));
    // With no input the library sees only the added zeros, and a second byte of 0 names no
    // dictionary size.
    EXPECT_FALSE(explode(""));
}

TEST(Dcl, FileHandlesCompressAndExtract) {
    testing::TempDir dir;
    const std::string data = sampleText(20000);
    const std::string source = dir.write("source.txt", data);
    const std::string packed = dir.str() + "/packed.pk";
    const std::string back = dir.str() + "/back.txt";

    int32_t in = PKOpenFile(source), out = PKCreateFile(packed);
    ASSERT_GT(in, 0);
    ASSERT_GT(out, 0);
    EXPECT_NE(in, out);
    int32_t read = 0, written = 0;
    EXPECT_EQ(PKCompressH2H(in, out, 4096, 1, read, written), kOk);
    EXPECT_EQ(read, int32_t(data.size()));
    // The size is already right before the handle is closed, as the output goes to the descriptor
    // without a buffer in between.
    EXPECT_EQ(written, int32_t(std::filesystem::file_size(packed)));
    EXPECT_EQ(PKCloseFile(out), kOk);
    EXPECT_EQ(PKCloseFile(in), kOk);
    EXPECT_EQ(PKCloseFile(in), kBadHandle);
    EXPECT_EQ(ReferenceExplode(testing::readFile(packed)).run(), data);

    int32_t result = -1;
    EXPECT_EQ(PKExtractFile2File(packed, back, result), kOk);
    EXPECT_EQ(result, kOk);
    EXPECT_EQ(testing::readFile(back), data);

    // Failures: missing files, a source that never opened, a damaged stream.
    EXPECT_EQ(PKOpenFile(dir.str() + "/missing"), -1);
    EXPECT_EQ(PKCreateFile(dir.str() + "/no/such/folder"), -1);
    out = PKCreateFile(packed);
    EXPECT_NE(PKCompressH2H(-1, out, 4096, 1, read, written), kOk);
    // `read` still held 20000 from the first call, so this shows that a refused call clears it.
    EXPECT_EQ(read, 0);
    PKCloseFile(out);
    // The header is valid (ASCII, 4096), so the failure has to come from the data after it.
    const std::string damaged = dir.write("damaged.pk", std::string("\x01\x06\xff\x13", 4));
    EXPECT_NE(PKExtractFile2File(damaged, back, result), kOk);
    EXPECT_NE(result, kOk);
    // The good extraction above had left this file, so its absence shows that the failed one
    // removed it.
    EXPECT_FALSE(std::filesystem::exists(back));
    EXPECT_NE(PKExtractFile2File(dir.str() + "/missing", back, result), kOk);
}

}  // namespace
}  // namespace korva::platform::dcl
