/*
 * Checks the PDF417 encoder from the bottom up: the pattern tables, the error correction, the
 * codeword streams, whole symbols and the BMP image. The low-level tests compare with arithmetic
 * and worked values given here, while the tests of whole symbols draw what encode returns, read it
 * back with ZXing and compare the bytes, so that encoder and reader must agree. The exact payload
 * limit is not written down: largestSingle finds it by calling encode, and the tests of sizes and
 * segments build on its result.
 */
#include "platform/barcode/pdf417.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "platform/barcode/pdf417_reader_testing.h"
#include "platform/barcode/pdf417_tables.h"
#include "testing/support.h"

// ZXing's own table lookup of a 17-module pattern (exported by the library, not declared
// in its installed headers): the codeword value, or -1 for a pattern of no codeword.
namespace ZXing::Pdf417 {
struct CodewordDecoder {
    // Resolved when linking against the library, so the namespace, the name and the parameter type
    // must match its own.
    static int GetCodeword(int symbol);
};
}  // namespace ZXing::Pdf417

namespace korva::platform::barcode {
namespace {

using testing::fileIdText;
using testing::readPdf417;

// The options the barcode images use: 38 rows, 10 %, Macro PDF417.
EncodeOptions returnOptions() {
    EncodeOptions o;
    o.rows = 38;
    o.eccPercent = 10;
    o.macro = true;
    return o;
}

// The largest payload that fits one symbol with the options.
size_t largestSingle(const EncodeOptions& o) {
    // The search keeps lo at a size that gives one symbol and hi at one that does not; neither
    // starting value is tested. Too large a payload gives no symbol without macro and several with
    // it, and both count as not fitting.
    size_t lo = 1, hi = 4000;
    while (hi - lo > 1) {
        size_t mid = (lo + hi) / 2;
        (encode(std::string(mid, 'x'), o).size() == 1 ? lo : hi) = mid;
    }
    return lo;
}

TEST(Pdf417Tables, EveryPatternIsItsCodewordInItsCluster) {
    for (int cluster = 0; cluster < 3; ++cluster) {
        for (int value = 0; value < 929; ++value) {
            SCOPED_TRACE(std::to_string(cluster) + "/" + std::to_string(value));
            // The lookup gives the value but not the cluster, so two clusters swapped in the table
            // would pass it; the bar widths below settle the cluster.
            uint32_t p = detail::codewordPattern(cluster, value);
            ASSERT_EQ(ZXing::Pdf417::CodewordDecoder::GetCodeword(int(p)), value);
            // Four bars and four spaces, bar first, widths 1..6; bar widths give the cluster.
            std::vector<int> widths;
            // Neither 0 nor 1, so that the first bit opens a run. codewordPattern sets bit 16,
            // which makes that run a bar and puts the bars at the even places of widths.
            int prev = -1;
            for (int bit = 16; bit >= 0; --bit) {
                int b = (p >> bit) & 1;
                if (b != prev) widths.push_back(0);
                ++widths.back();
                prev = b;
            }
            ASSERT_EQ(widths.size(), 8u);
            for (int w : widths) ASSERT_LE(w, 6);
            // A remainder in C++ can be negative, hence the added 9: bars of 1, 3, 1 and 2 give
            // -3, then 6, which is cluster 2.
            int k = ((widths[0] - widths[2] + widths[4] - widths[6]) % 9 + 9) % 9;
            ASSERT_EQ(k, cluster * 3);
        }
    }
}

TEST(Pdf417ErrorCorrection, CodewordsVanishAtThePowersOfThree) {
    std::mt19937 rng(7);
    for (int level = 0; level <= 8; ++level) {
        SCOPED_TRACE(level);
        // At level 8 this is 210 data codewords and 512 of correction, 722 in all, fewer than the
        // 928 nonzero elements of the field.
        std::vector<int32_t> data(50 + level * 20);
        for (int32_t& d : data) d = int32_t(rng() % 929);
        std::vector<int32_t> all = data;
        std::vector<int32_t> ec = errorCorrection(data, level);
        ASSERT_EQ(ec.size(), size_t(2) << level);
        // The correction codewords are the lowest coefficients of the polynomial, so they must
        // follow the data in the order returned.
        all.insert(all.end(), ec.begin(), ec.end());
        int32_t root = 1;
        for (size_t i = 1; i <= ec.size(); ++i) {
            // Stays below 929 at each step: 3^6 is 729, and 3^7 is 2187, which leaves 329.
            root = root * 3 % 929;
            int64_t v = 0;  // Horner, highest degree first
            for (int32_t c : all) v = (v * root + c) % 929;
            ASSERT_EQ(v, 0) << "root 3^" << i;
        }
    }
}

TEST(Pdf417ErrorCorrection, LevelReachesThePercentage) {
    struct Case {
        int32_t data, percent, level;
    };
    // Level n has 2^(n+1) correction codewords. 10 % of 80 is 8, just level 2; 81 needs 8.1 and so
    // level 3. Small needs still get level 2 (10 at 10 %, 100 at 0 %), and 900 at 100 % stops at
    // level 8 although its 512 codewords fall short.
    const Case cases[] = {
        {10, 10, 2},   {40, 10, 2},   {80, 10, 2},  {81, 10, 3},  {160, 10, 3},
        {161, 10, 4},  {640, 10, 5},  {641, 10, 6}, {900, 10, 6}, {100, 0, 2},
        {100, 100, 6}, {900, 100, 8}, {300, 50, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.data) + " at " + std::to_string(c.percent));
        EXPECT_EQ(errorCorrectionLevel(c.data, c.percent), c.level);
    }
}

TEST(Pdf417Codewords, ByteCompactionAndControlBlock) {
    EXPECT_TRUE(byteCompaction("").empty());
    EXPECT_EQ(byteCompaction("A"), (std::vector<int32_t>{kByteLatch, 65}));
    // The length is given because the literal holds zero bytes. A length that is a multiple of six
    // takes the other latch, and six bytes become five codewords.
    EXPECT_EQ(byteCompaction(std::string("\0\0\0\0\0\1", 6)),
              (std::vector<int32_t>{kByteLatchSix, 0, 0, 0, 0, 1}));
    // 256^6 - 1 in base 900, then one byte on its own.
    EXPECT_EQ(byteCompaction(std::string(7, '\xff')),
              (std::vector<int32_t>{kByteLatch, 429, 11, 71, 222, 855, 255}));

    // The segment index is written as 100000 plus the index, in base 900: 111 * 900 + 100 =
    // 100000.
    EXPECT_EQ(macroControlBlock({0, {12, 345}, true}),
              (std::vector<int32_t>{kMacroBegin, 111, 100, 12, 345, kMacroTerminator}));
    // 112 * 900 + 434 = 101234. A segment that is not the last has no terminator.
    EXPECT_EQ(macroControlBlock({1234, {7}, false}),
              (std::vector<int32_t>{kMacroBegin, 112, 434, 7}));
}

TEST(Pdf417Encode, PlainSymbolsReadBackForEverySize) {
    EncodeOptions o;
    o.rows = 38;
    const size_t largest = largestSingle(o);
    std::vector<size_t> sizes;
    // Passes the borders of the six-byte groups at 6 and 12, where the latch and the count of
    // single bytes change.
    for (size_t n = 1; n <= 13; ++n) sizes.push_back(n);
    // 97 is one more than a multiple of six, so from one size to the next the bytes left over
    // after the groups change too.
    for (size_t n = 50; n < largest; n += 97) sizes.push_back(n);
    sizes.push_back(largest);
    for (size_t n : sizes) {
        SCOPED_TRACE(n);
        std::string data = korva::testing::randomBytes(n, uint32_t(n));
        auto symbols = encode(data, o);
        ASSERT_EQ(symbols.size(), 1u);
        EXPECT_EQ(symbols[0].rows, 38);
        auto read = readPdf417(symbols[0]);
        ASSERT_TRUE(read.valid);
        EXPECT_EQ(read.bytes, data);
        EXPECT_EQ(read.index, -1);
    }
    // Without macro a payload cannot be split, so one byte too many gives no symbol at all.
    EXPECT_TRUE(encode(std::string(largest + 1, 'x'), o).empty());
}

TEST(Pdf417Encode, OneSegmentMacroCarriesItsControlBlock) {
    const EncodeOptions o = returnOptions();
    const size_t largest = largestSingle(o);
    EXPECT_GT(largest, 900u);
    for (size_t n : {size_t(1), size_t(100), size_t(517), largest}) {
        SCOPED_TRACE(n);
        std::string data = korva::testing::randomBytes(n, uint32_t(n) + 1);
        auto symbols = encode(data, o);
        ASSERT_EQ(symbols.size(), 1u);
        auto read = readPdf417(symbols[0]);
        ASSERT_TRUE(read.valid);
        EXPECT_EQ(read.bytes, data);
        EXPECT_EQ(read.index, 0);
        EXPECT_EQ(read.count, 1);
        EXPECT_TRUE(read.last);
        // The options name no file id, so the symbol must carry the one that fileIdFor derives
        // from the data.
        EXPECT_EQ(read.fileId, fileIdText(fileIdFor(data)));
    }
}

TEST(Pdf417Encode, MacroSegmentsShareTheFileIdAndOnlyTheLastIsMarked) {
    EncodeOptions o = returnOptions();
    // Codewords of two, three and one digits, so that the text read back also shows the padding to
    // three.
    o.fileId = {17, 899, 0};
    // The 300 bytes leave a margin: a segment that is not the last saves the terminator's
    // codeword, so a single byte past twice the limit might still fit in two symbols.
    const std::string data = korva::testing::randomBytes(largestSingle(o) * 2 + 300, 99);
    auto symbols = encode(data, o);
    ASSERT_EQ(symbols.size(), 3u);
    std::string joined;
    for (size_t i = 0; i < symbols.size(); ++i) {
        SCOPED_TRACE(i);
        auto read = readPdf417(symbols[i]);
        ASSERT_TRUE(read.valid);
        EXPECT_EQ(read.index, int(i));
        EXPECT_EQ(read.fileId, "017899000");
        EXPECT_EQ(read.last, i == 2);
        EXPECT_EQ(read.count, i == 2 ? 3 : 0);  // known only from the last segment
        joined += read.bytes;
    }
    EXPECT_EQ(joined, data);
}

TEST(Pdf417Encode, FixedBlockCountAndShapes) {
    EncodeOptions o = returnOptions();
    // 40 bytes would fit in one symbol; the count forces the split.
    o.blockCount = 2;
    const std::string data = korva::testing::randomBytes(40, 5);
    auto two = encode(data, o);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(readPdf417(two[0]).bytes + readPdf417(two[1]).bytes, data);

    struct Shape {
        int32_t rows, columns;
        size_t symbols;
    };
    // A zero leaves that dimension to the encoder. The last three must be refused: 3 by 1 has too
    // few codewords for the data, and 91 rows and 31 columns pass the symbology's limits of 90 and
    // 30.
    const Shape shapes[] = {
        {0, 0, 1}, {3, 0, 1}, {0, 5, 1}, {10, 12, 1}, {90, 0, 1}, {3, 1, 0}, {91, 0, 0}, {0, 31, 0},
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(std::to_string(s.rows) + "x" + std::to_string(s.columns));
        EncodeOptions plain;
        plain.rows = s.rows;
        plain.columns = s.columns;
        auto symbols = encode(data, plain);
        ASSERT_EQ(symbols.size(), s.symbols);
        if (symbols.empty()) continue;
        if (s.rows) {
            EXPECT_EQ(symbols[0].rows, s.rows);
        }
        if (s.columns) {
            EXPECT_EQ(symbols[0].columns, s.columns);
        }
        // The product counts the codewords of the whole symbol, error correction and padding
        // included.
        EXPECT_LE(symbols[0].rows * symbols[0].columns, kMaxSymbolCodewords);
        EXPECT_EQ(readPdf417(symbols[0]).bytes, data);
    }
}

TEST(Pdf417Image, BmpIsAOneBitImageThatReadsBack) {
    testing::ensureQtApp();
    testing::TempDir dir;
    const std::string data = korva::testing::randomBytes(300, 3);
    auto symbols = encode(data, returnOptions());
    ASSERT_EQ(symbols.size(), 1u);
    const Symbol& s = symbols[0];
    // As the sizes below show: three pixels per module, rows three modules high and a margin of
    // two modules on each side, hence the + 4.
    const ImageOptions io{3, 3, 2};
    const std::string path = dir.str() + "/block.bmp";
    ASSERT_TRUE(writeBmp(s, path, io));
    const std::string bytes = testing::readFile(path);
    // 14 bytes of file header, 40 of image header and two palette entries of 4; the fixed offsets
    // read below lie within them.
    ASSERT_GE(bytes.size(), 62u);
    // Little-endian, as BMP stores its numbers. The casts to uint8_t keep a byte of 0x80 or more
    // from being sign-extended where char is signed.
    auto u32 = [&](size_t at) {
        return uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 |
               uint32_t(uint8_t(bytes[at + 2])) << 16 | uint32_t(uint8_t(bytes[at + 3])) << 24;
    };
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(u32(2), bytes.size());
    EXPECT_EQ(u32(18), uint32_t((s.width() + 4) * 3));   // width in pixels
    EXPECT_EQ(u32(22), uint32_t((s.rows * 3 + 4) * 3));  // height in pixels
    EXPECT_EQ(uint8_t(bytes[28]), 1);                    // bits per pixel
    auto read = testing::readPdf417File(path);
    ASSERT_TRUE(read.valid);
    EXPECT_EQ(read.bytes, data);
    // A directory that does not exist is reported as a failure.
    EXPECT_FALSE(writeBmp(s, dir.str() + "/missing/block.bmp"));
}

// Whatever the file held before (nothing, a longer file, a shorter one), it then holds the
// image's bytes and nothing more.
TEST(Pdf417Image, BmpReplacesWhatTheFileHeld) {
    testing::TempDir dir;
    auto symbols = encode(korva::testing::randomBytes(200, 5), returnOptions());
    ASSERT_EQ(symbols.size(), 1u);
    // Made with the default image options, as is the file that writeBmp writes below without any.
    const std::string image = bmpImage(symbols[0]);
    for (const std::string& before :
         {std::string(), std::string(image.size() * 2, 'x'), std::string(image.size() / 2, 'y')}) {
        SCOPED_TRACE(before.size());
        const std::string path = dir.str() + "/block.bmp";
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before writeBmp opens it.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << before;
        ASSERT_TRUE(writeBmp(symbols[0], path));
        EXPECT_EQ(testing::readFile(path), image);
    }
}

}  // namespace
}  // namespace korva::platform::barcode
