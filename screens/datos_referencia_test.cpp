// The screen tables of the reference database load without a message, and their formats and
// the return list's cells behave as the screens expect.
#include <gtest/gtest.h>

#include <filesystem>

#include "catalog/clsgestorObjetos.h"
#include "platform/core/currency.h"
#include "screens/clsDefinicionPantalla.h"
#include "screens/clsFormato.h"
#include "screens/clsGestorPantallas.h"
#include "screens/clsInterfazPantalla.h"
#include "store/clsInterfazAlmacDAO36.h"
#include "testing/support.h"

namespace korva {
namespace {

TEST(DatosReferencia, TheScreenTablesLoadAndFormatTheReturnList) {
    korva::testing::ensureQtApp();
    // The copy of the reference database in the stage folder is read, not a fixture made by the
    // test.
    const std::string path = korva::testing::stageDir() + "/QM480R08.MDB";
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    auto& box = korva::testing::sink();
    clsInterfazAlmacDAO36 almacen;
    ASSERT_TRUE(almacen.booConectar(path, false, true));
    clsgestorObjetos catalogo;
    ASSERT_TRUE(catalogo.booCargarGestorObjetos(*almacen.Dtb, "OBJETOS"));
    clsGestorPantallas pantallas;
    ASSERT_TRUE(pantallas.booCargarGestorPantallas(almacen));
    // The results above say nothing of messages shown on the way, so the boxes are checked apart.
    EXPECT_TRUE(box.shown().empty());
    for (const char* pantalla : {"MDI", "F_INICIO"})
        EXPECT_TRUE(pantallas.Definiciones->Exists(pantalla)) << pantalla;

    // The reference row must ask for zeros on the left only, to a length of 2.
    clsFormato fto;
    pantallas.CopiarFormato("CODIGO_PROVINCIA", fto);
    EXPECT_TRUE(fto.booCerosIZQ && !fto.booCerosDER);
    EXPECT_EQ(fto.lngLongitud, 2);

    auto item = platform::Collection::make();
    ASSERT_TRUE(catalogo.booCrearObjeto("LST02_ITEM", *item));
    catalogo.AsignarValor("LST02_ITEM", "NIF", std::string("12345678z"), *item);
    catalogo.AsignarValor("LST02_ITEM", "EJERCICIO", int32_t(2009), *item);
    catalogo.AsignarValor("LST02_ITEM", "DEUDA_TRIB", platform::Currency::parse("1500"), *item);
    // The item is filed under the name of its object, the name by which its catalog entry is known
    // too.
    platform::Collection valores;
    valores.Add(item, "LST02_ITEM");
    auto& lista = *pantallas.Interfaces->Item("LST02_ITEM").as<clsInterfazPantalla>();
    platform::Collection celdas;
    lista.MEM_LIST(valores, catalogo, &pantallas, "C", celdas);
    platform::Collection propiedades;
    catalogo.ObtenerListaPropiedades("LST02_ITEM", propiedades);
    // MEM_LIST adds one cell per binding, so a property left without one shows here as a shorter
    // list, before any position is read.
    ASSERT_EQ(celdas.Count(), propiedades.Count());
    // Positions count from 1. The text keeps its lower-case z, the year gets no thousands
    // separator, and 1500 comes out with a point for thousands and two decimals after a comma.
    EXPECT_EQ(celdas.Item(2).toString(), "12345678z");
    EXPECT_EQ(celdas.Item(4).toString(), "2009");
    EXPECT_EQ(celdas.Item(9).toString(), "1.500,00");
    EXPECT_TRUE(box.shown().empty());
}

}  // namespace
}  // namespace korva
