// The keys that the staged reference and data databases share: the catalog's objects, box
// numbers and form positions, the connections' tables and columns, the properties that the
// components name, and the data dictionary of data/README.md.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "catalog/clsgestorObjetos.h"
#include "common/KVX_BAS.h"
#include "platform/db/database.h"
#include "platform/text/text.h"
#include "testing/support.h"

namespace korva {
namespace {

using platform::Collection;
using platform::CollectionPtr;
namespace db = platform::db;
namespace fs = std::filesystem;
namespace text = platform::text;

// One row of INTERFACES_BAS, which ties a database column to an object's property. SetUp fills it
// by brace initialisation, so the order of these fields must stay the same as the order of the
// values there. The last one, tipo, comes from the column TIPO_BAS.
struct Enlace {
    std::string conexion, tabla, campo, clave, objeto, propiedad, tipo;
};

// The two databases are opened once and shared by the suite, while the catalog and the links are
// loaded again for each test, because GoogleTest builds a new fixture object every time.
class CrossRefTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The tests open copies in a temporary directory, so the staged files themselves are not
        // the ones in use.
        dir = new korva::testing::TempDir;
        for (const char* file : {"QM480R08.MDB", "QM480W08.MDB"})
            fs::copy_file(fs::path(korva::testing::stageDir()) / file, dir->path() / file);
        referencia = db::OpenDatabase(dir->str() + "/QM480R08.MDB", false, true);
        datos = db::OpenDatabase(dir->str() + "/QM480W08.MDB", false, true);
    }
    static void TearDownTestSuite() {
        // Both handles are released before the directory that holds their files is destroyed. Keep
        // this order.
        referencia.reset();
        datos.reset();
        delete dir;
    }
    void SetUp() override {
        // The catalog reports a failed lookup as a message in this sink, so the tests check that
        // shown() is empty after they have used it.
        box = &korva::testing::sink();
        // A fatal failure in SetUp keeps the test body from running, so no test works on a catalog
        // that did not load.
        ASSERT_TRUE(catalogo.booCargarGestorObjetos(*referencia, "OBJETOS"));
        ASSERT_TRUE(box->shown().empty());
        // The query has no ORDER BY, so the order of the links is not fixed. The tests compare
        // sets and do not rely on it.
        auto rows = KVX_BAS::colConsultaDAO(*referencia, "SELECT * FROM INTERFACES_BAS");
        ASSERT_TRUE(rows);
        for (auto& r : *rows) {
            auto row = r.toCollection();
            auto v = [&](const char* c) {
                // Trimming and upper-casing lets the tests compare with plain literals such as "S"
                // or "NUM". It also means that an object, property, table or column name in a link
                // is upper case, however the databases spell it.
                return text::UCase(text::Trim(row->Item(c).toString()));
            };
            enlaces.push_back({v("CONEXION"), v("TABLA"), v("CAMPO"), v("CLAVE"), v("OBJETO"),
                               v("PROPIEDAD"), v("TIPO_BAS")});
        }
    }
    // Keeps the order in which the catalog lists the properties; the check on the first property
    // of LST02_ITEM depends on it.
    std::vector<std::string> propiedades(const std::string& objeto) {
        Collection lista;
        catalogo.ObtenerListaPropiedades(objeto, lista);
        std::vector<std::string> out;
        for (auto& p : lista) out.push_back(p.toString());
        return out;
    }
    // The match is exact, so the connection must be given in upper case. An unknown name gives an
    // empty list, not an error.
    std::vector<Enlace> de(const std::string& conexion) const {
        std::vector<Enlace> out;
        for (const auto& e : enlaces)
            if (e.conexion == conexion) out.push_back(e);
        return out;
    }

    static korva::testing::TempDir* dir;
    static db::DatabasePtr referencia;
    static db::DatabasePtr datos;
    platform::ui::ScriptedSink* box = nullptr;
    clsgestorObjetos catalogo;
    std::vector<Enlace> enlaces;
};

korva::testing::TempDir* CrossRefTest::dir = nullptr;
db::DatabasePtr CrossRefTest::referencia;
db::DatabasePtr CrossRefTest::datos;

// The objects that the tests walk through. The count is compared with the catalog's own in
// EveryPropertyIsDescribedInBothLanguages, so a new catalog object has to be added here too.
const char* const kObjetos[] = {"DECLARANTE", "DEC110", "OTROS", "Titulo", "LST02_ITEM"};

TEST_F(CrossRefTest, EveryConnectionColumnExistsAndFitsItsProperty) {
    std::set<std::string> conexiones;
    for (const auto& e : enlaces) {
        SCOPED_TRACE(e.conexion + " " + e.tabla + "." + e.campo);
        conexiones.insert(e.conexion);
        std::vector<db::FieldInfo> fields;
        bool isTable = false;
        // A table is tried first and a query only when there is no such table. If neither exists,
        // fields stays empty and the assertion below reports the name.
        if (auto t = datos->FindTableDef(e.tabla)) {
            fields = t->Fields;
            isTable = true;
        } else if (auto q = datos->FindQueryDef(e.tabla)) {
            fields = q->Fields();
        }
        ASSERT_FALSE(fields.empty()) << "no table or query " << e.tabla;
        // Points into the local vector fields, which must not change while the pointer is in use.
        const db::FieldInfo* field = nullptr;
        for (const auto& f : fields)
            if (text::EqualsNoCase(f.Name, e.campo)) field = &f;
        ASSERT_NE(field, nullptr) << "no column " << e.campo;

        std::string tipo = catalogo.strTipoMemoria(e.objeto, e.propiedad);
        // This comes before the type checks, so that an unknown property is reported by name and
        // not as a type mismatch.
        ASSERT_TRUE(box->shown().empty()) << "no property " << e.objeto << "." << e.propiedad;
        // NUM covers both numeric memory types, while TXT and FEC are both held as strings.
        if (e.tipo == "NUM") {
            EXPECT_TRUE(tipo == "LNG" || tipo == "CUR") << tipo;
        } else {
            EXPECT_EQ(tipo, "STR");
            EXPECT_TRUE(e.tipo == "TXT" || e.tipo == "FEC") << e.tipo;
        }
        // Type and size are checked for tables only; for a query it is enough that the column
        // exists.
        if (isTable) {
            // A text column holds what the property can hold; a number column is a number.
            if (tipo == "STR") {
                EXPECT_EQ(field->Type, db::dbText);
                // A wider column is accepted: for a property of length 9, sizes 9 and 20 pass and
                // 8 fails.
                EXPECT_GE(field->Size, catalogo.lngNumero(e.objeto, e.propiedad));
            } else {
                EXPECT_EQ(field->Type, tipo == "CUR" ? db::dbCurrency : db::dbLong);
            }
        }
    }
    // Comparing the whole set catches a connection that was added as well as one that was lost,
    // and it fails if no links were loaded, when the loop above would check nothing.
    EXPECT_EQ(conexiones,
              (std::set<std::string>{"DATOS_PERSONA", "DATOS_DECLARANTE", "DATOS_DEC110",
                                     "DATOS_BANCARIOS", "LISTA_DECLARACIONES", "IMPORTAR_T190_001",
                                     "IMPORTAR_TIVA_001"}));
}

TEST_F(CrossRefTest, ConnectionsHaveTheShapeTheirCallersNeed) {
    for (const char* conexion :
         {"DATOS_PERSONA", "DATOS_DECLARANTE", "DATOS_DEC110", "DATOS_BANCARIOS",
          "LISTA_DECLARACIONES", "IMPORTAR_T190_001", "IMPORTAR_TIVA_001"}) {
        SCOPED_TRACE(conexion);
        std::set<std::string> tablas, claves;
        for (const auto& e : de(conexion)) {
            tablas.insert(e.tabla);
            if (e.clave == "S") claves.insert(e.campo);
        }
        // Loaded one row at a time through booBAS_MEM, saved with key and non-key columns.
        EXPECT_EQ(tablas.size(), 1u);
        EXPECT_FALSE(claves.empty());
        // Compares distinct key columns with all rows of the connection: three rows that are three
        // different keys fail, while a fourth row that is not a key makes it pass.
        EXPECT_LT(claves.size(), de(conexion).size());
    }
    std::set<std::string> claves;
    for (const auto& e : de("DATOS_DEC110"))
        if (e.clave == "S") claves.insert(e.objeto + "." + e.propiedad);
    // The key of a return spans two objects: the declarant's NIF and three properties of the
    // return itself.
    EXPECT_EQ(claves, (std::set<std::string>{"DECLARANTE.NIF", "DEC110.EJERCICIO", "DEC110.PERIODO",
                                             "DEC110.CONTADOR"}));
    // The bank-data saver hands in a declarant holding only these five values.
    std::set<std::string> banco;
    for (const auto& e : de("DATOS_BANCARIOS")) banco.insert(e.objeto + "." + e.propiedad);
    EXPECT_EQ(banco,
              (std::set<std::string>{"DECLARANTE.NIF", "DECLARANTE.ENTIDAD", "DECLARANTE.SUCURSAL",
                                     "DECLARANTE.DC", "DECLARANTE.CUENTA"}));
    // Every property of a declarant and every box of a return is saved.
    std::set<std::string> guardadas;
    // The three connections are pooled, so a property counts as saved when any one of them carries
    // it.
    for (const char* c : {"DATOS_PERSONA", "DATOS_DECLARANTE", "DATOS_DEC110"})
        for (const auto& e : de(c)) guardadas.insert(e.objeto + "." + e.propiedad);
    for (const auto& p : propiedades("DECLARANTE"))
        EXPECT_TRUE(guardadas.count("DECLARANTE." + p)) << p;
    for (const auto& p : propiedades("DEC110")) {
        // A box number of 0 means that the property has no box, and such a property need not be
        // saved.
        if (catalogo.lngPartida("DEC110", p) > 0) {
            EXPECT_TRUE(guardadas.count("DEC110." + p)) << p;
        }
    }
    // The return list's item object has the counter first.
    EXPECT_EQ(propiedades("LST02_ITEM").at(0), "CONTADOR");
}

TEST_F(CrossRefTest, BoxNumbersOfTheForm) {
    // The loop variable has a trailing underscore because box is already the fixture's message
    // sink.
    for (int32_t box_ = 1; box_ <= 39; ++box_) {
        SCOPED_TRACE(box_);
        std::string objeto, propiedad;
        ASSERT_TRUE(catalogo.booObtenerObjetoyPropiedadPorPartida(box_, objeto, propiedad));
        EXPECT_EQ(objeto, "DEC110");
        // Boxes 1 to 11 and box 34 hold whole numbers and the rest hold amounts: 11 is LNG, 12 is
        // CUR, 34 is LNG and 35 is CUR.
        bool whole = box_ <= 11 || box_ == 34;
        EXPECT_EQ(catalogo.strTipoMemoria(objeto, propiedad), whole ? "LNG" : "CUR");
        // The exchange data file writes a box record by the data kind and its record type.
        EXPECT_EQ(catalogo.strTipoDato(objeto, propiedad), whole ? "ENTERO" : "IMPORTE");
        EXPECT_EQ(catalogo.strTipoExterno(objeto, propiedad), whole ? "P00N0" : "P00IM");
        if (!whole) {
            EXPECT_EQ(catalogo.lngNumero(objeto, propiedad), 13);
        }
    }
    std::string objeto, propiedad;
    // 40 is the first number past the last box, so the lookup must return false without showing a
    // message, as the check at the end confirms.
    EXPECT_FALSE(catalogo.booObtenerObjetoyPropiedadPorPartida(40, objeto, propiedad));
    // The three boxes of a row belong to one row of the form.
    for (int32_t r = 1; r <= 11; ++r) {
        // The first 33 boxes form three columns of eleven rows, so row 1 has boxes 1, 12 and 23
        // and row 11 has 11, 22 and 33. The results of the lookups are not checked here because
        // the loop above has already asserted them.
        std::string n, c, w, o;
        catalogo.booObtenerObjetoyPropiedadPorPartida(r, o, n);
        catalogo.booObtenerObjetoyPropiedadPorPartida(r + 11, o, c);
        catalogo.booObtenerObjetoyPropiedadPorPartida(r + 22, o, w);
        // Cuts the four characters of "_NUM", so RENDIM_ACT_NUM gives RENDIM_ACT. The next line
        // proves that the suffix really was "_NUM".
        std::string row = n.substr(0, n.size() - 4);
        EXPECT_EQ(n, row + "_NUM");
        EXPECT_EQ(c, row + "_CANT");
        EXPECT_EQ(w, row + "_RET");
    }
    // Only DEC110 may own boxes; every property of the other objects must report 0.
    for (const char* o : {"DECLARANTE", "OTROS", "Titulo", "LST02_ITEM"})
        for (const auto& p : propiedades(o)) EXPECT_EQ(catalogo.lngPartida(o, p), 0) << o << p;
    EXPECT_TRUE(box->shown().empty());
}

TEST_F(CrossRefTest, FormPositionsAreDistinctInTheGatheredLists) {
    // The main program gathers these three objects into one file list, the print program
    // into one print list: every positioned property gets its own key.
    Collection fic, imp;
    // Counts the properties whose counter is not 0, over all three objects, to compare with the
    // sizes of the two gathered lists.
    int32_t positioned = 0;
    for (const char* o : {"DEC110", "DECLARANTE", "OTROS"}) {
        Collection objeto;
        // Each pass builds a new object, while fic and imp live outside the loop and go on
        // growing, which is what lets a clash between two objects show up in the totals.
        ASSERT_TRUE(catalogo.booCrearObjeto(o, objeto));
        EXPECT_TRUE(catalogo.booObtenerMAC_FIC(objeto, o, fic)) << o;
        EXPECT_TRUE(catalogo.booObtenerMAC_IMP(objeto, o, imp, false, "C")) << o;
        for (const auto& p : propiedades(o))
            if (catalogo.lngContador(o, p) != 0) ++positioned;
    }
    EXPECT_EQ(fic.Count(), positioned);
    EXPECT_EQ(imp.Count(), positioned);
    // Without a lower bound the two equalities would also hold for empty lists.
    EXPECT_GT(positioned, 33);
    EXPECT_TRUE(box->shown().empty());
}

// The properties that the components name, with the memory types they read them with.
struct Nombrada {
    const char* objeto;
    const char* propiedad;
    // The memory type as strTipoMemoria returns it: STR, LNG or CUR.
    const char* tipo;
};
// Similar names can differ in type: DEUDA is a string while DEUDA_TRIB is an amount, and PRO_COD
// is the only number listed for the declarant.
const Nombrada kNombradas[] = {
    {"DECLARANTE", "NIF", "STR"},
    {"DECLARANTE", "NOMBRE", "STR"},
    {"DECLARANTE", "SIGLAS", "STR"},
    {"DECLARANTE", "CALLE", "STR"},
    {"DECLARANTE", "PORTAL", "STR"},
    {"DECLARANTE", "LETRA", "STR"},
    {"DECLARANTE", "ESCALERA", "STR"},
    {"DECLARANTE", "PISO", "STR"},
    {"DECLARANTE", "MANO", "STR"},
    {"DECLARANTE", "CP", "STR"},
    {"DECLARANTE", "PROVINCIA", "STR"},
    {"DECLARANTE", "PRO_COD", "LNG"},
    {"DECLARANTE", "MUNICIPIO", "STR"},
    {"DECLARANTE", "ACT_CLA", "STR"},
    {"DECLARANTE", "ACT_EPI", "STR"},
    {"DECLARANTE", "ACT_PRAL", "STR"},
    {"DECLARANTE", "GRAN_EMPRESA", "STR"},
    {"DECLARANTE", "ENTIDAD", "STR"},
    {"DECLARANTE", "SUCURSAL", "STR"},
    {"DECLARANTE", "DC", "STR"},
    {"DECLARANTE", "CUENTA", "STR"},
    {"DEC110", "EJERCICIO", "LNG"},
    {"DEC110", "PERIODO", "STR"},
    {"DEC110", "CONTADOR", "LNG"},
    {"DEC110", "MODELO", "STR"},
    {"DEC110", "IDIOMA", "STR"},
    {"DEC110", "DES_PERIODO", "STR"},
    {"DEC110", "FEC_INI", "STR"},
    {"DEC110", "FEC_FIN", "STR"},
    {"DEC110", "RENDIM_PROC_NUM", "LNG"},
    {"DEC110", "RENDIM_ACT_NUM", "LNG"},
    {"DEC110", "RENDIM_ACT_CANT", "CUR"},
    {"DEC110", "RENDIM_ACT_RET", "CUR"},
    {"DEC110", "TOTAL_NUM", "LNG"},
    {"DEC110", "TOTAL_CANT", "CUR"},
    {"DEC110", "TOTAL_RET", "CUR"},
    {"DEC110", "RECARGO", "CUR"},
    {"DEC110", "RETENCIONES", "CUR"},
    {"DEC110", "DEUDA_TRIB", "CUR"},
    {"DEC110", "DEUDA", "STR"},
    {"DEC110", "APLAZAMIENTO", "STR"},
    {"DEC110", "FECHA", "STR"},
    {"DEC110", "HORA", "STR"},
    {"DEC110", "DESTINO", "STR"},
    {"OTROS", "PIE_PAG", "STR"},
    {"OTROS", "LOCALIDAD", "STR"},
    {"OTROS", "DIA", "STR"},
    {"OTROS", "MES", "STR"},
    {"OTROS", "ANYO", "STR"},
    {"OTROS", "REFERENCIA", "STR"},
    {"LST02_ITEM", "CONTADOR", "LNG"},
    {"LST02_ITEM", "EJERCICIO", "LNG"},
    {"LST02_ITEM", "PERIODO", "STR"},
    {"LST02_ITEM", "NIF", "STR"},
    {"LST02_ITEM", "ORDEN_PERIODO", "LNG"},
};

TEST_F(CrossRefTest, EveryNamedPropertyExists) {
    for (const auto& n : kNombradas) {
        SCOPED_TRACE(std::string(n.objeto) + "." + n.propiedad);
        EXPECT_EQ(catalogo.strTipoMemoria(n.objeto, n.propiedad), n.tipo);
    }
    EXPECT_GT(catalogo.lngNumObjetos(), 0);
    EXPECT_FALSE(propiedades("Titulo").empty());
    // The declarant's mandatory properties and the return's keys.
    for (const char* p : {"NIF", "NOMBRE"})
        EXPECT_EQ(
            catalogo.Objetos()->Item("DECLARANTE").as<clsDefinicionObjeto>()->booObligatorio(p),
            true);
    EXPECT_TRUE(box->shown().empty());
}

TEST_F(CrossRefTest, EveryPropertyIsDescribedInBothLanguages) {
    for (const char* o : kObjetos) {
        for (const auto& p : propiedades(o)) {
            SCOPED_TRACE(std::string(o) + "." + p);
            // Trimmed first, so a description made only of spaces counts as missing.
            EXPECT_FALSE(text::Trim(catalogo.strDescripcion(o, p, "C")).empty());
            EXPECT_FALSE(text::Trim(catalogo.strDescripcion(o, p, "E")).empty());
        }
    }
    // Fails when the catalog has an object that kObjetos does not list, since the loops over that
    // array would pass it by.
    EXPECT_EQ(catalogo.lngNumObjetos(), static_cast<int32_t>(std::size(kObjetos)));
}

// The rows of the data dictionary: object, property, type, box, counter, form position,
// column.
std::vector<std::vector<std::string>> dictionary() {
    fs::path readme = fs::path(korva::testing::sourceDir()) / "data" / "README.md";
    // If the file cannot be opened, the loop does not run and the result is empty, which the
    // caller's row count then reports.
    std::ifstream in(readme);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    bool inTable = false;
    while (std::getline(in, line)) {
        // rfind with position 0 tests whether the line starts with the text. Everything before
        // this header row is ignored.
        if (line.rfind("| Object | Property |", 0) == 0) {
            inTable = true;
            continue;
        }
        if (!inTable || line.rfind("|---", 0) == 0) continue;
        // The first line that does not start with a pipe, such as a blank one, ends the table, so
        // only one table is read.
        if (line.rfind("|", 0) != 0) break;
        std::vector<std::string> cells;
        // Removes the first and last characters, which are the outer pipes, before splitting: "| A
        // | B |" gives the cells A and B. A row must therefore end right at its pipe, and no cell
        // may contain one.
        for (auto& c : text::Split(line.substr(1, line.size() - 2), "|"))
            cells.push_back(text::Trim(c));
        rows.push_back(cells);
    }
    return rows;
}

TEST_F(CrossRefTest, TheDataDictionaryDescribesTheCatalog) {
    auto rows = dictionary();
    // Maps "OBJECT.PROPERTY" to a comma-separated list of the "TABLE.COLUMN" pairs bound to it.
    // Names from the links are upper case, so the dictionary has to spell bound properties and
    // their columns that way.
    std::map<std::string, std::string> columns;
    for (const auto& e : enlaces) {
        std::string& c = columns[e.objeto + "." + e.propiedad];
        std::string entry = e.tabla + "." + e.campo;
        if (c.find(entry) == std::string::npos) c += (c.empty() ? "" : ", ") + entry;
    }
    size_t expected = 0;
    for (const char* o : kObjetos) expected += propiedades(o).size();
    // Equal totals show that no property was left out or added on one side; the rows are then
    // compared one by one.
    ASSERT_EQ(rows.size(), expected);
    for (const auto& r : rows) {
        // Must be fatal, because the code below indexes cells up to r[6].
        ASSERT_EQ(r.size(), 7u);
        const std::string &o = r[0], &p = r[1];
        SCOPED_TRACE(o + "." + p);
        // The type cell has three words: memory type, data kind and length, as in "CUR IMPORTE
        // 13".
        auto type = text::Split(r[2], " ");
        ASSERT_EQ(type.size(), 3u);
        EXPECT_EQ(type[0], catalogo.strTipoMemoria(o, p));
        EXPECT_EQ(type[1], catalogo.strTipoDato(o, p));
        // Only the part before a comma is compared, so a length written as "13,2" is checked as
        // 13.
        EXPECT_EQ(text::Split(type[2], ",")[0], std::to_string(catalogo.lngNumero(o, p)));
        int32_t partida = catalogo.lngPartida(o, p);
        // The cell holds the box number and the external type, such as "12 P00IM" for box 12, and
        // is blank for a property without a box.
        EXPECT_EQ(r[3],
                  partida ? std::to_string(partida) + " " + catalogo.strTipoExterno(o, p) : "");
        int32_t contador = catalogo.lngContador(o, p);
        EXPECT_EQ(r[4], contador ? std::to_string(contador) : "");
        // The form position follows from the counter: 7 gives "K_7", and 0 leaves both cells
        // blank.
        EXPECT_EQ(r[5], contador ? "K_" + std::to_string(contador) : "");
        auto listed = text::Split(r[6], ", ");
        // For a property with no link, the index operator adds an empty entry, which matches a
        // blank cell in the dictionary.
        auto bound = text::Split(columns[o + "." + p], ", ");
        // Compared as sets, so the dictionary may list the columns in any order.
        EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()),
                  std::set<std::string>(bound.begin(), bound.end()));
    }
    EXPECT_TRUE(box->shown().empty());
}

}  // namespace
}  // namespace korva
