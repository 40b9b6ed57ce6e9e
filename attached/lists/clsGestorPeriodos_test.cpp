// The periods manager over the attached documents' periods and a reference database of a
// few models: the exercises, periods and concepts its lists offer and select.
#include "attached/lists/clsGestorPeriodos.h"

#include <gtest/gtest.h>

#include "attached/attached_testing.h"
#include "platform/core/date.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace korva::attached {
namespace {

namespace ui = platform::ui;

// A header window: the three lists, and the selections they reported, in order.
class F_CABECERA : public ui::Form {
public:
    // The lists are created as the control array "cbo" with indexes 0 to 2, which is how the
    // manager finds them.
    F_CABECERA() : Form("F_CABECERA") {
        for (int32_t i = 0; i < 3; ++i) {
            cbo[i] = &add<ui::ComboBox>("cbo", i);
            cbo[i]->setStyle(ui::vbComboDropdownList);
            // The index is captured by value, since the handler outlives the loop. A selection
            // made by code lands in clics as well.
            cbo[i]->onClick = [this, i] { clics.push_back(i); };
        }
    }
    std::vector<std::string> textos(int32_t i) const {
        std::vector<std::string> out;
        for (int32_t n = 0; n < cbo[i]->ListCount(); ++n) out.push_back(cbo[i]->List(n));
        return out;
    }
    // "-" stands for no selection, so a test can compare it like any other text.
    std::string elegido(int32_t i) const {
        return cbo[i]->ListIndex() < 0 ? "-" : cbo[i]->List(cbo[i]->ListIndex());
    }
    ui::ComboBox* cbo[3];
    std::vector<int32_t> clics;
};

// The exercises of 110 are out of order so that sorting shows. 110111 has two kinds of period, 115
// has a kind that gives none, and AB'C puts a quote into the queries.
constexpr const char* kModelos = R"(
CREATE TABLE NQ_MOD_EJ_PER (MODELO TEXT, EJERCICIO INTEGER, TIPO_PERIODO TEXT);
INSERT INTO NQ_MOD_EJ_PER VALUES ('110', 2008, 'T'), ('110', 2006, 'T'), ('110', 2007, 'T'),
  ('111', 2007, 'M'), ('190', 2007, 'A'), ('110111', 2007, 'A'), ('110111', 2007, 'T'),
  ('115', 2007, 'A'), ('115', 2007, 'X'), ('AB''C', 2007, 'A');
)";

class Periodos : public attached_testing::Adjuntos {
protected:
    std::string filas() const override {
        // The annual period in Spanish with a quarter's text: an exercise with both kinds
        // lists that text once.
        return "UPDATE LISTA_PERIODOS SET TXTCAS = 'Primer trimestre' WHERE VALOR = '0';";
    }
    // The base fixture goes first because the reference database is created in its directory. It
    // is closed before the storage object connects to it. The clock is fixed in 2007, an exercise
    // that every model here has.
    void SetUp() override {
        Adjuntos::SetUp();
        const std::string ref = dir.str() + "/QM480R08.MDB";
        auto db = platform::db::CreateDatabase(ref);
        db->Execute(kModelos);
        db->Close();
        ASSERT_TRUE(referencia.booConectar(ref, false, true));
        platform::setClock([] { return platform::Date::fromParts(2007, 6, 1); });
    }
    void TearDown() override {
        // The clock is shared by the whole program, so the fixed one must not reach the next
        // tests.
        platform::setClock({});
        Adjuntos::TearDown();
    }
    void iniciar(const std::string& idioma = "C") {
        // Cleared first, so that what the box holds afterwards comes from Inicializar alone.
        box->clear();
        gestor.Inicializar(referencia, idioma);
    }
    // Copies are passed because the manager takes references. The concept stays empty, which works
    // only while the document has a single model; with several, the model would come from that
    // empty concept.
    std::vector<std::string> ejercicios(const std::string& modelo, std::string guardado = "") {
        std::string concepto, m = modelo;
        frm.cbo[1]->Clear();
        gestor.CargarListaEjercicios(doc, frm, guardado, concepto, m);
        return frm.textos(1);
    }

    clsInterfazAlmacDAO36 referencia;
    clsGestorPeriodos gestor;
    clsDocumentoConceptos doc;
    F_CABECERA frm;
};

TEST_F(Periodos, ReadsEachModelsExercisesAndPeriodsOnce) {
    iniciar();
    // The repeated text is refused once; every other period is kept.
    ASSERT_EQ(box->shown().size(), 1u);
    // It comes from 110111 in 2007, where the annual period and the first quarter have the same
    // text.
    EXPECT_EQ(box->shown()[0].title, "Inicializar");
    box->clear();
    EXPECT_EQ(ejercicios("110"), (std::vector<std::string>{"2006", "2007", "2008"}));
    // Annual, then quarterly, each in its own order.
    std::string per, concepto, modelo = "110111", ej = "2007";
    gestor.CargarListaPeriodos(doc, frm, per, concepto, modelo, ej);
    EXPECT_EQ(frm.textos(2), (std::vector<std::string>{"Primer trimestre", "Segundo trimestre",
                                                       "Tercer trimestre", "Cuarto trimestre"}));
    // The annual period has order 1 and took the text first. The first quarter, order 2, was
    // refused, so the next item is order 3.
    EXPECT_EQ(frm.cbo[2]->ItemData(0), 1);
    EXPECT_EQ(frm.cbo[2]->ItemData(1), 3);
    modelo = "111";
    gestor.CargarListaPeriodos(doc, frm, per, concepto, modelo, ej);
    ASSERT_EQ(frm.cbo[2]->ListCount(), 12);
    EXPECT_EQ(frm.cbo[2]->List(0), "Enero");
    // Months take the orders 6 to 17, after the annual period and the four quarters.
    EXPECT_EQ(frm.cbo[2]->ItemData(11), 17);
    const std::vector<std::string> anuales{"Primer trimestre"};
    modelo = "190";
    gestor.CargarListaPeriodos(doc, frm, per, concepto, modelo, ej);
    EXPECT_EQ(frm.textos(2), anuales);
    // A kind of period of no known kind gives no periods; a quote in a model stays data.
    modelo = "115";
    // 115 has the kinds 'A' and 'X'; the second is passed over and the annual period remains.
    gestor.CargarListaPeriodos(doc, frm, per, concepto, modelo, ej);
    EXPECT_EQ(frm.textos(2), anuales);
    EXPECT_EQ(ejercicios("AB'C"), (std::vector<std::string>{"2007"}));
    EXPECT_TRUE(box->shown().empty());
}

TEST_F(Periodos, BasqueTextsComeFromTheirOwnColumn) {
    // The fixture changes only the Spanish column, so the annual period keeps its own text here.
    iniciar("E");
    std::string per, concepto, modelo = "190", ej = "2007";
    gestor.CargarListaPeriodos(doc, frm, per, concepto, modelo, ej);
    EXPECT_EQ(frm.textos(2), (std::vector<std::string>{"Urtekoa"}));
}

TEST_F(Periodos, TheExerciseSelectedIsTheStoredOneElseTheCurrentYearElseTheLatest) {
    iniciar();
    // Loading reports the refused text once; that message is removed so that the final check sees
    // only what the cases cause.
    box->clear();
    struct Caso {
        const char* nombre;
        const char* modelo;
        const char* guardado;
        int32_t año;
        const char* elegido;
    };
    // Model 110 lists 2006, 2007 and 2008. In the first case the match is at position 0, which
    // must not be taken for not found. Model 111 lists 2007 alone, so neither 2001 nor 2003
    // counts.
    const Caso kCasos[] = {
        {"the current year, first in the list", "110", "", 2006, "2006"},
        {"no current year: the latest", "110", "", 2011, "2008"},
        {"the stored exercise wins", "110", "2008", 2006, "2008"},
        {"a stored exercise not listed", "110", "1999", 2007, "2007"},
        {"a single exercise whatever else", "111", "2001", 2003, "2007"},
    };
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.nombre);
        const int32_t año = c.año;
        // The clock function is kept and called later, so it captures the year by value.
        platform::setClock([año] { return platform::Date::fromParts(año, 3, 1); });
        ejercicios(c.modelo, c.guardado);
        EXPECT_EQ(frm.elegido(1), c.elegido);
    }
    EXPECT_TRUE(box->shown().empty()) << textos()[0];
}

TEST_F(Periodos, TheModelFollowsTheConceptWhenTheDocumentOffersSeveral) {
    iniciar();
    doc.booVariosModelos = true;
    struct Caso {
        const char* concepto;
        std::vector<std::string> ejercicios;
    };
    // The digits give 110, then 110111, then nothing. The model passed in is 111, which has 2007,
    // so the empty result of the last case shows that it is ignored.
    const Caso kCasos[] = {
        {" 110 Retenciones trimestrales ", {"2006", "2007", "2008"}},
        {"110/111 Retenciones", {"2007"}},
        {"Sin modelo", {}},
    };
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.concepto);
        std::string concepto = c.concepto, guardado, modelo = "111";
        gestor.CargarListaEjercicios(doc, frm, guardado, concepto, modelo);
        EXPECT_EQ(frm.textos(1), c.ejercicios);
    }
    std::string concepto = "  110 x ";
    EXPECT_EQ(gestor.strObtenerModelo(concepto), "110");
    // The caller's own string comes back trimmed.
    EXPECT_EQ(concepto, "110 x");
    // An empty model or exercise empties the period list.
    std::string per, modelo, ej = "2007";
    // An old item is put in first, so the count of 0 proves that the list is emptied even when
    // there is nothing to load.
    frm.cbo[2]->AddItem("viejo");
    concepto = "Sin modelo";
    gestor.CargarListaPeriodos(doc, frm, per, concepto, modelo, ej);
    EXPECT_EQ(frm.cbo[2]->ListCount(), 0);
    doc.booVariosModelos = false;
    modelo = "110";
    // Now the model is known and the exercise is missing, the other way to end with an empty list.
    ej.clear();
    frm.cbo[2]->AddItem("viejo");
    gestor.CargarListaPeriodos(doc, frm, per, concepto, modelo, ej);
    EXPECT_EQ(frm.cbo[2]->ListCount(), 0);
    // A model the reference database does not list is reported and lists nothing.
    box->clear();
    // The list is cleared before the failed lookup, hence both an empty list and one message.
    EXPECT_TRUE(ejercicios("999").empty());
    ASSERT_EQ(box->shown().size(), 1u);
    EXPECT_EQ(box->shown()[0].title, "Cargar lista ejercicios");
}

TEST_F(Periodos, ThePeriodSelectedIsTheStoredOrderElseTheFirst) {
    iniciar();
    std::string concepto, modelo = "110", ej = "2007";
    // The quarters are orders 2 to 5, so "4" is the third. 17 is a month's order and is not in a
    // quarterly list, so the first period is taken, as when nothing is stored.
    for (auto [guardado, elegido] : {std::pair{"4", "Tercer trimestre"},
                                     {"", "Primer trimestre"},
                                     {"17", "Primer trimestre"}}) {
        SCOPED_TRACE(guardado);
        std::string per = guardado;
        frm.clics.clear();
        gestor.CargarListaPeriodos(doc, frm, per, concepto, modelo, ej);
        EXPECT_EQ(frm.elegido(2), elegido);
        // The window hears of the selection as of a user's choice.
        EXPECT_EQ(frm.clics, (std::vector<int32_t>{2}));
    }
}

TEST_F(Periodos, ConceptsSelectTheLastMatchOrTheFirst) {
    iniciar();
    doc.colConceptos->Add(std::string("110 Retenciones trimestrales"));
    doc.colConceptos->Add(std::string("111 Retenciones mensuales"));
    doc.colConceptos->Add(std::string("111 Otro texto"));
    struct Caso {
        bool varios;
        const char* guardado;
        const char* elegido;
    };
    // With several models only the digits are compared, so "111" fits two concepts and the later
    // one wins. With a single model the whole text must match, so "111" fits none and the first is
    // selected.
    const Caso kCasos[] = {
        {true, "111", "111 Otro texto"},
        {true, "115", "110 Retenciones trimestrales"},
        {false, "111 Retenciones mensuales", "111 Retenciones mensuales"},
        {false, "111", "110 Retenciones trimestrales"},
    };
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.guardado);
        doc.booVariosModelos = c.varios;
        // The loader only adds, so without this the count would grow by three with each case.
        frm.cbo[0]->Clear();
        std::string concepto = c.guardado;
        gestor.CargarListaConceptos(doc, frm, concepto);
        EXPECT_EQ(frm.textos(0).size(), 3u);
        EXPECT_EQ(frm.elegido(0), c.elegido);
    }
    // With no concepts nothing happens.
    clsDocumentoConceptos vacio;
    frm.cbo[0]->Clear();
    std::string concepto = "110";
    gestor.CargarListaConceptos(vacio, frm, concepto);
    EXPECT_EQ(frm.cbo[0]->ListCount(), 0);
}

TEST_F(Periodos, ShowingStoredValuesSelectsWithoutFilling) {
    iniciar();
    doc.colConceptos->Add(std::string("110 Retenciones trimestrales"));
    doc.colConceptos->Add(std::string("111 Retenciones mensuales"));
    std::string concepto = "111", ej = "2007", modelo = "110", per;
    // Filled while the document still has a single model, because the helper passes an empty
    // concept.
    ejercicios("110");
    gestor.CargarListaPeriodos(doc, frm, per, concepto, modelo, ej);
    // Position 2 is 2008, so the 2006 of the first case is a real change.
    frm.cbo[1]->setListIndex(2);
    doc.booVariosModelos = true;
    gestor.CargarListaConceptos(doc, frm, concepto);
    struct Caso {
        const char* concepto;
        const char* ejercicio;
        const char* periodo;
        std::vector<std::string> elegidos;
    };
    // The cases run in turn on the same window. Nothing in the second one matches, so it must show
    // what the first left; the third has no period and keeps "Cuarto trimestre", order 5, from the
    // first.
    const Caso kCasos[] = {
        {"110 otro", "2006", "5", {"110 Retenciones trimestrales", "2006", "Cuarto trimestre"}},
        {"190", "1999", "x", {"110 Retenciones trimestrales", "2006", "Cuarto trimestre"}},
        {"111", "2008", "", {"111 Retenciones mensuales", "2008", "Cuarto trimestre"}},
    };
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.concepto);
        std::string co = c.concepto, e = c.ejercicio, p = c.periodo;
        gestor.MostrarValoresCombo(doc, frm, co, e, p);
        EXPECT_EQ((std::vector<std::string>{frm.elegido(0), frm.elegido(1), frm.elegido(2)}),
                  c.elegidos);
    }
    // Still the three exercises of 110: showing values adds no items.
    EXPECT_EQ(frm.cbo[1]->ListCount(), 3);
}

}  // namespace
}  // namespace korva::attached
