#pragma once
// What works on database files beneath the Jet layer: the engine's online copy and quick
// check, the tables that hold rows, and a bare connection to the engine itself (none of the
// layer's locks, conversions or checks) for programs that measure the layer against it.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace korva::platform::fs {
class FolderHandle;
}

namespace korva::platform::db {

// Copies every page of `source` into `destination` (created when missing) in one step, so
// that the copy is one consistent state of the source while other programs read or write
// it; a writer of the source is waited for up to `waitMs`. False, with the reason in
// `error`, when the copy fails.
bool copyDatabaseFile(const std::string& source, const std::string& destination, int waitMs,
                      std::string& error);
// The same into the file `name` of an open folder, which must be there (made by
// FolderHandle::createHidden, say) and is never reached through a link (OpenDatabaseIn).
bool copyDatabaseInto(const std::string& source, const fs::FolderHandle& folder,
                      const std::string& name, int waitMs, std::string& error);
// Whether the file opens and passes the engine's quick check (its indexes are ordered by
// the layer's collations, which the check uses).
bool passesQuickCheck(const std::string& path);
// The tables of a database file that hold at least one row; none when it cannot be read.
std::set<std::string> tablesWithRows(const std::string& path);

// What bringing a database's definitions to its model's did.
enum class Refresh {
    Unchanged,     // the marks agree: nothing was to be done
    Brought,       // the definitions are the model's now
    NotFromModel,  // the database has no mark table, so it was not made from the model:
                   // nothing was done
    Failed,        // it could not be done; the database is as it was
};

// Brings the definitions of the database file `name` of the open folder `folder` (opened as
// OpenDatabaseIn opens it, never through a link) to those of the file `model` (which is only
// read), as the engine stores them, in one write transaction that waits for other writers up
// to `waitMs`: its views, and its tables with their indexes and triggers, become the model's,
// with the model's rows. A table named in `kept` (without regard to case) keeps its rows: one
// the database lacks is made as the model has it, one whose definition differs is made again
// as the model has it with the rows of the columns both have, and one the model lacks stays as
// it is. Nothing is done while the table `markTable` holds the same rows in both, nor, inside
// the transaction, when the database has no table `markTable` at all (unless `unmarkedToo`,
// for a database the caller has just made from another version of the model). The reason of
// a failure in `error`.
Refresh refreshDefinitions(const fs::FolderHandle& folder, const std::string& name,
                           const std::string& model, const std::vector<std::string>& kept,
                           const std::string& markTable, int waitMs, std::string& error,
                           bool unmarkedToo = false);

class BareStatement;

// A connection to the engine with the layer's collations registered and nothing else.
// Failures raise CannotOpen or the statement's own engine message.
class BareConnection {
public:
    enum Mode { ReadOnly, ReadWrite, Create };
    BareConnection(const std::string& path, Mode mode);
    ~BareConnection();
    BareConnection(const BareConnection&) = delete;
    BareConnection& operator=(const BareConnection&) = delete;

    // Runs one or more statements.
    void exec(const std::string& sql);
    BareStatement prepare(const std::string& sql);

private:
    sqlite3* m_db = nullptr;
};

// One prepared statement of a bare connection; bound values are 1-based.
class BareStatement {
public:
    BareStatement(BareStatement&& other) noexcept;
    BareStatement& operator=(BareStatement&&) = delete;
    ~BareStatement();

    void bind(int index, int64_t value);
    // The text is copied.
    void bind(int index, std::string_view value);
    // The text is not copied: it must stay unchanged until the statement is reset.
    void bindUncopied(int index, std::string_view value);
    // Steps to the next row: false when there is none left. A failed step raises.
    bool step();
    // Back to before the first row, the bound values kept.
    void reset();
    int columnCount() const;
    const char* columnName(int column) const;
    // The column of the current row as text; empty for NULL.
    const char* columnText(int column);

private:
    friend class BareConnection;
    BareStatement(sqlite3* db, sqlite3_stmt* stmt) : m_db(db), m_stmt(stmt) {}
    sqlite3* m_db;
    sqlite3_stmt* m_stmt;
};

}  // namespace korva::platform::db
