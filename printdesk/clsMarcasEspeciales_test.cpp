// The statistical mark for every combination of run kind, origin and import.
#include "printdesk/clsMarcasEspeciales.h"

#include <gtest/gtest.h>

namespace korva::printdesk {
namespace {

// One table-driven test passes each row's three facts to strMarcaEstadistica and compares the
// letter it returns with the row's own.
struct MarkCase {
    bool kvo;
    const char* origin;
    bool imported;
    const char* mark;
};
// The " c " rows show that blanks and case are ignored, the "CC" row that the whole origin must
// match, not just its first letter.
const MarkCase kMarks[] = {
    {false, "C", true, "M"},   {false, "", false, "M"},  {false, "Z", true, "M"},
    {true, "C", true, "U"},    {true, "C", false, "V"},  {true, " c ", true, "U"},
    {true, " c ", false, "V"}, {true, "", true, "W"},    {true, "", false, "X"},
    {true, "I", true, "W"},    {true, "CC", false, "X"},
};

TEST(clsMarcasEspeciales, ChoosesTheLetterByTheTable) {
    clsMarcasEspeciales marks;
    for (const auto& c : kMarks) {
        SCOPED_TRACE(std::string(c.kvo ? "KVO " : "- ") + "[" + c.origin + "] " +
                     (c.imported ? "imported" : "own"));
        EXPECT_EQ(marks.strMarcaEstadistica(c.kvo, c.origin, c.imported), c.mark);
    }
}

}  // namespace
}  // namespace korva::printdesk
