/*
 * Checks the number formatting functions of KVX_FOR against tables of inputs and expected texts.
 * The cases go from database text, with a point before the decimals, to screen text, with points
 * for thousands and a decimal comma, and back to a plain database form. They also cover rounding
 * by currency code and the digit helpers underneath. Table rows are named through SCOPED_TRACE, so
 * a failure tells which input caused it. The two rounding tests at the end also read the recorder
 * of message boxes, and clear it first so that they count their own boxes alone.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "common/KVX_FOR.h"
#include "testing/support.h"

namespace korva {
namespace {

using platform::Currency;

// The second argument picks the decimals: "E" rounds to two and "P" to none. The other codes tried
// here, "" and "X", round to whole units but still print two decimals, so 1234.5 gives 1.234,50,
// then 1.235 for "P" and 1.235,00 for "".
TEST(KVX_FOR_Importes, DatabaseTextToScreen) {
    struct Caso {
        const char* texto;
        const char* moneda;
        const char* pantalla;
    };
    // Halves move away from zero on both sides: 2.675 gives 2,68 and -2.675 gives -2,68, which a
    // plain binary double would miss because it holds slightly less than 2.675. An amount that
    // rounds to zero becomes empty text without a sign, as -0.004 does. With several separators
    // the last one starts the decimals, so 1.2.3 is read as 12.3.
    const Caso casos[] = {
        {"1234.5", "E", "1.234,50"},
        {"-1234567.895", "E", "-1.234.567,90"},
        {"0.005", "E", "0,01"},
        {"0", "E", ""},
        {"-0.004", "E", ""},
        {"", "E", ""},
        {"2.675", "E", "2,68"},
        {"-2.675", "E", "-2,68"},
        {"1234.5", "P", "1.235"},
        {"999.5", "P", "1.000"},
        {"0.4", "P", ""},
        {"1234.5", "", "1.235,00"},
        {"12.4", "X", "12,00"},
        {"1.000", "E", "1,00"},
        {"000123.456", "E", "123,46"},
        {"-0.005", "E", "-0,01"},
        {"0.995", "E", "1,00"},
        {"+7.", "E", "7,00"},
        {"1.2.3", "E", "12,30"},
        {" 12.5 ", "E", "12,50"},
        {"12,5", "E", "12,50"},
        {"99999999999999.995", "E", "100.000.000.000.000,00"},
        {"123456789012345.5", "E", "123.456.789.012.345,50"},
        {"-0.5", "P", "-1"},
        {"2.5", "", "3,00"},
        {"999.99", "E", "999,99"},
        {"0.01", "E", "0,01"},
        {"-100000.1", "E", "-100.000,10"},
        {"1000", "P", "1.000"},
        {"-999999", "P", "-999.999"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.texto) + " " + c.moneda);
        EXPECT_EQ(KVX_FOR::strCurrencyBAS_PAN(c.texto, c.moneda), c.pantalla);
    }
}

// Both "1.234,50" and "1,234.50" give 1234.5, because the last point or comma counts as the
// decimal one. A single separator is therefore decimal too: "1.000" means 1, not a thousand. Text
// without digits gives "0", and a zero loses its minus sign.
TEST(KVX_FOR_Importes, AnyNumberTextToDatabaseForm) {
    struct Caso {
        const char* texto;
        const char* bas;
    };
    const Caso casos[] = {
        {"1.234,50", "1234.5"}, {"1,234.50", "1234.5"}, {"-0,00", "0"}, {"+007", "7"},
        {"1.000", "1"},         {"+  5", "5"},          {"-", "0"},     {"", "0"},
        {"  -12 ", "-12"},      {"-0.07", "-0.07"},     {"abc", "0"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(KVX_FOR::strFormalizarValorBaseDatos(c.texto), c.bas);
    }
}

TEST(KVX_FOR_Importes, AmountsRoundToTheCurrencyDecimals) {
    // The database form is not padded, so one decimal stays one decimal, unlike the screen form
    // with its fixed two.
    EXPECT_EQ(KVX_FOR::strCurrencyVAL_BAS(Currency::parse("1234.5"), "E"), "1234.5");
    EXPECT_EQ(KVX_FOR::strCurrencyVAL_BAS(Currency::parse("-0.001"), "E"), "0");
    EXPECT_EQ(KVX_FOR::strCurrencyVAL_BAS(Currency::parse("1234.5"), "P"), "1235");
    // Reading from the database rounds as well: the value returned already has the currency's
    // decimals, not the three of the text.
    EXPECT_EQ(KVX_FOR::curBAS_VAL("-2.675", "E"), Currency::parse("-2.68"));
    EXPECT_EQ(KVX_FOR::curBAS_VAL("0.995", "E"), Currency::parse("1"));
    EXPECT_EQ(KVX_FOR::strCurrencyVAL_PAN(Currency::parse("1234567.891"), "E"), "1.234.567,89");
    EXPECT_EQ(KVX_FOR::strCurrencyVAL_PAN(Currency::parse("-0.0049"), "E"), "");
    EXPECT_EQ(KVX_FOR::strCurrencyVAL_PAN(Currency::parse("-1234.5"), "P"), "-1.235");
    // The amount is first rounded to a whole unit, 0.5 to 1, and only then written with two
    // decimals.
    EXPECT_EQ(KVX_FOR::strCurrencyVAL_PAN(Currency::parse("0.5"), "X"), "1,00");
}

TEST(KVX_FOR_Importes, BuildingBlocks) {
    // The same three strings go through all the calls, so a part that a call failed to set would
    // show the previous result.
    std::string s, e, d;
    // With the separator given, missing parts get defaults: "+" for the sign and "0" for either
    // group of digits. Trailing zeros of the fraction go, so 560 becomes 56.
    KVX_FOR::voidTrocearNumero("-1234.560", ".", s, e, d);
    EXPECT_EQ(s + "|" + e + "|" + d, "-|1234|56");
    KVX_FOR::voidTrocearNumero(",5", ",", s, e, d);
    EXPECT_EQ(s + "|" + e + "|" + d, "+|0|5");
    KVX_FOR::voidTrocearNumero("xyz", ".", s, e, d);
    EXPECT_EQ(s + "|" + e + "|" + d, "+|0|0");

    // Right-hand zeros are dropped as in a fraction, where 500 and 5 mean the same; on a whole
    // part this would change the value. One zero is kept when there is nothing else, but empty
    // text stays empty.
    EXPECT_EQ(KVX_FOR::strEliminarCerosDerecha("500"), "5");
    EXPECT_EQ(KVX_FOR::strEliminarCerosDerecha("00"), "0");
    EXPECT_EQ(KVX_FOR::strEliminarCerosDerecha(""), "");
    EXPECT_EQ(KVX_FOR::strEliminarCerosIzquierda("007"), "7");
    EXPECT_EQ(KVX_FOR::strEliminarCerosIzquierda("000"), "0");
    EXPECT_EQ(KVX_FOR::strIncorporarSeparadoresDeMiles("1234567", "."), "1.234.567");
    EXPECT_EQ(KVX_FOR::strIncorporarSeparadoresDeMiles("123456", "."), "123.456");
    EXPECT_EQ(KVX_FOR::strIncorporarSeparadoresDeMiles("123", "."), "123");
    EXPECT_EQ(KVX_FOR::strEliminarCaracteresNoNumericos("a1b2"), "12");
    EXPECT_EQ(KVX_FOR::strEliminarCaracteresNoNumericos("ab"), "0");
    EXPECT_EQ(KVX_FOR::strCeroSiVacio("  "), "0");
    EXPECT_DOUBLE_EQ(KVX_FOR::lngPotencia(10, 3), 1000);
    EXPECT_DOUBLE_EQ(KVX_FOR::lngPotencia(10, -1), 0);
    // Screen form: decimals are cut, not rounded; zero is empty.
    EXPECT_EQ(KVX_FOR::StrValorPantalla("+", "12", "999", 2, false), "12,99");
    EXPECT_EQ(KVX_FOR::StrValorPantalla("+", "0", "0", 2, true), "");
    // With no decimals the comma is left out too, and an empty fraction is accepted.
    EXPECT_EQ(KVX_FOR::StrValorPantalla("-", "1234", "", 0, true), "-1.234");
}

// The decimal digits rounded to n decimals, halves up, for any n the text can hold: the
// fraction is written out in full, with no limit of four decimals or of the amount's range.
TEST(KVX_FOR, DecimalsRoundToAnyNumberOfPlaces) {
    auto& boxes = korva::testing::sink();
    boxes.clear();
    struct Caso {
        // A std::string, because the longest row is built at run time out of 399 zeros and a 1.
        std::string digitos;
        int16_t decimales;
        std::string fraccion;
    };
    // A carry can leave the fraction altogether: 995 at two places is 0.995, which rounds to 1.00
    // and is written "1". The rows of 23 digits exceed both a double's precision and a 64-bit
    // integer, so they hold only if the rounding works on the digits themselves.
    const Caso casos[] = {
        {"995", 2, "1"},
        {"5", 2, "0.5"},
        {"994", 2, "0.99"},
        {"125", 2, "0.13"},
        {"12346", 5, "0.12346"},
        {"123456", 5, "0.12346"},
        {"00001", 5, "0.00001"},
        {"0000000001", 10, "0.0000000001"},
        {"5", 19, "0.5"},
        {"0", 2, "0"},
        {"49", 1, "0.5"},
        {"4", 0, "0"},
        {"5", 0, "1"},
        {"9999", 3, "1"},
        {"12345678901234567890123", 22, "0.1234567890123456789012"},
        {"99999999999999999999999", 22, "1"},
        {"1", 400, "0.1"},
        {std::string(399, '0') + "1", 400, "0." + std::string(399, '0') + "1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitos + " " + std::to_string(c.decimales));
        EXPECT_EQ(KVX_FOR::strRedondearDecimales(c.digitos, c.decimales), c.fraccion);
    }
    EXPECT_TRUE(boxes.shown().empty());
    // The amount takes its fraction through the same rounding.
    EXPECT_EQ(KVX_FOR::curCrearCurrency("+", "2", "675", "E").toString(), "2.68");
    // The carry reaches the whole part and moves away from zero: -0.995 becomes -1.
    EXPECT_EQ(KVX_FOR::curCrearCurrency("-", "0", "995", "E").toString(), "-1");
}

// Digits that are no whole number fail as the run-time's conversion does, and a negative
// number of decimals divides by lngPotencia(10, n), which is 0: each in the procedure's box,
// never with the text of a library routine, and the fraction stays 0.
TEST(KVX_FOR, RoundingThatCannotBeDoneShowsTheFailureAndGivesZero) {
    auto& boxes = korva::testing::sink();
    struct Caso {
        const char* digitos;
        int16_t decimales;
        const char* descripcion;
    };
    // Empty digits with -1 decimals report the division, not the type mismatch, which fixes the
    // order of the two failures.
    const Caso casos[] = {
        {"", 0, "Type mismatch"},      {"1x", 2, "Type mismatch"},
        {"5", -1, "Division by zero"}, {"123", -3, "Division by zero"},
        {"", -1, "Division by zero"},  {"49", INT16_MIN, "Division by zero"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.digitos) + " " + std::to_string(c.decimales));
        // Emptied for each row, so that the count of one below belongs to this row alone.
        boxes.clear();
        EXPECT_EQ(KVX_FOR::strRedondearDecimales(c.digitos, c.decimales), "0");
        // An assertion that stops the test, since the lines after it read the first box.
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].title,
                  "Funciones generales de conversión de formatos:strRedondearDecimales");
        EXPECT_EQ(boxes.shown()[0].text, c.descripcion);
    }
    boxes.clear();
}

}  // namespace
}  // namespace korva
