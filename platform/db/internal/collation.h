#pragma once
// The comparisons the layer registers on every connection: texts without regard to case or
// accent (ñ stays a letter of its own, after n), and amounts kept as exact decimal texts.
// Each is one order over all texts, as an index needs: whatever the texts, a before b and b
// before c put a before c, and texts that compare equal compare alike with every other.
//
// The layer registers them on its own connections; the loadable extension (main_collations.cpp)
// registers the same ones on a connection of any SQLite program, so that the stock sqlite3
// shell can sort and write the tables of our databases.
#include <sqlite3.h>

#include <string_view>

namespace korva::platform::db {

// Negative, zero or positive as a sorts before, with or after b.
// Texts: by their keys (lower case, no accents, ñ after n), each key made only as far as the
// first difference.
int compareText(std::string_view a, std::string_view b);
// Amounts: every text that reads as a number ([+-] digits [. digits] [e|E [+-] digits]) by its
// exact value, so "1.50", "1.5" and "15e-1" are equal; every other text ("nan", "inf",
// " 1", "") after all numbers, by its bytes.
int compareAmount(std::string_view a, std::string_view b);

// SQLite's call that registers a collation: sqlite3_create_collation_v2 itself, or the
// pointer to it that SQLite hands a loadable extension.
using CreateCollation = int (*)(sqlite3*, const char*, int, void*,
                                int (*)(void*, int, const void*, int, const void*),
                                void (*)(void*));

// Registers both on the connection under sqlscan::kTextCollation and kAmountCollation through
// `create`; SQLite's result code of the first registration that failed, else SQLITE_OK. The
// layer passes sqlite3_create_collation_v2 where it opens a connection, so that the
// collations themselves refer to nothing of the library and the extension takes them alone.
int registerCollations(sqlite3* db, CreateCollation create);

}  // namespace korva::platform::db
