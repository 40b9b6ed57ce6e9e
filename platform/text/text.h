#pragma once
// Character-wise string functions over UTF-8 texts: every length, position and width counts
// characters, never bytes. Positions are 1-based as in the run-time's string functions.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace korva::platform::text {

// Number of characters.
int32_t Len(std::string_view s);
// `length` characters from position `start` (1-based); a start past the end gives "";
// a negative length takes the rest.
std::string Mid(std::string_view s, int32_t start, int32_t length = -1);
std::string Left(std::string_view s, int32_t length);
std::string Right(std::string_view s, int32_t length);

// Position (1-based, in characters) of `what` in `s` from `start`, 0 when absent. An empty
// `s` gives 0; an empty `what` gives `start` when start <= Len(s) + 1.
int32_t InStr(std::string_view s, std::string_view what, int32_t start = 1);
// The same without regard to case (Spanish and Basque letters folded).
int32_t InStrNoCase(std::string_view s, std::string_view what, int32_t start = 1);
// Position of the last occurrence, 0 when absent.
int32_t InStrRev(std::string_view s, std::string_view what);

// Trimming of blanks (spaces only, as the run-time's Trim).
std::string Trim(std::string_view s);
std::string LTrim(std::string_view s);
std::string RTrim(std::string_view s);

// Case mapping of ASCII, Latin-1 and the Latin Extended-A letters (á→Á, ñ→Ñ, ü→Ü, ç→Ç, …).
std::string UCase(std::string_view s);
std::string LCase(std::string_view s);
// The form texts are compared in without regard to case: lower case.
std::string FoldCase(std::string_view s);
// Lower case with the accents of Latin letters removed (á→a, ñ→n, ç→c): the comparison key
// of texts compared without regard to case or accent.
std::string FoldCaseAccent(std::string_view s);
bool EqualsNoCase(std::string_view a, std::string_view b);
// Where the run of ASCII bytes that starts at `from` ends: the first byte from there on with
// its high bit set, or the end. Read eight bytes at a time, for loaders that look at every
// byte of every record.
inline size_t AsciiRunEnd(std::string_view s, size_t from) {
    size_t i = from;
    while (i + 8 <= s.size()) {
        uint64_t ocho;
        std::memcpy(&ocho, s.data() + i, sizeof ocho);
        if (ocho & 0x8080808080808080ULL) break;
        i += 8;
    }
    while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) ++i;
    return i;
}
// Byte-wise equality, made in place: for the short texts that a loader compares for every
// record (keys, format names, the record itself), where calling the library's comparison
// costs more than comparing.
inline bool SameBytes(std::string_view a, std::string_view b) {
    const size_t n = a.size();
    if (n != b.size()) return false;
    const char* p = a.data();
    const char* q = b.data();
    auto ocho = [](const char* c) {
        uint64_t v;
        std::memcpy(&v, c, sizeof v);
        return v;
    };
    auto cuatro = [](const char* c) {
        uint32_t v;
        std::memcpy(&v, c, sizeof v);
        return v;
    };
    if (n >= 8) {
        // Eight bytes at a time, the last eight read again where they overlap.
        for (size_t i = 0; i + 8 < n; i += 8)
            if (ocho(p + i) != ocho(q + i)) return false;
        return ocho(p + n - 8) == ocho(q + n - 8);
    }
    if (n >= 4) return cuatro(p) == cuatro(q) && cuatro(p + n - 4) == cuatro(q + n - 4);
    for (size_t i = 0; i < n; ++i)
        if (p[i] != q[i]) return false;
    return true;
}

// `n` copies of a character (a UTF-8 character given as text) or of a blank.
std::string Space(int32_t n);
std::string String(int32_t n, std::string_view ch);
// Fills on the right with blanks, or cuts, to exactly `width` characters.
std::string PadRight(std::string_view s, int32_t width, char fill = ' ');
// Fills on the left with `fill`, or keeps the rightmost `width` characters when longer.
std::string PadLeft(std::string_view s, int32_t width, char fill = ' ');

// Replace all non-overlapping occurrences, left to right. An empty `what` changes nothing.
std::string Replace(std::string_view s, std::string_view what, std::string_view with);
// Splits at every separator; an empty separator gives the whole text as one piece; an empty
// text gives none.
std::vector<std::string> Split(std::string_view s, std::string_view separator);

// The characters of a text, each as its UTF-8 bytes.
std::vector<std::string> Chars(std::string_view s);
// Code points <-> UTF-8 (a byte that does not start a well-formed sequence reads as U+FFFD
// and counts as one character in every function here).
std::u32string ToU32(std::string_view s);
std::string FromU32(std::u32string_view s);
std::string FromCodePoint(char32_t c);

// Asc / Chr for the ANSI code page (Windows-1252): the code of the first character, and the
// character of a code (0..255).
int32_t Asc(std::string_view s);
std::string Chr(int32_t code);

}  // namespace korva::platform::text
