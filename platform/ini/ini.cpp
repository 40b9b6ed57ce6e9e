#include "platform/ini/ini.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <optional>

#include "platform/fs/files.h"
#include "platform/fs/folders.h"
#include "platform/text/codepage.h"
#include "platform/text/text.h"

namespace korva::platform::ini {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// A text as the Windows calls take and give it, ending at its first NUL: a NUL inside a line
// of the file or in a text handed in ends the name or value there.
std::string_view beforeNul(std::string_view s) { return s.substr(0, s.find('\0')); }
std::string beforeNul(const std::string& s) { return std::string(beforeNul(std::string_view(s))); }

// One line of a settings file: its bytes as they stand, and what it means.
struct Line {
    enum Kind { Other, Section, Key };
    std::string raw;  // Windows-1252, without its line end
    Kind kind = Other;
    std::string name;   // section or key name (UTF-8, trimmed)
    std::string value;  // a key's value (UTF-8, trimmed, one pair of quotes removed)

    bool is(Kind k, const std::string& n) const { return kind == k && text::EqualsNoCase(name, n); }
};

Line parse(std::string raw) {
    Line line;
    line.raw = std::move(raw);
    std::string_view s = trimmed(line.raw);
    if (s.empty() || s.front() == ';') return line;
    if (s.front() == '[') {
        s.remove_prefix(1);
        size_t close = s.find(']');
        line.kind = Line::Section;
        line.name = text::fromAnsi(beforeNul(trimmed(s.substr(0, close))));
        return line;
    }
    size_t eq = s.find('=');
    if (eq == std::string_view::npos) return line;
    std::string_view name = trimmed(s.substr(0, eq));
    if (name.empty()) return line;
    std::string_view value = trimmed(s.substr(eq + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    line.kind = Line::Key;
    line.name = text::fromAnsi(beforeNul(name));
    line.value = text::fromAnsi(beforeNul(value));
    return line;
}

// A name without a folder is a file of the Windows folder, as the profile calls have it.
std::string resolve(const std::string& file) {
    if (file.find('/') != std::string::npos) return file;
    return fs::windowsFolder() + "/" + file;
}

struct File {
    std::string path;
    bool exists = false;
    std::vector<Line> lines;

    explicit File(const std::string& file) : path(resolve(file)) {
        std::string bytes;
        try {
            bytes = fs::readBytes(path);
            exists = true;
        } catch (const std::exception&) {
            return;
        }
        size_t start = 0;
        while (start < bytes.size()) {
            size_t end = bytes.find('\n', start);
            size_t stop = end == std::string::npos ? bytes.size() : end;
            std::string raw = bytes.substr(start, stop - start);
            if (!raw.empty() && raw.back() == '\r') raw.pop_back();
            lines.push_back(parse(std::move(raw)));
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }

    // The line of the first section of that name, or nullopt.
    std::optional<size_t> section(const std::string& name) const {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].is(Line::Section, name)) return i;
        return std::nullopt;
    }
    // One past the last line of the section that starts at `header`.
    size_t sectionEnd(size_t header) const {
        size_t i = header + 1;
        while (i < lines.size() && lines[i].kind != Line::Section) ++i;
        return i;
    }
    std::optional<size_t> key(const std::string& sectionName, const std::string& name) const {
        auto s = section(sectionName);
        if (!s) return std::nullopt;
        for (size_t i = *s + 1, end = sectionEnd(*s); i < end; ++i)
            if (lines[i].is(Line::Key, name)) return i;
        return std::nullopt;
    }

    // A file we may not change: read-only (no write permission at all) or not ours to write.
    bool readOnly() const {
        if (!exists) return false;
        try {
            if (fs::GetAttr(path) & fs::vbReadOnly) return true;
        } catch (const std::exception&) {
            return true;
        }
        return ::access(path.c_str(), W_OK) != 0;
    }

    bool save() const {
        if (readOnly()) return false;
        std::string bytes;
        for (const auto& line : lines) {
            bytes += line.raw;
            bytes += "\r\n";
        }
        try {
            fs::writeBytes(path, bytes);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }
};

// Serialises the writers of the settings files of one folder, across processes, from the
// reading of the file to its replacement, so that no writer loses another's change.
class WriteLock {
public:
    explicit WriteLock(const std::string& path) {
        size_t slash = path.find_last_of('/');
        std::string folder = slash == 0 ? "/" : path.substr(0, slash);
        m_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_fd >= 0) ::flock(m_fd, LOCK_EX);
    }
    ~WriteLock() {
        if (m_fd >= 0) ::close(m_fd);
    }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

private:
    int m_fd = -1;
};

// A line end inside a written text would start a line of its own: it becomes a blank.
std::string oneLine(const std::string& s) {
    std::string out = s;
    for (char& c : out)
        if (c == '\r' || c == '\n') c = ' ';
    return out;
}

std::string cut(const std::string& s, size_t maxChars) {
    if (maxChars == 0) return s;
    return text::Left(s, static_cast<int32_t>(maxChars));
}

}  // namespace

struct Snapshot::Contents {
    File file;
};

Snapshot::Snapshot(const std::string& file) : m_contents(new Contents{File(file)}) {}
Snapshot::~Snapshot() = default;

std::string Snapshot::readString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue, size_t maxChars) const {
    const File& f = m_contents->file;
    auto k = f.key(beforeNul(section), beforeNul(key));
    return cut(k ? f.lines[*k].value : beforeNul(defaultValue), maxChars);
}

// Any byte of a file makes at least one line.
bool Snapshot::hasContents() const { return !m_contents->file.lines.empty(); }

std::string readString(const std::string& file, const std::string& section, const std::string& key,
                       const std::string& defaultValue, size_t maxChars) {
    return Snapshot(file).readString(section, key, defaultValue, maxChars);
}

bool writeString(const std::string& file, const std::string& section, const std::string& key,
                 const std::string& value) {
    std::string sectionName = text::Trim(oneLine(beforeNul(section)));
    std::string keyName = text::Trim(oneLine(beforeNul(key)));
    if (sectionName.empty() || keyName.empty() || sectionName.find(']') != std::string::npos ||
        keyName.find('=') != std::string::npos || keyName.front() == '[' || keyName.front() == ';')
        return false;
    WriteLock lock(resolve(file));
    File f(file);
    std::string encodedValue = text::toAnsi(oneLine(beforeNul(value)));
    if (auto k = f.key(sectionName, keyName)) {
        Line& line = f.lines[*k];
        Line updated = parse(text::toAnsi(line.name) + "=" + encodedValue);
        // The line the key already has: the file stays as it is (each save is made durable
        // on the disk, which a start that writes its keys again would wait for).
        if (updated.raw == line.raw) return !f.readOnly();
        line = std::move(updated);
        return f.save();
    }
    Line added = parse(text::toAnsi(keyName) + "=" + encodedValue);
    if (auto s = f.section(sectionName)) {
        // After the section's last line that is not blank.
        size_t at = *s + 1;
        for (size_t i = *s + 1, end = f.sectionEnd(*s); i < end; ++i)
            if (!trimmed(f.lines[i].raw).empty()) at = i + 1;
        f.lines.insert(f.lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(added));
    } else {
        std::string header(1, '[');
        header += text::toAnsi(sectionName);
        header += ']';
        f.lines.push_back(parse(std::move(header)));
        f.lines.push_back(std::move(added));
    }
    return f.save();
}

bool deleteKey(const std::string& file, const std::string& section, const std::string& key) {
    WriteLock lock(resolve(file));
    File f(file);
    auto s = f.section(section);
    if (!s) return true;
    auto begin = f.lines.begin();
    if (key.empty()) {
        f.lines.erase(begin + static_cast<std::ptrdiff_t>(*s),
                      begin + static_cast<std::ptrdiff_t>(f.sectionEnd(*s)));
    } else {
        auto k = f.key(section, key);
        if (!k) return true;
        f.lines.erase(begin + static_cast<std::ptrdiff_t>(*k));
    }
    return f.save();
}

std::vector<std::string> keys(const std::string& file, const std::string& section) {
    File f(file);
    std::vector<std::string> out;
    auto s = f.section(section);
    if (!s) return out;
    for (size_t i = *s + 1, end = f.sectionEnd(*s); i < end; ++i) {
        const Line& line = f.lines[i];
        if (line.kind != Line::Key) continue;
        bool seen = false;
        for (const auto& k : out) seen = seen || text::EqualsNoCase(k, line.name);
        if (!seen) out.push_back(line.name);
    }
    return out;
}

std::vector<std::string> sections(const std::string& file) {
    File f(file);
    std::vector<std::string> out;
    for (const auto& line : f.lines) {
        if (line.kind != Line::Section) continue;
        bool seen = false;
        for (const auto& s : out) seen = seen || text::EqualsNoCase(s, line.name);
        if (!seen) out.push_back(line.name);
    }
    return out;
}

}  // namespace korva::platform::ini
