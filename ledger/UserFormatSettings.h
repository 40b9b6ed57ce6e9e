#pragma once
// Reading and writing one key of a user-defined format file, with the settings file's
// rules: a value comes back trimmed and at most 255 characters long; an absent key (or
// file) gives the default, a key present with an empty value the empty text.
#include <cstdint>
#include <string>

namespace korva {
inline namespace ledger {

std::string readSetting(const std::string& file, const std::string& section, const std::string& key,
                        const std::string& defaultValue);
void writeSetting(const std::string& file, const std::string& section, const std::string& key,
                  const std::string& value);
// A setting that must be a whole number; a text that is not one is a run-time failure.
int32_t wholeNumber(const std::string& text);
// "S" or "N".
inline std::string yesNo(bool value) { return value ? "S" : "N"; }

}  // namespace ledger
}  // namespace korva
