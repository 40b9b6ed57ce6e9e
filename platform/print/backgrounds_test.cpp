#include "platform/print/backgrounds.h"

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

using Shape = Background::Shape;

std::shared_ptr<const Background> parse(const std::string& body,
                                        const std::string& svg = R"(viewBox="0 0 1000 2000")") {
    return Background::parse(QByteArray::fromStdString(
        "<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\" " + svg + ">" + body +
        "</svg>"));
}

struct Caso {
    const char* nombre;
    const char* cuerpo;
    // What the only shape read must be.
    std::function<void(const Shape&)> comprobar;
};

TEST(Background, ReadsTheShapesOfTheFormsBackgrounds) {
    const Caso casos[] = {
        {"a box: no fill, its stroke",
         R"(<rect x="10" y="20" width="30" height="40" fill="none" stroke="#808080" stroke-width="12"/>)",
         [](const Shape& s) {
             EXPECT_EQ(s.kind, Shape::Rect);
             EXPECT_EQ(QRectF(s.x, s.y, s.width, s.height), QRectF(10, 20, 30, 40));
             EXPECT_FALSE(s.fill.isValid());
             EXPECT_EQ(s.stroke, QColor(128, 128, 128));
             EXPECT_EQ(s.strokeWidth, 12);
         }},
        {"a rect fills black by default, without a stroke", R"(<rect width="5" height="6"/>)",
         [](const Shape& s) {
             EXPECT_EQ(s.fill, QColor(Qt::black));
             EXPECT_FALSE(s.stroke.isValid());
         }},
        {"a line's ends", R"(<line x1="1" y1="2" x2="3" y2="4" stroke="black"/>)",
         [](const Shape& s) {
             EXPECT_EQ(s.kind, Shape::Line);
             EXPECT_EQ(QLineF(s.x, s.y, s.width, s.height), QLineF(1, 2, 3, 4));
             EXPECT_EQ(s.stroke, QColor(Qt::black));
         }},
        {"a text takes its group's font and fill",
         R"(<g font-family="'Liberation Sans', Arial" fill="#808080" font-size="130"><text x="7" y="8" font-weight="bold" text-anchor="end">NIF</text></g>)",
         [](const Shape& s) {
             EXPECT_EQ(s.kind, Shape::Text);
             EXPECT_EQ(s.text, "NIF");
             EXPECT_EQ(s.family, "Liberation Sans");
             EXPECT_EQ(s.fill, QColor(128, 128, 128));
             EXPECT_EQ(s.fontSize, 130);
             EXPECT_TRUE(s.bold);
             EXPECT_EQ(s.anchor, 2);
         }},
        {"a text's own attributes win over its group's",
         R"(<g font-weight="bold" font-size="100" fill="red"><text font-weight="400" font-size="50" fill="blue" font-style="italic" text-anchor="middle">x</text></g>)",
         [](const Shape& s) {
             EXPECT_FALSE(s.bold);
             EXPECT_TRUE(s.italic);
             EXPECT_EQ(s.fontSize, 50);
             EXPECT_EQ(s.fill, QColor(Qt::blue));
             EXPECT_EQ(s.anchor, 1);
         }},
        {"blanks and line breaks of a text shrink to single blanks, entities are read",
         "<text>\n   Apellidos   y\n  nombre &amp; raz&#243;n  </text>",
         [](const Shape& s) {
             EXPECT_EQ(s.text, QString::fromUtf8("Apellidos y nombre & razón"));
         }},
        {"a group's transform applies outside the shape's own",
         R"s(<g transform="translate(100, 50)"><rect transform="scale(2)" x="1" y="1" width="1" height="1"/></g>)s",
         [](const Shape& s) { EXPECT_EQ(s.transform.map(QPointF(1, 1)), QPointF(102, 52)); }},
        {"the steps of one transform act right to left",
         R"s(<rect transform="translate(10 0) scale(3)" width="1" height="1"/>)s",
         [](const Shape& s) { EXPECT_EQ(s.transform.map(QPointF(1, 0)), QPointF(13, 0)); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const auto b = parse(c.cuerpo);
        ASSERT_TRUE(b);
        EXPECT_TRUE(b->complete());
        ASSERT_EQ(b->shapes().size(), 1u);
        c.comprobar(b->shapes().front());
    }
}

TEST(Background, TellsWhatItCannotDrawAndRefusesWhatIsNoSvg) {
    // What it reads as the drawing's box.
    EXPECT_EQ(parse("")->viewBox(), QRectF(0, 0, 1000, 2000));
    EXPECT_EQ(parse("", R"(width="300" height="400")")->viewBox(), QRectF(0, 0, 300, 400));
    // Titles draw nothing; paths, pictures, text pieces and drawings inside draw what is not
    // read here.
    EXPECT_TRUE(parse("<title>Modelo 110</title><desc>A4</desc><rect/>")->complete());
    for (const char* otro :
         {R"(<path d="M0 0L10 10"/>)", R"(<image href="a.png"/>)", "<text>a<tspan>b</tspan></text>",
          "<g><circle r=\"3\"/></g>", "<svg/>"}) {
        SCOPED_TRACE(otro);
        const auto b = parse(otro);
        ASSERT_TRUE(b);
        EXPECT_FALSE(b->complete());
    }
    EXPECT_FALSE(Background::parse("<svg viewBox=\"0 0 10 10\"><rect></svg>"));
    EXPECT_FALSE(Background::parse("<html/>"));
    EXPECT_FALSE(parse("", R"(width="0" height="0")"));
    EXPECT_FALSE(Background::read("/no/existe.svg"));
}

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

TEST_F(PdfBackground, ABackgroundDrawnFirstIsWrittenOnceUnderItsPagesAndOtherwiseInPlace) {
    Printer& p = printer();
    p.PaintPicture(fondo, 0, 0);
    p.Print("primera");
    p.NewPage();
    // Drawn after a value, the background covers it as it always did: it is drawn in place.
    p.Print("tapada");
    p.PaintPicture(fondo, 0, 0);
    p.NewPage();
    p.PaintPicture(fondo, 0, 0);
    p.Print("tercera");
    p.EndDoc();
    const auto usadas = formas();
    ASSERT_EQ(usadas.size(), 3u);
    EXPECT_EQ(usadas[0].size(), 1u);
    EXPECT_TRUE(usadas[1].empty());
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
