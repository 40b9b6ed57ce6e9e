// The print and internet menu as the program runs it: the filing
// manager's own selection window, a user who ticks the return and presses print, or filing, or
// leaves; the real print program; the return recorded in the data database and in the open return
// list.
#include <gtest/gtest.h>

#include <QApplication>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "desk/declarants/F_DECLARACION_LISTA.h"
#include "platform/ui/controls.h"
#include "platform/ui/flexgrid.h"
#include "shell/Mdi.h"
#include "shell/Mdi_impresion_testing.h"
#include "shell/Mdi_testing.h"
#include "testing/support.h"

namespace korva {
namespace {

namespace ui = platform::ui;
namespace fs = std::filesystem;
using mdi_impresion_test::MdiImpresionTest;
using mdi_impresion_test::UsuarioSeleccion;
using mdi_impresion_test::Vigilante;

// Each way out of the selection window, in each language, the window shown again each time in
// the same main window: leaving records nothing; printing records the return as printed and
// the open return list shows its date; filing records it as filed and writes the filing file.
TEST_F(MdiImpresionTest, TheSelectionWindowPrintsFilesOrIsLeft) {
    Vigilante vigilante(std::chrono::seconds(1200));
    Mdi w;
    {
        // The program's description opens over the main window: closed once it is seen.
        shell_test::CierraModales cierra;
        w.Show();
        const auto limite = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (cierra.vistas.empty() && std::chrono::steady_clock::now() < limite)
            ui::sleepProcessingEvents(5);
        ASSERT_FALSE(cierra.vistas.empty()) << "the description did not open";
        while (QApplication::activeModalWidget() && std::chrono::steady_clock::now() < limite)
            ui::sleepProcessingEvents(5);
    }
    // The declarant's returns stand open in the main window.
    F_DECLARACION_LISTA* lista = abrirListaDeclaraciones(w);
    ASSERT_NE(lista, nullptr);
    auto& grid = static_cast<ui::FlexGrid&>(lista->control("grdDeclaraciones"));
    constexpr int32_t kColumnaFecha = 9;
    ASSERT_EQ(grid.TextMatrix(1, 0), "1");
    box->clear();

    struct Caso {
        const char* idioma;
        const char* accion;
        const char* destino;
    };
    const Caso casos[] = {
        {"C", "", "  "},
        {"E", "", "  "},
        {"C", "P", "P 15/04/2009 10:20:30"},
        {"E", "I", "I 15/04/2009 10:20:30"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.idioma) + " " + c.accion);
        w.strIdioma(c.idioma);
        UsuarioSeleccion usuario(w, c.idioma, c.accion);
        static_cast<ui::Menu&>(w.control("MnuImpresion")).action()->trigger();
        EXPECT_EQ(usuario.colOtras, std::vector<std::string>{});
        EXPECT_EQ(boxes(), std::vector<std::string>{});
        EXPECT_EQ(korva::testing::readFile(dir.str() + "/cajas_impresion.txt"), "");
        EXPECT_EQ(destino(), c.destino);
        EXPECT_TRUE(w.Enabled());
        EXPECT_TRUE(booOtraCopiaEntra());
        if (std::string(c.accion).empty()) continue;
        EXPECT_EQ(usuario.strTituloVisto,
                  QM480_MAIN::ObtenerMensaje("PAN", 20, c.idioma).toString());
        EXPECT_FALSE(usuario.booPrincipalHabilitada);
        EXPECT_TRUE(usuario.booFormaPagoVisible);
        EXPECT_EQ(usuario.intFilas, 1);
        EXPECT_EQ(usuario.intOpciones, 1);
        EXPECT_EQ(usuario.intServicio, std::string(c.accion) == "I" ? 1 : 0);
        EXPECT_EQ(grid.TextMatrix(1, kColumnaFecha), "15/04/2009");
    }
    // The filing file of the return.
    std::vector<fs::path> envios;
    if (fs::exists(dir.path() / "Tramanet"))
        for (const auto& e : fs::directory_iterator(dir.path() / "Tramanet")) envios.push_back(e);
    ASSERT_EQ(envios.size(), 1u);
    EXPECT_EQ(korva::testing::readFile(envios[0].string()).substr(0, 2), "PK");
    lista->Unload();
    w.Unload();
}

}  // namespace
}  // namespace korva
