#pragma once
// Writing values and names into SQL text. Prefer bound parameters; where a value must stand
// in the text, these give its literal form, with every quote inside it doubled.
#include <string>
#include <string_view>

namespace korva::platform {
class Date;
}

namespace korva::platform::db {

// 'text' with every apostrophe doubled: O'Neil gives 'O''Neil'.
std::string sqlText(std::string_view value);
// [NAME]; a name holding "]" is written "NA]ME" with every double quote doubled.
std::string sqlName(std::string_view name);
// The date as the database keeps it: 2008-12-31, followed by " hh:mm:ss" when the value has a
// time of day.
std::string isoDate(const Date& value);
// The same between apostrophes: '2008-12-31'.
std::string sqlDate(const Date& value);

}  // namespace korva::platform::db
