/*
 * Turns a failure number into its message and throws it. The texts sit in one constant table that
 * is searched by number; the row found is a template whose marked places are filled from the
 * caller's arguments, and a number with no row is handed to the run-time's description instead.
 * The throwing function builds its text through the same lookup, so a raised error and a directly
 * requested text read alike for the same number and arguments. Nothing here changes shared state,
 * so calls need no particular order.
 */
#include "platform/db/errors.h"

#include "platform/runtime/runtime_error.h"

namespace korva::platform::db {

namespace {

// One row of the table below. A number added to the header without a row here still compiles, but
// its text then comes from errorDescription and its arguments are dropped.
struct Message {
    int32_t number;
    // Points at a string literal, so it stays valid for the whole run and is not freed.
    const char* text;
};

// The engine's messages; "|" marks a place for a name or a number.
constexpr Message kMessages[] = {
    {jet::ReservedError, "Reserved error (|); there is no message for this error."},
    {jet::InvalidArgument, "Invalid argument."},
    {jet::TableExists, "Table '|' already exists."},
    {jet::ObjectExists, "Object '|' already exists."},
    {jet::UpdateWithoutEdit, "Update or CancelUpdate without AddNew or Edit."},
    {jet::NoCurrentRecord, "No current record."},
    {jet::DuplicateKey,
     "The changes you requested to the table were not successful because they would create "
     "duplicate values in the index, primary key, or relationship. Change the data in the field "
     "or fields that contain duplicate data, remove the index, or redefine the index to permit "
     "duplicate entries and try again."},
    {jet::FileNotFound, "Could not find file '|'."},
    {jet::DiskFull, "Not enough space on disk."},
    {jet::ReadOnly, "Cannot update. Database or object is read-only."},
    {jet::NoTransaction,
     "You tried to commit or rollback a transaction without first beginning a transaction."},
    {jet::ResourceExceeded, "System resource exceeded."},
    {jet::DiskError, "Disk or network error."},
    {jet::InvalidPath, "'|' is not a valid path."},
    {jet::FileInUse, "Could not use '|'; file already in use."},
    {jet::CorruptDatabase,
     "Cannot open database '|'. It may not be a database that your application recognizes, or "
     "the file may be corrupt."},
    {jet::CannotOpen,
     "The database engine cannot open the file '|'. It is already opened exclusively by "
     "another user, or you need permission to view its data."},
    {jet::TooFewParameters, "Too few parameters. Expected |."},
    {jet::SelectInExecute, "Cannot execute a select query."},
    {jet::SyntaxError, "Syntax error in query expression '|'."},
    {jet::TableNotFound,
     "The database engine cannot find the input table or query '|'. Make sure it exists and "
     "that its name is spelled correctly."},
    {jet::UndefinedFunction, "Undefined function '|' in expression."},
    {jet::UnknownInsertField,
     "The INSERT INTO statement contains the following unknown field name: '|'. Make sure you "
     "have typed the name correctly, and try the operation again."},
    {jet::InvalidStatement,
     "Invalid SQL statement; expected 'DELETE', 'INSERT', 'PROCEDURE', 'SELECT', or 'UPDATE'."},
    {jet::InsertSyntax, "Syntax error in INSERT INTO statement."},
    {jet::SelectSyntax,
     "The SELECT statement includes a reserved word or an argument name that is misspelled or "
     "missing, or the punctuation is incorrect."},
    {jet::UpdateSyntax, "Syntax error in UPDATE statement."},
    {jet::FieldTooSmall,
     "The field is too small to accept the amount of data you attempted to add. Try inserting "
     "or pasting less data."},
    {jet::FieldNotUpdatable, "Field '|' cannot be updated."},
    {jet::RecordDeleted, "Record is deleted."},
    {jet::DuplicateField, "Cannot define field more than once."},
    {jet::RelatedRecordsExist,
     "The record cannot be deleted or changed because table '|' includes related records."},
    {jet::RelatedRecordRequired,
     "You cannot add or change a record because a related record is required in table '|'."},
    {jet::DatabaseExists, "Database already exists."},
    {jet::Locked, "Could not update; currently locked."},
    {jet::InvalidOperation, "Invalid operation."},
    {jet::NotSupported, "Operation is not supported for this type of object."},
    {jet::ItemNotFound, "Item not found in this collection."},
    {jet::CreateTableSyntax, "Syntax error in CREATE TABLE statement."},
    {jet::AlterTableSyntax, "Syntax error in ALTER TABLE statement."},
    {jet::DropSyntax, "Syntax error in DROP TABLE or DROP INDEX."},
    {jet::RequiredField,
     "The field '|' cannot contain a Null value because the Required property for this field "
     "is set to True. Enter a value in this field."},
    {jet::ValidationRule,
     "One or more values are prohibited by the validation rule '|' set for '|'. Enter a value "
     "that the expression for this field can accept."},
    {jet::UnrecognizedFormat, "Unrecognized database format '|'."},
    {jet::ValueCountMismatch, "Number of query values and destination fields are not the same."},
    {jet::ObjectInvalid, "Object invalid or no longer set."},
};

}  // namespace

std::string errorText(int32_t number, std::initializer_list<std::string> args) {
    const char* text = nullptr;
    // A plain scan from the top: the order of rows does not matter as long as each number has one
    // row, since a second row for the same number would never be reached.
    for (const auto& m : kMessages) {
        if (m.number == number) {
            text = m.text;
            break;
        }
    }
    // Null means that no row matched; this must come before the loop below, which reads through
    // the pointer.
    if (!text) return errorDescription(number);
    std::string out;
    auto arg = args.begin();
    // Walks the template, not the output, so a "|" inside an argument is kept as it is and takes
    // no further argument. ValidationRule with {">0", "EDAD"} gives "rule '>0' set for 'EDAD'".
    for (const char* p = text; *p; ++p) {
        if (*p != '|') {
            out += *p;
        } else if (arg != args.end()) {
            // Each place uses up one argument. With none left the mark itself is dropped:
            // TooFewParameters without arguments ends in "Expected ." and with {"2"} in "Expected
            // 2."; arguments beyond the last place are ignored.
            out += *arg++;
        }
    }
    return out;
}

void raiseDb(int32_t number, std::initializer_list<std::string> args) {
    // The number travels beside the text, so a handler can test it without parsing the message.
    throw RuntimeError(number, errorText(number, args));
}

}  // namespace korva::platform::db
