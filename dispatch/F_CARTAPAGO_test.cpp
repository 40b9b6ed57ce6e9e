#include "dispatch/F_CARTAPAGO.h"

#include <gtest/gtest.h>

#include "platform/ui/controls.h"
#include "testing/support.h"

namespace korva {
namespace {

using platform::Collection;

TEST(CartaPago, OneRowPerReturnAndTheButtonPressed) {
    korva::testing::ensureQtApp();
    korva::testing::sink();
    struct Caso {
        int filas;
        const char* idioma;
        bool unica;
        int boton;
        const char* si;
    };
    const Caso casos[] = {{1, "C", true, 0, "&SI"}, {3, "", false, 2, "&Bai"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.filas);
        F_CARTAPAGO frm;
        frm.strIdioma = c.idioma;
        frm.booSiUnica = c.unica;
        for (int i = 0; i < c.filas; ++i) {
            auto e = Collection::make();
            e->Add("Declaración " + std::to_string(i));
            e->Add("B" + std::to_string(i));
            frm.colMensajes->Add(e);
        }
        const double alto = frm.Height(), arriba = frm.Fra(1).Top();
        frm.Load();
        EXPECT_EQ(frm.Cmd(0).Caption(), c.si);
        EXPECT_EQ(frm.Cmd(2).Visible(), !c.unica);
        const double h = frm.LblDescripcion(0).Height() + 50;
        EXPECT_NEAR(frm.Height(), alto + h * (c.filas - 1), 15);
        EXPECT_NEAR(frm.Fra(1).Top(), arriba + h * (c.filas - 1), 15);
        EXPECT_EQ(frm.LblIdentificativo(c.filas - 1).Caption(), "B" + std::to_string(c.filas - 1));
        EXPECT_NEAR(frm.LblDescripcion(c.filas - 1).Top(),
                    frm.LblDescripcion(0).Top() + h * (c.filas - 1), 15);
        frm.Cmd_Click(c.boton);
        EXPECT_EQ(frm.intBoton(), c.boton);
    }
}

}  // namespace
}  // namespace korva
