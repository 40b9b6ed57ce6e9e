#include "base/clsValidacion.h"

#include <gtest/gtest.h>

#include "platform/runtime/runtime_error.h"
#include "testing/support.h"

namespace korva {
namespace {

TEST(clsValidacion, ValueStartsAndMarksChange) {
    clsValidacion r;
    EXPECT_FALSE(r.booValor_Iniciado());
    EXPECT_EQ(r.strValor(), "");
    r.strValor("abc");
    EXPECT_TRUE(r.booValor_Iniciado());
    EXPECT_TRUE(r.booValor_Cambiado());
    EXPECT_EQ(r.strValor(), "abc");

    // the same value while started and unchanged is ignored, the error code stays
    r.booValor_Cambiado(false);
    r.intError(5);
    r.strValor("abc");
    EXPECT_EQ(r.intError(), 5);
    EXPECT_FALSE(r.booValor_Cambiado());
    // a value differing in case is a new value
    r.strValor("ABC");
    EXPECT_EQ(r.intError(), 0);
    EXPECT_TRUE(r.booValor_Cambiado());

    // an empty value is not started; the changed flag keeps its state
    r.booValor_Cambiado(false);
    r.strValor("");
    EXPECT_FALSE(r.booValor_Iniciado());
    EXPECT_FALSE(r.booValor_Cambiado());
    EXPECT_EQ(r.strValor(), "");
}

TEST(clsValidacion, FlagsHoldOnlyForAStartedValueOfCorrectFormat) {
    clsValidacion r;
    r.booFormato_Correcto(true);
    r.booValor_Correcto(true);
    EXPECT_FALSE(r.booFormato_Correcto());  // nothing started
    EXPECT_FALSE(r.booValor_Correcto());

    r.strValor("x");
    r.booFormato_Correcto(true);
    r.intError(3);
    r.booValor_Correcto(true);
    EXPECT_EQ(r.intError(), 0);  // a correct value clears the code
    EXPECT_TRUE(r.booValor_Correcto());
    r.booProvincia_Correcto(true);
    EXPECT_TRUE(r.booProvincia_Correcto());

    r.booFormato_Correcto(false);  // clears the value flag too
    r.booFormato_Correcto(true);
    EXPECT_FALSE(r.booValor_Correcto());
    EXPECT_TRUE(r.booProvincia_Correcto());

    r.intError(7);
    r.booProvincia_Correcto(true);
    EXPECT_EQ(r.intError(), 0);

    r.strValor("y");  // a new value clears the format and value flags and the code
    EXPECT_FALSE(r.booFormato_Correcto());
    EXPECT_FALSE(r.booValor_Correcto());
}

TEST(clsValidacion, TagsAreKeptPlainly) {
    clsValidacion r;
    EXPECT_EQ(r.intTag(), 0);
    EXPECT_EQ(r.strTag(), "");
    r.intTag(4);
    r.strTag("t");
    EXPECT_EQ(r.intTag(), 4);
    EXPECT_EQ(r.strTag(), "t");
    r.Inicializar();
    EXPECT_EQ(r.intTag(), 0);
    EXPECT_EQ(r.strTag(), "");
}

TEST(clsValidacion, FailureBoxShowsNumberAndDescription) {
    auto& sink = testing::sink();
    clsValidacion r;
    try {
        platform::raise(platform::err::TypeMismatch);
    } catch (...) {
        r.ControlarError("Get_strValor");
    }
    ASSERT_EQ(sink.shown().size(), 1u);
    EXPECT_EQ(sink.shown()[0].text, "[13]:Type mismatch");
    EXPECT_EQ(sink.shown()[0].title, "Get_strValor");
    EXPECT_EQ(sink.shown()[0].style, validatorFailureStyle());
}

TEST(clsValidacion, PadsWithZeros) {
    EXPECT_EQ(padWithZeros("123", 8, 9, 9), "00000123");
    EXPECT_EQ(padWithZeros("123L", 8, 9, 9), "00000123L");
    EXPECT_EQ(padWithZeros("X12L", 8, 9, 9), "X0000012L");
    EXPECT_EQ(padWithZeros("X12345678L", 8, 9, 9), "X12345678L");
    EXPECT_EQ(padWithZeros("", 8, 9, 9), "");
}

}  // namespace
}  // namespace korva
