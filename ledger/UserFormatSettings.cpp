/*
 * Passes single keys to the ini layer and trims what comes back, so callers get text without
 * surrounding blanks.
 */
#include "ledger/UserFormatSettings.h"

#include "platform/core/convert.h"
#include "platform/runtime/runtime_error.h"
#include "platform/ini/ini.h"
#include "platform/text/text.h"

namespace korva {
inline namespace ledger {

std::string readSetting(const std::string& file, const std::string& section, const std::string& key,
                        const std::string& defaultValue) {
    return platform::text::Trim(platform::ini::readString(file, section, key, defaultValue, 255));
}

void writeSetting(const std::string& file, const std::string& section, const std::string& key,
                  const std::string& value) {
    platform::ini::writeString(file, section, key, value);
}

int32_t wholeNumber(const std::string& text) {
    std::string t = platform::text::Trim(text);
    // Val alone would take "2abc" as 2 and other text as 0; this check refuses both, and the empty
    // text of an absent key too.
    if (!platform::isNumericText(t)) platform::raise(platform::err::TypeMismatch);
    return platform::toLong(platform::Val(t));
}

}  // namespace ledger
}  // namespace korva
