#pragma once
// PDF417 and Macro PDF417 symbols (ISO/IEC 15438): byte compaction, Reed-Solomon error
// correction over GF(929), rows with their indicators, and 1-bit BMP images of a symbol.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korva::platform::barcode {

constexpr int32_t kMinRows = 3;
constexpr int32_t kMaxRows = 90;
constexpr int32_t kMinColumns = 1;
constexpr int32_t kMaxColumns = 30;
// Rows times data columns of one symbol never exceed this many codewords.
constexpr int32_t kMaxSymbolCodewords = 928;
// Segment indexes of a Macro PDF417 file run from 0 to this.
constexpr int32_t kMaxSegmentIndex = 99998;

// Special codewords.
constexpr int32_t kTextLatch = 900;  // also the pad codeword
constexpr int32_t kByteLatch = 901;
constexpr int32_t kByteLatchSix = 924;  // byte compaction of a multiple of six bytes
constexpr int32_t kMacroBegin = 928;
constexpr int32_t kMacroTerminator = 922;

// Where a symbol stands in a Macro PDF417 file.
struct MacroSegment {
    int32_t index = 0;            // 0-based
    std::vector<int32_t> fileId;  // codewords 0..899, the same in every segment of a file
    bool last = false;
};

struct EncodeOptions {
    int32_t rows = 0;             // kMinRows..kMaxRows; 0: chosen for the data
    int32_t columns = 0;          // kMinColumns..kMaxColumns; 0: chosen for the data
    int32_t eccPercent = 10;      // error correction: at least this share of the data codewords
    bool macro = false;           // Macro PDF417: every symbol carries a control block
    int32_t blockCount = -1;      // macro: the number of symbols; -1 as many as the data needs
    std::vector<int32_t> fileId;  // macro: codewords 0..899; empty derives them from the data
};

// One symbol: its codewords and its modules row by row.
struct Symbol {
    int32_t rows = 0;
    int32_t columns = 0;  // data columns
    int32_t ecLevel = 0;
    // Length descriptor, data, pads and control block, then the error correction codewords.
    std::vector<int32_t> codewords;
    std::vector<uint8_t> modules;  // rows * width(), 1 = bar

    // Modules of a row: start, left indicator, the columns, right indicator, stop.
    int32_t width() const { return 17 * columns + 69; }
    bool bar(int32_t row, int32_t x) const { return modules[size_t(row) * width() + x] != 0; }
};

// The symbols of the data: one without macro, one per segment with it. Empty when the
// options are out of range or the data does not fit them.
std::vector<Symbol> encode(std::string_view data, const EncodeOptions& options);

// The pieces of a symbol, for callers that build their own codeword streams.
std::vector<int32_t> byteCompaction(std::string_view data);
std::vector<int32_t> macroControlBlock(const MacroSegment& segment);
// The file id derived from the data when none is given (two codewords).
std::vector<int32_t> fileIdFor(std::string_view data);
// The level (0..8, 2^(level+1) codewords) for that many data codewords: the least that
// reaches the percentage, never below 2.
int32_t errorCorrectionLevel(int32_t dataCodewords, int32_t eccPercent);
std::vector<int32_t> errorCorrection(const std::vector<int32_t>& data, int32_t level);
// Lays out complete codewords (data and error correction, rows * columns of them).
Symbol layout(std::vector<int32_t> codewords, int32_t rows, int32_t columns, int32_t level);

struct ImageOptions {
    int32_t moduleWidth = 2;  // pixels per module
    int32_t rowHeight = 3;    // modules per row
    int32_t quietZone = 2;    // modules of white around the symbol
};

// The bytes of a 1-bit BMP image of the symbol (black bars on white).
std::string bmpImage(const Symbol& symbol, const ImageOptions& options = {});
// Writes it to a file; false when the file cannot be written.
bool writeBmp(const Symbol& symbol, const std::string& path, const ImageOptions& options = {});

}  // namespace korva::platform::barcode
