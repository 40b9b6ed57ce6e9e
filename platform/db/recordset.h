#pragma once
// A recordset: the rows of a query and a current record. Fields are counted from 0 and
// found by name without regard to case. Reading a field with no current record is
// NoCurrentRecord; in a dynaset, reading a record that another connection deleted since the
// recordset was opened is RecordDeleted.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/variant.h"
#include "platform/db/database.h"

namespace korva::platform::db {

class Cursor;
class Recordset;

// One field of the current record.
class Field {
public:
    const std::string& Name() const;
    int32_t Type() const;
    Variant Value() const;
    // Sets the value in the edit buffer (after Edit or AddNew).
    void SetValue(Variant value) const;

private:
    friend class Recordset;
    Field(Recordset* rs, int32_t index) : m_rs(rs), m_index(index) {}
    Recordset* m_rs;
    int32_t m_index;
};

class Recordset : public Object {
public:
    explicit Recordset(std::unique_ptr<Cursor> cursor);
    ~Recordset() override;
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    // Before the first record / after the last one (both on an empty result). Named so
    // because EOF is the C library's macro.
    bool IsBOF() const;
    bool IsEOF() const;
    // The number of records: exact for snapshots and dynasets; for a forward-only recordset
    // the records reached so far.
    int32_t RecordCount() const;
    // The current record's position counted from 0; -1 with no current record. Setting a
    // position outside 0..RecordCount-1 is InvalidArgument.
    int32_t AbsolutePosition() const;
    void SetAbsolutePosition(int32_t position);

    // Moves; a move from no current record in that direction is NoCurrentRecord, and a
    // forward-only recordset refuses every move but MoveNext (InvalidOperation). Move(n)
    // moves n records from the current one, stopping before the first or after the last.
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    void Move(int32_t rows);

    // Finds a record that meets a condition written as a WHERE clause over the result's
    // columns ("NIF = 'B12345678'"): the first, the next after the current, the last, the
    // previous. When none does, NoMatch is true and the current record stays.
    void FindFirst(const std::string& criteria);
    void FindNext(const std::string& criteria);
    void FindLast(const std::string& criteria);
    void FindPrevious(const std::string& criteria);
    bool NoMatch() const;

    // Runs the query again and makes the first record current.
    void Requery();

    int32_t FieldCount() const;
    // ItemNotFound for an index outside 0..FieldCount-1 or a name the result lacks.
    const std::string& FieldName(int32_t index) const;
    int32_t FieldIndex(const std::string& name) const;  // -1 when missing
    int32_t FieldType(int32_t index) const;
    Field Fields(int32_t index);
    Field Fields(const std::string& name);
    Variant Value(int32_t index) const;
    Variant Value(const std::string& name) const;
    // The value as text, Null as "": Value(index).toString(), made faster where the engine
    // already holds that text.
    std::string Text(int32_t index) const;

    // Editing a dynaset over one table: Edit the current record or AddNew, set values, then
    // Update (or CancelUpdate). Delete removes the current record, which stays current
    // (and reads as RecordDeleted) until the next move. A recordset that cannot be changed
    // refuses with ReadOnly.
    bool Updatable() const;
    void Edit();
    void AddNew();
    void SetValue(int32_t index, Variant value);
    void SetValue(const std::string& name, Variant value);
    void Update();
    void CancelUpdate();
    void Delete();

    void Close();
    bool IsOpen() const;

private:
    Cursor& cursor() const;
    std::unique_ptr<Cursor> m_cursor;
};

}  // namespace korva::platform::db
