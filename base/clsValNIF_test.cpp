/*
 * Exercises the tax-number validator through its public members. A table assigns each text as
 * either kind, as a natural-person id or as a legal-person id, and compares the verdict, error
 * code, held text, computed controls and the exact set of kind flags. The later tests keep one
 * validator over several calls, because what they check depends on order: when a value counts as
 * unchanged, what a new value replaces, and which settings analyse the held value again.
 */
#include "base/clsValNIF.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korva {
namespace {

enum Kind { Any, Nif, Cif };

// Chooses the setter under test, since the kind is fixed by which member is called and cannot be
// read back.
void assign(clsValNIF& v, Kind kind, const std::string& text) {
    if (kind == Nif) {
        v.strValorNIF(text);
    } else if (kind == Cif) {
        v.strValorCIF(text);
    } else {
        v.strValor(text);
    }
}

// The names of the kind flags that are true, joined by blanks.
std::string kindFlags(const clsValNIF& v) {
    struct Flag {
        const char* name;
        // Pointers to const members let one loop call all the getters.
        bool (clsValNIF::*get)() const;
    };
    // The order here is the order of the names in the result, so an expected text such as
    // "EstatalLocal Religiosa" must follow it. A kind getter left out of this list would go
    // unchecked.
    static const Flag kFlags[] = {
        {"Normal", &clsValNIF::booPFNormal},
        {"MenorDeEdad", &clsValNIF::booPFMenorDeEdad},
        {"ResidenteEnExtranjero", &clsValNIF::booPFResidenteEnExtranjero},
        {"ConNie", &clsValNIF::booPFExtranjeroConNie},
        {"ConNie_X", &clsValNIF::booPFExtranjeroConNie_X},
        {"ConNie_Y", &clsValNIF::booPFExtranjeroConNie_Y},
        {"ConNie_Z", &clsValNIF::booPFExtranjeroConNie_Z},
        {"ConNieNoResidente", &clsValNIF::booPFExtranjeroConNieNoResidente},
        {"SinNie", &clsValNIF::booPFExtranjeroSinNie},
        {"Anonima", &clsValNIF::booPJSociedadAnonima},
        {"Limitada", &clsValNIF::booPJSociedadLimitada},
        {"Colectiva", &clsValNIF::booPJSociedadColectiva},
        {"Comanditaria", &clsValNIF::booPJSociedadComanditaria},
        {"ComunidadDeBienes", &clsValNIF::booPJComunidadDeBienes},
        {"Cooperativa", &clsValNIF::booPJSociedadCooperativa},
        {"Asociacion", &clsValNIF::booPJAsociacion},
        {"Civil", &clsValNIF::booPJSociedadCivil},
        {"Propietarios", &clsValNIF::booPJComunidadDePropietarios},
        {"EntidadNoResidente", &clsValNIF::booPJEntidadNoResidente},
        {"CorporacionLocal", &clsValNIF::booPJCorporacionLocal},
        {"OrganismoAutonomo", &clsValNIF::booPJOrganismoAutonomo},
        {"OrganoAdministracion", &clsValNIF::booPJOrganoDeLaAdministracion},
        {"EstatalLocal", &clsValNIF::booPJOrganismoEstatalLocal},
        {"UTE", &clsValNIF::booPJUnionTemporalEmpresas},
        {"OtrasAsociaciones", &clsValNIF::booPJOtrasAsociaciones},
        {"Establecimiento", &clsValNIF::booPJEstablecimientoNOResidente},
        {"Religiosa", &clsValNIF::booPJInstitucionReligiosa},
    };
    // All true flags are joined, so a flag raised by mistake fails the comparison just as a
    // missing one does.
    std::string names;
    for (const auto& f : kFlags)
        if ((v.*f.get)()) names += names.empty() ? f.name : std::string(" ") + f.name;
    return names;
}

struct NifCase {
    const char* input;
    Kind kind;
    bool autoFormat;
    bool valid;
    // Not a verdict by itself: "12345678A" has code 0 and is still invalid, because a wrong
    // control character sets no code.
    int error;
    // The text after trimming, upper-casing and padding, so " x123l " is held as "X0000123L".
    const char* held;  // strValor
    bool pf, pj;
    // The computed letter, not the typed one: "12345678A" expects "Z". It is filled for legal
    // persons too, even where only the digit is accepted.
    const char* letter;
    // Empty for natural persons and for the letters N and W.
    const char* digit;
    const char* flags;
};

// The legal-person rows mostly share the digits 1234567, whose control is 4 or "D", so the first
// letter alone decides which form passes. With kind Any the code comes from the last failed
// attempt: "B12A45674" fails first with 4 for its letter, then with 5 for the "A" among its
// digits. In the padded row "X0000123L" the number 123 leaves remainder 8, which asks for "P", so
// the format is right and the value wrong.
const NifCase kCases[] = {
    // natural persons
    {"12345678Z", Any, false, true, 0, "12345678Z", true, false, "Z", "", "Normal"},
    {"  12345678z ", Any, false, true, 0, "12345678Z", true, false, "Z", "", "Normal"},
    {"12345678A", Any, false, false, 0, "12345678A", true, false, "Z", "", "Normal"},
    {"00000000T", Any, false, true, 0, "00000000T", true, false, "T", "", "Normal"},
    {"00000001R", Any, false, true, 0, "00000001R", true, false, "R", "", "Normal"},
    {"x1234567l", Any, false, true, 0, "X1234567L", true, false, "L", "", "ConNie ConNie_X"},
    {"Y1234567X", Any, false, true, 0, "Y1234567X", true, false, "X", "", "ConNie ConNie_Y"},
    {"Z1234567R", Any, false, true, 0, "Z1234567R", true, false, "R", "", "ConNie ConNie_Z"},
    {"K1234567L", Nif, false, true, 0, "K1234567L", true, false, "L", "", "MenorDeEdad"},
    {"L1234567L", Any, false, true, 0, "L1234567L", true, false, "L", "", "ResidenteEnExtranjero"},
    {"M1234567L", Any, false, true, 0, "M1234567L", true, false, "L", "", "ConNieNoResidente"},
    {"T1234567L", Any, false, true, 0, "T1234567L", true, false, "L", "", "SinNie"},
    // legal persons: the digit for most letters, the letter for P, Q, R, S, N and W
    {"A12345674", Any, false, true, 0, "A12345674", false, true, "D", "4", "Anonima"},
    {"b12345674", Any, false, true, 0, "B12345674", false, true, "D", "4", "Limitada"},
    {"C12345674", Cif, false, true, 0, "C12345674", false, true, "D", "4", "Colectiva"},
    {"D12345674", Any, false, true, 0, "D12345674", false, true, "D", "4", "Comanditaria"},
    {"E12345674", Any, false, true, 0, "E12345674", false, true, "D", "4", "ComunidadDeBienes"},
    {"F12345674", Any, false, true, 0, "F12345674", false, true, "D", "4", "Cooperativa"},
    {"G12345674", Any, false, true, 0, "G12345674", false, true, "D", "4", "Asociacion"},
    {"H12345674", Any, false, true, 0, "H12345674", false, true, "D", "4", "Propietarios"},
    {"J12345674", Any, false, true, 0, "J12345674", false, true, "D", "4", "Civil"},
    {"U12345674", Any, false, true, 0, "U12345674", false, true, "D", "4", "UTE"},
    {"V12345674", Any, false, true, 0, "V12345674", false, true, "D", "4", "OtrasAsociaciones"},
    {"P1234567D", Any, false, true, 0, "P1234567D", false, true, "D", "4",
     "CorporacionLocal EstatalLocal"},
    {"P12345674", Any, false, false, 4, "P12345674", false, true, "D", "4",
     "CorporacionLocal EstatalLocal"},
    {"Q1234567D", Any, false, true, 0, "Q1234567D", false, true, "D", "4",
     "OrganismoAutonomo EstatalLocal"},
    {"S1234567D", Any, false, true, 0, "S1234567D", false, true, "D", "4",
     "OrganoAdministracion EstatalLocal"},
    {"R1234567D", Any, false, true, 0, "R1234567D", false, true, "D", "4",
     "EstatalLocal Religiosa"},
    {"N1234567D", Any, false, true, 0, "N1234567D", false, true, "D", "", "EntidadNoResidente"},
    {"N12345674", Cif, false, false, 0, "N12345674", false, true, "D", "", "EntidadNoResidente"},
    {"W1234567D", Any, false, true, 0, "W1234567D", false, true, "D", "",
     "EntidadNoResidente Establecimiento"},
    // a correct format with a wrong control character keeps the natural-person code
    {"B1234567D", Any, false, false, 4, "B1234567D", false, true, "D", "4", "Limitada"},
    {"B1234567D", Cif, false, false, 0, "B1234567D", false, true, "D", "4", "Limitada"},
    // format errors
    {"123456789Z", Any, false, false, 1, "123456789Z", false, false, "", "", ""},
    {"123456789Z", Nif, false, false, 1, "123456789Z", false, false, "", "", ""},
    {"123456789Z", Cif, false, false, 1, "123456789Z", false, false, "", "", ""},
    {"1234567Z", Any, false, false, 2, "1234567Z", false, false, "", "", ""},
    {"12345678Z", Cif, false, false, 3, "12345678Z", false, false, "", "", ""},
    {"1234A678Z", Any, false, false, 3, "1234A678Z", false, false, "", "", ""},
    {"B12345674", Nif, false, false, 4, "B12345674", false, false, "", "", ""},
    {"I12345678", Any, false, false, 4, "I12345678", false, false, "", "", ""},
    {"1234A678Z", Nif, false, false, 5, "1234A678Z", false, false, "", "", ""},
    {"K12 4567L", Nif, false, false, 5, "K12 4567L", false, false, "", "", ""},
    {"B12A45674", Any, false, false, 5, "B12A45674", false, false, "", "", ""},
    // auto-format pads short values; off, they are analysed as typed
    {"1234567L", Any, true, true, 0, "01234567L", true, false, "L", "", "Normal"},
    {"1234567L", Any, false, false, 2, "1234567L", false, false, "", "", ""},
    {"1234567", Any, true, false, 2, "01234567", false, false, "", "", ""},
    {" x123l ", Any, true, false, 0, "X0000123L", true, false, "P", "", "ConNie ConNie_X"},
    {"X123L", Any, false, false, 2, "X123L", false, false, "", "", ""},
    {"12345678", Any, true, false, 2, "12345678", false, false, "", "", ""},
    // nothing assigned
    {"", Any, false, false, 0, "", false, false, "", "", ""},
    {"   ", Any, true, false, 0, "", false, false, "", "", ""},
};

TEST(clsValNIF, ValidatesFormatsAndTellsTheKind) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string("[") + c.input + "] kind " + std::to_string(c.kind) +
                     (c.autoFormat ? " auto" : ""));
        clsValNIF v;
        // Set before the assignment, because auto-format acts only while a value is being
        // assigned.
        v.booAutoFormato(c.autoFormat);
        assign(v, c.kind, c.input);
        EXPECT_EQ(v.booVal_Correcto(), c.valid);
        EXPECT_EQ(v.intError(), c.error);
        EXPECT_EQ(v.strValor(), c.held);
        EXPECT_EQ(v.booPF(), c.pf);
        EXPECT_EQ(v.booPJ(), c.pj);
        EXPECT_EQ(v.strLetra_Control(), c.letter);
        EXPECT_EQ(v.strDigito_Control(), c.digit);
        // Compares the whole list, so a rejected format must leave every flag down.
        EXPECT_EQ(kindFlags(v), c.flags);
    }
}

TEST(clsValNIF, NewValidatorHoldsNothing) {
    clsValNIF v;
    EXPECT_FALSE(v.booVal_Correcto());
    EXPECT_FALSE(v.booPF());
    EXPECT_FALSE(v.booPJ());
    EXPECT_FALSE(v.booAutoFormato());
    EXPECT_FALSE(v.booDesconocido());
    EXPECT_EQ(v.intError(), 0);
    EXPECT_EQ(v.strValor(), "");
    EXPECT_EQ(v.strLetra_Control(), "");
    // Nothing has been marked yet, so the getters must cope with an empty string of marks.
    EXPECT_EQ(kindFlags(v), "");
}

TEST(clsValNIF, SameValueIsNotAnalysedAgainUnderAnotherKind) {
    clsValNIF v;
    // As a natural-person id this fails with 4, since "B" is not in that list.
    v.strValorNIF("B12345674");
    ASSERT_EQ(v.intError(), 4);
    // Trimming and upper-casing give the text already held, so no analysis runs and the old
    // failure stays, although the number is a valid legal-person id.
    v.strValorCIF("b12345674 ");
    EXPECT_EQ(v.intError(), 4);
    EXPECT_FALSE(v.booPJ());
    EXPECT_FALSE(v.booVal_Correcto());
}

TEST(clsValNIF, NewValueReplacesEveryResult) {
    clsValNIF v;
    v.strValor("B12345674");
    ASSERT_TRUE(v.booPJSociedadLimitada());
    // The digit is marked in place 1, which is also the place of "A" among legal persons; only the
    // person flag keeps booPJSociedadAnonima false.
    v.strValor("12345678Z");
    EXPECT_FALSE(v.booPJ());
    EXPECT_FALSE(v.booPJSociedadLimitada());
    EXPECT_TRUE(v.booPFNormal());
    // An empty text ends the analysis before any marking, so the results must already have been
    // cleared.
    v.strValor("");
    EXPECT_EQ(kindFlags(v), "");
    EXPECT_FALSE(v.booVal_Correcto());
    EXPECT_EQ(v.intError(), 0);
}

TEST(clsValNIF, UnknownIdAcceptsAnyValueAndSwitchingBackAnalysesAgain) {
    clsValNIF v;
    // Set while nothing is held, so this call analyses nothing.
    v.booDesconocido(true);
    v.booAutoFormato(true);
    v.strValor("ABC");
    EXPECT_TRUE(v.booVal_Correcto());
    // Both attempts reject three characters with 2, yet a value that passes must report 0.
    EXPECT_EQ(v.intError(), 0);
    EXPECT_EQ(v.strValor(), "ABC");  // never padded while the id is unknown
    EXPECT_FALSE(v.booPF());
    EXPECT_FALSE(v.booPJ());
    EXPECT_EQ(kindFlags(v), "");

    // Switched off first, because the next call assigns the held text again and would pad "ABC"
    // with zeros.
    v.booAutoFormato(false);
    v.booDesconocido(false);
    EXPECT_FALSE(v.booVal_Correcto());
    // The forced pass is gone and the length rule decides again: three characters are too few.
    EXPECT_EQ(v.intError(), 2);
}

TEST(clsValNIF, UnknownIdKeepsWhatAPassingAnalysisFound) {
    clsValNIF v;
    v.booDesconocido(true);
    v.strValor("12345678A");
    // Valid only because the id is unknown, as the number asks for "Z" and ends in "A".
    EXPECT_TRUE(v.booVal_Correcto());
    // The analysis still runs in full, so the kind and the computed letter stay available.
    EXPECT_TRUE(v.booPFNormal());
    EXPECT_EQ(v.strLetra_Control(), "Z");
}

TEST(clsValNIF, SwitchingUnknownIdReanalysesAsEitherKind) {
    clsValNIF v;
    v.strValorNIF("B12345674");
    ASSERT_FALSE(v.booVal_Correcto());
    // This already analyses the value as either kind and finds the legal person, but the verdict
    // is forced for now.
    v.booDesconocido(true);
    // Drops the forced pass, so the checks below rest on the control digit 4 alone.
    v.booDesconocido(false);
    EXPECT_TRUE(v.booVal_Correcto());
    EXPECT_TRUE(v.booPJ());
}

TEST(clsValNIF, AutoFormatSettingDoesNotTouchAHeldValue) {
    clsValNIF v;
    v.strValor("1234567L");
    // Only stores the setting, unlike booDesconocido, which analyses the held value at once.
    // Assigning "1234567L" again would now hold "01234567L", which is valid.
    v.booAutoFormato(true);
    EXPECT_EQ(v.strValor(), "1234567L");
    EXPECT_EQ(v.intError(), 2);
}

}  // namespace
}  // namespace korva
