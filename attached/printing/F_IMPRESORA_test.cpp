// The print options window: what it shows first and remembers, the checks on accepting,
// the date box as it is typed, and the options handed to the page printing.
#include "attached/printing/F_IMPRESORA.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "attached/attached_testing.h"
#include "attached/printing/clsImpresion.h"
#include "platform/core/date.h"
#include "platform/fs/folders.h"
#include "platform/ini/ini.h"
#include "platform/print/printer.h"
#include "platform/ui/controls.h"

namespace korva::attached {
namespace {

namespace print = platform::print;
namespace ui = platform::ui;

// Runs the options window against two recording printers, a fixed clock and an INI file deleted
// before each test. Tests seed the file, open the window, act through its controls or real key
// presses, and then read back the boxes, the parameters, the file and the notices shown. Seeding
// has to come before opening, because the window reads the file while loading.
class Impresora : public attached_testing::Adjuntos {
protected:
    // The fixed day makes the expected dates constant, and deleting the file gives each test a
    // first run unless it seeds options itself.
    void SetUp() override {
        Adjuntos::SetUp();
        print::installRecordingPrinters({"Impresora A", "Impresora B"});
        ini = platform::fs::windowsFolder() + "/KVO.INI";
        std::filesystem::remove(ini);
        platform::setClock([] { return platform::Date::fromParts(2007, 12, 17); });
    }
    // The clock and the printers are global to the process, so they are put back before the base
    // class cleans up.
    void TearDown() override {
        platform::setClock({});
        print::installSystemPrinters();
        Adjuntos::TearDown();
    }
    void recordar(const char* clave, const char* valor) {
        platform::ini::writeString(ini, "OPCIONES IMPRESION", clave, valor);
    }
    // The "?" default tells a key that was never written from one saved as an empty text.
    std::string recordado(const char* clave) {
        return platform::ini::readString(ini, "OPCIONES IMPRESION", clave, "?");
    }
    // Language and administration flag are set before Show because loading uses them for captions,
    // date pattern and visibility. The window is made active so that Qt gives its boxes the focus
    // and key presses reach them.
    std::unique_ptr<F_IMPRESORA> abrir(const std::string& idioma = "C", bool admin = true) {
        auto f = std::make_unique<F_IMPRESORA>();
        f->strIdioma = idioma;
        f->booAdministracion = admin;
        f->Show();
        QApplication::setActiveWindow(f->window());
        return f;
    }
    std::string ini;
};

// Both languages run with the administration copies hidden; the window opened after the loop
// covers the shown case and its other caption.
TEST_F(Impresora, AFirstRunShowsTodayOneCopyAndTheDefaultPrinterAndCancelWritesNothing) {
    for (const char* idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        auto f = abrir(idioma, false);
        EXPECT_TRUE(box->shown().empty());
        EXPECT_EQ(f->Caption(), mensaje(24, idioma));
        EXPECT_EQ(f->Lbl(1).Caption(), mensaje(17, idioma));
        EXPECT_FALSE(f->txt(2).Visible());
        EXPECT_EQ(f->txt(0).Text(), "");
        EXPECT_EQ(f->txt(1).Text(), "1");
        EXPECT_EQ(f->txt(3).Text(), std::string(idioma) == "E" ? "2007/12/17" : "17/12/2007");
        EXPECT_EQ(f->cboImpresoras().Text(), print::defaultPrinterName());
        EXPECT_TRUE(f->Cmd(0).Enabled());
        f->Cmd_Click(1);
        EXPECT_FALSE(f->isLoaded());
        EXPECT_FALSE(f->booAceptarPulsado);
        // Holds in the second pass too, so neither loading nor cancelling creates the file.
        EXPECT_FALSE(std::filesystem::exists(ini));
    }
    auto f = abrir();
    EXPECT_EQ(f->Lbl(1).Caption(), mensaje(16));
    EXPECT_TRUE(f->txt(2).Visible());
}

TEST_F(Impresora, RemembersPlaceCopiesAndPrinter) {
    recordar("Localidad", "Bilbao");
    recordar("Interesado", "3");
    recordar("Administracion", "2");
    recordar("Impresora", "Impresora B");
    auto f = abrir();
    // Loading shows the place as stored; capitals come when the boxes are read back, as the
    // "GETXO" check shows.
    EXPECT_EQ(f->txt(0).Text(), "Bilbao");
    EXPECT_EQ(f->txt(1).Text(), "3");
    EXPECT_EQ(f->txt(2).Text(), "2");
    EXPECT_EQ(f->cboImpresoras().Text(), "Impresora B");
    f->txt(0).setText(" getxo ");
    f->Cmd_Click(0);
    EXPECT_TRUE(f->booAceptarPulsado);
    EXPECT_FALSE(f->isLoaded());
    EXPECT_EQ(recordado("Localidad"), "GETXO");
    EXPECT_EQ(recordado("Interesado"), "3");
    // The date comes from the clock, as the INI file holds none.
    EXPECT_EQ(f->strValorParametro("FEC"), "17/12/2007");

    // A printer no longer installed leaves the default selected.
    recordar("Impresora", "Otra impresora");
    // Only the printer was seeded again, so this window loads the other options as the accept
    // above saved them.
    auto g = abrir();
    EXPECT_EQ(g->cboImpresoras().Text(), print::defaultPrinterName());
}

TEST_F(Impresora, AcceptingChecksPlaceDateAndCopies) {
    struct Caso {
        const char* nombre;
        const char* lugar;
        const char* fecha;
        const char* idioma;
        const char* interesado;
        const char* administracion;
        bool admin;
        // Otherwise the number of the message expected in the notice.
        int32_t aviso;  // 0 when accepted
    };
    const Caso kCasos[] = {
        {"no place", " ", "17/12/2007", "C", "1", "1", true, 26},
        {"no date", "Bilbao", "", "C", "1", "1", true, 26},
        {"31 February", "Bilbao", "31/02/2008", "C", "1", "1", true, 21},
        {"29 February of a common year", "Bilbao", "29/02/2007", "C", "1", "1", true, 21},
        {"29 February of a leap year, year first in Basque", "Bilbao", "2008/02/29", "E", "1", "1",
         true, 0},
        {"no copies at all", "Bilbao", "17/12/2007", "C", "0", "0", true, 23},
        {"copies for the administration only", "Bilbao", "17/12/2007", "C", "0", "2", true, 0},
        {"hidden administration copies print nothing", "Bilbao", "17/12/2007", "C", "0", "2", false,
         23},
        {"copies that are not a number", "Bilbao", "17/12/2007", "C", "x", "", false, 23},
    };
    // The INI file carries over from one accepted case to the next window, so each case sets all
    // four boxes instead of relying on what was loaded.
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.nombre);
        auto f = abrir(c.idioma, c.admin);
        // Dropping earlier notices makes the count below cover the accept alone.
        box->clear();
        f->txt(0).setText(c.lugar);
        f->txt(1).setText(c.interesado);
        f->txt(2).setText(c.administracion);
        f->txt(3).setText(c.fecha);
        f->Cmd_Click(0);
        EXPECT_EQ(f->booAceptarPulsado, c.aviso == 0);
        // A refused accept must leave the window open for correction.
        EXPECT_EQ(f->isLoaded(), c.aviso != 0);
        if (c.aviso == 0) {
            EXPECT_TRUE(box->shown().empty());
            continue;
        }
        // Exactly one notice, even where a later check would fail as well.
        ASSERT_EQ(box->shown().size(), 1u);
        EXPECT_EQ(box->shown()[0].text, mensaje(c.aviso, c.idioma));
        EXPECT_EQ(box->shown()[0].title, f->Caption());
    }
    // The accepted cases saved the place in capitals, and the refused ones after them did not
    // disturb it.
    EXPECT_EQ(recordado("Localidad"), "BILBAO");
}

TEST_F(Impresora, TheDateBoxTakesDigitsAndPutsTheSeparatorsItself) {
    struct Caso {
        const char* idioma;
        const char* tecleado;
        const char* fecha;
    };
    // In the last case the letter and the dash are dropped, which leaves 1712: 17 becomes "17/",
    // and 12 then completes "17/12/".
    const Caso kCasos[] = {{"C", "17122007", "17/12/2007"},
                           {"E", "20071217", "2007/12/17"},
                           {"C", "1a7-12", "17/12/"}};
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.tecleado);
        auto f = abrir(c.idioma);
        f->txt(3).SetFocus();
        // The box opens with today's date, and one Backspace has to empty all of it before typing
        // starts.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        EXPECT_EQ(f->txt(3).Text(), "");
        QTest::keyClicks(QApplication::focusWidget(), c.tecleado);
        EXPECT_EQ(f->txt(3).Text(), c.fecha);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        EXPECT_EQ(f->txt(3).Text(), "");
        f->Cmd_Click(1);
    }
}

TEST_F(Impresora, LeavingABoxShowsThePlaceInCapitalsAndAtLeastOneCopy) {
    auto f = abrir();
    f->txt(0).SetFocus();
    QTest::keyClicks(QApplication::focusWidget(), "bilbo");
    // Checked while the box still has the focus, so the capitals come from the key handler and not
    // from leaving the box.
    EXPECT_EQ(f->txt(0).Text(), "BILBO");
    f->txt(1).SetFocus();
    f->txt(1).setText("0");
    // Moving the focus to the date box is what makes the copies box store and redisplay its value.
    f->txt(3).SetFocus();
    EXPECT_EQ(f->txt(1).Text(), "1");
    // The box is raised to one copy for display while the parameter keeps the zero that was
    // entered.
    EXPECT_EQ(f->strValorParametro("INT"), "0");
}

// The window is never shown, so its parameters are those set by the constructor. Writing and
// reading the unknown key each report once, in that order, and a known key still answers
// afterwards.
TEST_F(Impresora, UnknownParametersAreRefused) {
    F_IMPRESORA f;
    f.strValorParametro("XYZ", "1");
    EXPECT_EQ(f.strValorParametro("XYZ"), "");
    EXPECT_EQ(textos(), (std::vector<std::string>{"Intentaba insertar una Clave XYZ incorrecta",
                                                  "No existe la clave: XYZ"}));
    EXPECT_EQ(f.strValorParametro("ADM"), "1");
}

TEST_F(Impresora, WithoutPrintersOnlyCancelCloses) {
    // Replaces the two printers from SetUp, and must come before opening because the list is
    // filled on loading.
    print::installRecordingPrinters(std::vector<std::string>{});
    auto f = abrir();
    EXPECT_FALSE(f->Cmd(0).Enabled());
    EXPECT_TRUE(f->Cmd(1).Enabled());
}

// Escape and Return go through the cancel and default buttons of the real dialog, so this covers
// the whole path from key press to returned values.
TEST_F(Impresora, ThePagePrintingReceivesTheOptionsOrNothingOnCancel) {
    recordar("Localidad", "Bilbao");
    recordar("Interesado", "2");
    recordar("Impresora", "Impresora B");
    struct Caso {
        Qt::Key tecla;
        bool aceptado;
    };
    for (const Caso& c : {Caso{Qt::Key_Escape, false}, Caso{Qt::Key_Return, true}}) {
        SCOPED_TRACE(c.aceptado);
        // The call under test blocks while its dialog is open, so a timer running inside the
        // dialog's event loop has to press the key.
        QTimer espera;
        espera.setInterval(10);
        QObject::connect(&espera, &QTimer::timeout, [&] {
            QWidget* w = QApplication::activeModalWidget();
            // The dialog may not be up yet; the next tick, 10 ms later, tries again.
            if (!w) return;
            // Stopped before the key is sent, so the press happens once.
            espera.stop();
            QApplication::setActiveWindow(w);
            QWidget* foco = QApplication::focusWidget() ? QApplication::focusWidget() : w;
            QTest::keyClick(foco, c.tecla);
        });
        espera.start();
        // Marker values that a real result would not contain, so a cancel that wrote to an output
        // would show.
        std::string lugar = "-", fecha = "-", impresora = "-";
        int16_t copias = -1;
        EXPECT_EQ(clsImpresion().booRecuperarDatosImpresion("C", lugar, fecha, impresora, copias),
                  c.aceptado);
        if (c.aceptado) {
            EXPECT_EQ(lugar, "BILBAO");
            EXPECT_EQ(fecha, "17/12/2007");
            EXPECT_EQ(impresora, "Impresora B");
            // Matches the remembered "Interesado" count; the administration default of one is not
            // added to it.
            EXPECT_EQ(copias, 2);
        } else {
            EXPECT_EQ(lugar + fecha + impresora, "---");
            EXPECT_EQ(copias, -1);
        }
    }
    EXPECT_TRUE(box->shown().empty());
}

}  // namespace
}  // namespace korva::attached
