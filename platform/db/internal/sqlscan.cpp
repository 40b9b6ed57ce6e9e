/*
 * Works on SQL text through a flat list of tokens instead of a syntax tree. The tokenizer drops
 * whitespace and comments and records byte offsets, so code that finds a token can cut the
 * original text, or insert into it, with spelling and layout unchanged. On top of it sit statement
 * classification, script splitting, column rewriting for CREATE TABLE and ALTER TABLE, and a few
 * narrow queries about a statement's shape. Structure is judged by keywords and parenthesis depth
 * alone. No state is kept between calls, and a token list is only meaningful together with the
 * text it was made from.
 */
#include "platform/db/internal/sqlscan.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

namespace korva::platform::db::sqlscan {

namespace {

// Bytes from 0x80 up count as letters, so a UTF-8 name stays in one token. The parameter is
// unsigned char because the cctype functions are undefined for negative values.
bool isIdentStart(unsigned char c) { return std::isalpha(c) || c == '_' || c >= 0x80; }
// A dollar sign may continue a name but not start one, which leaves a leading $ free to introduce
// a parameter in tokenize.
bool isIdentChar(unsigned char c) { return std::isalnum(c) || c == '_' || c == '$' || c >= 0x80; }

// Position just after a quoted run that starts at `i` and closes with `close` (a doubled
// closing character stays inside).
size_t skipQuoted(std::string_view s, size_t i, char close, bool doubling) {
    // Steps over the opening character first; otherwise a quote that opens and closes with the
    // same character would end at once.
    ++i;
    while (i < s.size()) {
        if (s[i] == close) {
            // With doubling, 'it''s' is one run: the quotes at offsets 3 and 4 are skipped as a
            // pair, the one at 6 closes, and 7 is returned.
            if (doubling && i + 1 < s.size() && s[i + 1] == close) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    // An unterminated run extends to the end of the text, so the caller still moves forward.
    return s.size();
}

// Returns the position after the number that starts at `i`, which must be inside the text. Handles
// hex, a leading or embedded point, and an exponent.
size_t skipNumber(std::string_view s, size_t i) {
    if (s[i] == '0' && i + 1 < s.size() && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        i += 2;
        while (i < s.size() && std::isxdigit(static_cast<unsigned char>(s[i]))) ++i;
        return i;
    }
    while (i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == '.')) ++i;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        // Looks ahead with `j` and commits only when a digit follows: 1e-5 is one number, while
        // 12em ends after 12 and leaves em to become a word.
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        if (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) {
            i = j;
            while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
        }
    }
    return i;
}

// Length of the operator at `i`. The first match in the table wins, so ->> must stay ahead of ->,
// or it would be split into -> and >. Anything not listed is one character long, including the dot
// between qualifiers.
size_t operatorLength(std::string_view s, size_t i) {
    static constexpr std::string_view kLong[] = {
        "->>", "<>", "!=", "==", "<=", ">=", "||", "<<", ">>", "->"};
    for (auto op : kLong) {
        if (s.substr(i, op.size()) == op) return op.size();
    }
    return 1;
}

// The result is a view into `sql`, so it is valid only as long as that text lives, and `t` must
// have come from tokenizing the same text.
std::string_view textOf(std::string_view sql, const Token& t) {
    return sql.substr(t.begin, t.end - t.begin);
}

bool equalsWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// Only bare words can match. A quoted "select" or [select] is a Name token, so an identifier
// spelled like a keyword is not mistaken for one.
bool isWord(std::string_view sql, const Token& t, std::string_view word) {
    return t.kind == Tok::Word && equalsWord(textOf(sql, t), word);
}

bool isAnyWord(std::string_view sql, const Token& t,
               std::initializer_list<std::string_view> words) {
    if (t.kind != Tok::Word) return false;
    for (auto w : words) {
        if (equalsWord(textOf(sql, t), w)) return true;
    }
    return false;
}

// Index of the parenthesis that closes the one at `open`, or tokens.size().
size_t closingParen(const std::vector<Token>& toks, size_t open) {
    // `open` should index a left parenthesis, which takes the depth to 1. It may also equal
    // tokens.size(), in which case the loop does not run and the not-found value comes back.
    int depth = 0;
    for (size_t i = open; i < toks.size(); ++i) {
        if (toks[i].kind == Tok::LParen) ++depth;
        if (toks[i].kind == Tok::RParen && --depth == 0) return i;
    }
    return toks.size();
}

// Classifies by the first token, looking further only for WITH and CREATE. Empty input, or a first
// token that is not a bare word, gives Unknown.
Kind kindOf(std::string_view sql, const std::vector<Token>& toks) {
    if (toks.empty() || toks[0].kind != Tok::Word) return Kind::Unknown;
    const Token& first = toks[0];
    if (isAnyWord(sql, first, {"SELECT", "VALUES"})) return Kind::Select;
    if (isAnyWord(sql, first, {"INSERT", "REPLACE"})) return Kind::Insert;
    if (isWord(sql, first, "UPDATE")) return Kind::Update;
    if (isWord(sql, first, "DELETE")) return Kind::Delete;
    if (isWord(sql, first, "ALTER")) return Kind::AlterTable;
    if (isWord(sql, first, "DROP")) return Kind::Drop;
    if (isWord(sql, first, "WITH")) {
        // The statement after WITH decides the kind. Bodies of the named queries sit in
        // parentheses and are passed over by depth: WITH x AS (SELECT 1) DELETE FROM t is a
        // Delete, not a Select.
        int depth = 0;
        for (size_t i = 1; i < toks.size(); ++i) {
            if (toks[i].kind == Tok::LParen) ++depth;
            if (toks[i].kind == Tok::RParen) --depth;
            if (depth != 0) continue;
            if (isWord(sql, toks[i], "SELECT")) return Kind::Select;
            if (isAnyWord(sql, toks[i], {"INSERT", "REPLACE"})) return Kind::Insert;
            if (isWord(sql, toks[i], "UPDATE")) return Kind::Update;
            if (isWord(sql, toks[i], "DELETE")) return Kind::Delete;
        }
        return Kind::Unknown;
    }
    if (isWord(sql, first, "CREATE")) {
        // Three tokens after CREATE are enough for modifiers such as UNIQUE or TEMP, and the limit
        // keeps words deeper in the definition from deciding the kind.
        for (size_t i = 1; i < toks.size() && i < 4; ++i) {
            if (isWord(sql, toks[i], "TABLE")) return Kind::CreateTable;
            if (isWord(sql, toks[i], "INDEX")) return Kind::CreateIndex;
            if (isWord(sql, toks[i], "VIEW")) return Kind::CreateView;
            if (isWord(sql, toks[i], "TRIGGER")) return Kind::CreateTrigger;
        }
        return Kind::Other;
    }
    if (isAnyWord(sql, first,
                  {"PRAGMA", "BEGIN", "COMMIT", "END", "ROLLBACK", "SAVEPOINT", "RELEASE", "ATTACH",
                   "DETACH", "VACUUM", "ANALYZE", "REINDEX", "EXPLAIN"}))
        return Kind::Other;
    return Kind::Unknown;
}

// Words that end a column's type name. In Name TEXT NOT NULL the type stops before NOT; AS is here
// because it can introduce a generated column's expression.
bool isConstraintWord(std::string_view sql, const Token& t) {
    return isAnyWord(sql, t,
                     {"CONSTRAINT", "PRIMARY", "NOT", "NULL", "UNIQUE", "CHECK", "DEFAULT",
                      "COLLATE", "REFERENCES", "GENERATED", "AS"});
}

// One text edit: replace [begin, end) of the source by `text`.
struct Edit {
    size_t begin;
    size_t end;
    std::string text;
};

// Copies the untouched text between edits and puts each replacement in its place. Edits may arrive
// in any order but must not overlap, since `e.begin - pos` is unsigned and would wrap. An edit
// with begin equal to end is a pure insertion.
std::string applyEdits(std::string_view sql, std::vector<Edit> edits) {
    std::sort(edits.begin(), edits.end(),
              [](const Edit& a, const Edit& b) { return a.begin < b.begin; });
    std::string out;
    size_t pos = 0;
    for (const auto& e : edits) {
        out.append(sql.substr(pos, e.begin - pos));
        out += e.text;
        pos = e.end;
    }
    out.append(sql.substr(pos));
    return out;
}

std::string quoteIdentifier(std::string_view name) {
    std::string out = "\"";
    for (char c : name) {
        // An embedded quote is doubled, so a"b becomes "a""b" and cannot end the identifier early.
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// The edits that give one column definition (tokens [b, e)) the database's rules.
void rewriteColumn(std::string_view sql, const std::vector<Token>& toks, size_t b, size_t e,
                   std::vector<Edit>& edits) {
    if (b >= e) return;
    // Table-level constraints share the comma-separated list with columns and are left as they
    // are. A column whose quoted name is one of these words still passes, because it is a Name
    // token.
    if (isAnyWord(sql, toks[b], {"CONSTRAINT", "PRIMARY", "UNIQUE", "CHECK", "FOREIGN"})) return;
    if (toks[b].kind != Tok::Word && toks[b].kind != Tok::Name) return;
    size_t typeBegin = b + 1, typeEnd = typeBegin;
    while (typeEnd < e && toks[typeEnd].kind == Tok::Word && !isConstraintWord(sql, toks[typeEnd]))
        ++typeEnd;
    // A column declared without a type is left unchanged.
    if (typeEnd == typeBegin) return;
    bool text = false, amount = false, unbounded = false;
    for (size_t i = typeBegin; i < typeEnd; ++i) {
        if (isAnyWord(sql, toks[i],
                      {"TEXT", "CHAR", "VARCHAR", "NVARCHAR", "NCHAR", "CHARACTER", "STRING",
                       "VARYING", "NTEXT"}))
            text = true;
        if (isAnyWord(sql, toks[i], {"MEMO", "LONGTEXT", "LONGCHAR", "CLOB"}))
            text = unbounded = true;
        if (isAnyWord(sql, toks[i], {"CURRENCY", "MONEY"})) amount = true;
    }
    // An optional size: ( n ) or ( n , m ).
    size_t afterType = typeEnd;
    std::string size;
    if (afterType < e && toks[afterType].kind == Tok::LParen) {
        size_t close = closingParen(toks, afterType);
        // Only a single number counts as a length: in VARCHAR(50) the closing parenthesis is two
        // tokens after the opening one. In a form such as (10,2) it is four tokens on, so `size`
        // stays empty.
        if (close < e && close == afterType + 2 && toks[afterType + 1].kind == Tok::Number)
            size = std::string(textOf(sql, toks[afterType + 1]));
        // The clamp to `e` covers a parenthesis that does not close within this definition, where
        // closingParen may return tokens.size().
        afterType = std::min(close + 1, e);
    }
    bool hasCollate = false;
    for (size_t i = afterType; i < e; ++i)
        hasCollate = hasCollate || isWord(sql, toks[i], "COLLATE");
    // Additions go right after the last token, not at the end of the raw text. A trailing --
    // comment would otherwise swallow them.
    size_t endPos = toks[e - 1].end;
    std::string append;
    // An amount type takes precedence over a text type. The replaced range includes any size, so
    // price MONEY(19,4) becomes price CURRENCY_TEXT plus the collation, unless the column already
    // names one.
    if (amount) {
        edits.push_back({toks[typeBegin].begin, toks[afterType - 1].end, "CURRENCY_TEXT"});
        if (!hasCollate) append += std::string(" COLLATE ") + kAmountCollation;
    } else if (text) {
        if (!hasCollate) append += std::string(" COLLATE ") + kTextCollation;
        // Name VARCHAR(50) gains a check that length(Name) <= 50. The column keeps its own quoting
        // inside the check, while the constraint name is built from the unquoted name and quoted
        // afresh. Types flagged unbounded get no check even when a size is written.
        if (!size.empty() && !unbounded) {
            std::string column(textOf(sql, toks[b]));
            append += " CONSTRAINT " +
                      quoteIdentifier(std::string(kLengthCheckPrefix) + plainName(column)) +
                      " CHECK (length(" + column + ") <= " + size + ")";
        }
    }
    if (!append.empty()) edits.push_back({endPos, endPos, append});
}

}  // namespace

// Tokens come out in text order and do not overlap. Each pass of the loop consumes at least one
// character, so malformed input still terminates.
std::vector<Token> tokenize(std::string_view s) {
    std::vector<Token> out;
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (std::isspace(c)) {
            ++i;
            continue;
        }
        // Comments must be recognised before the operator fallback, which would turn their opening
        // characters into Op tokens. An unclosed block comment runs to the end of the text.
        if (c == '-' && i + 1 < s.size() && s[i + 1] == '-') {
            while (i < s.size() && s[i] != '\n') ++i;
            continue;
        }
        if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            size_t close = s.find("*/", i + 2);
            i = close == std::string_view::npos ? s.size() : close + 2;
            continue;
        }
        size_t b = i;
        Tok kind;
        if (c == '\'') {
            kind = Tok::String;
            i = skipQuoted(s, i, '\'', true);
        } else if (c == '"' || c == '`') {
            kind = Tok::Name;
            i = skipQuoted(s, i, static_cast<char>(c), true);
        } else if (c == '[') {
            kind = Tok::Name;
            i = skipQuoted(s, i, ']', false);
        } else if (std::isdigit(c) || (c == '.' && i + 1 < s.size() &&
                                       std::isdigit(static_cast<unsigned char>(s[i + 1])))) {
            kind = Tok::Number;
            i = skipNumber(s, i);
        } else if (isIdentStart(c)) {
            kind = Tok::Word;
            while (i < s.size() && isIdentChar(static_cast<unsigned char>(s[i]))) ++i;
        } else if (c == '?' || ((c == ':' || c == '@' || c == '$') && i + 1 < s.size() &&
                                isIdentChar(static_cast<unsigned char>(s[i + 1])))) {
            kind = Tok::Param;
            ++i;
            while (i < s.size() && isIdentChar(static_cast<unsigned char>(s[i]))) ++i;
        } else if (c == '(') {
            kind = Tok::LParen;
            ++i;
        } else if (c == ')') {
            kind = Tok::RParen;
            ++i;
        } else if (c == ',') {
            kind = Tok::Comma;
            ++i;
        } else if (c == ';') {
            kind = Tok::Semicolon;
            ++i;
        } else {
            kind = Tok::Op;
            i += operatorLength(s, i);
        }
        out.push_back({kind, b, i});
    }
    return out;
}

Kind statementKind(std::string_view sql) { return kindOf(sql, tokenize(sql)); }

// Returns the statements in order, trimmed and without their closing semicolons. Semicolons inside
// strings or comments do not split, because the tokenizer has already absorbed them.
std::vector<std::string> splitStatements(std::string_view sql) {
    auto toks = tokenize(sql);
    std::vector<std::string> out;
    size_t start = 0;     // token index where the statement began
    size_t startPos = 0;  // its text position
    int blockDepth = 0;   // BEGIN … END inside a trigger (CASE … END counts too)
    bool trigger = false;
    // Adds the trimmed text from `startPos` to `endPos`, or nothing if it is blank, so doubled
    // semicolons produce no empty statements.
    auto flush = [&](size_t endPos) {
        std::string_view piece = sql.substr(startPos, endPos - startPos);
        auto b = piece.find_first_not_of(" \t\r\n");
        if (b != std::string_view::npos) {
            auto e = piece.find_last_not_of(" \t\r\n");
            out.emplace_back(piece.substr(b, e - b + 1));
        }
    };
    for (size_t i = 0; i < toks.size(); ++i) {
        const Token& t = toks[i];
        // Starting at the first token drops comments that stand before a statement. The trigger
        // state is reset here so that it cannot leak from the previous statement.
        if (i == start) {
            startPos = t.begin;
            trigger = false;
            blockDepth = 0;
            if (isWord(sql, t, "CREATE")) {
                for (size_t j = i + 1; j < toks.size() && j < i + 4; ++j)
                    trigger = trigger || isWord(sql, toks[j], "TRIGGER");
            }
        }
        // Depth is counted only for triggers, so a plain BEGIN; still ends at its semicolon. In a
        // trigger, BEGIN raises the depth to 1, semicolons in the body are kept, and the final END
        // returns it to 0 so the next semicolon splits.
        if (trigger && isAnyWord(sql, t, {"BEGIN", "CASE"})) ++blockDepth;
        if (trigger && isWord(sql, t, "END") && blockDepth > 0) --blockDepth;
        if (t.kind == Tok::Semicolon && blockDepth == 0) {
            flush(t.begin);
            start = i + 1;
            // Moves past the semicolon so that the final flush does not repeat this statement when
            // no token follows.
            startPos = t.end;
        }
    }
    flush(sql.size());
    // Pieces that hold only comments are not statements.
    out.erase(std::remove_if(out.begin(), out.end(),
                             [](const std::string& s) { return tokenize(s).empty(); }),
              out.end());
    return out;
}

// Returns the statement with column rules added, or an unchanged copy when it is of another kind,
// has no closed column list or needs no edits.
std::string rewriteDefinitions(std::string_view sql) {
    auto toks = tokenize(sql);
    Kind kind = kindOf(sql, toks);
    std::vector<Edit> edits;
    if (kind == Kind::CreateTable) {
        size_t open = 0;
        while (open < toks.size() && toks[open].kind != Tok::LParen) {
            // AS before any parenthesis means the table is built from a query, so there is no
            // column list to rewrite.
            if (isWord(sql, toks[open], "AS")) return std::string(sql);
            ++open;
        }
        size_t close = closingParen(toks, open);
        if (close >= toks.size()) return std::string(sql);
        size_t defBegin = open + 1;
        int depth = 0;
        // Splits the list at commas of depth 0, so the comma in DECIMAL(10,2) does not end a
        // column. The closing parenthesis is left out of the depth count and ends the last
        // definition.
        for (size_t i = open + 1; i <= close; ++i) {
            if (toks[i].kind == Tok::LParen) ++depth;
            if (toks[i].kind == Tok::RParen && i != close) --depth;
            if ((toks[i].kind == Tok::Comma && depth == 0) || i == close) {
                rewriteColumn(sql, toks, defBegin, i, edits);
                defBegin = i + 1;
            }
        }
    } else if (kind == Kind::AlterTable) {
        for (size_t i = 0; i < toks.size(); ++i) {
            if (!isWord(sql, toks[i], "ADD")) continue;
            size_t b = i + 1;
            if (b < toks.size() && isWord(sql, toks[b], "COLUMN")) ++b;
            // Trailing semicolons are excluded so that the additions land before them.
            size_t e = toks.size();
            while (e > b && toks[e - 1].kind == Tok::Semicolon) --e;
            rewriteColumn(sql, toks, b, e, edits);
            break;
        }
    }
    if (edits.empty()) return std::string(sql);
    return applyEdits(sql, std::move(edits));
}

// Returns the text of the first =, ==, <> or != comparison with a bare NULL found in a condition,
// or an empty string if there is none.
std::string nullComparison(std::string_view sql) {
    auto toks = tokenize(sql);
    bool condition = false;
    auto isComparison = [&](const Token& t) {
        if (t.kind != Tok::Op) return false;
        auto op = textOf(sql, t);
        return op == "=" || op == "==" || op == "<>" || op == "!=";
    };
    for (size_t i = 0; i < toks.size(); ++i) {
        const Token& t = toks[i];
        if (isAnyWord(sql, t, {"WHERE", "ON", "HAVING", "WHEN"})) condition = true;
        // After SET the equals sign assigns, so SET a = NULL is not reported; a later WHERE turns
        // the search back on.
        if (isWord(sql, t, "SET")) condition = false;
        if (!condition || !isComparison(t)) continue;
        bool nullAfter = i + 1 < toks.size() && isWord(sql, toks[i + 1], "NULL");
        bool nullBefore = i > 0 && isWord(sql, toks[i - 1], "NULL");
        if (nullAfter || nullBefore) {
            // The operand before, with its qualifiers (T.K).
            size_t j = i > 0 ? i - 1 : i;
            while (j >= 2 && toks[j - 1].kind == Tok::Op && textOf(sql, toks[j - 1]) == ".") j -= 2;
            size_t b = toks[j].begin;
            size_t e = i + 1 < toks.size() ? toks[i + 1].end : t.end;
            return std::string(sql.substr(b, e - b));
        }
    }
    return {};
}

// Cuts a simple single-source SELECT into list, source and remainder. SELECT a, b FROM t WHERE x =
// 1 gives "a, b", "t" and "WHERE x = 1". Shapes it does not handle return early, before `ok` is
// set, so callers must check that flag before using the pieces.
SelectParts splitSelect(std::string_view sql) {
    SelectParts parts;
    auto toks = tokenize(sql);
    while (!toks.empty() && toks.back().kind == Tok::Semicolon) toks.pop_back();
    if (toks.empty() || !isWord(sql, toks[0], "SELECT")) return parts;
    size_t listBegin = 1;
    if (listBegin < toks.size() && isWord(sql, toks[listBegin], "DISTINCT")) return parts;
    if (listBegin < toks.size() && isWord(sql, toks[listBegin], "ALL")) ++listBegin;
    // Zero means FROM has not been found, which is unambiguous because token 0 is SELECT.
    // `fromEnd` equal to the token count means the source runs to the end.
    size_t from = 0, fromEnd = toks.size();
    int depth = 0;
    for (size_t i = 1; i < toks.size(); ++i) {
        const Token& t = toks[i];
        if (t.kind == Tok::LParen) ++depth;
        if (t.kind == Tok::RParen) --depth;
        if (t.kind == Tok::Semicolon) return parts;
        // Words inside parentheses belong to subqueries or calls and do not affect the outer
        // statement's shape.
        if (depth != 0) continue;
        if (isAnyWord(sql, t, {"GROUP", "HAVING", "UNION", "INTERSECT", "EXCEPT", "WINDOW"}))
            return parts;
        if (from == 0) {
            if (t.kind == Tok::Param) return parts;
            if (isWord(sql, t, "FROM")) from = i;
        } else if (fromEnd == toks.size()) {
            if (isAnyWord(sql, t, {"WHERE", "ORDER", "LIMIT"})) fromEnd = i;
            // A comma or join in the source means more than one table, which is refused. Once
            // WHERE, ORDER or LIMIT has closed the source, commas are allowed again, as in ORDER
            // BY a, b.
            if (t.kind == Tok::Comma || isAnyWord(sql, t, {"JOIN", "NATURAL"})) return parts;
        }
    }
    // An empty list or source is refused, which also guarantees that `span` gets at least one
    // token.
    if (from == 0 || from == listBegin || from + 1 >= fromEnd) return parts;
    auto span = [&](size_t b, size_t e) {
        return std::string(sql.substr(toks[b].begin, toks[e - 1].end - toks[b].begin));
    };
    parts.list = span(listBegin, from);
    parts.from = span(from + 1, fromEnd);
    parts.rest = fromEnd < toks.size() ? span(fromEnd, toks.size()) : std::string();
    parts.ok = true;
    return parts;
}

// Trims spaces and removes one matching pair of brackets, double quotes or backticks: [Order Date]
// gives Order Date. A name of only spaces gives an empty string.
std::string plainName(std::string_view name) {
    auto b = name.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    auto e = name.find_last_not_of(' ');
    name = name.substr(b, e - b + 1);
    // The size check keeps a lone quote character from being taken as both ends of a pair.
    if (name.size() >= 2) {
        char f = name.front(), l = name.back();
        if ((f == '[' && l == ']') || (f == '"' && l == '"') || (f == '`' && l == '`'))
            return std::string(name.substr(1, name.size() - 2));
    }
    return std::string(name);
}

std::string viewQuery(std::string_view createView) {
    auto toks = tokenize(createView);
    int depth = 0;
    for (size_t i = 0; i + 1 < toks.size(); ++i) {
        if (toks[i].kind == Tok::LParen) ++depth;
        if (toks[i].kind == Tok::RParen) --depth;
        // Depth 0 skips an AS inside parentheses. The result begins at the token after AS and runs
        // to the end of the text, including any closing semicolon; without such an AS the whole
        // input is returned.
        if (depth == 0 && isWord(createView, toks[i], "AS"))
            return std::string(createView.substr(toks[i + 1].begin));
    }
    return std::string(createView);
}

// True for one bare or quoted identifier, ignoring surrounding space and comments. T.K is three
// tokens and fails, as does a name followed by a semicolon. Keywords are not excluded.
bool isSingleName(std::string_view sql) {
    auto toks = tokenize(sql);
    return toks.size() == 1 && (toks[0].kind == Tok::Word || toks[0].kind == Tok::Name);
}

}  // namespace korva::platform::db::sqlscan
