// The declarant record on copies of the staged databases: create, load, save, delete,
// import completion and validation.
#include "desk/declarants/clsDeclarante.h"

#include <gtest/gtest.h>

#include "desk/declarants/declarants_testing.h"

namespace korva {
namespace {

using platform::Collection;
using platform::CollectionPtr;
using platform::Variant;

// Runs each case against the tables themselves: the tests save, load, delete or import through the
// class, then read the rows back with SQL and collect the message boxes shown. The valid values
// carry the tax id 12345678Z, which is why the rows planted by hand use it too. Failures half way
// are provoked with SQLite triggers that refuse one statement.
class DeclaranteTest : public declarants_test::Escenario {
protected:
    // A new declarant with the valid values and the ones given, saved as new.
    CollectionPtr alta(declarants_test::Valores p_extra = {}) {
        // The extra values are assigned after the valid ones, so they replace those of the same
        // name.
        auto d = objeto("DECLARANTE", declarants_test::kDeclaranteValido);
        for (const auto& [p, v] : p_extra)
            globals().objGestorObjetos->AsignarValor("DECLARANTE", p, v, *d);
        auto set = conjunto({{"DECLARANTE", d}});
        // An EXPECT and not an ASSERT, since this helper returns a value; a refused save is
        // recorded and the test goes on.
        EXPECT_TRUE(objDeclarante.booMEM_BAS(*set, true, "C"));
        return d;
    }
    clsDeclarante objDeclarante;
};

TEST_F(DeclaranteTest, ANewDeclarantIsSavedAndLoadedBackByItsTaxId) {
    auto guardado = alta({{"ENTIDAD", "2095"}, {"CUENTA", "0123456789"}});
    EXPECT_EQ(Contar("PERSONAS"), 1);
    EXPECT_EQ(Contar("DECLARANTES"), 1);

    Collection leido;
    // The tax id is looked up trimmed and in upper case.
    ASSERT_TRUE(objDeclarante.booBAS_MEM(leido, " 12345678z "));
    // NOMBRE and CP are stored in PERSONAS, ENTIDAD and CUENTA in DECLARANTES, so the loop fails
    // if either of the two rows was not loaded.
    for (const char* p : {"NIF", "NOMBRE", "CP", "PROVINCIA", "PRO_COD", "ACT_EPI", "ENTIDAD",
                          "CUENTA", "GRAN_EMPRESA"}) {
        SCOPED_TRACE(p);
        EXPECT_TRUE(leido.Item(p) == guardado->Item(p)) << leido.Item(p).toString();
    }
    EXPECT_TRUE(Cajas().empty());
}

TEST_F(DeclaranteTest, LoadingWithoutATaxIdGivesTheDefaultsAndMissingRowsFail) {
    Collection d;
    // Blanks alone are trimmed to an empty tax id and so take the branch of the new declarant
    // instead of looking for a row.
    ASSERT_TRUE(objDeclarante.booBAS_MEM(d, "   "));
    EXPECT_EQ(d.Item("NIF").toString(), "");
    EXPECT_EQ(d.Item("GRAN_EMPRESA").toString(), "N");  // the definition's default

    // A person without its declarant row, and a tax id with no row at all.
    Ejecutar("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('11111111H', 'SOLO PERSONA')");
    EXPECT_FALSE(objDeclarante.booBAS_MEM(d, "11111111H"));
    EXPECT_FALSE(objDeclarante.booBAS_MEM(d, "22222222J"));
    // Missing rows are told by the flag alone; a box here would be the caller's to show.
    EXPECT_TRUE(Cajas().empty());
}

TEST_F(DeclaranteTest, ANewDeclarantWhosePersonExistsTakesOverThePersonRow) {
    Ejecutar("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'NOMBRE VIEJO')");
    alta();
    // The new name shows that the existing row was updated, and the count below that the declarant
    // row was inserted beside it.
    EXPECT_EQ(Valor("SELECT NOMBRE FROM PERSONAS WHERE NIF = '12345678Z'"), "GARCIA LOPEZ JUAN");
    EXPECT_EQ(Contar("DECLARANTES"), 1);
    EXPECT_TRUE(Cajas().empty());
}

TEST_F(DeclaranteTest, ANewDeclarantWithATaxIdAlreadyADeclarantIsRefused) {
    alta();
    // Built from the same valid values, so it has the tax id just saved. Only the name differs,
    // and the last check uses it to tell whether the refused save touched the person row.
    auto otro = objeto("DECLARANTE", declarants_test::kDeclaranteValido);
    globals().objGestorObjetos->AsignarValor("DECLARANTE", "NOMBRE", Variant("OTRO"), *otro);
    auto set = conjunto({{"DECLARANTE", otro}});
    EXPECT_FALSE(objDeclarante.booMEM_BAS(*set, true, "E"));
    ASSERT_EQ(Cajas(),
              std::vector<std::string>{"Oskariko Valdo Konseria: " + Mensaje("CLS", 3, "E")});
    EXPECT_EQ(Valor("SELECT NOMBRE FROM PERSONAS"), "GARCIA LOPEZ JUAN");
}

TEST_F(DeclaranteTest, AnImportLeavesAPersonThatExistsAsItIs) {
    Ejecutar("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'NOMBRE VIEJO')");
    auto d = objeto("DECLARANTE", declarants_test::kDeclaranteValido);
    auto set = conjunto({{"DECLARANTE", d}});
    // The last argument marks the save as an import. The result is true although nothing is
    // written, so a caller cannot learn from the flag whether the declarant was added.
    EXPECT_TRUE(objDeclarante.booMEM_BAS(*set, true, "C", true));
    EXPECT_EQ(Contar("DECLARANTES"), 0);
    EXPECT_EQ(Valor("SELECT NOMBRE FROM PERSONAS"), "NOMBRE VIEJO");
    EXPECT_TRUE(Cajas().empty());
}

// Both rows of a save go in together: a declarant row that the database refuses takes the
// person row (new or updated) back with it.
TEST_F(DeclaranteTest, ASaveThatFailsHalfWayWritesNothing) {
    // ABORT undoes only the statement that fired the trigger and leaves the transaction open. The
    // person row written before it therefore disappears only if the save rolls the transaction
    // back.
    Ejecutar(
        "CREATE TRIGGER NO_DECLARANTE BEFORE INSERT ON DECLARANTES BEGIN "
        "SELECT RAISE(ABORT, 'refused'); END");
    auto d = objeto("DECLARANTE", declarants_test::kDeclaranteValido);
    auto set = conjunto({{"DECLARANTE", d}});
    EXPECT_FALSE(objDeclarante.booMEM_BAS(*set, true, "C"));
    EXPECT_EQ(Contar("PERSONAS"), 0);
    EXPECT_FALSE(Cajas().empty());  // the database's error box

    // The insert trigger has to go first, or the save below would be refused as well.
    Ejecutar("DROP TRIGGER NO_DECLARANTE");
    alta();
    // SQLite fires this trigger once for each row updated, so the declarant must be stored before
    // the update can be refused.
    Ejecutar(
        "CREATE TRIGGER NO_CAMBIO BEFORE UPDATE ON DECLARANTES BEGIN "
        "SELECT RAISE(ABORT, 'refused'); END");
    // The set still holds this object from the refused insert, and its tax id is the one just
    // saved, so the new name goes into an update of the stored rows.
    globals().objGestorObjetos->AsignarValor("DECLARANTE", "NOMBRE", Variant("NUEVO"), *d);
    EXPECT_FALSE(objDeclarante.booMEM_BAS(*set, false, "C"));
    EXPECT_EQ(Valor("SELECT NOMBRE FROM PERSONAS"), "GARCIA LOPEZ JUAN");
}

TEST_F(DeclaranteTest, AnUpdateOfADeclarantThatIsGoneIsReported) {
    auto d = objeto("DECLARANTE", declarants_test::kDeclaranteValido);
    auto set = conjunto({{"DECLARANTE", d}});
    // With the second argument false the save only updates: finding no row, it does not fall back
    // to an insert, and PERSONAS stays empty.
    EXPECT_FALSE(objDeclarante.booMEM_BAS(*set, false, "C"));
    EXPECT_EQ(Cajas(), std::vector<std::string>{"Oskariko Valdo Konseria: " + Mensaje("CLS", 20)});
    EXPECT_EQ(Contar("PERSONAS"), 0);
}

// A screen that copies its own fields into a new object started from the loaded declarant
// saves the properties it does not show as they were stored.
TEST_F(DeclaranteTest, ASaveStartedFromTheLoadedDeclarantKeepsWhatTheScreenDoesNotShow) {
    alta({{"ENTIDAD", "2095"}, {"SUCURSAL", "0001"}, {"DC", "12"}, {"CUENTA", "0123456789"}});
    Collection cargado;
    ASSERT_TRUE(objDeclarante.booBAS_MEM(cargado, "12345678Z"));

    auto pantalla = Collection::make();
    // Has to come before the screen's values are assigned, because booNuevo empties the collection
    // and would discard them.
    ASSERT_TRUE(objDeclarante.booNuevo(*pantalla, cargado));
    globals().objGestorObjetos->AsignarValor("DECLARANTE", "NOMBRE", Variant("NOMBRE NUEVO"),
                                             *pantalla);
    auto set = conjunto({{"DECLARANTE", pantalla}});
    ASSERT_TRUE(objDeclarante.booMEM_BAS(*set, false, "C"));
    EXPECT_EQ(Valor("SELECT NOMBRE FROM PERSONAS"), "NOMBRE NUEVO");
    // The four stored pieces joined: 2095, 0001, 12 and 0123456789. The leading zeros of the
    // second and the last also show that they are kept as text.
    EXPECT_EQ(Valor("SELECT ENTIDAD || SUCURSAL || DC || CUENTA FROM DECLARANTES"),
              "20950001120123456789");
}

TEST_F(DeclaranteTest, AShortPostalCodeIsCompletedAsTheScreensCompleteIt) {
    struct Caso {
        const char *cp, *guardado;
    };
    // "1001" gets its zero on the left, but "48" is already a province and is filled on the right,
    // to "48000". " 8001" has five characters only with its blank and still ends as "08001", so
    // the blank is dropped before the length counts. "A12" is not all digits and stays, as does
    // the empty code.
    const Caso casos[] = {{"1001", "01001"}, {" 8001", "08001"}, {"48001", "48001"}, {"", ""},
                          {"A12", "A12"},    {"7", "07000"},     {"48", "48000"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cp);
        // Every case saves the same tax id as new; a declarant row left by the case before would
        // make the save refuse it.
        Ejecutar("DELETE FROM DECLARANTES");
        Ejecutar("DELETE FROM PERSONAS");
        alta({{"CP", c.cp}});
        EXPECT_EQ(Valor("SELECT CP FROM PERSONAS"), c.guardado);
    }
}

TEST_F(DeclaranteTest, DeletingADeclarantTakesItsReturnsAndImportMarkAlong) {
    alta();
    Ejecutar(
        "INSERT INTO DECLARACION110 (NIF, EJERCICIO, PERIODO, CONTADOR) VALUES "
        "('12345678Z', 2009, '1T', 1), ('12345678Z', 2009, '01M', 2)");
    // The second mark belongs to another tax id and must survive, which shows that the delete is
    // limited to its own declarant.
    Ejecutar("INSERT INTO MARCAS_IMPORTACION VALUES ('12345678Z'), ('87654321X')");
    Collection d;
    ASSERT_TRUE(objDeclarante.booBAS_MEM(d, "12345678Z"));
    // Counted before the delete, so that the zero found later means something; the lower-case
    // letter shows that the count normalizes the tax id.
    EXPECT_EQ(clsDeclarante::lngNumeroDeclaraciones("12345678z"), 2);
    ASSERT_TRUE(objDeclarante.booEliminar(d));
    EXPECT_EQ(Contar("DECLARANTES"), 0);
    EXPECT_EQ(Contar("PERSONAS"), 0);
    EXPECT_EQ(Contar("DECLARACION110"), 0);
    EXPECT_EQ(Valor("SELECT IDENTIFICADOR FROM MARCAS_IMPORTACION"), "87654321X");

    // A later declarant with the same tax id starts without returns.
    alta();
    EXPECT_EQ(clsDeclarante::lngNumeroDeclaraciones("12345678Z"), 0);
    EXPECT_TRUE(Cajas().empty());
}

TEST_F(DeclaranteTest, ADeleteThatFailsHalfWayDeletesNothing) {
    alta();
    Ejecutar(
        "INSERT INTO DECLARACION110 (NIF, EJERCICIO, PERIODO, CONTADOR) VALUES "
        "('12345678Z', 2009, '1T', 1)");
    // The person row is deleted after the returns and the declarant row, so both are already gone
    // when the trigger refuses. Only a rollback can bring them back for the counts below.
    Ejecutar(
        "CREATE TRIGGER NO_BORRAR BEFORE DELETE ON PERSONAS BEGIN "
        "SELECT RAISE(ABORT, 'refused'); END");
    Collection d;
    ASSERT_TRUE(objDeclarante.booBAS_MEM(d, "12345678Z"));
    EXPECT_FALSE(objDeclarante.booEliminar(d));
    EXPECT_EQ(Contar("DECLARANTES"), 1);
    EXPECT_EQ(Contar("DECLARACION110"), 1);

    // A declarant that is gone already: nothing to delete, no box.
    Cajas();
    Ejecutar("DROP TRIGGER NO_BORRAR");
    auto nadie = objeto("DECLARANTE", {{"NIF", "99999999R"}});
    EXPECT_FALSE(objDeclarante.booEliminar(*nadie));
    EXPECT_TRUE(Cajas().empty());
}

TEST_F(DeclaranteTest, AnImportedDeclarantIsCompleted) {
    struct Caso {
        // The first five members are the imported values, the next three the arguments of the
        // call, and the rest the values expected afterwards.
        int32_t proCod;
        const char *provincia, *epi, *cla, *gran;
        bool b190, iva;
        const char* idioma;
        int32_t proCodFinal;
        const char *provinciaFinal, *epiFinal, *claFinal, *granFinal;
    };
    // Code 98 is ignored and "Vizcaya" gives 48; "Bizkaia" gives 48 too, and each spelling is
    // kept. An unknown name leaves code 0 and the name alone. A valid code wins over the name: 7
    // replaces "x". Empty or all-zero activity codes become "00000" and "0", except in a VAT
    // import, which leaves them empty. "G " becomes "S" in a plain import and "N" in a form-190
    // one, even with the VAT flag also set; with the VAT flag alone it stays.
    const Caso casos[] = {
        {98, "Vizcaya", "641", "1", "G ", false, false, "C", 48, "Vizcaya", "641", "1", "S"},
        {0, "Bizkaia", "", "0", "N", false, false, "E", 48, "Bizkaia", "00000", "0", "N"},
        {0, "Ninguna", "000000", "", "G ", true, false, "C", 0, "Ninguna", "00000", "0", "N"},
        {7, "x", "", "", "G ", false, true, "E", 7, "Illes Balears", "", "", "G "},
        {7, "x", "", "", "G ", true, true, "C", 7, "Illes Balears", "", "", "N"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.proCod);
        auto d = objeto("DECLARANTE", {{"PRO_COD", c.proCod},
                                       {"PROVINCIA", c.provincia},
                                       {"ACT_EPI", c.epi},
                                       {"ACT_CLA", c.cla},
                                       {"GRAN_EMPRESA", c.gran}});
        auto set = conjunto({{"DECLARANTE", d}});
        ASSERT_TRUE(objDeclarante.booIMPORTACION_CompletarDatos(*set, c.b190, c.iva, c.idioma));
        // The completion writes into the object that the set holds, so its results are read from
        // the same pointer.
        EXPECT_EQ(d->Item("PRO_COD").toLong(), c.proCodFinal);
        EXPECT_EQ(d->Item("PROVINCIA").toString(), c.provinciaFinal);
        EXPECT_EQ(d->Item("ACT_EPI").toString(), c.epiFinal);
        EXPECT_EQ(d->Item("ACT_CLA").toString(), c.claFinal);
        EXPECT_EQ(d->Item("GRAN_EMPRESA").toString(), c.granFinal);
    }
    EXPECT_TRUE(Cajas().empty());

    // A code beyond the province list is the completion's failure.
    auto d = objeto("DECLARANTE", {{"PRO_COD", int32_t{53}}});
    auto set = conjunto({{"DECLARANTE", d}});
    EXPECT_FALSE(objDeclarante.booIMPORTACION_CompletarDatos(*set, false, false, "C"));
    auto cajas = boxes->shown();
    ASSERT_EQ(cajas.size(), 1u);
    // 64 is the information icon's bit (vbInformation); the mask leaves the button bits out of the
    // check.
    EXPECT_EQ(cajas[0].style & 64, 64);
}

TEST_F(DeclaranteTest, AnImportLoadsFromTheOtherProgramsDatabase) {
    // The other program's database: the staged data database stands in for it.
    clsInterfazAlmacDAO36 otro;
    ASSERT_TRUE(otro.booConectar(dir.str() + "/QM480W08.MDB", false, false));
    // The code 98 comes with a province name, so the 48 expected below proves that the load goes
    // on to complete the data.
    Ejecutar(
        "INSERT INTO PERSONAS (NIF, NOMBRE, PRO_COD, PROVINCIA) VALUES "
        "('12345678Z', 'IMPORTADO', 98, 'Vizcaya')");
    Collection conexiones;
    conexiones.Add(Variant("DATOS_PERSONA"));
    Collection set;
    ASSERT_TRUE(objDeclarante.booIMPORTACION_BAS_MEM(set, "12345678z", conexiones, otro, false,
                                                     false, "C"));
    auto d = set.Item("DECLARANTE").toCollection();
    EXPECT_EQ(d->Item("NOMBRE").toString(), "IMPORTADO");
    EXPECT_EQ(d->Item("PRO_COD").toLong(), 48);

    // A connection that finds nothing fails the load; every connection is still tried.
    conexiones.Add(Variant("DATOS_DECLARANTE"));
    // A fresh set, so that the name checked below can only come from this load: the person data
    // stays in the set although the second connection fails.
    Collection set2;
    EXPECT_FALSE(objDeclarante.booIMPORTACION_BAS_MEM(set2, "12345678Z", conexiones, otro, false,
                                                      false, "C"));
    EXPECT_EQ(set2.Item("DECLARANTE").toCollection()->Item("NOMBRE").toString(), "IMPORTADO");
}

TEST_F(DeclaranteTest, ValidationShowsTheFirstFindingAndNamesItsField) {
    auto d = objeto("DECLARANTE", declarants_test::kDeclaranteValido);
    auto set = conjunto({{"DECLARANTE", d}});
    // "ninguno" is a marker: a validation without findings must leave the field name as the caller
    // set it.
    std::string campo = "ninguno", idioma = "C";
    EXPECT_TRUE(objDeclarante.booValidar(*set, campo, idioma));
    EXPECT_EQ(campo, "ninguno");
    EXPECT_TRUE(Cajas().empty());

    // The set shares this object, so the change reaches the next validation without building the
    // set again.
    globals().objGestorObjetos->AsignarValor("DECLARANTE", "NOMBRE", Variant(""), *d);
    EXPECT_FALSE(objDeclarante.booValidar(*set, campo, idioma));
    EXPECT_EQ(campo, "NOMBRE");
    auto cajas = Cajas();
    ASSERT_EQ(cajas.size(), 1u);
    // Only the start of the box, its title, is checked; which finding was shown is told by the
    // field name.
    EXPECT_EQ(cajas[0].rfind("Oskariko Valdo Konseria: ", 0), 0u);
}

}  // namespace
}  // namespace korva
