// The settings files the list views and the filing manager write are each user's own: they
// work with a read-only program folder, and two users never share them.
#include <gtest/gtest.h>

#include <string>

#include "common/clsListView.h"
#include "common/presentacion/clsManejadorControles.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/listview.h"
#include "testing/program_folder.h"
#include "testing/support.h"

namespace korva {
namespace {

namespace ui = platform::ui;
using korva::testing::expectKeptPerUser;

using AjustesUsuarioTest = korva::testing::PerUserSettingsTest;

// A list's column widths, in the list's own "<control>.INI".
TEST_F(AjustesUsuarioTest, AListsLayoutIsTheUsersOwn) {
    // A window with the list, as the program builds it each time it opens.
    auto conLista = [](auto&& p_fn) {
        ui::Form form("frmDeclarantes");
        auto& lvw = form.add<ui::ListView>("lstDeclarantes");
        clsListView w;
        w.strNombre = "Declarantes";
        w.Conectar(lvw, true);
        w.booAgregarColumna("Nombre", 2400, 1, true, 0, "12");
        return p_fn(w, lvw.ColumnHeaders(1));
    };
    expectKeptPerUser({
        "lstDeclarantes.INI",
        "Declarantes - Columna1",
        "Ancho",
        [&](const std::string& ancho) {
            conLista([&](clsListView& w, ui::ColumnHeader& columna) {
                columna.setWidth(std::stoi(ancho));
                w.GuardarConfiguracion();
            });
        },
        [&] {
            return conLista([](clsListView& w, ui::ColumnHeader& columna) {
                w.CargarConfiguracion();
                return std::to_string(static_cast<int>(columna.Width()));
            });
        },
        "3000",
        "1800",
        "2400",
    });
}

// The filing manager's remembered controls, in "Korva_Dispatch.INI".
TEST_F(AjustesUsuarioTest, TheFilingManagersRememberedControlsAreTheUsersOwn) {
    auto conVentana = [](auto&& p_fn) {
        ui::Form form("frmPresentacion");
        auto& txt = form.add<ui::TextBox>("txtLocalidad");
        presentacion::clsManejadorControles m;
        m.InicializarFormularioNormal(form);
        m.AsignarControlConMemoria(txt, "Impresion", "Localidad", "Bilbao");
        return p_fn(m, form, txt);
    };
    expectKeptPerUser({
        "Korva_Dispatch.INI",
        "Impresion",
        "Localidad",
        [&](const std::string& valor) {
            conVentana(
                [&](presentacion::clsManejadorControles& m, ui::Form& form, ui::TextBox& txt) {
                    txt.setText(valor);
                    m.GuardarControlesConMemoria(form);
                });
        },
        [&] {
            return conVentana(
                [](presentacion::clsManejadorControles& m, ui::Form& form, ui::TextBox& txt) {
                    m.CargarControlesConMemoria(form);
                    return txt.Text();
                });
        },
        "Getxo",
        "Irun",
        "Bilbao",
    });
}

}  // namespace
}  // namespace korva
