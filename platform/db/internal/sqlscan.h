#pragma once
// A small scanner of SQL text for what the database layer needs to know about a statement
// before the engine sees it: its kind, where one statement ends, the column definitions it
// declares, comparisons with NULL, and the parts of a plain SELECT.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace korva::platform::db::sqlscan {

enum class Tok { Word, Name, String, Number, Param, Op, LParen, RParen, Comma, Semicolon };

struct Token {
    Tok kind;
    size_t begin;
    size_t end;
};

// The tokens of the text; comments and blanks are skipped.
std::vector<Token> tokenize(std::string_view sql);

enum class Kind {
    Select,
    Insert,
    Update,
    Delete,
    CreateTable,
    CreateIndex,
    CreateView,
    CreateTrigger,
    AlterTable,
    Drop,
    Other,    // PRAGMA, BEGIN, ATTACH and the like
    Unknown,  // not a statement the engine knows
};

Kind statementKind(std::string_view sql);

// The statements of a text, split at the semicolons that end them (a trigger's body keeps
// its own); empty statements are dropped.
std::vector<std::string> splitStatements(std::string_view sql);

// The collation names that the layer registers on every connection.
inline constexpr const char* kTextCollation = "NOCASE_ES";
inline constexpr const char* kAmountCollation = "AMOUNT";

// CREATE TABLE and ALTER TABLE … ADD with the database's text and amount rules made explicit:
// every text column without a collation gets the text collation, a text column declared with
// a length n gets a check that refuses more than n characters, and an amount column
// (CURRENCY, MONEY) becomes an exact decimal text with the amount collation. Any other text
// comes back unchanged.
std::string rewriteDefinitions(std::string_view sql);

// The name a length check on a column carries; a failed check with this prefix is "field too
// small".
inline constexpr std::string_view kLengthCheckPrefix = "MAXLEN_";

// Finds a condition that compares with NULL by "=", "==", "<>" or "!=" (it can never be true);
// gives the comparison's text, or "" when there is none. A SET clause's "= NULL" is an
// assignment, not a comparison.
std::string nullComparison(std::string_view sql);

// The parts of a SELECT over one source that rows can be taken from one by one: the select
// list, the FROM clause, and what follows it (WHERE, ORDER BY, LIMIT). `ok` is false for
// anything else (DISTINCT, grouping, compound selects, parameters in the list).
struct SelectParts {
    bool ok = false;
    std::string list;
    std::string from;
    std::string rest;
};
SelectParts splitSelect(std::string_view sql);

// A name as written, without blanks around it and without one pair of enclosing brackets or
// quotes: " [NIF] " gives NIF.
std::string plainName(std::string_view name);

// The query of a CREATE VIEW statement (what follows its AS).
std::string viewQuery(std::string_view createView);

// Whether the text is a single name (a word or a bracketed or quoted name) and nothing else.
bool isSingleName(std::string_view sql);

}  // namespace korva::platform::db::sqlscan
