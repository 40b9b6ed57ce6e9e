/*
 * Exercises the column definition by itself, with no window or database. One test runs a table of
 * type codes through the family tests, another reads one collection of awkward values through the
 * typed readers, and the last builds a two-field sort order and reads it back. The objects under
 * test are local to each test, so the tests can run in any order.
 */
#include "desk/list/clsControlLista.h"

#include <gtest/gtest.h>

#include "testing/support.h"

namespace korva {
namespace {

using platform::Collection;
using platform::Variant;

TEST(clsControlLista, DataTypeTests) {
    struct Caso {
        const char* tipo;
        bool texto, numerico, importe, porcentaje, fecha, booleano;
    };
    // The amounts are expected to be numeric as well, while a percentage is not. "num" pins down
    // that letter case counts, and "PR" and "PR10" sit on either side of the accepted length of
    // three.
    const Caso casos[] = {
        {"STR", true, false, false, false, false, false},
        {"TX", true, false, false, false, false, false},
        {"IM", false, true, true, false, false, false},
        {"IMP", false, true, true, false, false, false},
        {"CUR", false, true, false, false, false, false},
        {"NE", false, true, false, false, false, false},
        {"ND", false, true, false, false, false, false},
        {"NB", false, true, false, false, false, false},
        {"LNG", false, true, false, false, false, false},
        {"NUM", false, true, false, false, false, false},
        {"num", false, false, false, false, false, false},
        {"PR2", false, false, false, true, false, false},
        {"PR0", false, false, false, true, false, false},
        {"PR", false, false, false, false, false, false},
        {"PR10", false, false, false, false, false, false},
        {"FE", false, false, false, false, true, false},
        {"BO", false, false, false, false, false, true},
        {"", false, false, false, false, false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        clsControlLista d;
        // Setter and getter share a name; passing an argument picks the setter.
        d.strTipoDato(c.tipo);
        EXPECT_EQ(d.booTexto(), c.texto);
        EXPECT_EQ(d.booNumerico(), c.numerico);
        EXPECT_EQ(d.booImporte(), c.importe);
        EXPECT_EQ(d.booPorcentaje(), c.porcentaje);
        EXPECT_EQ(d.booFecha(), c.fecha);
        EXPECT_EQ(d.booBooleano(), c.booleano);
    }
}

TEST(clsControlLista, TypedAccessorsOverNamedValues) {
    // Null, Empty and "" are stored side by side because the readers treat them differently: only
    // "" counts as having a value.
    auto valores = Collection::make();
    valores->Add(Variant::null(), "NULO");
    valores->Add("12", "DOCE");
    valores->Add("", "TEXTO_VACIO");
    valores->Add(Variant(), "VACIO");
    valores->Add(2.5, "DECIMAL");
    clsControlLista d;
    d.colPropiedades(valores);
    EXPECT_EQ(d.strPropiedad("NULO"), "");
    EXPECT_EQ(d.lngPropiedad("DOCE"), 12);
    EXPECT_EQ(d.intPropiedad("DOCE"), 12);
    // 2.5 has an exact binary form, so comparing with plain equality is sound.
    EXPECT_EQ(d.dblPropiedad("DECIMAL"), 2.5);
    EXPECT_EQ(d.curPropiedad("DECIMAL").toDouble(), 2.5);
    EXPECT_EQ(d.strPropiedad("FALTA"), "");
    EXPECT_EQ(d.lngPropiedad("FALTA"), 0);
    Variant v;
    EXPECT_TRUE(d.booExiste("VACIO", &v));
    EXPECT_FALSE(d.booTieneValor("VACIO"));
    EXPECT_TRUE(d.booTieneValor("TEXTO_VACIO"));
    EXPECT_FALSE(d.booTieneValor("NULO"));
    EXPECT_TRUE(d.booTieneValor("DOCE", &v));
    EXPECT_EQ(v.toString(), "12");
    EXPECT_FALSE(d.booExiste("FALTA"));
    // The raw reader does not hide the missing key: the failure gets out, and failureOf reports it
    // as something other than 0.
    EXPECT_NE(korva::testing::failureOf([&] { d.Propiedad("FALTA"); }), 0);
    // Without a collection nothing exists.
    clsControlLista vacio;
    // The unset collection raises an error inside Propiedad, which booExiste turns into false.
    EXPECT_FALSE(vacio.booExiste("DOCE"));
    // A negative maximum length is kept as 0.
    vacio.intMaxLong(-3);
    EXPECT_EQ(vacio.intMaxLong(), 0);
}

TEST(clsControlLista, AddsOneFieldToASortOrder) {
    Collection orden;
    clsControlLista d;
    EXPECT_TRUE(d.booEstablecerOrden("C020_NOMBRE", orden, "ASC"));
    EXPECT_TRUE(d.booEstablecerOrden("C010_NIF", orden));
    // The lines below read items 1 and 2, so a wrong count has to stop the test here.
    ASSERT_EQ(orden.Count(), 2);
    auto primera = orden.Item(1).toCollection();
    EXPECT_EQ(primera->Key(1), "CAMPO");
    EXPECT_EQ(primera->Key(2), "TIPO_ORDEN");
    EXPECT_EQ(primera->Item("CAMPO").toString(), "C020_NOMBRE");
    EXPECT_EQ(primera->Item("TIPO_ORDEN").toString(), "ASC");
    // Leaving out the order type still stores the TIPO_ORDEN key, with empty text, so a reader of
    // the order can ask for it without checking.
    EXPECT_EQ(orden.Item(2).toCollection()->Item("TIPO_ORDEN").toString(), "");
}

}  // namespace
}  // namespace korva
