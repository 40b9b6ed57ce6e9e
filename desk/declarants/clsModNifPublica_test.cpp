// The change of a declarant's tax id across the data database, on a copy of the staged one.
#include "desk/declarants/clsModNifPublica.h"

#include <gtest/gtest.h>

#include "desk/declarants/declarants_testing.h"

namespace korva {
namespace {

using platform::Variant;

// Declarant 11111111H with two returns and an import mark; declarant 22222222J.
class ModNifTest : public declarants_test::Escenario {
protected:
    // The base SetUp has to run first, because Ejecutar works through the data database it opens.
    // Persons go in before declarants and declarants before returns, so that each row finds the
    // one it depends on.
    void SetUp() override {
        declarants_test::Escenario::SetUp();
        // The doubled quote stores O'NEIL SL, a name that would break the INSERT of the copy if
        // its values were not bound.
        Ejecutar(
            "INSERT INTO PERSONAS (NIF, NOMBRE, CALLE, PRO_COD) VALUES "
            "('11111111H', 'O''NEIL SL', 'MAYOR', 48), ('22222222J', 'OTRA SA', NULL, 1)");
        Ejecutar(
            "INSERT INTO DECLARANTES (NIF, GRAN_EMPRESA) VALUES ('11111111H', 'S'), "
            "('22222222J', 'N')");
        Ejecutar(
            "INSERT INTO DECLARACION110 (NIF, EJERCICIO, PERIODO, CONTADOR) VALUES "
            "('11111111H', 2009, '1T', 1), ('11111111H', 2009, '2T', 2), "
            "('22222222J', 2009, '1T', 3)");
        Ejecutar("INSERT INTO MARCAS_IMPORTACION VALUES ('11111111H')");
        cambio.booAgregarTabla("DECLARANTES", "NIF");
        cambio.strTablaPersonas = "PERSONAS";
        cambio.strCampoNifPersonas = "NIF";
        cambio.strCampoNombrePersonas = "NOMBRE";
        cambio.strMSG_NifCoincidente = "EN USO";
        cambio.strMSG_DeseaContinuar = "SEGUIR";
        cambio.strMSG_NifNoEncontrado = "NO ENCONTRADO";
        dtb = platform::db::OpenDatabase(dir.str() + "/QM480W08.MDB", false, false);
    }
    // The two blank column names switch off the optional condition and the error mark, so these
    // tests cover the plain UPDATE.
    bool cambiar(const std::string& p_strAnterior, const std::string& p_strNuevo) {
        Variant valor;
        return cambio.booModificacionNif("DECLARANTES", "NIF", "DUPLICADO", p_strAnterior,
                                         p_strNuevo, *dtb, mensaje, "", valor, "", Variant(),
                                         existente);
    }
    // Where the rows of the first declarant stand: declarant, returns, mark, persons.
    std::string estado() {
        // The inner ORDER BY settles the order, so two states can be compared as strings. Returns
        // are sorted by CONTADOR and keep their places when an id changes.
        return Valor("SELECT GROUP_CONCAT(NIF) FROM (SELECT NIF FROM DECLARANTES ORDER BY 1)") +
               "|" +
               Valor(
                   "SELECT GROUP_CONCAT(NIF || ':' || CONTADOR) FROM (SELECT NIF, CONTADOR "
                   "FROM DECLARACION110 ORDER BY 2)") +
               "|" + Valor("SELECT GROUP_CONCAT(IDENTIFICADOR) FROM MARCAS_IMPORTACION") + "|" +
               Valor(
                   "SELECT GROUP_CONCAT(NIF || '=' || IFNULL(NOMBRE, '')) FROM (SELECT NIF, "
                   "NOMBRE FROM PERSONAS ORDER BY 1)");
    }
    clsModNifPublica cambio;
    platform::db::DatabasePtr dtb;
    // This and existente start with values that a call must overwrite, so an output left unset
    // shows up as a failed check.
    std::string mensaje = "sin tocar";
    bool existente = true;
};

// estado() as SetUp leaves it, in four parts: declarants, returns with their CONTADOR, import
// marks, persons.
const char* kAntes =
    "11111111H,22222222J|11111111H:1,11111111H:2,22222222J:3|11111111H|"
    "11111111H=O'NEIL SL,22222222J=OTRA SA";

// The first UPDATE is refused for lack of a person 33333333P, the row of 11111111H is copied and
// the second try passes. Returns 1 and 2 follow the id, 3 stays with 22222222J, and the old person
// row remains beside its copy.
TEST_F(ModNifTest, ANewIdUsedNowhereCarriesTheReturnsMarksAndACopyOfThePerson) {
    ASSERT_TRUE(cambiar("11111111H", "33333333P")) << mensaje;
    EXPECT_EQ(mensaje, "");
    EXPECT_FALSE(existente);
    EXPECT_EQ(estado(),
              "22222222J,33333333P|33333333P:1,33333333P:2,22222222J:3|33333333P|"
              "11111111H=O'NEIL SL,22222222J=OTRA SA,33333333P=O'NEIL SL");
    EXPECT_EQ(Valor("SELECT CALLE || PRO_COD FROM PERSONAS WHERE NIF = '33333333P'"), "MAYOR48");
    EXPECT_TRUE(Cajas().empty());
}

TEST_F(ModNifTest, APersonLeftUnderTheNewIdIsReplacedByTheCopy) {
    Ejecutar("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('33333333P', 'RESTO')");
    ASSERT_TRUE(cambiar("11111111H", "33333333P")) << mensaje;
    // Had the leftover survived, the UPDATE would have passed at once and the name would still be
    // RESTO.
    EXPECT_EQ(Valor("SELECT NOMBRE FROM PERSONAS WHERE NIF = '33333333P'"), "O'NEIL SL");
    EXPECT_TRUE(Cajas().empty());
}

TEST_F(ModNifTest, ANewIdThatIsADeclarantIsAskedAboutAndNeverTakenOver) {
    struct Caso {
        int32_t respuesta;
        bool existente;
        const char* mensaje;
    };
    // No and Cancel end alike, without a message. Yes sets existente and then runs into the key of
    // DECLARANTES, hence a failure with true.
    const Caso casos[] = {{platform::ui::vbNo, false, ""},
                          {platform::ui::vbCancel, false, ""},
                          {platform::ui::vbYes, true, "DUPLICADO"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.respuesta);
        boxes->answer(c.respuesta);
        EXPECT_FALSE(cambiar("11111111H", "22222222J"));
        EXPECT_EQ(mensaje, c.mensaje);
        EXPECT_EQ(existente, c.existente);
        ASSERT_EQ(boxes->shown().size(), 1u);
        EXPECT_EQ(boxes->shown()[0].text, "EN USO\r\n\r\n22222222J - OTRA SA\r\n\r\nSEGUIR");
        EXPECT_EQ(boxes->shown()[0].title, "Oskariko Valdo Konseria");
        EXPECT_EQ(boxes->shown()[0].style, platform::ui::vbYesNoCancel | platform::ui::vbQuestion);
        // Empties the sink; otherwise the next round would find two boxes instead of one.
        Cajas();
        EXPECT_EQ(estado(), kAntes);
    }
    // Without a name there is no question.
    Ejecutar("UPDATE PERSONAS SET NOMBRE = NULL WHERE NIF = '22222222J'");
    // The UPDATE runs at once and the duplicate key stops it, so no answer is scripted.
    EXPECT_FALSE(cambiar("11111111H", "22222222J"));
    EXPECT_EQ(mensaje, "DUPLICADO");
    EXPECT_TRUE(Cajas().empty());
}

TEST_F(ModNifTest, AFailureAnywhereLeavesTheDatabaseAsItWas) {
    // A registered table that does not exist.
    cambio.booAgregarTabla("NO_EXISTE", "NIF");
    // DECLARANTES is searched first without a hit, so the loop goes on to NO_EXISTE, where the
    // query itself fails.
    EXPECT_FALSE(cambiar("11111111H", "33333333P"));
    EXPECT_FALSE(mensaje.empty());
    EXPECT_EQ(estado(), kAntes);
    // Positions count from 1: DECLARANTES from SetUp is 1, the table just added is 2.
    cambio.colTablas->Remove(2);

    // The last step (the import marks) refused: the person copy, the leftover's deletion and
    // the change itself go back too.
    Ejecutar("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('33333333P', 'RESTO')");
    // The trigger blocks inserts alone, so the old mark is already off when the new one is
    // refused, and the rollback has to bring it back.
    Ejecutar(
        "CREATE TRIGGER SIN_MARCAS BEFORE INSERT ON MARCAS_IMPORTACION BEGIN "
        "SELECT RAISE(ABORT, 'marcas bloqueadas'); END");
    // kAntes no longer fits here, since RESTO has joined the persons.
    const std::string antes = estado();
    EXPECT_FALSE(cambiar("11111111H", "33333333P"));
    EXPECT_EQ(mensaje,
              "No se pudo trasladar la marca de importación de '11111111H' a '33333333P'.");
    EXPECT_EQ(estado(), antes);

    // An old id that no declarant carries changes nothing and says so.
    EXPECT_FALSE(cambiar("99999999R", "44444444A"));
    // The trigger is still in place but plays no part: the call returns at zero affected rows,
    // before the marks.
    EXPECT_EQ(mensaje, "NO ENCONTRADO");
    EXPECT_TRUE(Cajas().empty());
}

TEST_F(ModNifTest, ACopiedPersonKeepsItsValuesAndEmptyOnesBecomeNull) {
    Ejecutar("UPDATE PERSONAS SET CALLE = '' WHERE NIF = '11111111H'");
    ASSERT_TRUE(cambio.booDuplicarRegistro(*dtb, "11111111H", "55555555K"));
    EXPECT_EQ(Valor("SELECT NOMBRE FROM PERSONAS WHERE NIF = '55555555K'"), "O'NEIL SL");
    // Counting with IS NULL tells Null from '', which Valor would both return as "".
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM PERSONAS WHERE NIF = '55555555K' AND CALLE IS NULL"),
              "1");
    // A missing source row is a plain false rather than an error, so no box appears.
    EXPECT_FALSE(cambio.booDuplicarRegistro(*dtb, "99999999R", "66666666Q"));
    EXPECT_TRUE(Cajas().empty());
}

}  // namespace
}  // namespace korva
