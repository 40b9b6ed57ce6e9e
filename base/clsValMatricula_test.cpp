/*
 * Checks the plate analysis from outside: each row of a table feeds one text to a new
 * clsValMatricula and compares its verdicts, codes and both joined forms, and further tests cover
 * the parts, the province list, a change of separators and an empty text. The separators are set
 * before the plate in the table test, while another test changes them afterwards on purpose.
 * Format and value are judged apart, so a plate can parse well and still be invalid.
 */
#include "base/clsValMatricula.h"

#include <gtest/gtest.h>

namespace korva {
namespace {

struct PlateCase {
    const char* input;
    const char* separators;
    // "XX1234AB" parses and so has a correct format, but it is not valid because its province is
    // unknown.
    bool format, valid;
    int error;
    // Empty also for a plate that parses but fits no code, such as "MA12345AB", where two suffix
    // letters follow five digits.
    const char* formato;
    const char* provincia;
    const char* plate;   // strMatricula
    const char* plateS;  // strMatriculaS
};

// A lone prefix letter needs a blank before or after it: "M 1234AB" gets code "11", while
// "M-1234-AB" parses but gets no code. With five digits the suffix decides: "VE" gives "14", "R"
// gives "15" and "A" gives "12".
const PlateCase kCases[] = {
    {"MA1234AB", "-", true, true, 0, "11", "MA", "MA1234AB", "MA-1234-AB"},
    {"MA-1234-AB", "-", true, true, 0, "11", "MA", "MA1234AB", "MA-1234-AB"},
    {"M-1234-AB", "-", true, false, 0, "", "", "M1234AB", "M-1234-AB"},
    {"M 1234AB", "-", true, true, 0, "11", "M", "M 1234AB", "M -1234-AB"},
    {" M1234AB", "-", true, true, 0, "11", "M", " M1234AB", " M-1234-AB"},
    {"1234BCD", "-", true, true, 0, "2N", "", "1234BCD", "1234-BCD"},
    {"E-1234-BCD", "-", true, true, 0, "2E", "", "E1234BCD", "E-1234-BCD"},
    {"R1234BCD", "-", true, true, 0, "2R", "", "R1234BCD", "R-1234-BCD"},
    {"C1234BCD", "-", true, true, 0, "2C", "", "C1234BCD", "C-1234-BCD"},
    {"E 1234BCD", "-", true, false, 0, "", "", "E 1234BCD", "E -1234-BCD"},
    {"1234B D", "-", true, false, 0, "", "", "1234B D", "1234-B D"},
    {"MA123456", "-", true, true, 0, "13", "MA", "MA123456", "MA-123456"},
    {"MA12345VE", "-", true, true, 0, "14", "MA", "MA12345VE", "MA-12345-VE"},
    {"MA12345R", "-", true, true, 0, "15", "MA", "MA12345R", "MA-12345-R"},
    {"MA12345A", "-", true, true, 0, "12", "MA", "MA12345A", "MA-12345-A"},
    {"MA12345AB", "-", true, false, 0, "", "", "MA12345AB", "MA-12345-AB"},
    {"XX1234AB", "-", true, false, 0, "11", "", "XX1234AB", "XX-1234-AB"},
    {"MA/1234/AB", "", true, true, 0, "11", "MA", "MA1234AB", "MA/1234/AB"},
    {"MA.1234.AB", ".-", true, true, 0, "11", "MA", "MA1234AB", "MA.1234.AB"},
    // the parse errors
    {"ma1234ab", "-", false, false, 1, "", "", "", ""},
    {"-1234AB", "-", false, false, 1, "", "", "", ""},
    {"  -1234AB", "-", false, false, 1, "", "", "", ""},
    {"MA.1234.AB", "-", false, false, 1, "", "", "", ""},
    {"MAB1234", "-", false, false, 2, "", "", "", ""},
    {"MA 1234", "-", false, false, 2, "", "", "", ""},
    {"   ", "-", false, false, 2, "", "", "", ""},
    {"MA-", "-", false, false, 2, "", "", "", ""},
    {"1234-BCD", "-", false, false, 3, "", "", "", ""},
    {"MA1234567", "-", false, false, 3, "", "", "", ""},
    {"MA-1234-A-B", "-", false, false, 3, "", "", "", ""},
    {"1234 BCD", "-", false, false, 4, "", "", "", ""},
    {"", "-", false, false, 0, "", "", "", ""},
};

TEST(clsValMatricula, ParsesClassifiesAndChecksTheProvince) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string("[") + c.input + "] separators [" + c.separators + "]");
        // A new object for each row, since the codes of an earlier plate would survive the row
        // with the empty text.
        clsValMatricula v;
        v.strSeparadores_Validos(c.separators);
        v.strValor(c.input);
        EXPECT_EQ(v.booFmt_Correcto(), c.format);
        EXPECT_EQ(v.booVal_Correcto(), c.valid);
        EXPECT_EQ(v.intError(), c.error);
        EXPECT_EQ(v.strFormato(), c.formato);
        EXPECT_EQ(v.strProvincia(), c.provincia);
        EXPECT_EQ(v.strMatricula(), c.plate);
        EXPECT_EQ(v.strMatriculaS(), c.plateS);
        // The text comes back exactly as typed, even after a failed parse that empties the joined
        // forms.
        EXPECT_EQ(v.strValor(), c.input);
    }
}

TEST(clsValMatricula, GivesTheParts) {
    clsValMatricula v;
    // The blanks after "M" and "A" belong to the prefix and the suffix, so both count two
    // characters.
    v.strValor("M -1234-A ");
    ASSERT_TRUE(v.booFmt_Correcto());
    EXPECT_EQ(v.strPrefijo(), "M ");
    EXPECT_EQ(v.intNum_Car_Prefijo(), 2);
    EXPECT_TRUE(v.booHay_Espacio_Prefijo());
    EXPECT_EQ(v.strDigitos(), "1234");
    EXPECT_EQ(v.intNum_Digitos(), 4);
    EXPECT_EQ(v.strSufijo(), "A ");
    EXPECT_EQ(v.intNum_Car_Sufijo(), 2);
    EXPECT_TRUE(v.booHay_Espacio_Sufijo());
    EXPECT_TRUE(v.booHay_Separador());
    EXPECT_EQ(v.strSeparador(), "-");
    EXPECT_EQ(v.strFormato(), "11");
    // The province comes without the blank that the prefix keeps.
    EXPECT_EQ(v.strProvincia(), "M");
    EXPECT_TRUE(v.booVal_Correcto());

    // Reusing the object shows that the separator and prefix of the last plate do not linger.
    v.strValor("1234BCD");
    EXPECT_EQ(v.strSeparador(), "0");
    EXPECT_FALSE(v.booHay_Separador());
    EXPECT_EQ(v.strPrefijo(), "");
}

TEST(clsValMatricula, EveryProvinceCodeIsKnown) {
    const char* kCodes[] = {"VI", "AB", "A",  "AL", "O",  "AV", "BA", "B",  "BU", "CC", "CA",
                            "S",  "CS", "CR", "CO", "CU", "GI", "GR", "GU", "SS", "H",  "HU",
                            "IB", "J",  "LE", "L",  "LU", "M",  "MA", "MU", "NA", "OU", "P",
                            "GC", "PO", "LO", "SA", "TF", "SG", "SE", "SO", "T",  "TE", "TO",
                            "V",  "VA", "BI", "ZA", "Z",  "CE", "ML", "C"};
    for (const char* code : kCodes) {
        SCOPED_TRACE(code);
        clsValMatricula v;
        // One-letter codes are filled with a blank to two characters, "A 1234AB" beside
        // "AB1234AB"; without it the plate would get no format code.
        v.strValor(std::string(code).size() == 1 ? std::string(code) + " 1234AB"
                                                 : std::string(code) + "1234AB");
        EXPECT_TRUE(v.booVal_Correcto());
        EXPECT_EQ(v.strProvincia(), code);
    }
}

TEST(clsValMatricula, SeparatorChangeAnalysesTheHeldPlateAgain) {
    clsValMatricula v;
    v.strValor("MA.1234.AB");
    ASSERT_EQ(v.intError(), 1);
    // No second strValor call follows, so the good result can only come from the setter's own
    // analysis.
    v.strSeparadores_Validos(".");
    EXPECT_TRUE(v.booVal_Correcto());
    EXPECT_EQ(v.strMatriculaS(), "MA.1234.AB");
}

TEST(clsValMatricula, EmptyTextKeepsTheLastCodes) {
    clsValMatricula v;
    v.strValor("MA1234AB");
    v.strValor("");
    EXPECT_FALSE(v.booFmt_Correcto());
    EXPECT_FALSE(v.booVal_Correcto());
    EXPECT_EQ(v.strMatricula(), "");
    EXPECT_EQ(v.intError(), 0);
    // The codes still describe the earlier plate, so they mean something only together with
    // booFmt_Correcto.
    EXPECT_EQ(v.strFormato(), "11");
    EXPECT_EQ(v.strProvincia(), "MA");
}

}  // namespace
}  // namespace korva
