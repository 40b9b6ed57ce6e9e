#pragma once
// The database engine's failure numbers that the system tests for, and their message texts.
// Every database failure is a RuntimeError carrying one of these numbers.
#include <cstdint>
#include <initializer_list>
#include <string>

namespace korva::platform::db {

namespace jet {
constexpr int32_t ReservedError = 3000;
constexpr int32_t InvalidArgument = 3001;
constexpr int32_t TableExists = 3010;
constexpr int32_t ObjectExists = 3012;
constexpr int32_t UpdateWithoutEdit = 3020;
constexpr int32_t NoCurrentRecord = 3021;
constexpr int32_t DuplicateKey = 3022;
constexpr int32_t FileNotFound = 3024;
constexpr int32_t DiskFull = 3026;
constexpr int32_t ReadOnly = 3027;
constexpr int32_t NoTransaction = 3034;
constexpr int32_t ResourceExceeded = 3035;
constexpr int32_t DiskError = 3043;
constexpr int32_t InvalidPath = 3044;
constexpr int32_t FileInUse = 3045;
constexpr int32_t CorruptDatabase = 3049;
constexpr int32_t CannotOpen = 3051;
constexpr int32_t TooFewParameters = 3061;
constexpr int32_t SelectInExecute = 3065;
constexpr int32_t SyntaxError = 3075;
constexpr int32_t TableNotFound = 3078;
constexpr int32_t UndefinedFunction = 3085;
constexpr int32_t UnknownInsertField = 3127;
constexpr int32_t InvalidStatement = 3129;
constexpr int32_t InsertSyntax = 3134;
constexpr int32_t SelectSyntax = 3141;
constexpr int32_t UpdateSyntax = 3144;
constexpr int32_t FieldTooSmall = 3163;
constexpr int32_t FieldNotUpdatable = 3164;
constexpr int32_t RecordDeleted = 3167;
constexpr int32_t DuplicateField = 3191;
constexpr int32_t RelatedRecordsExist = 3200;
constexpr int32_t RelatedRecordRequired = 3201;
constexpr int32_t DatabaseExists = 3204;
constexpr int32_t Locked = 3218;
constexpr int32_t InvalidOperation = 3219;
constexpr int32_t NotSupported = 3251;
constexpr int32_t ItemNotFound = 3265;
constexpr int32_t CreateTableSyntax = 3290;
constexpr int32_t AlterTableSyntax = 3293;
constexpr int32_t DropSyntax = 3295;
constexpr int32_t RequiredField = 3314;
constexpr int32_t ValidationRule = 3317;
constexpr int32_t UnrecognizedFormat = 3343;
constexpr int32_t ValueCountMismatch = 3346;
constexpr int32_t ObjectInvalid = 3420;
}  // namespace jet

// The engine's standard text for a failure number, with its "|" places filled from `args` in
// order (an empty place where none is given). Numbers that are not the engine's get the
// run-time's own description.
std::string errorText(int32_t number, std::initializer_list<std::string> args = {});

// Throws the engine failure `number` with its standard text.
[[noreturn]] void raiseDb(int32_t number, std::initializer_list<std::string> args = {});

}  // namespace korva::platform::db
