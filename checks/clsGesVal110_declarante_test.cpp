// The declarant checks on the staged reference database: its object catalogue, its lists and
// its error definitions.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "checks/checks_referencia_testing.h"
#include "checks/clsGesVal110.h"
#include "checks/clsListaErrores.h"

namespace korva {
namespace {

using platform::Collection;

class DeclaranteTest : public test::ReferenciaEscenario {};

// Just the code and the property are compared here; neither the object nor the value of the
// finding is looked at.
struct Hallazgo {
    int32_t codigo;
    const char* campo;
};
// One change to the complete declarant and the findings it must give, in order of registration.
// The language stands last with a default, so that a row names it only when it is not "C".
struct DeclaranteCase {
    const char* name;
    std::map<std::string, platform::Variant> cambios;
    std::vector<Hallazgo> hallazgos;
    const char* idioma = "C";
};

const auto& kBase = test::kDeclaranteBase;
const std::string kVacio;

// Starts each case from a complete declarant, so that the findings can come only from the listed
// changes, and expects them in the order in which the rules run.
TEST_F(DeclaranteTest, FindingsInOrder) {
    // The address is all or nothing: with every part empty there is no finding, but the street
    // number alone makes the other parts mandatory, one finding 2 for each of the five. PRO_COD at
    // 0 gives 14 only when a province is named. Rules do not silence one another: an empty tax id
    // is both missing (1) and wrong (7). A name needs three words for a Spanish tax id and two for
    // a foreigner's, which is why "SMITH JOHN" passes and "GARCIA JUAN" does not.
    const DeclaranteCase kCases[] = {
        {"a complete declarant", {}, {}},
        {"two words for a Spanish natural person", {{"NOMBRE", "GARCIA JUAN"}}, {{3, "NOMBRE"}}},
        {"two blanks count as one", {{"NOMBRE", "GARCIA  LOPEZ  JUAN"}}, {}},
        {"a foreigner needs two words", {{"NIF", "X1234567L"}, {"NOMBRE", "SMITH JOHN"}}, {}},
        {"a foreigner with one word", {{"NIF", "X1234567L"}, {"NOMBRE", "SMITH"}}, {{3, "NOMBRE"}}},
        {"a wrong tax id and one word",
         {{"NIF", "12345678A"}, {"NOMBRE", "GARCIA"}},
         {{7, "NIF"}, {3, "NOMBRE"}}},
        {"mandatory tax id", {{"NIF", kVacio}}, {{1, "NIF"}, {7, "NIF"}}},
        {"no address at all",
         {{"SIGLAS", kVacio},
          {"CALLE", kVacio},
          {"PORTAL", kVacio},
          {"CP", kVacio},
          {"PROVINCIA", kVacio},
          {"PRO_COD", int32_t{0}},
          {"MUNICIPIO", kVacio}},
         {}},
        {"only the street number",
         {{"SIGLAS", kVacio},
          {"CALLE", kVacio},
          {"CP", kVacio},
          {"PROVINCIA", kVacio},
          {"PRO_COD", int32_t{0}},
          {"MUNICIPIO", kVacio}},
         {{2, "SIGLAS"}, {2, "CALLE"}, {2, "PROVINCIA"}, {2, "MUNICIPIO"}, {2, "CP"}}},
        {"Spanish province while the language is Basque", {}, {}, "E"},
        {"Basque province while the language is Spanish", {{"PROVINCIA", "Bizkaia"}}, {}},
        {"a province of no language", {{"PROVINCIA", "Bizkaya"}}, {{13, "PROVINCIA"}}, "E"},
        {"Basque province in Basque", {{"PROVINCIA", "Bizkaia"}}, {}, "E"},
        {"province without its code", {{"PRO_COD", int32_t{0}}}, {{14, "PRO_COD"}}},
        {"postal code of no province", {{"CP", "99001"}}, {{19, "CP"}}},
        {"unknown street type", {{"SIGLAS", "ZZ"}}, {{15, "SIGLAS"}}},
        {"street type in lower case", {{"SIGLAS", "cl"}}, {}},
        {"unknown section", {{"ACT_CLA", "9"}}, {{16, "ACT_CLA"}}},
        {"section 0 with 00000", {{"ACT_CLA", "0"}, {"ACT_EPI", "00000"}}, {}},
        {"section 0 with a heading", {{"ACT_CLA", "0"}, {"ACT_EPI", "011"}}, {{17, "ACT_EPI"}}},
        {"heading of another section", {{"ACT_EPI", "731"}}, {{17, "ACT_EPI"}}},
        {"bank account without its number",
         {{"ENTIDAD", "2100"}, {"SUCURSAL", "0418"}, {"DC", "45"}},
         {{9, "CUENTA"}}},
        {"bank account with a wrong check",
         {{"ENTIDAD", "2100"}, {"SUCURSAL", "0418"}, {"DC", "99"}, {"CUENTA", "0200051332"}},
         {{9, "DC"}}},
        {"valid bank account",
         {{"ENTIDAD", "2100"}, {"SUCURSAL", "0418"}, {"DC", "45"}, {"CUENTA", "0200051332"}},
         {}},
    };
    // One validator serves all cases, as only its language changes between them. It is given no
    // error catalogue, because booValidarDeclarante writes to the list it receives.
    clsGesVal110 val;
    ASSERT_TRUE(val.booInicializar(objetos, "DECLARANTE", "DEC110", "Titulo", listas));
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Called in each pass, since each case ends by expecting that no box was shown.
        auto& boxes = testing::sink();
        Collection declarante;
        ASSERT_TRUE(objetos->booCrearObjeto("DECLARANTE", declarante));
        // The base comes first, so that a changed property overwrites its complete value. Both
        // pointers must have the same type for the braced list to compile.
        for (const auto* valores : {&kBase, &c.cambios})
            for (const auto& [propiedad, valor] : *valores)
                objetos->AsignarValor("DECLARANTE", propiedad, valor, declarante);
        val.strIdioma = c.idioma;
        auto lista = errores->objCrearListaErrores();
        EXPECT_EQ(val.booValidarDeclarante(declarante, *lista), c.hallazgos.empty());
        // Stops the test on a different count, before the loop asks the list for items it may not
        // have.
        ASSERT_EQ(lista->lngNumElementosRegistrados(), static_cast<int32_t>(c.hallazgos.size()));
        for (size_t i = 0; i < c.hallazgos.size(); ++i) {
            auto r = lista->colErrores->Item(static_cast<int32_t>(i + 1)).as<clsRegError>();
            EXPECT_EQ(r->lngCodigo, c.hallazgos[i].codigo);
            EXPECT_EQ(r->objCampo->strNombre, c.hallazgos[i].campo);
        }
        EXPECT_TRUE(boxes.shown().empty());
    }
}

// Breaks two rules at once, the postal code (19) and the tax id (7), and reads the one that comes
// first in display order. That order is what objPrimerRegistro follows; the order in which the two
// values are assigned here has no part in it.
TEST_F(DeclaranteTest, FirstFindingReadsInBothLanguages) {
    clsGesVal110 val;
    ASSERT_TRUE(val.booInicializar(objetos, "DECLARANTE", "DEC110", "Titulo", listas));
    Collection declarante;
    ASSERT_TRUE(objetos->booCrearObjeto("DECLARANTE", declarante));
    for (const auto& [propiedad, valor] : kBase)
        objetos->AsignarValor("DECLARANTE", propiedad, valor, declarante);
    objetos->AsignarValor("DECLARANTE", "CP", std::string("99001"), declarante);
    objetos->AsignarValor("DECLARANTE", "NIF", std::string("12345678A"), declarante);
    auto lista = errores->objCrearListaErrores();
    EXPECT_FALSE(val.booValidarDeclarante(declarante, *lista));
    // The tax id comes before the postal code in display order.
    auto primero = lista->objPrimerRegistro();
    // The pointer is used right below, so an empty result has to stop the test here.
    ASSERT_TRUE(primero);
    std::string campo;
    EXPECT_EQ(primero->strMsgBox(*errores, "C", campo), "Campo: NIF\rEl NIF no es válido");
    EXPECT_EQ(primero->strMsgBox(*errores, "E", campo), "Eremua: IFZ\rIFZ ez da baliozkoa");
    // strMsgBox hands back the name of the property and not its caption: after the Basque call,
    // whose text says "IFZ", it is still "NIF".
    EXPECT_EQ(campo, "NIF");
}

}  // namespace
}  // namespace korva
