/*
 * Compiles SQL text into SQLite statements, keeps finished ones for reuse and raises SQLite
 * failures as jet errors. prepare hands out a free copy from the slot of that text or compiles a
 * new one; the Statement steps it, and its end brings it back through giveBack. A slot's inUse
 * count pins the slot in the map, while m_cached counts the free copies over all slots. close has
 * the owners let go of their statements first, then finalizes the free copies, and closes the
 * handle after that.
 */
#include "platform/db/internal/connection.h"

#include <sqlite3.h>

#include <utility>

#include "platform/db/errors.h"
#include "platform/runtime/runtime_error.h"

namespace korva::platform::db {

namespace {

// Bounds the idle copies over all texts, not the number of texts. It is a soft limit, since copies
// in a slot that has others in use are not trimmed.
constexpr size_t kCacheLimit = 64;

// The text after `prefix` when the message starts with it.
bool after(const std::string& msg, std::string_view prefix, std::string& rest) {
    // A message shorter than the prefix compares unequal, so no length check is needed. On a
    // mismatch `rest` stays untouched, and callers can try several prefixes with the same string.
    if (msg.compare(0, prefix.size(), prefix) != 0) return false;
    rest = msg.substr(prefix.size());
    return true;
}

bool contains(const std::string& msg, std::string_view part) {
    return msg.find(part) != std::string::npos;
}

// A kind without a number of its own, such as Delete, gets the general SyntaxError, which
// raiseMessage tests for to decide whether the offending word is passed along.
int syntaxNumber(sqlscan::Kind kind) {
    switch (kind) {
        case sqlscan::Kind::Insert:
            return jet::InsertSyntax;
        case sqlscan::Kind::Update:
            return jet::UpdateSyntax;
        case sqlscan::Kind::Select:
            return jet::SelectSyntax;
        case sqlscan::Kind::CreateTable:
            return jet::CreateTableSyntax;
        case sqlscan::Kind::AlterTable:
            return jet::AlterTableSyntax;
        case sqlscan::Kind::Drop:
            return jet::DropSyntax;
        case sqlscan::Kind::Unknown:
            return jet::InvalidStatement;
        default:
            return jet::SyntaxError;
    }
}

// Picks the number by the extended code, since the primary code is the same for every constraint.
// The cases have no break and rely on raiseDb not returning.
[[noreturn]] void raiseConstraint(int ext, const std::string& msg, sqlscan::Kind kind) {
    std::string rest;
    switch (ext) {
        case SQLITE_CONSTRAINT_UNIQUE:
        case SQLITE_CONSTRAINT_PRIMARYKEY:
            raiseDb(jet::DuplicateKey);
        case SQLITE_CONSTRAINT_FOREIGNKEY:
            // SQLite's message does not say which side of the relation failed, so the statement
            // kind decides.
            raiseDb(kind == sqlscan::Kind::Delete ? jet::RelatedRecordsExist
                                                  : jet::RelatedRecordRequired);
        case SQLITE_CONSTRAINT_NOTNULL:
            after(msg, "NOT NULL constraint failed: ", rest);
            raiseDb(jet::RequiredField, {rest});
        case SQLITE_CONSTRAINT_CHECK:
            after(msg, "CHECK constraint failed: ", rest);
            // SQLite puts the constraint's name into the message, so a check named with the length
            // prefix can be told from an ordinary rule.
            if (rest.compare(0, sqlscan::kLengthCheckPrefix.size(), sqlscan::kLengthCheckPrefix) ==
                0)
                raiseDb(jet::FieldTooSmall);
            raiseDb(jet::ValidationRule, {rest, ""});
        default:
            raiseDb(jet::ValidationRule, {msg, ""});
    }
}

// Most of these failures share one SQLite code, so the message text tells them apart. The order
// matters: a message starting with near also contains "syntax error" and has to be met before that
// broader test. What matches nothing is raised as ReservedError with SQLite's own text.
[[noreturn]] void raiseMessage(const std::string& msg, sqlscan::Kind kind) {
    std::string rest;
    if (after(msg, "no such table: ", rest) || after(msg, "no such view: ", rest))
        raiseDb(jet::TableNotFound, {rest});
    // An unknown name counts as a parameter without a value. SQLite stops at the first one, so the
    // count is a fixed 1.
    if (after(msg, "no such column: ", rest)) raiseDb(jet::TooFewParameters, {"1"});
    if (after(msg, "no such function: ", rest)) raiseDb(jet::UndefinedFunction, {rest});
    if (after(msg, "duplicate column name: ", rest)) raiseDb(jet::DuplicateField);
    if (contains(msg, " has no column named ")) {
        // 21 is the length of " has no column named ", so "table T has no column named Qty" yields
        // "Qty".
        raiseDb(jet::UnknownInsertField, {msg.substr(msg.find(" has no column named ") + 21)});
    }
    if (contains(msg, " already exists")) {
        auto space = msg.find(' ');
        // For "table Orders already exists" the first space is at 5 and the second part starts at
        // 12, so 12 - 5 - 1 = 6 characters are taken: "Orders".
        std::string name = msg.substr(space + 1, msg.find(" already exists") - space - 1);
        raiseDb(jet::TableExists, {sqlscan::plainName(name)});
    }
    if (contains(msg, "values for") || contains(msg, "values were supplied"))
        raiseDb(jet::ValueCountMismatch);
    if (contains(msg, "because it is a view")) raiseDb(jet::ReadOnly);
    if (after(msg, "near \"", rest)) {
        // From near "FROM": syntax error the word FROM is left. It is passed on only with the
        // general number.
        std::string near = rest.substr(0, rest.find("\": syntax error"));
        if (syntaxNumber(kind) == jet::SyntaxError) raiseDb(jet::SyntaxError, {near});
        raiseDb(syntaxNumber(kind));
    }
    if (contains(msg, "syntax error") || contains(msg, "incomplete input") ||
        contains(msg, "unrecognized token")) {
        raiseDb(syntaxNumber(kind), {msg});
    }
    raiseDb(jet::ReservedError, {msg});
}

}  // namespace

Connection::Connection(sqlite3* db, std::string path, bool exclusive, bool readOnly,
                       fs::FileLock lock)
    : m_db(db),
      m_path(std::move(path)),
      m_exclusive(exclusive),
      m_readOnly(readOnly),
      m_lock(std::move(lock)) {}

Connection::~Connection() { close(); }

sqlite3* Connection::handle() const {
    if (!m_db) raiseDb(jet::ObjectInvalid);
    return m_db;
}

// A second call returns at once, so the destructor may follow an explicit close.
void Connection::close() {
    if (!m_db) return;
    // The loop runs over a copy, so an owner may take itself out of m_owners while it releases its
    // statements.
    auto owners = m_owners;
    for (auto* owner : owners) owner->releaseStatements();
    m_owners.clear();
    // The slots themselves stay in the map: a Statement still in use points to its slot, and
    // giveBack lowers the count there even after closing.
    for (auto& [key, slot] : m_cache) {
        for (auto* stmt : slot.free) sqlite3_finalize(stmt);
        slot.free.clear();
    }
    m_cached = 0;
    // Statements still in use keep the engine's connection until they are finished: what it
    // holds (the folder its file is named through) then stays until this object goes.
    if (sqlite3_close(m_db) == SQLITE_OK)
        m_held.reset();
    else
        sqlite3_close_v2(m_db);
    // From here giveBack finalizes what comes back instead of keeping it.
    m_db = nullptr;
    m_lock.release();
}

// The cache is keyed by the text as given, before any rewriting. A hit skips the checks below,
// which the text passed when it was first compiled. Two statements of the same text alive at once
// get separate copies, because a hit needs a free one.
Connection::Statement Connection::prepare(const std::string& sql, bool cache, bool* more) {
    sqlite3* db = handle();
    if (cache) {
        auto it = m_cache.find(sql);
        if (it != m_cache.end() && !it->second.free.empty()) {
            Slot& slot = it->second;
            sqlite3_stmt* stmt = slot.free.back();
            slot.free.pop_back();
            --m_cached;
            ++slot.inUse;
            return Statement(this, stmt, slot.kind, &slot);
        }
    }
    sqlscan::Kind kind = sqlscan::statementKind(sql);
    std::string compared = sqlscan::nullComparison(sql);
    if (!compared.empty())
        throw RuntimeError(jet::SyntaxError,
                           errorText(jet::SyntaxError, {compared}) +
                               " A comparison with Null matches no record; use Is Null.");
    bool definition = kind == sqlscan::Kind::CreateTable || kind == sqlscan::Kind::AlterTable;
    std::string text = definition ? sqlscan::rewriteDefinitions(sql) : sql;
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v2(db, text.c_str(), static_cast<int>(text.size()), &stmt, &tail);
    if (rc != SQLITE_OK) raiseError(kind);
    // SQLite reports success without a statement for a text that is empty or only a comment.
    if (!stmt) raiseDb(jet::InvalidStatement);
    // The tail is what follows the first statement. It counts as a second one only when it holds
    // tokens.
    if (tail && *tail && !sqlscan::tokenize(tail).empty()) {
        sqlite3_finalize(stmt);
        // The flag is written only here, so the caller sets it to false beforehand and tests it
        // before using the empty Statement.
        if (more) {
            *more = true;
            return Statement();
        }
        raiseDb(jet::SyntaxError, {tail});
    }
    Slot* slot = nullptr;
    // Definitions get no slot, so giveBack finalizes them after use.
    if (cache && !definition) {
        // Made only after a successful compile, so a failing text leaves no entry. Addresses of
        // unordered_map elements survive a rehash, which lets the Statement keep this pointer.
        slot = &m_cache[sql];
        slot->kind = kind;
        ++slot->inUse;
    }
    return Statement(this, stmt, kind, slot);
}

void Connection::run(const std::string& sql) {
    Statement st = prepare(sql, true);
    while (st.step()) {
    }
}

// Reads the error from the connection, so it must run before another SQLite call there replaces
// it. The low byte is the primary code: SQLITE_CONSTRAINT_UNIQUE is 2067, and 2067 & 0xff is 19,
// SQLITE_CONSTRAINT.
void Connection::raiseError(sqlscan::Kind kind) const {
    int ext = sqlite3_extended_errcode(m_db);
    std::string msg = sqlite3_errmsg(m_db);
    switch (ext & 0xff) {
        case SQLITE_CONSTRAINT:
            raiseConstraint(ext, msg, kind);
        case SQLITE_READONLY:
        case SQLITE_AUTH:
        case SQLITE_PERM:
            raiseDb(jet::ReadOnly);
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            raiseDb(jet::Locked);
        case SQLITE_FULL:
            raiseDb(jet::DiskFull);
        case SQLITE_IOERR:
            raiseDb(jet::DiskError);
        case SQLITE_CORRUPT:
            raiseDb(jet::CorruptDatabase, {m_path});
        case SQLITE_NOTADB:
            raiseDb(jet::UnrecognizedFormat, {m_path});
        case SQLITE_NOMEM:
            raiseDb(jet::ResourceExceeded);
        case SQLITE_CANTOPEN:
            raiseDb(jet::CannotOpen, {m_path});
        case SQLITE_RANGE:
            raiseDb(jet::InvalidArgument);
        default:
            raiseMessage(msg, kind);
    }
}

int64_t Connection::changes() const { return sqlite3_changes64(handle()); }

// The end of each use. A statement without a slot, or one that outlived close, is finalized; the
// others are reset and kept.
void Connection::giveBack(sqlite3_stmt* stmt, Slot* slot) {
    if (!m_db || !slot) {
        if (slot) --slot->inUse;
        sqlite3_finalize(stmt);
        return;
    }
    // Every use binds all of a statement's values again, so the old ones may stay bound.
    sqlite3_reset(stmt);
    // The cache is trimmed while the statement still counts as in use, so that its own slot,
    // which it goes back to, is not among those let go.
    if (m_cached >= kCacheLimit) trimCache();
    --slot->inUse;
    slot->free.push_back(stmt);
    ++m_cached;
}

// A slot with a copy in use keeps its free copies too. With 64 free, 10 of them in such a slot,
// m_cached drops to 10.
void Connection::trimCache() {
    for (auto it = m_cache.begin(); it != m_cache.end();) {
        if (it->second.inUse > 0) {
            ++it;
            continue;
        }
        for (auto* stmt : it->second.free) sqlite3_finalize(stmt);
        m_cached -= it->second.free.size();
        it = m_cache.erase(it);
    }
}

Connection::Statement::Statement(Connection* conn, sqlite3_stmt* stmt, sqlscan::Kind kind,
                                 Slot* slot)
    : m_conn(conn), m_stmt(stmt), m_kind(kind), m_slot(slot) {}

// The pointer to the connection is a plain one, so the Connection must outlive its statements. A
// moved-from or released Statement holds nothing and gives nothing back.
Connection::Statement::~Statement() {
    if (m_stmt) m_conn->giveBack(m_stmt, m_slot);
}

Connection::Statement::Statement(Statement&& o) noexcept
    : m_conn(o.m_conn),
      m_stmt(std::exchange(o.m_stmt, nullptr)),
      m_kind(o.m_kind),
      m_slot(std::exchange(o.m_slot, nullptr)) {}

// The statement held so far goes back first, so assigning an empty Statement returns it to the
// cache early.
Connection::Statement& Connection::Statement::operator=(Statement&& o) noexcept {
    if (this != &o) {
        if (m_stmt) m_conn->giveBack(m_stmt, m_slot);
        m_conn = o.m_conn;
        m_stmt = std::exchange(o.m_stmt, nullptr);
        m_kind = o.m_kind;
        m_slot = std::exchange(o.m_slot, nullptr);
    }
    return *this;
}

bool Connection::Statement::step() {
    int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // The error is read before the reset, which ends the failed run. Both paths throw, so nothing
    // follows the block.
    try {
        m_conn->raiseError(m_kind);
    } catch (...) {
        sqlite3_reset(m_stmt);
        throw;
    }
}

// Lowers the slot's count but finalizes the statement instead of giving it back. Both pointers are
// cleared, so the destructor has nothing left to do.
void Connection::Statement::release() {
    if (m_slot) --std::exchange(m_slot, nullptr)->inUse;
    if (m_stmt) sqlite3_finalize(std::exchange(m_stmt, nullptr));
}

}  // namespace korva::platform::db
