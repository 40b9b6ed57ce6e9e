#pragma once
// Settings files with the Windows semantics: sections and keys found without regard to
// case, values trimmed, a default for a missing key, the empty text for an empty value.
// Writing creates the file and the section where missing, keeps every other line as it
// was, and replaces the file atomically (temporary file + rename); writers of one folder's
// files, in any process, take turns, so none loses another's change. Files are Windows-1252
// with CR LF line ends (LF alone is read too); texts in memory are UTF-8.
//
// As with the Windows calls: a file name without a folder is a file of the Windows folder;
// a value written between a pair of double or single quotes is read without them; lines
// starting with ";" are comments. Names and values, read or written, end at their first NUL,
// as the Windows calls' texts do. A line end inside a written value becomes a blank, so a
// value never adds lines of its own; a section name with "]" or a key name with "=" cannot
// be written (false).
#include <memory>
#include <string>
#include <vector>

namespace korva::platform::ini {

// The value of [section] key, or `defaultValue` when the file, section or key is missing.
// `maxChars` cuts the result to that many characters as the Windows call does with its
// buffer (0: no limit).
std::string readString(const std::string& file, const std::string& section, const std::string& key,
                       const std::string& defaultValue, size_t maxChars = 0);

// A settings file as it stood when it was read, for a reader that takes several of its keys
// at once: each value is the one readString would have given at that moment. Changes made
// to the file afterwards are not seen.
class Snapshot {
public:
    explicit Snapshot(const std::string& file);
    ~Snapshot();
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

    std::string readString(const std::string& section, const std::string& key,
                           const std::string& defaultValue, size_t maxChars = 0) const;
    // True when the file was there and held at least one byte.
    bool hasContents() const;

private:
    struct Contents;
    std::unique_ptr<const Contents> m_contents;
};

// Writes [section] key=value; false when the file cannot be written.
bool writeString(const std::string& file, const std::string& section, const std::string& key,
                 const std::string& value);

// Removes a key, or a whole section when key is empty; false when the file cannot be
// written. Removing what is not there succeeds.
bool deleteKey(const std::string& file, const std::string& section, const std::string& key);

// The names of the keys of a section, in file order (empty when missing).
std::vector<std::string> keys(const std::string& file, const std::string& section);
// The names of the sections, in file order.
std::vector<std::string> sections(const std::string& file);

}  // namespace korva::platform::ini
