#include "platform/text/text.h"

#include <cstdint>
#include <cstring>

#include "platform/runtime/runtime_error.h"
#include "platform/text/codepage.h"

namespace korva::platform::text {

namespace {
// Byte length of the UTF-8 sequence that starts with `c` (1 for invalid bytes).
size_t seqLen(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c >> 5) == 0x6) return 2;
    if ((c >> 4) == 0xE) return 3;
    if ((c >> 3) == 0x1E) return 4;
    return 1;
}

// Byte length of the character at byte `i`: a whole, well-formed sequence, or 1 for a byte
// that does not start one (such a byte counts as one character everywhere).
size_t charLen(std::string_view s, size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) return 1;
    size_t n = seqLen(c);
    if (n == 1 || i + n > s.size()) return 1;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
    return n;
}

// Byte offset of the character at index `chars` (0-based); s.size() when past the end.
size_t offsetOf(std::string_view s, int64_t chars) {
    size_t i = 0;
    while (chars > 0 && i < s.size()) {
        i += charLen(s, i);
        --chars;
    }
    return i < s.size() ? i : s.size();
}

char32_t upper(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    if (c == 0xFF) return 0x178;
    if (c >= 0x100 && c <= 0x17F) {
        // Latin Extended-A pairs upper/lower as even/odd, except the odd-based runs.
        bool oddBased = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (oddBased) return (c % 2 == 0) ? c - 1 : c;
        if (c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
        return (c % 2 == 1) ? c - 1 : c;
    }
    return c;
}

char32_t lower(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c == 0x178) return 0xFF;
    if (c >= 0x100 && c <= 0x17F) {
        bool oddBased = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (oddBased) return (c % 2 == 1) ? c + 1 : c;
        if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
        return (c % 2 == 0) ? c + 1 : c;
    }
    return c;
}

char32_t stripAccent(char32_t c) {
    // Lower-case Latin-1 letters with their base letter.
    static const char* kBase = "aaaaaaeceeeeiiiidnooooo/ouuuuyty";  // U+00E0..U+00FF
    if (c >= 0xE0 && c <= 0xFF && c != 0xF7 && c != 0xE6 && c != 0xF0 && c != 0xFE)
        return static_cast<unsigned char>(kBase[c - 0xE0]);
    return c;
}

template <class F>
std::string mapChars(std::string_view s, F f) {
    // The ASCII characters (most keys and names are nothing else) are mapped in place.
    std::string out(s);
    size_t i = 0;
    for (; i < s.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) break;
        out[i] = static_cast<char>(f(c));
    }
    if (i == s.size()) return out;
    out.resize(i);
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out += static_cast<char>(f(c));
            ++i;
            continue;
        }
        size_t n = charLen(s, i);
        for (char32_t cp : ToU32(s.substr(i, n))) out += FromCodePoint(f(cp));
        i += n;
    }
    return out;
}
}  // namespace

int32_t Len(std::string_view s) {
    int32_t n = 0;
    size_t i = 0;
    while (i < s.size()) {
        // Eight ASCII characters at a time.
        if (i + 8 <= s.size()) {
            uint64_t word;
            std::memcpy(&word, s.data() + i, sizeof word);
            if ((word & 0x8080808080808080ULL) == 0) {
                i += 8;
                n += 8;
                continue;
            }
        }
        i += static_cast<unsigned char>(s[i]) < 0x80 ? 1 : charLen(s, i);
        ++n;
    }
    return n;
}

std::string Mid(std::string_view s, int32_t start, int32_t length) {
    if (start < 1) raise(err::InvalidProcedureCall);
    size_t b = offsetOf(s, start - 1);
    if (length < 0) return std::string(s.substr(b));
    size_t e = b + offsetOf(s.substr(b), length);
    return std::string(s.substr(b, e - b));
}

std::string Left(std::string_view s, int32_t length) {
    if (length < 0) raise(err::InvalidProcedureCall);
    return std::string(s.substr(0, offsetOf(s, length)));
}

std::string Right(std::string_view s, int32_t length) {
    if (length < 0) raise(err::InvalidProcedureCall);
    int32_t n = Len(s);
    if (length >= n) return std::string(s);
    return std::string(s.substr(offsetOf(s, n - length)));
}

int32_t InStr(std::string_view s, std::string_view what, int32_t start) {
    if (start < 1) raise(err::InvalidProcedureCall);
    int32_t n = Len(s);
    if (n == 0 || start > n + 1) return 0;
    if (what.empty()) return start;
    size_t b = offsetOf(s, start - 1);
    size_t p = s.find(what, b);
    if (p == std::string_view::npos) return 0;
    return Len(s.substr(0, p)) + 1;
}

int32_t InStrNoCase(std::string_view s, std::string_view what, int32_t start) {
    return InStr(FoldCase(s), FoldCase(what), start);
}

int32_t InStrRev(std::string_view s, std::string_view what) {
    if (what.empty()) return Len(s);
    size_t p = s.rfind(what);
    if (p == std::string_view::npos) return 0;
    return Len(s.substr(0, p)) + 1;
}

std::string LTrim(std::string_view s) {
    size_t b = s.find_first_not_of(' ');
    return b == std::string_view::npos ? std::string() : std::string(s.substr(b));
}
std::string RTrim(std::string_view s) {
    size_t e = s.find_last_not_of(' ');
    return e == std::string_view::npos ? std::string() : std::string(s.substr(0, e + 1));
}
std::string Trim(std::string_view s) {
    const size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return std::string();
    return std::string(s.substr(b, s.find_last_not_of(' ') - b + 1));
}

std::string UCase(std::string_view s) {
    return mapChars(s, [](char32_t c) { return upper(c); });
}
std::string LCase(std::string_view s) {
    return mapChars(s, [](char32_t c) { return lower(c); });
}
std::string FoldCase(std::string_view s) {
    return mapChars(s, [](char32_t c) { return lower(c); });
}
std::string FoldCaseAccent(std::string_view s) {
    return mapChars(s, [](char32_t c) { return stripAccent(lower(c)); });
}
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() == b.size() && a == b) return true;
    return FoldCase(a) == FoldCase(b);
}

std::string Space(int32_t n) { return n > 0 ? std::string(static_cast<size_t>(n), ' ') : ""; }

std::string String(int32_t n, std::string_view ch) {
    std::string one = Left(ch, 1);
    std::string out;
    for (int32_t i = 0; i < n; ++i) out += one;
    return out;
}

std::string PadRight(std::string_view s, int32_t width, char fill) {
    int32_t n = Len(s);
    if (n >= width) return Left(s, width < 0 ? 0 : width);
    return std::string(s) + std::string(static_cast<size_t>(width - n), fill);
}

std::string PadLeft(std::string_view s, int32_t width, char fill) {
    int32_t n = Len(s);
    if (n >= width) return Right(s, width < 0 ? 0 : width);
    return std::string(static_cast<size_t>(width - n), fill) + std::string(s);
}

std::string Replace(std::string_view s, std::string_view what, std::string_view with) {
    if (what.empty()) return std::string(s);
    std::string out;
    size_t i = 0;
    while (true) {
        size_t p = s.find(what, i);
        if (p == std::string_view::npos) break;
        out.append(s.substr(i, p - i));
        out.append(with);
        i = p + what.size();
    }
    out.append(s.substr(i));
    return out;
}

std::vector<std::string> Split(std::string_view s, std::string_view separator) {
    std::vector<std::string> out;
    if (s.empty()) return out;
    if (separator.empty()) {
        out.emplace_back(s);
        return out;
    }
    size_t i = 0;
    while (true) {
        size_t p = s.find(separator, i);
        if (p == std::string_view::npos) {
            out.emplace_back(s.substr(i));
            break;
        }
        out.emplace_back(s.substr(i, p - i));
        i = p + separator.size();
    }
    return out;
}

std::vector<std::string> Chars(std::string_view s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        size_t n = charLen(s, i);
        out.emplace_back(s.substr(i, n));
        i += n;
    }
    return out;
}

std::u32string ToU32(std::string_view s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t n = charLen(s, i);
        if (n == 1) {
            out += c < 0x80 ? static_cast<char32_t>(c) : U'\uFFFD';
        } else {
            char32_t cp = c & (0x7F >> n);
            for (size_t k = 1; k < n; ++k)
                cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
            out += cp;
        }
        i += n;
    }
    return out;
}

std::string FromCodePoint(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

std::string FromU32(std::u32string_view s) {
    std::string out;
    for (char32_t c : s) out += FromCodePoint(c);
    return out;
}

int32_t Asc(std::string_view s) {
    if (s.empty()) raise(err::InvalidProcedureCall);
    std::string b = toAnsi(Left(s, 1));
    return b.empty() ? '?' : static_cast<unsigned char>(b[0]);
}

std::string Chr(int32_t code) {
    if (code < 0 || code > 255) raise(err::InvalidProcedureCall);
    return fromAnsi(std::string(1, static_cast<char>(code)));
}

}  // namespace korva::platform::text
