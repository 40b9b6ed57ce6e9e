/*
 * Builds small collections of rows, sorts them with Ordenar on their second value and reads that
 * column back for comparison. A table of cases tries amounts and text in both directions, down to
 * one row and none, while the second test follows row addresses and keys instead of values. The
 * column number passed to Ordenar has to match the place where filas puts the value and valores
 * reads it.
 */
#include "vault/clsOrdenacion.h"

#include <gtest/gtest.h>

#include <vector>

#include "testing/support.h"

namespace korva {
namespace {

using platform::Collection;
using platform::CollectionPtr;

// Rows of two values: a label and the value sorted by; keyed "K<label>" when asked.
CollectionPtr filas(const std::vector<std::string>& valores, bool conClaves = false) {
    auto col = Collection::make();
    int32_t n = 0;
    for (const auto& v : valores) {
        auto fila = Collection::make();
        fila->Add(std::to_string(++n));
        fila->Add(v);
        // n was already raised when the label was added, so the first row is keyed "K1", the key
        // the last check of this file expects.
        col->Add(fila, conClaves ? "K" + std::to_string(n) : std::string());
    }
    return col;
}

std::vector<std::string> valores(Collection& col) {
    std::vector<std::string> out;
    for (auto& f : col) out.push_back(f.toCollection()->Item(2).toString());
    return out;
}

TEST(clsOrdenacion, SortsAmountsByNumberAndOtherColumnsByCharacterCode) {
    struct Caso {
        const char* tipo;
        std::vector<std::string> entrada;
        bool descendente;
        std::vector<std::string> salida;
    };
    // The type decides the order: as "NUM" the values compare as text, so "100" comes before "9"
    // because '1' precedes '9', while "im" compares 9.75, 10.5 and 100, taking either comma or
    // point as the decimal mark.
    const Caso kCasos[] = {
        {"IMPORTE", {"1234,5", "999,99", "-12,5"}, false, {"-12,5", "999,99", "1234,5"}},
        {"IMPORTE", {"1234,5", "999,99", "-12,5"}, true, {"1234,5", "999,99", "-12,5"}},
        {"IM", {"3", "", "-1"}, false, {"-1", "", "3"}},
        {"im", {"10.5", "9,75", "100"}, false, {"9,75", "10.5", "100"}},
        {"STR", {"b", "B", "a"}, false, {"B", "a", "b"}},
        {"STR", {"é", "f", "e"}, false, {"e", "f", "é"}},
        {"NUM", {"10", "9", "100"}, false, {"10", "100", "9"}},
        {"STR", {"c", "a", "d", "b", "e", "a", "f"}, true, {"f", "e", "d", "c", "b", "a", "a"}},
        {"STR", {}, false, {}},
        {"STR", {"x"}, true, {"x"}},
    };
    for (const auto& c : kCasos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + std::to_string(c.entrada.size()));
        korva::testing::sink();
        auto col = filas(c.entrada);
        clsOrdenacion().Ordenar(*col, c.tipo, 2, c.descendente);
        EXPECT_EQ(valores(*col), c.salida);
        EXPECT_TRUE(korva::testing::sink().shown().empty());
    }
}

TEST(clsOrdenacion, RowsAreMovedNotCopiedAndLoseTheirKeys) {
    auto col = filas({"b", "b", "a", "b"}, true);
    std::vector<Collection*> antes;
    // These addresses are only compared later, never followed.
    for (auto& f : *col) antes.push_back(f.toCollection().get());
    clsOrdenacion().Ordenar(*col, "STR", 2, false);
    EXPECT_EQ(valores(*col), (std::vector<std::string>{"a", "b", "b", "b"}));
    // "a" is the only value without a duplicate, so its row, third on entry, has a certain place;
    // the three "b" rows may end in any order and are just searched for.
    EXPECT_EQ(col->Item(1).toCollection().get(), antes[2]);
    for (int32_t i = 1; i <= col->Count(); ++i) EXPECT_EQ(col->Key(i), "") << i;
    for (auto* fila : antes) {
        bool esta = false;
        for (auto& f : *col) esta = esta || f.toCollection().get() == fila;
        EXPECT_TRUE(esta);
    }

    // With a single row there is nothing to move, so its key survives.
    auto una = filas({"z"}, true);
    clsOrdenacion().Ordenar(*una, "STR", 2, false);
    EXPECT_EQ(una->Key(1), "K1");
}

}  // namespace
}  // namespace korva
