/*
 * Offers the barcode encoder as a series of calls with integer results: options are set first,
 * PDFEncode then makes one symbol current at each call, and PDFMakeImage writes the current one to
 * a bitmap file. Options, current symbol and block count live in a session per thread, so the
 * calls of one job must stay on one thread. Success is 1 in most calls but 0 in PDFMakeImage.
 */
#include "platform/barcode/encoder_functions.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

namespace korva::platform::barcode {

namespace {

struct Session {
    EncodeOptions options;
    bool outputSelected = false;
    int32_t blockCount = 0;  // of the last encoded input
    std::optional<Symbol> current;
    // The last data encoded, with its options and symbols: a caller that counts the blocks
    // of its data first and then encodes it again gets the same symbols without the work.
    std::string lastData;
    EncodeOptions lastOptions;
    std::vector<Symbol> lastSymbols;
};

// An option that changes the symbols has to be compared here, or PDFEncode would hand out symbols
// made with its old value.
bool sameOptions(const EncodeOptions& a, const EncodeOptions& b) {
    return a.rows == b.rows && a.columns == b.columns && a.eccPercent == b.eccPercent &&
           a.macro == b.macro && a.blockCount == b.blockCount && a.fileId == b.fileId;
}

Session& session() {
    thread_local Session s;
    return s;
}

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    // Stream buffer iterators keep white space and, in binary mode, line ends as they are. An
    // empty file counts as read and gives empty data.
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace

int32_t MakeFilenameObject(PDFObject& object, int32_t kind, const std::string& fileName) {
    object = PDFObject{};
    if (kind == kInputFile) {
        if (!readFile(fileName, object.data)) return -1;
    } else if (kind != kOutputFile) {
        return -1;
    }
    object.kind = kind;
    object.fileName = fileName;
    return 1;
}

int32_t MakeDataObject(PDFObject& object, std::string data) {
    object = PDFObject{};
    object.kind = kInputFile;
    object.data = std::move(data);
    return 1;
}

int32_t PDFSetDimType(int32_t type) { return type == 0 ? 1 : 0; }

int32_t PDFSetRowCol(int32_t rows, int32_t columns) {
    // Both values are checked before either is stored, so a refused call leaves the earlier pair
    // in force.
    bool rowsOk = rows == 0 || (rows >= kMinRows && rows <= kMaxRows);
    bool columnsOk = columns == 0 || (columns >= kMinColumns && columns <= kMaxColumns);
    if (!rowsOk || !columnsOk) return 0;
    session().options.rows = rows;
    session().options.columns = columns;
    return 1;
}

int32_t PDFSetECCPercent(int32_t percent) {
    if (percent < 0 || percent > 100) return 0;
    session().options.eccPercent = percent;
    return 1;
}

int32_t MPDFEnable() {
    session().options.macro = true;
    return 1;
}

int32_t MPDFDisable() {
    session().options.macro = false;
    return 1;
}

int32_t MPDFBlockCount(int32_t count) {
    if (count != -1 && (count < 1 || count > kMaxSegmentIndex + 1)) return 0;
    session().options.blockCount = count;
    return 1;
}

int32_t PDFEncode(PDFObject& input, int32_t flags) {
    Session& s = session();
    if (input.kind != kInputFile) return -1;
    // Only the first call for an object encodes; later ones step through its symbols, whatever
    // options have changed since. Three symbols give 1 three times and then 0.
    if (!input.encoded) {
        // An empty list means there is nothing to reuse, so an encoding that gave no symbols is
        // tried again.
        if (s.lastSymbols.empty() || input.data != s.lastData ||
            !sameOptions(s.options, s.lastOptions)) {
            s.lastSymbols = encode(input.data, s.options);
            s.lastData = input.data;
            s.lastOptions = s.options;
        }
        input.symbols = s.lastSymbols;
        input.encoded = true;
        input.next = 0;
        s.blockCount = static_cast<int32_t>(input.symbols.size());
        if (input.symbols.empty()) return -1;
    }
    if (input.next >= input.symbols.size()) return 0;
    s.current = input.symbols[input.next++];
    return 1;
}

// The first PDFEncode of an object makes all its symbols, so the count is known before the rest
// are fetched.
int32_t MPDFQueryBlockCount() { return session().blockCount; }

int32_t PDFAbort(PDFObject& object) {
    // Only the object is reset: the session keeps its options, current symbol and last encoding.
    object = PDFObject{};
    return 1;
}

int32_t PDFOutputAsDIBFile(int32_t options, int32_t reserved) {
    // The low 16 bits alone choose the format. Any other format also clears an earlier selection.
    session().outputSelected = (options & 0xffff) == kOutputBmp;
    return session().outputSelected ? 1 : 0;
}

int32_t PDFMakeImage(PDFObject& output, int32_t& result) {
    Session& s = session();
    result = 0;
    // Needs an output object, a chosen format and a symbol from PDFEncode; 1 means one of them is
    // missing, 2 that the file could not be written.
    if (output.kind != kOutputFile || !s.outputSelected || !s.current) return 1;
    if (!writeBmp(*s.current, output.fileName)) return 2;
    std::error_code ec;
    // With ec a failure does not throw; the size then arrives as -1.
    result = static_cast<int32_t>(std::filesystem::file_size(output.fileName, ec));
    return 0;
}

}  // namespace korva::platform::barcode
