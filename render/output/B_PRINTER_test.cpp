/*
 * Drives the printing functions against recording printers and checks what lands on paper
 * (position, size, font, colour and raster operation of the items) and which message boxes appear.
 * The usual path is one or more Impresora_ImprimirValor calls, with the fake print processor pi
 * supplying font and size, then items(), which ends the document and hands back what was recorded.
 * The current printer is global state reached through print::printer(), so the fixture installs
 * recording printers before a test and puts the system ones back after it. The scaling arithmetic
 * is tested on its own, without a printer.
 */
#include "render/output/B_PRINTER.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/print/printer.h"
#include "render/output/FakePrintProcessor_testing.h"
#include "testing/support.h"

namespace korva {
namespace {

namespace print = platform::print;
using namespace B_PRINTER;

class B_PRINTERTest : public ::testing::Test {
protected:
    void SetUp() override {
        korva::testing::ensureQtApp();
        // Two names let the selection tests tell a switch of printer from staying on the current
        // one.
        recording = &print::installRecordingPrinters({"Impresora A", "Impresora B"});
        boxes = &korva::testing::sink();
    }
    // The installed printers outlive the fixture, so without this step later tests in the same
    // process would still find the recording ones.
    void TearDown() override { print::installSystemPrinters(); }

    // The items of the only page of the last document.
    std::vector<print::RecordedItem> items() {
        // Ending the document comes first, and the next value printed then starts a new one: that
        // is why the loop over font sizes finds a single item in both passes. With no document or
        // page recorded the list comes back empty.
        Impresora_FinDocumento();
        if (recording->documents().empty() || recording->documents().back().pages.empty())
            return {};
        return recording->documents().back().pages.back().items;
    }

    print::Recording* recording = nullptr;
    platform::ui::ScriptedSink* boxes = nullptr;
    output_testing::FakePrintProcessor pi;
    korva::testing::TempDir dir;
};

// The bottom of the text, y plus its height, is expected at 1171 for both sizes, 171 below the
// requested 1000. A taller font must therefore start higher up: a height of 180 gives a y of 991,
// a height of 270 gives 901.
TEST_F(B_PRINTERTest, TextValuesStandOnTheirBaselineWhateverTheSize) {
    for (double size : {8.0, 12.0}) {
        SCOPED_TRACE(size);
        pi.size = size;
        Impresora_ImprimirValor(pi, 1000, 1000, "TXT", "A#B");
        // Measured before items() ends the document, while the font of the value just printed is
        // still the one in use.
        const double height = print::printer().TextHeight("[");
        auto page = items();
        ASSERT_EQ(page.size(), 1u);
        EXPECT_EQ(page[0].text, "A'B");
        EXPECT_EQ(page[0].x, 1000);
        EXPECT_NEAR(page[0].y + height, 1171, 1.0);
        EXPECT_EQ(page[0].font.name, "COURIER NEW");
        EXPECT_EQ(page[0].font.size, size);
        EXPECT_FALSE(page[0].font.bold);
        EXPECT_TRUE(page[0].transparent);
        EXPECT_EQ(page[0].color, 0);
    }
}

// Five calls leave three items. The blank path prints nothing and raises no message, while the
// path of a file that does not exist prints nothing and raises one. The kind is matched without
// regard to case or surrounding spaces, as " bmp " shows.
TEST_F(B_PRINTERTest, KindsOfValues) {
    const std::string picture = dir.write("firma#1.bmp", "");
    {
        // A 2 x 2 bitmap.
        const unsigned char bmp[] = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0,  0,
                                     2,   0,   0,  0, 2, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0,  0, 16, 0,
                                     0,   0,   0,  0, 0, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0,  0, 0,  0,
                                     0,   0,   0,  0, 0, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0,  0, 0,  0};
        // Written under the same name as above, so the path already held in picture now leads to a
        // real image.
        dir.write("firma#1.bmp", std::string(reinterpret_cast<const char*>(bmp), sizeof bmp));
    }
    Impresora_ImprimirValor(pi, 100, 200, " bmp ", picture);
    Impresora_ImprimirValor(pi, 100, 200, "BMP", "   ");
    Impresora_ImprimirValor(pi, 100, 300, "MBO", "NO#VALIDO");
    Impresora_ImprimirValor(pi, 100, 400, "IMP", "1.234,00");
    Impresora_ImprimirValor(pi, 100, 500, "BMP", dir.str() + "/falta.bmp");
    auto page = items();
    ASSERT_EQ(page.size(), 3u);
    EXPECT_EQ(page[0].kind, print::RecordedItem::Picture);
    EXPECT_EQ(page[0].text, picture);  // a picture's path keeps its "#"
    EXPECT_EQ(page[0].x, 100);
    EXPECT_EQ(page[1].text, "NO'VALIDO");  // on paper a watermark loses its "#" too
    EXPECT_EQ(page[1].font.name, "Impact");
    EXPECT_EQ(page[1].font.size, 14);
    // Equal red, green and blue parts of 128 make a mid grey: 128 + 32768 + 8388608 = 8421504.
    EXPECT_EQ(page[1].color, 128 | (128 << 8) | (128 << 16));
    EXPECT_EQ(page[2].text, "1.234,00");
    // The watermark's grey and its Impact 14 must not carry over to the value printed after it.
    EXPECT_EQ(page[2].color, 0);
    EXPECT_EQ(page[2].font.name, "COURIER NEW");
    EXPECT_EQ(page[2].font.size, 8);
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_EQ(boxes->shown()[0].text, "Imprimir Imagen: '" + dir.str() + "/falta.bmp'.");
}

TEST(B_PRINTER, APictureThatWouldPassTheAreaIsScaledDownToIt) {
    struct Caso {
        const char* caso;
        double x, y;
        double width, height;  // expected
    };
    // A 350 x 236 pixel picture (5250 x 3540 twips) on a 10000 x 15000 twip area.
    const Caso casos[] = {
        {"fits", 1000, 1000, 5250, 3540},
        {"ends exactly at the right edge", 4750, 0, 5250, 3540},
        {"passes the right edge", 7000, 1000, 3000, 3000 * 3540 / 5250.0},
        {"passes the bottom edge", 0, 13230, 1770 * 5250 / 3540.0, 1770},
        {"passes both: the tighter edge rules", 7000, 12900, 3000, 3000 * 3540 / 5250.0},
        {"starts outside the area", 10500, 1000, 5250, 3540},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        const PictureSize size = sizeWithinPage(5250, 3540, c.x, c.y, 10000, 15000);
        EXPECT_NEAR(size.width, c.width, 0.01);
        EXPECT_NEAR(size.height, c.height, 0.01);
    }
}

TEST_F(B_PRINTERTest, APictureValueNearTheEdgeStaysOnThePage) {
    const std::string picture = dir.write(
        "codigo.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='350' height='236'/>");
    // At full size the picture would end at 7500 + 5250 = 12750, past the printable width, so it
    // is cut down to end exactly at ScaleWidth with its proportions kept.
    Impresora_ImprimirValor(pi, 7500, 11750, "BMP", picture);
    Impresora_ImprimirValor(pi, 100, 100, "BMP", picture);
    const auto page = items();
    ASSERT_EQ(page.size(), 2u);
    const print::Printer& printer = print::printer();
    EXPECT_NEAR(page[0].x + page[0].width, printer.ScaleWidth(), 0.01);
    EXPECT_NEAR(page[0].width / page[0].height, 350.0 / 236, 1e-6);
    EXPECT_NEAR(page[1].width, 5250, 0.01);  // room enough: its own size
    EXPECT_NEAR(page[1].height, 3540, 0.01);
}

// The fallback is "COURIER", not the "COURIER NEW" seen in the other tests, and the requested size
// of 10 survives the change of font.
TEST_F(B_PRINTERTest, AFontThePrinterLacksFallsBackOnCourier) {
    pi.font = "Tipo Que No Existe";
    pi.size = 10;
    Impresora_ImprimirValor(pi, 0, 0, "TXT", "x");
    auto page = items();
    ASSERT_EQ(page.size(), 1u);
    EXPECT_EQ(page[0].font.name, "COURIER");
    EXPECT_EQ(page[0].font.size, 10);
}

// A missing background is reported but does not stop the document: the second page still gets its
// text.
TEST_F(B_PRINTERTest, BackgroundsPagesAndTheStamp) {
    const std::string svg = dir.write(
        "P1.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='210mm' height='297mm'/>");
    Impresora_ImprimirPreimpreso(svg);
    // This one is drawn with vbSrcAnd, which combines its pixels with those already there, so the
    // background shows through its white parts. The background itself is a plain copy.
    Impresora_ImprimirPictureConTransparencia(svg, 50, 60);
    Impresora_NuevaPagina();
    Impresora_ImprimirPreimpreso(dir.str() + "/P2.svg");
    Impresora_ImprimirValor(pi, 0, 0, "TXT", "segunda");
    // Called directly instead of through items(), because both pages are examined and items()
    // returns just the last one.
    Impresora_FinDocumento();
    ASSERT_EQ(recording->documents().size(), 1u);
    const auto& doc = recording->documents()[0];
    ASSERT_EQ(doc.pages.size(), 2u);
    ASSERT_EQ(doc.pages[0].items.size(), 2u);
    EXPECT_EQ(doc.pages[0].items[0].x, 0);
    EXPECT_EQ(doc.pages[0].items[0].operation, print::vbSrcCopy);
    // 210 mm / 25.4 * 1440 is about 11906 twips, the full width of the sheet.
    EXPECT_NEAR(doc.pages[0].items[0].width, 11906, 2);
    EXPECT_EQ(doc.pages[0].items[1].operation, print::vbSrcAnd);
    EXPECT_EQ(doc.pages[1].texts(), std::vector<std::string>{"segunda"});
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_EQ(boxes->shown()[0].text,
              "Imprimir Preimpreso: No se encuentra: '" + dir.str() + "/P2.svg'.");
}

TEST_F(B_PRINTERTest, Orientation) {
    struct Case {
        int32_t code;
        int32_t result;
    };
    // The cases run in order on the same printer: codes 0 and 3 give orientation 1, asking for 2
    // twice keeps 2, and the last case checks the way back to 1.
    const Case cases[] = {{0, 1}, {3, 1}, {2, 2}, {2, 2}, {1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EstablecerOrientacion(c.code);
        EXPECT_EQ(print::printer().Orientation(), c.result);
    }
    // One call both selects the printer, ignoring case and the trailing space, and sets its
    // orientation.
    EXPECT_TRUE(booInicializarImpresora("impresora b ", 2));
    EXPECT_EQ(print::printer().DeviceName(), "Impresora B");
    EXPECT_EQ(print::printer().Orientation(), 2);
    EXPECT_TRUE(boxes->shown().empty());
}

TEST_F(B_PRINTERTest, SelectingAPrinter) {
    // An empty name is accepted and keeps the current printer.
    EXPECT_TRUE(booSeleccionarImpresora(""));
    EXPECT_EQ(print::printer().DeviceName(), "Impresora A");
    EXPECT_TRUE(booSeleccionarImpresora("  IMPRESORA B"));
    EXPECT_EQ(print::printer().DeviceName(), "Impresora B");
    EXPECT_TRUE(booSeleccionarImpresora("impresora b"));
    EXPECT_TRUE(boxes->shown().empty());

    // A document is never sent to another printer than the one named for it.
    EXPECT_FALSE(booSeleccionarImpresora("Otra"));
    EXPECT_FALSE(booInicializarImpresora("Otra", 1));
    // The two refused calls leave the earlier choice in place, and each shows one message box.
    EXPECT_EQ(print::printer().DeviceName(), "Impresora B");
    ASSERT_EQ(boxes->shown().size(), 2u);
    EXPECT_EQ(boxes->shown()[0].title, "Error Impresora");
    EXPECT_EQ(boxes->shown()[0].text, "No se encuentra la impresora 'Otra'.");

    // With no printers installed both calls fail without a message, whether or not a name is
    // given.
    print::installRecordingPrinters({});
    boxes->clear();
    EXPECT_FALSE(booSeleccionarImpresora(""));
    EXPECT_FALSE(booInicializarImpresora("Impresora A", 1));
    EXPECT_TRUE(boxes->shown().empty());
}

}  // namespace
}  // namespace korva
