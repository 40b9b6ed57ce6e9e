#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <cstdlib>

#include "integrity/clsB64.h"
#include "platform/print/printer.h"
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
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    image.save(QString::fromStdString(path), "PNG");
    return path;
}

bool dark(QRgb c) { return qGray(c) < 160; }

// Dark pixels in the columns [x0, x1) of the image.
int inkInColumns(const QImage& image, int x0, int x1) {
    int n = 0;
    for (int x = std::max(x0, 0); x < std::min(x1, image.width()); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (dark(image.pixel(x, y))) ++n;
    return n;
}

class PictureBoxDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        korva::testing::ensureQtApp();
        boxes = &korva::testing::sink();
        form = std::make_unique<ui::Form>("frmPrueba");
        pic = &form->add<ui::PictureBox>("picPagina");
        doc = colPropiedadesDOC();
        strPropiedadObjeto(*doc, "CODIGO_APLICACION", " app ");
        strPropiedadObjeto(*doc, "VERSION_APLICACION", "v0100");
        page = colNuevaPagina();
        strPropiedadPagina(*page, "PREIMPRESO_WMF", "/en/otra/maquina/p1.svg");
        white = writePng(dir, "blanco.png", 400, 200, Qt::white);
    }
    // Draws the page's values over the white picture.
    const QImage& drawn() {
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
    std::filesystem::rename(inFolder, dir.str() + "/fondos/APP/V0100/P1.SVG");
    const std::string own = writePng(dir, "propio/p1.png", 1, 1, Qt::blue);
    std::string found;

    EXPECT_TRUE(booObtenerPreimpreso(*doc, *page, dir.str() + "/fondos", found, false));
    EXPECT_EQ(found, dir.str() + "/fondos/APP/V0100/P1.SVG");
    strPropiedadPagina(*page, "PREIMPRESO_WMF", own);
    EXPECT_TRUE(booObtenerPreimpreso(*doc, *page, dir.str() + "/fondos", found, false));
    EXPECT_EQ(found, own);
    // Folder-only: the page's own file is not looked at.
    EXPECT_FALSE(booObtenerPreimpreso(*doc, *page, dir.str() + "/fondos", found, true));
    EXPECT_EQ(found, "");
    EXPECT_TRUE(boxes->shown().empty());
}

TEST_F(PictureBoxDrawing, AMissingBackgroundTakesTheAlternativeAndSaysSo) {
    const std::string alternative = writePng(dir, "alternativa.png", 600, 100, Qt::white);
    std::string found;
    bool used = true;
    EXPECT_FALSE(booEstablecerPreimpreso(*doc, *page, dir.str(), "", found, used, false));
    EXPECT_FALSE(used);
    EXPECT_TRUE(booEstablecerPreimpreso(*doc, *page, dir.str(), alternative, found, used, false));
    EXPECT_TRUE(used);
    EXPECT_EQ(found, alternative);
    ASSERT_EQ(boxes->shown().size(), 2u);
    EXPECT_EQ(boxes->shown()[0].text, "No se pudo localizar el preimpreso 'APP/V0100/P1.SVG'.");

    ASSERT_TRUE(
        booCargarImpresoEnPictureBox(*pic, *doc, "", page.get(), dir.str(), alternative, false));
    EXPECT_EQ(pic->Width(), 600 * 15);  // the box takes the picture's size
    // The notice starts at x = 10 twips, in black, one character every 96 twips.
    const QImage& image = pic->image();
    const std::string notice = "Preimpreso no localizado: APP/V0100/P1.SVG.";
    EXPECT_GT(inkInColumns(image, 0, 7), 0);
    EXPECT_GT(inkInColumns(image, (10 + 96 * (int(notice.size()) - 2)) / 15, 600), 0);
    EXPECT_EQ(inkInColumns(image, (10 + 96 * int(notice.size())) / 15 + 1, 600), 0);
}

TEST_F(PictureBoxDrawing, MissingPicturesAreTold) {
    EXPECT_FALSE(
        booCargarImpresoEnPictureBox(*pic, *doc, dir.str() + "/no.png", nullptr, "", "", false));
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_EQ(boxes->shown()[0].text,
              "No se encuentra la imagen a cargar: '" + dir.str() + "/no.png'.");
    EXPECT_TRUE(booCargarImpresoEnPictureBox(*pic, *doc, white, nullptr, "", "", false));
}

TEST_F(PictureBoxDrawing, TextsStandOnAFixedGrid) {
    AgregarCampo(*page, 960, 600, "ABCDEF", "TXT");
    const QImage& image = drawn();
    // Six characters at 960, 1056, ..., 1440 twips: 64 px and every 6.4 px after it.
    EXPECT_EQ(inkInColumns(image, 0, 64), 0);
    for (int i = 0; i < 6; ++i)
        EXPECT_GT(inkInColumns(image, 64 + i * 32 / 5, 64 + (i + 1) * 32 / 5), 0) << i;
    EXPECT_EQ(inkInColumns(image, 64 + 6 * 32 / 5 + 2, 400), 0);
    // The text's top lies at y - 40 twips: nothing above it.
    int top = image.height();
    for (int y = 0; y < image.height() && top == image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (dark(image.pixel(x, y))) {
                top = y;
                break;
            }
    EXPECT_GE(top, (600 - 40) / 15);
    EXPECT_LE(top, (600 - 40) / 15 + 6);
}

TEST_F(PictureBoxDrawing, WatermarksKeepTheirHashAndTextsDoNot) {
    auto render = [&](const std::string& value, const std::string& kind) {
        page = colNuevaPagina();
        AgregarCampo(*page, 300, 600, value, kind);
        return drawn().copy();
    };
    EXPECT_EQ(render("A#B", "TXT"), render("A'B", "TXT"));
    EXPECT_EQ(render("A#B", " txt "), render("A'B", "TXT"));
    const QImage mark = render("A#B", "MBO");
    EXPECT_NE(mark, render("A'B", "MBO"));
    // Grey, never black.
    bool grey = false, black = false;
    for (int y = 0; y < mark.height(); ++y)
        for (int x = 0; x < mark.width(); ++x) {
            const QColor c = mark.pixelColor(x, y);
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
    EXPECT_EQ(image.pixelColor(105, 105), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(99, 99), QColor(Qt::white));
    EXPECT_GT(inkInColumns(image.copy(0, 145, 400, 12), 0, 400), 0);
    EXPECT_TRUE(boxes->shown().empty());
}

TEST_F(PictureBoxDrawing, APictureIsDrawnAtThePrintersScale) {
    // A barcode's bitmap made at 200 dots per inch: 100 pixels are 720 twips on paper, and so
    // 48 pixels of the page's picture, whose pixel is 15 twips.
    QImage barras(100, 40, QImage::Format_Mono);
    barras.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    barras.fill(0);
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
    EXPECT_EQ(inkInColumns(image.copy(0, 100, 400, 19), 149, 400), 0);
    EXPECT_FALSE(dark(image.pixel(110, 121)));
}

class RunLog : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("XDG_STATE_HOME", state.str().c_str(), 1);
        boxes = &korva::testing::sink();
    }
    void TearDown() override {
        setLoggingSwitch(false);
        unsetenv("XDG_STATE_HOME");
        setLibraryVersion({});
    }
    std::string decoded(const std::string& name) {
        clsB64 b64;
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
    EXPECT_FALSE(log);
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
    EXPECT_EQ(encoded.find("ERR"), std::string::npos);
    EXPECT_EQ(decoded("RUN"), "[ERR]:[S]:[EJEC]:abc\r\n[ERR]:[S]:abc\r\n[INF]:[clsX]:\xF1u\r\n");
    AgregarLogInformacion("d", "T", log);
    GuardarLog(log, "RUN");  // again, whole
    EXPECT_EQ(decoded("RUN"),
              "[ERR]:[S]:[EJEC]:abc\r\n[ERR]:[S]:abc\r\n[INF]:[clsX]:\xF1u\r\n[INF]:[T]:d\r\n");
    EXPECT_TRUE(boxes->shown().empty());
}

TEST_F(RunLog, DevelopmentBuildsHaveARevision) {
    EXPECT_FALSE(booVersionDesarrollo());
    setLibraryVersion({1, 0, 1});
    EXPECT_TRUE(booVersionDesarrollo());
}

}  // namespace
}  // namespace korva
