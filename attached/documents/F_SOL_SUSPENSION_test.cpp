// The suspension request of an appeal: the guarantee check, the stored request shown again,
// the amount reformatted on leaving its box, cancel.
#include "attached/documents/F_SOL_SUSPENSION.h"

#include <QApplication>

#include "attached/documents/cabeceras_testing.h"
#include "attached/documents/clsRecurso.h"
#include "common/ctlTextBox.h"
#include "platform/ui/controls.h"

namespace korva {
namespace {

namespace ui = platform::ui;
using attached::F_SOL_SUSPENSION;
using cabeceras_test::CabecerasTest;

// Each test starts with one appeal row already in the table, and the appeal object pointed at it.
class Suspension : public CabecerasTest {
protected:
    void SetUp() override {
        // A fatal failure in the base set-up stops here, before the insert can add a second,
        // misleading error.
        ASSERT_NO_FATAL_FAILURE(CabecerasTest::SetUp());
        // The appeal's row exists once its act appealed is stored.
        ejecutar("INSERT INTO RECURSO (SECUENCIA, CONCEPTO) VALUES (1, '110')");
        // Has to match the SECUENCIA inserted above, or the window would read and store against
        // another row.
        recurso.lngSecuencia = 1;
    }
    clsRecurso recurso;
};

TEST_F(Suspension, TheGuaranteeCheck) {
    struct Caso {
        const char* nombre;
        std::vector<int> marcadas;
        const char* importe;
        bool aceptado;
        const char* guardado;  // the four kinds and the amount as stored (a real number)
    };
    // Ticking a kind demands an amount above zero, but an amount alone is accepted. In the last
    // case kinds 1 and 2 give N|S|S|N, and 12000,75 typed with a comma is stored as 12000.75; a
    // refused case leaves all five columns null, hence four bare separators.
    const Caso casos[] = {
        {"a kind without an amount", {1}, "", false, "||||"},
        {"a kind with a zero amount", {0, 3}, "0", false, "||||"},
        {"an amount without a kind", {}, "500", true, "N|N|N|N|500.0"},
        {"nothing", {}, "", true, "N|N|N|N|"},
        {"two kinds with an amount", {1, 2}, "12000,75", true, "N|S|S|N|12000.75"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Clears the five columns so that a value stored by one case can't pass for the result of
        // the next.
        ejecutar(
            "UPDATE RECURSO SET DEPOSITO = NULL, AVAL = NULL, FIANZA = NULL, SEGURO = NULL, "
            "IMP_GARAN = NULL");
        F_SOL_SUSPENSION f;
        f.Inicializar(recurso, "C", false);
        f.Show();
        // The focus check below needs an active window, as Qt gives keyboard focus within the
        // active one.
        QApplication::setActiveWindow(f.window());
        for (int i : c.marcadas) f.chk(i).setValue(ui::vbChecked);
        f.txt(0).setText(c.importe);
        f.cmd_Click(0);
        EXPECT_EQ(f.booAceptar, c.aceptado);
        if (!c.aceptado) {
            EXPECT_EQ(boxes(), (std::vector<std::string>{
                                   "Recurso de reposición|Ha marcado una garantía: indique el "
                                   "importe garantizado:\nImporte garantizado"}));
            // The expected message is dropped here so that it does not count in the sinCajas call
            // further down.
            box->clear();
            EXPECT_TRUE(f.isLoaded());
            // Lets pending events run first, so that the focus is read once the move has taken
            // effect.
            ui::DoEvents();
            EXPECT_EQ(f.ActiveControl(), &f.txt(0));
            f.Unload();
        }
        sinCajas();
        EXPECT_EQ(leer("SELECT IFNULL(DEPOSITO, '') || '|' || IFNULL(AVAL, '') || '|' || "
                       "IFNULL(FIANZA, '') || '|' || IFNULL(SEGURO, '') || '|' || "
                       "IFNULL(IMP_GARAN, '') FROM RECURSO"),
                  c.guardado);
    }
}

TEST_F(Suspension, ReopenedItShowsTheStoredRequestAndCancelStoresNothing) {
    {
        F_SOL_SUSPENSION f;
        f.Inicializar(recurso, "C", false);
        f.Load();
        f.chk(3).setValue(ui::vbChecked);
        f.txt(0).setText("2500");
        // Called directly because the window is loaded but not shown, so no focus is really lost.
        f.txt_LostFocus(0);
        EXPECT_EQ(f.txt(0).Text(), "2.500,00");
        f.cmd_Click(0);
        EXPECT_TRUE(f.booAceptar);
    }
    F_SOL_SUSPENSION g;
    // Opened in the other language on purpose: the amount must read the same as under C.
    g.Inicializar(recurso, "E", false);
    g.Load();
    EXPECT_EQ(g.chk(3).Value().toLong(), ui::vbChecked);
    EXPECT_EQ(g.chk(0).Value().toLong(), ui::vbUnchecked);
    EXPECT_EQ(g.txt(0).Text(), "2.500,00");
    // The ticks are swapped before cancelling, so a cancel that stored anything would show as SN
    // instead of NS in the last query.
    g.chk(3).setValue(ui::vbUnchecked);
    g.chk(0).setValue(ui::vbChecked);
    g.cmd_Click(1);
    EXPECT_FALSE(g.booAceptar);
    EXPECT_FALSE(g.isLoaded());
    sinCajas();
    EXPECT_EQ(leer("SELECT DEPOSITO || SEGURO || '|' || IMP_GARAN FROM RECURSO"), "NS|2500.0");
}

}  // namespace
}  // namespace korva
