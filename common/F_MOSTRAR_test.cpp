/*
 * Loads the viewer window with different lines, files, styles and printers, then reads its
 * controls, the recorded messages and the recorded print output. The fixture swaps in recording
 * printers and a message recorder before a test and restores the system printers and the mouse
 * pointer after it. Title, lines, file and style are set before Load or Show, because loading
 * fills the controls once. The printing tests call cmd_Click directly after loading.
 */
#include "common/F_MOSTRAR.h"

#include <gtest/gtest.h>

#include "platform/print/printer.h"
#include "platform/ui/controls.h"
#include "testing/support.h"

namespace korva {
namespace {

namespace ui = platform::ui;
namespace print = platform::print;
using Construccion = F_MOSTRAR::Construccion;

// Holds what the tests share: a temporary folder for input files and pointers to the two
// recorders, which are set up again for each test.
class F_MOSTRARTest : public ::testing::Test {
protected:
    // The Qt application has to exist before a test builds a window. The three printer names are
    // the ones the printer list test expects, in this order.
    void SetUp() override {
        korva::testing::ensureQtApp();
        box = &korva::testing::sink();
        recording = &print::installRecordingPrinters({"Primera", "Segunda", "Tercera"});
    }
    // Printers and pointer are global to the process, so they are put back for the tests that
    // follow.
    void TearDown() override {
        print::installSystemPrinters();
        ui::setScreenMousePointer(ui::vbDefault);
    }
    // The name is fixed, so a second call within a test writes to the same path; a form that has
    // already loaded keeps its own copy of the lines.
    std::string fichero(const std::string& bytes) { return dir.write("lineas.txt", bytes); }

    korva::testing::TempDir dir;
    ui::ScriptedSink* box = nullptr;
    print::Recording* recording = nullptr;
};

TEST_F(F_MOSTRARTest, TextStyleShowsAddedLinesThenTheFileLines) {
    struct Caso {
        const char* nombre;
        std::vector<std::string> anadidas;
        // A null pointer leaves the path unset, while "" writes an empty file: two different ways
        // to end up with no lines.
        const char* contenido;  // nullptr: no file
        const char* texto;
    };
    // The file in the third row mixes both kinds of line end and holds é as the single byte e9;
    // the window shows UTF-8 and ends its lines with "\r\n".
    const Caso casos[] = {
        {"nada", {}, nullptr, ""},
        {"fichero vacío", {}, "", ""},
        {"tres líneas", {}, "uno\r\ndos\nTr\xe9s\r\n", "uno\r\ndos\r\nTrés\r\n"},
        {"añadidas primero", {"a", "b"}, "c\r\n", "a\r\nb\r\nc\r\n"},
        {"sin fichero", {"solo"}, nullptr, "solo\r\n"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // No style is chosen here, so this also checks that text is the default.
        F_MOSTRAR frm;
        for (const auto& l : c.anadidas) frm.AddMensaje(l);
        if (c.contenido) frm.strFichero(fichero(c.contenido));
        frm.Load();
        EXPECT_TRUE(frm.txtMensajes().Visible());
        EXPECT_FALSE(frm.lstMensajes().Visible());
        EXPECT_EQ(frm.txtMensajes().Text(), c.texto);  // line ends as written
        EXPECT_EQ(frm.Caption(), "");
    }
    EXPECT_TRUE(box->shown().empty());
}

TEST_F(F_MOSTRARTest, AMissingFileShowsNothingAndNoMessage) {
    F_MOSTRAR frm(Construccion::Presentacion);
    // The path is set but the file does not exist. CargarFichero swallows the failure itself, so
    // Form_Load has nothing to report.
    frm.strFichero(dir.str() + "/no_existe.txt");
    frm.EstiloTexto();
    frm.Load();
    EXPECT_EQ(frm.txtMensajes().Text(), "");
    EXPECT_EQ(frm.colMensajes()->Count(), 0);
    EXPECT_TRUE(box->shown().empty());
}

TEST_F(F_MOSTRARTest, ListStyleAddsOneItemPerLineAndTakesTheTitle) {
    F_MOSTRAR frm;
    frm.strTitulo("Registros rechazados");
    frm.AddMensaje("primera");
    frm.strFichero(fichero("segunda\r\ntercera\r\n"));
    frm.EstiloLista();
    frm.Load();
    EXPECT_FALSE(frm.txtMensajes().Visible());
    EXPECT_TRUE(frm.lstMensajes().Visible());
    ASSERT_EQ(frm.lstMensajes().ListCount(), 3);
    // The line added by the caller keeps its place ahead of the file's two lines.
    EXPECT_EQ(frm.lstMensajes().List(0), "primera");
    EXPECT_EQ(frm.lstMensajes().List(2), "tercera");
    EXPECT_EQ(frm.Caption(), "Registros rechazados");
    frm.Clear();
    EXPECT_EQ(frm.colMensajes()->Count(), 0);
}

TEST_F(F_MOSTRARTest, PrinterListPreselectsTheCurrentPrinter) {
    // Loading reads the current printer once, so it has to be selected first. "Segunda" is second
    // in the list, which is index 1 counted from 0.
    ASSERT_TRUE(print::selectPrinter("Segunda"));
    F_MOSTRAR frm;
    frm.Load();
    ASSERT_EQ(frm.cboImpresoras().ListCount(), 3);
    EXPECT_EQ(frm.cboImpresoras().List(0), "Primera");
    EXPECT_EQ(frm.cboImpresoras().ListIndex(), 1);
    EXPECT_TRUE(frm.cmd().Enabled());
}

TEST_F(F_MOSTRARTest, WithoutPrintersTheTextIsStillShown) {
    // Replaces the three printers from SetUp with an empty list before the form loads.
    print::installRecordingPrinters({});
    F_MOSTRAR frm(Construccion::Presentacion);
    frm.strFichero(fichero("uno\r\n"));
    frm.Load();
    EXPECT_EQ(frm.txtMensajes().Text(), "uno\r\n");
    EXPECT_FALSE(frm.cboImpresoras().Enabled());
    EXPECT_FALSE(frm.cmd().Enabled());
}

TEST_F(F_MOSTRARTest, PrintsEveryLineInTheListFont) {
    F_MOSTRAR frm;
    frm.strFichero(fichero("uno\r\ndos\r\n"));
    frm.Load();
    frm.cmd_Click();
    ASSERT_EQ(recording->documents().size(), 1u);
    EXPECT_TRUE(recording->documents()[0].ended);
    EXPECT_EQ(recording->lines(), (std::vector<std::string>{"uno", "dos"}));
    const auto& item = recording->documents()[0].pages[0].items[0];
    // The window is in text style, so the list is hidden, yet its font of 8.25 points is the one
    // printed.
    EXPECT_DOUBLE_EQ(item.font.size, 8.25);
    EXPECT_EQ(ui::screenMousePointer(), ui::vbDefault);
}

TEST_F(F_MOSTRARTest, AnEmptyWindowPrintsNoDocument) {
    F_MOSTRAR frm;
    frm.strFichero(fichero(""));
    frm.Load();
    frm.cmd_Click();
    // The file is empty, so there are no lines and cmd_Click returns before it reaches the
    // printer.
    EXPECT_TRUE(recording->documents().empty());
}

TEST_F(F_MOSTRARTest, OnlyTheImportBuildResetsThePointer) {
    struct Caso {
        Construccion construccion;
        int32_t puntero;
    };
    const Caso casos[] = {{Construccion::Importacion, ui::vbDefault},
                          {Construccion::Presentacion, ui::vbHourglass}};
    for (const auto& c : casos) {
        // Set again in each round, because the import case changes it to the default.
        ui::setScreenMousePointer(ui::vbHourglass);
        F_MOSTRAR frm(c.construccion);
        frm.Load();
        EXPECT_EQ(ui::screenMousePointer(), c.puntero);
    }
}

TEST_F(F_MOSTRARTest, ResizingFollowsTheWindowAndSkipsNegativeSizes) {
    F_MOSTRAR frm;
    // Show loads the form, which notes the design sizes that later resizing is measured from.
    frm.Show(ui::vbModeless);
    const double anchoMarco = frm.fra().Width(), altoMarco = frm.fra().Height();
    const double anchoTexto = frm.txtMensajes().Width(), altoTexto = frm.txtMensajes().Height();
    const double anchoLista = frm.cboImpresoras().Width(), boton = frm.cmd().Left();

    frm.setWidth(frm.Width() + 1500);
    frm.setHeight(frm.Height() + 900);
    // Sizes are in twips; 15 of them make one pixel at 96 dots per inch, so the tolerance allows
    // for rounding to whole pixels.
    EXPECT_NEAR(frm.fra().Width(), anchoMarco + 1500, 15);
    EXPECT_NEAR(frm.fra().Height(), altoMarco + 900, 15);
    EXPECT_NEAR(frm.txtMensajes().Width(), anchoTexto + 1500, 15);
    EXPECT_NEAR(frm.lstMensajes().Height(), altoTexto + 900, 15);
    EXPECT_NEAR(frm.cboImpresoras().Width(), anchoLista + 1500, 15);
    EXPECT_NEAR(frm.cmd().Left(), boton + 1500, 15);

    // Shrinking by more than the text area's height: that height stays as it was, the
    // widths still follow.
    const double altoAntes = frm.txtMensajes().Height();
    frm.setWidth(frm.Width() - 3000);
    // Takes the window to 5460 below its design height. The text area would need 5160 - 5460 =
    // -300, which is refused, while the frame still fits at 6000 - 5460 = 540.
    frm.setHeight(frm.Height() - 900 - (altoTexto + 300));
    EXPECT_NEAR(frm.txtMensajes().Width(), anchoTexto - 1500, 15);
    EXPECT_NEAR(frm.cboImpresoras().Width(), anchoLista - 1500, 15);
    EXPECT_NEAR(frm.txtMensajes().Height(), altoAntes, 15);
    frm.Unload();
}

}  // namespace
}  // namespace korva
