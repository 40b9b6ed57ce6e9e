/*
 * Provides the cursors behind recordsets: one streams rows forward, one copies all rows, and one
 * keeps row ids, reads each row when it is visited and can write to the table. openCursor picks
 * among them by type and options, falling back to the copy when a query does not suit the row ids.
 * The base class registers each cursor with its connection, so that closing the connection
 * releases the statements, and conn() refuses work after either is closed. In the cursors with
 * free movement, moveTo is the one place that changes the position, and its moved hook lets the
 * row id cursor drop its fetched row and pending edit.
 */
#include "platform/db/internal/cursor.h"

#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <unordered_set>

#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/internal/sqlscan.h"
#include "platform/db/sql.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"

namespace korva::platform::db {

namespace {

// "VARCHAR(50)" gives 50 and "DECIMAL(10,2)" gives 10, since atoi stops at the comma. An
// expression has no declared type and gives 0, as does a type without a size.
int32_t declaredSize(const char* decl) {
    if (!decl) return 0;
    const char* open = std::strchr(decl, '(');
    return open ? static_cast<int32_t>(std::atoi(open + 1)) : 0;
}

// SQLite returns null for the table and origin of an expression; the empty string then marks such
// a column for KeysetCursor.
std::string orEmpty(const char* s) { return s ? s : ""; }

// Reads a forward-only result row by row.
class StreamCursor : public Cursor {
public:
    StreamCursor(std::shared_ptr<Connection> conn, QueryText query)
        : Cursor(std::move(conn), std::move(query)) {
        start();
        setColumns(describeColumns(m_st.get(), sqlite3_column_count(m_st.get())));
    }

    // True only for an empty result: once a row has been read, m_visited does not fall back to 0
    // by moving.
    bool bof() const override { return m_visited == 0; }
    bool eof() const override { return !m_row; }
    // The rows read so far, not the size of the result: on the third of ten rows it is 3.
    int32_t count() const override { return m_visited; }
    int32_t position() const override { return m_row ? m_visited - 1 : -1; }
    void setPosition(int32_t) override { raiseDb(jet::InvalidOperation); }
    // A passed row cannot be read again, so this works only while the first row is still current,
    // and then has nothing to do.
    void moveFirst() override {
        if (m_visited == 0) raiseDb(jet::NoCurrentRecord);
        if (m_visited != 1 || !m_row) raiseDb(jet::InvalidOperation);
    }
    void moveLast() override { raiseDb(jet::InvalidOperation); }
    void moveNext() override {
        // Called for its check alone: it raises once the cursor or the connection is closed.
        conn();
        if (!m_row) raiseDb(jet::NoCurrentRecord);
        m_row = m_st.step();
        if (m_row) ++m_visited;
    }
    void movePrevious() override { raiseDb(jet::InvalidOperation); }
    void move(int32_t rows) override {
        if (rows < 0) raiseDb(jet::InvalidOperation);
        if (!m_row) raiseDb(jet::NoCurrentRecord);
        // Running past the end is no error: with two rows left, counting the current one, a move
        // by 5 stops after two steps at eof.
        for (int32_t i = 0; i < rows && m_row; ++i) moveNext();
    }
    Variant value(int32_t index) override {
        conn();
        index = checkedIndex(index);
        if (!m_row) raiseDb(jet::NoCurrentRecord);
        return columnValue(m_st.get(), index, m_columns[static_cast<size_t>(index)].kind);
    }
    std::string text(int32_t index) override {
        conn();
        index = checkedIndex(index);
        if (!m_row) raiseDb(jet::NoCurrentRecord);
        return columnText(m_st.get(), index, m_columns[static_cast<size_t>(index)].kind);
    }
    void find(const std::string&, FindFrom) override { raiseDb(jet::NotSupported); }
    void requery() override {
        // Gives the old statement back first, so that start can take the same copy from the cache
        // instead of compiling a second one.
        m_st = Connection::Statement();
        start();
    }
    void releaseStatements() override { m_st.release(); }

private:
    // Steps to the first row at once, so a new or requeried cursor already stands on it, or at eof
    // when there is none.
    void start() {
        m_st = conn().prepare(m_query.sql, true);
        bindAll(m_st.get(), m_query.bindings());
        m_row = m_st.step();
        m_visited = m_row ? 1 : 0;
    }

    Connection::Statement m_st;
    bool m_row = false;
    int32_t m_visited = 0;
};

// A result whose records can be reached in any order: positions -1 (before the first) to
// count() (after the last).
class RandomCursor : public Cursor {
public:
    using Cursor::Cursor;

    // An empty result is at both ends at once, whatever m_pos says.
    bool bof() const override { return m_pos < 0 || rows() == 0; }
    bool eof() const override { return m_pos >= rows() || rows() == 0; }
    int32_t count() const override { return rows(); }
    int32_t position() const override { return current() ? m_pos : -1; }
    void setPosition(int32_t position) override {
        if (position < 0 || position >= rows()) raiseDb(jet::InvalidArgument);
        moveTo(position);
    }
    void moveFirst() override {
        if (rows() == 0) raiseDb(jet::NoCurrentRecord);
        moveTo(0);
    }
    void moveLast() override {
        if (rows() == 0) raiseDb(jet::NoCurrentRecord);
        moveTo(rows() - 1);
    }
    void moveNext() override {
        if (eof()) raiseDb(jet::NoCurrentRecord);
        // After a deletion the later rows have closed up, so the next record already stands at
        // m_pos. With keys 5, 8, 9 and 8 deleted at position 1, the move stays at 1 and reaches 9.
        moveTo(m_deleted ? m_pos : m_pos + 1);
    }
    void movePrevious() override {
        if (bof()) raiseDb(jet::NoCurrentRecord);
        moveTo(m_pos - 1);
    }
    void move(int32_t n) override {
        if (!current() && !m_deleted) raiseDb(jet::NoCurrentRecord);
        // Going forward from a deleted record, the one now at m_pos counts as the first step:
        // deleted at 2, a move by 1 goes to 2 and a move by -1 to 1. The target is then held
        // between -1 and rows().
        int32_t target = m_deleted && n > 0 ? m_pos + n - 1 : m_pos + n;
        moveTo(target < 0 ? -1 : (target > rows() ? rows() : target));
    }
    // Without a match the position stays as it was and only m_noMatch tells. A match goes through
    // moveTo, which also ends a pending edit in the row id cursor.
    void find(const std::string& criteria, FindFrom from) override {
        conn();
        auto matches = matcher(criteria);
        int32_t n = rows();
        int32_t start = 0, step = 1;
        switch (from) {
            case FindFrom::First:
                break;
            case FindFrom::Next:
                start = m_deleted ? m_pos : m_pos + 1;
                break;
            case FindFrom::Last:
                start = n - 1, step = -1;
                break;
            case FindFrom::Previous:
                start = m_pos - 1, step = -1;
                break;
        }
        // A start outside the rows tests nothing: Previous from record 0 starts at -1 and ends
        // without a match.
        for (int32_t i = start < -1 ? -1 : start; i >= 0 && i < n; i += step) {
            if (matches(i)) {
                moveTo(i);
                m_noMatch = false;
                return;
            }
        }
        m_noMatch = true;
    }

protected:
    virtual int32_t rows() const = 0;
    // A test of "record i meets the condition", prepared once for one search.
    virtual std::function<bool(int32_t)> matcher(const std::string& criteria) = 0;
    bool current() const { return m_pos >= 0 && m_pos < rows() && !m_deleted; }
    // Does not check the range; callers pass -1 to rows(). The hook runs even when the position
    // stays the same.
    void moveTo(int32_t pos) {
        m_pos = pos;
        m_deleted = false;
        moved();
    }
    virtual void moved() {}

    int32_t m_pos = -1;
    bool m_deleted = false;  // the current record was deleted through this recordset
};

// A copy of the rows.
class StaticCursor : public RandomCursor {
public:
    StaticCursor(std::shared_ptr<Connection> conn, QueryText query)
        : RandomCursor(std::move(conn), std::move(query)) {
        load();
    }

    Variant value(int32_t index) override {
        conn();
        index = checkedIndex(index);
        if (!current()) raiseDb(jet::NoCurrentRecord);
        // Rows lie one after another in a flat vector: with 4 columns, field 1 of row 2 is at 2 *
        // 4 + 1 = 9.
        return m_values[static_cast<size_t>(m_pos) * m_columns.size() + static_cast<size_t>(index)];
    }
    void requery() override { load(); }
    // load finishes its statement before it returns, so there is none to let go.
    void releaseStatements() override {}

protected:
    int32_t rows() const override { return m_rows; }
    // Runs the query again with the condition around it and looks for the copied rows among the
    // results by their values. A copied row whose record has changed since therefore finds no
    // match, and rows with equal values match together. The statement is not cached, as its text
    // changes with each condition.
    std::function<bool(int32_t)> matcher(const std::string& criteria) override {
        auto st =
            conn().prepare("SELECT * FROM (" + m_query.sql + ") WHERE (" + criteria + ")", false);
        bindAll(st.get(), m_query.bindings());
        std::unordered_multiset<std::string> found;
        std::vector<Variant> row(m_columns.size());
        while (st.step()) {
            for (size_t c = 0; c < m_columns.size(); ++c)
                row[c] = columnValue(st.get(), static_cast<int>(c), m_columns[c].kind);
            found.insert(signature(row.data()));
        }
        return [this, found = std::move(found)](int32_t i) {
            return found.count(signature(&m_values[static_cast<size_t>(i) * m_columns.size()])) > 0;
        };
    }

private:
    void load() {
        auto st = conn().prepare(m_query.sql, true);
        bindAll(st.get(), m_query.bindings());
        int cols = sqlite3_column_count(st.get());
        // Described anew on every load, and needed before the rows are read, since the column
        // kinds guide the reading.
        setColumns(describeColumns(st.get(), cols));
        m_values.clear();
        m_rows = 0;
        while (st.step()) {
            for (int c = 0; c < cols; ++c)
                m_values.push_back(
                    columnValue(st.get(), c, m_columns[static_cast<size_t>(c)].kind));
            ++m_rows;
        }
        moveTo(m_rows > 0 ? 0 : -1);
    }
    // The values of one row as one text, to tell rows apart.
    std::string signature(const Variant* row) const {
        // The letter for the type keeps values of different types apart when their text is alike,
        // and the closing separator keeps "ab", "c" apart from "a", "bc".
        std::string s;
        for (size_t c = 0; c < m_columns.size(); ++c) {
            s += static_cast<char>('A' + static_cast<int>(row[c].type()));
            if (!row[c].isNull()) s += row[c].toString();
            s += '\x1f';
        }
        return s;
    }

    std::vector<Variant> m_values;
    int32_t m_rows = 0;
};

// The keys (row ids) of one table's rows; each row is read when it is visited.
class KeysetCursor : public RandomCursor {
public:
    // Builds the cursor, or leaves `ok` false when the query is not one table's rows.
    KeysetCursor(std::shared_ptr<Connection> conn, QueryText query, bool readOnly,
                 const sqlscan::SelectParts& parts)
        : RandomCursor(std::move(conn), std::move(query)), m_readOnly(readOnly) {
        // The row id comes last so that the query's own columns keep their indexes. The list "Id,
        // Name" from T with "WHERE Id > 5" becomes "SELECT Id, Name, rowid FROM T WHERE Id > 5".
        m_keysSql = "SELECT " + parts.list + ", rowid FROM " + parts.from +
                    (parts.rest.empty() ? "" : " " + parts.rest);
        m_fetchSql = "SELECT " + parts.list + " FROM " + parts.from + " WHERE rowid = ?";
        // The alias gives the row id a name the outer SELECT can use. The text ends in an open
        // parenthesis, which matcher closes after the condition.
        m_findSql = "SELECT kv_rowid_ FROM (SELECT " + parts.list + ", rowid AS kv_rowid_ FROM " +
                    parts.from + (parts.rest.empty() ? "" : " " + parts.rest) + ") WHERE (";
        // A failure in here is not reported: `ok` stays false and openCursor goes on to another
        // kind of cursor.
        try {
            auto st = this->conn().prepare(m_keysSql, true);
            int cols = sqlite3_column_count(st.get()) - 1;
            m_table = orEmpty(sqlite3_column_table_name(st.get(), cols));
            // No table behind the row id means there is no row to fetch or change by it.
            if (m_table.empty()) return;
            auto columns = describeColumns(st.get(), cols);
            for (const auto& c : columns) {
                // A column of a second table means a join, which changes by one row id cannot
                // serve. Expressions have no table and pass; setValue refuses them.
                if (!c.table.empty() && !text::EqualsNoCase(c.table, m_table)) return;
            }
            // Compiled and given back at once: it proves that the single-row form works and leaves
            // it in the cache for currentRow.
            this->conn().prepare(m_fetchSql, true);
            setColumns(std::move(columns));
            if (!loadKeys(st)) return;
        } catch (const RuntimeError&) {
            return;
        }
        ok = true;
    }

    bool ok = false;

    Variant value(int32_t index) override {
        index = checkedIndex(index);
        // During an edit or an addition the pending values are read, not those in the table.
        if (m_mode != Mode::None) return m_buffer[static_cast<size_t>(index)];
        return currentRow()[static_cast<size_t>(index)];
    }
    void requery() override {
        auto st = conn().prepare(m_keysSql, true);
        loadKeys(st);
    }
    void releaseStatements() override {}

    bool updatable() const override { return !m_readOnly && !m_conn->readOnly(); }
    // Copies the whole current row, so value() shows the unchanged fields too, while m_changed
    // records which ones update has to write.
    void edit() override {
        checkUpdatable();
        m_buffer = currentRow();
        m_changed.assign(m_columns.size(), false);
        m_mode = Mode::Edit;
    }
    // Needs no current record and leaves the position alone, so after cancelUpdate the cursor is
    // where it was.
    void addNew() override {
        checkUpdatable();
        m_buffer.assign(m_columns.size(), Variant::null());
        m_changed.assign(m_columns.size(), false);
        m_mode = Mode::Add;
    }
    void setValue(int32_t index, Variant v) override {
        index = checkedIndex(index);
        if (m_mode == Mode::None) raiseDb(jet::UpdateWithoutEdit);
        const auto& col = m_columns[static_cast<size_t>(index)];
        // A column without an origin is an expression, with no table column to write to.
        if (col.origin.empty()) raiseDb(jet::FieldNotUpdatable, {col.name});
        m_buffer[static_cast<size_t>(index)] = std::move(v);
        m_changed[static_cast<size_t>(index)] = true;
    }
    // Writes only the fields that were set, so other columns keep their value in an edit and get
    // the table's default in an addition. For fields A and B an edit builds "A = ?, B = ?", with
    // the names as sqlName writes them, and an addition builds "A, B" and "?, ?".
    void update() override {
        if (m_mode == Mode::None) raiseDb(jet::UpdateWithoutEdit);
        std::vector<Variant> values;
        std::string names, marks;
        for (size_t c = 0; c < m_columns.size(); ++c) {
            if (!m_changed[c]) continue;
            bool first = values.empty();
            if (m_mode == Mode::Edit) {
                names += (first ? "" : ", ") + sqlName(m_columns[c].origin) + " = ?";
            } else {
                names += (first ? "" : ", ") + sqlName(m_columns[c].origin);
                marks += first ? "?" : ", ?";
            }
            values.push_back(m_buffer[c]);
        }
        Mode mode = m_mode;
        if (mode == Mode::Edit) {
            // An edit without any set field runs nothing. No row changed means that the record has
            // gone from the table since it was read.
            if (!values.empty() &&
                run("UPDATE " + sqlName(m_table) + " SET " + names + " WHERE rowid = ?", values,
                    currentKey()) == 0)
                raiseDb(jet::RecordDeleted);
        } else {
            std::string sql = values.empty() ? "INSERT INTO " + sqlName(m_table) + " DEFAULT VALUES"
                                             : "INSERT INTO " + sqlName(m_table) + " (" + names +
                                                   ") VALUES (" + marks + ")";
            run(sql, values, std::nullopt);
            // The new record goes to the end of the keys, whatever the query's order or condition,
            // and does not become current. The id must be read before another insert on this
            // connection replaces it.
            m_keys.push_back(sqlite3_last_insert_rowid(conn().handle()));
        }
        // Reached only on success: when the change raises, the mode and the buffer stay, and the
        // caller can correct a value and call update again.
        cancelEdit();
        // The fetched row is out of date after an edit, so the next read takes it from the table.
        m_fetched = -1;
    }
    void cancelUpdate() override {
        if (m_mode == Mode::None) raiseDb(jet::UpdateWithoutEdit);
        cancelEdit();
    }
    void remove() override {
        checkUpdatable();
        // Called for its checks: it raises when there is no current record, before m_pos is used
        // as an index below.
        currentRow();
        if (run("DELETE FROM " + sqlName(m_table) + " WHERE rowid = ?", {}, currentKey()) == 0)
            raiseDb(jet::RecordDeleted);
        m_keys.erase(m_keys.begin() + m_pos);
        // The position now belongs to the following record. The flag keeps that one from passing
        // as current until the next move, and moveNext, move and find allow for it.
        m_deleted = true;
        m_fetched = -1;
    }

protected:
    int32_t rows() const override { return static_cast<int32_t>(m_keys.size()); }
    // Matches by row id, so a record is tested with its present values in the table. Ids found
    // that are not among the keys are ignored.
    std::function<bool(int32_t)> matcher(const std::string& criteria) override {
        auto st = conn().prepare(m_findSql + criteria + ")", false);
        bindAll(st.get(), m_query.bindings());
        std::unordered_set<int64_t> found;
        while (st.step()) found.insert(sqlite3_column_int64(st.get(), 0));
        return [this, found = std::move(found)](int32_t i) {
            return found.count(m_keys[static_cast<size_t>(i)]) > 0;
        };
    }
    // Moving discards a pending edit without saving it.
    void moved() override {
        m_fetched = -1;
        cancelEdit();
    }

private:
    // In None the buffer and the change flags are empty; in Edit and Add both have one entry for
    // each column.
    enum class Mode { None, Edit, Add };

    // Takes a prepared m_keysSql and ends on the first record, or at -1 when there is none.
    bool loadKeys(Connection::Statement& st) {
        bindAll(st.get(), m_query.bindings());
        int last = sqlite3_column_count(st.get()) - 1;
        m_keys.clear();
        while (st.step()) {
            // A table may have a column of its own called rowid that holds something else; such
            // values cannot serve as keys.
            if (sqlite3_column_type(st.get(), last) != SQLITE_INTEGER) return false;
            m_keys.push_back(sqlite3_column_int64(st.get(), last));
        }
        moveTo(m_keys.empty() ? -1 : 0);
        return true;
    }
    // The current record as it is now in the table.
    const std::vector<Variant>& currentRow() {
        conn();
        // Tested first because current() is false for a deleted record too, which would then be
        // reported as a missing one.
        if (m_deleted) raiseDb(jet::RecordDeleted);
        if (!current()) raiseDb(jet::NoCurrentRecord);
        // The row is read once for each visit; moves, update and remove reset m_fetched.
        if (m_fetched == m_pos) return m_row;
        auto st = conn().prepare(m_fetchSql, true);
        sqlite3_bind_int64(st.get(), 1, currentKey());
        // The key was read earlier, and the record may have been deleted by other means since.
        if (!st.step()) raiseDb(jet::RecordDeleted);
        m_row.resize(m_columns.size());
        for (size_t c = 0; c < m_columns.size(); ++c)
            m_row[c] = columnValue(st.get(), static_cast<int>(c), m_columns[c].kind);
        m_fetched = m_pos;
        return m_row;
    }
    void checkUpdatable() const {
        if (!updatable()) raiseDb(jet::ReadOnly);
    }
    void cancelEdit() {
        m_mode = Mode::None;
        m_buffer.clear();
        m_changed.clear();
    }
    // Valid only with m_pos inside the keys; callers make sure through currentRow first.
    int64_t currentKey() const { return m_keys[static_cast<size_t>(m_pos)]; }
    // Runs a change with its values and, last, the row id.
    int64_t run(const std::string& sql, const std::vector<Variant>& values,
                std::optional<int64_t> rowid) {
        auto st = conn().prepare(sql, true);
        for (size_t i = 0; i < values.size(); ++i)
            bindValue(st.get(), static_cast<int>(i) + 1, values[i]);
        // With two values the row id is parameter 3, matching the "WHERE rowid = ?" at the end of
        // the statement.
        if (rowid) sqlite3_bind_int64(st.get(), static_cast<int>(values.size()) + 1, *rowid);
        while (st.step()) {
        }
        // The number of rows changed; 0 tells update and remove that the record no longer exists.
        return conn().changes();
    }

    bool m_readOnly;
    std::string m_table, m_keysSql, m_fetchSql, m_findSql;
    std::vector<int64_t> m_keys;
    std::vector<Variant> m_row;
    // The position whose values m_row holds, or -1 when it holds none that may be used.
    int32_t m_fetched = -1;
    Mode m_mode = Mode::None;
    std::vector<Variant> m_buffer;
    std::vector<bool> m_changed;
};

}  // namespace

// Takes the count from the caller so that KeysetCursor can leave out the row id it appended. Table
// and origin are the real names behind an alias, which is what the writing statements need.
std::vector<ColumnInfo> describeColumns(sqlite3_stmt* stmt, int count) {
    std::vector<ColumnInfo> cols;
    cols.reserve(static_cast<size_t>(count));
    for (int c = 0; c < count; ++c) {
        const char* decl = sqlite3_column_decltype(stmt, c);
        cols.push_back({orEmpty(sqlite3_column_name(stmt, c)), columnKind(decl), declaredSize(decl),
                        orEmpty(sqlite3_column_table_name(stmt, c)),
                        orEmpty(sqlite3_column_origin_name(stmt, c))});
    }
    return cols;
}

Cursor::Cursor(std::shared_ptr<Connection> conn, QueryText query)
    : m_conn(std::move(conn)), m_query(std::move(query)) {
    m_conn->addOwner(this);
}

// A derived cursor's statement is destroyed before this runs and before m_conn is let go, so the
// connection is still there to take it back.
Cursor::~Cursor() { m_conn->removeOwner(this); }

Connection& Cursor::conn() const {
    if (m_closed || !m_conn->isOpen()) raiseDb(jet::ObjectInvalid);
    return *m_conn;
}

// emplace keeps the first entry, so of two columns whose names differ only in case, the name finds
// the first; the other is reached by index.
void Cursor::setColumns(std::vector<ColumnInfo> columns) {
    m_columns = std::move(columns);
    m_index.clear();
    for (size_t i = 0; i < m_columns.size(); ++i)
        m_index.emplace(text::FoldCase(m_columns[i].name), static_cast<int32_t>(i));
}

// An unknown name gives -1 and does not raise; checkedIndex turns that into ItemNotFound when it
// is used.
int32_t Cursor::fieldIndex(const std::string& name) const {
    auto it = m_index.find(text::FoldCase(sqlscan::plainName(name)));
    return it == m_index.end() ? -1 : it->second;
}

int32_t Cursor::checkedIndex(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(m_columns.size())) raiseDb(jet::ItemNotFound);
    return index;
}

std::string Cursor::text(int32_t index) {
    Variant v = value(index);
    return v.isNull() ? std::string() : v.toString();
}

void Cursor::find(const std::string&, FindFrom) { raiseDb(jet::NotSupported); }
// The defaults for cursors that cannot write. Since edit and addNew refuse, no edit can be under
// way, and the calls that need one report just that.
void Cursor::edit() { raiseDb(jet::ReadOnly); }
void Cursor::addNew() { raiseDb(jet::ReadOnly); }
void Cursor::setValue(int32_t, Variant) { raiseDb(jet::UpdateWithoutEdit); }
void Cursor::update() { raiseDb(jet::UpdateWithoutEdit); }
void Cursor::cancelUpdate() { raiseDb(jet::UpdateWithoutEdit); }
void Cursor::remove() { raiseDb(jet::ReadOnly); }

// Ends this cursor only and leaves the connection open for others. Afterwards conn() raises, and a
// second call does nothing.
void Cursor::close() {
    if (m_closed) return;
    releaseStatements();
    m_closed = true;
}

std::unique_ptr<Cursor> openCursor(std::shared_ptr<Connection> conn, QueryText query, int32_t type,
                                   int32_t options) {
    // The forward-only option wins over the type, even over one that would be refused below.
    if (type == dbOpenForwardOnly || (options & dbForwardOnly))
        return std::make_unique<StreamCursor>(std::move(conn), std::move(query));
    if (type == dbOpenDynaset || type == dbOpenTable) {
        // The keyset attempt gets copies of the connection and the query, because the fallbacks
        // still need both when it fails.
        auto parts = sqlscan::splitSelect(query.sql);
        if (parts.ok) {
            auto keyset =
                std::make_unique<KeysetCursor>(conn, query, (options & dbReadOnly) != 0, parts);
            if (keyset->ok) return keyset;
        }
        // Tried only after the row ids did not work out, and an empty result falls through to the
        // copy of all rows.
        if (options & dbReadInPages) {
            if (auto paged = openPagedCursor(conn, query)) return paged;
        }
    } else if (type != dbOpenSnapshot) {
        raiseDb(jet::InvalidArgument);
    }
    return std::make_unique<StaticCursor>(std::move(conn), std::move(query));
}

}  // namespace korva::platform::db
