#include "screens/F_INICIO.h"

#include <gtest/gtest.h>

#include "screens/clsGestorPantallas.h"
#include "screens/screens_testing.h"

namespace korva {
namespace {

TEST(F_INICIO, ShowsItsTextsWhenLoadedAndEveryProgressLine) {
    korva::testing::ensureQtApp();
    clsGestorPantallas pantallas;
    std::unique_ptr<F_INICIO> inicio;
    pantallas.ObtenerPantallaInicio(inicio);
    ASSERT_TRUE(inicio);
    EXPECT_FALSE(inicio->isLoaded());
    inicio->Descargar();  // never shown: nothing happens
    inicio->strAplicacion("Modelo 110\r\nModelo 111");
    inicio->strEjercicio("2009");
    inicio->strMensaje("Cargando el gestor de pantallas");
    EXPECT_TRUE(inicio->isLoaded());
    EXPECT_FALSE(inicio->Visible());
    EXPECT_EQ(inicio->control("lblMensaje").Caption(), "Cargando el gestor de pantallas ...");
    EXPECT_EQ(inicio->control("lblEjercicio").Caption(), "2009");
    EXPECT_EQ(inicio->control("lblCaption").Caption(), "Oskariko Valdo Konseria");
    inicio->Show();
    inicio->strAplicacion("otra");
    EXPECT_EQ(inicio->control("lblAplicacion").Caption(), "Modelo 110\r\nModelo 111");
    inicio->strMensaje("");
    EXPECT_EQ(inicio->control("lblMensaje").Caption(), " ...");
    inicio->Descargar();
    EXPECT_FALSE(inicio->isLoaded());
}

}  // namespace
}  // namespace korva
