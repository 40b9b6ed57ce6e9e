// The return checks and the display tree of a whole form, on the staged reference database.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "checks/checks_referencia_testing.h"
#include "checks/clsGesVal110.h"
#include "checks/clsListaErrores.h"
#include "platform/core/currency.h"
#include "platform/db/database.h"

namespace korva {
namespace {

using platform::Collection;
using platform::CollectionPtr;
using platform::Currency;
using platform::Variant;
using Valores = std::map<std::string, Variant>;

// Amounts are written as text, so that their cents reach Currency without passing through a
// floating-point number; the boundary cases below differ by a single cent.
Variant cur(const char* importe) { return Currency::parse(importe); }

// A first-quarter return whose first row (work income) is complete.
const Valores kDeclaracionBase = {
    {"EJERCICIO", int32_t{2026}},       {"PERIODO", "1T"},
    {"RENDIM_PROC_NUM", int32_t{2}},    {"RENDIM_PROC_CANT", cur("1000.00")},
    {"RENDIM_PROC_RET", cur("150.00")}, {"TOTAL_RET", cur("150.00")},
    {"DEUDA_TRIB", cur("150.00")},
};
// The same return with its first row emptied.
const Valores kSinFila1 = {
    {"RENDIM_PROC_NUM", int32_t{0}}, {"RENDIM_PROC_CANT", cur("0")}, {"RENDIM_PROC_RET", cur("0")}};
const Valores kNada;

// One expected finding: its code, the property it names and the value it carries. The value is
// compared too, so a row that leaves it out demands that the finding carry an empty one; of the
// cases here, just those with finding 18 state a value.
struct Hallazgo {
    int32_t codigo;
    const char* campo;
    const char* valor = "";
};

// Runs the return checks with a validator already tied to the reference data. Each test gets its
// own fixture object, so a test may initialise val again with another catalogue without touching
// the others.
class DeclaracionTest : public test::ReferenciaEscenario {
protected:
    // booInicializar takes the object catalogue, the three object names and the lists, but neither
    // the error catalogue nor the language, so both are set by hand afterwards. The checks that
    // receive a list from the caller work on that list; booValidarModelo110 needs goGestorErrores
    // to make its own.
    void SetUp() override {
        ASSERT_TRUE(val.booInicializar(objetos, "DECLARANTE", "DEC110", "Titulo", listas));
        val.goGestorErrores = errores;
        val.strIdioma = "C";
    }
    // Compares the list with the expectation in order of registration, and accepts just findings
    // on "DEC110". A failed ASSERT leaves this helper alone, not the calling test, so the caller
    // goes on with its next step.
    static void esperar(const clsListaErrores& lista, const std::vector<Hallazgo>& hallazgos) {
        // The counts must agree before the loop starts, because it indexes both sequences by the
        // size of the expected one.
        ASSERT_EQ(lista.lngNumElementosRegistrados(), static_cast<int32_t>(hallazgos.size()));
        for (size_t i = 0; i < hallazgos.size(); ++i) {
            SCOPED_TRACE(i + 1);
            // Collections count from 1 and the vector from 0: with i = 0 this reads Item(1)
            // against hallazgos[0].
            auto r = lista.colErrores->Item(static_cast<int32_t>(i + 1)).as<clsRegError>();
            EXPECT_EQ(r->lngCodigo, hallazgos[i].codigo);
            EXPECT_EQ(r->strObjeto, "DEC110");
            EXPECT_EQ(r->objCampo->strNombre, hallazgos[i].campo);
            EXPECT_EQ(r->objCampo->strValor, hallazgos[i].valor);
        }
    }

    clsGesVal110 val;
    // Collects the message boxes that the checks would show. A broken rule goes into the error
    // list and shows no box; a box means that a check could not do its work.
    platform::ui::ScriptedSink& boxes = testing::sink();
};

TEST_F(DeclaracionTest, FindingsInOrder) {
    struct Caso {
        const char* name;
        // Whole sets of values laid over the base return, in this order, before the changes of the
        // case itself.
        std::vector<const Valores*> valores;
        Valores cambios;
        // In order of registration: the mandatory property (1), the amount width (18), then the
        // row rules, which go through the rows, the activity totals, the debt and the surcharge.
        // An empty list also means that the check must return true.
        std::vector<Hallazgo> hallazgos;
    };
    // The limits are tested from both sides. For the surcharge, 5 % of 1000.10 is 50.005, rounded
    // up to 50.01: 50.00 gives finding 104 and 50.01 passes. For the width, 99999999999.99 has
    // eleven whole digits and two decimals, thirteen in all, and passes; 100000000000.00 has
    // fourteen and gives finding 18. The sign does not count for the width, but it does for the
    // withholding: 150.00 is not below -100000000000.00, hence the extra 105.
    const Caso kCases[] = {
        {"a complete return", {}, {}, {}},
        {"no row and no totals hold data", {&kSinFila1}, {}, {{100, "RENDIM_PROC_NUM"}}},
        {"recipients without amount",
         {},
         {{"CONSEJEROS_VO_NUM", int32_t{3}}},
         {{101, "CONSEJEROS_VO_CANT"}}},
        {"amount without recipients, withholding below it",
         {},
         {{"TEMPORADA_CANT", cur("1000.00")}, {"TEMPORADA_RET", cur("100.00")}},
         {{102, "TEMPORADA_NUM"}}},
        {"a withholding alone",
         {},
         {{"DESEMPLEO_RET", cur("10.00")}},
         {{103, "DESEMPLEO_NUM"}, {105, "DESEMPLEO_RET"}}},
        {"withholding equal to the amount",
         {},
         {{"OTROS_REND_NUM", int32_t{2}},
          {"OTROS_REND_CANT", cur("100.00")},
          {"OTROS_REND_RET", cur("100.00")}},
         {{105, "OTROS_REND_RET"}}},
        {"withholding just below the amount",
         {},
         {{"OTROS_REND_NUM", int32_t{2}},
          {"OTROS_REND_CANT", cur("100.00")},
          {"OTROS_REND_RET", cur("99.99")}},
         {}},
        {"negative recipients break no rule but are data",
         {&kSinFila1},
         {{"PREMIOS_NUM", int32_t{-1}}},
         {}},
        {"the activity totals alone are data",
         {&kSinFila1},
         {{"RENDIM_ACT_NUM", int32_t{1}},
          {"RENDIM_ACT_CANT", cur("500.00")},
          {"RENDIM_ACT_RET", cur("50.00")}},
         {}},
        {"activity recipients without amount",
         {},
         {{"RENDIM_ACT_NUM", int32_t{1}}},
         {{101, "RENDIM_ACT_CANT"}}},
        {"activity withholding alone",
         {},
         {{"RENDIM_ACT_RET", cur("5.00")}},
         {{103, "RENDIM_ACT_NUM"}, {105, "RENDIM_ACT_RET"}}},
        {"rows, then totals, then debt, then surcharge",
         {},
         {{"RECARGO", cur("-1.00")},
          {"DEUDA_TRIB", cur("-0.01")},
          {"RENDIM_ACT_CANT", cur("10.00")},
          {"PENSIONES_CANT", cur("10.00")},
          {"CONSEJEROS_NUM", int32_t{1}}},
         {{101, "CONSEJEROS_CANT"},
          {102, "PENSIONES_NUM"},
          {102, "RENDIM_ACT_NUM"},
          {106, "RETENCIONES"},
          {104, "RECARGO"}}},
        {"a negative debt", {}, {{"DEUDA_TRIB", cur("-0.01")}}, {{106, "RETENCIONES"}}},
        {"a debt of zero", {}, {{"DEUDA_TRIB", cur("0")}}, {}},
        {"surcharge below 5 % rounded up",
         {},
         {{"TOTAL_RET", cur("1000.10")}, {"RECARGO", cur("50.00")}},
         {{104, "RECARGO"}}},
        {"surcharge at 5 % rounded up",
         {},
         {{"TOTAL_RET", cur("1000.10")}, {"RECARGO", cur("50.01")}},
         {}},
        {"no surcharge is never checked", {}, {{"TOTAL_RET", cur("1000.10")}}, {}},
        {"negative surcharge without withholdings",
         {},
         {{"TOTAL_RET", cur("0")}, {"RECARGO", cur("-0.01")}},
         {{104, "RECARGO"}}},
        {"two empty mandatory properties",
         {},
         {{"EJERCICIO", int32_t{0}}, {"PERIODO", ""}},
         {{1, "EJERCICIO"}}},
        {"an empty mandatory property and recipients without amount",
         {},
         {{"PERIODO", ""}, {"CONSEJEROS_NUM", int32_t{4}}},
         {{1, "PERIODO"}, {101, "CONSEJEROS_CANT"}}},
        {"the widest amount of thirteen digits",
         {},
         {{"RENDIM_PROC_CANT", cur("99999999999.99")}},
         {}},
        {"an amount one cent too wide",
         {},
         {{"RENDIM_PROC_CANT", cur("100000000000.00")}},
         {{18, "RENDIM_PROC_CANT", "100000000000"}}},
        {"a negative amount too wide",
         {},
         {{"RENDIM_PROC_CANT", cur("-100000000000.00")}},
         {{18, "RENDIM_PROC_CANT", "-100000000000"}, {105, "RENDIM_PROC_RET"}}},
        {"two amounts too wide, the first in definition order",
         {},
         {{"CONSEJEROS_CANT", cur("123456789012.5")}, {"RENDIM_PROC_CANT", cur("100000000000.00")}},
         {{18, "RENDIM_PROC_CANT", "100000000000"}, {102, "CONSEJEROS_NUM"}}},
        {"a width with decimals",
         {},
         {{"RENDIM_ACT_NUM", int32_t{1}}, {"RENDIM_ACT_CANT", cur("-123456789012.5")}},
         {{18, "RENDIM_ACT_CANT", "-123456789012,5"}}},
        {"whole numbers are not amounts", {}, {{"RENDIM_PROC_NUM", int32_t{2000000000}}}, {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The order matters, since a later set overwrites an earlier one. With kSinFila1 over the
        // base, row 1 is zero while TOTAL_RET and DEUDA_TRIB stay at 150.00; finding 100 still
        // comes, so those two do not count as data.
        std::vector<const Valores*> valores = {&kDeclaracionBase};
        valores.insert(valores.end(), c.valores.begin(), c.valores.end());
        valores.push_back(&c.cambios);
        // A new object for each case, so that no value of the previous case stays behind.
        Collection declaracion;
        ASSERT_TRUE(objetos->booCrearObjeto("DEC110", declaracion));
        // Each map hands out its properties in alphabetical order, so the order of the findings
        // cannot come from the order of assignment: CONSEJEROS_CANT is set before
        // RENDIM_PROC_CANT, yet finding 18 names RENDIM_PROC_CANT, which is defined first.
        for (const auto* v : valores)
            for (const auto& [propiedad, valor] : *v)
                ASSERT_TRUE(objetos->AsignarValor("DEC110", propiedad, valor, declaracion))
                    << propiedad;
        auto lista = errores->objCrearListaErrores();
        EXPECT_EQ(val.booValidarDeclaracion(declaracion, *lista), c.hallazgos.empty());
        esperar(*lista, c.hallazgos);
        // The row rules alone give the same findings less those of the shared checks.
        std::vector<Hallazgo> filas;
        // Codes from 100 up belong to booValidarFilas; 1 and 18 come from the two checks that
        // booValidarDeclaracion runs besides it. For the negative amount that is too wide, {18,
        // 105} becomes {105}.
        for (const auto& h : c.hallazgos)
            if (h.codigo >= 100) filas.push_back(h);
        // The first list still holds the findings of the full check, so the second run needs a
        // list of its own.
        auto soloFilas = errores->objCrearListaErrores();
        EXPECT_EQ(val.booValidarFilas("DEC110", declaracion, *soloFilas), filas.empty());
        esperar(*soloFilas, filas);
        EXPECT_TRUE(boxes.shown().empty());
    }
}

TEST_F(DeclaracionTest, FindingsReadInBothLanguages) {
    const Valores cambios = {{"EJERCICIO", int32_t{0}},
                             {"RENDIM_PROC_NUM", int32_t{0}},
                             {"RENDIM_PROC_CANT", cur("100000000000.00")},
                             {"DEUDA_TRIB", cur("-5.00")}};
    auto declaracion = objeto("DEC110", {&kDeclaracionBase, &cambios});
    auto lista = errores->objCrearListaErrores();
    EXPECT_FALSE(val.booValidarDeclaracion(*declaracion, *lista));
    // In order of registration, the Spanish text and then the Basque one. Each text is the caption
    // of the property, a carriage return and the message. The last one captions RETENCIONES, the
    // property that finding 106 names although DEUDA_TRIB holds the negative value.
    const std::pair<const char*, const char*> kTextos[] = {
        {"Campo: Ejercicio\rFalta un dato obligatorio",
         "Eremua: Ekitaldia\rDerrigorrezko datu bat falta da"},
        {"Campo: Rendimientos del trabajo: importe de las percepciones\rEl importe tiene más "
         "cifras de las permitidas",
         "Eremua: Laneko etekinak: ordaindutako zenbatekoa\rZenbatekoak onartutakoak baino zifra "
         "gehiago ditu"},
        {"Campo: Rendimientos del trabajo: número de perceptores\rHay importe de las "
         "percepciones sin perceptores",
         "Eremua: Laneko etekinak: hartzaile kopurua\rOrdainsarien zenbatekoa dago hartzailerik "
         "gabe"},
        {"Campo: Resultado de anteriores declaraciones\rEl resultado de la declaración no puede "
         "ser negativo",
         "Eremua: Aurreko aitorpenen emaitza\rAitorpenaren emaitza ezin da negatiboa izan"},
    };
    // The loop reads items 1 to 4 and kTextos 0 to 3, so any other count has to stop the test
    // here.
    ASSERT_EQ(lista->lngNumElementosRegistrados(), 4);
    for (int32_t i = 1; i <= 4; ++i) {
        auto r = lista->colErrores->Item(i).as<clsRegError>();
        std::string campo;
        EXPECT_EQ(r->strMsgBox(*errores, "C", campo), kTextos[i - 1].first);
        EXPECT_EQ(r->strMsgBox(*errores, "E", campo), kTextos[i - 1].second);
    }
    // The mandatory finding comes first in display order.
    auto primero = lista->objPrimerRegistro();
    ASSERT_TRUE(primero);
    EXPECT_EQ(primero->lngCodigo, 1);
}

// A catalogue of the return whose definitions were changed by the statements.
std::shared_ptr<clsgestorObjetos> catalogoCambiado(const std::string& p_strSql) {
    // The statements run on a copy in a temporary folder, so the staged database keeps its
    // definitions for the other tests.
    testing::TempDir tmp;
    const std::string path = tmp.str() + "/QM480R08.MDB";
    std::filesystem::copy_file(std::filesystem::path(testing::stageDir()) / "QM480R08.MDB", path);
    // Declared after tmp and therefore destroyed before it, so the handle on the database goes
    // before the folder that holds the file.
    auto dtb = platform::db::OpenDatabase(path);
    // The text may hold several statements separated by semicolons, as the test of the unreadable
    // box passes.
    dtb->Execute(p_strSql);
    auto cat = std::make_shared<clsgestorObjetos>();
    // An ASSERT cannot be used in a function that returns a value, so a failed load is recorded
    // and the catalogue is returned all the same. Callers use it after dtb and tmp are gone.
    EXPECT_TRUE(cat->booCargarGestorObjetos(*dtb, "OBJETOS"));
    return cat;
}

// A box that cannot be read must count as 0 and must not keep what was read for the row before.
// Row 2 has a readable withholding of 1,500.00 and nothing else, so it gives 103, and 105 because
// 1,500.00 is not below 0. Were row 1's 2 recipients and 1,000.00 carried over, 105 would still
// come but 103 would not; 103 is the one that proves the point.
TEST_F(DeclaracionTest, AnUnreadableBoxCountsAsEmpty) {
    // Row 2: its recipients have the wrong memory type and its amount box has no property.
    auto cat = catalogoCambiado(
        "UPDATE OBJETOS SET TIPO = 'CUR' WHERE CAMPO = 'CONSEJEROS_NUM'; "
        "DELETE FROM OBJETOS WHERE CAMPO = 'CONSEJEROS_CANT';");
    // Replaces the catalogue given in SetUp. The return must then be created and filled through
    // the same catalogue, since its definitions differ from those of objetos.
    ASSERT_TRUE(val.booInicializar(cat, "DECLARANTE", "DEC110", "Titulo", listas));
    Collection declaracion;
    ASSERT_TRUE(cat->booCrearObjeto("DEC110", declaracion));
    for (const auto& [propiedad, valor] : kDeclaracionBase)
        ASSERT_TRUE(cat->AsignarValor("DEC110", propiedad, valor, declaracion));
    ASSERT_TRUE(cat->AsignarValor("DEC110", "CONSEJEROS_RET", cur("1500.00"), declaracion));
    auto lista = errores->objCrearListaErrores();
    EXPECT_FALSE(val.booValidarFilas("DEC110", declaracion, *lista));
    // Row 1's 2 recipients and 1,000.00 are not carried into row 2.
    esperar(*lista, {{103, "CONSEJEROS_NUM"}, {105, "CONSEJEROS_RET"}});
    // Reading the two damaged boxes is reported on screen, apart from the findings in the list.
    EXPECT_FALSE(boxes.shown().empty());
}

// With a length of 0 or 15 the width check has no widest amount to compare with. It then shows a
// box and returns false without registering a finding, so a false result does not imply that the
// list holds something.
TEST_F(DeclaracionTest, AnAmountLengthWithoutBoundFailsTheCheck) {
    for (const char* num : {"0", "15"}) {
        SCOPED_TRACE(num);
        // Called again in each pass: the expectation of exactly one box further down holds only
        // when the boxes of the previous length are no longer there.
        auto& shown = testing::sink();
        auto cat = catalogoCambiado(std::string("UPDATE OBJETOS SET NUM = ") + num +
                                    " WHERE CAMPO = 'RENDIM_PROC_CANT';");
        ASSERT_TRUE(val.booInicializar(cat, "DECLARANTE", "DEC110", "Titulo", listas));
        Collection declaracion;
        ASSERT_TRUE(cat->booCrearObjeto("DEC110", declaracion));
        for (const auto& [propiedad, valor] : kDeclaracionBase)
            ASSERT_TRUE(cat->AsignarValor("DEC110", propiedad, valor, declaracion));
        // A later amount too wide is not reached.
        ASSERT_TRUE(cat->AsignarValor("DEC110", "DEUDA_TRIB", cur("100000000000"), declaracion));
        auto lista = errores->objCrearListaErrores();
        EXPECT_FALSE(val.booValidarDeclaracion(declaracion, *lista));
        // DEUDA_TRIB would give finding 18 if the width check went past the bad length, so the
        // empty list shows that it stopped there. The row rules run as well and find nothing to
        // report.
        esperar(*lista, {});
        ASSERT_EQ(shown.shown().size(), 1u);
        EXPECT_EQ(shown.shown()[0].title, "Campos obligatorios");
    }
}

// The display tree of a whole form.
class ModeloTest : public DeclaracionTest {
protected:
    // A declarant and a return that pass their checks, keyed by object name.
    static CollectionPtr formulario() {
        // The keys must be the object names given to booInicializar, because booValidarModelo110
        // looks up both objects by them. Each call builds new objects, so a test may change or
        // remove them freely.
        auto d = Collection::make();
        d->Add(objeto("DECLARANTE", {&test::kDeclaranteBase}), "DECLARANTE");
        d->Add(objeto("DEC110", {&kDeclaracionBase}), "DEC110");
        return d;
    }
    // Changes the object that datos itself holds, so the next booValidarModelo110 sees the new
    // values.
    void cambiar(const std::string& p_strObjeto, const Valores& p_valores) {
        auto o = datos->Item(p_strObjeto).toCollection();
        for (const auto& [propiedad, valor] : p_valores)
            ASSERT_TRUE(objetos->AsignarValor(p_strObjeto, propiedad, valor, *o));
    }
    // Item 1 of a group is its caption and item 2 its name; the findings in item 3 are a
    // collection and are read with hallazgos.
    static std::string texto(const CollectionPtr& arbol, const char* grupo, int32_t item) {
        return arbol->Item(grupo).toCollection()->Item(item).toString();
    }
    static CollectionPtr hallazgos(const CollectionPtr& arbol, const char* grupo) {
        return arbol->Item(grupo).toCollection()->Item(3).toCollection();
    }

    CollectionPtr datos = formulario();
    // Null until a test fills it; booValidarModelo110 puts a new tree into it.
    CollectionPtr arbol;
};

TEST_F(ModeloTest, AFormWithoutFindings) {
    arbol = Collection::make();
    // A leftover item: the count of three after the call shows that the tree was replaced and not
    // added to.
    arbol->Add(std::string("lo que había"));
    EXPECT_TRUE(val.booValidarModelo110(*datos, arbol, "C"));
    ASSERT_EQ(arbol->Count(), 3);
    const char* kGrupos[] = {"Titulo", "DECLARANTE", "DEC110"};
    for (int32_t i = 1; i <= 3; ++i) {
        EXPECT_EQ(arbol->Key(i), kGrupos[i - 1]);
        EXPECT_EQ(arbol->Item(i).toCollection()->Count(), 3);
    }
    // With an empty message table the captions are empty.
    EXPECT_EQ(texto(arbol, "Titulo", 1), "110");
    // The title group and the declarant's group both show the declarant's name, while the return's
    // group has an empty one.
    EXPECT_EQ(texto(arbol, "Titulo", 2), "GARCIA LOPEZ JUAN");
    EXPECT_EQ(texto(arbol, "DECLARANTE", 1), "");
    EXPECT_EQ(texto(arbol, "DECLARANTE", 2), "GARCIA LOPEZ JUAN");
    EXPECT_EQ(texto(arbol, "DEC110", 1), "");
    EXPECT_EQ(texto(arbol, "DEC110", 2), "");
    EXPECT_FALSE(val.booExistenErrores(arbol));
    EXPECT_TRUE(boxes.shown().empty());
}

// Numbers 1 and 2 are put before the form number and the declarant's name in the title group; 3
// and 5 caption the groups of the declarant and the return. AgregarMsg takes the text first and
// the key second.
TEST_F(ModeloTest, CaptionsComeFromTheMessageTable) {
    val.AgregarMsg("Modelo ", "K_1");
    val.AgregarMsg("Declarante: ", "K_2");
    val.AgregarMsg("Datos del declarante", "K_3");
    val.AgregarMsg("Sin uso", "K_4");
    val.AgregarMsg("Liquidación", "K_5");
    val.AgregarMsg("Otro título", "k_1");  // keys compare without case: the first text stays
    // The repeated key shows a box and leaves the table as it was, so "Modelo " is still the text
    // used below.
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "Agregar mensaje al Gestor de Validaciones");
    EXPECT_TRUE(val.booValidarModelo110(*datos, arbol, "C"));
    EXPECT_EQ(texto(arbol, "Titulo", 1), "Modelo 110");
    EXPECT_EQ(texto(arbol, "Titulo", 2), "Declarante: GARCIA LOPEZ JUAN");
    EXPECT_EQ(texto(arbol, "DECLARANTE", 1), "Datos del declarante");
    EXPECT_EQ(texto(arbol, "DEC110", 1), "Liquidación");

    // Clearing a table that is already empty is allowed: the count of boxes stays at the one from
    // the repeated key.
    val.VaciarMsg();
    val.VaciarMsg();
    EXPECT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(val.booValidarModelo110(*datos, arbol, "C"));
    // The form number is not in the table, so it remains when the captions are gone.
    EXPECT_EQ(texto(arbol, "Titulo", 1), "110");
    EXPECT_EQ(texto(arbol, "DECLARANTE", 1), "");
}

// Both objects break a rule: the single word gives finding 3 on the declarant, and the debt of
// -1.00 would give 106 on the return. The return is not looked at once the declarant has failed,
// so its group is missing altogether instead of being there without findings.
TEST_F(ModeloTest, ADeclarantWithFindingsStopsTheForm) {
    cambiar("DECLARANTE", {{"NOMBRE", "GARCIA"}});
    cambiar("DEC110", {{"DEUDA_TRIB", cur("-1.00")}});
    EXPECT_FALSE(val.booValidarModelo110(*datos, arbol, "C"));
    ASSERT_EQ(arbol->Count(), 2);
    EXPECT_FALSE(arbol->Exists("DEC110"));
    auto items = hallazgos(arbol, "DECLARANTE");
    ASSERT_EQ(items->Count(), 1);
    auto item = items->Item(1).toCollection();
    ASSERT_EQ(item->Count(), 5);
    const std::pair<const char*, Variant> kItem[] = {{"COD", int32_t{3}},
                                                     {"OBJ", "DECLARANTE"},
                                                     {"CMP1", "NOMBRE"},
                                                     {"CMP2", ""},
                                                     {"TIP", "GRAVE"}};
    for (int32_t i = 1; i <= 5; ++i) {
        EXPECT_EQ(item->Key(i), kItem[i - 1].first);
        // Compared as text, which would let a code stored as the string "3" pass; the type of COD
        // is therefore checked on its own below.
        EXPECT_EQ(item->Item(i).toString(), kItem[i - 1].second.toString());
    }
    EXPECT_EQ(item->Item("COD").type(), platform::VarType::Long);
    EXPECT_TRUE(hallazgos(arbol, "Titulo")->Count() == 0);
    EXPECT_TRUE(val.booExistenErrores(arbol));
}

// A declarant that passes keeps its group, with no findings in it, and the return's group holds
// its findings in order of registration: 1 on PERIODO, then 106.
TEST_F(ModeloTest, AReturnWithFindings) {
    cambiar("DEC110", {{"PERIODO", ""}, {"DEUDA_TRIB", cur("-1.00")}});
    EXPECT_FALSE(val.booValidarModelo110(*datos, arbol, "C"));
    ASSERT_EQ(arbol->Count(), 3);
    EXPECT_EQ(hallazgos(arbol, "DECLARANTE")->Count(), 0);
    auto items = hallazgos(arbol, "DEC110");
    ASSERT_EQ(items->Count(), 2);
    EXPECT_EQ(items->Item(1).toCollection()->Item("CMP1").toString(), "PERIODO");
    EXPECT_EQ(items->Item(2).toCollection()->Item("COD").toLong(), 106);
    EXPECT_EQ(items->Item(2).toCollection()->Item("OBJ").toString(), "DEC110");
    EXPECT_TRUE(val.booExistenErrores(arbol));
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(ModeloTest, FailuresMakeTheFormFail) {
    struct Caso {
        const char* name;
        std::function<void(clsGesVal110&, Collection&)> preparar;
        // The groups already in the tree when the failure comes. Without an error catalogue that
        // is the title; without a return, the title and the declarant; without a declarant there
        // is not even the title, which shows the declarant's name.
        int32_t grupos;
    };
    const Caso kCases[] = {
        {"no error catalogue", [](clsGesVal110& v, Collection&) { v.goGestorErrores.reset(); }, 1},
        {"no return", [](clsGesVal110&, Collection& d) { d.Remove("DEC110"); }, 2},
        {"no declarant", [](clsGesVal110&, Collection& d) { d.Remove("DECLARANTE"); }, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        auto& shown = testing::sink();
        // Each case has its own validator, because the first one takes away its error catalogue;
        // the reset drops just v's pointer, and errores remains for the next cases.
        clsGesVal110 v;
        ASSERT_TRUE(v.booInicializar(objetos, "DECLARANTE", "DEC110", "Titulo", listas));
        v.goGestorErrores = errores;
        v.strIdioma = "C";
        auto d = formulario();
        c.preparar(v, *d);
        EXPECT_FALSE(v.booValidarModelo110(*d, arbol, "C"));
        EXPECT_EQ(arbol->Count(), c.grupos);
        ASSERT_FALSE(shown.shown().empty());
        EXPECT_EQ(shown.shown()[0].title, "booValidarModelo110");
    }
}

// A tree with no groups holds no findings. A group with a caption and a name but no third item
// cannot be counted, so it is taken to hold findings and a box is shown: a damaged tree must not
// pass for a clean form.
TEST_F(ModeloTest, TreesThatCannotBeCountedHoldFindings) {
    auto vacio = Collection::make();
    EXPECT_FALSE(val.booExistenErrores(vacio));
    auto grupo = Collection::make();
    grupo->Add(std::string("caption"));
    grupo->Add(std::string("name"));
    auto cojo = Collection::make();
    cojo->Add(grupo, "Titulo");
    EXPECT_TRUE(val.booExistenErrores(cojo));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "Existen Errores");
}

}  // namespace
}  // namespace korva
