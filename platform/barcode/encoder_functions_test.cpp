/*
 * Runs the flat encoder calls in the order a caller makes them and checks the bitmaps by reading
 * them back. The settings outlive a test on the same thread, so the tests that encode call setUp
 * first. encodeFile goes over the input twice, once to learn the block count and once to write a
 * bitmap for each symbol. The last test covers refused objects, data that does not fit and images
 * that cannot be written.
 */
#include "platform/barcode/encoder_functions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "platform/barcode/pdf417_reader_testing.h"
#include "testing/support.h"

namespace korva::platform::barcode {
namespace {

// The settings the barcode images use, as they set them.
void setUp(int32_t rows) {
    ASSERT_NE(PDFSetDimType(0), 0);
    ASSERT_NE(PDFSetRowCol(rows, 0), 0);
    ASSERT_NE(PDFSetECCPercent(10), 0);
    MPDFEnable();
    MPDFBlockCount(-1);
}

// The count pass and the output pass, as the barcode images run them; the bitmap files.
std::vector<std::string> encodeFile(const std::string& input, const std::string& folder,
                                    int32_t& blocks) {
    PDFObject in, out;
    MakeFilenameObject(in, kInputFile, input);
    PDFEncode(in, 0);
    blocks = MPDFQueryBlockCount();
    // The first symbol has been handed out by now, so the input is released and opened again for
    // the output pass to start at block one.
    PDFAbort(in);
    std::vector<std::string> files;
    if (MakeFilenameObject(in, kInputFile, input) != 1) return files;
    // 6553601 is 100 * 65536 + 1, so its low word is the 1 that selects 1-bit BMP files.
    if (PDFOutputAsDIBFile(6553601, 0) != 1) return files;
    while (PDFEncode(in, 0) > 0) {
        std::string file = folder + "/block" + std::to_string(files.size() + 1) + ".bmp";
        // No file has the size -1, so the check below passes only if PDFMakeImage stored a size.
        int32_t slot = -1;
        EXPECT_EQ(MakeFilenameObject(out, kOutputFile, file), 1);
        EXPECT_EQ(PDFMakeImage(out, slot), 0);
        EXPECT_EQ(slot, int32_t(std::filesystem::file_size(file)));
        files.push_back(file);
    }
    PDFAbort(out);
    PDFAbort(in);
    return files;
}

TEST(PdfEncoderFunctions, SettingsAcceptWhatTheSymbologyHolds) {
    struct Case {
        const char* what;
        int32_t result;
        int32_t expected;  // 0 refused, 1 accepted
    };
    // The calls run in order while the table is built, and the accepted settings stay in force
    // afterwards.
    const Case cases[] = {
        {"dim type 0", PDFSetDimType(0), 1},
        {"dim type 1", PDFSetDimType(1), 0},
        {"rows 38", PDFSetRowCol(38, 0), 1},
        {"rows 58", PDFSetRowCol(58, 0), 1},
        {"rows 2", PDFSetRowCol(2, 0), 0},
        {"rows 91", PDFSetRowCol(91, 0), 0},
        {"columns 30", PDFSetRowCol(0, 30), 1},
        {"columns 31", PDFSetRowCol(0, 31), 0},
        {"ecc 10", PDFSetECCPercent(10), 1},
        {"ecc -1", PDFSetECCPercent(-1), 0},
        {"ecc 101", PDFSetECCPercent(101), 0},
        {"blocks -1", MPDFBlockCount(-1), 1},
        {"blocks 0", MPDFBlockCount(0), 0},
        {"output 1-bit", PDFOutputAsDIBFile(1, 0), 1},
        {"output other", PDFOutputAsDIBFile(2, 0), 0},
    };
    // Only zero against non-zero is compared, since the interface promises no particular accepted
    // value.
    for (const Case& c : cases) EXPECT_EQ(c.result != 0, c.expected != 0) << c.what;
}

TEST(PdfEncoderFunctions, CountPassThenOneBitmapPerBlock) {
    testing::ensureQtApp();
    testing::TempDir dir;
    // The fixed seed gives the same bytes in each run, zero bytes and high bytes included.
    std::mt19937 rng(11);
    struct Case {
        size_t bytes;
        int32_t blocks;
    };
    for (const Case& c : {Case{10, 1}, Case{800, 1}, Case{2000, 3}}) {
        SCOPED_TRACE(c.bytes);
        std::string data(c.bytes, '\0');
        for (char& ch : data) ch = char(rng());
        const std::string input = dir.write("data" + std::to_string(c.bytes), data);
        setUp(38);
        int32_t blocks = 0;
        auto files = encodeFile(input, dir.str(), blocks);
        EXPECT_EQ(blocks, c.blocks);
        ASSERT_EQ(files.size(), size_t(c.blocks));
        std::string joined;
        for (size_t i = 0; i < files.size(); ++i) {
            auto read = testing::readPdf417File(files[i]);
            ASSERT_TRUE(read.valid) << files[i];
            EXPECT_EQ(read.index, int(i));
            EXPECT_EQ(read.last, i + 1 == files.size());
            joined += read.bytes;
        }
        // Joining in file order shows that no byte is lost, repeated or moved at a block boundary.
        EXPECT_EQ(joined, data);
    }
}

TEST(PdfEncoderFunctions, FailuresOfObjectsAndImages) {
    testing::TempDir dir;
    PDFObject in, out;
    EXPECT_EQ(MakeFilenameObject(in, kInputFile, dir.str() + "/missing"), -1);
    EXPECT_EQ(PDFEncode(in, 0), -1);  // not an input
    EXPECT_EQ(MakeFilenameObject(in, 3, dir.str() + "/x"), -1);

    // Data that cannot fit: three rows of one column at most hold a few codewords.
    setUp(3);
    // Three rows of one column are 3 codewords, fewer than the 8 that the lowest level used spends
    // on error correction alone. Macro is off so that the data cannot be split instead.
    PDFSetRowCol(3, 1);
    MPDFDisable();
    const std::string input = dir.write("big", std::string(500, 'x'));
    ASSERT_EQ(MakeFilenameObject(in, kInputFile, input), 1);
    EXPECT_EQ(PDFEncode(in, 0), -1);
    // A failed encoding must not leave the count of an earlier one behind.
    EXPECT_EQ(MPDFQueryBlockCount(), 0);

    // A symbol is made, but no image output was selected, or its file cannot be written.
    setUp(38);
    ASSERT_EQ(MakeFilenameObject(in, kInputFile, dir.write("small", "abc")), 1);
    ASSERT_EQ(PDFEncode(in, 0), 1);
    EXPECT_EQ(PDFEncode(in, 0), 0);  // no second block
    int32_t slot = 0;
    // An earlier test may have selected an output on this thread, so the selection is cleared
    // explicitly.
    PDFOutputAsDIBFile(0, 0);
    ASSERT_EQ(MakeFilenameObject(out, kOutputFile, dir.str() + "/a.bmp"), 1);
    EXPECT_NE(PDFMakeImage(out, slot), 0);
    PDFOutputAsDIBFile(6553601, 0);
    // The symbol survives both the PDFEncode that returned 0 and the failed image, so no new
    // encoding is needed.
    EXPECT_EQ(PDFMakeImage(out, slot), 0);
    // Opening an output object succeeds even for an impossible path; the error shows when the
    // image is written.
    ASSERT_EQ(MakeFilenameObject(out, kOutputFile, dir.str() + "/no/such/folder.bmp"), 1);
    EXPECT_NE(PDFMakeImage(out, slot), 0);
    PDFAbort(in);
    EXPECT_EQ(PDFEncode(in, 0), -1);  // released
}

}  // namespace
}  // namespace korva::platform::barcode
