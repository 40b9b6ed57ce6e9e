#pragma once
// For tests: reads PDF417 symbols back with ZXing, from a BMP file (loaded by Qt, so the
// file is checked as an image too) or from a symbol drawn in memory.
#ifndef ZX_USE_UTF8
#define ZX_USE_UTF8
#endif
#include <ZXing/ReadBarcode.h>

#include <QImage>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/barcode/pdf417.h"

namespace korva::testing {

struct ReadPdf417 {
    bool valid = false;
    std::string bytes;
    int index = -1;  // Macro PDF417 segment index, -1 without a control block
    int count = -1;  // segments: -1 without a control block, 0 while unknown (not last)
    std::string fileId;
    bool last = false;
};

inline ReadPdf417 readPdf417(const uint8_t* luminance, int width, int height) {
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::PDF417);
    hints.setTryHarder(true);
    ZXing::Result r = ZXing::ReadBarcode(
        ZXing::ImageView(luminance, width, height, ZXing::ImageFormat::Lum), hints);
    ReadPdf417 out;
    out.valid = r.isValid();
    out.bytes.assign(r.bytes().begin(), r.bytes().end());
    out.index = r.sequenceIndex();
    out.count = r.sequenceSize();
    out.fileId = r.sequenceId();
    out.last = r.isPartOfSequence() && r.isLastInSequence();
    return out;
}

// A BMP file; an image Qt cannot load reads as not valid.
inline ReadPdf417 readPdf417File(const std::string& path) {
    QImage image(QString::fromStdString(path));
    if (image.isNull()) return {};
    image = image.convertToFormat(QImage::Format_Grayscale8);
    std::vector<uint8_t> lum(size_t(image.width()) * image.height());
    for (int y = 0; y < image.height(); ++y) {
        const uchar* line = image.constScanLine(y);
        std::copy(line, line + image.width(), lum.begin() + size_t(y) * image.width());
    }
    return readPdf417(lum.data(), image.width(), image.height());
}

// A symbol drawn with two pixels per module, rows six pixels high, four pixels of margin.
inline ReadPdf417 readPdf417(const platform::barcode::Symbol& s) {
    const int mw = 2, rh = 6, q = 4;
    const int w = s.width() * mw + 2 * q, h = s.rows * rh + 2 * q;
    std::vector<uint8_t> lum(size_t(w) * h, 255);
    for (int y = 0; y < s.rows * rh; ++y)
        for (int x = 0; x < s.width() * mw; ++x)
            if (s.bar(y / rh, x / mw)) lum[size_t(y + q) * w + x + q] = 0;
    return readPdf417(lum.data(), w, h);
}

// The file id as ZXing gives it: each codeword as three digits.
inline std::string fileIdText(const std::vector<int32_t>& fileId) {
    std::string s;
    for (int32_t cw : fileId) {
        std::string d = std::to_string(cw);
        s += std::string(3 - d.size(), '0') + d;
    }
    return s;
}

}  // namespace korva::testing
