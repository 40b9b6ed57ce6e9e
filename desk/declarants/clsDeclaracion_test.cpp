// The return record on copies of the staged databases: totals, counters, save, reload,
// delete, duplicates and validation.
#include "desk/declarants/clsDeclaracion.h"

#include <gtest/gtest.h>

#include "desk/declarants/clsDeclarante.h"
#include "desk/declarants/declarants_testing.h"

namespace korva {
namespace {

using platform::Collection;
using platform::CollectionPtr;
using platform::Currency;
using platform::Variant;

// Amounts are parsed from text, so a test value such as "0.01" never passes through a
// floating-point number.
Variant cur(const char* p_strImporte) { return Currency::parse(p_strImporte); }

// Saves a valid declarant before each test, through the same class the program uses, so that the
// returns have a declarant row to belong to. The ASSERT stops the test at once if that save fails.
class DeclaracionTest : public declarants_test::Escenario {
protected:
    void SetUp() override {
        declarants_test::Escenario::SetUp();
        declarante = objeto("DECLARANTE", declarants_test::kDeclaranteValido);
        auto set = conjunto({{"DECLARANTE", declarante}});
        ASSERT_TRUE(clsDeclarante().booMEM_BAS(*set, true, "C"));
    }
    // A new return of the declarant for the period, with the values given, computed and
    // saved as new; its set.
    CollectionPtr alta(const char* p_strPeriodo, declarants_test::Valores p_valores = {}) {
        // The year and period go in before Calcular, because MODELO is derived from the period
        // code. The set shares the return object, so the counter given by the save can be read
        // back through dec().
        auto d = Collection::make();
        EXPECT_TRUE(objDeclaracion.booNueva(*d));
        globals().objGestorObjetos->AsignarValor("DEC110", "EJERCICIO", Variant(int32_t{2009}), *d);
        globals().objGestorObjetos->AsignarValor("DEC110", "PERIODO", Variant(p_strPeriodo), *d);
        for (const auto& [p, v] : p_valores)
            EXPECT_TRUE(globals().objGestorObjetos->AsignarValor("DEC110", p, v, *d)) << p;
        objDeclaracion.Calcular(*d);
        auto set = conjunto({{"DEC110", d}, {"DECLARANTE", declarante}});
        EXPECT_TRUE(objDeclaracion.booMEM_BAS(*set, true, "C"));
        return set;
    }
    // Gives the return held by the set itself, not a copy, so it shows what booMEM_BAS wrote into
    // it.
    static Collection& dec(const CollectionPtr& p_set) {
        return *p_set->Item("DEC110").toCollection();
    }
    // One declarant object shared by the sets of a test; its NIF is the first part of the key of
    // the returns saved through alta().
    CollectionPtr declarante;
    clsDeclaracion objDeclaracion;
};

// Runs Calcular without saving. The period code also varies: "4T " with its trailing blank still
// gives form 110, while "1t" in lower case gives none, so Calcular trims the code but does not
// change its case.
TEST_F(DeclaracionTest, TotalsComeFromTheBoxesTheActivityAndTheSurcharge) {
    struct Caso {
        const char* nombre;
        declarants_test::Valores valores;
        const char* modelo;
        int32_t totalNum;
        const char *totalCant, *totalRet, *deuda;
    };
    // In "only activity" the debt is 15.25 + 2 + 1.75 = 19.00. In "first and last rows" the
    // recipients are 2 + 1 + 1 = 4, the income 1000.00 + 200.10 + 0.01 = 1200.11 and the
    // withholdings 150.00 + 38.02 + 0.01 = 188.03. The negative amount gives 50 - 20.5 = 29.50.
    const Caso casos[] = {
        {"all zero, quarter", {{"PERIODO", "1T"}}, "110", 0, "0", "0", "0"},
        {"only activity",
         {{"PERIODO", "01M"},
          {"RENDIM_ACT_NUM", int32_t{3}},
          {"RENDIM_ACT_CANT", cur("100.50")},
          {"RENDIM_ACT_RET", cur("15.25")},
          {"RECARGO", cur("2")},
          {"RETENCIONES", cur("1.75")}},
         "111",
         3,
         "100.50",
         "15.25",
         "19.00"},
        {"first and last rows",
         {{"PERIODO", "4T "},
          {"RENDIM_PROC_NUM", int32_t{2}},
          {"RENDIM_PROC_CANT", cur("1000.00")},
          {"RENDIM_PROC_RET", cur("150.00")},
          {"OTROS_REND_NUM", int32_t{1}},
          {"OTROS_REND_CANT", cur("200.10")},
          {"OTROS_REND_RET", cur("38.02")},
          {"RENDIM_ACT_NUM", int32_t{1}},
          {"RENDIM_ACT_CANT", cur("0.01")},
          {"RENDIM_ACT_RET", cur("0.01")}},
         "110",
         4,
         "1200.11",
         "188.03",
         "188.03"},
        {"negative further amount lowers the debt",
         {{"PERIODO", "2T"}, {"PREMIOS_RET", cur("50")}, {"RETENCIONES", cur("-20.5")}},
         "110",
         0,
         "0",
         "50",
         "29.50"},
        {"one recipients box below zero",
         {{"PERIODO", "1T"}, {"PREMIOS_NUM", int32_t{-1}}},
         "110",
         -1,
         "0",
         "0",
         "0"},
        {"three recipients boxes below zero",
         {{"PERIODO", "1T"},
          {"RENDIM_PROC_NUM", int32_t{-1}},
          {"PREMIOS_NUM", int32_t{-1}},
          {"OTROS_REND_NUM", int32_t{-1}}},
         "110",
         -3,
         "0",
         "0",
         "0"},
        {"lower-case code gives no form", {{"PERIODO", "1t"}}, "", 0, "0", "0", "0"},
        {"empty code gives no form", {{"PERIODO", ""}}, "", 0, "0", "0", "0"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto d = objeto("DEC110", c.valores);
        // Both flags start as "S", so the "N" expected below can come from nowhere but Calcular.
        globals().objGestorObjetos->AsignarValor("DEC110", "DEUDA", Variant("S"), *d);
        globals().objGestorObjetos->AsignarValor("DEC110", "APLAZAMIENTO", Variant("S"), *d);
        objDeclaracion.Calcular(*d);
        EXPECT_EQ(d->Item("MODELO").toString(), c.modelo);
        EXPECT_EQ(d->Item("TOTAL_NUM").toLong(), c.totalNum);
        // Amounts are compared as currency and not as text, so "0" and "0.00" count as equal; the
        // text is printed on a failure.
        EXPECT_TRUE(d->Item("TOTAL_CANT").toCurrency() == Currency::parse(c.totalCant))
            << d->Item("TOTAL_CANT").toString();
        EXPECT_TRUE(d->Item("TOTAL_RET").toCurrency() == Currency::parse(c.totalRet))
            << d->Item("TOTAL_RET").toString();
        EXPECT_TRUE(d->Item("DEUDA_TRIB").toCurrency() == Currency::parse(c.deuda))
            << d->Item("DEUDA_TRIB").toString();
        EXPECT_EQ(d->Item("DEUDA").toString(), "N");
        EXPECT_EQ(d->Item("APLAZAMIENTO").toString(), "N");
    }
    // Totals below zero are accepted as they are: the cases with -1 and -3 recipients show no box
    // either.
    EXPECT_TRUE(Cajas().empty());
}

// Every box of the form counts once: box n holds n recipients or n euros.
TEST_F(DeclaracionTest, EveryBoxOfTheFormCounts) {
    auto d = objeto("DEC110", {{"PERIODO", "1T"}});
    // The catalogue's box index names the property of box n, so the test follows the form's
    // numbering and not a list of names. Since the boxes hold different values, a missing one
    // shows in the sum: without box 5 the recipients would add up to 61 instead of 66.
    for (int32_t n = 1; n <= 33; ++n) {
        std::string o, p;
        ASSERT_TRUE(globals().objGestorObjetos->booObtenerObjetoyPropiedadPorPartida(n, o, p)) << n;
        globals().objGestorObjetos->AsignarValor(
            "DEC110", p, n <= 11 ? Variant(n) : Variant(Currency::fromLong(n)), *d);
    }
    objDeclaracion.Calcular(*d);
    EXPECT_EQ(d->Item("TOTAL_NUM").toLong(), 66);                                // 1 + … + 11
    EXPECT_TRUE(d->Item("TOTAL_CANT").toCurrency() == Currency::fromLong(187));  // 12 … 22
    EXPECT_TRUE(d->Item("TOTAL_RET").toCurrency() == Currency::fromLong(308));   // 23 … 33
}

// 2147483647 is the highest 32-bit whole number, so the one recipient of the activity takes the
// total past the limit.
TEST_F(DeclaracionTest, ARecipientTotalBeyondItsBoxShowsItsBoxAndTheRestGoesOn) {
    auto d = objeto("DEC110", {{"PERIODO", "1T"},
                               {"RENDIM_PROC_NUM", int32_t{2147483647}},
                               {"RENDIM_ACT_NUM", int32_t{1}},
                               {"RENDIM_PROC_RET", cur("10")}});
    objDeclaracion.Calcular(*d);
    auto cajas = boxes->shown();
    ASSERT_EQ(cajas.size(), 1u);
    EXPECT_EQ(cajas[0].title, "Calcular");
    // Said in the program's language, not as the run-time's "Overflow".
    EXPECT_EQ(cajas[0].text, Mensaje("CLS", 21, "C"));
    // Guards the check above: if both languages had the same text, it could not tell whether the
    // right one was shown.
    EXPECT_NE(Mensaje("CLS", 21, "E"), Mensaje("CLS", 21, "C"));
    // The total keeps its value from before the call, here the 0 of a new return. The withholdings
    // are still added up, so the debt is 10.
    EXPECT_EQ(d->Item("TOTAL_NUM").toLong(), 0);
    EXPECT_TRUE(d->Item("DEUDA_TRIB").toCurrency() == Currency::fromLong(10));
}

// Follows two returns through their whole life. Their counters are 1 and 2 although the periods
// differ, because the counter runs through the whole table and not per period.
TEST_F(DeclaracionTest, ReturnsForAQuarterAndAMonthAreSavedReloadedAndDeleted) {
    auto trimestre = alta("1T", {{"RENDIM_PROC_NUM", int32_t{2}},
                                 {"RENDIM_PROC_CANT", cur("1000")},
                                 {"RENDIM_PROC_RET", cur("150")}});
    auto mes = alta("01M", {{"PREMIOS_RET", cur("30")}});
    EXPECT_EQ(dec(trimestre).Item("CONTADOR").toLong(), 1);
    EXPECT_EQ(dec(mes).Item("CONTADOR").toLong(), 2);

    Collection leida;
    // The key is given with blanks and in lower case on purpose: booBAS_MEM turns " 1t " into "1T"
    // before it looks for the row.
    ASSERT_TRUE(objDeclaracion.booBAS_MEM(leida, *declarante, 2009, " 1t ", 1));
    EXPECT_EQ(leida.Item("MODELO").toString(), "110");
    EXPECT_TRUE(leida.Item("TOTAL_RET").toCurrency() == Currency::fromLong(150));
    ASSERT_TRUE(objDeclaracion.booBAS_MEM(leida, *declarante, 2009, "01M", 2));
    EXPECT_EQ(leida.Item("MODELO").toString(), "111");
    EXPECT_TRUE(leida.Item("DEUDA_TRIB").toCurrency() == Currency::fromLong(30));

    // An update of the loaded return.
    auto leidaPtr = Collection::make();
    // Loaded into a shared collection this time, because the set for the save has to hold the
    // return.
    ASSERT_TRUE(objDeclaracion.booBAS_MEM(*leidaPtr, *declarante, 2009, "01M", 2));
    globals().objGestorObjetos->AsignarValor("DEC110", "RECARGO", cur("5"), *leidaPtr);
    objDeclaracion.Calcular(*leidaPtr);
    auto set = conjunto({{"DEC110", leidaPtr}, {"DECLARANTE", declarante}});
    ASSERT_TRUE(objDeclaracion.booMEM_BAS(*set, false, "C"));
    // The reloaded withholdings of 30 plus the new surcharge of 5. Calcular had to run again
    // before the save, since the debt is stored as a value of its own.
    EXPECT_EQ(Valor("SELECT DEUDA_TRIB FROM DECLARACION110 WHERE CONTADOR = 2"), "35");

    // Removes the quarter's return and leaves the month's, so one row stays.
    ASSERT_TRUE(objDeclaracion.booEliminar(dec(trimestre), *declarante));
    EXPECT_EQ(Contar("DECLARACION110"), 1);
    EXPECT_FALSE(objDeclaracion.booBAS_MEM(leida, *declarante, 2009, "1T", 1));
    // Deleting it again finds nothing.
    EXPECT_FALSE(objDeclaracion.booEliminar(dec(trimestre), *declarante));
    // Loading or deleting a key without a row fails through the returned flag alone; neither shows
    // a box.
    EXPECT_TRUE(Cajas().empty());
}

// The highest counter, 41, belongs to another declarant and another year and still decides the
// next one, 42.
TEST_F(DeclaracionTest, ANewCounterIsOneAboveTheHighestInTheTable) {
    Ejecutar("INSERT INTO PERSONAS (NIF) VALUES ('11111111H')");
    Ejecutar("INSERT INTO DECLARANTES (NIF) VALUES ('11111111H')");
    Ejecutar(
        "INSERT INTO DECLARACION110 (NIF, EJERCICIO, PERIODO, CONTADOR) VALUES "
        "('11111111H', 2008, '4T', 41)");
    auto set = alta("2T");
    EXPECT_EQ(dec(set).Item("CONTADOR").toLong(), 42);
}

// A blank period or a year of 0 ends the load with a new return, even though a counter of 7 was
// asked for. The last call has a complete key, and there the missing row is a failure.
TEST_F(DeclaracionTest, LoadingWithoutAPeriodOrYearGivesTheDefaults) {
    Collection d;
    ASSERT_TRUE(objDeclaracion.booBAS_MEM(d, *declarante, 2009, " ", 7));
    EXPECT_EQ(d.Item("CONTADOR").toLong(), 0);
    ASSERT_TRUE(objDeclaracion.booBAS_MEM(d, *declarante, 0, "1T", 7));
    EXPECT_EQ(d.Item("PERIODO").toString(), "");
    EXPECT_FALSE(objDeclaracion.booBAS_MEM(d, *declarante, 2009, "1T", 7));
}

// The first save takes counter 1, so the second computes 2. The trigger puts a row with that same
// key in place just before the insert, which then fails as a duplicate.
TEST_F(DeclaracionTest, AKeyThatExistsIsRefusedAndTheComputedCounterStays) {
    alta("3T");
    // Another workstation's row under the same key lands just before the insert.
    Ejecutar(
        "CREATE TRIGGER OTRO_PUESTO BEFORE INSERT ON DECLARACION110 WHEN NEW.PERIODO = '3T' "
        "AND NEW.CONTADOR = 2 BEGIN INSERT INTO DECLARACION110 (NIF, EJERCICIO, PERIODO, "
        "CONTADOR) VALUES (NEW.NIF, NEW.EJERCICIO, NEW.PERIODO, NEW.CONTADOR); END");
    auto d = Collection::make();
    objDeclaracion.booNueva(*d);
    globals().objGestorObjetos->AsignarValor("DEC110", "EJERCICIO", Variant(int32_t{2009}), *d);
    globals().objGestorObjetos->AsignarValor("DEC110", "PERIODO", Variant("3T"), *d);
    auto set = conjunto({{"DEC110", d}, {"DECLARANTE", declarante}});
    EXPECT_FALSE(objDeclaracion.booMEM_BAS(*set, true, "E"));
    // The counter was written into the object before the insert and is not taken back when the
    // save fails.
    EXPECT_EQ(d->Item("CONTADOR").toLong(), 2);
    auto cajas = Cajas();
    EXPECT_EQ(cajas,
              std::vector<std::string>{"Oskariko Valdo Konseria: " + Mensaje("CLS", 2, "E")});
    // The trigger's row was undone together with the failed insert, so what remains is the first
    // return.
    EXPECT_EQ(Contar("DECLARACION110"), 1);
}

// The set still holds the full key of the saved return, so the UPDATE is valid but matches no row.
// That must count as a failure, or the user would believe the changes were stored.
TEST_F(DeclaracionTest, AnUpdateOfAReturnThatIsGoneIsReported) {
    auto set = alta("1T");
    Ejecutar("DELETE FROM DECLARACION110");
    EXPECT_FALSE(objDeclaracion.booMEM_BAS(*set, false, "C"));
    EXPECT_EQ(Cajas(), std::vector<std::string>{"Oskariko Valdo Konseria: " + Mensaje("CLS", 20)});
}

// The same return is checked twice, first consistent and then with one amount changed, so the
// finding can be put down to that change.
TEST_F(DeclaracionTest, ValidationShowsTheFirstFindingAndNamesItsField) {
    auto d = objeto("DEC110", {{"EJERCICIO", int32_t{2009}},
                               {"PERIODO", "1T"},
                               {"RENDIM_PROC_NUM", int32_t{2}},
                               {"RENDIM_PROC_CANT", cur("1000.00")},
                               {"RENDIM_PROC_RET", cur("150.00")}});
    objDeclaracion.Calcular(*d);
    auto set = conjunto({{"DEC110", d}, {"DECLARANTE", declarante}});
    std::string campo, idioma = "C";
    EXPECT_TRUE(objDeclaracion.booValidar(*set, campo, idioma));
    EXPECT_TRUE(Cajas().empty());

    // Withholdings without income break a row's rule.
    globals().objGestorObjetos->AsignarValor("DEC110", "RENDIM_PROC_CANT", cur("0"), *d);
    // Computed again so that the totals agree with the changed box. The row now has 150.00 of
    // withholdings on an income of 0.
    objDeclaracion.Calcular(*d);
    EXPECT_FALSE(objDeclaracion.booValidar(*set, campo, idioma));
    EXPECT_FALSE(campo.empty());
    // One box for the whole check, and none from the valid pass before it.
    EXPECT_EQ(Cajas().size(), 1u);
}

}  // namespace
}  // namespace korva
