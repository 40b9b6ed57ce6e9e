// Declarants and returns saved and loaded through the connections of the staged reference
// database, on a copy of the staged data database.
#include <gtest/gtest.h>

#include <filesystem>

#include "catalog/clsgestorObjetos.h"
#include "platform/core/currency.h"
#include "store/clsGestorConexSQL.h"
#include "store/clsInterfazAlmacDAO36.h"
#include "testing/support.h"

namespace korva {
namespace {

using platform::Collection;
using platform::CollectionPtr;
using platform::Currency;
using platform::Variant;
namespace fs = std::filesystem;

// Each test starts with its own copies of both databases. The reference one supplies the object
// catalogue and the connections; statements built from them run on the data one. The helpers chain
// these steps: create objects, assign values, generate and run, read back, compare.
class DatosTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Working on copies keeps the inserts, deletes and dropped columns of these tests out of
        // the staged files.
        for (const char* file : {"QM480R08.MDB", "QM480W08.MDB"})
            fs::copy_file(fs::path(korva::testing::stageDir()) / file, dir.path() / file);
        box = &korva::testing::sink();
        // The reference database must be open before the next lines, which read the catalogue and
        // the connections from it.
        ASSERT_TRUE(referencia.booConectar(dir.str() + "/QM480R08.MDB", false, true));
        ASSERT_TRUE(datos.booConectar(dir.str() + "/QM480W08.MDB", false, false));
        ASSERT_TRUE(catalogo.booCargarGestorObjetos(*referencia.Dtb, "OBJETOS"));
        ASSERT_TRUE(gestor.booCargarConexiones(referencia));
        // Loading the real definitions must not raise a message, so later checks for an empty box
        // start from a known state.
        ASSERT_TRUE(box->shown().empty());
    }

    CollectionPtr nuevo(const char* objeto) {
        auto o = Collection::make();
        // EXPECT is used because ASSERT cannot return from a function that yields a value; a
        // failed creation is recorded and the object is returned anyway.
        EXPECT_TRUE(catalogo.booCrearObjeto(objeto, *o));
        return o;
    }
    void asignar(Collection& o, const char* objeto,
                 std::initializer_list<std::pair<const char*, Variant>> valores) {
        // A failed ASSERT leaves this helper, not the calling test, which goes on with the
        // properties assigned so far. The property name is printed to tell which one failed.
        for (const auto& [p, v] : valores) ASSERT_TRUE(catalogo.AsignarValor(objeto, p, v, o)) << p;
    }
    // Generates the statements of a kind for the connection and runs them on the data database.
    bool ejecutar(const char* tipo, const std::string& conexion, Collection& objetos) {
        Collection sql;
        std::string t = tipo;
        // Whatever is neither "INSERT" nor "UPDATE" generates a DELETE, so a mistyped kind would
        // delete.
        bool ok = t == "INSERT"   ? gestor.booGenerarINSERT(conexion, objetos, catalogo, sql)
                  : t == "UPDATE" ? gestor.booGenerarUPDATE(conexion, objetos, catalogo, sql)
                                  : gestor.booGenerarDELETE(conexion, objetos, catalogo, sql);
        // Stops at the first statement that fails; the following ones are not run.
        for (int32_t i = 1; ok && i <= sql.Count(); ++i)
            ok = datos.booEjecutarSQL(sql.Item(i).toString(), true, false);
        // An empty list counts as failure, otherwise a connection that generated nothing would
        // pass as executed.
        return ok && sql.Count() > 0;
    }
    // Loads a record as the main program does: the first SELECT of the connection, its first
    // row into the objects. False when no row was found.
    bool leer(const std::string& conexion, Collection& objetos) {
        // The key values must already be in the objects, because the SELECT takes its condition
        // from them.
        Collection sql, filas;
        if (!gestor.booGenerarSELECT(conexion, objetos, catalogo, sql)) return false;
        if (!datos.booRecuperarDatosSQL(sql.Item(1).toString(), filas) || filas.Count() == 0)
            return false;
        // booBAS_MEM gives an empty Variant on failure, which this comparison turns into false.
        return gestor.booBAS_MEM(conexion, *filas.Item(1).toCollection(), objetos, catalogo) ==
               Variant(true);
    }
    // Every property of the loaded object equals the saved one, in value and type.
    void comparar(const char* objeto, Collection& guardado, Collection& leido) {
        // The property list comes from the catalogue, so properties the test never assigned are
        // compared too, with the values their creation gave them.
        Collection nombres;
        catalogo.ObtenerListaPropiedades(objeto, nombres);
        // Without this an empty list would skip the loop and the comparison would pass unchecked.
        ASSERT_GT(nombres.Count(), 0);
        for (int32_t i = 1; i <= nombres.Count(); ++i) {
            std::string p = nombres.Item(i).toString();
            SCOPED_TRACE(std::string(objeto) + "." + p);
            const Variant& a = guardado.Item(p);
            const Variant& b = leido.Item(p);
            EXPECT_EQ(a.type(), b.type());
            EXPECT_TRUE(a == b) << "saved '" << a.toString() << "', read '" << b.toString() << "'";
        }
    }
    // A set holding fresh objects with only the key values of the saved ones.
    CollectionPtr claves(Collection& declarante, Collection& declaracion) {
        // Everything but the keys keeps its fresh value, so a saved value found here after reading
        // must have come from the database.
        auto set = Collection::make();
        auto d = nuevo("DECLARANTE");
        asignar(*d, "DECLARANTE", {{"NIF", declarante.Item("NIF")}});
        auto r = nuevo("DEC110");
        asignar(*r, "DEC110",
                {{"EJERCICIO", declaracion.Item("EJERCICIO")},
                 {"PERIODO", declaracion.Item("PERIODO")},
                 {"CONTADOR", declaracion.Item("CONTADOR")}});
        // The set is keyed by object name, which is how the connections' bindings refer to the
        // objects.
        set->Add(d, "DECLARANTE");
        set->Add(r, "DEC110");
        return set;
    }
    // Saves the person, the declarant and the return through three connections, by INSERT when
    // alta is true and by UPDATE otherwise, then reads them into fresh objects and compares.
    void guardarYComparar(Collection& objetos, bool alta) {
        auto& d = *objetos.Item("DECLARANTE").toCollection();
        auto& r = *objetos.Item("DEC110").toCollection();
        const char* tipo = alta ? "INSERT" : "UPDATE";
        ASSERT_TRUE(ejecutar(tipo, "DATOS_PERSONA", objetos));
        ASSERT_TRUE(ejecutar(tipo, "DATOS_DECLARANTE", objetos));
        ASSERT_TRUE(ejecutar(tipo, "DATOS_DEC110", objetos));
        CollectionPtr leidos = claves(d, r);
        // DATOS_PERSONA and DATOS_DECLARANTE both fill the DECLARANTE object, the name coming from
        // the first and the bank data from the second. The comparison therefore waits until all
        // the reads are done.
        ASSERT_TRUE(leer("DATOS_PERSONA", *leidos));
        ASSERT_TRUE(leer("DATOS_DECLARANTE", *leidos));
        ASSERT_TRUE(leer("DATOS_DEC110", *leidos));
        comparar("DECLARANTE", d, *leidos->Item("DECLARANTE").toCollection());
        comparar("DEC110", r, *leidos->Item("DEC110").toCollection());
        EXPECT_TRUE(box->shown().empty());
    }

    // Members are destroyed in reverse order, so the directory object declared first outlives the
    // two database objects that open files in it.
    korva::testing::TempDir dir;
    platform::ui::ScriptedSink* box = nullptr;
    clsInterfazAlmacDAO36 referencia;
    clsInterfazAlmacDAO36 datos;
    clsgestorObjetos catalogo;
    clsGestorConexSQL gestor;
};

// Follows one declarant and one return through insert, duplicate insert, update, list query and
// delete, each stage starting from the rows the previous one left.
TEST_F(DatosTest, DeclarantAndReturnRoundTrip) {
    // The apostrophes in the name and street must survive being doubled in the SQL text, and the
    // accented letters must come back unchanged. Codes such as "0049" are texts, so their leading
    // zeros count.
    auto d = nuevo("DECLARANTE");
    asignar(*d, "DECLARANTE",
            {{"NIF", std::string("12345678Z")},
             {"NOMBRE", std::string("O'Brien Peña, José Ñandú")},
             {"SIGLAS", std::string("CL")},
             {"CALLE", std::string("Kale Nagusia d'Ibarra")},
             {"PORTAL", std::string("12")},
             {"LETRA", std::string("")},
             {"PISO", std::string("3º")},
             {"CP", std::string("01001")},
             {"MUNICIPIO", std::string("Vitoria-Gasteiz")},
             {"PROVINCIA", std::string("Álava")},
             {"PRO_COD", int32_t{1}},
             {"GRAN_EMPRESA", std::string("S")},
             {"ACT_CLA", std::string("1")},
             {"ACT_EPI", std::string("3141")},
             {"ACT_PRAL", std::string("Fabricación de artículos de ferretería")},
             {"ENTIDAD", std::string("0049")},
             {"SUCURSAL", std::string("0001")},
             {"DC", std::string("05")},
             {"CUENTA", std::string("0000000678")}});
    auto r = nuevo("DEC110");
    // The amounts cover four decimals, the smallest one of 0.0001, a negative one and one of
    // eleven whole digits, all of which must return exactly.
    asignar(*r, "DEC110",
            {{"EJERCICIO", int32_t{2009}},
             {"PERIODO", std::string("1T")},
             {"CONTADOR", int32_t{1}},
             {"MODELO", std::string("110")},
             {"RENDIM_PROC_NUM", int32_t{3}},
             {"RENDIM_PROC_CANT", Currency::parse("1234.5678")},
             {"RENDIM_PROC_RET", Currency::parse("185.1852")},
             {"PREMIOS_NUM", int32_t{1}},
             {"PREMIOS_CANT", Currency::parse("0.0001")},
             {"RENDIM_ACT_NUM", int32_t{2}},
             {"RENDIM_ACT_CANT", Currency::parse("99999999999.99")},
             {"TOTAL_RET", Currency::parse("185.1852")},
             {"RETENCIONES", Currency::parse("-10.25")},
             {"DEUDA_TRIB", Currency::parse("174.9352")},
             {"APLAZAMIENTO", std::string("S")},
             {"FECHA", std::string("07/03/2009")},
             {"HORA", std::string("09:05:03")},
             {"DESTINO", std::string("P")}});
    Collection objetos;
    // The return is added before the declarant, although the person is saved first: objects are
    // found by their key, not by position.
    objetos.Add(r, "DEC110");
    objetos.Add(d, "DECLARANTE");
    guardarYComparar(objetos, true);

    // The same record again: the person's key is taken.
    Collection sql;
    // Generating the repeated INSERT succeeds, as no statement has been run yet; the refusal comes
    // from the database and is told by booClaveDuplicada, without a message box.
    ASSERT_TRUE(gestor.booGenerarINSERT("DATOS_PERSONA", objetos, catalogo, sql));
    EXPECT_FALSE(datos.booEjecutarSQL(sql.Item(1).toString(), true, false));
    EXPECT_TRUE(datos.booClaveDuplicada());
    EXPECT_TRUE(box->shown().empty());

    // Changed values, emptied texts and zeroed amounts come back as they were saved.
    asignar(*d, "DECLARANTE",
            {{"NOMBRE", std::string("Zabala Etxeberria, Miren")},
             {"CALLE", std::string("")},
             {"PRO_COD", int32_t{0}},
             {"ACT_PRAL", std::string("")}});
    // Currency() and 0 are stored as values, while the empty date is written as NULL and must
    // still read back as an empty text.
    asignar(*r, "DEC110",
            {{"RENDIM_PROC_CANT", Currency()},
             {"PREMIOS_NUM", int32_t{0}},
             {"RETENCIONES", Currency::parse("0.5")},
             {"FECHA", std::string("")},
             {"DESTINO", std::string("I")}});
    // The UPDATE sets every bound column outside the key, so the untouched properties are compared
    // again as well.
    guardarYComparar(objetos, false);

    // The return list finds the return with its period's names and order.
    Collection valores, orden, condiciones, filas;
    auto item = nuevo("LST02_ITEM");
    // The NIF was saved with a capital Z and is asked for with a small one; the query still has to
    // find the row.
    asignar(*item, "LST02_ITEM", {{"NIF", std::string("12345678z")}});
    valores.Add(item, "LST02_ITEM");
    // A condition carries the column and the operator; the value to compare with comes from the
    // property bound to that column in valores.
    auto condicion = Collection::make();
    condicion->Add(std::string("NIF"), "CAMPO");
    condicion->Add(std::string("="), "OPERADOR");
    condiciones.Add(condicion);
    orden.Add(std::string("CONTADOR"));
    std::string consulta;
    ASSERT_TRUE(gestor.booGenerarCONSULTA("LISTA_DECLARACIONES", valores, orden, condiciones,
                                          catalogo, consulta));
    ASSERT_TRUE(datos.booRecuperarDatosSQL(consulta, filas));
    ASSERT_EQ(filas.Count(), 1);
    // The row is copied into the same item that supplied the NIF, so its other properties are
    // filled in place.
    ASSERT_TRUE(gestor.booBAS_MEM("LISTA_DECLARACIONES", *filas.Item(1).toCollection(), valores,
                                  catalogo) == Variant(true));
    EXPECT_EQ(item->Item("DES_PERIODO_CAS").toString(), "Primer trimestre");
    EXPECT_EQ(item->Item("DES_PERIODO_EUS").toString(), "Lehen hiruhilekoa");
    EXPECT_TRUE(item->Item("ORDEN_PERIODO") == Variant(int32_t{13}));
    // The update changed RETENCIONES but not DEUDA_TRIB, so the amount first saved is expected;
    // nothing recalculates it.
    EXPECT_TRUE(item->Item("DEUDA_TRIB") == Variant(Currency::parse("174.9352")));

    // Deleting the return, the declarant and the person leaves nothing to read.
    ASSERT_TRUE(ejecutar("DELETE", "DATOS_DEC110", objetos));
    ASSERT_TRUE(ejecutar("DELETE", "DATOS_DECLARANTE", objetos));
    ASSERT_TRUE(ejecutar("DELETE", "DATOS_PERSONA", objetos));
    // Deleting rows does not touch the objects in memory, so they still supply the keys for the
    // reads that must now find nothing.
    CollectionPtr leidos = claves(*d, *r);
    EXPECT_FALSE(leer("DATOS_PERSONA", *leidos));
    EXPECT_FALSE(leer("DATOS_DEC110", *leidos));
    EXPECT_TRUE(box->shown().empty());
}

// An update through a connection that binds just the bank columns must change the row that
// DATOS_DECLARANTE reads.
TEST_F(DatosTest, BankDataSaverUpdatesOneTable) {
    auto d = nuevo("DECLARANTE");
    asignar(*d, "DECLARANTE", {{"NIF", std::string("B95000000")}, {"NOMBRE", std::string("X")}});
    Collection objetos;
    objetos.Add(d, "DECLARANTE");
    ASSERT_TRUE(ejecutar("INSERT", "DATOS_PERSONA", objetos));
    // The UPDATE below needs an existing row; without this insert it would have nothing to change.
    ASSERT_TRUE(ejecutar("INSERT", "DATOS_DECLARANTE", objetos));

    // The saver hands in plain texts under the bank columns' properties.
    auto banco = Collection::make();
    // The values stand in an order of their own and did not pass through the catalogue, so they
    // must be found by property name and written as the plain texts they are.
    banco->Add(std::string("B95000000"), "NIF");
    banco->Add(std::string("0000000678"), "CUENTA");
    banco->Add(std::string("0012"), "ENTIDAD");
    banco->Add(std::string("05"), "DC");
    banco->Add(std::string("0034"), "SUCURSAL");
    Collection conjunto, sql;
    conjunto.Add(banco, "DECLARANTE");
    ASSERT_TRUE(gestor.booGenerarUPDATE("DATOS_BANCARIOS", conjunto, catalogo, sql));
    ASSERT_EQ(sql.Count(), 1);
    ASSERT_TRUE(datos.booEjecutarSQL(sql.Item(1).toString(), true, false));

    Collection leidos;
    auto l = nuevo("DECLARANTE");
    asignar(*l, "DECLARANTE", {{"NIF", std::string("B95000000")}});
    leidos.Add(l, "DECLARANTE");
    ASSERT_TRUE(leer("DATOS_DECLARANTE", leidos));
    // Joining the four parts shows a swapped column or a lost leading zero at once: 0012, 0034, 05
    // and 0000000678.
    EXPECT_EQ(l->Item("ENTIDAD").toString() + l->Item("SUCURSAL").toString() +
                  l->Item("DC").toString() + l->Item("CUENTA").toString(),
              "00120034050000000678");
}

// Two import connections must be able to read a person that was written through DATOS_PERSONA.
TEST_F(DatosTest, ImportConnectionsReadAPersonsTable) {
    auto d = nuevo("DECLARANTE");
    asignar(*d, "DECLARANTE",
            {{"NIF", std::string("A48000000")},
             {"NOMBRE", std::string("Sociedad de Bilbao")},
             {"PRO_COD", int32_t{48}}});
    Collection objetos;
    objetos.Add(d, "DECLARANTE");
    ASSERT_TRUE(ejecutar("INSERT", "DATOS_PERSONA", objetos));
    for (const char* conexion : {"IMPORTAR_T190_001", "IMPORTAR_TIVA_001"}) {
        SCOPED_TRACE(conexion);
        Collection leidos;
        // A fresh object for each connection, so a name read by the first cannot satisfy the check
        // of the second.
        auto l = nuevo("DECLARANTE");
        asignar(*l, "DECLARANTE", {{"NIF", std::string("A48000000")}});
        leidos.Add(l, "DECLARANTE");
        ASSERT_TRUE(leer(conexion, leidos));
        EXPECT_EQ(l->Item("NOMBRE").toString(), "Sociedad de Bilbao");
        EXPECT_TRUE(l->Item("PRO_COD") == Variant(int32_t{48}));
    }
}

// Compares the tables and columns the connections need with the real data database, first complete
// and then with parts removed.
TEST_F(DatosTest, DesignCheckOfTheDataDatabase) {
    // Has to be set before the list is built, since the exclusion happens while the connections
    // add their tables.
    gestor.colTablasExternas->Add(std::string("PERSONAS"));
    Collection diseno;
    gestor.DiseñoBaseDatos(diseno);
    EXPECT_GT(diseno.Count(), 0);
    EXPECT_TRUE(datos.booValidarDiseñoBaseDatos(diseno));
    // A check that passes leaves the list empty, so the list must be built again before the next
    // check.
    EXPECT_EQ(diseno.Count(), 0);
    EXPECT_TRUE(box->shown().empty());

    // A data database that lacks a column a connection needs, or a stored query, fails the
    // check, which names what is missing.
    struct Case {
        const char* change;
        const char* missing;
    } cases[] = {
        {"DROP VIEW LST02", "LST02"},
        {"DROP VIEW LST03; ALTER TABLE DECLARANTES DROP COLUMN CUENTA", "CUENTA"},
    };
    // The cases run on the same copy, so the view dropped by the first is still missing in the
    // second, whose single message must nevertheless contain CUENTA.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        // The file is closed before another connection alters it, and opened again so that the
        // check sees the new design.
        datos.CerrarBD();
        platform::db::OpenDatabase(dir.str() + "/QM480W08.MDB")->Execute(c.change);
        ASSERT_TRUE(datos.booConectar(dir.str() + "/QM480W08.MDB", false, false));
        // Cleared so that the single message expected below belongs to this check.
        box->clear();
        gestor.DiseñoBaseDatos(diseno);
        EXPECT_FALSE(datos.booValidarDiseñoBaseDatos(diseno));
        ASSERT_EQ(box->shown().size(), 1u);
        EXPECT_NE(box->shown()[0].text.find(c.missing), std::string::npos) << box->shown()[0].text;
    }
}

}  // namespace
}  // namespace korva
