#pragma once
// The PDF417 encoder behind the flat functions the system calls: settings are set one
// call at a time, an input object is opened on the file to encode, each PDFEncode makes
// the next symbol (one per Macro PDF417 block), and PDFMakeImage writes the symbol last
// made to the bitmap file of an output object. The settings belong to the calling thread.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/barcode/pdf417.h"

namespace korva::platform::barcode {

// Object kinds of MakeFilenameObject.
constexpr int32_t kInputFile = 1;   // the file whose bytes are encoded
constexpr int32_t kOutputFile = 2;  // the bitmap file to write
// Output selection of PDFOutputAsDIBFile: the low word 1 asks for 1-bit BMP files.
constexpr int32_t kOutputBmp = 1;

// A record owned by the caller that MakeFilenameObject fills.
struct PDFObject {
    int32_t kind = 0;
    std::string fileName;
    std::string data;             // input: the file's bytes
    bool encoded = false;         // input: the symbols below are made
    std::vector<Symbol> symbols;  // input: one per block
    size_t next = 0;              // input: the next symbol PDFEncode hands out
};

// Opens an object on a file: 1 when made, -1 for an unknown kind or an input file that
// cannot be read.
int32_t MakeFilenameObject(PDFObject& object, int32_t kind, const std::string& fileName);
// Opens an input object on bytes in memory, as on a file that holds them: 1.
int32_t MakeDataObject(PDFObject& object, std::string data);
// Dimension type: 0 (the row and column setting counts rows and columns) is accepted
// (non-zero result); any other value is refused (0).
int32_t PDFSetDimType(int32_t type);
// Rows (3..90) and data columns (1..30); 0 lets the encoder choose. 0 when refused.
int32_t PDFSetRowCol(int32_t rows, int32_t columns);
// Error correction as a percentage (0..100) of the data codewords. 0 when refused.
int32_t PDFSetECCPercent(int32_t percent);
// Macro PDF417 on or off for the following encodings.
int32_t MPDFEnable();
int32_t MPDFDisable();
// Number of Macro PDF417 blocks: -1 as many as needed, or a fixed count. 0 when refused.
int32_t MPDFBlockCount(int32_t count);
// Makes the next symbol of the input: 1 when one was made, 0 when none is left, -1 when
// the data does not fit the settings or the object is not an input.
int32_t PDFEncode(PDFObject& input, int32_t flags);
// Blocks the last encoded input needs.
int32_t MPDFQueryBlockCount();
// Releases what the object holds; 1.
int32_t PDFAbort(PDFObject& object);
// Selects the image output; 1 when selected (kOutputBmp in the low word), 0 otherwise.
int32_t PDFOutputAsDIBFile(int32_t options, int32_t reserved);
// Writes the symbol last made to the output object's file: 0 when written (`result`
// receives the file's size in bytes), non-zero otherwise.
int32_t PDFMakeImage(PDFObject& output, int32_t& result);

}  // namespace korva::platform::barcode
