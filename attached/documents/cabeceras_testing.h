#pragma once
// What the tests of the header, act-appealed and suspension windows share: the document
// classes' fixture with the screens loaded, a reference database of models, exercises and
// kinds of period, the clock fixed in June 2008, and small readers of the windows' lists.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "attached/documents/adjuntos_testing.h"
#include "attached/documents/clsDocumentoAdjunto.h"
#include "platform/core/date.h"
#include "platform/db/database.h"
#include "platform/ui/controls.h"
#include "screens/clsGestorPantallas.h"

namespace korva::cabeceras_test {

// Model 110 is quarterly in 2007 and 2008, model 111 monthly in 2008 only.
inline constexpr const char* kModelos = R"(
CREATE TABLE NQ_MOD_EJ_PER (MODELO TEXT, EJERCICIO INTEGER, TIPO_PERIODO TEXT);
INSERT INTO NQ_MOD_EJ_PER VALUES ('110', 2007, 'T'), ('110', 2008, 'T'), ('111', 2008, 'M');
)";

class CabecerasTest : public adjuntos_test::AdjuntosTest {
protected:
    CabecerasTest() { korva::testing::ensureQtApp(); }
    void SetUp() override {
        korva::testing::ensureQtApp();
        AdjuntosTest::SetUp();
        auto& g = attached::VARGLOBAL();
        g.objGestorPantallas = std::make_shared<clsGestorPantallas>();
        ASSERT_TRUE(g.objGestorPantallas->booCargarGestorPantallas(*g.objBD));
        referencia = dir.str() + "/QM480R08.MDB";
        auto db = platform::db::CreateDatabase(referencia);
        db->Execute(kModelos);
        db->Close();
        platform::setClock([] { return platform::Date::fromParts(2008, 6, 1); });
        box->clear();
    }
    void TearDown() override {
        platform::setClock({});
        AdjuntosTest::TearDown();
    }

    // A document as the main program hands it over: number, body, concepts, reference database.
    void preparar(clsDocumentoAdjunto& p_doc, int32_t p_lngSecuencia,
                  const std::string& p_strOrgano, std::vector<std::string> p_conceptos,
                  bool p_booVariosModelos = false) {
        p_doc.lngSecuencia = p_lngSecuencia;
        p_doc.strOrgano = p_strOrgano;
        for (const auto& c : p_conceptos) p_doc.colConceptos->Add(c);
        p_doc.booVariosModelos = p_booVariosModelos;
        p_doc.strBDProgramaAyuda = referencia;
    }

public:
    void ejecutar(const std::string& p_strSQL) {
        ASSERT_TRUE(attached::VARGLOBAL().objBD->booEjecutarSQL(p_strSQL, true, false));
    }

protected:
    static std::vector<std::string> entradas(platform::ui::ComboBox& p_cbo) {
        std::vector<std::string> out;
        for (int32_t i = 0; i < p_cbo.ListCount(); ++i) out.push_back(p_cbo.List(i));
        return out;
    }
    static std::string elegida(platform::ui::ComboBox& p_cbo) {
        return p_cbo.ListIndex() < 0 ? "-" : p_cbo.List(p_cbo.ListIndex());
    }
    // Fails the test for every box shown since the last clear.
    void sinCajas() {
        for (const auto& b : box->shown()) ADD_FAILURE() << b.title << ": " << b.text;
        box->clear();
    }

    std::string referencia;
};

}  // namespace korva::cabeceras_test
