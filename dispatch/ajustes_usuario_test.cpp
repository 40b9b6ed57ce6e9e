// The filing manager's personal settings and the online filing prompt's choice are each
// user's own: they work with a read-only program folder, and two users never share them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dispatch/F_TRAMANET.h"
#include "dispatch/clsCampoConsulta.h"
#include "dispatch/clsGesPresentacion.h"
#include "dispatch/presentacion_testing.h"
#include "platform/fs/process.h"
#include "platform/ui/controls.h"
#include "testing/program_folder.h"
#include "testing/support.h"

namespace korva {
namespace {

namespace ui = platform::ui;
using korva::testing::expectKeptPerUser;

class AjustesUsuarioTest : public korva::testing::PerUserSettingsTest {
protected:
    void TearDown() override {
        F_TRAMANET::setAlMostrar({});
        platform::fs::setOpenHandler({});
        PerUserSettingsTest::TearDown();
    }
    korva::testing::TempDir dir;
};

// The selection and sort order of the filing list, saved as the manager closes.
TEST_F(AjustesUsuarioTest, TheFilingSelectionIsTheUsersOwn) {
    const auto bd = korva::testing::crearDevoluciones(korva::testing::stageDir(), dir.str(), 2);
    auto conGestor = [&](auto&& p_fn) {
        clsGesPresentacion g;  // the settings file it comes with
        g.strBD = bd.strDatos;
        g.strConsulta = "LST03";
        EXPECT_TRUE(g.booCargarConfiguracion(bd.strReferencia));
        auto ejercicio =
            std::dynamic_pointer_cast<clsCampoConsulta>(g.colCampos->Item("EJERCICIO").toObject());
        auto r = p_fn(*ejercicio);
        g.Cerrar();
        return r;
    };
    expectKeptPerUser({
        "Korva_Dispatch.INI",
        "PRESENTACION - Campo 4",
        "Valor Seleccion",
        [&](const std::string& valor) {
            conGestor([&](clsCampoConsulta& c) { return c.strValorSeleccion = valor; });
        },
        [&] { return conGestor([](clsCampoConsulta& c) { return c.strValorSeleccion; }); },
        "2008",
        "2007",
        "",
    });
}

// "No volver a preguntar." of the online filing prompt, when no settings file is handed.
TEST_F(AjustesUsuarioTest, TheOnlineFilingPromptsChoiceIsTheUsersOwn) {
    platform::fs::setOpenHandler([](const std::string&) { return true; });
    // Answers No, ticking the box or not; "S" while the prompt is still shown, else "N".
    auto preguntar = [](bool p_booMarcar) {
        bool mostrado = false;
        F_TRAMANET::setAlMostrar([&](F_TRAMANET& p) {
            mostrado = true;
            if (p_booMarcar) p.chk().setValue(ui::vbChecked);
            p.cmd_Click(1);
        });
        F_TRAMANET p;
        p.booConectarTramanet("C", "", "", "", "");
        return std::string(mostrado ? "S" : "N");
    };
    expectKeptPerUser({
        "TRAMANET.INI",
        "Tramanet",
        "Mostrar",
        [&](const std::string& mostrar) { preguntar(mostrar == "N"); },
        [&] { return preguntar(false); },
        "N",
        "S",
        "S",
    });
}

}  // namespace
}  // namespace korva
