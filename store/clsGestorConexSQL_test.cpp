/*
 * Checks the statement builder on small made-up connections, comparing the exact SQL text, the
 * values copied back and the messages shown. Rows written to INTERFACES_BAS are loaded by
 * cargarConexiones, datos() then fills the instances, and sentencias() turns a generator call into
 * one comparable string. The message box collects across calls, so a test that looks at particular
 * messages clears it first, either directly or through datos(). The connections have to be loaded
 * before statements are asked for.
 */
#include "store/clsGestorConexSQL.h"

#include "catalog/catalog_testing.h"
#include "platform/core/currency.h"
#include "store/clsInterfazAlmacDAO36.h"

namespace korva {
namespace {

using catalog_test::CatalogTest;
using catalog_test::Fila;
using platform::Collection;
using platform::CollectionPtr;
using platform::Currency;
using platform::Variant;

// One row of INTERFACES_BAS, binding a column to an object's property. The members follow the
// column order of the table, because the lists below fill them by position.
struct Enlace {
    const char* conexion;
    const char* tabla;
    const char* campo;
    // "S" marks a key column, also in lower case or between blanks; "SI", "N", "n" and "" do not.
    const char* clave;
    const char* objeto;
    const char* propiedad;
    // NUM, TXT and FEC are used here, in any case; the type decides how the value is written, and
    // an unknown one such as DATE fails the load.
    const char* tipo;
};

// The object "O" the connections below read and write.
const std::vector<Fila> kObjeto = {
    {"O", 1, "A", "LNG", {{"NUM", "9"}}},
    {"O", 2, "B", "STR", {{"NUM", "10"}}},
    {"O", 3, "C", "STR", {{"NUM", "0"}}},
    {"O", 4, "D", "CUR", {{"NUM", "13"}}},
    {"O", 5, "E", "STR", {{"NUM", "3"}}},
    {"O", 6, "F", "BOO"},
    {"O", 7, "G", "XYZ"},
    {"O", 8, "H", "LNG"},
    {"P", 1, "Z", "STR", {{"NUM", "5"}}},
};

const std::vector<Enlace> kEnlaces = {
    {"EJEMPLO", "T", "A", "S", "O", "A", "NUM"},   {"EJEMPLO", "T", "B", "N", "O", "B", "TXT"},
    {"EJEMPLO", "T", "C", "", "O", "C", "FEC"},    {"EJEMPLO", "T", "D", "n", "O", "D", "NUM"},
    {"TRES", "T1", "A", "S", "O", "A", "NUM"},     {"TRES", "T1", "B", "N", "O", "B", "TXT"},
    {"TRES", "T2", "A", "S", "O", "A", "NUM"},     {"TRES", "T2", "E", "N", "O", "E", "TXT"},
    {"TRES", "T3", "A", "S", "O", "A", "NUM"},     {"TRES", "T3", "D", "N", "O", "D", "NUM"},
    {"SINCLAVE", "S", "B", "N", "O", "B", "TXT"},  {"SINCLAVE", "S", "D", "N", "O", "D", "NUM"},
    {"TODOCLAVE", "K", "A", "S", "O", "A", "NUM"}, {"TODOCLAVE", "K", "B", "S", "O", "B", "TXT"},
    {"NUMERICA", "N", "A", "S", "O", "A", "NUM"},  {"NUMERICA", "N", "B", "N", "O", "B", "NUM"},
    {"CONSULTA", "Q", "A", "S", "O", "B", "TXT"},  {"CONSULTA", "Q", "B", "N", "O", "A", "NUM"},
    {"LECTURA", "L", "A", "S", "O", "A", "NUM"},   {"LECTURA", "L", "B", "N", "O", "B", "TXT"},
    {"LECTURA", "L", "C", "N", "O", "C", "FEC"},   {"LECTURA", "L", "D", "N", "O", "D", "NUM"},
    {"LECTURA", "L", "E", "N", "O", "E", "TXT"},   {"LECTURA", "L", "F", "N", "O", "F", "TXT"},
    {"LECTURA", "L", "H", "N", "O", "H", "NUM"},   {"LECTURA", "L", "Z", "N", "P", "Z", "TXT"},
    {"RARA", "R", "G", "S", "O", "G", "TXT"},      {"MEDIO", "M1", "A", "S", "O", "A", "NUM"},
    {"MEDIO", "M1", "B", "N", "O", "B", "TXT"},    {"MEDIO", "M2", "B", "N", "O", "B", "TXT"},
    {"MEDIO", "T", "A", "S", "O", "A", "NUM"},     {"MEDIO", "T", "B", "N", "O", "B", "TXT"},
    {"DOS", "X", "A", "S", "O", "A", "NUM"},       {"DOS", "Y", "B", "S", "O", "B", "TXT"},
};

class ConexionesTest : public CatalogTest {
protected:
    void SetUp() override {
        // The base set-up comes first, since the statements below already use the database.
        CatalogTest::SetUp();
        database->Execute(
            "CREATE TABLE INTERFACES_BAS (CONEXION TEXT, TABLA TEXT, CAMPO TEXT, CLAVE TEXT, "
            "OBJETO TEXT, PROPIEDAD TEXT, TIPO_BAS TEXT)");
        // The catalogue must know the objects before datos() can create them and assign by type
        // and length.
        ASSERT_TRUE(cargar(kObjeto));
    }
    void enlazar(const std::vector<Enlace>& enlaces) {
        // Rows are added to those already there; a test that loads a second set has to empty the
        // table first.
        for (const auto& e : enlaces)
            database->Execute(
                "INSERT INTO INTERFACES_BAS VALUES (?, ?, ?, ?, ?, ?, ?)",
                {e.conexion, e.tabla, e.campo, e.clave, e.objeto, e.propiedad, e.tipo});
    }
    // The rows are written before the connection is opened and loaded, and false can come from
    // either of these two steps.
    bool cargarConexiones(const std::vector<Enlace>& enlaces) {
        enlazar(enlaces);
        if (!referencia.booConectar(path, false, true)) return false;
        return gestor.booCargarConexiones(referencia);
    }
    // An instance collection holding a fresh "O" with the given values and a fresh "P".
    Collection& datos(std::initializer_list<std::pair<const char*, Variant>> valores) {
        auto o = Collection::make();
        auto p = Collection::make();
        catalogo.booCrearObjeto("O", *o);
        catalogo.booCrearObjeto("P", *p);
        // The results of the assignments are not checked; a value the catalogue refuses would show
        // up in the expected SQL instead.
        for (const auto& [k, v] : valores) catalogo.AsignarValor("O", k, v, *o);
        instancias.Clear();
        instancias.Add(o, "O");
        // "P" is added every time because the last column of LECTURA is bound to it.
        instancias.Add(p, "P");
        // Done last, so messages raised while preparing the values do not count in the test.
        clearBoxes();
        return instancias;
    }
    // Gives the live instance, not a copy, so a test can remove a property from it or read what a
    // transfer stored.
    Collection& objeto(const char* name) { return *instancias.Item(name).toCollection(); }

    // The statements of one kind for the instances, "" joined by " | ".
    std::string sentencias(const char* tipo, const std::string& conexion) {
        // A new list for each call keeps earlier statements out of the result.
        Collection sql;
        bool ok = false;
        std::string t = tipo;
        if (t == "INSERT") ok = gestor.booGenerarINSERT(conexion, instancias, catalogo, sql);
        if (t == "UPDATE") ok = gestor.booGenerarUPDATE(conexion, instancias, catalogo, sql);
        if (t == "SELECT") ok = gestor.booGenerarSELECT(conexion, instancias, catalogo, sql);
        if (t == "DELETE") ok = gestor.booGenerarDELETE(conexion, instancias, catalogo, sql);
        // Statements appended before a failure still follow the prefix, which lets a test see how
        // far a refused call got.
        std::string out = ok ? "" : "false:";
        for (int32_t i = 1; i <= sql.Count(); ++i)
            out += (i > 1 ? " | " : "") + sql.Item(i).toString();
        return out;
    }

    clsInterfazAlmacDAO36 referencia;
    clsGestorConexSQL gestor;
    Collection instancias;
};

// ---- Loading ----

TEST_F(ConexionesTest, EmptyTableLoadsNoConnections) {
    // No rows is a successful load of zero connections, not an error.
    ASSERT_TRUE(cargarConexiones({}));
    Collection diseno;
    gestor.DiseñoBaseDatos(diseno);
    EXPECT_EQ(diseno.Count(), 0);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(ConexionesTest, NamesAreTrimmedUpperCasedAndKeysRead) {
    // The first two rows spell the connection differently and must still form one. Blanks around
    // "S" are ignored, so B is a key, while "SI" leaves C outside the key.
    ASSERT_TRUE(cargarConexiones({{"datos_persona", "t", "a", "s", "o", "a", "num"},
                                  {"DATOS_PERSONA ", "T", "B", " S ", "O", "B", "TXT"},
                                  {"DATOS_PERSONA", "T", "C", "SI", "O", "C", "TXT"},
                                  {"DATOS_PERSONA", "T", "D", "N", "O", "D", "NUM"},
                                  {"DATOS_PERSONA", "T", "E", "", "O", "E", "TXT"}}));
    // C, D and E stay unassigned, hence the three NULLs; A and B, the keys, go to the condition
    // and not to the SET list.
    datos({{"A", int32_t{1}}, {"B", std::string("b")}});
    EXPECT_EQ(sentencias("UPDATE", "Datos_Persona"),
              "UPDATE [T] SET [C]=NULL, [D]=NULL, [E]=NULL WHERE [A]=1 AND [B]='b'");
    Collection diseno;
    gestor.DiseñoBaseDatos(diseno);
    ASSERT_EQ(diseno.Count(), 1);
    auto item = diseno.Item(1).toCollection();
    EXPECT_EQ(item->Item("TABLA").toString(), "[T]");
    EXPECT_EQ(item->Item("CAMPOS").toCollection()->Count(), 5);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(ConexionesTest, WrongTypeFailsTheLoadFromItsConnectionOn) {
    // The load reads connections in name order, so A_BIEN is complete before the type DATE is met
    // in B_MAL.
    EXPECT_FALSE(cargarConexiones({{"A_BIEN", "T", "X", "S", "O", "A", "NUM"},
                                   {"B_MAL", "T", "X", "S", "O", "A", "DATE"},
                                   {"C_DESPUES", "T", "X", "S", "O", "A", "NUM"}}));
    EXPECT_EQ(
        boxes(),
        (std::vector<std::string>{
            "Carga de Campo|Tipo de campo de conexión incorrecto: B_MAL,T,X de tipo 'DATE'"}));
    datos({{"A", int32_t{3}}});
    EXPECT_EQ(sentencias("DELETE", "A_BIEN"), "DELETE FROM [T] WHERE [X]=3");
    // The failing connection is not kept and the load stops there, so C_DESPUES is missing
    // although its own row is correct.
    EXPECT_EQ(sentencias("DELETE", "B_MAL"), "false:");
    EXPECT_EQ(sentencias("DELETE", "C_DESPUES"), "false:");
}

TEST_F(ConexionesTest, RepeatedColumnFailsTheLoadButIdenticalRowsCountOnce) {
    // Two equal rows yield one column, while the same column bound to a second property, A and
    // then H, is refused.
    EXPECT_TRUE(cargarConexiones({{"C", "T", "X", "S", "O", "A", "NUM"},
                                  {"C", "T", "X", "S", "O", "A", "NUM"},
                                  {"C", "T", "Y", "N", "O", "B", "TXT"}}));
    // enlazar appends, so the first set has to go before the second is written.
    database->Execute("DELETE FROM INTERFACES_BAS");
    EXPECT_FALSE(cargarConexiones(
        {{"C", "T", "X", "S", "O", "A", "NUM"}, {"C", "T", "X", "S", "O", "H", "NUM"}}));
    EXPECT_EQ(box->shown().at(0).title, "Cargar Tabla");
    // The second load left no connection of the first.
    datos({{"A", int32_t{3}}});
    EXPECT_EQ(sentencias("DELETE", "C"), "false:");
}

TEST_F(ConexionesTest, FailedStorageQueryFailsTheLoad) {
    ASSERT_TRUE(referencia.booConectar(path, false, true));
    // The load query is public data of the builder, so naming a table that does not exist is
    // enough to make the storage call fail.
    gestor.CARGA_Conexiones_Tablas->Clear();
    gestor.CARGA_Conexiones_Tablas->Add(std::string("NO_EXISTE"));
    EXPECT_FALSE(gestor.booCargarConexiones(referencia));
}

// ---- Statements ----

TEST_F(ConexionesTest, StatementsOfTheFourKinds) {
    ASSERT_TRUE(cargarConexiones(kEnlaces));
    // D is left unassigned and must appear as NULL. The number stands plain, the apostrophe is
    // doubled and 31/12/2008 turns into '2008-12-31'.
    datos({{"A", int32_t{12}}, {"B", std::string("O'Neil")}, {"C", std::string("31/12/2008")}});
    EXPECT_EQ(sentencias("INSERT", "EJEMPLO"),
              "INSERT INTO [T] ([A], [B], [C], [D]) VALUES (12, 'O''Neil', '2008-12-31', NULL)");
    EXPECT_EQ(sentencias("UPDATE", "EJEMPLO"),
              "UPDATE [T] SET [B]='O''Neil', [C]='2008-12-31', [D]=NULL WHERE [A]=12");
    EXPECT_EQ(sentencias("SELECT", "EJEMPLO"), "SELECT [A], [B], [C], [D] FROM [T] WHERE [A]=12");
    // The lower-case name is found although this path does not convert it, so the lookup by key
    // ignores case.
    EXPECT_EQ(sentencias("DELETE", "ejemplo"), "DELETE FROM [T] WHERE [A]=12");
    EXPECT_TRUE(boxes().empty());
}

TEST_F(ConexionesTest, ValuesInTheirDatabaseForm) {
    ASSERT_TRUE(cargarConexiones(kEnlaces));
    struct Case {
        const char* what;
        const char* propiedad;
        Variant valor;
        const char* insert;  // the INSERT of "EJEMPLO" or, for E, of table T2 of "TRES"
    } cases[] = {
        {"blank text", "B", std::string("   "), "(1, NULL, NULL, NULL)"},
        {"negative amount", "D", Currency::parse("-2.5"), "(1, NULL, NULL, -2.5000)"},
        {"four decimals", "D", Currency::parse("1234.5678"), "(1, NULL, NULL, 1234.5678)"},
        {"text cut to NUM", "B", std::string("abcdefghijkl"), "(1, 'abcdefghij', NULL, NULL)"},
        {"date with two-digit year", "C", std::string("31-12-08"), "(1, NULL, '2008-12-31', NULL)"},
        {"no calendar date", "C", std::string("31/02/2008"), "(1, NULL, NULL, NULL)"},
        {"long text, NUM 0", "C", std::string("texto que no es fecha"), "(1, NULL, NULL, NULL)"},
    };
    // The catalogue and the SQL writer act together here: property B has length 10, so
    // "abcdefghijkl" is cut to "abcdefghij"; the amount -2.5 is written with four decimals as
    // -2.5000; the year 08 becomes 2008; and 31 February, being no date, gives NULL.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Apart from the key just the property under test is set, so the remaining columns are
        // NULL.
        datos({{"A", int32_t{1}}, {c.propiedad, c.valor}});
        EXPECT_EQ(sentencias("INSERT", "EJEMPLO"),
                  std::string("INSERT INTO [T] ([A], [B], [C], [D]) VALUES ") + c.insert);
    }
    // A whole number in a text column is quoted; in a number column it is not.
    datos({{"A", int32_t{-7}}, {"E", std::string("-7")}});
    // Both values are -7, but A goes to a NUM column and E to a TXT one: the column's type decides
    // on the apostrophes, not the look of the value.
    EXPECT_EQ(sentencias("INSERT", "TRES"),
              "INSERT INTO [T1] ([A], [B]) VALUES (-7, NULL) | "
              "INSERT INTO [T2] ([A], [E]) VALUES (-7, '-7') | "
              "INSERT INTO [T3] ([A], [D]) VALUES (-7, NULL)");
    EXPECT_TRUE(boxes().empty());
}

TEST_F(ConexionesTest, StatementsAppendAfterWhatTheListHolds) {
    ASSERT_TRUE(cargarConexiones(kEnlaces));
    datos({{"A", int32_t{5}}});
    Collection sql;
    sql.Add(std::string("uno"));
    sql.Add(std::string("dos"));
    EXPECT_TRUE(gestor.booGenerarDELETE("TRES", instancias, catalogo, sql));
    // Two entries were there and TRES adds one per table, 2 + 3 = 5, with T1 in third place and T3
    // in fifth.
    ASSERT_EQ(sql.Count(), 5);
    EXPECT_EQ(sql.Item(3).toString(), "DELETE FROM [T1] WHERE [A]=5");
    EXPECT_EQ(sql.Item(5).toString(), "DELETE FROM [T3] WHERE [A]=5");
}

TEST_F(ConexionesTest, StatementsWithoutAKeyAreRefused) {
    ASSERT_TRUE(cargarConexiones(kEnlaces));
    // D shows that a whole amount also gets its four decimals: 1 is written as 1.0000.
    datos({{"A", int32_t{5}}, {"B", std::string("b")}, {"D", Currency::parse("1")}});
    // A table without key columns can be inserted into, never updated, read or deleted by key.
    EXPECT_EQ(sentencias("INSERT", "SINCLAVE"), "INSERT INTO [S] ([B], [D]) VALUES ('b', 1.0000)");
    for (const char* kind : {"UPDATE", "SELECT", "DELETE"}) {
        SCOPED_TRACE(kind);
        clearBoxes();
        EXPECT_EQ(sentencias(kind, "SINCLAVE"), "false:");
        // An ASSERT, because the next line reads the first message and would run past an empty
        // list.
        ASSERT_FALSE(box->shown().empty());
        EXPECT_EQ(box->shown()[0].text, "La tabla [S] no tiene columnas clave.");
    }
    // A table whose columns are all keys has nothing to update.
    clearBoxes();
    // With A and B both keys the SET list would be empty, so the statement is refused instead of
    // being written without columns.
    EXPECT_EQ(sentencias("UPDATE", "TODOCLAVE"), "false:");
    EXPECT_EQ(box->shown().at(0).text, "La tabla [K] no tiene columnas que actualizar.");
    EXPECT_EQ(box->shown().at(0).title, "Generar Update");

    // An empty key value: no statement of any kind.
    datos({{"B", std::string("b")}});
    for (const char* kind : {"INSERT", "UPDATE", "SELECT", "DELETE"}) {
        SCOPED_TRACE(kind);
        clearBoxes();
        EXPECT_EQ(sentencias(kind, "EJEMPLO"), "false:");
        EXPECT_EQ(box->shown().at(0).text, "La columna clave [A] de la tabla [T] no tiene valor.");
    }
    // Of a connection of several tables, those before the failing one stay appended.
    datos({{"A", int32_t{5}}, {"B", std::string("b")}});
    // M1 is done, M2 has no key column and fails, and the table T after it is not reached.
    EXPECT_EQ(sentencias("UPDATE", "MEDIO"), "false:UPDATE [M1] SET [B]='b' WHERE [A]=5");
}

TEST_F(ConexionesTest, NumberColumnsTakeOnlyNumbers) {
    ASSERT_TRUE(cargarConexiones(kEnlaces));
    // Property B is a text but its column is NUM, whose values are written without apostrophes, so
    // a text that is no number must be refused.
    datos({{"A", int32_t{1}}, {"B", std::string("1); DROP TABLE N; --")}});
    EXPECT_EQ(sentencias("INSERT", "NUMERICA"), "false:");
    EXPECT_EQ(box->shown().at(0).title, "Generar Insert");
    datos({{"A", int32_t{1}}, {"B", std::string("-12.5")}});
    // A numeric text keeps its own decimals: -12.5 is not filled up to -12.5000 as an amount would
    // be.
    EXPECT_EQ(sentencias("INSERT", "NUMERICA"), "INSERT INTO [N] ([A], [B]) VALUES (1, -12.5)");
}

TEST_F(ConexionesTest, MissingValuesAndConnections) {
    ASSERT_TRUE(cargarConexiones(kEnlaces));
    datos({{"A", int32_t{1}}});
    // The instance now lacks the property altogether, which differs from holding an empty value:
    // NULL is still written and the call succeeds, but messages appear.
    objeto("O").Remove("B");
    EXPECT_EQ(sentencias("INSERT", "EJEMPLO"),
              "INSERT INTO [T] ([A], [B], [C], [D]) VALUES (1, NULL, NULL, NULL)");
    // Two messages for one value: the failed lookup, then the empty result, whose type the writer
    // cannot treat.
    ASSERT_EQ(box->shown().size(), 2u);
    EXPECT_EQ(box->shown()[0].title, "strValorBAS");
    EXPECT_EQ(box->shown()[1].text, "Variable de tipo no tratable '0'");

    clearBoxes();
    EXPECT_EQ(sentencias("INSERT", "NINGUNA"), "false:");
    EXPECT_EQ(box->shown().at(0).title, "Generar SQL");
    clearBoxes();
    // The leading blank matters here; the same " lectura" is accepted by booBAS_MEM, which trims
    // the name.
    EXPECT_EQ(sentencias("SELECT", " lectura"), "false:");
    EXPECT_EQ(box->shown().at(0).title, "Generar SQL");
}

// ---- Queries ----

CollectionPtr condicion(const char* campo, const char* operador) {
    auto c = Collection::make();
    c->Add(std::string(campo), "CAMPO");
    c->Add(std::string(operador), "OPERADOR");
    // An entry the query does not use; it is here to show that extra keys in a condition do no
    // harm.
    c->Add(std::string("ignorado"), "PROPIEDAD");
    return c;
}

// A sort item with its own direction, as opposed to a plain name, which sorts ascending.
CollectionPtr orden(const char* campo, const char* tipo) {
    auto c = Collection::make();
    c->Add(std::string(campo), "CAMPO");
    c->Add(std::string(tipo), "TIPO_ORDEN");
    return c;
}

TEST_F(ConexionesTest, QueriesOfOneTableConnections) {
    ASSERT_TRUE(cargarConexiones(kEnlaces));
    struct Case {
        const char* what;
        std::vector<CollectionPtr> where;
        std::vector<Variant> sort;
        const char* sql;
    };
    // Column A is bound to property B, so a condition on A takes 'x'. The condition on b reads
    // property A, which is empty, and the whole WHERE disappears. NOMBRE and NIF are no columns of
    // Q: sort names need not be bound in the connection. A direction given as "desc" is written in
    // capitals.
    const Case cases[] = {
        {"condition and plain name",
         {condicion("A", "=")},
         {std::string("B")},
         "SELECT DISTINCT [A], [B] FROM [Q] WHERE A = 'x' ORDER BY B ASC"},
        {"empty values give no WHERE",
         {condicion("b", ">")},
         {},
         "SELECT DISTINCT [A], [B] FROM [Q]"},
        {"plain names",
         {},
         {std::string("NOMBRE"), std::string("NIF")},
         "SELECT DISTINCT [A], [B] FROM [Q] ORDER BY NOMBRE ASC, NIF ASC"},
        {"sort items",
         {condicion("A", "LIKE")},
         {orden("B", "desc"), orden("A", "ASC")},
         "SELECT DISTINCT [A], [B] FROM [Q] WHERE A LIKE 'x' ORDER BY B DESC, A ASC"},
    };
    // Gives a value to property B alone, which is what separates the cases with a WHERE from the
    // one without.
    datos({{"B", std::string("x")}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Collection where, sort;
        for (const auto& w : c.where) where.Add(w);
        for (const auto& s : c.sort) sort.Add(s);
        // A former content must be replaced by the query, not extended.
        std::string sql = "antes";
        EXPECT_TRUE(gestor.booGenerarCONSULTA("CONSULTA", instancias, sort, where, catalogo, sql));
        EXPECT_EQ(sql, c.sql);
    }
    EXPECT_TRUE(boxes().empty());
}

TEST_F(ConexionesTest, QueriesThatAreRefused) {
    ASSERT_TRUE(cargarConexiones(kEnlaces));
    datos({{"B", std::string("x")}});
    Collection where, sort;
    std::string sql = "antes";
    // DOS has two tables, and the refusal comes before the output is touched, so the text keeps
    // its old value.
    EXPECT_FALSE(gestor.booGenerarCONSULTA("DOS", instancias, sort, where, catalogo, sql));
    EXPECT_EQ(sql, "antes");
    EXPECT_EQ(boxes(), (std::vector<std::string>{
                           "Desarrollo|Solo pueden efectuarse consultas sobre conexiones con una "
                           "sola tabla."}));

    // Each case spoils one part of the query: the column, the operator, the sort name or the sort
    // direction. The part not under test is a null pointer or an empty Variant and is left out.
    struct Case {
        const char* what;
        CollectionPtr where;
        Variant sort;
    } cases[] = {
        {"no such column", condicion("NADA", "="), Variant()},
        {"operator", condicion("A", "= 'x' OR 1=1 --"), Variant()},
        {"sort name", nullptr, std::string("B; DELETE FROM Q")},
        {"sort direction", nullptr, orden("B", "DESC, (SELECT 1)")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Collection w, s;
        if (c.where) w.Add(c.where);
        if (!c.sort.isEmpty()) s.Add(c.sort);
        clearBoxes();
        // Set again for every case, so the empty text expected below proves that a refused query
        // clears the output, unlike the refusal of several tables above.
        sql = "antes";
        EXPECT_FALSE(gestor.booGenerarCONSULTA("CONSULTA", instancias, s, w, catalogo, sql));
        EXPECT_EQ(sql, "");
        EXPECT_EQ(box->shown().at(0).title, "Generar CONSULTA");
    }
}

// ---- Row transfer, design list, column names ----

TEST_F(ConexionesTest, FetchedRowsGoBackIntoTheObjects) {
    ASSERT_TRUE(cargarConexiones(kEnlaces));
    struct Case {
        const char* what;
        // Values are matched to columns by position, so this order has to stay that of the LECTURA
        // rows in kEnlaces.
        std::vector<const char*> row;  // A, B, C, D, E, F, H, Z
        // The expected property values, typed as the catalogue holds them. There is none for G,
        // which LECTURA does not bind.
        Variant a, b, c, d, e, f, h, z;
    } cases[] = {
        {"empty texts",
         {"", "", "", "", "", "", "", ""},
         int32_t{0},
         "",
         "",
         Currency(),
         "",
         false,
         int32_t{0},
         ""},
        {"values",
         {"12", "Iñaki O'N", "2008-12-31", "1234.5678", "abcdef", "s ", "2.5", "zeta"},
         int32_t{12},
         "Iñaki O'N",
         "31-12-2008",
         Currency::parse("1234.5678"),
         "abc",
         true,
         int32_t{2},
         "zeta"},
        {"date by position",
         {"3.5", "x", "2008/12/31", "-0.5", "", "SI", "", ""},
         int32_t{4},
         "x",
         "31-12-2008",
         Currency::parse("-0.5"),
         "",
         false,
         int32_t{0},
         ""},
        {"date of another length",
         {"1", "x", "2008-1-31", "0", "", "", "", ""},
         int32_t{1},
         "x",
         "",
         Currency(),
         "",
         false,
         int32_t{0},
         ""},
    };
    // The conversions to notice: "abcdef" is cut to the three characters of E; 2.5 becomes 2 and
    // 3.5 becomes 4, as halves go to the even number; "s " is true but "SI" is false. Dates are
    // cut by position, so 2008/12/31 works like 2008-12-31, while the nine characters of 2008-1-31
    // give an empty text.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting from 99 and "antes" shows that empty texts in the row overwrite old values with
        // 0 and "".
        datos({{"A", int32_t{99}}, {"B", std::string("antes")}});
        Collection row;
        for (const char* v : c.row) row.Add(std::string(v));
        EXPECT_TRUE(gestor.booBAS_MEM(" lectura", row, instancias, catalogo) == Variant(true));
        Collection& o = objeto("O");
        EXPECT_TRUE(o.Item("A") == c.a);
        EXPECT_TRUE(o.Item("B") == c.b);
        EXPECT_TRUE(o.Item("C") == c.c);
        EXPECT_TRUE(o.Item("D") == c.d);
        EXPECT_TRUE(o.Item("E") == c.e);
        EXPECT_TRUE(o.Item("F") == c.f);
        EXPECT_TRUE(o.Item("H") == c.h);
        EXPECT_TRUE(objeto("P").Item("Z") == c.z);
    }
    EXPECT_TRUE(boxes().empty());
}

TEST_F(ConexionesTest, RowTransferFailures) {
    ASSERT_TRUE(cargarConexiones(kEnlaces));
    datos({{"A", int32_t{1}}});
    Collection corta;
    // One value for eight columns: the first is stored before the second is found missing, and it
    // is not taken back, so A is 7 afterwards.
    corta.Add(std::string("7"));
    EXPECT_TRUE(gestor.booBAS_MEM("LECTURA", corta, instancias, catalogo).isEmpty());
    EXPECT_TRUE(objeto("O").Item("A") == Variant(int32_t{7}));
    EXPECT_EQ(box->shown().at(0).title, "BAS->MEM");

    datos({{"A", int32_t{1}}});
    Collection fila;
    fila.Add(std::string("7"));
    fila.Add(std::string("b"));
    EXPECT_TRUE(gestor.booBAS_MEM("DOS", fila, instancias, catalogo).isEmpty());
    // A connection of two tables is refused before anything is copied, so A keeps its 1 although
    // the row offered 7.
    EXPECT_TRUE(objeto("O").Item("A") == Variant(int32_t{1}));
    EXPECT_EQ(boxes().back(),
              "Desarrollo|Solo pueden efectuarse recuperaciones de datos "
              "conexiones con una sola tabla.");

    // With all eight values present the failure can come just from the last column, whose object
    // is no longer there.
    instancias.Remove("P");
    clearBoxes();
    Collection larga;
    for (const char* v : {"1", "", "", "", "", "", "", "z"}) larga.Add(std::string(v));
    EXPECT_TRUE(gestor.booBAS_MEM("LECTURA", larga, instancias, catalogo).isEmpty());
    EXPECT_EQ(box->shown().at(0).title, "BAS->MEM");

    // Brings back the removed object and clears the messages of the previous part.
    datos({});
    Collection rara;
    rara.Add(std::string("x"));
    // A property of unknown type raises a message but does not fail the transfer, so true alone
    // does not prove that every column was stored.
    EXPECT_TRUE(gestor.booBAS_MEM("RARA", rara, instancias, catalogo) == Variant(true));
    EXPECT_EQ(boxes().at(0),
              "Gestor de Conexiones SQL|Error en el tipo de la propiedad 'G' del "
              "objeto 'O', el tipo 'XYZ' no es tratable.");
    clearBoxes();
    EXPECT_TRUE(gestor.booBAS_MEM("NINGUNA", rara, instancias, catalogo).isEmpty());
    // The failed lookup, then the failed call on the connection that was not found.
    ASSERT_EQ(box->shown().size(), 2u);
    EXPECT_EQ(box->shown().at(0).title, "BAS->MEM");
    EXPECT_EQ(boxes().at(1), "BAS->MEM|Object variable or With block variable not set");
}

TEST_F(ConexionesTest, DesignListLeavesOutExternalTables) {
    ASSERT_TRUE(cargarConexiones(kEnlaces));
    Collection diseno;
    // Must be gone afterwards, because the list is replaced and not extended.
    diseno.Add(std::string("antes"));
    // The blanks and small letters must not keep the name from matching table T1.
    gestor.colTablasExternas->Add(std::string(" t1 "));
    gestor.DiseñoBaseDatos(diseno);
    std::vector<std::string> tablas;
    for (int32_t i = 1; i <= diseno.Count(); ++i)
        tablas.push_back(diseno.Item(i).toCollection()->Item("TABLA").toString());
    // Connections in name order, their tables in load order; [T] of two connections twice,
    // [T1] left out.
    EXPECT_EQ(tablas,
              (std::vector<std::string>{"[Q]", "[X]", "[Y]", "[T]", "[L]", "[M1]", "[M2]", "[T]",
                                        "[N]", "[R]", "[S]", "[K]", "[T2]", "[T3]"}));
    // The fourth item is the table of EJEMPLO, whose column names are listed in load order and in
    // brackets.
    auto campos = diseno.Item(4).toCollection()->Item("CAMPOS").toCollection();
    ASSERT_EQ(campos->Count(), 4);
    EXPECT_EQ(campos->Item(3).toString(), "[C]");
}

TEST_F(ConexionesTest, ColumnOfAProperty) {
    ASSERT_TRUE(cargarConexiones(kEnlaces));
    // The crosswise binding tells the two names apart: property A lives in column B, and the other
    // way round in the next check.
    EXPECT_EQ(gestor.strNombreCampoBas("CONSULTA", "O", "A"), "B");
    EXPECT_EQ(gestor.strNombreCampoBas("consulta", "O", "B"), "A");
    // The connection name may be in any case, but object and property names have to match exactly.
    EXPECT_EQ(gestor.strNombreCampoBas("CONSULTA", "o", "b"), "");
    // E is bound in the second table of TRES, and the search covers the first one alone.
    EXPECT_EQ(gestor.strNombreCampoBas("TRES", "O", "E"), "");
    EXPECT_EQ(gestor.strNombreCampoBas("NINGUNA", "O", "A"), "");
    // Neither the unknown connection nor the unbound properties may show a message.
    EXPECT_TRUE(boxes().empty());
}

}  // namespace
}  // namespace korva
