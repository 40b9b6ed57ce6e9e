#pragma once
// One record's text with its character positions, so that a record's fields are cut by
// character position in constant time: a record is cut dozens of times when it is split
// or verified, and most records hold only ASCII characters.
#include <cstdint>
#include <string_view>
#include <vector>

namespace korva {
inline namespace ledger {

class RecordText {
public:
    // The text must outlive the object.
    explicit RecordText(std::string_view text);
    // Reads another text, as a new object would, keeping the room already taken.
    void assign(std::string_view text);

    std::string_view text() const { return m_text; }
    // The number of characters.
    int32_t length() const { return m_length; }
    // `count` characters from the 1-based character position `start`, as far as they exist:
    // the part that exists where the text ends inside them, the empty text where it ends
    // before them or when `start` is below 1.
    std::string_view mid(int64_t start, int64_t count) const {
        if (start < 1 || count <= 0 || start > m_length) return {};
        const size_t b = byteOffset(start - 1);
        size_t e = byteOffset(start - 1 + count);
        if (e > m_text.size()) e = m_text.size();
        return m_text.substr(b, e - b);
    }

private:
    size_t byteOffset(int64_t chars) const {
        if (chars >= m_length) return m_text.size();
        if (m_offsets.empty()) return static_cast<size_t>(chars);
        return m_offsets[static_cast<size_t>(chars)];
    }

    std::string_view m_text;
    std::vector<uint32_t> m_offsets;  // byte offset of every character; empty for ASCII
    int32_t m_length = 0;
};

}  // namespace ledger
}  // namespace korva
