/*
 * Checks the typed reader against one small collection that the fixture builds anew for each test
 * and attaches before the test body runs. The cases cover conversion and rounding, missing, Null
 * and Empty values, conversion errors, and a reader without a collection.
 */
#include "base/clsColPropiedades.h"

#include <gtest/gtest.h>

#include "platform/runtime/runtime_error.h"

namespace korva {
namespace {

using platform::Currency;
using platform::RuntimeError;
using platform::Variant;

class clsColPropiedadesTest : public ::testing::Test {
protected:
    void SetUp() override {
        col = platform::Collection::make();
        // Has to stay the first item, because a test also reads it by position 1.
        col->Add(int32_t{12}, "IMPORTE");
        // Null and Empty are separate items: the key exists for both, yet neither counts as having
        // a value.
        col->Add(Variant::null(), "NULO");
        col->Add(Variant(), "VACIO");
        col->Add("abc", "TEXTO");
        col->Add(2.5, "MEDIO");
        col->Add(3.5, "TRESYMEDIO");
        col->Add("1.23456", "DECIMAL");
        reader.colPropiedades(col);
    }
    platform::CollectionPtr col;
    clsColPropiedades reader;
};

TEST_F(clsColPropiedadesTest, ReadsTypedValues) {
    EXPECT_TRUE(reader.booExiste("importe"));
    EXPECT_TRUE(reader.booTieneValor("IMPORTE"));
    EXPECT_EQ(reader.lngPropiedad("IMPORTE"), 12);
    EXPECT_EQ(reader.intPropiedad("IMPORTE"), 12);
    EXPECT_EQ(reader.strPropiedad("IMPORTE"), "12");
    EXPECT_EQ(reader.curPropiedad("IMPORTE"), Currency::fromLong(12));
    EXPECT_DOUBLE_EQ(reader.dblPropiedad("IMPORTE"), 12);
    EXPECT_EQ(reader.Propiedad(int32_t{1}).toLong(), 12);
    // halves go to the even neighbour
    EXPECT_EQ(reader.lngPropiedad("MEDIO"), 2);
    EXPECT_EQ(reader.intPropiedad("TRESYMEDIO"), 4);
    // Currency keeps four decimals, so 1.23456 becomes 1.2346.
    EXPECT_EQ(reader.curPropiedad("DECIMAL"), Currency::parse("1.2346"));
}

TEST_F(clsColPropiedadesTest, MissingAndEmptyValues) {
    EXPECT_FALSE(reader.booExiste("FALTA"));
    EXPECT_FALSE(reader.booTieneValor("FALTA"));
    EXPECT_EQ(reader.strPropiedad("FALTA"), "");
    EXPECT_EQ(reader.lngPropiedad("FALTA"), 0);
    EXPECT_THROW(reader.Propiedad("FALTA"), RuntimeError);

    // The marker shows whether the output was written: booExiste replaces it with Null, while
    // booTieneValor must leave it alone.
    Variant v = "untouched";
    EXPECT_TRUE(reader.booExiste("NULO", &v));
    EXPECT_TRUE(v.isNull());
    v = "untouched";
    EXPECT_FALSE(reader.booTieneValor("NULO", &v));
    EXPECT_EQ(v.toString(), "untouched");
    EXPECT_EQ(reader.strPropiedad("NULO"), "");
    EXPECT_FALSE(reader.booTieneValor("VACIO"));
    EXPECT_TRUE(reader.booTieneValor("TEXTO", &v));
    EXPECT_EQ(v.toString(), "abc");
}

TEST_F(clsColPropiedadesTest, ConversionFailuresReachTheCaller) {
    // Caught by hand because EXPECT_THROW checks only the type, and the error number matters here
    // too.
    try {
        reader.lngPropiedad("TEXTO");
        FAIL() << "no conversion error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), platform::err::TypeMismatch);
    }
}

TEST_F(clsColPropiedadesTest, ReadsTheCallersCollection) {
    // Added after SetUp attached the collection, so it is found only if the reader shares the
    // caller's collection instead of holding a copy.
    col->Add("nuevo", "NUEVO");
    EXPECT_EQ(reader.strPropiedad("NUEVO"), "nuevo");
}

// Uses a plain TEST under another suite name, as GoogleTest does not allow TEST and TEST_F to
// share one. Nothing is attached, so the typed reader falls back to "" while Propiedad raises.
TEST(clsColPropiedades, WithoutACollection) {
    clsColPropiedades reader;
    EXPECT_FALSE(reader.booExiste("A"));
    EXPECT_FALSE(reader.booTieneValor("A"));
    EXPECT_EQ(reader.strPropiedad("A"), "");
    EXPECT_THROW(reader.Propiedad("A"), RuntimeError);
}

}  // namespace
}  // namespace korva
