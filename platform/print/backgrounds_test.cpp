#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <fstream>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <set>
#include <string>
#include <vector>

#include "platform/print/printer.h"
#include "testing/support.h"

namespace korva::platform::print {
namespace {

class PdfBackground : public ::testing::Test {
protected:
    void SetUp() override {
        testing::ensureQtApp();
        testing::sink();
        fondo = (dir.path() / "fondo.svg").string();
        std::ofstream(fondo) << R"(<?xml version="1.0"?>
<svg xmlns="http://www.w3.org/2000/svg" width="210mm" height="297mm" viewBox="0 0 11906 16838">
<rect x="0" y="0" width="11906" height="16838" fill="#ffffff"/>
<g font-family="Arial" fill="#000000">
<text x="700" y="900" font-size="320">Fondo de prueba</text>
<rect x="700" y="1200" width="3000" height="300" fill="none" stroke="#000000" stroke-width="20"/>
</g>
</svg>
)";
        pdf = (dir.path() / "hojas.pdf").string();
        setPdfOutputFile(pdf);
        ASSERT_TRUE(selectPrinter(pdfPrinterName()));
    }
    void TearDown() override {
        setPdfOutputFile({});
        installSystemPrinters();
    }
    // The form XObjects each page of the file draws.
    std::vector<std::set<int>> formas() {
        QPDF documento;
        documento.processFile(pdf.c_str());
        std::vector<std::set<int>> out;
        for (auto& p : QPDFPageDocumentHelper(documento).getAllPages()) {
            out.emplace_back();
            QPDFObjectHandle x = p.getAttribute("/Resources", false).getKey("/XObject");
            if (!x.isDictionary()) continue;
            for (const std::string& k : x.getKeys())
                if (x.getKey(k).isStream() &&
                    x.getKey(k).getDict().getKey("/Subtype").isNameAndEquals("/Form"))
                    out.back().insert(x.getKey(k).getObjectID());
        }
        return out;
    }
    std::string texto(int p) {
        return testing::commandOutput("pdftotext -f " + std::to_string(p) + " -l " +
                                      std::to_string(p) + " '" + pdf + "' -");
    }

    testing::TempDir dir;
    std::string fondo, pdf;
};

TEST_F(PdfBackground, ABackgroundIsWrittenOnceWhereverItsPagesDrawIt) {
    Printer& p = printer();
    p.PaintPicture(fondo, 0, 0);
    p.Print("primera");
    p.NewPage();
    // Drawn after a value, the background covers it as it always did.
    p.Print("tapada");
    p.PaintPicture(fondo, 0, 0);
    p.NewPage();
    p.PaintPicture(fondo, 0, 0);
    p.Print("tercera");
    p.EndDoc();
    const auto usadas = formas();
    ASSERT_EQ(usadas.size(), 3u);
    EXPECT_EQ(usadas[0].size(), 1u);
    EXPECT_EQ(usadas[1], usadas[0]);
    EXPECT_EQ(usadas[2], usadas[0]);
    for (int h = 1; h <= 3; ++h) {
        SCOPED_TRACE(h);
        EXPECT_NE(texto(h).find("Fondo de prueba"), std::string::npos) << texto(h);
    }
    EXPECT_NE(texto(1).find("primera"), std::string::npos);
    EXPECT_NE(texto(3).find("tercera"), std::string::npos);
    // In the font the background names, as the printer maps it.
    EXPECT_NE(testing::commandOutput("pdffonts '" + pdf + "'").find("LiberationSans"),
              std::string::npos);
}

TEST_F(PdfBackground, ABlackAndWhiteBitmapIsStoredOneBitAPixelWithItsColours) {
    // Either palette order: white first, as some writers put it, or black first.
    for (const bool blancoPrimero : {true, false}) {
        SCOPED_TRACE(blancoPrimero);
        QImage barras(64, 32, QImage::Format_Mono);
        const QRgb negro = qRgb(0, 0, 0), blanco = qRgb(255, 255, 255);
        barras.setColorTable(blancoPrimero ? QList<QRgb>{blanco, negro}
                                           : QList<QRgb>{negro, blanco});
        barras.fill(blancoPrimero ? 0 : 1);  // white
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) barras.setPixel(x, y, blancoPrimero ? 1 : 0);  // black
        const std::string bmp = (dir.path() / "barras.bmp").string();
        ASSERT_TRUE(barras.save(QString::fromStdString(bmp), "BMP"));
        printer().PaintPicture(bmp, 1440, 1440, 1440, 720);
        printer().EndDoc();
        const std::string lista = testing::commandOutput("pdfimages -list '" + pdf + "'");
        EXPECT_NE(lista.find(" 64    32  gray    1   1  image "), std::string::npos) << lista;
        // An inch in and an inch down from the printable area: the black half, then the white.
        const std::string base = (dir.path() / "hoja").string();
        testing::commandOutput("pdftoppm -r 72 -gray -png -singlefile '" + pdf + "' '" + base +
                               "'");
        const QImage hoja(QString::fromStdString(base + ".png"));
        ASSERT_FALSE(hoja.isNull());
        EXPECT_LT(qGray(hoja.pixel(18 + 72 + 10, 18 + 72 + 10)), 64);
        EXPECT_GT(qGray(hoja.pixel(18 + 72 + 60, 18 + 72 + 10)), 192);
    }
}

}  // namespace
}  // namespace korva::platform::print
