#pragma once
// ZIP archives (over libzip): packing files, each under its own name, and extracting a
// whole archive into a folder. Extraction never writes outside its folder: an archive with
// an entry whose name is absolute, climbs out ("..") or names the folder itself (".") is
// refused as a whole.
#include <cstdint>
#include <ctime>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korva::platform::zip {

// Creates the archive, replacing any file of that name, with every file stored under its
// own file name. With a password the entries are encrypted (AES-256). False, with the
// reason in `error`, when a file cannot be read, two files share a name, the list is empty
// or the archive cannot be written.
bool create(const std::string& archive, const std::vector<std::string>& files,
            const std::string& password = {}, std::string* error = nullptr);

// The same archive of one file from its bytes in memory (given in parts, one after the other):
// the entry carries the name, date and permissions that the file would have.
bool createFromBytes(const std::string& archive, const std::string& entryName,
                     std::initializer_list<std::string_view> parts, time_t modified,
                     unsigned permissions, const std::string& password = {},
                     std::string* error = nullptr);

// Adds one file to the archive (made when missing) under `entryName`, or under its own
// file name when that is empty; an entry of that name is replaced.
bool add(const std::string& archive, const std::string& file, const std::string& entryName = {},
         const std::string& password = {}, std::string* error = nullptr);

// The entry names in the archive's order; nullopt when it cannot be read.
std::optional<std::vector<std::string>> entries(const std::string& archive,
                                                std::string* error = nullptr);

// Whether an entry name stays inside the folder it is extracted into: not absolute (no
// leading "/" or "\", no drive letter), no ".." part, and at least one part that is neither
// empty nor "." ("/" and "\" both separate parts), so "", "." or "./" that would name the
// folder itself are refused too.
bool safeEntryName(std::string_view name);

// What extraction writes at most unless told otherwise: 1 GiB.
inline constexpr uint64_t kDefaultExtractLimit = uint64_t(1) << 30;

// Extracts every entry into the folder (made when missing), folders included; `names`
// receives the entry names in the archive's order. Refuses, writing nothing, an archive
// with an unsafe entry name, or one whose entries add up to more than `maxBytes` or than
// the folder's free space; stops when the bytes written pass that, whatever the archive
// declared. No symbolic link inside the folder is followed: an entry whose way leads
// through one, or whose file is one, fails.
bool extractAll(const std::string& archive, const std::string& folder,
                const std::string& password = {}, std::vector<std::string>* names = nullptr,
                std::string* error = nullptr, uint64_t maxBytes = kDefaultExtractLimit);

}  // namespace korva::platform::zip
