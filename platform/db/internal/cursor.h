#pragma once
// What stands behind a Recordset: the rows of a query read one by one (forward-only), copied
// (snapshot), or kept as the keys of one table's rows and read when visited (dynaset). Not for
// use outside platform/db.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/variant.h"
#include "platform/db/internal/connection.h"
#include "platform/db/internal/values.h"

namespace korva::platform::db {

struct ColumnInfo {
    std::string name;
    ColumnKind kind = ColumnKind::Any;
    int32_t size = 0;
    std::string table;   // the table the column comes from, when it is a plain column
    std::string origin;  // its name in that table
};

// A statement's text with the values of its parameters.
struct QueryText {
    std::string sql;
    std::vector<Variant> positional;
    std::vector<std::pair<std::string, Variant>> named;
    Bindings bindings() const { return {&positional, &named}; }
};

std::vector<ColumnInfo> describeColumns(sqlite3_stmt* stmt, int count);

enum class FindFrom { First, Next, Last, Previous };

class Cursor : public StatementOwner {
public:
    Cursor(std::shared_ptr<Connection> conn, QueryText query);
    virtual ~Cursor();
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    const std::vector<ColumnInfo>& columns() const { return m_columns; }
    int32_t fieldIndex(const std::string& name) const;
    // The index itself when it names a field; ItemNotFound otherwise.
    int32_t checkedIndex(int32_t index) const;

    virtual bool bof() const = 0;
    virtual bool eof() const = 0;
    virtual int32_t count() const = 0;
    virtual int32_t position() const = 0;
    virtual void setPosition(int32_t position) = 0;
    virtual void moveFirst() = 0;
    virtual void moveLast() = 0;
    virtual void moveNext() = 0;
    virtual void movePrevious() = 0;
    virtual void move(int32_t rows) = 0;
    virtual Variant value(int32_t index) = 0;
    // The value as text, Null as "".
    virtual std::string text(int32_t index);
    virtual void find(const std::string& criteria, FindFrom from);
    virtual void requery() = 0;

    virtual bool updatable() const { return false; }
    virtual void edit();
    virtual void addNew();
    virtual void setValue(int32_t index, Variant value);
    virtual void update();
    virtual void cancelUpdate();
    virtual void remove();

    bool noMatch() const { return m_noMatch; }
    void close();
    bool isOpen() const { return !m_closed && m_conn->isOpen(); }

protected:
    // The connection; ObjectInvalid once the recordset or its database is closed.
    Connection& conn() const;
    void setColumns(std::vector<ColumnInfo> columns);

    std::shared_ptr<Connection> m_conn;
    QueryText m_query;
    std::vector<ColumnInfo> m_columns;
    std::unordered_map<std::string, int32_t> m_index;  // folded name -> position
    bool m_noMatch = false;
    bool m_closed = false;
};

// A dynaset read a block at a time in the query's order (paged_cursor.cpp); none when the
// query is not a SELECT that can be read so (a LIMIT, parameters, columns without a name of
// their own).
std::unique_ptr<Cursor> openPagedCursor(std::shared_ptr<Connection> conn, QueryText query);

std::unique_ptr<Cursor> openCursor(std::shared_ptr<Connection> conn, QueryText query, int32_t type,
                                   int32_t options);

}  // namespace korva::platform::db
