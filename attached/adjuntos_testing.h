#pragma once
// What the attached documents' tests share: a database built from the attached documents'
// SQL rows (data/attached) plus a small period list, the services of the shared slots
// loaded on it (all but the print engine), and the boxes shown as "title|text".
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "attached/PRINCIPAL.h"
#include "attached/VARGLOBAL.h"
#include "catalog/clsgestorObjetos.h"
#include "notices/clsGestorMensajes.h"
#include "platform/core/collection.h"
#include "platform/db/database.h"
#include "store/clsGestorConexSQL.h"
#include "store/clsInterfazAlmacDAO36.h"
#include "testing/support.h"

namespace korva::adjuntos_test {

inline void construirBaseDatos(const std::string& p_strRuta) {
    auto database = platform::db::CreateDatabase(p_strRuta);
    std::vector<std::filesystem::path> files;
    for (const auto& e :
         std::filesystem::directory_iterator(korva::testing::sourceDir() + "/data/attached"))
        if (e.path().extension() == ".sql") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        database->Execute(korva::testing::readFile(f.string()));
    }
    // The period list, when the folder does not hold it yet.
    if (!std::filesystem::exists(korva::testing::sourceDir() + "/data/attached/LISTA_PERIODOS.sql"))
        database->Execute(
            "CREATE TABLE LISTA_PERIODOS (ORDEN INTEGER PRIMARY KEY, CODIGO TEXT(3), "
            "TXTCAS TEXT(30), TXTEUS TEXT(30));"
            "INSERT INTO LISTA_PERIODOS VALUES (1, '01M', 'Enero', 'Urtarrila');"
            "INSERT INTO LISTA_PERIODOS VALUES (3, '03M', 'Marzo', 'Martxoa');"
            "INSERT INTO LISTA_PERIODOS VALUES (13, '1T', 'Primer trimestre', 'Lehen "
            "hiruhilekoa');");
    database->Close();
}

class AdjuntosTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = dir.str() + "/NQ08.MDB";
        construirBaseDatos(path);
        VARGLOBAL& g = adjuntos();
        g.objBD = std::make_shared<clsInterfazAlmacDAO36>();
        ASSERT_TRUE(g.objBD->booConectar(path, false, false));
        g.objGestorMensajes = std::make_shared<clsGestorMensajes>();
        ASSERT_TRUE(g.objGestorMensajes->booInicializar(path, "GRV", "CLS"));
        g.objGestorObjetos = std::make_shared<clsgestorObjetos>();
        ASSERT_TRUE(g.objGestorObjetos->booCargarGestorObjetos(*g.objBD->Dtb, "OBJETOS"));
        g.objGestorConexSQL = std::make_shared<clsGestorConexSQL>();
        ASSERT_TRUE(g.objGestorConexSQL->booCargarConexiones(*g.objBD));
        box = &korva::testing::sink();
    }
    void TearDown() override { PRINCIPAL::LiberarObjetosGlobales(); }

    // A new object of the catalog with the given texts assigned as they are.
    platform::CollectionPtr objeto(
        const std::string& p_strObjeto,
        const std::vector<std::pair<std::string, platform::Variant>>& p_valores = {}) {
        auto o = platform::Collection::make();
        adjuntos().objGestorObjetos->booCrearObjeto(p_strObjeto, *o);
        for (const auto& [k, v] : p_valores) o->Item(k) = v;
        return o;
    }

    std::vector<std::string> boxes() const {
        std::vector<std::string> out;
        for (const auto& b : box->shown()) out.push_back(b.title + "|" + b.text);
        return out;
    }
    // A value read straight from the database.
    std::string leer(const std::string& p_strSQL) {
        platform::Collection filas;
        adjuntos().objBD->booRecuperarDatosSQL(p_strSQL, filas, false);
        return filas.Count() ? filas.Item(1).toCollection()->Item(1).toString() : "<none>";
    }

    korva::testing::TempDir dir;
    std::string path;
    platform::ui::ScriptedSink* box = nullptr;
};

}  // namespace korva::adjuntos_test
