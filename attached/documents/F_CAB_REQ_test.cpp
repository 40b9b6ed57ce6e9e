// The header of an answer to a requirement, on a copy of the attached documents' database:
// a new and a stored document, the three lists following each other, accept, cancel and the
// refusals.
#include "attached/documents/F_CAB_REQ.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <functional>

#include "attached/documents/cabeceras_testing.h"
#include "attached/documents/clsRequerimiento.h"
#include "common/ctlTextBox.h"
#include "platform/ui/controls.h"

namespace korva {
namespace {

namespace ui = platform::ui;
using attached::F_CAB_REQ;
using cabeceras_test::CabecerasTest;
using Lista = std::vector<std::string>;

class CabeceraRequerimiento : public CabecerasTest {
protected:
    // A requirement with a body handed in and the one concept 110.
    void prepararConOrgano(clsRequerimiento& d) {
        preparar(d, 1, "HACIENDA FORAL", {"110 Retenciones del trabajo"});
    }
    // The window shown as the active one, with the focus in its number box.
    static void mostrarEnNumero(F_CAB_REQ& f) {
        f.Show();
        QApplication::setActiveWindow(f.window());
        f.txt(2).SetFocus();
        ui::DoEvents();
    }
};

TEST_F(CabeceraRequerimiento, ANewHeaderIsInsertedThenUpdatedAndReopened) {
    clsRequerimiento d;
    prepararConOrgano(d);
    F_CAB_REQ f;
    f.Inicializar(d, "C", "110", true);
    f.Load();
    // The body handed in, locked; the concept, the current exercise, the first period.
    EXPECT_EQ(f.txt(0).Text(), "HACIENDA FORAL");
    EXPECT_FALSE(f.txt(0).Enabled());
    EXPECT_TRUE(f.txt(2).Enabled());
    EXPECT_EQ(elegida(f.cbo(0)), "110 Retenciones del trabajo");
    EXPECT_EQ(entradas(f.cbo(1)), (Lista{"2007", "2008"}));
    EXPECT_EQ(elegida(f.cbo(1)), "2008");
    ASSERT_EQ(f.cbo(2).ListCount(), 4);
    EXPECT_EQ(elegida(f.cbo(2)), "Primer trimestre");
    EXPECT_EQ(f.periodo(), "2");
    sinCajas();

    f.txt(2).setText("REQ-7");
    f.cbo(2).setListIndex(1);
    EXPECT_EQ(f.periodo(), "3");
    f.cmd_Click(0);
    sinCajas();
    EXPECT_TRUE(f.booAceptar);
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(leer("SELECT CONCEPTO || '|' || EJERCICIO || '|' || PERIODO || '|' || DES_PERIODO "
                   "|| '|' || ORGANO || '|' || NUM_REQUERIMIENTO FROM REQUERIMIENTO WHERE "
                   "SECUENCIA = 1"),
              "110 Retenciones del trabajo|2008|3|Segundo trimestre|HACIENDA FORAL|REQ-7");

    // Opened again, in Basque and with another body handed in: the stored header is shown
    // and the same choice saved changes only the period's text.
    d.strOrgano = "BESTE ORGANO BAT";
    F_CAB_REQ g;
    g.Inicializar(d, "E", "110", false);
    g.Load();
    EXPECT_EQ(g.txt(0).Text(), "HACIENDA FORAL");
    EXPECT_EQ(g.txt(2).Text(), "REQ-7");
    EXPECT_EQ(elegida(g.cbo(1)), "2008");
    EXPECT_EQ(elegida(g.cbo(2)), "Bigarren hiruhilekoa");
    g.cmd_Click(0);
    sinCajas();
    EXPECT_TRUE(g.booAceptar);
    EXPECT_EQ(leer("SELECT COUNT(*) || '|' || MAX(DES_PERIODO) || '|' || MAX(ORGANO) || '|' || "
                   "MAX(PERIODO) FROM REQUERIMIENTO"),
              "1|Bigarren hiruhilekoa|HACIENDA FORAL|3");
}

TEST_F(CabeceraRequerimiento, TheListsFollowEachOther) {
    clsRequerimiento d;
    preparar(d, 1, "", {"110 Retenciones del trabajo", "111 Otras retenciones"}, true);
    F_CAB_REQ f;
    f.Inicializar(d, "C", "", true);
    f.Load();
    EXPECT_EQ(entradas(f.cbo(1)), (Lista{"2007", "2008"}));
    // Another exercise refills the periods and keeps the period chosen.
    f.cbo(2).setListIndex(3);
    EXPECT_EQ(f.periodo(), "5");
    f.cbo(1).setListIndex(0);
    EXPECT_EQ(f.ejercicio(), "2007");
    EXPECT_EQ(f.cbo(2).ListCount(), 4);
    EXPECT_EQ(elegida(f.cbo(2)), "Cuarto trimestre");
    EXPECT_EQ(f.periodo(), "5");
    // The same concept again changes nothing.
    f.cbo(2).setListIndex(2);
    f.cbo(0).setListIndex(0);
    EXPECT_EQ(f.ejercicio(), "2007");
    EXPECT_EQ(f.periodo(), "4");
    // Another concept brings its model's exercises and months.
    f.cbo(0).setListIndex(1);
    EXPECT_EQ(f.concepto(), "111 Otras retenciones");
    EXPECT_EQ(entradas(f.cbo(1)), (Lista{"2008"}));
    EXPECT_EQ(f.ejercicio(), "2008");
    ASSERT_EQ(f.cbo(2).ListCount(), 12);
    EXPECT_EQ(elegida(f.cbo(2)), "Enero");
    EXPECT_EQ(f.periodo(), std::to_string(f.cbo(2).ItemData(0)));
    sinCajas();
    // Leaving a box selects the held choice again.
    f.txt(2).setText("  R-1 ");
    f.txt_LostFocus(2);
    EXPECT_EQ(f.txt(2).Text(), "R-1");
    EXPECT_EQ(elegida(f.cbo(0)), "111 Otras retenciones");
    EXPECT_EQ(elegida(f.cbo(2)), "Enero");
    sinCajas();
}

TEST_F(CabeceraRequerimiento, EnterInTheNumberBoxMovesToTheConceptList) {
    clsRequerimiento d;
    prepararConOrgano(d);
    F_CAB_REQ f;
    f.Inicializar(d, "C", "110", true);
    mostrarEnNumero(f);
    ASSERT_EQ(f.ActiveControl(), &f.txt(2));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QCoreApplication::sendEvent(QApplication::focusWidget(), &press);
    ui::DoEvents();
    EXPECT_EQ(f.ActiveControl(), &f.cbo(0));
    f.Unload();
    sinCajas();
}

TEST_F(CabeceraRequerimiento, CancelStoresNothing) {
    clsRequerimiento d;
    prepararConOrgano(d);
    F_CAB_REQ f;
    f.Inicializar(d, "C", "110", true);
    f.Load();
    f.txt(2).setText("REQ-9");
    f.cmd_Click(1);
    EXPECT_FALSE(f.booAceptar);
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(leer("SELECT COUNT(*) FROM REQUERIMIENTO"), "0");
    sinCajas();
}

TEST_F(CabeceraRequerimiento, RefusalsStoreNothingAndKeepTheWindowOpen) {
    struct Caso {
        const char* nombre;
        std::function<void(CabecerasTest&, clsRequerimiento&)> preparar;
        // "title|text" of every box, from the window's opening to its accept; {ref} stands for
        // the reference database's path.
        Lista cajas;
        int foco;  // the list that takes the focus; -1: it stays in the number box
    };
    const std::string sinReferencia = "|Falta pasar el parámetro de la base de datos";
    const Caso casos[] = {
        {"no reference database",
         [](CabecerasTest&, clsRequerimiento& d) { d.strBDProgramaAyuda.clear(); },
         {sinReferencia, "Contestación a requerimiento|Falta un dato obligatorio:\nEjercicio"},
         1},
        {"a reference database that cannot be opened",
         [](CabecerasTest&, clsRequerimiento& d) { d.strBDProgramaAyuda += ".falta"; },
         {"Base de Datos|Could not find file '{ref}.falta'.",
          "Contestación a requerimiento|Falta un dato obligatorio:\nEjercicio"},
         1},
        {"no concepts offered",
         [](CabecerasTest&, clsRequerimiento& d) { d.colConceptos->Clear(); },
         {"Contestación a requerimiento|Falta un dato obligatorio:\nConcepto impositivo"},
         0},
        {"the number is taken",
         [](CabecerasTest& t, clsRequerimiento&) {
             t.ejecutar("INSERT INTO REQUERIMIENTO (SECUENCIA, CONCEPTO) VALUES (1, 'X')");
         },
         {"KVO|Ya existe un documento guardado con este número. Cierre el documento y vuelva a "
          "abrirlo para obtener un número nuevo."},
         -1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ejecutar("DELETE FROM REQUERIMIENTO");
        clsRequerimiento d;
        prepararConOrgano(d);
        c.preparar(*this, d);
        box->clear();
        F_CAB_REQ f;
        f.Inicializar(d, "C", "110", true);
        mostrarEnNumero(f);
        // Without a usable reference database the exercises and periods stay empty.
        EXPECT_EQ(f.cbo(1).ListCount() == 0, c.cajas.size() > 1);
        f.cmd_Click(0);
        Lista esperadas = c.cajas;
        for (auto& e : esperadas)
            if (auto n = e.find("{ref}"); n != std::string::npos) e.replace(n, 5, referencia);
        EXPECT_EQ(boxes(), esperadas);
        box->clear();
        ui::DoEvents();
        EXPECT_EQ(f.ActiveControl(), c.foco < 0 ? static_cast<ui::Control*>(&f.txt(2))
                                                : static_cast<ui::Control*>(&f.cbo(c.foco)));
        EXPECT_FALSE(f.booAceptar);
        EXPECT_TRUE(f.isLoaded());
        EXPECT_EQ(leer("SELECT COUNT(*) FROM REQUERIMIENTO WHERE CONCEPTO <> 'X'"), "0");
        f.Unload();
    }
}

}  // namespace
}  // namespace korva
