/*
 * Presents a recordset to callers by passing each request on to the Cursor that it owns. Apart
 * from Close and IsOpen, the recordset's methods reach that cursor through cursor(), which refuses
 * once it has been closed. A Field holds no value, just the recordset and a column index, so it
 * reads and writes whichever record is current when it is called. Access by name first becomes an
 * index and then ends in the same cursor calls as access by index.
 */
#include "platform/db/recordset.h"

#include "platform/db/errors.h"
#include "platform/db/internal/cursor.h"

namespace korva::platform::db {

// A Field keeps a plain pointer to its recordset, so it must not be used after that recordset is
// destroyed.
const std::string& Field::Name() const { return m_rs->FieldName(m_index); }
int32_t Field::Type() const { return m_rs->FieldType(m_index); }
Variant Field::Value() const { return m_rs->Value(m_index); }
void Field::SetValue(Variant value) const { m_rs->SetValue(m_index, std::move(value)); }

// The cursor must not be null: even IsOpen dereferences it without a check.
Recordset::Recordset(std::unique_ptr<Cursor> cursor) : m_cursor(std::move(cursor)) {}
// Defined here, where Cursor is a complete type, because the unique_ptr must be able to delete it;
// the header has just a forward declaration.
Recordset::~Recordset() = default;

// Raises ObjectInvalid on a closed cursor, so the one-line methods below need no check of their
// own.
Cursor& Recordset::cursor() const {
    if (!m_cursor->isOpen()) raiseDb(jet::ObjectInvalid);
    return *m_cursor;
}

bool Recordset::IsBOF() const { return cursor().bof(); }
bool Recordset::IsEOF() const { return cursor().eof(); }
int32_t Recordset::RecordCount() const { return cursor().count(); }
int32_t Recordset::AbsolutePosition() const { return cursor().position(); }
void Recordset::SetAbsolutePosition(int32_t position) { cursor().setPosition(position); }

void Recordset::MoveFirst() { cursor().moveFirst(); }
void Recordset::MoveLast() { cursor().moveLast(); }
void Recordset::MoveNext() { cursor().moveNext(); }
void Recordset::MovePrevious() { cursor().movePrevious(); }
void Recordset::Move(int32_t rows) { cursor().move(rows); }

void Recordset::FindFirst(const std::string& criteria) { cursor().find(criteria, FindFrom::First); }
void Recordset::FindNext(const std::string& criteria) { cursor().find(criteria, FindFrom::Next); }
void Recordset::FindLast(const std::string& criteria) { cursor().find(criteria, FindFrom::Last); }
void Recordset::FindPrevious(const std::string& criteria) {
    cursor().find(criteria, FindFrom::Previous);
}
bool Recordset::NoMatch() const { return cursor().noMatch(); }

void Recordset::Requery() { cursor().requery(); }

int32_t Recordset::FieldCount() const { return static_cast<int32_t>(cursor().columns().size()); }

const std::string& Recordset::FieldName(int32_t index) const {
    return cursor().columns()[static_cast<size_t>(cursor().checkedIndex(index))].name;
}

int32_t Recordset::FieldIndex(const std::string& name) const { return cursor().fieldIndex(name); }

int32_t Recordset::FieldType(int32_t index) const {
    return fieldType(cursor().columns()[static_cast<size_t>(cursor().checkedIndex(index))].kind);
}

Field Recordset::Fields(int32_t index) { return Field(this, cursor().checkedIndex(index)); }

Field Recordset::Fields(const std::string& name) {
    // FieldIndex answers -1 for an unknown name, and checkedIndex turns that into ItemNotFound
    // before a Field can be built on it.
    return Field(this, cursor().checkedIndex(FieldIndex(name)));
}

Variant Recordset::Value(int32_t index) const { return cursor().value(index); }

std::string Recordset::Text(int32_t index) const { return cursor().text(index); }

Variant Recordset::Value(const std::string& name) const {
    return cursor().value(cursor().checkedIndex(FieldIndex(name)));
}

bool Recordset::Updatable() const { return cursor().updatable(); }
void Recordset::Edit() { cursor().edit(); }
void Recordset::AddNew() { cursor().addNew(); }
void Recordset::SetValue(int32_t index, Variant value) {
    cursor().setValue(index, std::move(value));
}
void Recordset::SetValue(const std::string& name, Variant value) {
    cursor().setValue(cursor().checkedIndex(FieldIndex(name)), std::move(value));
}
void Recordset::Update() { cursor().update(); }
void Recordset::CancelUpdate() { cursor().cancelUpdate(); }
void Recordset::Delete() { cursor().remove(); }

// Goes to m_cursor directly, as IsOpen does: through cursor(), closing twice or asking whether a
// closed recordset is open would raise ObjectInvalid.
void Recordset::Close() { m_cursor->close(); }
bool Recordset::IsOpen() const { return m_cursor->isOpen(); }

}  // namespace korva::platform::db
