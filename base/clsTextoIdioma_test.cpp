/*
 * Follows one object from empty to two languages, including a repeated code and an unknown one.
 */
#include "base/clsTextoIdioma.h"

#include <gtest/gtest.h>

namespace korva {
namespace {

TEST(clsTextoIdioma, TextsByLanguage) {
    clsTextoIdioma t;
    EXPECT_EQ(t.intCount(), 0);
    EXPECT_EQ(t.strTexto("C"), "");
    t.Add("C", "  Sí  ");
    t.Add("E", "Bai");
    // Added as "C" with spaces around it, read as "c" without them.
    EXPECT_EQ(t.strTexto("c"), "Sí");
    EXPECT_EQ(t.strTexto("E"), "Bai");
    EXPECT_EQ(t.intCount(), 2);
    t.Add("c", "No");  // the first text stays
    EXPECT_EQ(t.strTexto("C"), "Sí");
    EXPECT_EQ(t.intCount(), 2);
    EXPECT_EQ(t.strTexto("F"), "");
}

}  // namespace
}  // namespace korva
