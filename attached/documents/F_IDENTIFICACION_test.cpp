// The identification of an appeal's act appealed: exactly one kind of act, the body typed
// when the main program gave none, the number and the amount stored and shown again.
#include "attached/documents/F_IDENTIFICACION.h"

#include "attached/documents/cabeceras_testing.h"
#include "attached/documents/clsRecurso.h"
#include "common/ctlTextBox.h"
#include "platform/ui/controls.h"

namespace korva {
namespace {

namespace ui = platform::ui;
using attached::F_IDENTIFICACION;
using cabeceras_test::CabecerasTest;

// Adds nothing to the shared fixture; it only gives these tests their own suite name.
class Identificacion : public CabecerasTest {};

// Runs the window once for each set of ticks. None and two are rejected, while a single tick is
// accepted at the first, fifth and last position.
TEST_F(Identificacion, ExactlyOneKindOfActIsAccepted) {
    struct Caso {
        std::vector<int> marcadas;
        bool aceptado;
    };
    const Caso casos[] = {{{}, false}, {{0, 3}, false}, {{0}, true}, {{6}, true}, {{4}, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(::testing::PrintToString(c.marcadas));
        // The queries below read RECURSO without a WHERE, so a row left by an earlier round would
        // spoil them.
        ejecutar("DELETE FROM RECURSO");
        clsRecurso d;
        preparar(d, 1, "HACIENDA FORAL", {"110 Retenciones del trabajo"});
        F_IDENTIFICACION f;
        f.Inicializar(d, "C", "110", true);
        f.Load();
        for (int i : c.marcadas) f.chk(i).setValue(ui::vbChecked);
        f.cmd_Click(0);
        EXPECT_EQ(f.booAceptar, c.aceptado);
        if (c.aceptado) {
            sinCajas();
            // The columns are joined in the order of the tick box indexes, so the expected text is
            // seven N with an S at the ticked index. Ticking box 4 gives NNNNSNN, where the S is
            // COMPENSA.
            EXPECT_EQ(leer("SELECT LIQ_ING_DEV || PROV_APRE || EMBARGOS || VALORACION || "
                           "COMPENSA || SANCION || OTROS FROM RECURSO"),
                      std::string(7, 'N').replace(c.marcadas[0], 1, "S"));
        } else {
            // A rejected accept shows one message, stores no row and leaves the window loaded,
            // which is why this branch has to unload it.
            EXPECT_EQ(
                boxes(),
                (std::vector<std::string>{"Recurso de reposición|Marque un único acto recurrido"}));
            // The next rejected round expects exactly one message, so this one must not remain in
            // the list.
            box->clear();
            EXPECT_TRUE(f.isLoaded());
            EXPECT_EQ(leer("SELECT COUNT(*) FROM RECURSO"), "0");
            f.Unload();
        }
    }
}

TEST_F(Identificacion, TheTypedBodyNumberAndAmountAreStoredAndShownAgain) {
    clsRecurso d;
    preparar(d, 2, "", {"110 Retenciones del trabajo"});
    {
        // The inner block destroys the first window before the second is opened on the same
        // document.
        F_IDENTIFICACION f;
        f.Inicializar(d, "C", "110", true);
        f.Load();
        // No body handed in: the box can be typed.
        EXPECT_TRUE(f.txt(0).Enabled());
        f.txt(0).setText("SERVICIO DE RECAUDACIÓN");
        f.txt(1).setText("L-2008/77");
        f.txt(4).setText("1234,5");
        // Setting the text from code does not move the focus, so the handler is called directly to
        // turn 1234,5 into 1.234,50.
        f.txt_LostFocus(4);
        EXPECT_EQ(f.txt(4).Text(), "1.234,50");
        EXPECT_EQ(elegida(f.cbo(1)), "2008");
        f.chk(5).setValue(ui::vbChecked);
        f.cmd_Click(0);
        sinCajas();
        EXPECT_TRUE(f.booAceptar);
    }
    // The amount is stored as the plain number 1234.5, without the grouping shown in the box.
    EXPECT_EQ(
        leer("SELECT ORGANO || '|' || NUM_LIQUIDACION || '|' || IMPORTE_ACTO || '|' || "
             "SANCION || '|' || EJERCICIO || '|' || PERIODO FROM RECURSO WHERE SECUENCIA = 2"),
        "SERVICIO DE RECAUDACIÓN|L-2008/77|1234.5|S|2008|2");
    // Reopened with a body handed in: the stored body stays, locked.
    d.strOrgano = "HACIENDA FORAL";
    F_IDENTIFICACION g;
    g.Inicializar(d, "E", "110", false);
    g.Load();
    EXPECT_EQ(g.txt(0).Text(), "SERVICIO DE RECAUDACIÓN");
    EXPECT_FALSE(g.txt(0).Enabled());
    EXPECT_EQ(g.txt(1).Text(), "L-2008/77");
    EXPECT_EQ(g.txt(4).Text(), "1.234,50");
    EXPECT_EQ(g.chk(5).Value().toLong(), ui::vbChecked);
    EXPECT_EQ(g.chk(0).Value().toLong(), ui::vbUnchecked);
    // The period stored as 2 is shown with its Basque text, because this window was opened in
    // language E.
    EXPECT_EQ(elegida(g.cbo(2)), "Lehen hiruhilekoa");
    // Button 1 closes the window without setting booAceptar.
    g.cmd_Click(1);
    sinCajas();
    EXPECT_FALSE(g.booAceptar);
}

}  // namespace
}  // namespace korva
