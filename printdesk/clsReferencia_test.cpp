// The seal of a printed return with the clock and the draws fixed: its known texts, its
// prefix and its length.
#include "printdesk/clsReferencia.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>

#include "platform/core/date.h"

namespace korva::printdesk {
namespace {

using platform::Date;

// The clock at 15 March 2009, 14:37:09, and the draws of a script (repeating the last).
class Sello : public ::testing::Test {
protected:
    void SetUp() override {
        platform::setClock([] { return Date::fromParts(2009, 3, 15, 14, 37, 9); });
    }
    void TearDown() override {
        platform::setClock({});
        clsReferencia::fuenteAleatoria({});
    }
    void sorteos(std::deque<double> p_sorteos) {
        auto cola = std::make_shared<std::deque<double>>(std::move(p_sorteos));
        clsReferencia::fuenteAleatoria([cola] {
            const double r = cola->front();
            if (cola->size() > 1) cola->pop_front();
            return r;
        });
    }
};

TEST_F(Sello, KnownSeals) {
    struct Conocido {
        const char* caso;
        std::deque<double> sorteos;
        const char* sello;
    };
    // The date characters in the order second, hour, day, month, minute, year.
    const Conocido casos[] = {
        // Digits: "9" minus the component modulo 10; the filler from a = 0, b = 0.
        {"every draw a digit", {0.0}, "KVO 054620999"},
        // Letters: "A" plus the component modulo 22; filler a = 100, b = 0: letter of 100.
        {"every draw a letter", {0.1}, "KVO JOPDPHMMM"},
        // Filler with b from 7 to 9: the digit of a modulo 10.
        {"filler digits of their own",
         {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.1235, 0.075, 0.4565, 0.095, 0.7895, 0.085},
         "KVO 054620369"},
        // Filler with b from 0 to 6 and a letter draw: "A" plus a modulo 22.
        {"filler letters",
         {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0215, 0.005, 0.55, 0.9995, 0.065, 0.15, 0.0055, 0.025,
          0.35},
         "KVO 054620VJF"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        sorteos(c.sorteos);
        clsReferencia r;
        EXPECT_EQ(r.strValor(), c.sello);
    }
}

TEST_F(Sello, PrefixAndLength) {
    sorteos({0.0});
    struct Forma {
        const char* prefijo;  // nullptr: left as it is
        int16_t longitud;     // 0: left as it is
        const char* sello;
    };
    const Forma casos[] = {
        {nullptr, 0, "KVO 054620999"},     {"AB", 0, "AB  054620999"},
        {"ABCDEF", 0, "ABCD054620999"},    {"", 0, "KVO 054620999"},
        {nullptr, 10, "KVO 054620999"},    {nullptr, 11, "KVO 0546209"},
        {nullptr, 16, "KVO 054620999999"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << (c.prefijo ? c.prefijo : "-") << " " << c.longitud);
        clsReferencia r;
        if (c.prefijo) r.strPrefijo(c.prefijo);
        if (c.longitud) r.intLongitud(c.longitud);
        EXPECT_EQ(r.strValor(), c.sello);
    }
}

TEST_F(Sello, RandomSealsAreLettersAndDigitsThatDifferByTheirDraws) {
    clsReferencia::fuenteAleatoria({});
    std::set<std::string> sellos;
    for (int i = 0; i < 20; ++i) {
        clsReferencia r;
        const std::string s = r.strValor();
        ASSERT_EQ(s.size(), 13u);
        EXPECT_EQ(s.substr(0, 4), "KVO ");
        for (char c : s.substr(4))
            EXPECT_TRUE((c >= 'A' && c <= 'V') || (c >= '0' && c <= '9')) << s;
        sellos.insert(s);
    }
    // The same second: only the draws tell the seals apart.
    EXPECT_GT(sellos.size(), 1u);
}

}  // namespace
}  // namespace korva::printdesk
