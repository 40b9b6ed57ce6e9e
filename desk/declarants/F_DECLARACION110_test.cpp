/*
 * Drives the return screen the way a user does, against the test scenario's database: a declarant
 * is inserted, a new or stored return of 2009 is put in the form's object set, and boxes are typed
 * into and left so that the form recomputes. Results are read from three sides: the captions on
 * screen, the message boxes collected by Cajas(), and the stored rows. Abrir has to succeed before
 * a test touches a control, and since its assertions only leave Abrir itself, the tests wrap it in
 * ASSERT_NO_FATAL_FAILURE.
 */
#include "desk/declarants/F_DECLARACION110.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "common/ctlTextBox.h"
#include "desk/declarants/clsDeclaracion.h"
#include "desk/declarants/clsDeclarante.h"
#include "desk/declarants/declarants_testing.h"
#include "dispatch/F_IMPRESORA.h"
#include "ledger/clsProcesadorFicheros.h"
#include "platform/fs/folders.h"
#include "platform/ui/controls.h"
#include "testing/real_print_run.h"

namespace korva {
namespace {

namespace ui = platform::ui;

// Holds one screen at a time. A test may open several in turn; the declarant rows and whatever was
// saved stay in the database between them.
class F_DECLARACION110Test : public declarants_test::Escenario {
protected:
    void SetUp() override {
        Escenario::SetUp();
        Ejecutar("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'GARCIA LOPEZ JUAN')");
        Ejecutar(
            "INSERT INTO DECLARANTES (NIF, GRAN_EMPRESA, ACT_CLA, ACT_EPI) VALUES "
            "('12345678Z', 'N', '1', '641')");
    }
    // The form goes before the scenario does, also when a test stopped halfway with the window
    // still open; otherwise its unload would run after the base fixture had been torn down.
    void TearDown() override {
        if (form && form->isLoaded()) form->Unload();
        form.reset();
        Escenario::TearDown();
    }

    // Opens the screen for a new return of that period, or for the stored return of that
    // counter.
    // The declarant is the one given, as the return list window hands it over, or one with
    // only its tax id and name.
    void Abrir(const std::string& p_strPeriodo, int32_t p_lngContador = 0,
               const std::string& p_strIdioma = "C",
               platform::CollectionPtr p_declarante = nullptr) {
        auto declarante =
            p_declarante
                ? p_declarante
                : objeto("DECLARANTE", {{"NIF", "12345678Z"}, {"NOMBRE", "GARCIA LOPEZ JUAN"}});
        auto dec = platform::Collection::make();
        if (p_lngContador == 0) {
            // Same order as the list window uses: the empty return is filled first, then the year
            // and period are set on top of it.
            ASSERT_TRUE(clsDeclaracion().booNueva(*dec));
            globals().objGestorObjetos->AsignarValor("DEC110", "EJERCICIO", int32_t{2009}, *dec);
            globals().objGestorObjetos->AsignarValor("DEC110", "PERIODO", p_strPeriodo, *dec);
        } else {
            // The year is fixed, so a stored return can be reopened here only if it belongs to
            // 2009 and to the period given.
            ASSERT_TRUE(
                clsDeclaracion().booBAS_MEM(*dec, *declarante, 2009, p_strPeriodo, p_lngContador));
        }
        // Assigning a new form destroys the previous one, so each call starts from a screen with
        // no state left over.
        form = std::make_unique<F_DECLARACION110>();
        form->strIdioma = p_strIdioma;
        form->booAlta = p_lngContador == 0;
        form->lngContador = p_lngContador;
        // Both objects are in the set before Show, because loading the screen already needs the
        // declarant and the return.
        form->colDatos->Add(declarante, "DECLARANTE");
        form->colDatos->Add(dec, "DEC110");
        form->Show();
        // Qt gives keyboard focus only to widgets of the active window, and the recomputation
        // depends on boxes losing focus; the pending events are then run so that activation has
        // taken effect.
        QApplication::setActiveWindow(form->window());
        ui::DoEvents();
        ASSERT_TRUE(form->booActivo);
    }

    // The cast is to a reference, so an index that is not a typed text box throws instead of
    // giving a null pointer.
    ctlTextBox& txt(int32_t i) { return dynamic_cast<ctlTextBox&>(form->control("txt", i)); }
    std::string Lbl(int32_t i) { return form->control("Lbl", i).Caption(); }

    // Typing alone recomputes nothing: the box must have the focus and then lose it. The focus
    // moves to box 1 afterwards, or to box 2 when box 1 was the one written, so that it really
    // leaves.
    void Escribir(int32_t i, const std::string& p_strTexto) {
        txt(i).SetFocus();
        txt(i).setText(p_strTexto);
        txt(i == 1 ? 2 : 1).SetFocus();
    }

    std::string Columna(const std::string& p_strCampo, int32_t p_lngContador) {
        return Valor("SELECT " + p_strCampo +
                     " FROM DECLARACION110 WHERE CONTADOR = " + std::to_string(p_lngContador));
    }

    std::unique_ptr<F_DECLARACION110> form;
};

TEST_F(F_DECLARACION110Test, ThePeriodAndItsDaysAreShownForAQuarterAndAMonth) {
    struct Case {
        const char *periodo, *idioma, *descripcion, *inicio, *fin;
    };
    // Quarters and months share one period field: "1T" runs from 1 January to 31 March, "02M"
    // covers February alone, which ends on the 28th in 2009. The dates are shown without leading
    // zeros, and the language changes only the description.
    const Case cases[] = {
        {"1T", "C", "Primer trimestre", "1/1/2009", "31/3/2009"},
        {"1T", "E", "Lehen hiruhilekoa", "1/1/2009", "31/3/2009"},
        {"02M", "C", "Febrero", "1/2/2009", "28/2/2009"},
        {"4T", "E", "Laugarren hiruhilekoa", "1/10/2009", "31/12/2009"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.periodo) + " " + c.idioma);
        ASSERT_NO_FATAL_FAILURE(Abrir(c.periodo, 0, c.idioma));
        EXPECT_EQ(Lbl(30), "12345678Z");
        EXPECT_EQ(Lbl(31), "GARCIA LOPEZ JUAN");
        EXPECT_EQ(Lbl(32), c.descripcion);
        EXPECT_EQ(Lbl(33), c.inicio);
        EXPECT_EQ(Lbl(34), c.fin);
        EXPECT_FALSE(form->control("Lbl", 32).Enabled());
        // The screen opens with the focus on the first box that can be typed in.
        EXPECT_EQ(form->ActiveControl(), &txt(1));
        EXPECT_EQ(Cajas(), std::vector<std::string>{});
        form.reset();
    }
}

TEST_F(F_DECLARACION110Test, LeavingAChangedBoxRecomputesTheTotalsOnScreen) {
    ASSERT_NO_FATAL_FAILURE(Abrir("1T"));
    // Worked totals: recipients 3 + 2 = 5, amounts 1000 + 500.50 = 1500.50, withholdings 150 + 25
    // = 175. The surcharge of 10 and the earlier result of -20 then bring the debt to 175 + 10 -
    // 20 = 165.
    Escribir(1, "3");
    EXPECT_EQ(Lbl(24), "3");
    Escribir(50, "2");
    Escribir(12, "1000");
    Escribir(51, "500,5");
    Escribir(23, "150");
    Escribir(52, "25");
    EXPECT_EQ(Lbl(24), "5");
    EXPECT_EQ(Lbl(25), "1.500,50");
    EXPECT_EQ(Lbl(26), "175,00");
    EXPECT_EQ(Lbl(27), "175,00");
    Escribir(34, "10");
    Escribir(35, "-20");
    EXPECT_EQ(Lbl(27), "165,00");
    // The typed "1000" comes back formatted because the whole screen is shown again from the
    // rebuilt return.
    EXPECT_EQ(txt(12).Text(), "1.000,00");
    // Leaving a box without a change leaves the screen as it is.
    form->control("Lbl", 24).setCaption("x");
    // The "x" is a marker: a recomputation would write the real total, 5, over it.
    txt(2).SetFocus();
    txt(3).SetFocus();
    EXPECT_EQ(Lbl(24), "x");
    EXPECT_EQ(Cajas(), std::vector<std::string>{});
}

// More recipients than the total's box holds: one box that says what is wrong, and no
// total shown that the box could not hold.
TEST_F(F_DECLARACION110Test, ARecipientTotalTooLargeForItsBoxIsReportedOnce) {
    ASSERT_NO_FATAL_FAILURE(Abrir("1T"));
    // 500,000,000 + 499,999,999 is exactly 999,999,999. The third box brings the sum to
    // 1,999,999,998, which still fits a 32-bit integer, so it is the box's nine digits that set
    // the limit.
    Escribir(1, "500000000");
    Escribir(2, "499999999");
    EXPECT_EQ(Cajas(), std::vector<std::string>{});
    EXPECT_EQ(Lbl(24), "999.999.999");  // the most its nine digits hold
    Escribir(3, "999999999");
    EXPECT_EQ(Cajas(), std::vector<std::string>{"Calcular: " + Mensaje("CLS", 21)});
    EXPECT_EQ(Lbl(24), "");  // a zero total shows empty
}

TEST_F(F_DECLARACION110Test, ANewReturnIsSavedWithANewCounterAndReopens) {
    // A return of another year and period already has counter 41, so the new one must get 42:
    // counters are not restarted for each year or period.
    Ejecutar(
        "INSERT INTO DECLARACION110 (NIF, EJERCICIO, PERIODO, CONTADOR) VALUES "
        "('12345678Z', 2008, '4T', 41)");
    ASSERT_NO_FATAL_FAILURE(Abrir("02M"));
    Escribir(1, "2");
    Escribir(12, "1000");
    Escribir(23, "150");
    form->control("chk", 0).setValue(ui::vbChecked);
    // Command 0 accepts, 1 closes without saving, 2 prints and 3 files.
    form->Cmd_Click(0);
    EXPECT_EQ(Cajas(), std::vector<std::string>{});
    EXPECT_TRUE(form->booAceptado);
    EXPECT_FALSE(form->booActivo);
    // The window is closed by now, but the form object is still alive, which is what lets a caller
    // read the saved set afterwards.
    ASSERT_TRUE(form->colDatosGrabados);
    auto grabada = form->colDatosGrabados->Item("DEC110").toCollection();
    EXPECT_EQ(grabada->Item("CONTADOR").toLong(), 42);
    EXPECT_EQ(Columna("PERIODO", 42), "02M");
    EXPECT_EQ(Columna("EJERCICIO", 42), "2009");
    // The form number follows the period: a monthly return is stored as 111.
    EXPECT_EQ(Columna("MODELO", 42), "111");
    EXPECT_EQ(Columna("TOTAL_RET", 42), "150");
    EXPECT_EQ(Columna("COMPLEMENTARIA", 42), "S");

    // The last print of the return is recorded outside the screen; saving it again keeps it.
    Ejecutar(
        "UPDATE DECLARACION110 SET FECHA = '15/03/2009', HORA = '10:20:30', "
        "DESTINO = 'P' WHERE CONTADOR = 42");
    ASSERT_NO_FATAL_FAILURE(Abrir("02M", 42));
    EXPECT_EQ(txt(1).Text(), "2");
    EXPECT_EQ(txt(12).Text(), "1.000,00");
    EXPECT_EQ(Lbl(26), "150,00");
    Escribir(23, "200");
    EXPECT_EQ(Lbl(27), "200,00");
    form->Cmd_Click(0);
    EXPECT_EQ(Cajas(), std::vector<std::string>{});
    EXPECT_TRUE(form->booAceptado);
    // The row of counter 41 and the one of 42: the second save updated its row and did not insert
    // another.
    EXPECT_EQ(Contar("DECLARACION110"), 2);
    EXPECT_EQ(Columna("TOTAL_RET", 42), "200");
    EXPECT_EQ(Columna("FECHA", 42), "15/03/2009");
    EXPECT_EQ(Columna("HORA", 42), "10:20:30");
    EXPECT_EQ(Columna("DESTINO", 42), "P");
}

TEST_F(F_DECLARACION110Test, AFailedValidationShowsTheErrorAndSavesNothing) {
    ASSERT_NO_FATAL_FAILURE(Abrir("1T"));
    Escribir(23, "150");  // withholdings without recipients or amounts
    form->Cmd_Click(0);
    EXPECT_EQ(Cajas().size(), 1u);
    EXPECT_FALSE(form->booAceptado);
    EXPECT_TRUE(form->booActivo);
    EXPECT_FALSE(form->colDatosGrabados);
    EXPECT_EQ(Contar("DECLARACION110"), 0);
    // The focus is on a box of the row the finding names.
    ui::Control* foco = form->ActiveControl();
    ASSERT_NE(foco, nullptr);
    EXPECT_EQ(foco->Name(), "txt");
    // A row's three boxes lie 11 indexes apart, so those of the first row are 1, 12 and 23, each
    // leaving 1 when divided by 11.
    EXPECT_EQ(foco->arrayIndex() % 11, 1) << foco->arrayIndex();

    // Closing after a refused accept must not save what was typed.
    form->Cmd_Click(1);
    EXPECT_FALSE(form->booActivo);
    EXPECT_EQ(Contar("DECLARACION110"), 0);
}

TEST_F(F_DECLARACION110Test, PrintAndFileAreOfferedAndEnterMovesOn) {
    ASSERT_NO_FATAL_FAILURE(Abrir("1T"));
    EXPECT_TRUE(form->control("Cmd", 2).Enabled());
    EXPECT_TRUE(form->control("Cmd", 3).Enabled());
    txt(1).SetFocus();
    // The key goes to the widget that has the focus, as a real key press would. The test asks only
    // that the focus leaves box 1, not where it lands.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QCoreApplication::sendEvent(QApplication::focusWidget(), &press);
    ui::DoEvents();
    EXPECT_NE(form->ActiveControl(), &txt(1));
}

// During a print run every control of the screen is disabled; afterwards each has its own
// state back and the focus is back on the screen. A run that ends without printing (the
// options cancelled) still leaves the command accepted.
TEST_F(F_DECLARACION110Test, PrintingDisablesTheScreenAndGivesEachControlItsStateBack) {
    ASSERT_NO_FATAL_FAILURE(Abrir("1T"));
    Escribir(1, "2");
    Escribir(12, "1000");
    Escribir(23, "150");
    // One control is disabled beforehand, so that giving back each state can be told apart from
    // simply enabling everything.
    form->control("chk", 0).setEnabled(false);
    std::vector<std::string> habilitados;
    int opciones = 0;
    // The second round shows that the first left the screen fit for another run.
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        habilitados.clear();
        // The hook runs while the options window is open, the moment when the screen has to be
        // disabled. It notes the controls still enabled and then cancels, without which the modal
        // window would keep the run waiting.
        ui::Form::modalShown() = [&](ui::Form& modal) {
            if (auto* dlg = dynamic_cast<F_IMPRESORA*>(&modal)) {
                ++opciones;
                for (const ui::Control* c : form->Controls())
                    if (c->widget() && c->widget()->isEnabled())
                        habilitados.push_back(c->Name() + std::to_string(c->arrayIndex()));
                dlg->Cmd(1).press();
            }
        };
        // Calling Cmd_Click directly does not move the focus as a mouse click would, so the button
        // is given it first.
        form->control("Cmd", 2).SetFocus();
        form->Cmd_Click(2);
        // The hook refers to local variables of this test and must be removed before they go out
        // of scope.
        ui::Form::modalShown() = nullptr;
        EXPECT_EQ(opciones, vez + 1);
        EXPECT_EQ(habilitados, std::vector<std::string>{});
        EXPECT_TRUE(form->booAceptado);
        EXPECT_FALSE(form->control("chk", 0).Enabled());
        EXPECT_TRUE(txt(12).Enabled());
        EXPECT_TRUE(form->control("Cmd", 3).Enabled());
        EXPECT_TRUE(txt(1).Enabled());
        // The focus is back on the screen, on the button that started the run.
        EXPECT_EQ(form->window()->focusWidget(), form->control("Cmd", 2).widget());
    }
}

// Printing from the screen, with the real print program, neither saves the return nor closes
// the screen. A new return printed before it is accepted has no row yet: nothing is recorded
// and no failure is shown. A saved return printed from its screen is recorded as printed.
TEST_F(F_DECLARACION110Test, PrintingANewReturnBeforeAcceptingItRecordsNothingAndShowsNoFailure) {
    // The fixture's declarant has only a few columns filled. It is replaced by a complete one,
    // stored through the declarant's own save and read back for each case.
    Ejecutar("DELETE FROM DECLARANTES");
    Ejecutar("DELETE FROM PERSONAS");
    ASSERT_TRUE(clsDeclarante().booMEM_BAS(
        *conjunto({{"DECLARANTE", objeto("DECLARANTE", declarants_test::kDeclaranteValido)}}), true,
        "C"));
    // The stored return starts without destination, date or time, so anything found there later
    // was written by the print run.
    Ejecutar(
        "INSERT INTO DECLARACION110 (NIF, EJERCICIO, PERIODO, CONTADOR, MODELO, RECARGO, "
        "DEUDA_TRIB, RENDIM_PROC_NUM, RENDIM_PROC_CANT, RENDIM_PROC_RET, TOTAL_NUM, TOTAL_CANT, "
        "TOTAL_RET) VALUES ('12345678Z', 2009, '1T', 1, '110', 0, 1800, 2, 12000, 1800, 2, "
        "12000, 1800)");
    korva::testing::ScopedEnv windir("KORVA_WINDIR", dir.str());
    platform::fs::setProgramFolder(dir.str());
    globals().objProcesadorFicheros = std::make_shared<clsProcesadorFicheros>();
    ASSERT_TRUE(globals().objProcesadorFicheros->booFormatos_Cargar(*globals().objBDLectura->Dtb,
                                                                    "MI_FORMATO_ENTRADA"));
    korva::testing::RealPrintRun impresion(dir.path());
    int opciones = 0;
    ui::Form::modalShown() = [&](ui::Form& modal) {
        if (auto* dlg = dynamic_cast<F_IMPRESORA*>(&modal)) {
            ++opciones;
            dlg->Cmd(0).press();
        }
    };
    struct Caso {
        const char* nombre;
        const char* periodo;
        int32_t contador;
        const char* registrada;  // the row's destination, date and time afterwards
    };
    // The order matters because both cases share one table row: the new return goes first, while
    // the stored one is still unprinted and must stay so.
    const Caso casos[] = {
        {"new", "2T", 0, ""},
        {"saved", "1T", 1, "P 15/04/2009 10:20:30"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto declarante = platform::Collection::make();
        ASSERT_TRUE(clsDeclarante().booBAS_MEM(*declarante, "12345678Z"));
        ASSERT_NO_FATAL_FAILURE(Abrir(c.periodo, c.contador, "C", declarante));
        if (c.contador == 0) {
            Escribir(1, "2");
            Escribir(12, "12000");
            Escribir(23, "1800");
        }
        // The previous output is removed, so the text found below can only come from this run.
        std::filesystem::remove(dir.path() / "impresos.pdf");
        Cajas();
        form->Cmd_Click(2);
        // The position of the case in the array plus one: the options window opens exactly once
        // per run.
        EXPECT_EQ(opciones, &c - casos + 1);
        EXPECT_EQ(Cajas(), std::vector<std::string>{});
        EXPECT_EQ(korva::testing::readFile(dir.str() + "/cajas_impresion.txt"), "");
        const std::string texto =
            korva::testing::commandOutput("pdftotext -layout '" + dir.str() + "/impresos.pdf' -");
        EXPECT_NE(texto.find("12.000,00"), std::string::npos) << texto;
        EXPECT_TRUE(form->booAceptado);
        EXPECT_TRUE(form->booActivo);
        EXPECT_FALSE(form->colDatosGrabados);
        // Printing the new return has not inserted it; the one row is the stored return.
        EXPECT_EQ(Contar("DECLARACION110"), 1);
        EXPECT_EQ(Valor("SELECT DESTINO || ' ' || FECHA || ' ' || HORA FROM DECLARACION110"),
                  c.registrada);
        form->Cmd_Click(1);
        EXPECT_FALSE(form->booActivo);
    }
    ui::Form::modalShown() = nullptr;
}

TEST_F(F_DECLARACION110Test, CaptionsComeInTheScreensLanguage) {
    struct Case {
        const char *idioma, *recargo, *aceptar;
    };
    const Case cases[] = {{"C", "Recargo", "&Aceptar"}, {"E", "Errekargua", "&Onartu"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.idioma);
        ASSERT_NO_FATAL_FAILURE(Abrir("1T", 0, c.idioma));
        // Label 17 is the caption of the surcharge box.
        EXPECT_EQ(Lbl(17), c.recargo);
        EXPECT_EQ(form->control("Cmd", 0).Caption(), c.aceptar);
        form.reset();
    }
}

}  // namespace
}  // namespace korva
