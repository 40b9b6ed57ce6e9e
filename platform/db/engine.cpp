// The engine's online copy and quick check, and the bare connection.
#include "platform/db/engine.h"

#include <sqlite3.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <set>
#include <vector>

#include "platform/db/errors.h"
#include "platform/db/internal/collation.h"
#include "platform/db/internal/held_folder.h"
#include "platform/db/sql.h"
#include "platform/fs/folder_handle.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"

namespace korva::platform::db {

namespace {

// How long a bare connection waits for another writer before its statement fails.
constexpr int kBusyWaitMs = 5000;

// An engine handle closed when it goes; with the folder it names its file through, which
// stays open as long as it does.
struct Handle {
    // May be set even after a failed open, because the engine returns a handle to carry the error
    // message; the destructor closes that one as well.
    sqlite3* db = nullptr;
    // Filled by openHandleIn and left closed by openHandle. As a member it is destroyed after the
    // destructor's body, so the folder is still open while the engine closes its file.
    fs::FolderHandle folder;
    Handle() = default;
    // A copy would close the same engine handle a second time.
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() {
        if (db) sqlite3_close(db);
    }
};

// Opens a file by its path into h. On failure it returns false with the path and the engine's
// message in error; a null handle means that there was no memory even for the handle.
bool openHandle(const std::string& path, int flags, Handle& h, std::string& error) {
    if (sqlite3_open_v2(path.c_str(), &h.db, flags, nullptr) != SQLITE_OK) {
        error = path + ": " + (h.db ? sqlite3_errmsg(h.db) : "sin memoria");
        return false;
    }
    sqlite3_busy_timeout(h.db, kBusyWaitMs);
    return true;
}

// The same for the file `name` of an open folder, never through a link (held_folder.h).
bool openHandleIn(const fs::FolderHandle& folder, const std::string& name, int flags, Handle& h,
                  std::string& error) {
    // The readable path is for messages; the engine is given a name that goes through the folder's
    // descriptor.
    const std::string shown = folder.pathOf(name);
    // The handle keeps its own duplicate, so it does not matter when the caller closes the folder.
    h.folder = folder.duplicate();
    // The name must be a single component: a slash could lead out of the folder held open. A
    // folder that is not open is reported as EBADF, a bad name as EINVAL.
    if (!h.folder.isOpen() || name.empty() || name.find('/') != std::string::npos) {
        error = shown + ": " + std::strerror(h.folder.isOpen() ? EINVAL : EBADF);
        return false;
    }
    if (sqlite3_open_v2(nameInHeldFolder(h.folder.fd(), name).c_str(), &h.db,
                        flags | SQLITE_OPEN_NOFOLLOW, heldFolderVfs()) != SQLITE_OK) {
        error = shown + ": " + (h.db ? sqlite3_errmsg(h.db) : "sin memoria");
        return false;
    }
    sqlite3_busy_timeout(h.db, kBusyWaitMs);
    return true;
}

// The first column of the first row of a query, when there is one.
bool firstText(sqlite3* db, const std::string& sql, std::string& value) {
    // Stays null when the statement cannot be prepared, and sqlite3_finalize accepts null, so
    // there is one way out. A failed query and one without rows both return false; a NULL in the
    // first column returns true with an empty text.
    sqlite3_stmt* st = nullptr;
    bool found = false;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(st, 0);
        // Copied here because the engine's text does not outlive the statement.
        value = text ? reinterpret_cast<const char*>(text) : "";
        found = true;
    }
    sqlite3_finalize(st);
    return found;
}

// Marked as not returning, which lets a function such as BareStatement::step end with this call
// and no return value.
[[noreturn]] void raiseEngine(sqlite3* db) { raise(jet::ReservedError, sqlite3_errmsg(db)); }

}  // namespace

namespace {
// Copies the whole source over the database already open in `to`, through the engine's backup
// interface, so that a source in use by others is still copied as one consistent state.
bool copyInto(const std::string& source, Handle& to, int waitMs, std::string& error) {
    Handle from;
    if (!openHandle(source, SQLITE_OPEN_READONLY, from, error)) return false;
    sqlite3_backup* copy = sqlite3_backup_init(to.db, "main", from.db, "main");
    if (!copy) {
        // When a backup cannot start, the engine leaves the reason in the destination's
        // connection, not in the source's.
        error = sqlite3_errmsg(to.db);
        return false;
    }
    int rc;
    for (int attempt = 0;; ++attempt) {
        // -1 asks for all remaining pages in one step, so the source is not released halfway
        // through.
        rc = sqlite3_backup_step(copy, -1);
        // A busy or locked database is tried again after 100 ms, waitMs / 100 times at most. With
        // waitMs 250 that is three steps with two pauses; below 100 there is a single step. Other
        // results end the loop at once.
        if ((rc != SQLITE_BUSY && rc != SQLITE_LOCKED) || attempt >= waitMs / 100) break;
        sqlite3_sleep(100);
    }
    // Needed after failure as well, since it frees the backup and gives up an unfinished copy. The
    // step's own result stays in rc, and the message is made from that code.
    sqlite3_backup_finish(copy);
    // SQLITE_DONE is the one result that says all pages are across.
    if (rc != SQLITE_DONE) {
        error = source + ": " + sqlite3_errstr(rc);
        return false;
    }
    return true;
}
}  // namespace

// Creates the destination if it does not exist; the contents of an existing database there are
// replaced by the source's.
bool copyDatabaseFile(const std::string& source, const std::string& destination, int waitMs,
                      std::string& error) {
    Handle to;
    return openHandle(destination, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, to, error) &&
           copyInto(source, to, waitMs, error);
}

// Opens without the create flag, so the file must already be in the folder. The engine takes an
// empty file as an empty database.
bool copyDatabaseInto(const std::string& source, const fs::FolderHandle& folder,
                      const std::string& name, int waitMs, std::string& error) {
    Handle to;
    return openHandleIn(folder, name, SQLITE_OPEN_READWRITE, to, error) &&
           copyInto(source, to, waitMs, error);
}

// False covers a file that cannot be opened, a check that cannot run and a check that finds
// damage; the caller cannot tell them apart.
bool passesQuickCheck(const std::string& path) {
    Handle h;
    std::string error, result;
    if (!openHandle(path, SQLITE_OPEN_READONLY, h, error)) return false;
    // The check compares index entries, so the collations the indexes name must be known to this
    // connection first.
    registerCollations(h.db, sqlite3_create_collation_v2);
    // A sound database gives the single row "ok"; otherwise the first row describes a problem.
    return firstText(h.db, "PRAGMA quick_check", result) && result == "ok";
}

// Names the tables that hold at least one row. A file that cannot be opened gives an empty set,
// the same answer as a database without rows.
std::set<std::string> tablesWithRows(const std::string& path) {
    std::set<std::string> tables;
    Handle h;
    std::string error;
    if (!openHandle(path, SQLITE_OPEN_READONLY, h, error)) return tables;
    std::vector<std::string> names;
    sqlite3_stmt* st = nullptr;
    // An underscore in LIKE stands for any character, so it is escaped with "!" to leave out just
    // the names that begin with "sqlite_".
    if (sqlite3_prepare_v2(h.db,
                           "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE "
                           "'sqlite!_%' ESCAPE '!'",
                           -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW)
            names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    for (const auto& name : names) {
        std::string quoted;
        // A quote inside a name is doubled, so a table called a"b is written as "a""b" in the
        // query.
        for (char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        std::string one;
        // Stops at the first row, so a large table costs no more than a small one. A table whose
        // query fails is left out like an empty one.
        if (firstText(h.db, "SELECT 1 FROM \"" + quoted + "\" LIMIT 1", one)) tables.insert(name);
    }
    return tables;
}

namespace {

// A path as the file name of an engine URI, every byte but the plain ones escaped.
std::string uriOf(const std::string& path) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out = "file:";
    // Unsigned, so that bytes above 127 are valid arguments for isalnum and give the right index
    // in the shifts below.
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // Two hexadecimal digits, high half first: a space, 0x20, becomes %20. Left as they
            // are, "?" or "#" would end the path and "%" would begin an escape, so "/a b?" is
            // written as "file:/a%20b%3F".
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    // Read as the platform's file system reads a path, whatever the database's own.
    return out + "?mode=ro&vfs=unix";
}

void run(sqlite3* db, const std::string& sql) {
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        raise(jet::ReservedError, sqlite3_errmsg(db));
}

// The rows of a query, each column as text.
std::vector<std::vector<std::string>> rowsOf(sqlite3* db, const std::string& sql) {
    std::vector<std::vector<std::string>> rows;
    sqlite3_stmt* st = nullptr;
    // A statement that fails to prepare is null, so there is nothing to finalize before raising.
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
        raise(jet::ReservedError, sqlite3_errmsg(db));
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
            const unsigned char* text = sqlite3_column_text(st, i);
            // NULL and the empty text become the same here, so callers cannot tell them apart.
            row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        }
        rows.push_back(std::move(row));
    }
    // Finalized before the check below, so that a failed query does not leave its statement behind
    // when the error is raised; the connection still holds the message of the failed step.
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) raise(jet::ReservedError, sqlite3_errmsg(db));
    return rows;
}

// One row of the schema table. For an index or a trigger, table is the table it belongs to; sql is
// the text it was created with, which replaceDefinitions compares and runs again.
struct SchemaObject {
    std::string type, name, table, sql;
};

// What a schema defines, in the order it was made (the engine's own objects left out).
std::vector<SchemaObject> objectsOf(sqlite3* db, const std::string& schema) {
    std::vector<SchemaObject> out;
    // The indexes the engine makes for PRIMARY KEY and UNIQUE have no SQL and are skipped; they
    // come back with their table. Creation order lets the definitions be run again in the sequence
    // in which they were first made.
    for (auto& r : rowsOf(db, "SELECT type, name, tbl_name, sql FROM " + schema +
                                  ".sqlite_schema WHERE sql IS NOT NULL AND name NOT LIKE "
                                  "'sqlite!_%' ESCAPE '!' ORDER BY rowid"))
        out.push_back({r[0], r[1], r[2], r[3]});
    return out;
}

bool hasTable(sqlite3* db, const std::string& schema, const std::string& table) {
    return !rowsOf(db, "SELECT 1 FROM " + schema +
                           ".sqlite_schema WHERE type = 'table' AND name = " + sqlText(table) +
                           " COLLATE NOCASE")
                .empty();
}

// The rows of the mark table of a schema as one text; empty when it has none.
std::string markOf(sqlite3* db, const std::string& schema, const std::string& table) {
    // A missing table would make the query below raise, so it is answered with an empty mark; a
    // mark table without rows gives the same.
    if (!hasTable(db, schema, table)) return {};
    std::string mark;
    // Each value ends with a line break, so that "a", "bc" and "ab", "c" do not run together into
    // equal marks.
    for (const auto& row : rowsOf(db, "SELECT * FROM " + schema + "." + sqlName(table)))
        for (const auto& v : row) mark += v + '\n';
    return mark;
}

std::vector<std::string> columnsOf(sqlite3* db, const std::string& schema,
                                   const std::string& table) {
    std::vector<std::string> names;
    for (const auto& r : rowsOf(db, "PRAGMA " + schema + ".table_info(" + sqlName(table) + ")"))
        names.push_back(r[1]);
    return names;
}

// Makes the database's definitions the model's (attached as kv_modelo), inside the open write
// transaction.
void replaceDefinitions(sqlite3* db, const std::set<std::string>& kept) {
    // Both lists are read before anything changes; mine goes on describing the database as it was,
    // even after the drops below.
    const auto mine = objectsOf(db, "main"), model = objectsOf(db, "kv_modelo");
    // Expects the names in kept to be in capitals already, as refreshDefinitions puts them.
    auto isKept = [&](const std::string& table) { return kept.count(text::UCase(table)) > 0; };
    // What depends on tables goes first, then the tables whose rows are the model's.
    for (const char* type : {"view", "trigger"})
        for (const auto& o : mine)
            if (o.type == type)
                run(db, "DROP " + text::UCase(type) + " IF EXISTS main." + sqlName(o.name));
    for (const auto& o : mine)
        if (o.type == "table" && !isKept(o.name))
            run(db, "DROP TABLE IF EXISTS main." + sqlName(o.name));
    // Finds a table's definition as it was before the refresh, or null when the database did not
    // have it.
    auto definitionOf = [&](const std::string& table) -> const SchemaObject* {
        for (const auto& o : mine)
            if (o.type == "table" && text::EqualsNoCase(o.name, table)) return &o;
        return nullptr;
    };
    for (const auto& o : model) {
        if (o.type != "table") continue;
        // A table that is not kept was dropped above; it is made anew and filled with the model's
        // rows. SELECT * fits because the new table comes from the very definition of the one it
        // reads.
        if (!isKept(o.name)) {
            run(db, o.sql);
            run(db, "INSERT INTO main." + sqlName(o.name) + " SELECT * FROM kv_modelo." +
                        sqlName(o.name));
            continue;
        }
        const SchemaObject* own = definitionOf(o.name);
        // A kept table that the database lacks is made empty: its rows belong to the database, so
        // the model's are not brought along.
        if (!own) {
            run(db, o.sql);
        } else if (own->sql != o.sql) {
            // Made again as the model has it, with the rows of the columns both have.
            const std::string before = "kv_anterior";
            // Moving the old table aside frees its name for the new definition. Its indexes go
            // with it and disappear when it is dropped, so they are made again at the end.
            run(db, "ALTER TABLE main." + sqlName(own->name) + " RENAME TO " + before);
            run(db, o.sql);
            const auto old = columnsOf(db, "main", before);
            std::string list;
            // Collects the columns present on both sides. With old columns A, B and new ones A, C
            // the list is A: B's values go with the old table and C takes its default.
            for (const auto& c : columnsOf(db, "main", o.name))
                for (const auto& b : old)
                    if (text::EqualsNoCase(b, c)) list += (list.empty() ? "" : ", ") + sqlName(c);
            // With no column in common there is nothing to carry over, and an empty list would not
            // be valid SQL.
            if (!list.empty())
                run(db, "INSERT INTO main." + sqlName(o.name) + " (" + list + ") SELECT " + list +
                            " FROM main." + before);
            run(db, "DROP TABLE main." + before);
        }
    }
    // Read again because the tables have changed: indexes of kept tables that were not rebuilt are
    // still there, those of dropped and rebuilt tables are not.
    const auto now = objectsOf(db, "main");
    auto has = [&](const std::string& name) {
        for (const auto& o : now)
            if (text::EqualsNoCase(o.name, name)) return true;
        return false;
    };
    // Comes after all the tables, since these objects refer to them. What already exists under the
    // same name is left as it stands.
    for (const char* type : {"index", "trigger", "view"})
        for (const auto& o : model)
            if (o.type == type && !has(o.name)) run(db, o.sql);
}

}  // namespace

// Attaches the model read-only, compares the mark tables and, if they differ, replaces the
// definitions in one transaction. Tables named in kept hold on to their own rows. Errors do not
// leave as exceptions: they give Refresh::Failed with the path and the reason in error.
Refresh refreshDefinitions(const fs::FolderHandle& folder, const std::string& name,
                           const std::string& model, const std::vector<std::string>& kept,
                           const std::string& markTable, int waitMs, std::string& error,
                           bool unmarkedToo) {
    const std::string path = folder.pathOf(name);
    Handle h;
    // The URI flag lets the ATTACH below read the model's name as a URI with its read-only mode.
    if (!openHandleIn(folder, name, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, h, error))
        return Refresh::Failed;
    // Replaces the default wait set on opening with the caller's.
    sqlite3_busy_timeout(h.db, waitMs);
    registerCollations(h.db, sqlite3_create_collation_v2);
    std::set<std::string> keptNames;
    for (const auto& t : kept) keptNames.insert(text::UCase(t));
    // Tells the handler below whether a transaction is open and has to be rolled back.
    bool begun = false;
    Refresh done = Refresh::Unchanged;
    try {
        sqlite3_stmt* attach = nullptr;
        const std::string uri = uriOf(model);
        // The URI is bound as a parameter, so a quote in the path needs no treatment of its own.
        if (sqlite3_prepare_v2(h.db, "ATTACH DATABASE ? AS kv_modelo", -1, &attach, nullptr) !=
            SQLITE_OK)
            raise(jet::ReservedError, sqlite3_errmsg(h.db));
        sqlite3_bind_text(attach, 1, uri.c_str(), -1, SQLITE_TRANSIENT);
        const int rc = sqlite3_step(attach);
        sqlite3_finalize(attach);
        if (rc != SQLITE_DONE) raise(jet::ReservedError, model + ": " + sqlite3_errmsg(h.db));
        // Marks that agree need no write lock; the marks are read again once it is held:
        // another program may have brought the definitions meanwhile.
        auto differ = [&] {
            // A model without a mark counts as different, so a refresh from such a model cannot be
            // skipped by this test.
            const std::string modelMark = markOf(h.db, "kv_modelo", markTable);
            return modelMark.empty() || markOf(h.db, "main", markTable) != modelMark;
        };
        if (differ()) {
            // Takes the write lock at once, not at the first change, so no other writer can alter
            // the marks between the second comparison and the commit.
            run(h.db, "BEGIN IMMEDIATE");
            begun = true;
            // Only a database made from the model has its mark table: the tables of any
            // other are never replaced, whatever it is.
            if (!unmarkedToo && !hasTable(h.db, "main", markTable)) {
                done = Refresh::NotFromModel;
            } else if (differ()) {
                replaceDefinitions(h.db, keptNames);
                done = Refresh::Brought;
            }
            // If another program brought the definitions in the meantime, done is still Unchanged
            // and the commit ends a transaction that changed nothing.
            run(h.db, done == Refresh::NotFromModel ? "ROLLBACK" : "COMMIT");
            begun = false;
        }
    } catch (const std::exception& e) {
        // Calls the engine directly because run() raises on failure, and an exception here would
        // escape the function.
        if (begun) sqlite3_exec(h.db, "ROLLBACK", nullptr, nullptr, nullptr);
        error = path + ": " + e.what();
        return Refresh::Failed;
    }
    return done;
}

BareConnection::BareConnection(const std::string& path, Mode mode) {
    const int flags = mode == ReadOnly    ? SQLITE_OPEN_READONLY
                      : mode == ReadWrite ? SQLITE_OPEN_READWRITE
                                          : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    // A constructor that raises gets no destructor call, so a failed open has to close the handle
    // itself, after the message has been copied out of it.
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

// The statement returned owns the prepared one and finalizes it. It must go before the connection
// does, because sqlite3_close refuses while statements remain.
BareStatement BareConnection::prepare(const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) raiseEngine(m_db);
    return BareStatement(m_db, st);
}

BareStatement::BareStatement(BareStatement&& other) noexcept
    : m_db(other.m_db), m_stmt(other.m_stmt) {
    // Leaves the moved-from object with null, which its destructor may finalize without effect;
    // otherwise the statement would be finalized twice.
    other.m_stmt = nullptr;
}

BareStatement::~BareStatement() { sqlite3_finalize(m_stmt); }

// Parameters are numbered from 1, whereas the columns of a result are numbered from 0.
void BareStatement::bind(int index, int64_t value) { sqlite3_bind_int64(m_stmt, index, value); }

void BareStatement::bind(int index, std::string_view value) {
    // The length is passed along, so the view need not end in a NUL; the engine makes its own copy
    // of the bytes.
    sqlite3_bind_text(m_stmt, index, value.data(), static_cast<int>(value.size()),
                      SQLITE_TRANSIENT);
}

void BareStatement::bindUncopied(int index, std::string_view value) {
    // The engine keeps the pointer and makes no copy, which spares large values. The caller must
    // keep the bytes unchanged until the parameter is bound again or the statement is gone.
    sqlite3_bind_text(m_stmt, index, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
}

// True means that a row is ready to be read, false that there are no more; anything else raises
// the engine's message.
bool BareStatement::step() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    raiseEngine(m_db);
}

// Makes the statement ready to run again and keeps its bound values. The result is not looked at,
// since it only repeats the error of the last step.
void BareStatement::reset() { sqlite3_reset(m_stmt); }

int BareStatement::columnCount() const { return sqlite3_column_count(m_stmt); }

const char* BareStatement::columnName(int column) const {
    return sqlite3_column_name(m_stmt, column);
}

// The pointer belongs to the engine and holds until the next step, the reset or the end of the
// statement. NULL is given as an empty text.
const char* BareStatement::columnText(int column) {
    const unsigned char* text = sqlite3_column_text(m_stmt, column);
    return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace korva::platform::db
