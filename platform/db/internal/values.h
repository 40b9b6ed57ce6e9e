#pragma once
// Moving values between the engine and Variant: what a declared column type reads as, how a
// column's value becomes a Variant, and how a Variant is bound to a statement.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/variant.h"

struct sqlite3_stmt;

namespace korva::platform::db {

// What the values of a column read as, from its declared type.
enum class ColumnKind { Any, Text, Boolean, Integer, Long, Currency, Double, Date, Binary };

ColumnKind columnKind(const char* declaredType);
// The field type number of a kind (Boolean 1, Integer 3, Long 4, Currency 5, Double 7, Date 8,
// Text 10, LongBinary 11), and 10 for a column of no declared kind.
int32_t fieldType(ColumnKind kind);

Variant columnValue(sqlite3_stmt* stmt, int column, ColumnKind kind);
// The column's value as text, Null as "": what columnValue(...).toString() gives, without
// making the value first where the stored text already is that text.
std::string columnText(sqlite3_stmt* stmt, int column, ColumnKind kind);

// Values for a statement's parameters: the positional ones (?, ?NNN by number) and the named
// ones (:NAME, @NAME, $NAME, found without regard to case).
struct Bindings {
    const std::vector<Variant>* positional = nullptr;
    const std::vector<std::pair<std::string, Variant>>* named = nullptr;
};

// Binds every parameter of the statement; a parameter without a value is "too few
// parameters".
void bindAll(sqlite3_stmt* stmt, const Bindings& values);
void bindValue(sqlite3_stmt* stmt, int index, const Variant& value);

// The date of an ISO text (2008-12-31, optionally with " hh:mm[:ss]"); false when the text is
// not one.
bool parseIsoDate(const std::string& text, Date& out);

}  // namespace korva::platform::db
