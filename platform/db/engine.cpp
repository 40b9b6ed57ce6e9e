// The engine's online copy and quick check, and the bare connection.
#include "platform/db/engine.h"

#include <sqlite3.h>

#include <vector>

#include "platform/db/errors.h"
#include "platform/db/internal/collation.h"
#include "platform/runtime/runtime_error.h"

namespace korva::platform::db {

namespace {

// How long a bare connection waits for another writer before its statement fails.
constexpr int kBusyWaitMs = 5000;

// An engine handle closed when it goes.
struct Handle {
    sqlite3* db = nullptr;
    Handle() = default;
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() {
        if (db) sqlite3_close(db);
    }
};

bool openHandle(const std::string& path, int flags, Handle& h, std::string& error) {
    if (sqlite3_open_v2(path.c_str(), &h.db, flags, nullptr) != SQLITE_OK) {
        error = path + ": " + (h.db ? sqlite3_errmsg(h.db) : "sin memoria");
        return false;
    }
    sqlite3_busy_timeout(h.db, kBusyWaitMs);
    return true;
}

// The first column of the first row of a query, when there is one.
bool firstText(sqlite3* db, const std::string& sql, std::string& value) {
    sqlite3_stmt* st = nullptr;
    bool found = false;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(st, 0);
        value = text ? reinterpret_cast<const char*>(text) : "";
        found = true;
    }
    sqlite3_finalize(st);
    return found;
}

[[noreturn]] void raiseEngine(sqlite3* db) { raise(jet::ReservedError, sqlite3_errmsg(db)); }

}  // namespace

bool copyDatabaseFile(const std::string& source, const std::string& destination, int waitMs,
                      std::string& error) {
    Handle from, to;
    if (!openHandle(source, SQLITE_OPEN_READONLY, from, error)) return false;
    if (!openHandle(destination, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, to, error))
        return false;
    sqlite3_backup* copy = sqlite3_backup_init(to.db, "main", from.db, "main");
    if (!copy) {
        error = sqlite3_errmsg(to.db);
        return false;
    }
    int rc;
    for (int attempt = 0;; ++attempt) {
        rc = sqlite3_backup_step(copy, -1);
        if ((rc != SQLITE_BUSY && rc != SQLITE_LOCKED) || attempt >= waitMs / 100) break;
        sqlite3_sleep(100);
    }
    sqlite3_backup_finish(copy);
    if (rc != SQLITE_DONE) {
        error = source + ": " + sqlite3_errstr(rc);
        return false;
    }
    return true;
}

bool passesQuickCheck(const std::string& path) {
    Handle h;
    std::string error, result;
    if (!openHandle(path, SQLITE_OPEN_READONLY, h, error)) return false;
    registerCollations(h.db, sqlite3_create_collation_v2);
    return firstText(h.db, "PRAGMA quick_check", result) && result == "ok";
}

std::set<std::string> tablesWithRows(const std::string& path) {
    std::set<std::string> tables;
    Handle h;
    std::string error;
    if (!openHandle(path, SQLITE_OPEN_READONLY, h, error)) return tables;
    std::vector<std::string> names;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h.db,
                           "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE "
                           "'sqlite!_%' ESCAPE '!'",
                           -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW)
            names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    for (const auto& name : names) {
        std::string quoted;
        for (char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        std::string one;
        if (firstText(h.db, "SELECT 1 FROM \"" + quoted + "\" LIMIT 1", one)) tables.insert(name);
    }
    return tables;
}

BareConnection::BareConnection(const std::string& path, Mode mode) {
    const int flags = mode == ReadOnly    ? SQLITE_OPEN_READONLY
                      : mode == ReadWrite ? SQLITE_OPEN_READWRITE
                                          : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr) != SQLITE_OK) {
        std::string message = path + ": " + (m_db ? sqlite3_errmsg(m_db) : "sin memoria");
        if (m_db) sqlite3_close(m_db);
        m_db = nullptr;
        raise(jet::CannotOpen, message);
    }
    sqlite3_busy_timeout(m_db, kBusyWaitMs);
    registerCollations(m_db, sqlite3_create_collation_v2);
}

BareConnection::~BareConnection() {
    if (m_db) sqlite3_close(m_db);
}

void BareConnection::exec(const std::string& sql) {
    if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) raiseEngine(m_db);
}

BareStatement BareConnection::prepare(const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) raiseEngine(m_db);
    return BareStatement(m_db, st);
}

BareStatement::BareStatement(BareStatement&& other) noexcept
    : m_db(other.m_db), m_stmt(other.m_stmt) {
    other.m_stmt = nullptr;
}

BareStatement::~BareStatement() { sqlite3_finalize(m_stmt); }

void BareStatement::bind(int index, int64_t value) { sqlite3_bind_int64(m_stmt, index, value); }

void BareStatement::bind(int index, std::string_view value) {
    sqlite3_bind_text(m_stmt, index, value.data(), static_cast<int>(value.size()),
                      SQLITE_TRANSIENT);
}

void BareStatement::bindUncopied(int index, std::string_view value) {
    sqlite3_bind_text(m_stmt, index, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
}

bool BareStatement::step() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    raiseEngine(m_db);
}

void BareStatement::reset() { sqlite3_reset(m_stmt); }

int BareStatement::columnCount() const { return sqlite3_column_count(m_stmt); }

const char* BareStatement::columnName(int column) const {
    return sqlite3_column_name(m_stmt, column);
}

const char* BareStatement::columnText(int column) {
    const unsigned char* text = sqlite3_column_text(m_stmt, column);
    return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace korva::platform::db
