#pragma once
// What the document classes' tests share: a copy of the staged attached-documents database,
// the services of the shared slots loaded on it (all but the print engine and the screens),
// and the boxes shown as "title|text".
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "attached/documents/PRINCIPAL.h"
#include "attached/documents/VARGLOBAL.h"
#include "catalog/clsgestorObjetos.h"
#include "notices/clsGestorMensajes.h"
#include "platform/core/collection.h"
#include "platform/db/database.h"
#include "store/clsGestorConexSQL.h"
#include "store/clsInterfazAlmacDAO36.h"
#include "testing/support.h"

namespace korva::adjuntos_test {

class AdjuntosTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = dir.str() + "/NQ08.MDB";
        std::filesystem::copy_file(korva::testing::stageDir() + "/_NQ/NQ08VB.mdb", path);
        attached::ServiciosAdjuntos& g = attached::VARGLOBAL();
        g.objBD = std::make_shared<clsInterfazAlmacDAO36>();
        ASSERT_TRUE(g.objBD->booConectar(path, false, false));
        g.objGestorMensajes = std::make_shared<clsGestorMensajes>();
        ASSERT_TRUE(g.objGestorMensajes->booInicializar(path, "CON", "CON"));
        g.objGestorObjetos = std::make_shared<clsgestorObjetos>();
        ASSERT_TRUE(g.objGestorObjetos->booCargarGestorObjetos(*g.objBD->Dtb, "OBJETOS"));
        g.objGestorConexSQL = std::make_shared<clsGestorConexSQL>();
        ASSERT_TRUE(g.objGestorConexSQL->booCargarConexiones(*g.objBD));
        box = &korva::testing::sink();
    }
    void TearDown() override { attached::VARGLOBAL() = {}; }

    // A new object of the catalog with the given texts assigned as they are.
    platform::CollectionPtr objeto(
        const std::string& p_strObjeto,
        const std::vector<std::pair<std::string, platform::Variant>>& p_valores = {}) {
        auto o = platform::Collection::make();
        attached::VARGLOBAL().objGestorObjetos->booCrearObjeto(p_strObjeto, *o);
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
        attached::VARGLOBAL().objBD->booRecuperarDatosSQL(p_strSQL, filas, false);
        return filas.Count() ? filas.Item(1).toCollection()->Item(1).toString() : "<none>";
    }

    korva::testing::TempDir dir;
    std::string path;
    platform::ui::ScriptedSink* box = nullptr;
};

}  // namespace korva::adjuntos_test
