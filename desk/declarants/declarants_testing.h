#pragma once
// What the tests of the declarant and return classes and windows share (the return and
// declarant screens' tests may use it too): private copies of the staged reference and data
// databases in a temp folder, and the main program's global services loaded from them as
// the start-up loads them — object catalog, SQL connections, lists, messages, error
// catalogue, validation and screens — with the scripted message sink installed.
//
//     class MiTest : public declarants_test::Escenario {};
//     TEST_F(MiTest, ...) { auto d = declarante({{"NIF", "12345678Z"}}); ... }
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "catalog/clsgestorObjetos.h"
#include "checks/clsGesVal110.h"
#include "checks/clsGestorErrores.h"
#include "desk/QM480_MAIN.h"
#include "desk/VarGlobal.h"
#include "notices/clsGestorMensajes.h"
#include "platform/core/currency.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/ui/messagebox.h"
#include "screens/clsGestorPantallas.h"
#include "store/clsGestorConexSQL.h"
#include "store/clsInterfazAlmacDAO36.h"
#include "testing/support.h"

namespace korva::declarants_test {

using Valores = std::initializer_list<std::pair<const char*, platform::Variant>>;

// Loads the global services from copies of the staged databases in `p_strCarpeta`.
inline void CargarGlobales(const std::string& p_strCarpeta) {
    namespace fs = std::filesystem;
    for (const char* file : {"QM480R08.MDB", "QM480W08.MDB"})
        fs::copy_file(fs::path(korva::testing::stageDir()) / file, fs::path(p_strCarpeta) / file,
                      fs::copy_options::overwrite_existing);
    const std::string referencia = p_strCarpeta + "/QM480R08.MDB";
    VarGlobal& g = globals();
    g.strCarpetaTrabajo = p_strCarpeta;
    g.objBDLectura = std::make_shared<clsInterfazAlmacDAO36>();
    ASSERT_TRUE(g.objBDLectura->booConectar(referencia, false, true));
    g.objBDEscritura = std::make_shared<clsInterfazAlmacDAO36>();
    ASSERT_TRUE(g.objBDEscritura->booConectar(p_strCarpeta + "/QM480W08.MDB", false, false));
    g.objGestorMensajes = std::make_shared<clsGestorMensajes>();
    ASSERT_TRUE(g.objGestorMensajes->booInicializar(referencia, "CON", "CON"));
    g.objGestorObjetos = std::make_shared<clsgestorObjetos>();
    ASSERT_TRUE(g.objGestorObjetos->booCargarGestorObjetos(*g.objBDLectura->Dtb, "OBJETOS"));
    g.objGestorConexSQL = std::make_shared<clsGestorConexSQL>();
    ASSERT_TRUE(g.objGestorConexSQL->booCargarConexiones(*g.objBDLectura));
    ASSERT_TRUE(QM480_MAIN::booCargarListas());
    g.objGestorErrores = std::make_shared<clsGestorErrores>();
    g.objGestorErrores->strTablaErrores = "LISTA_ERRORES";
    g.objGestorErrores->strTablaMaestroObjetos = "MAESTRO_OBJETOS";
    g.objGestorErrores->strTablaObjetos = "OBJETOS";
    g.objGestorErrores->strBDL = referencia;
    ASSERT_TRUE(g.objGestorErrores->booInicializar());
    g.objGestorValidaciones = std::make_shared<clsGesVal110>();
    ASSERT_TRUE(g.objGestorValidaciones->booInicializar(g.objGestorObjetos, "DECLARANTE", "DEC110",
                                                        "TITULO", g.colListas));
    g.objGestorValidaciones->goGestorErrores = g.objGestorErrores;
    g.objGestorPantallas = std::make_shared<clsGestorPantallas>();
    ASSERT_TRUE(g.objGestorPantallas->booCargarGestorPantallas(*g.objBDLectura));
}

// A natural person with a complete address in Bizkaia and a valid activity.
inline const Valores kDeclaranteValido = {
    {"NIF", "12345678Z"},     {"NOMBRE", "GARCIA LOPEZ JUAN"},
    {"SIGLAS", "CL"},         {"CALLE", "MAYOR"},
    {"PORTAL", "1"},          {"CP", "48001"},
    {"PROVINCIA", "Vizcaya"}, {"PRO_COD", int32_t{48}},
    {"MUNICIPIO", "BILBAO"},  {"ACT_CLA", "1"},
    {"ACT_EPI", "641"},       {"GRAN_EMPRESA", "N"},
};

class Escenario : public ::testing::Test {
protected:
    void SetUp() override {
        korva::testing::ensureQtApp();
        boxes = &korva::testing::sink();
        ASSERT_NO_FATAL_FAILURE(CargarGlobales(dir.str()));
        ASSERT_TRUE(boxes->shown().empty()) << boxes->shown()[0].text;
    }
    void TearDown() override { QM480_MAIN::LiberarObjetosGlobales(); }

    // A fresh catalog object with the values given.
    static platform::CollectionPtr objeto(const char* p_strObjeto, Valores p_valores = {}) {
        auto o = platform::Collection::make();
        EXPECT_TRUE(globals().objGestorObjetos->booCrearObjeto(p_strObjeto, *o));
        for (const auto& [propiedad, valor] : p_valores)
            EXPECT_TRUE(globals().objGestorObjetos->AsignarValor(p_strObjeto, propiedad, valor, *o))
                << propiedad;
        return o;
    }
    // A set of the objects under their names, in the order given.
    static platform::CollectionPtr conjunto(
        std::initializer_list<std::pair<const char*, platform::CollectionPtr>> p_objetos) {
        auto set = platform::Collection::make();
        for (const auto& [nombre, o] : p_objetos) set->Add(platform::Variant(o), nombre);
        return set;
    }
    // Runs a statement on the data database.
    static void Ejecutar(const std::string& p_strSQL) {
        globals().objBDEscritura->Dtb->Execute(p_strSQL);
    }
    // The first value of the first row of a query on the data database, as text ("" for
    // none or Null).
    static std::string Valor(const std::string& p_strSQL) {
        auto rs =
            globals().objBDEscritura->Dtb->OpenRecordset(p_strSQL, platform::db::dbOpenSnapshot);
        if (rs->IsEOF() || rs->Value(0).isNull()) return std::string();
        return rs->Value(0).toString();
    }
    static int32_t Contar(const std::string& p_strTablaYCondicion) {
        return platform::Variant(Valor("SELECT COUNT(*) FROM " + p_strTablaYCondicion)).toLong();
    }
    // The texts of the boxes shown since the last call, and forgets them.
    std::vector<std::string> Cajas() {
        std::vector<std::string> textos;
        for (const auto& b : boxes->shown()) textos.push_back(b.title + ": " + b.text);
        boxes->clear();
        return textos;
    }
    static std::string Mensaje(const char* p_strObjeto, int32_t p_lngCodigo,
                               const char* p_strIdioma = "C") {
        return QM480_MAIN::ObtenerMensaje(p_strObjeto, p_lngCodigo, p_strIdioma).toString();
    }

    korva::testing::TempDir dir;
    platform::ui::ScriptedSink* boxes = nullptr;
};

}  // namespace korva::declarants_test
