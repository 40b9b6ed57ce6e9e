#include "platform/db/database.h"

#include <fcntl.h>
#include <sched.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <map>
#include <mutex>

#include "platform/db/errors.h"
#include "platform/db/internal/collation.h"
#include "platform/db/internal/connection.h"
#include "platform/db/internal/cursor.h"
#include "platform/db/internal/held_folder.h"
#include "platform/db/internal/sqlscan.h"
#include "platform/db/recordset.h"
#include "platform/db/sql.h"
#include "platform/fs/data_folder.h"
#include "platform/fs/folder_handle.h"
#include "platform/fs/path_check.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"

namespace korva::platform::db {

namespace {

// Where stored queries that are not views (parameter and action queries) are kept.
constexpr const char* kQueryTable = "MSysQueries";
// The file's mark as one of this system's databases.
constexpr int kApplicationId = 0x4B565830;
// How long a statement, or the start of a write transaction, waits for another
// connection's write to finish before it reports the database as locked.
constexpr int kBusyMilliseconds = 15000;
// The file pages a connection keeps in memory, in KiB: room for the indexes that a list of
// 100,000 declarants walks to place a record, so that moving through it or searching it does
// not read the same pages from the file again at every step (the engine keeps 2 MiB unless
// told otherwise; only pages read take memory).
constexpr int kPageCacheKiB = 8192;

// Waits out another connection's lock in short, even steps: the engine's own time-out sleeps
// longer and longer, so that one writer among many kept waiting can lose every turn to the
// others until it times out. The first tries come at once, then every millisecond or two.
int waitBusy(void*, int attempt) {
    if (attempt < 10) {
        ::sched_yield();
        return 1;
    }
    struct timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    static thread_local struct timespec started {};
    if (attempt == 10) started = now;
    const int64_t waited =
        (now.tv_sec - started.tv_sec) * 1000 + (now.tv_nsec - started.tv_nsec) / 1000000;
    if (waited >= kBusyMilliseconds) return 0;
    sqlite3_sleep(1 + attempt % 2);
    return 1;
}

bool fileExists(const std::string& path, bool& isDirectory, off_t& size) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    isDirectory = S_ISDIR(st.st_mode);
    size = st.st_size;
    return true;
}

// Runs an action statement; its changed rows when it changes rows, else 0.
int64_t runAction(Connection& conn, Connection::Statement& st, const Bindings& values) {
    if (st.kind() == sqlscan::Kind::Select && sqlite3_column_count(st.get()) > 0)
        raiseDb(jet::SelectInExecute);
    bindAll(st.get(), values);
    while (st.step()) {
    }
    switch (st.kind()) {
        case sqlscan::Kind::Insert:
        case sqlscan::Kind::Update:
        case sqlscan::Kind::Delete:
            return conn.changes();
        default:
            return 0;
    }
}

// The first text column of every row of a query with one bound text.
std::vector<std::string> texts(Connection& conn, const std::string& sql,
                               const std::string& arg = {}) {
    auto st = conn.prepare(sql, true);
    if (sqlite3_bind_parameter_count(st.get()) > 0)
        sqlite3_bind_text(st.get(), 1, arg.data(), static_cast<int>(arg.size()), SQLITE_TRANSIENT);
    std::vector<std::string> out;
    while (st.step()) {
        const unsigned char* p = sqlite3_column_text(st.get(), 0);
        out.emplace_back(p ? reinterpret_cast<const char*>(p) : "");
    }
    return out;
}

std::string first(const std::vector<std::string>& v) { return v.empty() ? std::string() : v[0]; }

// The name of a table or view as the database spells it, or "".
std::string schemaName(Connection& conn, const std::string& type, const std::string& name) {
    return first(texts(
        conn,
        "SELECT name FROM sqlite_schema WHERE type = '" + type + "' AND name = ? COLLATE NOCASE_ES",
        sqlscan::plainName(name)));
}

bool hasQueryTable(Connection& conn) { return !schemaName(conn, "table", kQueryTable).empty(); }

// The stored text query of that name: {name, text}, or empty names when there is none.
std::pair<std::string, std::string> textQuery(Connection& conn, const std::string& name) {
    if (!hasQueryTable(conn)) return {};
    auto st = conn.prepare(
        std::string("SELECT NAME, SQL FROM ") + kQueryTable + " WHERE NAME = ? COLLATE NOCASE_ES",
        true);
    std::string plain = sqlscan::plainName(name);
    sqlite3_bind_text(st.get(), 1, plain.data(), static_cast<int>(plain.size()), SQLITE_TRANSIENT);
    if (!st.step()) return {};
    return {reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0)),
            reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 1))};
}

std::string viewText(Connection& conn, const std::string& view) {
    return sqlscan::viewQuery(
        first(texts(conn, "SELECT sql FROM sqlite_schema WHERE type = 'view' AND name = ?", view)));
}

std::vector<FieldInfo> fieldsOf(const std::vector<ColumnInfo>& cols) {
    std::vector<FieldInfo> out;
    for (const auto& c : cols) out.push_back({c.name, fieldType(c.kind), c.size});
    return out;
}

std::vector<FieldInfo> resultFields(Connection& conn, const std::string& sql) {
    auto st = conn.prepare(sql, true);
    return fieldsOf(describeColumns(st.get(), sqlite3_column_count(st.get())));
}

std::string parameterName(const char* raw) {
    std::string name = raw ? raw : "";
    if (!name.empty() && (name[0] == ':' || name[0] == '@' || name[0] == '$')) name.erase(0, 1);
    return name;
}

[[noreturn]] void raiseOpen(int number, const std::string& name) { raiseDb(number, {name}); }

}  // namespace

// ---------------------------------------------------------------------------------------------

const FieldInfo* findField(const std::vector<FieldInfo>& fields, const std::string& name) {
    std::string plain = sqlscan::plainName(name);
    for (const auto& f : fields) {
        if (text::EqualsNoCase(f.Name, plain)) return &f;
    }
    return nullptr;
}

void QueryDef::SetSQL(const std::string& sql) {
    if (!m_name.empty()) raiseDb(jet::InvalidOperation);
    m_sql = sql;
}

std::vector<std::string> QueryDef::Parameters() const {
    auto st = m_conn->prepare(m_sql, true);
    std::vector<std::string> names;
    for (int i = 1; i <= sqlite3_bind_parameter_count(st.get()); ++i) {
        const char* raw = sqlite3_bind_parameter_name(st.get(), i);
        if (!raw || raw[0] == '?') continue;
        std::string name = parameterName(raw);
        bool seen = std::any_of(names.begin(), names.end(),
                                [&](const std::string& n) { return text::EqualsNoCase(n, name); });
        if (!seen) names.push_back(name);
    }
    return names;
}

void QueryDef::SetParameter(const std::string& name, Variant value) {
    std::string plain = parameterName(sqlscan::plainName(name).c_str());
    auto names = Parameters();
    auto it = std::find_if(names.begin(), names.end(),
                           [&](const std::string& n) { return text::EqualsNoCase(n, plain); });
    if (it == names.end()) raiseDb(jet::ItemNotFound);
    for (auto& [n, v] : m_values) {
        if (text::EqualsNoCase(n, plain)) {
            v = std::move(value);
            return;
        }
    }
    m_values.emplace_back(*it, std::move(value));
}

RecordsetPtr QueryDef::OpenRecordset(int32_t type, int32_t options) const {
    m_conn->handle();
    return std::make_shared<Recordset>(openCursor(m_conn, {m_sql, {}, m_values}, type, options));
}

int64_t QueryDef::Execute() const {
    auto st = m_conn->prepare(m_sql, true);
    return runAction(*m_conn, st, {nullptr, &m_values});
}

std::vector<FieldInfo> QueryDef::Fields() const { return resultFields(*m_conn, m_sql); }

// ---------------------------------------------------------------------------------------------

Database::Database(std::shared_ptr<Connection> conn) : m_conn(std::move(conn)) {}

Database::~Database() = default;

const std::string& Database::Name() const { return m_conn->path(); }
bool Database::IsOpen() const { return m_conn->isOpen(); }
bool Database::Exclusive() const { return m_conn->exclusive(); }
bool Database::Updatable() const { return !m_conn->readOnly(); }
void Database::Close() { m_conn->close(); }

int64_t Database::Execute(const std::string& sql, const std::vector<Variant>& params) {
    Connection& conn = *m_conn;
    m_recordsAffected = 0;
    bool more = false;
    auto st = conn.prepare(sql, true, &more);
    if (!more) return m_recordsAffected = runAction(conn, st, {&params, nullptr});
    if (!params.empty()) raiseDb(jet::InvalidArgument);
    // Several statements: all of them or none.
    conn.run("SAVEPOINT kv_execute");
    int64_t total = 0;
    try {
        for (const auto& piece : sqlscan::splitStatements(sql)) {
            auto one = conn.prepare(piece, false);
            total += runAction(conn, one, {&params, nullptr});
        }
    } catch (...) {
        conn.run("ROLLBACK TO kv_execute");
        conn.run("RELEASE kv_execute");
        throw;
    }
    conn.run("RELEASE kv_execute");
    return m_recordsAffected = total;
}

RecordsetPtr Database::OpenRecordset(const std::string& source, int32_t type, int32_t options,
                                     const std::vector<Variant>& params) {
    Connection& conn = *m_conn;
    conn.handle();
    QueryText query{source, params, {}};
    if (sqlscan::isSingleName(source)) {
        if (auto table = schemaName(conn, "table", source); !table.empty()) {
            query.sql = "SELECT * FROM " + sqlName(table);
        } else if (auto view = schemaName(conn, "view", source); !view.empty()) {
            query.sql = viewText(conn, view);
        } else if (auto stored = textQuery(conn, source); !stored.first.empty()) {
            query.sql = stored.second;
        } else {
            raiseDb(jet::TableNotFound, {sqlscan::plainName(source)});
        }
    }
    return std::make_shared<Recordset>(openCursor(m_conn, std::move(query), type, options));
}

void Database::BeginTrans() {
    Connection& conn = *m_conn;
    // A transaction that may write takes the write lock at its start, waiting its turn: what
    // it reads before its first write (a MAX of a counter, say) cannot change under it, and
    // a second writer waits instead of failing at its first write.
    conn.run(conn.transactionDepth == 0
                 ? std::string(conn.readOnly() ? "BEGIN" : "BEGIN IMMEDIATE")
                 : "SAVEPOINT kv_trans_" + std::to_string(conn.transactionDepth));
    ++conn.transactionDepth;
}

void Database::CommitTrans() {
    Connection& conn = *m_conn;
    conn.handle();
    if (conn.transactionDepth == 0) raiseDb(jet::NoTransaction);
    // A commit that fails (a reference checked at the end, a busy file) leaves the
    // transaction open, to be rolled back.
    conn.run(conn.transactionDepth == 1
                 ? std::string("COMMIT")
                 : "RELEASE kv_trans_" + std::to_string(conn.transactionDepth - 1));
    --conn.transactionDepth;
}

void Database::Rollback() {
    Connection& conn = *m_conn;
    conn.handle();
    if (conn.transactionDepth == 0) raiseDb(jet::NoTransaction);
    --conn.transactionDepth;
    if (conn.transactionDepth == 0) {
        conn.run("ROLLBACK");
    } else {
        std::string name = "kv_trans_" + std::to_string(conn.transactionDepth);
        conn.run("ROLLBACK TO " + name);
        conn.run("RELEASE " + name);
    }
}

std::vector<std::string> Database::TableNames() const {
    return texts(*m_conn,
                 "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE "
                 "'sqlite!_%' ESCAPE '!' ORDER BY name COLLATE NOCASE_ES");
}

std::optional<TableDef> Database::FindTableDef(const std::string& name) const {
    std::string table = schemaName(*m_conn, "table", name);
    if (table.empty()) return std::nullopt;
    return TableDef{table, resultFields(*m_conn, "SELECT * FROM " + sqlName(table))};
}

TableDef Database::TableDefs(const std::string& name) const {
    auto def = FindTableDef(name);
    if (!def) raiseDb(jet::ItemNotFound);
    return *def;
}

std::vector<std::string> Database::QueryNames() const {
    Connection& conn = *m_conn;
    auto names = texts(conn, "SELECT name FROM sqlite_schema WHERE type = 'view'");
    if (hasQueryTable(conn)) {
        auto stored = texts(conn, std::string("SELECT NAME FROM ") + kQueryTable);
        names.insert(names.end(), stored.begin(), stored.end());
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return text::FoldCase(a) < text::FoldCase(b);
    });
    return names;
}

std::optional<QueryDef> Database::FindQueryDef(const std::string& name) const {
    Connection& conn = *m_conn;
    if (auto view = schemaName(conn, "view", name); !view.empty())
        return QueryDef(m_conn, view, viewText(conn, view));
    if (auto stored = textQuery(conn, name); !stored.first.empty())
        return QueryDef(m_conn, stored.first, stored.second);
    return std::nullopt;
}

QueryDef Database::QueryDefs(const std::string& name) const {
    auto def = FindQueryDef(name);
    if (!def) raiseDb(jet::ItemNotFound);
    return *def;
}

QueryDef Database::CreateQueryDef(const std::string& name, const std::string& sql) {
    Connection& conn = *m_conn;
    conn.handle();
    if (name.empty()) return QueryDef(m_conn, "", sql);
    std::string plain = sqlscan::plainName(name);
    if (!schemaName(conn, "table", plain).empty() || FindQueryDef(plain))
        raiseDb(jet::ObjectExists, {plain});
    bool plainSelect;
    {
        auto st = conn.prepare(sql, false);
        plainSelect =
            st.kind() == sqlscan::Kind::Select && sqlite3_bind_parameter_count(st.get()) == 0;
    }
    if (plainSelect) {
        Execute("CREATE VIEW " + sqlName(plain) + " AS " + sql);
    } else {
        Execute(std::string("CREATE TABLE IF NOT EXISTS ") + kQueryTable +
                " (NAME TEXT PRIMARY KEY, SQL TEXT NOT NULL)");
        Execute(std::string("INSERT INTO ") + kQueryTable + " (NAME, SQL) VALUES (?, ?)",
                {Variant(plain), Variant(sql)});
    }
    return QueryDefs(plain);
}

void Database::DeleteQueryDef(const std::string& name) {
    Connection& conn = *m_conn;
    if (auto view = schemaName(conn, "view", name); !view.empty()) {
        Execute("DROP VIEW " + sqlName(view));
    } else if (auto stored = textQuery(conn, name); !stored.first.empty()) {
        Execute(std::string("DELETE FROM ") + kQueryTable + " WHERE NAME = ?",
                {Variant(stored.first)});
    } else {
        raiseDb(jet::ItemNotFound);
    }
}

int64_t Database::CopyRowsInto(const std::string& targetFile, const std::string& table,
                               const std::vector<std::string>& columns) {
    m_conn->handle();
    DatabasePtr target = OpenDatabase(targetFile, false, false);
    std::string plain = sqlscan::plainName(table);
    std::vector<std::string> names = columns;
    if (names.empty()) {
        auto def = target->FindTableDef(plain);
        if (!def) raiseDb(jet::TableNotFound, {plain});
        for (const auto& f : def->Fields) names.push_back(f.Name);
    }
    std::string list;
    for (const auto& n : names) list += (list.empty() ? "" : ", ") + sqlName(sqlscan::plainName(n));
    Connection& tc = *target->m_conn;
    {
        auto attach = tc.prepare("ATTACH DATABASE ? AS kv_source", false);
        Variant source(m_conn->path());
        bindValue(attach.get(), 1, source);
        attach.step();
    }
    int64_t copied = 0;
    try {
        copied = target->Execute("INSERT INTO main." + sqlName(plain) + " (" + list + ") SELECT " +
                                 list + " FROM kv_source." + sqlName(plain));
    } catch (...) {
        tc.run("DETACH DATABASE kv_source");
        throw;
    }
    tc.run("DETACH DATABASE kv_source");
    return copied;
}

// ---------------------------------------------------------------------------------------------

namespace {
// Whether this account may write the file and its folder, by their modes as well as by the
// system's answer (which grants the super-user everything).
bool writableHere(const std::string& path) {
    auto writable = [](const std::string& p) {
        struct stat st {};
        return ::stat(p.c_str(), &st) == 0 && (st.st_mode & 0222) != 0 &&
               ::access(p.c_str(), W_OK) == 0;
    };
    const size_t slash = path.find_last_of('/');
    const std::string folder =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    return writable(path) && writable(folder);
}
// Read-only connections of this process to one file share the engine's cache of it, and with
// it the file's schema, which the engine otherwise reads and parses again at every open (the
// reference database is opened by several managers). The engine finds a shared cache by the
// file's path alone: a file replaced under that path while a reader of the old one is still
// open (a restored copy) would be read through the old one's cache, so a reader shares only
// with readers of the same file, and opens a cache of its own otherwise.
class SharedReaders {
public:
    // A hold on the shared cache of the file at `path`, or nullptr when the open needs a
    // cache of its own.
    static std::shared_ptr<void> join(const std::string& path) {
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0) return nullptr;
        char* full = ::realpath(path.c_str(), nullptr);
        const std::string key = full ? full : path;
        std::free(full);
        // Never destroyed: a reader that a static object holds closes at the program's exit,
        // in any order with this list.
        static auto& readers = *new SharedReaders;
        std::lock_guard hold(readers.m_mutex);
        File& file = readers.m_files[key];
        if (file.readers == 0) {
            file.device = st.st_dev;
            file.inode = st.st_ino;
        } else if (file.device != st.st_dev || file.inode != st.st_ino) {
            return nullptr;
        }
        ++file.readers;
        return std::shared_ptr<void>(&readers, [key](void*) {
            std::lock_guard left(readers.m_mutex);
            if (--readers.m_files[key].readers == 0) readers.m_files.erase(key);
        });
    }

private:
    struct File {
        dev_t device = 0;
        ino_t inode = 0;
        int readers = 0;
    };
    std::mutex m_mutex;
    std::map<std::string, File> m_files;
};

// A name that holds a NUL is refused before any file is touched: the system would take the
// name up to the NUL, and the lock file's name (the name and ".ldb") would be that same
// database, deleted when the lock goes. The message shows the NUL as "\0".
void refuseNul(const std::string& name) {
    if (!fs::holdsNul(name)) return;
    std::string shown;
    for (char c : name) shown += c == '\0' ? std::string("\\0") : std::string(1, c);
    raiseOpen(jet::InvalidPath, shown);
}
}  // namespace

namespace {
// Where a database file is: a path, or a name of an open folder (never reached through a
// link).
struct Place {
    std::string shown;  // its path, as messages and Name() give it
    const fs::FolderHandle* folder = nullptr;
    std::string name;  // its name in the folder
};

bool statOf(const Place& place, struct stat& st) {
    return place.folder
               ? ::fstatat(place.folder->fd(), place.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0
               : ::stat(place.shown.c_str(), &st) == 0;
}

// writableHere for a name of an open folder.
bool writableInFolder(const Place& place) {
    struct stat file {
    }, folder{};
    return ::fstatat(place.folder->fd(), place.name.c_str(), &file, AT_SYMLINK_NOFOLLOW) == 0 &&
           (file.st_mode & 0222) != 0 &&
           ::faccessat(place.folder->fd(), place.name.c_str(), W_OK, 0) == 0 &&
           ::fstat(place.folder->fd(), &folder) == 0 && (folder.st_mode & 0222) != 0 &&
           ::faccessat(place.folder->fd(), ".", W_OK, 0) == 0;
}

std::shared_ptr<Connection> openAt(const Place& place, bool exclusive, bool readOnly) {
    const std::string& name = place.shown;
    refuseNul(name);
    if (place.folder && (place.name.empty() || place.name.find('/') != std::string::npos ||
                         !place.folder->isOpen()))
        raiseOpen(jet::InvalidPath, name);
    struct stat st {};
    if (name.empty() || !statOf(place, st)) raiseOpen(jet::FileNotFound, name);
    // A link in a folder's place is not followed: it would lead to a database elsewhere.
    if (!S_ISREG(st.st_mode)) raiseOpen(jet::CannotOpen, name);
    // Opened through a handle of its own: the engine names the file through it for as long
    // as it is open, whatever becomes of the caller's.
    std::shared_ptr<fs::FolderHandle> folder;
    if (place.folder) {
        folder = std::make_shared<fs::FolderHandle>(place.folder->duplicate());
        if (!folder->isOpen()) raiseOpen(jet::CannotOpen, name);
    }
    fs::FileLock lock;
    std::string lockFile = name + ".ldb";
    // The lock file goes with its last user, so another account finds none left behind.
    lock.setRemoveWhenLast(true);
    // A shared read of a database that no one may write here (the reference database of a
    // program folder nobody may write) makes no lock file beside it: it takes a lock on one
    // that is there, so that an exclusive holder still keeps it out, and goes on without
    // one otherwise. A database that can be written is locked as ever.
    const bool create =
        exclusive || !readOnly || (folder ? writableInFolder(place) : writableHere(name));
    // Refused only by a holder whose lock conflicts with this open (an exclusive holder, or
    // any other user for an exclusive open): the last one out of the lock file, which looks
    // whether it is alone before it takes the file with it, is waited for (fs/lock.h), and a
    // lock file removed meanwhile is made again. Beside a name of a folder, the lock file is
    // one of that folder too.
    if (!(folder ? lock.tryLockIn(*folder, place.name + ".ldb", exclusive, create)
                 : lock.tryLock(lockFile, exclusive, create))) {
        const int error = lock.openError();
        if (error == 0) raiseOpen(jet::FileInUse, name);
        // A lock file this account may not open is no sign of another user: say which file.
        if (error == EACCES || error == EPERM) raiseDb(jet::CannotOpen, {lockFile});
        // The folder cannot hold a lock file: only a shared read can go on without one.
        if ((create || error != ENOENT) && (exclusive || !readOnly))
            raiseOpen(jet::CannotOpen, name);
    }
    const bool writable = folder ? ::faccessat(folder->fd(), place.name.c_str(), W_OK, 0) == 0
                                 : ::access(name.c_str(), W_OK) == 0;
    if (!readOnly && !writable) raiseOpen(jet::CannotOpen, name);
    if (st.st_size == 0) raiseOpen(jet::UnrecognizedFormat, name);
    sqlite3* handle = nullptr;
    // A database, its recordsets and its statement cache are used by one thread at a time
    // (nothing of the layer's own is locked), so the engine need not lock each of its calls.
    int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    std::shared_ptr<void> shared = readOnly && !folder ? SharedReaders::join(name) : nullptr;
    flags |= shared ? SQLITE_OPEN_SHAREDCACHE : SQLITE_OPEN_PRIVATECACHE;
    const int rc = folder ? sqlite3_open_v2(nameInHeldFolder(folder->fd(), place.name).c_str(),
                                            &handle, flags | SQLITE_OPEN_NOFOLLOW, heldFolderVfs())
                          : sqlite3_open_v2(name.c_str(), &handle, flags, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(handle);
        raiseOpen(jet::CannotOpen, name);
    }
    sqlite3_extended_result_codes(handle, 1);
    sqlite3_busy_handler(handle, waitBusy, nullptr);
    registerCollations(handle, sqlite3_create_collation_v2);
    auto conn = std::make_shared<Connection>(handle, name, exclusive, readOnly, std::move(lock));
    if (folder)
        conn->holdWhileOpen(std::move(folder));
    else
        conn->holdWhileOpen(std::move(shared));
    try {
        conn->run("SELECT count(*) FROM sqlite_schema");
        conn->run("PRAGMA foreign_keys = ON");
        conn->run("PRAGMA cache_size = -" + std::to_string(kPageCacheKiB));
    } catch (const RuntimeError& e) {
        conn->close();
        if (e.number() == jet::UnrecognizedFormat || e.number() == jet::CorruptDatabase) throw;
        raiseOpen(jet::CannotOpen, name);
    }
    return conn;
}
}  // namespace

DatabasePtr OpenDatabase(const std::string& name, bool exclusive, bool readOnly) {
    return DatabasePtr(new Database(openAt({name, nullptr, {}}, exclusive, readOnly)));
}

DatabasePtr OpenDatabaseIn(const fs::FolderHandle& folder, const std::string& name, bool exclusive,
                           bool readOnly) {
    return DatabasePtr(
        new Database(openAt({folder.pathOf(name), &folder, name}, exclusive, readOnly)));
}

DatabasePtr CreateDatabase(const std::string& name) {
    refuseNul(name);
    bool isDirectory = false;
    off_t size = 0;
    if (fileExists(name, isDirectory, size)) raiseDb(jet::DatabaseExists);
    // Made here rather than by the engine (which gives 0644 whatever the umask), so that a
    // new database follows the umask and the folder's group like every other file, and a
    // data folder's sharing (data_folder.h).
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                          static_cast<mode_t>(fs::newFileModeFor(name)));
    if (fd < 0) raiseDb(errno == EEXIST ? jet::DatabaseExists : jet::CannotOpen, {name});
    ::close(fd);
    sqlite3* handle = nullptr;
    int rc =
        sqlite3_open_v2(name.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        std::string mark = "PRAGMA application_id = " + std::to_string(kApplicationId);
        rc = sqlite3_exec(handle, mark.c_str(), nullptr, nullptr, nullptr);
    }
    sqlite3_close_v2(handle);
    if (rc != SQLITE_OK) {
        ::unlink(name.c_str());
        raiseDb(jet::CannotOpen, {name});
    }
    return OpenDatabase(name, true, false);
}

}  // namespace korva::platform::db
