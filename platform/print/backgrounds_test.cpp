#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <string>
#include <vector>

#include "platform/print/print_testing.h"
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
    const auto usadas = test::formsOfPages(pdf);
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

TEST_F(PdfBackground, AFileOfMoreSheetsThanAPieceKeepsThemInOrderAndTheBackgroundOnce) {
    // The pages are written a few hundred at a time: a long file goes on across those pieces.
    constexpr int kHojas = 1100;
    Printer& p = printer();
    for (int h = 1; h <= kHojas; ++h) {
        if (h > 1) p.NewPage();
        p.PaintPicture(fondo, 0, 0);
        p.Print("hoja " + std::to_string(h) + " fin");
    }
    p.EndDoc();
    const auto usadas = test::formsOfPages(pdf);
    ASSERT_EQ(usadas.size(), size_t(kHojas));
    EXPECT_EQ(usadas.front().size(), 1u);
    for (const auto& u : usadas) ASSERT_EQ(u, usadas.front());
    for (int h : {1, 500, 501, 1000, 1001, kHojas}) {
        SCOPED_TRACE(h);
        EXPECT_NE(texto(h).find("hoja " + std::to_string(h) + " fin"), std::string::npos);
    }
}

// A page's picture in colour at 50 dots per inch.
QImage pagina(const std::string& pdf, int p, const std::string& base) {
    testing::commandOutput("pdftoppm -r 50 -png -singlefile -f " + std::to_string(p) + " -l " +
                           std::to_string(p) + " '" + pdf + "' '" + base + "'");
    return QImage(QString::fromStdString(base + ".png")).convertToFormat(QImage::Format_RGB32);
}

// The most that any colour of any pixel differs between two pictures (256: their sizes differ).
int diferencia(const QImage& a, const QImage& b) {
    if (a.isNull() || a.size() != b.size()) return 256;
    int d = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb u = a.pixel(x, y), v = b.pixel(x, y);
            d = std::max({d, std::abs(qRed(u) - qRed(v)), std::abs(qGreen(u) - qGreen(v)),
                          std::abs(qBlue(u) - qBlue(v))});
        }
    return d;
}

TEST_F(PdfBackground, ABackgroundDrawnAfterABarcodeAndALineIsOneObjectOverThem) {
    // A background that leaves the page's drawing seen, but where its grey box lies.
    const std::string encima = dir.write("encima.svg", R"(<?xml version="1.0"?>
<svg xmlns="http://www.w3.org/2000/svg" width="210mm" height="297mm" viewBox="0 0 11906 16838">
<g font-family="Arial" fill="#000000">
<text x="700" y="900" font-size="320">Fondo encima</text>
<rect x="6000" y="4000" width="3000" height="2000" fill="#808080"/>
</g>
</svg>
)");
    QImage barras(64, 32, QImage::Format_Mono);
    barras.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    barras.fill(0);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; x += 4) barras.setPixel(x, y, 1);
    const std::string bmp = (dir.path() / "barras.bmp").string();
    ASSERT_TRUE(barras.save(QString::fromStdString(bmp), "BMP"));
    Printer& p = printer();
    // Three sheets that draw a barcode and a red line before their background, a text after it.
    auto hoja = [&](bool fondoPrimero) {
        if (fondoPrimero) p.PaintPicture(encima, 0, 0);
        p.PaintPicture(bmp, 1440, 1440, 2880, 1440);
        p.setDrawWidth(60);
        p.Line(1000, 8000, 10000, 8000, 0x0000ff);
        if (!fondoPrimero) p.PaintPicture(encima, 0, 0);
        p.setCurrentX(700);
        p.setCurrentY(10000);
        p.Print("después");
    };
    for (int h = 0; h < 3; ++h) {
        if (h > 0) p.NewPage();
        hoja(false);
    }
    // And one whose line passes under the background's grey box.
    p.NewPage();
    p.setDrawWidth(60);
    p.Line(1000, 4500, 10000, 4500, 0x0000ff);
    p.PaintPicture(encima, 0, 0);
    p.EndDoc();
    const auto usadas = test::formsOfPages(pdf);
    ASSERT_EQ(usadas.size(), 4u);
    EXPECT_EQ(usadas[0].size(), 1u);
    for (const auto& u : usadas) EXPECT_EQ(u, usadas[0]);
    QPDF documento;
    documento.processFile(pdf.c_str());
    int formularios = 0;
    for (auto& o : documento.getAllObjects())
        if (o.isStream() && o.getDict().getKey("/Subtype").isNameAndEquals("/Form")) ++formularios;
    EXPECT_EQ(formularios, 1);
    EXPECT_NE(texto(1).find("después"), std::string::npos);

    // The same sheet with its background drawn first, as the pages of the forms always were:
    // nothing of the one overlaps the other, so the pixels are the same.
    const std::string antes = pdf;
    pdf = (dir.path() / "primero.pdf").string();
    setPdfOutputFile(pdf);
    hoja(true);
    p.EndDoc();
    const std::string base = (dir.path() / "pagina").string();
    const QImage referencia = pagina(pdf, 1, base + "-ref");
    ASSERT_FALSE(referencia.isNull());
    for (int h = 1; h <= 3; ++h) {
        SCOPED_TRACE(h);
        EXPECT_LE(diferencia(pagina(antes, h, base + std::to_string(h)), referencia), 2);
    }
    // The line under the grey box: grey where the box lies, red beside it (the page's 18-point
    // margin, then 4500 twips down: 0.25 + 3.125 inches at 50 dots per inch).
    const QImage bajo = pagina(antes, 4, base + "4");
    ASSERT_FALSE(bajo.isNull());
    const int y = int((0.25 + 4500 / 1440.0) * 50);
    const int dentro = int((0.25 + 7000 / 1440.0) * 50), fuera = int((0.25 + 2000 / 1440.0) * 50);
    EXPECT_EQ(bajo.pixel(dentro, y), qRgb(128, 128, 128));
    EXPECT_GT(qRed(bajo.pixel(fuera, y)), 200);
    EXPECT_LT(qGreen(bajo.pixel(fuera, y)), 60);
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
