#pragma once
// The open connection behind a Database, shared with its recordsets and query definitions:
// the engine handle, the file lock, a cache of prepared statements and the mapping of engine
// failures to the database failure numbers. Not for use outside platform/db.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/db/internal/sqlscan.h"
#include "platform/fs/lock.h"

struct sqlite3;
struct sqlite3_stmt;

namespace korva::platform::db {

// Something that holds statements of a connection and lets go of them when it closes.
class StatementOwner {
public:
    virtual void releaseStatements() = 0;

protected:
    ~StatementOwner() = default;
};

class Connection {
    // The prepared copies of one statement text that are not in use, and how many are.
    struct Slot {
        std::vector<sqlite3_stmt*> free;
        sqlscan::Kind kind = sqlscan::Kind::Unknown;
        int inUse = 0;
    };

public:
    Connection(sqlite3* db, std::string path, bool exclusive, bool readOnly, fs::FileLock lock);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool isOpen() const { return m_db != nullptr; }
    // The engine handle; "object invalid" once the connection is closed.
    sqlite3* handle() const;
    const std::string& path() const { return m_path; }
    bool exclusive() const { return m_exclusive; }
    bool readOnly() const { return m_readOnly; }
    void close();
    // Something that the connection keeps until it closes (its share of a cache, the folder
    // its file is opened through).
    void holdWhileOpen(std::shared_ptr<void> held) { m_held = std::move(held); }

    // A prepared statement, taken from the cache for the time it is used.
    class Statement {
    public:
        Statement() = default;
        Statement(Connection* conn, sqlite3_stmt* stmt, sqlscan::Kind kind, Slot* slot);
        ~Statement();
        Statement(Statement&& o) noexcept;
        Statement& operator=(Statement&& o) noexcept;
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;

        sqlite3_stmt* get() const { return m_stmt; }
        sqlscan::Kind kind() const { return m_kind; }
        explicit operator bool() const { return m_stmt != nullptr; }
        // One step: true for a row, false when done; an engine failure is raised.
        bool step();
        // Finalizes the statement now (the connection is closing).
        void release();

    private:
        Connection* m_conn = nullptr;
        sqlite3_stmt* m_stmt = nullptr;
        sqlscan::Kind m_kind = sqlscan::Kind::Unknown;
        Slot* m_slot = nullptr;  // where it goes back; none when it is not kept
    };

    // Prepares one statement. A condition that compares with NULL is refused, and table
    // definitions get the layer's text and amount rules (sqlscan::rewriteDefinitions).
    // With `cache` the statement goes back to the cache after use. A text of several
    // statements is refused, unless `more` is given: then it is set and no statement comes back.
    Statement prepare(const std::string& sql, bool cache = true, bool* more = nullptr);
    // Runs a statement of the layer's own that takes no values.
    void run(const std::string& sql);

    [[noreturn]] void raiseError(sqlscan::Kind kind) const;
    int64_t changes() const;

    void addOwner(StatementOwner* owner) { m_owners.insert(owner); }
    void removeOwner(StatementOwner* owner) { m_owners.erase(owner); }

    int transactionDepth = 0;

private:
    void giveBack(sqlite3_stmt* stmt, Slot* slot);
    // Finalizes the kept statements of every text that has none in use.
    void trimCache();

    sqlite3* m_db;
    std::string m_path;
    bool m_exclusive;
    bool m_readOnly;
    fs::FileLock m_lock;
    std::unordered_map<std::string, Slot> m_cache;  // nodes stay put while a slot is in use
    size_t m_cached = 0;
    std::unordered_set<StatementOwner*> m_owners;
    std::shared_ptr<void> m_held;
};

}  // namespace korva::platform::db
