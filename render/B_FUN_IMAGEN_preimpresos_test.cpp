/*
 * Draws pages kept in memory into a picture box and checks the pixels, then saves run logs and
 * decodes them again. The drawing tests share a form with one box, a DOC list, a page and a white
 * picture; most add values to the page, draw it through drawn() and look for ink in ranges of
 * columns. Positions go in as twips and are checked as pixels of 15 twips. The log tests point the
 * state folder at a temporary directory and undo their process-wide settings afterwards. Message
 * boxes land in a scripted sink, so a test can also require that none was shown.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdlib>
#include <fstream>

#include "integrity/clsB64.h"
#include "platform/print/printer.h"
#include "platform/svgpage/svg_page.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "render/B_FUN_IMAGEN.h"
#include "testing/support.h"

namespace korva {
namespace {

using namespace B_FUN_IMAGEN;
using korva::testing::TempDir;
using platform::Collection;
using platform::CollectionPtr;
namespace ui = platform::ui;

// A white or coloured picture of w x h pixels.
std::string writePng(const TempDir& dir, const std::string& name, int w, int h, QColor color) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    const std::string path = dir.str() + "/" + name;
    // The name may contain folders, as in "fondos/APP/V0100/...", and save does not create them.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    image.save(QString::fromStdString(path), "PNG");
    return path;
}

// The limit takes in more than black: the watermark's grey 128 counts as dark, and so does pure
// red, whose qGray is 87.
bool dark(QRgb c) { return qGray(c) < 160; }

// Dark pixels in the columns [x0, x1) of the image.
int inkInColumns(const QImage& image, int x0, int x1) {
    int n = 0;
    // Clamped to the image, so a range that runs past an edge is cut instead of reading outside
    // it.
    for (int x = std::max(x0, 0); x < std::min(x1, image.width()); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (dark(image.pixel(x, y))) ++n;
    return n;
}

// The pixels in which two pictures of one size differ; -1 when their sizes differ.
int differing(const QImage& a, const QImage& b) {
    // Comparing pixels of unequal pictures would read outside the smaller one; -1 also fails a
    // test that expects 0.
    if (a.size() != b.size()) return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) ++n;
    return n;
}

// Each test gets a new form, box, lists and temporary folder, so drawings do not carry over. The
// form owns the box; pic and boxes are plain pointers that must not be deleted.
class PictureBoxDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first because Qt needs its application object before widgets and fonts can be
        // used.
        korva::testing::ensureQtApp();
        boxes = &korva::testing::sink();
        form = std::make_unique<ui::Form>("frmPrueba");
        pic = &form->add<ui::PictureBox>("picPagina");
        doc = colPropiedadesDOC();
        // Blanks and lower case on purpose: the sub-path must come out as "APP".
        strPropiedadObjeto(*doc, "CODIGO_APLICACION", " app ");
        strPropiedadObjeto(*doc, "VERSION_APLICACION", "v0100");
        page = colNuevaPagina();
        // A path meant not to exist here, so that searches fall through to the background folder.
        strPropiedadPagina(*page, "PREIMPRESO_WMF", "/en/otra/maquina/p1.svg");
        white = writePng(dir, "blanco.png", 400, 200, Qt::white);
    }
    // Draws the page's values over the white picture.
    const QImage& drawn() {
        // Passing the white picture as the file skips the background search, so the page's missing
        // PREIMPRESO_WMF raises no message. The reference returned is to the box's own image and
        // follows the next drawing; copy it to compare two.
        EXPECT_TRUE(booCargarImpresoEnPictureBox(*pic, *doc, white, page.get(), "", "", false));
        return pic->image();
    }

    std::unique_ptr<ui::Form> form;
    ui::PictureBox* pic = nullptr;
    ui::ScriptedSink* boxes = nullptr;
    TempDir dir;
    CollectionPtr doc, page;
    std::string white;
};

TEST_F(PictureBoxDrawing, TheBackgroundIsFoundByTheSubPath) {
    EXPECT_EQ(strSubRutaFicheroImagen(*doc, *page), "APP/V0100/P1.SVG");
    const std::string inFolder = writePng(dir, "fondos/APP/V0100/P1.SVG.png", 1, 1, Qt::red);
    // The search tests for existence alone, so a PNG under an SVG name will do.
    std::filesystem::rename(inFolder, dir.str() + "/fondos/APP/V0100/P1.SVG");
    const std::string own = writePng(dir, "propio/p1.png", 1, 1, Qt::blue);
    std::string found;

    EXPECT_TRUE(booObtenerPreimpreso(*doc, *page, dir.str() + "/fondos", found, false));
    EXPECT_EQ(found, dir.str() + "/fondos/APP/V0100/P1.SVG");
    strPropiedadPagina(*page, "PREIMPRESO_WMF", own);
    EXPECT_TRUE(booObtenerPreimpreso(*doc, *page, dir.str() + "/fondos", found, false));
    // The folder's picture is still there, but the page's own file now exists and comes first.
    EXPECT_EQ(found, own);
    // Folder-only: the page's own file is not looked at.
    EXPECT_FALSE(booObtenerPreimpreso(*doc, *page, dir.str() + "/fondos", found, true));
    // The name found by the previous call must be gone, not left over.
    EXPECT_EQ(found, "");
    EXPECT_TRUE(boxes->shown().empty());
}

TEST_F(PictureBoxDrawing, AMissingBackgroundTakesTheAlternativeAndSaysSo) {
    const std::string alternative = writePng(dir, "alternativa.png", 600, 100, Qt::white);
    std::string found;
    // Starts true to show that the call resets it even when it fails.
    bool used = true;
    EXPECT_FALSE(booEstablecerPreimpreso(*doc, *page, dir.str(), "", found, used, false));
    EXPECT_FALSE(used);
    EXPECT_TRUE(booEstablecerPreimpreso(*doc, *page, dir.str(), alternative, found, used, false));
    EXPECT_TRUE(used);
    EXPECT_EQ(found, alternative);
    // One message from each call: having an alternative does not silence the second.
    ASSERT_EQ(boxes->shown().size(), 2u);
    EXPECT_EQ(boxes->shown()[0].text, "No se pudo localizar el preimpreso 'APP/V0100/P1.SVG'.");

    ASSERT_TRUE(
        booCargarImpresoEnPictureBox(*pic, *doc, "", page.get(), dir.str(), alternative, false));
    EXPECT_EQ(pic->Width(), 600 * 15);  // the box takes the picture's size
    // The notice starts at x = 10 twips, in black, one character every 96 twips.
    const QImage& image = pic->image();
    const std::string notice = "Preimpreso no localizado: APP/V0100/P1.SVG.";
    EXPECT_GT(inkInColumns(image, 0, 7), 0);
    // The notice has 43 characters. The last but one starts at 10 + 96 * 41 = 3946 twips, column
    // 263, so ink must appear from there on; the text's end, 4138 twips, is column 275, and from
    // 276 on nothing may appear.
    EXPECT_GT(inkInColumns(image, (10 + 96 * (int(notice.size()) - 2)) / 15, 600), 0);
    EXPECT_EQ(inkInColumns(image, (10 + 96 * int(notice.size())) / 15 + 1, 600), 0);
}

TEST_F(PictureBoxDrawing, MissingPicturesAreTold) {
    EXPECT_FALSE(
        booCargarImpresoEnPictureBox(*pic, *doc, dir.str() + "/no.png", nullptr, "", "", false));
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_EQ(boxes->shown()[0].text,
              "No se encuentra la imagen a cargar: '" + dir.str() + "/no.png'.");
    // Without a page the background alone is loaded, and that counts as success.
    EXPECT_TRUE(booCargarImpresoEnPictureBox(*pic, *doc, white, nullptr, "", "", false));
}

TEST_F(PictureBoxDrawing, TextsStandOnAFixedGrid) {
    AgregarCampo(*page, 960, 600, "ABCDEF", "TXT");
    const QImage& image = drawn();
    // Six characters at 960, 1056, ..., 1440 twips: 64 px and every 6.4 px after it.
    EXPECT_EQ(inkInColumns(image, 0, 64), 0);
    // 32 / 5 is 6.4 in whole-number arithmetic: the cells start at columns 64, 70, 76, 83, 89 and
    // 96, and the last ends at 102. Ink in every cell shows that no character was drawn out of its
    // place.
    for (int i = 0; i < 6; ++i)
        EXPECT_GT(inkInColumns(image, 64 + i * 32 / 5, 64 + (i + 1) * 32 / 5), 0) << i;
    // Starts at column 104, two pixels past the last cell, to leave room for a glyph's soft edge.
    EXPECT_EQ(inkInColumns(image, 64 + 6 * 32 / 5 + 2, 400), 0);
    // The text's top lies at y - 40 twips: nothing above it.
    int top = image.height();
    // The break leaves the inner loop alone; the test on top is what stops the search at the first
    // row with ink.
    for (int y = 0; y < image.height() && top == image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (dark(image.pixel(x, y))) {
                top = y;
                break;
            }
    // 560 twips is row 37. Up to six more rows are allowed for the blank space a font keeps above
    // its capitals.
    EXPECT_GE(top, (600 - 40) / 15);
    EXPECT_LE(top, (600 - 40) / 15 + 6);
}

TEST_F(PictureBoxDrawing, WatermarksKeepTheirHashAndTextsDoNot) {
    // A new page each time, so the picture holds one value, and a copy, because the next call
    // draws into the same box.
    auto render = [&](const std::string& value, const std::string& kind) {
        page = colNuevaPagina();
        AgregarCampo(*page, 300, 600, value, kind);
        return drawn().copy();
    };
    EXPECT_EQ(render("A#B", "TXT"), render("A'B", "TXT"));
    // The kind is normalised and anything but "MBO" is plain text, so the odd spelling changes no
    // pixel.
    EXPECT_EQ(render("A#B", " txt "), render("A'B", "TXT"));
    const QImage mark = render("A#B", "MBO");
    EXPECT_NE(mark, render("A'B", "MBO"));
    // Grey, never black.
    bool grey = false, black = false;
    for (int y = 0; y < mark.height(); ++y)
        for (int x = 0; x < mark.width(); ++x) {
            const QColor c = mark.pixelColor(x, y);
            // Fully covered pixels have exactly the pen's 128. Smoothed edges lie between that and
            // white, so a value under 100 would mean another colour was used.
            if (c.red() == 128 && c.green() == 128 && c.blue() == 128) grey = true;
            if (qGray(c.rgb()) < 100) black = true;
        }
    EXPECT_TRUE(grey);
    EXPECT_FALSE(black);
}

TEST_F(PictureBoxDrawing, OnlyAnExactBmpKindIsAPicture) {
    const std::string red = writePng(dir, "rojo.png", 10, 10, Qt::red);
    AgregarCampo(*page, 1500, 1500, red, "BMP");
    AgregarCampo(*page, 0, 2250, red, "bmp");                 // drawn as its path, in text
    AgregarCampo(*page, 0, 0, dir.str() + "/no.png", "BMP");  // skipped silently
    const QImage& image = drawn();
    // 1500 twips is pixel 100: (105, 105) lies inside the ten-pixel square, (99, 99) just outside
    // its corner.
    EXPECT_EQ(image.pixelColor(105, 105), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(99, 99), QColor(Qt::white));
    // The path printed as text has its top at 2250 - 40 = 2210 twips, row 147, within the strip of
    // rows 145 to 156.
    EXPECT_GT(inkInColumns(image.copy(0, 145, 400, 12), 0, 400), 0);
    EXPECT_TRUE(boxes->shown().empty());
}

TEST_F(PictureBoxDrawing, APictureIsDrawnAtThePrintersScale) {
    // A barcode's bitmap made at 200 dots per inch: 100 pixels are 720 twips on paper, and so
    // 48 pixels of the page's picture, whose pixel is 15 twips.
    QImage barras(100, 40, QImage::Format_Mono);
    // Entry 0 is black, so fill(0) makes the whole bitmap black and its edges easy to find.
    barras.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    barras.fill(0);
    // 7874 dots per metre is 200 per inch. The resolution stored in the file is what sets the size
    // on paper.
    barras.setDotsPerMeterX(7874);
    barras.setDotsPerMeterY(7874);
    const std::string codigo = dir.str() + "/codigo.bmp";
    ASSERT_TRUE(barras.save(QString::fromStdString(codigo), "BMP"));
    double ancho = 0, alto = 0;
    ASSERT_TRUE(platform::print::Printer::pictureSize(codigo, ancho, alto));
    EXPECT_NEAR(ancho, 720, 1);
    AgregarCampo(*page, 1500, 1500, codigo, "BMP");
    const QImage& image = drawn();
    // From x = 100 to 148 and y = 100 to 119 on the picture: its last columns within, and
    // nothing beyond.
    EXPECT_TRUE(dark(image.pixel(146, 110)));
    EXPECT_TRUE(dark(image.pixel(100, 118)));
    // Drawn pixel for pixel the bitmap would reach column 200; at the printer's scale it ends at
    // 148, and one column is left for the edge.
    EXPECT_EQ(inkInColumns(image.copy(0, 100, 400, 19), 149, 400), 0);
    // The 40 rows are 288 twips, 19.2 pixels, so the bitmap ends in row 119 and row 121 must be
    // clear.
    EXPECT_FALSE(dark(image.pixel(110, 121)));
}

TEST_F(PictureBoxDrawing, ABackgroundPageShowsWhatThePrinterDrawsOfIt) {
    // A form's page of 2 x 1 inches: 192 x 96 pixels of the page's picture. Its texts are the
    // printer's, drawn as text in the same places, when the printer's painter reads all of
    // it; a page with more in it is drawn as before.
    const std::string pagina =
        R"(<g font-family="Arial" fill="#000000">)"
        R"(<rect x="0" y="0" width="2880" height="1440" fill="#ffffff"/>)"
        R"(<text x="100" y="300" font-size="200">Modelo 111</text>)"
        R"(<text x="2780" y="700" font-size="160" font-weight="bold" text-anchor="end">NIF</text>)"
        R"(<line x1="100" y1="900" x2="2780" y2="900" stroke="#000000" stroke-width="15"/>)"
        R"(<rect x="100" y="1000" width="1200" height="300" fill="none" stroke="#808080" stroke-width="20"/>)"
        "</g>";
    struct Caso {
        const char* nombre;
        std::string cuerpo;
        bool delImpresor;  // drawn by the printer's painter, else through QtSvg
    };
    const Caso casos[] = {
        {"a page of boxes, lines and texts", pagina, true},
        {"a page with a path besides", pagina + R"(<path d="M100 1400L2780 1400" stroke="red"/>)",
         false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::string svg = dir.str() + "/pagina.svg";
        // The unnamed stream is closed at the end of this statement, so the file is complete
        // before it is read below.
        std::ofstream(svg, std::ios::trunc)
            << R"(<?xml version="1.0"?><svg xmlns="http://www.w3.org/2000/svg" width="2in" height="1in" viewBox="0 0 2880 1440">)"
            << c.cuerpo << "</svg>";
        const auto fondo = platform::svgpage::Page::read(QString::fromStdString(svg));
        ASSERT_TRUE(fondo);
        // Makes sure the case really takes the painter it is meant to test, or the comparison
        // below would prove nothing about it.
        ASSERT_EQ(fondo->complete(), c.delImpresor);

        ASSERT_TRUE(booCargarImpresoEnPictureBox(*pic, *doc, svg, page.get(), "", "", false));
        const QImage shown = pic->image().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(shown.size(), QSize(192, 96));

        // The same page drawn on its own, at the screen's 96 dots per inch.
        QImage expected(192, 96, QImage::Format_ARGB32_Premultiplied);
        // 3780 dots per metre is 96 per inch, so both pictures are drawn at one resolution.
        expected.setDotsPerMeterX(3780);
        expected.setDotsPerMeterY(3780);
        expected.fill(Qt::transparent);
        {
            // The block ends the painter before the image is read.
            QPainter p(&expected);
            const QRectF all(0, 0, 192, 96);
            if (c.delImpresor)
                fondo->draw(p, all);
            else
                QSvgRenderer(QString::fromStdString(svg)).render(&p, all);
        }
        EXPECT_EQ(differing(shown, expected.convertToFormat(QImage::Format_ARGB32)), 0);
        // Two blank pictures would also be equal, so some ink is required.
        EXPECT_GT(inkInColumns(shown, 0, 192), 0);
    }
}

class RunLog : public ::testing::Test {
protected:
    void SetUp() override {
        // logFolder() follows this variable, so the logs go to <temporary folder>/korva and not to
        // the user's own state folder.
        setenv("XDG_STATE_HOME", state.str().c_str(), 1);
        boxes = &korva::testing::sink();
    }
    void TearDown() override {
        // Switch, environment and version belong to the process, so a test that left them changed
        // would affect the ones after it. The empty braces give version 1.0.0.
        setLoggingSwitch(false);
        unsetenv("XDG_STATE_HOME");
        setLibraryVersion({});
    }
    std::string decoded(const std::string& name) {
        clsB64 b64;
        // The mode must be the one GuardarLog encodes with, or the text does not come back.
        b64.booInicializarModoVestrum();
        const std::string out = state.str() + "/out.txt";
        EXPECT_TRUE(b64.booDecodificarFichero(state.str() + "/korva/" + name + ".LOG", out));
        return korva::testing::readFile(out);
    }
    TempDir state;
    ui::ScriptedSink* boxes = nullptr;
};

TEST_F(RunLog, LinesAreAddedOnlyWhileTheSwitchIsOn) {
    CollectionPtr log;
    AgregarLogError("abc", "S", log, true);
    // With the switch off the collection is not even created.
    EXPECT_FALSE(log);
    // A log that never got a line can be saved too.
    GuardarLog(log, "VACIO");
    EXPECT_EQ(korva::testing::readFile(state.str() + "/korva/VACIO.LOG"), "");

    setLoggingSwitch(true);
    AgregarLogError("abc", "S", log, true);
    AgregarLogError("abc", "S", log, false);
    AgregarLineaLog("ñu", " inf ", "clsX", log);
    ASSERT_TRUE(log);
    ASSERT_EQ(log->Count(), 3);
    EXPECT_EQ(log->Item(1).toString(), "[ERR]:[S]:[EJEC]:abc");
    EXPECT_EQ(log->Item(2).toString(), "[ERR]:[S]:abc");
    EXPECT_EQ(log->Item(3).toString(), "[INF]:[clsX]:ñu");

    GuardarLog(log, "RUN");
    const std::string encoded = korva::testing::readFile(state.str() + "/korva/RUN.LOG");
    // The stored file must not show the log as readable text.
    EXPECT_EQ(encoded.find("ERR"), std::string::npos);
    // The n with tilde is two bytes of UTF-8 in memory and the single byte F1 in the file. The
    // escape ends there because "u" is no hexadecimal digit.
    EXPECT_EQ(decoded("RUN"), "[ERR]:[S]:[EJEC]:abc\r\n[ERR]:[S]:abc\r\n[INF]:[clsX]:\xF1u\r\n");
    AgregarLogInformacion("d", "T", log);
    GuardarLog(log, "RUN");  // again, whole
    // The second save replaces the file; had it appended, the first three lines would come twice.
    EXPECT_EQ(decoded("RUN"),
              "[ERR]:[S]:[EJEC]:abc\r\n[ERR]:[S]:abc\r\n[INF]:[clsX]:\xF1u\r\n[INF]:[T]:d\r\n");
    EXPECT_TRUE(boxes->shown().empty());
}

TEST_F(RunLog, DevelopmentBuildsHaveARevision) {
    EXPECT_FALSE(booVersionDesarrollo());
    // A revision of 1 is the smallest that counts.
    setLibraryVersion({1, 0, 1});
    EXPECT_TRUE(booVersionDesarrollo());
}

}  // namespace
}  // namespace korva
