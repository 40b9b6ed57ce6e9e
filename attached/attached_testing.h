#pragma once
// What the attached documents' tests share: a copy of the staged attached-documents
// database with the services of the six slots started on it, and a reference database of
// models, exercises and kinds of period built from a few rows.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "attached/documents/VARGLOBAL.h"
#include "catalog/clsgestorObjetos.h"
#include "notices/clsGestorMensajes.h"
#include "platform/db/database.h"
#include "platform/ui/messagebox.h"
#include "screens/clsGestorPantallas.h"
#include "store/clsGestorConexSQL.h"
#include "store/clsInterfazAlmacDAO36.h"
#include "testing/support.h"

namespace korva::attached_testing {

class Adjuntos : public ::testing::Test {
protected:
    // The windows a fixture holds need the application object first.
    Adjuntos() { korva::testing::ensureQtApp(); }
    void SetUp() override {
        korva::testing::ensureQtApp();
        box = &korva::testing::sink();
        ruta = dir.str() + "/NQ08.MDB";
        std::filesystem::copy_file(korva::testing::stageDir() + "/_NQ/NQ08VB.mdb", ruta);
        if (!filas().empty()) {
            auto db = platform::db::OpenDatabase(ruta);
            db->Execute(filas());
            db->Close();
        }
        auto& s = attached::VARGLOBAL();
        s.objBD = std::make_shared<clsInterfazAlmacDAO36>();
        ASSERT_TRUE(s.objBD->booConectar(ruta, false, false));
        s.objGestorMensajes = std::make_shared<clsGestorMensajes>();
        ASSERT_TRUE(s.objGestorMensajes->booInicializar(ruta, "CON", "CON"));
        s.objGestorPantallas = std::make_shared<clsGestorPantallas>();
        ASSERT_TRUE(s.objGestorPantallas->booCargarGestorPantallas(*s.objBD));
        s.objGestorObjetos = std::make_shared<clsgestorObjetos>();
        ASSERT_TRUE(s.objGestorObjetos->booCargarGestorObjetos(*s.objBD->Dtb, "OBJETOS"));
        s.objGestorConexSQL = std::make_shared<clsGestorConexSQL>();
        ASSERT_TRUE(s.objGestorConexSQL->booCargarConexiones(*s.objBD));
        ASSERT_TRUE(box->shown().empty());
    }
    void TearDown() override { attached::VARGLOBAL() = {}; }

    // Rows the test adds to the database before the services start.
    virtual std::string filas() const { return {}; }
    std::string mensaje(int32_t n, const std::string& idioma = "C") const {
        return attached::VARGLOBAL().objGestorMensajes->strMensaje("PAN", n, idioma);
    }
    std::vector<std::string> textos() const {
        std::vector<std::string> out;
        for (const auto& s : box->shown()) out.push_back(s.text);
        return out;
    }

    korva::testing::TempDir dir;
    std::string ruta;
    platform::ui::ScriptedSink* box = nullptr;
};

}  // namespace korva::attached_testing
