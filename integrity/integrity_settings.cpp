/*
 * Resolves each setting through one shared lookup that takes a validity test as a parameter: a
 * length limit for the mark key, a permutation check for the alphabet. Nothing is cached here, so
 * every call goes through the sources again.
 */
#include "integrity/integrity_settings.h"

#include <algorithm>
#include <cstdlib>

#include "platform/fs/folders.h"
#include "platform/ini/ini.h"
#include "platform/text/text.h"
#include "platform/ui/operation.h"

namespace korva::integrity_settings {

namespace {

// The environment variable, else the key of KVO.INI; the first value that passes the test,
// else the default.
template <class Valid>
std::string setting(const char* variable, const char* key, const char* fallback, Valid valid) {
    const char* fromEnvironment = std::getenv(variable);
    // A value that fails the test does not end the search: the settings file is still tried. When
    // it passes, that file is not touched.
    if (fromEnvironment && *fromEnvironment && valid(std::string(fromEnvironment)))
        return fromEnvironment;
    try {
        std::string file = platform::fs::windowsFolder() + "/KVO.INI";
        std::string value = platform::ini::readString(file, "Integridad", key, "");
        if (!value.empty() && valid(value)) return value;
    } catch (...) {
        // An unreadable settings file leaves the default in force.
        platform::swallowed();
    }
    return fallback;
}

}  // namespace

bool isPermutationOfStandard(const std::string& alphabet) {
    std::string sorted = alphabet;
    std::string standard = kStandardAlphabet;
    std::sort(sorted.begin(), sorted.end());
    std::sort(standard.begin(), standard.end());
    // Equal sorted texts mean the same characters the same number of times, so a wrong length, a
    // repeated character or a foreign one fails without a test of its own.
    return sorted == standard;
}

std::string markKey() {
    return setting("KORVA_MARK_KEY", "ClaveMarca", kDefaultMarkKey,
                   [](const std::string& v) { return platform::text::Len(v) <= 64; });
}

std::string ownAlphabet() {
    return setting("KORVA_B64_ALPHABET", "AlfabetoPropio", kDefaultOwnAlphabet,
                   isPermutationOfStandard);
}

}  // namespace korva::integrity_settings
