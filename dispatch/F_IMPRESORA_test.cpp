/*
 * Drives the print options dialog from code, with message boxes caught by a scripted sink,
 * recorded printers in place of real ones, the clock fixed on 15 June 2008 and the settings file
 * in a temporary folder. A typical test sets the public flags and parameters first, because
 * loading reads them, then calls Load, fills the controls and presses a button. The outcome is
 * read back from the parameters, the acceptance flag, the boxes shown or the settings file.
 * Showing the dialog for real is kept for the layout and keyboard tests.
 */
#include "dispatch/F_IMPRESORA.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "platform/core/date.h"
#include "platform/ini/ini.h"
#include "platform/print/printer.h"
#include "platform/runtime/runtime_error.h"
#include "platform/ui/controls.h"
#include "testing/support.h"

namespace korva {
namespace {

namespace ui = platform::ui;

class OpcionesImpresion : public ::testing::Test {
protected:
    // The folder, printers and clock must be in place before a test loads a dialog, since loading
    // takes its defaults from them.
    void SetUp() override {
        korva::testing::ensureQtApp();
        box = &korva::testing::sink();
        setenv("KORVA_WINDIR", dir.str().c_str(), 1);
        platform::print::installRecordingPrinters({"Primera", "Segunda"});
        platform::setClock([] { return platform::Date::fromParts(2008, 6, 15); });
    }
    // Clock and printers are set through free functions and would outlast the fixture, so both are
    // put back for whatever test runs next.
    void TearDown() override {
        platform::setClock({});
        platform::print::installSystemPrinters();
    }
    // The fallback text makes a key that was not written differ from every value the tests expect.
    std::string kvo(const char* clave) {
        return platform::ini::readString(dir.str() + "/KVO.INI", "OPCIONES IMPRESION", clave,
                                         "<ninguno>");
    }
    // The test framework builds a new fixture for each test, so remembered options do not pass
    // from one test to another.
    korva::testing::TempDir dir;
    ui::ScriptedSink* box = nullptr;
};

TEST_F(OpcionesImpresion, OptionsRoundTripThroughTheSettingsFile) {
    {
        // The inner block destroys this dialog before the file is read, so the later checks cannot
        // be met by values still held in memory.
        F_IMPRESORA frm;
        frm.Load();
        EXPECT_EQ(frm.Caption(), "Opciones de Impresión");
        EXPECT_EQ(frm.txt(3).Text(), "15/06/2008");
        EXPECT_EQ(frm.txt(1).Text(), "1");
        EXPECT_EQ(frm.cboImpresoras().Text(), "Primera");
        // Accepting tidies the entries: "  bilbao " is expected back as "BILBAO" and "02" copies
        // as "2".
        frm.txt(0).setText("  bilbao ");
        frm.txt(1).setText("02");
        frm.txt(2).setText("3");
        // List positions start at 0, so 1 picks "Segunda", which differs from the default
        // "Primera".
        frm.cboImpresoras().setListIndex(1);
        frm.Chk(1).setValue(ui::vbChecked);
        frm.ChkPreVi().setValue(ui::vbChecked);
        frm.Aceptar_Click();
        EXPECT_TRUE(frm.booAceptarPulsado);
        EXPECT_TRUE(box->shown().empty());
        struct Par {
            const char* clave;
            const char* valor;
        };
        // The exact text matters: APL is expected as "N", while SUS, COM and HJS hold one space
        // and not an empty string.
        const Par esperados[] = {{"LOC", "BILBAO"},  {"INT", "2"},          {"ADM", "3"},
                                 {"IMP", "Segunda"}, {"FEC", "15/06/2008"}, {"APL", "N"},
                                 {"DEU", "S"},       {"SUS", " "},          {"COM", " "},
                                 {"PREV", "X"},      {"HJS", " "}};
        for (const auto& p : esperados)
            EXPECT_EQ(frm.strValorParametro(p.clave), p.valor) << p.clave;
    }
    EXPECT_EQ(kvo("Localidad"), "BILBAO");
    EXPECT_EQ(kvo("Interesado"), "2");
    EXPECT_EQ(kvo("Administracion"), "3");
    EXPECT_EQ(kvo("Impresora"), "Segunda");
    // A second dialog in the same folder must start from the stored values; "Segunda" shows that
    // the remembered printer wins over the first in the list.
    F_IMPRESORA otra;
    otra.Load();
    EXPECT_EQ(otra.txt(0).Text(), "BILBAO");
    EXPECT_EQ(otra.txt(2).Text(), "3");
    EXPECT_EQ(otra.cboImpresoras().Text(), "Segunda");
}

// Runs each row on a dialog of its own; a null message marks the row that must be accepted.
TEST_F(OpcionesImpresion, ChecksBeforeAccepting) {
    struct Caso {
        const char* nombre;
        const char* lugar;
        const char* fecha;
        const char* inter;
        const char* adm;
        const char* mensaje;
    };
    // The copies are judged together and singly: 0 and 0 is refused but 0 and 1 passes, while -2
    // and 3 is refused although the sum is positive. The short date "1/1/08" is good enough.
    const Caso casos[] = {
        {"place missing", "", "15/06/2008", "1", "1", "Falta dato obligatorio"},
        {"bad date", "X", "31/02/2008", "1", "1", "Fecha incorrecta"},
        {"no copies", "X", "1/1/08", "0", "0", "El número de copias no puede ser 0"},
        {"negative copies", "X", "1/1/08", "-2", "3", "El número de copias no puede ser negativo"},
        {"fine", "X", "1/1/08", "0", "1", nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The sink keeps its boxes across rows, so without clearing it the count of one box below
        // would fail from the second row on.
        box->clear();
        F_IMPRESORA frm;
        frm.Load();
        frm.txt(0).setText(c.lugar);
        frm.txt(3).setText(c.fecha);
        frm.txt(1).setText(c.inter);
        frm.txt(2).setText(c.adm);
        frm.Aceptar_Click();
        EXPECT_EQ(frm.booAceptarPulsado, c.mensaje == nullptr);
        if (c.mensaje) {
            // Stops the test here if no box came, before the first element is read.
            ASSERT_EQ(box->shown().size(), 1u);
            EXPECT_EQ(box->shown()[0].text, c.mensaje);
            EXPECT_EQ(box->shown()[0].title, "Opciones de Impresión");
        }
    }
}

TEST_F(OpcionesImpresion, FilingRunAsksBeforeOverwriting) {
    // The file has to exist beforehand, as its presence is what brings up the question.
    const std::string fichero = dir.write("Tramanet/2008T02iB1234567.110", "x");
    for (int respuesta : {ui::vbNo, ui::vbYes}) {
        box->clear();
        // The reply is handed over before Aceptar_Click, which asks the question while it runs.
        box->answer(respuesta);
        F_IMPRESORA frm;
        frm.strIdioma = "E";
        frm.booImpresion = false;
        // Set ahead of Load, which copies the path into the file box checked below.
        frm.strValorParametro("FIN", fichero);
        frm.Load();
        EXPECT_EQ(frm.Caption(), "Eskuratu Interneten bidez aurkezteko Fitxategia");
        EXPECT_FALSE(frm.Fra(0).Visible());
        EXPECT_EQ(frm.txtFichero().Text(), fichero);
        frm.Aceptar_Click();
        ASSERT_EQ(box->shown().size(), 1u);
        EXPECT_EQ(box->shown()[0].text,
                  "Izen bereko fitxategia dago. Haren gainean idatzi nahi duzu?");
        EXPECT_EQ(frm.booAceptarPulsado, respuesta == ui::vbYes);
    }
}

// No Load is called here: the parameters and their defaults exist as soon as the dialog is built.
// Lower case "sus" finds SUS, so keys match whatever their case.
TEST_F(OpcionesImpresion, ParametersByKey) {
    F_IMPRESORA frm;
    EXPECT_EQ(frm.strValorParametro("INT"), "1");
    EXPECT_EQ(frm.strValorParametro("sus"), " ");
    EXPECT_EQ(frm.strValorParametro("XXX"), "");
    frm.strValorParametro("YYY", "1");
    // Reading an unknown key and writing one each give a box of their own, in that order.
    ASSERT_EQ(box->shown().size(), 2u);
    EXPECT_EQ(box->shown()[0].text, "No existe la clave: XXX");
    EXPECT_EQ(box->shown()[0].title, "Get Parametros");
    EXPECT_EQ(box->shown()[1].text, "Intentaba insertar una Clave YYY incorrecta");
}

TEST_F(OpcionesImpresion, MarksExcludeOneAnother) {
    F_IMPRESORA frm;
    frm.booHabilDeudaAplaza = true;
    frm.booHabilCompleSustit = true;
    frm.Load();
    frm.Chk(0).setValue(ui::vbChecked);
    // Ticking from code is enough to clear the other mark; no mouse click is involved.
    frm.Chk(3).setValue(ui::vbChecked);
    EXPECT_EQ(frm.Chk(0).Value().toLong(), ui::vbUnchecked);
    EXPECT_EQ(frm.Chk(3).Value().toLong(), ui::vbChecked);
}

TEST_F(OpcionesImpresion, NoPrinterNoAccept) {
    // Replaces the two printers from SetUp with an empty list; it must come before Load, which
    // fills the printer box.
    platform::print::installRecordingPrinters({});
    F_IMPRESORA frm;
    frm.Load();
    EXPECT_FALSE(frm.Cmd(0).Enabled());
}

// Where the window and every control stand, and how large they are.
std::vector<std::string> disposicion(const F_IMPRESORA& frm) {
    std::vector<std::string> v{"form " + std::to_string(frm.Width()) + "x" +
                               std::to_string(frm.Height())};
    // Controls of one array share a name, so the index is added to tell them apart. Text entries
    // also make a failed comparison readable.
    for (const ui::Control* c : frm.Controls())
        v.push_back(c->Name() + "(" + std::to_string(c->arrayIndex()) + ") " +
                    std::to_string(c->Left()) + "," + std::to_string(c->Top()) + " " +
                    std::to_string(c->Width()) + "x" + std::to_string(c->Height()));
    return v;
}

TEST_F(OpcionesImpresion, EveryShowingWithoutPreviewHasTheSameLayout) {
    // One dialog for many runs, as the filing manager keeps it: the preview hidden for each.
    F_IMPRESORA frm;
    frm.booHabilPrevisualizacion = false;
    std::vector<std::vector<std::string>> vistas;
    // Runs while the dialog is up: it records the layout, then presses the second button, which
    // closes the dialog so that the modal Show can return.
    ui::Form::modalShown() = [&](ui::Form&) {
        vistas.push_back(disposicion(frm));
        frm.Cmd(1).press();
    };
    // The same object is shown four times, so a control moved up a little further at each showing
    // would give a different layout.
    for (int i = 0; i < 4; ++i) frm.Show(ui::vbModal);
    // The hook refers to local variables of this test and must not outlive them.
    ui::Form::modalShown() = nullptr;
    ASSERT_EQ(vistas.size(), 4u);
    for (size_t i = 1; i < vistas.size(); ++i) EXPECT_EQ(vistas[i], vistas[0]) << "showing " << i;
    // The printer row and the buttons stand below the data group, under the place of the
    // hidden preview group.
    EXPECT_GT(frm.Cmd(0).Top(), frm.Fra(0).Top() + frm.Fra(0).Height());
    EXPECT_GT(frm.cboImpresoras().Top(), frm.Fra(0).Top() + frm.Fra(0).Height());
}

TEST_F(OpcionesImpresion, TabFollowsTheDialogsOrder) {
    F_IMPRESORA frm;
    frm.Load();
    std::vector<std::string> orden;
    // An index below 0 means the control is in no array, hence "txtFichero" without a number but
    // "ChkPreVi(0)" with one.
    for (const ui::Control* c : frm.TabOrder())
        orden.push_back(c->Name() + (c->arrayIndex() >= 0
                                         ? "(" + std::to_string(c->arrayIndex()) + ")"
                                         : std::string()));
    const std::vector<std::string> esperado = {
        "txt(3)", "txt(0)", "txt(1)", "txt(2)", "txtFichero", "cboImpresoras", "Cmd(0)",
        "Cmd(1)", "Chk(0)", "Chk(1)", "Chk(2)", "Chk(3)",     "ChkPreVi(0)",   "Chk(4)"};
    EXPECT_EQ(orden, esperado);
}

TEST_F(OpcionesImpresion, TypingAndEnteringTheBoxes) {
    F_IMPRESORA frm;
    frm.booImpresion = false;
    frm.strValorParametro("FIN", "/tmp/2008T02.110");
    frm.Show();
    // Qt gives keyboard focus only within the active window, and the selection checked below
    // depends on the box receiving focus.
    QApplication::setActiveWindow(frm.window());
    frm.txtFichero().SetFocus();
    auto* fichero = qobject_cast<QLineEdit*>(frm.txtFichero().widget());
    ASSERT_NE(fichero, nullptr);
    EXPECT_EQ(fichero->selectedText().toStdString(), "/tmp/2008T02.110");
    // The window is unloaded before the flag changes, so that the next Show loads it again as a
    // print run.
    frm.Unload();
    frm.booImpresion = true;
    frm.Show();
    QApplication::setActiveWindow(frm.window());
    frm.txt(0).SetFocus();
    frm.txt(0).setText("");
    for (const char* letra : {"v", "i", "t", "o", "r", "i", "a", "-", "g", "a", "s", "t", "é", "i",
                              "z", " ", "ñ", "á"}) {
        // The key code is 0, so only the text carries the letter; fromUtf8 turns the two bytes of
        // "é" into one character.
        QKeyEvent tecla(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8(letra));
        QCoreApplication::sendEvent(frm.txt(0).widget(), &tecla);
    }
    EXPECT_EQ(frm.txt(0).Text(), "VITORIA-GASTÉIZ ÑÁ");
    frm.Unload();
}

TEST_F(OpcionesImpresion, FailuresAreShownUnderTheirOwnTitles) {
    // A clock that cannot be read fails one step of the load; the load goes on.
    platform::setClock([]() -> platform::Date { platform::raise(platform::err::Overflow); });
    {
        F_IMPRESORA frm;
        frm.Load();
        ASSERT_EQ(box->shown().size(), 1u);
        EXPECT_EQ(box->shown()[0].title, "Form_Load");
        // The printers are filled in although the date step failed before.
        EXPECT_EQ(frm.cboImpresoras().Text(), "Primera");
    }
    // The clock works again from here, so the one box counted below can come only from the failed
    // unload.
    platform::setClock({});
    // A window whose unloading fails: the button shows it.
    struct Rebelde : F_IMPRESORA {
        void Form_Unload(int32_t&) override { platform::raise(platform::err::Overflow); }
    };
    box->clear();
    Rebelde frm;
    frm.Load();
    frm.Cmd(1).press();
    ASSERT_EQ(box->shown().size(), 1u);
    EXPECT_EQ(box->shown()[0].title, "Cmd_click");
}

}  // namespace
}  // namespace korva
