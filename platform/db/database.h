#pragma once
// The database engine as the system uses it: a database file opened shared, exclusive or
// read-only, statements run with fail-on-error, recordsets, and the definitions of tables and
// stored queries, found by name without regard to case. The files are SQLite 3 files; every
// failure is a RuntimeError with the engine's failure number (db/errors.h).
//
// Exclusivity is a lock on the sidecar file "<file>.ldb": a shared open holds a shared lock,
// an exclusive open an exclusive one, both taken without waiting. So an exclusive open fails
// while any other connection of any process has the file open, and a shared open fails while
// someone holds it exclusively; the moment in which the last one out of the lock file looks
// whether it is alone (it then removes the file) is waited for, never taken for a holder
// (fs/lock.h). A process that ends, however it ends, drops its locks.
//
// Values: texts compare without regard to case or accent (columns declared as text get the
// collation "NOCASE_ES"; ñ stays a letter of its own); a text column declared with a length
// refuses longer texts ("field too small"); amounts (columns declared CURRENCY or MONEY) are
// kept as exact decimal texts that compare by value; dates are ISO texts (2008-12-31, with
// " hh:mm:ss" when they have a time of day); yes/no values are 1 and 0.
//
// A database, with its recordsets and query definitions, is used by one thread at a time;
// other threads open databases of their own.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/variant.h"

namespace korva::platform::fs {
class FolderHandle;
}

namespace korva::platform::db {

class Connection;
class Recordset;
using RecordsetPtr = std::shared_ptr<Recordset>;

// Recordset types.
enum : int32_t { dbOpenTable = 1, dbOpenDynaset = 2, dbOpenSnapshot = 4, dbOpenForwardOnly = 8 };
// Recordset and execution options.
enum : int32_t {
    dbDenyWrite = 1,
    dbDenyRead = 2,
    dbReadOnly = 4,
    dbAppendOnly = 8,
    dbInconsistent = 16,
    dbConsistent = 32,
    dbFailOnError = 128,
    dbForwardOnly = 256,
    dbSeeChanges = 512,
    // A dynaset over anything but one table's rows is read a block of records at a time in
    // the query's order, instead of copied whole (see OpenRecordset).
    dbReadInPages = 0x10000,
};
// Field types.
enum : int32_t {
    dbBoolean = 1,
    dbInteger = 3,
    dbLong = 4,
    dbCurrency = 5,
    dbDouble = 7,
    dbDate = 8,
    dbText = 10,
    dbLongBinary = 11,
};

// A column of a table, a stored query or a result.
struct FieldInfo {
    std::string Name;
    int32_t Type = dbText;
    int32_t Size = 0;  // the declared length of a text column, else 0
};

// The field of that name in a list (case, surrounding blanks and brackets aside), or nullptr.
const FieldInfo* findField(const std::vector<FieldInfo>& fields, const std::string& name);

struct TableDef {
    std::string Name;
    std::vector<FieldInfo> Fields;
    const FieldInfo* FindField(const std::string& name) const { return findField(Fields, name); }
};

// A stored query (a view, or a parameter query kept as text), or a temporary one made by
// CreateQueryDef with no name. Parameters are written :NAME (or @NAME, $NAME) in its text.
class QueryDef {
public:
    const std::string& Name() const { return m_name; }
    const std::string& SQL() const { return m_sql; }
    // Changes the text of a temporary query; a stored one keeps its text (InvalidOperation).
    void SetSQL(const std::string& sql);
    // The names of its parameters, without their ":" or "@", in order of first use.
    std::vector<std::string> Parameters() const;
    // Sets a parameter's value; a name the query lacks is ItemNotFound. Names are found
    // without regard to case, with or without their ":".
    void SetParameter(const std::string& name, Variant value);
    // A parameter without a value makes the query fail with TooFewParameters.
    RecordsetPtr OpenRecordset(int32_t type = dbOpenDynaset, int32_t options = 0) const;
    int64_t Execute() const;
    // The columns of its result.
    std::vector<FieldInfo> Fields() const;
    void Close() {}

private:
    friend class Database;
    QueryDef(std::shared_ptr<Connection> conn, std::string name, std::string sql)
        : m_conn(std::move(conn)), m_name(std::move(name)), m_sql(std::move(sql)) {}
    std::shared_ptr<Connection> m_conn;
    std::string m_name;
    std::string m_sql;
    std::vector<std::pair<std::string, Variant>> m_values;
};

class Database : public Object {
public:
    ~Database() override;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The file's path as opened.
    const std::string& Name() const;
    bool IsOpen() const;
    bool Exclusive() const;
    bool Updatable() const;
    // Closes the database and its recordsets (using them afterwards is ObjectInvalid) and
    // drops the file lock. Closing a closed database does nothing. Without Close, the
    // database stays open while it, a recordset or a query definition of it is held.
    void Close();

    // Runs one or more action statements with fail-on-error: a statement that fails leaves
    // no change behind (several statements in one text fail or succeed together) and raises
    // its failure. Returns the number of rows the statements changed, also kept in
    // RecordsAffected. A SELECT is refused (SelectInExecute); a condition that compares with
    // NULL is refused too (it would match nothing). `params` are bound to ?, ?NNN or named
    // parameters by position.
    int64_t Execute(const std::string& sql, const std::vector<Variant>& params = {});
    int64_t RecordsAffected() const { return m_recordsAffected; }

    // Opens a recordset on a SELECT, or on a table or stored query given by name.
    // dbOpenForwardOnly, or dbOpenSnapshot with dbForwardOnly, reads row by row; a snapshot
    // is a copy of the rows; a dynaset (also dbOpenTable) over one table keeps the rows' keys
    // and reads each row when it is visited, so a row deleted meanwhile is RecordDeleted, and
    // can be edited. A dynaset over anything else is a read-only copy; with dbReadInPages it
    // holds only its record count and the block of records last visited, and its order is
    // the query's ORDER BY followed by all its columns, left to right, as they compare and
    // then as they are stored (so records equal in the ORDER BY still have one order). Such
    // a dynaset reads the records as they are when visited; when records were deleted since
    // the count, the places past the new end read as RecordDeleted until Requery.
    RecordsetPtr OpenRecordset(const std::string& source, int32_t type = dbOpenDynaset,
                               int32_t options = 0, const std::vector<Variant>& params = {});

    // Transactions, nested up to any depth; CommitTrans or Rollback without one is
    // NoTransaction.
    void BeginTrans();
    void CommitTrans();
    void Rollback();

    // Table definitions (system tables of the engine left out).
    std::vector<std::string> TableNames() const;
    std::optional<TableDef> FindTableDef(const std::string& name) const;
    // ItemNotFound when there is none.
    TableDef TableDefs(const std::string& name) const;

    // Stored query definitions.
    std::vector<std::string> QueryNames() const;
    std::optional<QueryDef> FindQueryDef(const std::string& name) const;
    QueryDef QueryDefs(const std::string& name) const;
    // With a name, stores the query (a view when it is a SELECT without parameters, else as
    // text); without one, gives a temporary query. A name in use is ObjectExists.
    QueryDef CreateQueryDef(const std::string& name = {}, const std::string& sql = {});
    void DeleteQueryDef(const std::string& name);

    // Appends the rows of one of this database's tables to the table of the same name in
    // another database file, which is opened shared for the copy. `columns` names the columns
    // copied (empty: every column of the target table); returns the number of rows copied.
    // The copy is one statement: all rows or none.
    int64_t CopyRowsInto(const std::string& targetFile, const std::string& table,
                         const std::vector<std::string>& columns = {});

private:
    friend std::shared_ptr<Database> OpenDatabase(const std::string&, bool, bool);
    friend std::shared_ptr<Database> OpenDatabaseIn(const fs::FolderHandle&, const std::string&,
                                                    bool, bool);
    explicit Database(std::shared_ptr<Connection> conn);
    std::shared_ptr<Connection> m_conn;
    int64_t m_recordsAffected = 0;
};

using DatabasePtr = std::shared_ptr<Database>;

// Opens a database file. Failures: FileNotFound (no such file), UnrecognizedFormat (not a
// database), FileInUse (the lock is held in a conflicting way), CannotOpen (no permission).
DatabasePtr OpenDatabase(const std::string& name, bool exclusive = false, bool readOnly = false);
// Opens the database file `name` of an open folder, never through a link: the folder's own
// entry of that name, whatever has been renamed or linked in the folder's place since it was
// opened, refused (CannotOpen) when that entry is a link or no plain file. Its lock file and
// its journal are entries of the same folder, never reached through a link either; the
// database keeps a handle of its own on the folder while it is open. Name() is the folder's
// path joined with the name; CopyRowsInto attaches it by that path. Failures as OpenDatabase.
DatabasePtr OpenDatabaseIn(const fs::FolderHandle& folder, const std::string& name,
                           bool exclusive = false, bool readOnly = false);
// Creates a new, empty database file and opens it exclusively; DatabaseExists when the file
// exists.
DatabasePtr CreateDatabase(const std::string& name);
// Lets the engine finish pending work; every write is already finished when its statement
// returns, so this does nothing.
inline void Idle() {}

}  // namespace korva::platform::db
