/*
 * Runs the validator over a table of state, number and expected answer, with a fresh object for
 * each row so that no text carries over. A second test checks that the accessors return the texts
 * untrimmed, since trimming belongs to the validation alone.
 */
#include "base/ClsValNifIntra.h"

#include <gtest/gtest.h>

namespace korva {
namespace {

struct VatCase {
    const char* country;  // nullptr: left as created
    const char* number;
    bool valid;
};

// "DK12345678" fails on its letters, because the state prefix must not be part of the number.
// "1234 6789" has nine characters, but its inner blank is no digit, while AT accepts "U1234 678"
// because only its length of 9 counts.
const VatCase kCases[] = {
    {nullptr, "12345678", true},
    {nullptr, "123456789", false},
    {"DK", "DK12345678", false},
    {" DE ", "123456789", true},
    {"de", "123456789", false},
    {"ES", "12345678Z", false},
    {"GR", "123456789", false},
    {"", "12345678", false},
    {"XX", "12345678", false},
    {"EL", "123456789", true},
    {"AT", "U1234 678", true},
    {"DE", "1234 6789", false},
    {"DE", " 123456789 ", true},
    {"RO", "12", true},
    {"RO", "1234567890", true},
    {"RO", "1", false},
    {"RO", "12345678901", false},
    {"GB", "GD001", true},
    {"GB", "GD00123456", false},
    {"GB", "123456789", true},
    {"FR", "AB123456789", true},
    {"NL", "123456789B01", true},
    {"NL", "123456789B0", false},
    {"CZ", "12345678", true},
    {"CZ", "1234567890", true},
    {"CZ", "12345678901", false},
    {"LT", "123456789012", true},
    {"LT", "1234567890", false},
    {"IE", "1234567X", true},
    {"SE", "12345678901A", false},
    {"DK", "", false},
    {"FR", "   ", false},
};

TEST(ClsValNifIntra, ChecksLengthAndDigitsByState) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.country ? c.country : "(new)") + " [" + c.number + "]");
        ClsValNifIntra v;
        // Without the setter call the row runs against the initial code "DK".
        if (c.country) v.strCodPais(c.country);
        v.strNifIntraComunitario(c.number);
        EXPECT_EQ(v.booValidarNifIntracomunitario(), c.valid);
    }
}

TEST(ClsValNifIntra, StoresTheTextsAsGiven) {
    ClsValNifIntra v;
    EXPECT_EQ(v.strCodPais(), "DK");
    EXPECT_EQ(v.strNifIntraComunitario(), "");
    v.strCodPais(" de ");
    v.strNifIntraComunitario(" 12 ");
    EXPECT_EQ(v.strCodPais(), " de ");
    EXPECT_EQ(v.strNifIntraComunitario(), " 12 ");
}

}  // namespace
}  // namespace korva
