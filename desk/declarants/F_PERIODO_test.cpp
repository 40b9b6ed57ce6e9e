// The period dialog, offscreen, on copies of the staged databases.
#include "desk/declarants/F_PERIODO.h"

#include <gtest/gtest.h>

#include "desk/declarants/declarants_testing.h"
#include "platform/core/date.h"
#include "platform/ui/controls.h"

namespace korva {
namespace {

namespace ui = platform::ui;

// Declarant 11111111H with a first-quarter return (counter 1) of 2009.
class PeriodoTest : public declarants_test::Escenario {
protected:
    void SetUp() override {
        declarants_test::Escenario::SetUp();
        platform::setClock([] { return platform::Date::fromParts(2009, 5, 12); });
        Ejecutar("INSERT INTO PERSONAS (NIF) VALUES ('11111111H')");
        Ejecutar("INSERT INTO DECLARANTES (NIF) VALUES ('11111111H')");
        Ejecutar(
            "INSERT INTO DECLARACION110 (NIF, EJERCICIO, PERIODO, CONTADOR, MODELO) "
            "VALUES ('11111111H', 2009, '1T', 1, '110')");
    }
    void TearDown() override {
        platform::setClock({});
        declarants_test::Escenario::TearDown();
    }
    // A loaded dialog for a new return, or for the first-quarter return.
    std::unique_ptr<F_PERIODO> abrir(bool p_booAlta, bool p_booGrande = false) {
        auto f = std::make_unique<F_PERIODO>();
        f->booAlta = p_booAlta;
        f->booGran_Empresa = p_booGrande;
        f->strNif = "11111111H";
        f->strIdioma = "C";
        if (!p_booAlta) {
            f->lngEjercicio = 2009;
            f->strPeriodo = "1T";
            f->lngContador = 1;
        }
        f->Load();
        return f;
    }
    static ui::ComboBox& periodo(F_PERIODO& f) {
        return static_cast<ui::ComboBox&>(f.control("CboPeriodo"));
    }
    // Picks the period line of the code and accepts.
    void aceptar(F_PERIODO& f, const std::string& p_strCodigo) {
        auto codigos = globals().colListas->Item("CODIGOS").toCollection();
        for (int32_t i = 1; i <= codigos->Count(); ++i)
            if (codigos->Item(i).toCollection()->Item("DES_CAS").toString() == p_strCodigo)
                periodo(f).setListIndex(i - 1);
        f.Cmd_Click(0);
    }
};

TEST_F(PeriodoTest, ANewReturnStartsOnTheCurrentMonthAndOffersTheYear) {
    auto f = abrir(true);
    EXPECT_EQ(f->Caption(), "Ejercicio y periodo");
    EXPECT_EQ(periodo(*f).ListCount(), 16);
    EXPECT_EQ(periodo(*f).ListIndex(), 4);
    EXPECT_EQ(periodo(*f).List(4), "Mayo");
    auto& ejercicio = static_cast<ui::ComboBox&>(f->control("CboEjercicio"));
    EXPECT_EQ(ejercicio.ListCount(), 1);
    EXPECT_EQ(ejercicio.Text(), "2009");
    EXPECT_EQ(f->lngEjercicio, 0);
}

// The period kind against the company's size, and the answers to the questions.
TEST_F(PeriodoTest, APeriodOfTheOtherKindOrADuplicateIsAskedAbout) {
    struct Caso {
        bool grande;
        const char* codigo;
        int32_t pregunta;  // the message asked, 0 for none
        int32_t respuesta;
        int32_t ejercicio;  // what the dialog hands back
        int32_t orden;
    };
    const Caso casos[] = {
        {false, "2T", 0, 0, 2009, 14},         {false, "03M", 6, ui::vbYes, 2009, 3},
        {false, "03M", 6, ui::vbNo, 0, 0},     {true, "2T", 5, ui::vbYes, 2009, 14},
        {true, "2T", 5, ui::vbNo, 0, 0},       {true, "12M", 0, 0, 2009, 12},
        {false, "1T", 9, ui::vbYes, 2009, 13}, {false, "1T", 9, ui::vbNo, 0, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.codigo) + (c.grande ? " large" : " small"));
        auto f = abrir(true, c.grande);
        if (c.pregunta) boxes->answer(c.respuesta);
        aceptar(*f, c.codigo);
        auto cajas = boxes->shown();
        if (c.pregunta) {
            ASSERT_EQ(cajas.size(), 1u);
            EXPECT_EQ(cajas[0].text, Mensaje("CLS", c.pregunta));
            EXPECT_EQ(cajas[0].title, f->Caption());
            EXPECT_EQ(cajas[0].style, ui::vbYesNo);
        } else {
            EXPECT_TRUE(cajas.empty());
        }
        Cajas();
        EXPECT_EQ(f->lngEjercicio, c.ejercicio);
        EXPECT_EQ(f->strPeriodo, c.ejercicio ? c.codigo : "");
        if (c.ejercicio) {
            EXPECT_EQ(f->lngOrden, c.orden);
        }
        EXPECT_EQ(f->isLoaded(), c.ejercicio == 0);  // a No keeps it open
    }
}

TEST_F(PeriodoTest, CancelChoosesNothing) {
    auto f = abrir(true);
    f->Cmd_Click(1);
    EXPECT_FALSE(f->booAceptar);
    EXPECT_EQ(f->lngEjercicio, 0);
    EXPECT_EQ(f->strPeriodo, "");
    EXPECT_FALSE(f->isLoaded());
}

// A return whose stored period is not in the list opens with none chosen: accepting then
// chooses nothing and leaves the dialog open, without a box.
TEST_F(PeriodoTest, AcceptWithoutAPeriodChosenKeepsTheDialogOpen) {
    auto f = abrir(true);
    periodo(*f).setListIndex(-1);
    f->Cmd_Click(0);
    EXPECT_FALSE(f->booAceptar);
    EXPECT_EQ(f->strPeriodo, "");
    EXPECT_TRUE(f->isLoaded());
    EXPECT_TRUE(Cajas().empty());
}

TEST_F(PeriodoTest, AChangeOfPeriodMovesTheReturnsRow) {
    auto f = abrir(false);
    EXPECT_EQ(periodo(*f).ListIndex(), 12);  // its own period, "1T"
    EXPECT_EQ(f->strPeriodo, "");
    aceptar(*f, "02M");
    EXPECT_EQ(boxes->shown().size(), 1u);  // a small company picking a month: yes by default
    EXPECT_EQ(f->strPeriodo, "02M");
    EXPECT_EQ(Valor("SELECT PERIODO || EJERCICIO || MODELO FROM DECLARACION110"), "02M2009111");

    // Its own period again: the return itself does not count as a duplicate.
    Cajas();
    auto g = std::make_unique<F_PERIODO>();
    g->strNif = "11111111H";
    g->lngEjercicio = 2009;
    g->strPeriodo = "02M";
    g->lngContador = 1;
    g->booGran_Empresa = true;
    g->Load();
    aceptar(*g, "02M");
    EXPECT_TRUE(Cajas().empty());
    EXPECT_EQ(g->strPeriodo, "02M");
    EXPECT_FALSE(g->isLoaded());
    EXPECT_EQ(Valor("SELECT PERIODO || EJERCICIO || MODELO FROM DECLARACION110"), "02M2009111");
}

TEST_F(PeriodoTest, AChangeOfAReturnThatIsGoneIsReported) {
    auto f = abrir(false);
    Ejecutar("DELETE FROM DECLARACION110");
    aceptar(*f, "2T");
    auto cajas = Cajas();
    ASSERT_EQ(cajas.size(), 1u);
    EXPECT_EQ(cajas[0], f->Caption() + ": " + Mensaje("CLS", 20));
    EXPECT_TRUE(f->isLoaded());
    EXPECT_EQ(f->lngEjercicio, 0);
}

}  // namespace
}  // namespace korva
