/*
 * Drives a real preview window over print files that the fixture writes with the B_FUN_IMAGEN
 * functions. Each test opens a window through open(), calls its handlers directly or sends it Qt
 * events, then reads the outcome from the controls, the page on show and the opener's flags.
 * Message boxes land in a scripted sink and draft copies in a fake print processor, so a test can
 * also state that nothing was shown or printed. The processor and the temporary folder belong to
 * the fixture and outlive the windows, which are local to the tests.
 */
#include "render/output/F_PREVIEW.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QWheelEvent>

#include "platform/print/printer.h"
#include "platform/ui/controls.h"
#include "render/output/output_windows_testing.h"
#include "testing/support.h"

namespace korva {
namespace {

using namespace B_FUN_IMAGEN;
namespace print = platform::print;
namespace ui = platform::ui;
using korva::testing::TempDir;
using platform::CollectionPtr;

// Republishes Form_Activate so that open() can call it directly instead of depending on the
// windowing system to deliver an activation.
class PreviewWindow : public F_PREVIEW {
public:
    using F_PREVIEW::Form_Activate;
};

// Supplies the two printers, the message sink, a background picture and the helpers that build a
// print file and open a window on it.
class F_PREVIEWTest : public ::testing::Test {
protected:
    void SetUp() override {
        korva::testing::ensureQtApp();
        // "Oficina" is the current printer and "Borradores" the one given to the preview, so the
        // draft test can tell whether printing left the current printer changed.
        print::installRecordingPrinters({"Oficina", "Borradores"});
        boxes = &korva::testing::sink();
        output_testing::addWindowMessages(pi);
        // The pixel size matters to the tests: at 15 units a pixel, the 300 pixels become the page
        // width of 4500 that the paging test expects.
        QImage background(300, 400, QImage::Format_RGB32);
        background.fill(Qt::white);
        backgroundFile = dir.str() + "/fondo.png";
        background.save(QString::fromStdString(backgroundFile));
    }
    // Undoes the printer replacement of SetUp, so that it does not carry over into other tests of
    // the same program.
    void TearDown() override { print::installSystemPrinters(); }

    // A print file of n pages; page p prints "P<p>" and the reference; the pages listed as
    // not printable are left out of the index.
    std::string printFile(int32_t pages, std::vector<int32_t> notPrintable = {}) {
        // The counter gives each call its own name, DOC1.TXT, DOC2.TXT and so on, so a test can
        // keep several windows open on different files.
        const std::string file = dir.str() + "/DOC" + std::to_string(++files) + ".TXT";
        PrintFileHandlePtr handle;
        CollectionPtr doc = colPropiedadesDOC();
        EXPECT_TRUE(booIniciarFicheroDOC(handle, file, *doc));
        for (int32_t p = 1; p <= pages; ++p) {
            CollectionPtr page = colNuevaPagina();
            strPropiedadPagina(*page, "PREIMPRESO_WMF", backgroundFile);
            strPropiedadPagina(*page, "NUM_HOJA", std::to_string(p));
            strPropiedadPagina(*page, "DESCRIPCION", "Hoja " + std::to_string(p));
            if (std::find(notPrintable.begin(), notPrintable.end(), p) != notPrintable.end())
                strPropiedadPagina(*page, "ESPECIAL", "NOIMPRIMIBLE");
            AgregarCampo(*page, 300, 300, "P" + std::to_string(p), "TXT");
            // Lower case and padded, while open() passes "A-1": the field matches the reference
            // only if the window trims and upper-cases it first.
            AgregarCampo(*page, 300, 600, " a-1 ", "TXT");
            EXPECT_TRUE(booAgregarPagina(*handle, *page));
        }
        // Closed before the name is returned, so that the window reads a finished file.
        handle->close();
        return file;
    }
    // Kind 0 gets no reference and no invalid-copy flag; the other kinds get both. The fields are
    // filled in before Show and Form_Activate, because by the end of those calls the window has
    // already tried to load page 1.
    std::unique_ptr<PreviewWindow> open(const std::string& file, int32_t kind = 1) {
        auto w = std::make_unique<PreviewWindow>();
        w->strImpresora = "Borradores";
        w->strReferencia = kind == 0 ? "" : "A-1";
        w->booMostrarEjemplarNoValido = kind != 0;
        w->objPI = &pi;
        w->strFichero = file;
        w->lngTipoPreview = kind;
        w->Show();
        w->Form_Activate();
        return w;
    }
    // The enabled navigation buttons.
    std::vector<int32_t> enabled(F_PREVIEW& w) {
        std::vector<int32_t> out;
        // Index 5 is passed over because the button numbering goes from 4 straight to 6.
        for (int32_t i : {0, 1, 2, 3, 4, 6})
            if (w.control("cmdPaginacion", i).Enabled()) out.push_back(i);
        return out;
    }

    TempDir dir;
    std::string backgroundFile;
    int files = 0;
    output_testing::FakePrintProcessor pi;
    ui::ScriptedSink* boxes = nullptr;
};

TEST_F(F_PREVIEWTest, PagingThroughTwelvePages) {
    auto w = open(printFile(12));
    EXPECT_TRUE(w->booActivo);
    EXPECT_EQ(w->Caption(), "Vista previa");
    EXPECT_EQ(w->lngPaginaActual(), 1);
    EXPECT_TRUE(w->hasCurrentPage());
    EXPECT_EQ(w->txtPagina().Text(), "1 / 12");
    EXPECT_EQ(w->control("lblDescripcionHoja").Caption(), "Hoja 1");
    EXPECT_EQ(w->picPagina().Top(), 300);
    // 300 background pixels times 15 units a pixel gives 4500: the page takes the size of its
    // picture.
    EXPECT_EQ(w->picPagina().Width(), 300 * 15);
    // On the first page only first and previous are off; on the last page, further down, it is
    // next and last.
    EXPECT_EQ(enabled(*w), (std::vector<int32_t>{2, 3, 4, 6}));

    w->picPagina().setLeft(150);  // paging keeps the page where the user left it
    w->cmdPaginacion_Click(2);
    EXPECT_EQ(w->lngPaginaActual(), 2);
    EXPECT_EQ(w->control("lblNumHoja").Caption(), "2");
    EXPECT_EQ(enabled(*w), (std::vector<int32_t>{0, 1, 2, 3, 4, 6}));
    EXPECT_EQ(w->picPagina().Left(), 150);
    w->cmdPaginacion_Click(3);
    EXPECT_EQ(w->lngPaginaActual(), 12);
    EXPECT_EQ(enabled(*w), (std::vector<int32_t>{0, 1, 4, 6}));
    w->cmdPaginacion_Click(1);
    EXPECT_EQ(w->lngPaginaActual(), 11);
    w->cmdPaginacion_Click(0);
    EXPECT_EQ(w->lngPaginaActual(), 1);

    // The handler takes the key by reference and sets it to 0 once it has used it, so 0 afterwards
    // means consumed and an unchanged value means passed on.
    int16_t key = 34;  // PageDown
    w->Form_KeyDown(key, 0);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(w->lngPaginaActual(), 2);
    // 33 is PageUp.
    key = 33;
    w->Form_KeyDown(key, 1);  // with Shift the key passes on
    EXPECT_EQ(key, 33);
    EXPECT_EQ(w->lngPaginaActual(), 2);
    EXPECT_TRUE(boxes->shown().empty());
}

TEST_F(F_PREVIEWTest, ThePageNumberBox) {
    auto w = open(printFile(12));
    struct Case {
        const char* typed;
        int32_t page;
    };
    // The cases share one window and run in order, so each starts from the page the last one left.
    // "7abc" counts as 7; "0" and "13" lie outside 1 to 12 and leave page 7 in place; " 2.5" loses
    // its blank and its fraction and gives 2.
    for (const Case c : {Case{"7abc", 7}, Case{"0", 7}, Case{"13", 7}, Case{" 2.5", 2}}) {
        SCOPED_TRACE(c.typed);
        w->txtPagina().setText(c.typed);
        int16_t enter = 13;
        w->txtPagina_KeyDown(enter, 0);
        EXPECT_EQ(w->lngPaginaActual(), c.page);
    }
    // Leaving the box with a page that does not exist puts the text of the current page back.
    w->txtPagina().setText("13");
    w->txtPagina_LostFocus();
    EXPECT_EQ(w->txtPagina().Text(), "2 / 12");
}

TEST_F(F_PREVIEWTest, OnePageAndNoPage) {
    auto one = open(printFile(1));
    EXPECT_EQ(enabled(*one), (std::vector<int32_t>{4, 6}));
    // The loop variable is a copy, so the handler can set it to 0. Both keys are consumed even
    // though a single page leaves nowhere to go.
    for (int16_t key : {33, 34}) {
        one->Form_KeyDown(key, 0);
        EXPECT_EQ(key, 0);
        EXPECT_EQ(one->lngPaginaActual(), 1);
    }

    // With both pages marked as not printable the index is empty, so loading page 1 fails with
    // exactly one message.
    auto none = open(printFile(2, {1, 2}));
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_EQ(boxes->shown()[0].text, "No se puede cargar la página 1.");
    EXPECT_FALSE(none->hasCurrentPage());
    // The page list stays on without a page, and so does the number box checked next.
    EXPECT_EQ(enabled(*none), std::vector<int32_t>{6});
    EXPECT_TRUE(none->txtPagina().Enabled());
    none->cmdPaginacion_Click(4);  // no page: no draft print
    EXPECT_EQ(boxes->shown().size(), 1u);

    // A file that cannot be read: nothing to show, the close buttons still work.
    auto unreadable = open(dir.str() + "/no-existe.TXT");
    EXPECT_EQ(unreadable->pageCount(), 0);
    // Asking for the next page of an empty index must do nothing rather than fail.
    unreadable->cmdPaginacion_Click(2);
    EXPECT_TRUE(unreadable->control("cmd", 1).Enabled());
    unreadable->cmd_Click(1);
    EXPECT_FALSE(unreadable->booActivo);
    EXPECT_FALSE(unreadable->booImprimir);
}

// The kind decides the captions of the two closing buttons and which buttons are visible. Only the
// first button sets booImprimir; both ways of closing clear booActivo, which is what the opener
// waits for.
TEST_F(F_PREVIEWTest, KindsOfPreview) {
    auto free = open(printFile(1), 0);
    EXPECT_EQ(free->control("cmd", 0).Caption(), "Imprimir");
    EXPECT_EQ(free->control("cmd", 1).Caption(), "Cerrar");
    auto draft = open(printFile(1), 1);
    EXPECT_FALSE(draft->control("cmd", 0).Visible());
    auto ret = open(printFile(1), 2);
    EXPECT_EQ(ret->control("cmd", 0).Caption(), "Obtener declaración");
    EXPECT_EQ(ret->control("cmd", 1).Caption(), "Cancelar");
    EXPECT_FALSE(ret->control("cmdPaginacion", 4).Visible());
    ret->cmd_Click(0);
    EXPECT_TRUE(ret->booImprimir);
    EXPECT_FALSE(ret->booActivo);
    // The close box is no request to print.
    free->window()->close();
    EXPECT_FALSE(free->booActivo);
    EXPECT_FALSE(free->booImprimir);
}

TEST_F(F_PREVIEWTest, DraftPrintOfChosenPagesAndCopies) {
    const std::string file = printFile(4);
    // Kept to show that putting "BORRADOR" in place of the reference happens in memory and never
    // reaches the print file.
    const std::string before = korva::testing::readFile(file);
    auto w = open(file);
    // In the options: pages 3 and 1, two copies, accepted.
    output_testing::whenShown([](QWidget* top) {
        if (top->windowTitle() != "Opciones de impresión") return false;
        // The third radio button is the one that takes a typed page range.
        top->findChildren<QRadioButton*>().at(2)->click();
        QList<QLineEdit*> edits;  // the range and the copies
        // An editable combo box holds a line edit of its own; skipping those leaves the range at 0
        // and the copies at 1.
        for (auto* edit : top->findChildren<QLineEdit*>())
            if (!qobject_cast<QComboBox*>(edit->parentWidget())) edits.push_back(edit);
        edits.at(0)->setText("3, 1");
        edits.at(1)->setText("2");
        for (auto* button : top->findChildren<QPushButton*>())
            if (button->text() == "&Aceptar") button->click();
        return true;
    });
    // The answer to the options window is registered before this click, because the prints are
    // expected as soon as the call returns.
    w->cmdPaginacion_Click(4);
    ASSERT_EQ(pi.printed.size(), 4u);
    // The pages keep the typed order, 3 before 1, and the copies repeat the whole set: P3 P1 P3
    // P1, not P3 P3 P1 P1.
    const char* order[] = {"P3", "P1", "P3", "P1"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(pi.printed[i].printer, "Borradores");
        EXPECT_TRUE(pi.printed[i].stamp);
        EXPECT_EQ(pi.printed[i].values, (std::vector<std::string>{order[i], "BORRADOR"}));
    }
    // The document's printer is still the current one, and the print file is as it was.
    EXPECT_EQ(print::printer().DeviceName(), "Oficina");
    EXPECT_EQ(korva::testing::readFile(file), before);
    EXPECT_TRUE(w->control("cmd", 1).Enabled());
    EXPECT_TRUE(boxes->shown().empty());
}

TEST_F(F_PREVIEWTest, MovingThePage) {
    auto w = open(printFile(2));
    auto& page = w->picPagina();
    page.Move(3000, 2000);
    // A step is 1500 units and the page moves against the arrow: IZ takes Left from 3000 to 4500,
    // and AB takes Top from 2000 to 500.
    w->imgMover_Click(0);  // IZ
    EXPECT_EQ(page.Left(), 4500);
    w->imgAzul_Click(3);  // AB
    EXPECT_EQ(page.Top(), 500);
    w->imgMover_Click(4);  // CE
    EXPECT_EQ(page.Top(), 10);
    // Centred across its area; the tolerance of 15 is one pixel of rounding.
    EXPECT_NEAR(page.Left(), (w->control("picFondo").Width() - page.Width()) / 2, 15);

    // Pointing at one arrow shows its highlight and hides the other four.
    w->imgMover_MouseMove(2);
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(w->control("imgAzul", i).Visible(), i == 2);

    page.Move(1500, 1500);
    // The page follows the pointer by the distance from where it was pressed: 150 to 1650 adds
    // 1500 to Left, and 150 to 450 adds 300 to Top.
    w->picPagina_MouseDown(1, 0, 150, 150);
    w->picPagina_MouseMove(1, 0, 1650, 450);
    EXPECT_EQ(page.Left(), 3000);
    EXPECT_EQ(page.Top(), 1800);
    w->picPagina_MouseUp(1, 0, 1650, 450);
    w->picPagina_MouseMove(0, 0, 3000, 3000);  // no drag without the button
    EXPECT_EQ(page.Left(), 3000);
    w->picPagina_MouseDown(2, 0, 0, 0);  // only the left button drags
    w->picPagina_MouseMove(2, 0, 600, 600);
    EXPECT_EQ(page.Top(), 1800);
}

// The window takes the available screen, whatever its size, each time it opens; its
// navigation bar stays inside it.
TEST_F(F_PREVIEWTest, TheWindowFitsTheScreen) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const std::string file = printFile(1);
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        auto w = open(file);
        const QRect marco = w->window()->frameGeometry();
        EXPECT_TRUE(area.contains(marco));
        EXPECT_LE(w->control("fraBotones").Top() + w->control("fraBotones").Height(),
                  w->ScaleHeight());
        EXPECT_LE(w->control("picMover").Left() + w->control("picMover").Width(), w->ScaleWidth());
        // Closed before the next round, so the second window is measured on its own opening.
        w->Unload();
    }
}

// A page larger than its area moves under the wheel until its far edge shows, and no
// further; a page that fits does not move.
TEST_F(F_PREVIEWTest, TheWheelScrollsALargePage) {
    auto w = open(printFile(1));
    auto& page = w->picPagina();
    auto& fondo = w->control("picFondo");
    // Sends a wheel event straight to the page's widget. Only the angle delta is filled in; 120 is
    // one notch and a negative value turns toward the user.
    auto rueda = [&](int dy, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWheelEvent e(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, dy), Qt::NoButton, mods,
                      Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(page.widget(), &e);
    };
    // Leaves 3000 units of width and 6000 of height beyond the area. One notch is worth 600, so
    // Top goes from 300 to -300.
    page.Move(0, 300, fondo.Width() + 3000, fondo.Height() + 6000);
    rueda(-120);
    EXPECT_EQ(page.Top(), -300);
    // Forty notches would ask for 24000 units, far more than there are; the page stops with its
    // bottom edge 300 above the bottom of the area.
    for (int i = 0; i < 40; ++i) rueda(-120);
    EXPECT_NEAR(page.Top() + page.Height(), fondo.Height() - 300, 15);
    // One notch back adds 600 to that edge, from 300 inside the area to 300 beyond it, so the
    // surplus turns were not stored up.
    rueda(120);
    EXPECT_NEAR(page.Top() + page.Height(), fondo.Height() + 300, 15);
    // Shift sends the same turn sideways, taking Left from 0 to -600.
    rueda(-120, Qt::ShiftModifier);
    EXPECT_EQ(page.Left(), -600);
    page.Move(600, 600, 3000, 3000);
    rueda(-120);
    EXPECT_EQ(page.Top(), 600);
}

}  // namespace
}  // namespace korva
