/*
 * Checks the selection rules, the error tree groups and the payment form handling of
 * ClsPresentacion. The selection tests build rows or object sets in memory, run the check and
 * translate the resulting texts back into message numbers. The tests that open forms start a timer
 * first, because the call under test does not return until the form is closed; the timer's
 * callback then plays the user. Where bank data is saved, the test inserts the person and
 * declarant beforehand and reads the account back with a query.
 */
#include <gtest/gtest.h>

#include <QTimer>

#include "checks/clsListaErrores.h"
#include "desk/presentacion/ClsObjGrabarDatosBanco.h"
#include "desk/presentacion/ClsPresentacion.h"
#include "desk/presentacion/presentacion_testing.h"
#include "dispatch/F_CAMBIARFP.h"
#include "dispatch/clsArbolErrores.h"
#include "dispatch/clsGesPresentacion.h"
#include "platform/ui/controls.h"

namespace korva {
namespace {

using platform::Collection;
using platform::CollectionPtr;
using platform::Currency;
using platform::Variant;

class SeleccionPresentacion : public presentacion_test::Escenario {
protected:
    // The field order matters, since the case tables fill it by position. Values are text, as the
    // row check reads them.
    struct Fila {
        const char* nif;
        const char* ejercicio;
        const char* periodo;
        const char* modelo;
        const char* recargo;
    };
    // Each row is keyed by column name and the rows themselves are added without a key, because
    // booValidarSeleccion reaches them by number.
    static CollectionPtr filas(std::initializer_list<Fila> p_filas) {
        auto s = Collection::make();
        for (const auto& f : p_filas) {
            auto c = Collection::make();
            c->Add(Variant(f.nif), "NIF");
            c->Add(Variant(f.ejercicio), "EJERCICIO");
            c->Add(Variant(f.periodo), "PERIODO");
            c->Add(Variant(f.modelo), "MODELO");
            c->Add(Variant(f.recargo), "RECARGO");
            s->Add(Variant(c));
        }
        return s;
    }
    // The message numbers that the check adds, in order.
    std::vector<int> mensajes(Collection& p_colDatos, const char* p_strTipo,
                              bool p_booPantalla = false) {
        Collection errores;
        std::string tipo = p_strTipo;
        const bool r = p.booValidarSeleccion(p_colDatos, tipo, errores, p_booPantalla);
        std::vector<int> numeros;
        for (int32_t i = 1; i <= errores.Count(); ++i) {
            const std::string texto = errores.Item(i).toString();
            // A text that matches none of these numbers is left out of the result. A new message
            // in the check needs its number added here.
            for (int n : {10, 11, 13, 14, 16, 18})
                if (texto == Mensaje("VAL", n)) numeros.push_back(n);
        }
        // Ties the return value to the messages: true must come with none and false with at least
        // one.
        EXPECT_EQ(r, errores.Count() == 0);
        // Catches a text that matched no number, or more than one, which would otherwise distort
        // the list.
        EXPECT_EQ(static_cast<int32_t>(numeros.size()), errores.Count());
        return numeros;
    }
    ClsPresentacion p;
};

// Runs the row mode of the check, with p_booPantalla left at false.
TEST_F(SeleccionPresentacion, SelectionWindowChecksByMode) {
    struct Caso {
        const char* nombre;
        const char* tipo;
        std::initializer_list<Fila> filas;
        std::vector<int> esperados;
    };
    // In "years and models differ" the period is the same, so two of the three common fields fail
    // and 13 appears twice. In the case with A and B both repeated, the check stops at the second
    // A, hence a single 16. The surcharges 3 and 4 pass because that check needs exactly one row,
    // and 0.004 passes because it rounds to zero.
    const Caso casos[] = {
        {"empty filing run", "I", {}, {10}},
        {"empty print run", "P", {}, {10}},
        {"print run mixes everything",
         "P",
         {{"A", "2008", "1T", "110", "5"}, {"A", "2009", "2T", "111", "0"}},
         {}},
        {"years and models differ",
         "I",
         {{"A", "2008", "1T", "110", "0"}, {"B", "2009", "1T", "111", "0"}},
         {13, 13}},
        {"a declarant twice, not neighbours",
         "I",
         {{"A", "2008", "1T", "110", "0"},
          {"B", "2008", "1T", "110", "0"},
          {" A ", "2008", "1T", "110", "0"}},
         {16}},
        {"two repeated declarants give one message",
         "I",
         {{"A", "2008", "1T", "110", "0"},
          {"A", "2008", "1T", "110", "0"},
          {"B", "2008", "1T", "110", "0"},
          {"B", "2008", "1T", "110", "0"}},
         {16}},
        {"surcharge of one return", "I", {{"A", "2008", "1T", "110", "12.50"}}, {14}},
        {"surcharge below a cent", "I", {{"A", "2008", "1T", "110", "0.004"}}, {}},
        {"surcharges of two returns are not checked",
         "I",
         {{"A", "2008", "1T", "110", "3"}, {"B", "2008", "1T", "110", "4"}},
         {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(mensajes(*filas(c.filas), c.tipo), c.esperados);
    }
    EXPECT_TRUE(Cajas().empty());
}

TEST_F(SeleccionPresentacion, AFilingFileHoldsAtMostAHundredReturns) {
    // The two sizes stand on either side of the limit.
    for (int n : {100, 101}) {
        SCOPED_TRACE(n);
        auto s = Collection::make();
        for (int i = 0; i < n; ++i) {
            auto c = Collection::make();
            // Distinct declarants keep message 16 out, and the equal year, period and model below
            // keep 13 out, so 11 is the one message that can appear. RECARGO is left out because
            // it is read for a single row only.
            c->Add(Variant("N" + std::to_string(i)), "NIF");
            c->Add(Variant("2008"), "EJERCICIO");
            c->Add(Variant("1T"), "PERIODO");
            c->Add(Variant("110"), "MODELO");
            s->Add(Variant(c));
        }
        EXPECT_EQ(mensajes(*s, "I"), n == 100 ? std::vector<int>{} : std::vector<int>{11});
    }
}

// Runs the screen mode of the check, where the data is a set keyed by object name instead of a
// list of rows.
TEST_F(SeleccionPresentacion, AReturnsWindowChecksOnlyAFilingRun) {
    struct Caso {
        const char* nombre;
        const char* tipo;
        double recargo;
        const char* aplazamiento;
        const char* deuda;
        std::vector<int> esperados;
    };
    // The print case carries a surcharge and both marks, so it passes only because its type is not
    // "I". In the second case 14 comes before 18, as the surcharge step runs first.
    const Caso casos[] = {
        {"print run passes", "P", 5, "S", "S", {}},
        {"surcharge and deferral", "I", 5, "S", "N", {14, 18}},
        {"debt acknowledged", "I", 0, "N", "S", {18}},
        {"lower-case s passes", "I", 0, "s", "N", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // DEC110 is enough, since the screen mode reads no other object.
        auto set =
            conjunto({{"DEC110", objeto("DEC110", {{"RECARGO", Currency::fromDouble(c.recargo)},
                                                   {"APLAZAMIENTO", c.aplazamiento},
                                                   {"DEUDA", c.deuda}})}});
        EXPECT_EQ(mensajes(*set, c.tipo, true), c.esperados);
    }
}

TEST_F(SeleccionPresentacion, FailingDeclarantsGetAGroupEachInTheErrorTree) {
    clsGesPresentacion g;
    g.objArbolErrores->Inicializar();
    // The declarant has just a NIF, so its validation fails and fills the error list that the tree
    // needs.
    auto set = juego({{"NIF", "12345678Z"}}, {});
    // The numbers are not consecutive, which shows that the keys come from the group number and
    // not from the position in the tree.
    for (int k : {2, 5}) {
        auto lista = globals().objGestorErrores->objCrearListaErrores();
        // An assertion and not an expectation: without a failed validation the rest of the test
        // would prove nothing.
        ASSERT_FALSE(globals().objGestorValidaciones->booValidarDeclarante(
            *set->Item("DECLARANTE").toCollection(), *lista));
        p.MostrarMensajesError(g, *lista, "12345678Z", "NOMBRE " + std::to_string(k), k);
    }
    EXPECT_TRUE(Cajas().empty());
    ASSERT_EQ(g.objArbolErrores->colErrores->Count(), 2);
    EXPECT_EQ(g.objArbolErrores->colErrores->Key(1), "K_2");
    EXPECT_EQ(g.objArbolErrores->colErrores->Key(2), "K_5");
    EXPECT_GT(g.objArbolErrores->lngNumErrores, 0);
}

TEST_F(SeleccionPresentacion, PaymentFormCountsOnlyReturnsToPay) {
    auto s = Collection::make();
    // The first two rows count as direct debit, the third as payment letter because its entity is
    // blank, and the fourth in neither because its debt is 0.
    const std::pair<const char*, const char*> casos[] = {
        {"10.5", "2095"}, {"3", "0049"}, {"7", "  "}, {"0", "2095"}};
    for (const auto& [deuda, entidad] : casos) {
        auto c = Collection::make();
        c->Add(Variant(deuda), "DEUDA_TRIB");
        c->Add(Variant(entidad), "ENTIDAD");
        s->Add(Variant(c));
    }
    // Starting at -1 proves the reset: without it the totals would end at 1 and 0 instead of 2 and
    // 1.
    int32_t domiciliadas = -1, cartas = -1;
    p.CalcularFormaPago(domiciliadas, cartas, *s);
    EXPECT_EQ(domiciliadas, 2);
    EXPECT_EQ(cartas, 1);
}

// Uses the saver on its own, without a form, and checks what reaches the table.
TEST_F(SeleccionPresentacion, BankDataSaverWritesTheDeclarantsAccount) {
    Ejecutar("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'A')");
    Ejecutar("INSERT INTO DECLARANTES (NIF) VALUES ('12345678Z')");
    ClsObjGrabarDatosBanco s;
    s.strNif = "12345678Z";
    s.strEntidad = "2095";
    s.strSucursal = "0001";
    s.strDC = "12";
    // The apostrophe checks that a quote in the account reaches the table unchanged and does not
    // break the statement.
    s.strCuenta = "O'1234567";
    EXPECT_TRUE(s.booMEM_BAS());
    // Joining the four parts with hyphens checks in one comparison that each landed in its own
    // column.
    EXPECT_EQ(Valor("SELECT ENTIDAD || '-' || SUCURSAL || '-' || DC || '-' || CUENTA FROM "
                    "DECLARANTES WHERE NIF = '12345678Z'"),
              "2095-0001-12-O'1234567");
    EXPECT_TRUE(Cajas().empty());
}

TEST_F(SeleccionPresentacion, PaymentNoticeOfASingleFilingReturn) {
    Ejecutar("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'A')");
    Ejecutar("INSERT INTO DECLARANTES (NIF) VALUES ('12345678Z')");
    struct Caso {
        const char* nombre;
        double deuda;
        int boton;  // -1: the notice must not show; 0 accept; 2 cancel; 1 change, then accept
        bool cancelado;
        const char* entidad;
    };
    const Caso casos[] = {
        {"nothing to pay", 0, -1, false, ""},
        {"cancelled", 10, 2, true, ""},
        {"accepted as it is", 10, 0, false, ""},
        {"changed to direct debit", 10, 1, false, "2095"},
    };
    // The callback stands in for the user in the change dialog: it picks option 0, fills entity,
    // branch, check digits and account in that order, and accepts. It is set through a static
    // function, so it outlasts each form and must be cleared at the end of the test.
    F_AVISOFORMAPAGO::setAlCambiar([](F_CAMBIARFP& f) {
        f.Opt(0).setValue(Variant(true));
        f.Opt_Click(0);
        const char* datos[4] = {"2095", "0001", "16", "1234567890"};
        for (int i = 0; i < 4; ++i) f.Txt(i).setText(datos[i]);
        f.cmd_Click(0);
    });
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        clsGesPresentacion g;
        auto set = juego({{"NIF", "12345678Z"}}, {{"DEUDA_TRIB", Currency::fromDouble(c.deuda)}});
        int vistos = 0;
        QTimer t;
        t.setInterval(20);
        // AvisoInternetDatosBancarios blocks while the notice is open, so the buttons have to be
        // pressed from a timer that fires in the meantime.
        QObject::connect(&t, &QTimer::timeout, [&] {
            // Until the notice is on screen a tick does nothing; in the case without debt it
            // should stay that way and vistos remains 0.
            if (!g.frmAvisoCartaPago->isModal()) return;
            ++vistos;
            // The declarant was built without bank data, so its four parts add up to 0.
            EXPECT_FALSE(g.frmAvisoCartaPago->booDomiciliacion);
            // Changing does not close the notice by itself; it still needs the accept button, 0,
            // pressed next.
            if (c.boton == 1) g.frmAvisoCartaPago->Cmd_Click(1);
            g.frmAvisoCartaPago->Cmd_Click(c.boton == 1 ? 0 : c.boton);
        });
        t.start();
        // Both start as false because the case with nothing to pay leaves them untouched and
        // expects false.
        bool cancelado = false, modificado = false;
        p.AvisoInternetDatosBancarios(g, *set, cancelado, modificado, nullptr);
        EXPECT_EQ(vistos, c.boton < 0 ? 0 : 1);
        EXPECT_EQ(cancelado, c.cancelado);
        EXPECT_EQ(modificado, c.boton == 1);
        auto declarante = set->Item("DECLARANTE").toCollection();
        // In memory the entity changes in the last case alone; cancelling, or accepting without a
        // change, leaves it empty.
        EXPECT_EQ(declarante->Item("ENTIDAD").toString(), c.entidad);
        if (c.boton == 1) {
            EXPECT_EQ(declarante->Item("CUENTA").toString(), "1234567890");
            EXPECT_EQ(Valor("SELECT ENTIDAD FROM DECLARANTES"), "2095");  // saved by the dialog
        }
    }
    // Removes the callback so that it doesn't act on change dialogs opened by later tests.
    F_AVISOFORMAPAGO::setAlCambiar({});
    for (const auto& caja : Cajas()) ADD_FAILURE() << caja;
}

TEST_F(SeleccionPresentacion, ChangingThePaymentFormOfASelectedRow) {
    clsGesPresentacion g;
    QTimer t;
    t.setInterval(20);
    int vistos = 0;
    // Starts as true, so the final check passes only if the timer really read false from the
    // dialog.
    bool domiciliacion = true;
    // As in the notice test, the dialog blocks its caller, so the timer records its state and
    // cancels it.
    QObject::connect(&t, &QTimer::timeout, [&] {
        if (!g.frmCambiarFP->isModal()) return;
        ++vistos;
        domiciliacion = g.frmCambiarFP->booDomiciliacion;
        g.frmCambiarFP->cmd_Click(1);  // cancel
    });
    t.start();
    // The row has no branch, check digits or NIF; booModificarFormaPago reads those as empty text.
    auto fila = Collection::make();
    fila->Add(Variant("0"), "DEUDA_TRIB");
    fila->Add(Variant("0000"), "ENTIDAD");
    fila->Add(Variant("1234567890"), "CUENTA");
    EXPECT_TRUE(p.booModificarFormaPago(g, *fila));  // nothing to pay: nothing to change
    EXPECT_EQ(vistos, 0);
    // Only the debt changes, so the same row now takes the dialog path, and the cancel turns the
    // result to false.
    fila->Item("DEUDA_TRIB") = Variant("25.10");
    EXPECT_FALSE(p.booModificarFormaPago(g, *fila));
    EXPECT_EQ(vistos, 1);
    EXPECT_FALSE(domiciliacion);  // entity 0000 pays by payment letter here
}

}  // namespace
}  // namespace korva
