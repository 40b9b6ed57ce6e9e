/*
 * Checks columns below, at and above their width, then walks the group tracking through a run of
 * record kinds where each step starts from the state the previous one left.
 */
#include "ledger/ModFunction.h"

#include <gtest/gtest.h>

namespace korva {
namespace {

TEST(ModFunction, Columns) {
    EXPECT_EQ(ModFunction::strColumnaTexto(5, "TXT", true), "TXT  ");
    EXPECT_EQ(ModFunction::strColumnaTexto(5, "NUMERO", true), "NUMER");
    EXPECT_EQ(ModFunction::strColumnaTexto(5, "NUMERO", false), "NUMERO");
    EXPECT_EQ(ModFunction::strColumnaTexto(5, "CINCO", false), "CINCO");
    // Width counts characters: "ñ" takes two bytes in UTF-8, so a byte count would already reach 4
    // and add no blank.
    EXPECT_EQ(ModFunction::strColumnaTexto(4, "año", true), "año ");
    EXPECT_EQ(ModFunction::strColumnaNumero(42, 5), "   42");
    EXPECT_EQ(ModFunction::strColumnaNumero(0, 3), "   ");
    EXPECT_EQ(ModFunction::strColumnaNumero(123456, 3), "123");
    EXPECT_EQ(ModFunction::strColumnaNumero(-7, 4), "  -7");
}

TEST(ModFunction, FollowsRecordGroups) {
    struct Step {
        const char* kind;
        bool changed;
        const char* state;
    };
    const Step kSteps[] = {
        {"INI", true, "I"}, {"DEC", true, "D"},  {"DEC", false, "D"}, {"FIR", true, " "},
        {"INI", true, "I"}, {"FIR", false, "I"}, {"DEC", true, "D"},  {"XYZ", false, "D"},
        {"INI", true, "I"}, {"INI", false, "I"},
    };
    std::string state = " ";
    for (const auto& s : kSteps) {
        SCOPED_TRACE(s.kind);
        EXPECT_EQ(ModFunction::booCambioGrupoRegistro(s.kind, state), s.changed);
        EXPECT_EQ(state, s.state);
    }
    // The steps end in state "I", so it is set back to blank before checking that lower-case "ini"
    // opens no group.
    state.assign(1, ' ');
    EXPECT_FALSE(ModFunction::booCambioGrupoRegistro("ini", state));
    EXPECT_EQ(state, " ");
    // An unknown state stays as it is, even on "INI".
    state.assign(1, 'X');
    EXPECT_FALSE(ModFunction::booCambioGrupoRegistro("INI", state));
    EXPECT_EQ(state, "X");
}

}  // namespace
}  // namespace korva
