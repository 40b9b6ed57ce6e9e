/*
 * Exercises the error tree through its public calls, reading the results from its collections and
 * from the message boxes caught by a scripted sink. The cases cover keys and parent links, the
 * entry limit, the padding of short entries, counting below a group, and pruning. Each test builds
 * its own tree; the fixture supplies the sink and a message manager without texts.
 */
#include "dispatch/clsArbolErrores.h"

#include <gtest/gtest.h>

#include "common/clsGesMSG.h"
#include "testing/support.h"

namespace korva {
namespace {

using platform::Collection;

// Qt has to be running before a test prunes, since pruning opens a progress window.
class ArbolErrores : public ::testing::Test {
protected:
    void SetUp() override {
        korva::testing::ensureQtApp();
        box = &korva::testing::sink();
        // The message table is not loaded: every lookup gives "" after its notice.
    }
    // Leaves out the notices of failed message lookups, so that a test compares just the boxes
    // raised by the tree itself.
    std::vector<std::string> textos() const {
        std::vector<std::string> r;
        for (const auto& b : box->shown())
            if (b.text.rfind("No se pudo encontrar", 0) != 0) r.push_back(b.text);
        return r;
    }
    std::vector<std::string> claves(clsArbolErrores& a) {
        std::vector<std::string> r;
        for (int32_t i = 1; i <= a.colErrores->Count(); ++i) r.push_back(a.colErrores->Key(i));
        return r;
    }
    platform::ui::ScriptedSink* box = nullptr;
    clsGesMSG mensajes;
};

// The second group has the key of the first once trimmed, so it is refused and "Primero" stays.
// The orphan is reported yet kept, which is why H is among the keys, and the single child of ABC
// is K_1.
TEST_F(ArbolErrores, GroupsAreKeyedOnceAndTiedToTheirParents) {
    clsArbolErrores a;
    a.AgregarGrupo("Primero", "abc", "", true, "INFORMATIVO");
    a.AgregarGrupo("Segundo", "  ABC ", "", false, "GRUPO");
    a.AgregarGrupo("Huérfano", "h", "nadie", false, "ERROR");
    a.AgregarGrupo("Hijo", "k_1", "ABC", false, "otro");
    EXPECT_EQ(textos(),
              (std::vector<std::string>{"Ya existe un grupo de errores con la clave 'ABC'",
                                        "No se encuentra el grupo padre 'NADIE'."}));
    EXPECT_EQ(claves(a), (std::vector<std::string>{"ABC", "H", "K_1"}));
    auto abc = grupoDe(a.colErrores->Item("abc"));
    EXPECT_EQ(abc->strDescripcion, "Primero");
    EXPECT_EQ(abc->intImagen(), 3);
    EXPECT_EQ(abc->colHijos->Count(), 1);
    EXPECT_EQ(grupoDe(a.colErrores->Item("H"))->intImagen(), 1);
    EXPECT_EQ(grupoDe(a.colErrores->Item("K_1"))->intImagen(), 0);
}

// All four calls return true though only three entries are stored; the flag is what tells them
// apart. Inicializar resets the counter and the flag but keeps the limit of 3.
TEST_F(ArbolErrores, EntriesStopAtTheLimitAndOnlyTheFlagTells) {
    clsArbolErrores a;
    a.lngNumeroMaximoErrores = 3;
    a.AgregarGrupo("G", "K_1", "", true, "INFORMATIVO");
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(a.booAgregarError("k_1", " m ", " c ", " v "));
    EXPECT_EQ(a.lngNumErrores, 3);
    EXPECT_TRUE(a.booDemasiadosErrores);
    auto entrada = grupoDe(a.colErrores->Item("K_1"))->colErrores->Item(1).toCollection();
    EXPECT_EQ(
        entrada->Item(1).toString() + entrada->Item(2).toString() + entrada->Item(3).toString(),
        "mcv");
    a.Inicializar();
    EXPECT_EQ(a.lngNumErrores, 0);
    EXPECT_FALSE(a.booDemasiadosErrores);
    EXPECT_EQ(a.lngNumeroMaximoErrores, 3);
    EXPECT_EQ(a.colErrores->Count(), 0);
}

// The lookup does not trim, and the box repeats the key with its leading blank.
TEST_F(ArbolErrores, AMissingGroupIsReportedWithTheKeyAsGiven) {
    clsArbolErrores a;
    a.AgregarGrupo("G", "K_1", "", true, "INFORMATIVO");
    EXPECT_FALSE(a.booAgregarError(" K_1", "m", "", ""));
    EXPECT_EQ(textos(), (std::vector<std::string>{"No existe el grupo de errores ' K_1'"}));
}

// The caller's own entry grows from one text to three, because the padding is done in place.
TEST_F(ArbolErrores, CollectionItemsAreExtendedToThreeTexts) {
    clsArbolErrores a;
    a.AgregarGrupo("G", "G", "", true, "INFORMATIVO");
    Collection errores;
    auto solo = Collection::make();
    solo->Add("Falta el NIF");
    errores.Add(solo);
    a.AgregarColeccionErrores("G", errores);
    EXPECT_EQ(solo->Count(), 3);
    auto entrada = grupoDe(a.colErrores->Item("G"))->colErrores->Item(1).toCollection();
    EXPECT_EQ(entrada->Item(2).toString(), "");
    EXPECT_EQ(entrada->Item(3).toString(), "");
    EXPECT_EQ(a.lngNumErrores, 1);
}

// 2 entries in P itself, 1 in A and 3 in B make 6.
TEST_F(ArbolErrores, CountsEntriesBelowAGroup) {
    clsArbolErrores a;
    a.AgregarGrupo("P", "P", "", true, "GRUPO");
    a.AgregarGrupo("A", "A", "P", true, "GRUPO");
    a.AgregarGrupo("B", "B", "P", true, "GRUPO");
    for (int i = 0; i < 2; ++i) a.booAgregarError("P", "x", "", "");
    a.booAgregarError("A", "x", "", "");
    for (int i = 0; i < 3; ++i) a.booAgregarError("B", "x", "", "");
    EXPECT_EQ(grupoDe(a.colErrores->Item("P"))->lngNumeroErrores(*a.colErrores), 6);
}

// A holds B and B holds C, while D stands alone. An entry in C keeps A and B, which still have a
// child, and only D goes. With no entries C and D go first, then B, then A.
TEST_F(ArbolErrores, PruningRemovesEmptyLeavesTurnByTurn) {
    struct Caso {
        const char* nombre;
        std::vector<std::string> conError;
        std::vector<std::string> quedan;
    };
    const Caso casos[] = {
        {"solo C vacío", {"A", "B"}, {"A", "B"}},
        {"C con error", {"C"}, {"A", "B", "C"}},
        {"ninguno", {}, {}},
        {"D suelto con error", {"D"}, {"D"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        clsArbolErrores a;
        a.AgregarGrupo("A", "A", "", true, "INFORMATIVO");
        a.AgregarGrupo("B", "B", "A", true, "GRUPO");
        a.AgregarGrupo("C", "C", "B", true, "ERROR");
        a.AgregarGrupo("D", "D", "", true, "INFORMATIVO");
        for (const auto& k : c.conError) a.booAgregarError(k, "x", "", "");
        a.EliminarNodosVacios(mensajes);
        EXPECT_EQ(claves(a), c.quedan);
    }
}

// Pruning is asked for, but the empty tree returns before it; otherwise the message lookups would
// have left notices in the sink.
TEST_F(ArbolErrores, ShowingAnEmptyTreeShowsNothing) {
    clsArbolErrores a;
    a.MostrarVentana(mensajes, true);
    EXPECT_TRUE(box->shown().empty());
}

}  // namespace
}  // namespace korva
