/*
 * Checks the bank account validator from outside, through its setters, getters and booValidar().
 * Two tables drive the first two tests, one for the control digits and one for how each part is
 * stored, and a last test looks at an object to which nothing was assigned. Each row gets a new
 * validator, so no result depends on the row before it.
 */
#include "base/clsValBanco.h"

#include <gtest/gtest.h>

namespace korva {
namespace {

struct BancoCase {
    const char* entidad;
    const char* sucursal;
    const char* dc;
    const char* cuenta;
    bool valid;
};

// The first control digit covers bank and branch, the second the account, so "60" fails where "06"
// passes. For account 1234567890 the weights 1, 2, 4, 8, 5, 10, 9, 7, 3, 6 give 280; 280 modulo 11
// is 5, and 11 - 5 is 6.
const BancoCase kCases[] = {
    {"1234", "5678", "06", "1234567890", true},
    {"1234", "5678", "07", "1234567890", false},
    {"1234", "5678", "60", "1234567890", false},
    // 11 becomes 0 (account digit sum 55), 10 becomes 1 (sum 12)
    {"1234", "5678", "00", "1111111111", true},
    {"1234", "5678", "01", "0000000002", true},
    // stored with zeros in front before the check
    {"1234", "5678", "6", "1234567890", true},
    {"49", "0", "", "", false},
    // bank or account zero never passes; a zero branch is allowed
    {"0000", "5678", "06", "1234567890", false},
    {"1234", "5678", "00", "0000000000", false},
    {"1234", "0000", "26", "1234567890", true},
    // letters count as 0 in the computation
    {"12A4", "5678", "X6", "1234567890", false},
    {"1204", "5678", "46", "1234567890", true},
    {"12A4", "5678", "46", "1234567890", true},
    {" 1234 ", "5678", "06", "1234567890", true},
};

TEST(clsValBanco, ChecksTheControlDigits) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.entidad) + "-" + c.sucursal + "-" + c.dc + "-" + c.cuenta);
        clsValBanco v;
        v.strEntidad(c.entidad);
        v.strSucursal(c.sucursal);
        v.strDC(c.dc);
        v.strCuenta(c.cuenta);
        EXPECT_EQ(v.booValidar(), c.valid);
        EXPECT_EQ(v.booValidar(), c.valid);  // the check changes nothing
    }
}

struct FormatCase {
    const char* given;
    const char* entidad;
    const char* dc;
    const char* cuenta;
};

// Numeric text is rounded and padded to the width of its part, so 12.6 becomes 0013. Longer
// numbers are not cut, and text that is not a number stays as given.
const FormatCase kFormats[] = {
    {"49", "0049", "49", "0000000049"},
    {"6", "0006", "06", "0000000006"},
    {"123456789012", "123456789012", "123456789012", "123456789012"},
    {"00000000000007", "0007", "07", "0000000007"},
    {"12.6", "0013", "13", "0000000013"},
    {"12AB", "12AB", "12AB", "12AB"},
    {"", "", "", ""},
};

TEST(clsValBanco, PartsAreStoredWithTheirNumericFormat) {
    for (const auto& c : kFormats) {
        SCOPED_TRACE(c.given);
        clsValBanco v;
        v.strEntidad(c.given);
        v.strDC(c.given);
        v.strCuenta(c.given);
        EXPECT_EQ(v.strEntidad(), c.entidad);
        EXPECT_EQ(v.strDC(), c.dc);
        EXPECT_EQ(v.strCuenta(), c.cuenta);
    }
}

TEST(clsValBanco, NewValidatorHoldsZerosAndFails) {
    clsValBanco v;
    EXPECT_EQ(v.strEntidad(), "0000");
    EXPECT_EQ(v.strSucursal(), "0000");
    EXPECT_EQ(v.strDC(), "00");
    EXPECT_EQ(v.strCuenta(), "0000000000");
    // Zero sums would also give the digits 00, so this failure comes from the rule against a zero
    // bank or account.
    EXPECT_FALSE(v.booValidar());
}

}  // namespace
}  // namespace korva
