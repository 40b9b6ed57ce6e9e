// The staged reference database against what this library and the message server expect of
// it: every error code the declarant and return checks register has a grave definition,
// every field they name has a description, every numbered message exists in both languages,
// and the bilingual lists of the start-up build from their tables.
#include <gtest/gtest.h>

#include <filesystem>

#include "catalog/clsgestorObjetos.h"
#include "checks/clsGestorErrores.h"
#include "common/KVX_BAS.h"
#include "notices/clsGestorMensajes.h"
#include "platform/db/database.h"
#include "platform/text/text.h"
#include "store/clsInterfazAlmacDAO36.h"
#include "testing/support.h"

namespace korva {
namespace {

namespace db = platform::db;
namespace fs = std::filesystem;
namespace text = platform::text;

// The findings of the declarant checks (on DECLARANTE) and of the return checks (on DEC110).
struct Codigo {
    int32_t codigo;
    const char* objeto;
    // Each name is looked up together with objeto, so the same field name under another object
    // needs its own definition.
    std::vector<const char*> campos;
};
// A code may stand in more than one row: code 1 is listed for DECLARANTE with NIF and for DEC110
// with EJERCICIO and PERIODO.
const Codigo kCodigos[] = {
    {1, "DECLARANTE", {"NIF"}},
    {1, "DEC110", {"EJERCICIO", "PERIODO"}},
    {2, "DECLARANTE", {"SIGLAS", "CALLE", "PROVINCIA", "MUNICIPIO", "CP"}},
    {3, "DECLARANTE", {"NOMBRE"}},
    {7, "DECLARANTE", {"NIF"}},
    {9, "DECLARANTE", {"ENTIDAD", "SUCURSAL", "DC", "CUENTA"}},
    {13, "DECLARANTE", {"PROVINCIA"}},
    {14, "DECLARANTE", {"PRO_COD"}},
    {15, "DECLARANTE", {"SIGLAS"}},
    {16, "DECLARANTE", {"ACT_CLA"}},
    {17, "DECLARANTE", {"ACT_EPI"}},
    {18, "DEC110", {"RENDIM_PROC_CANT"}},
    {19, "DECLARANTE", {"CP"}},
    {100, "DEC110", {"RENDIM_PROC_NUM"}},
    {101, "DEC110", {"RENDIM_PROC_CANT", "RENDIM_ACT_CANT"}},
    {102, "DEC110", {"RENDIM_PROC_NUM", "RENDIM_ACT_NUM"}},
    {103, "DEC110", {"RENDIM_PROC_NUM", "RENDIM_ACT_NUM"}},
    {104, "DEC110", {"RECARGO"}},
    {105, "DEC110", {"RENDIM_PROC_RET", "RENDIM_ACT_RET"}},
    {106, "DEC110", {"RETENCIONES"}},
};

// The numbered messages that the main program and its windows look up.
struct Mensaje {
    const char* objeto;
    std::vector<int32_t> numeros;
};
// The numbers are listed one by one because they have gaps; a new message looked up by the program
// has to be added here to be covered.
const Mensaje kMensajes[] = {
    {"CON", {1, 2, 3, 4, 5}}, {"PAN", {1, 2, 6, 9, 10, 11, 15, 16, 17, 18, 19, 20, 53, 70}},
    {"CLS", {2, 3, 5, 6, 9}}, {"VAL", {7, 14, 18, 19}},
    {"NIF", {1, 2}},          {"DOCADJ", {1, 2, 3}},
    {"GENERAL", {1, 2}},      {"IMPORTAR", {8, 9}},
};

// The field has a description in both languages in the error catalogue.
void descrito(const clsGestorErrores& p_gestor, const std::string& p_strObjeto,
              const std::string& p_strCampo) {
    SCOPED_TRACE(p_strCampo);
    auto defCampo = p_gestor.objDefCampo(p_strObjeto, p_strCampo);
    // A fatal assertion inside a helper leaves just the helper, so the caller goes on with its
    // next field. It also keeps the lines below from reading through a null pointer.
    ASSERT_TRUE(defCampo);
    EXPECT_FALSE(defCampo->strDesCas.empty());
    EXPECT_FALSE(defCampo->strDesEus.empty());
}

// Gives each test its own copy of the reference database and access to the scripted message boxes.
// The tests end by requiring that no box was shown, which catches a failure that the library
// reports to the user and not through a return value.
class ReferenciaTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Working on a copy keeps the staged file out of the tests' reach. copy_file throws when
        // the source is absent, so the test then fails during set-up.
        fs::copy_file(fs::path(testing::stageDir()) / "QM480R08.MDB", dir.path() / "QM480R08.MDB");
        path = dir.str() + "/QM480R08.MDB";
    }
    testing::TempDir dir;
    std::string path;
    platform::ui::ScriptedSink& boxes = testing::sink();
};

TEST_F(ReferenciaTest, EveryRegisteredCodeAndFieldIsDefined) {
    auto gestor = std::make_shared<clsGestorErrores>();
    // booInicializar takes no arguments, so the table names and the path it works with are set on
    // the object first.
    gestor->strTablaErrores = "LISTA_ERRORES";
    gestor->strTablaMaestroObjetos = "MAESTRO_OBJETOS";
    gestor->strTablaObjetos = "OBJETOS";
    gestor->strBDL = path;
    ASSERT_TRUE(gestor->booInicializar());
    for (const auto& c : kCodigos) {
        SCOPED_TRACE(c.codigo);
        auto def = gestor->objDefError(c.codigo);
        // Fatal because def is read next; the first code without a definition therefore ends the
        // whole test, and the trace names that code.
        ASSERT_TRUE(def);
        EXPECT_EQ(def->strTipo, "GRAVE");
        EXPECT_FALSE(def->strDesCas.empty());
        EXPECT_FALSE(def->strDesEus.empty());
        for (const char* campo : c.campos) descrito(*gestor, c.objeto, campo);
    }
    // The row checks name the property of any of the boxes 1 to 33, and the width check any
    // amount property of the return.
    clsgestorObjetos objetos;
    // The opened database is a temporary that lasts until the end of this statement, so it serves
    // the load alone and the lookups below go to objetos.
    ASSERT_TRUE(objetos.booCargarGestorObjetos(*db::OpenDatabase(path, false, true), "OBJETOS"));
    for (int32_t partida = 1; partida <= 33; ++partida) {
        SCOPED_TRACE(partida);
        std::string objeto;
        std::string propiedad;
        ASSERT_TRUE(objetos.booObtenerObjetoyPropiedadPorPartida(partida, objeto, propiedad));
        EXPECT_EQ(objeto, "DEC110");
        // The expected type changes between boxes 11 and 12: box 11 must still be ENTERO and box
        // 12 must already be IMPORTE.
        EXPECT_EQ(objetos.strTipoDato(objeto, propiedad), partida <= 11 ? "ENTERO" : "IMPORTE");
        descrito(*gestor, "DEC110", propiedad);
    }
    platform::Collection propiedades;
    objetos.ObtenerListaPropiedades("DEC110", propiedades);
    // This goes beyond the numbered boxes: an IMPORTE property that belongs to no box still needs
    // a description.
    for (auto& p : propiedades)
        if (objetos.strTipoDato("DEC110", p.toString()) == "IMPORTE")
            descrito(*gestor, "DEC110", p.toString());
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(ReferenciaTest, EveryNumberedMessageExistsInBothLanguages) {
    clsGestorMensajes mensajes;
    ASSERT_TRUE(mensajes.booInicializar(path, "CON", "CON"));
    for (const auto& m : kMensajes) {
        for (int32_t n : m.numeros) {
            // The trace names the object and the number, for example "PAN 53", since the
            // assertions below would otherwise not tell which message is empty.
            SCOPED_TRACE(std::string(m.objeto) + " " + std::to_string(n));
            const std::string cas = mensajes.strMensaje(m.objeto, n, "C");
            const std::string eus = mensajes.strMensaje(m.objeto, n, "E");
            EXPECT_FALSE(cas.empty());
            EXPECT_FALSE(eus.empty());
        }
    }
    EXPECT_TRUE(boxes.shown().empty());
}

// One row holds the arguments of one booAgregarLista call. The columns named in cas and eus are
// read back from the items as DES_CAS and DES_EUS, whatever they are called in the table:
// PROVINCIAS names TXT_EUS here and is read through DES_EUS below.
struct Lista {
    const char* nombre;
    const char* codigo;
    bool numerico;
    const char* cas;
    const char* eus;
    const char* orden;
    const char* tabla;
    int32_t minimo;  // the fewest items the list must have
};
// LISTA_PERIODOS feeds four lists, each with at least 16 rows for four quarters and twelve months.
// INI_PER and FIN_PER use the two text slots for a day column and a month column and not for two
// languages, and CODIGOS puts the code itself in both.
const Lista kListas[] = {
    {"SIGLAS", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_SIGLAS", 10},
    {"SECCIONES", "CODIGO", false, "DES_CAS", "DES_EUS", "CODIGO", "LISTA_SECCIONES", 4},
    {"LISTA_EPIGRAFES_0", "CODIGO", false, "DES_CAS", "DES_EUS", "CODIGO", "CONSULTA_EPI_0", 1},
    {"LISTA_EPIGRAFES_1", "CODIGO", false, "DES_CAS", "DES_EUS", "CODIGO", "CONSULTA_EPI_1", 1},
    {"LISTA_EPIGRAFES_2", "CODIGO", false, "DES_CAS", "DES_EUS", "CODIGO", "CONSULTA_EPI_2", 1},
    {"LISTA_EPIGRAFES_3", "CODIGO", false, "DES_CAS", "DES_EUS", "CODIGO", "CONSULTA_EPI_3", 1},
    {"EPIGRAFES", "CODIGO", false, "DES_CAS", "DES_EUS", "CODIGO", "LISTA_EPIGRAFES", 10},
    {"PROVINCIAS", "CODIGO", true, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_PROVINCIAS", 52},
    {"MESES", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_MESES", 12},
    {"ERRORES", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_ERRORES", 19},
    {"CODIGOS", "ORDEN", false, "CODIGO", "CODIGO", "ORDEN", "LISTA_PERIODOS", 16},
    {"PERIODOS", "ORDEN", false, "TXTCAS", "TXTEUS", "ORDEN", "LISTA_PERIODOS", 16},
    {"INI_PER", "CODIGO", false, "DIAS", "MESINI", "MESINI", "LISTA_PERIODOS", 16},
    {"FIN_PER", "CODIGO", false, "DIAS", "MESFIN", "MESFIN", "LISTA_PERIODOS", 16},
};

TEST_F(ReferenciaTest, StartUpListsBuildFromTheirTables) {
    clsInterfazAlmacDAO36 almacen;
    ASSERT_TRUE(almacen.booConectar(path, false, true));
    platform::Collection listas;
    for (const auto& l : kListas) {
        SCOPED_TRACE(l.nombre);
        // All lists go into the same collection under their own names. The assertion is fatal
        // because the next line fetches the list just added.
        ASSERT_TRUE(almacen.booAgregarLista(l.nombre, l.codigo, l.numerico, l.cas, l.eus, l.orden,
                                            l.tabla, listas));
        // The minimum is a lower bound, so a table may gain rows without breaking the test.
        EXPECT_GE(listas.Item(l.nombre).toCollection()->Count(), l.minimo);
    }
    EXPECT_TRUE(boxes.shown().empty());
    // Provinces by their official codes; periods: four quarters and twelve months.
    auto provincias = listas.Item("PROVINCIAS").toCollection();
    // Items are found by "K_" followed by the code, here without a leading zero: "K_1", not
    // "K_01".
    EXPECT_EQ(provincias->Item("K_1").toCollection()->Item("DES_EUS").toString(), "Araba");
    EXPECT_EQ(provincias->Item("K_48").toCollection()->Item("DES_CAS").toString(), "Vizcaya");
    int32_t trimestres = 0, meses = 0;
    for (auto& item : *listas.Item("CODIGOS").toCollection()) {
        const std::string codigo = item.toCollection()->Item("DES_CAS").toString();
        // The comparison yields a bool that adds 1 or 0. A code ending in neither letter is left
        // out of both counts, so these check the quarters and months and not the total number of
        // rows.
        trimestres += text::Right(codigo, 1) == "T";
        meses += text::Right(codigo, 1) == "M";
    }
    EXPECT_EQ(trimestres, 4);
    EXPECT_EQ(meses, 12);
    // Every heading of a section is among all headings.
    auto epigrafes = listas.Item("EPIGRAFES").toCollection();
    // The check runs one way: a heading in EPIGRAFES that belongs to none of the four section
    // lists does not fail it.
    for (int s = 0; s <= 3; ++s)
        for (auto& item : *listas.Item("LISTA_EPIGRAFES_" + std::to_string(s)).toCollection())
            EXPECT_TRUE(epigrafes->Exists("K_" + item.toCollection()->Item("CODIGO").toString()));
}

}  // namespace
}  // namespace korva
