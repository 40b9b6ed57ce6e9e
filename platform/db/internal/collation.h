#pragma once
// The comparisons the layer registers on every connection: texts without regard to case or
// accent (ñ stays a letter of its own, after n), and amounts kept as exact decimal texts.
#include <string_view>

struct sqlite3;

namespace korva::platform::db {

// Negative, zero or positive as a sorts before, with or after b.
int compareText(std::string_view a, std::string_view b);
int compareAmount(std::string_view a, std::string_view b);

// Registers both on the connection under sqlscan::kTextCollation and kAmountCollation.
void registerCollations(sqlite3* db);

}  // namespace korva::platform::db
