/*
 * Carries out shared text, number, file and collection chores as free functions that keep no state
 * between calls apart from the constant host tables. Left and right alignment ends in fit(), and
 * the number forms first pass through alignNumber(), which sets the sign aside.
 * INI_intLeerSeccion() joins the key names into one text and has intTrocear() split it again. The
 * settings calls, the Windows and system folder calls and curRound() turn a std::exception into 0
 * or an empty text. Host conversion rests on lngCodigoHOST(), which is called directly and also
 * fills the ASCII tables.
 */
#include "base/FuncionesBasicas.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <thread>

#include "platform/runtime/runtime_error.h"
#include "platform/fs/folders.h"
#include "platform/ini/ini.h"
#include "platform/text/codepage.h"
#include "platform/text/text.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace base {
namespace FuncionesBasicas {

namespace text = platform::text;
using platform::Currency;

namespace {

// The first character of a fill text ("" when it has none).
std::string fillChar(const std::string& fill) { return text::Left(fill, 1); }

// Brings `s` to `width` characters: filled on the left (`fillLeft`) or on the right, or cut
// to the rightmost (`keepRight`) or leftmost characters. A negative width leaves it as is.
std::string fit(const std::string& s, int32_t width, const std::string& fill, bool fillLeft,
                bool keepRight) {
    if (width < 0) return s;
    int32_t len = text::Len(s);
    // A text of exactly the wanted width also leaves here, whole, so the padding below has at
    // least one character to add.
    if (len >= width) return keepRight ? text::Right(s, width) : text::Left(s, width);
    std::string ch = fillChar(fill);
    // With no fill character a short text stays short: "12" at width 5 remains "12".
    if (ch.empty()) return s;
    std::string pad = text::String(width - len, ch);
    return fillLeft ? pad + s : s + pad;
}

// Sets a leading sign aside, fits the remaining digits to one character less and puts the sign
// back in front. "-5" at width 4 becomes "-" plus "5" fitted to 3, which is "-005" with the fill
// on the left and "-500" with it on the right.
std::string alignNumber(const std::string& number, int16_t width, const std::string& fill,
                        bool right) {
    std::string first = text::Left(number, 1);
    if (first == "+" || first == "-") {
        // A signed number at width 0 comes back whole, whereas an unsigned one is cut to an empty
        // text by fit().
        if (width - 1 < 0) return number;
        return first + fit(text::Mid(number, 2), width - 1, fill, right, right);
    }
    return fit(number, width, fill, right, right);
}

// NaN and the infinities count as having no fraction, which lets the rounding functions hand them
// back early.
bool hasFraction(double x) { return std::isfinite(x) && x != std::trunc(x); }

// The largest whole amount not above c.
Currency floorAmount(Currency c) {
    // Integer division cuts towards zero, so a negative amount with a remainder needs one unit
    // less: -2.5 first gives -2 and then -3.
    int64_t units = c.raw() / Currency::kScale;
    if (c.raw() < 0 && c.raw() % Currency::kScale != 0) --units;
    return Currency::fromLong(units);
}

// Reads `s` as the bytes of one code page and gives it in the other; `s` unchanged when
// it holds a character the first code page lacks.
template <class ToBytes, class FromBytes>
std::string recode(const std::string& s, ToBytes toBytes, FromBytes fromBytes) {
    // The '?' put in for a lacking character never reaches the caller, because a set flag discards
    // the converted bytes.
    bool lost = false;
    std::string bytes = toBytes(s, '?', &lost);
    return lost ? s : fromBytes(bytes);
}

}  // namespace

// Tests run from the narrowest to the widest: blanks, the three optional characters, small
// letters, the rest of ASCII, then the codes from 128 up. Each result is below 128 except 209 for
// Ñ, and booConvertir_Cadena_HOST() relies on this both for its tables and for writing in place. A
// negative code or one above 255 gives a blank.
int32_t lngCodigoHOST(int32_t c, bool asterisk, bool angles, bool hash) {
    // Quotes, square brackets, caret, backquote, braces, bar, tilde and the control codes become
    // blanks. Code 92, the backslash between the two brackets, is not listed and is kept.
    const bool blank = c <= 31 || c == 34 || c == 39 || c == 91 || c == 93 || c == 94 || c == 96 ||
                       (c >= 123 && c <= 127);
    if (blank) return ' ';
    if (c == 35) return hash ? ' ' : c;
    if (c == 42) return asterisk ? ' ' : c;
    if (c == 60) return angles ? '(' : c;
    if (c == 62) return angles ? ')' : c;
    // Small and capital letters lie 32 apart in ASCII: "a" is 97 and gives 65, "A".
    if (c >= 97 && c <= 122) return c - 32;
    if (c < 128) return c;
    // Codes from here on are read as Windows-1252, where 128 is the euro sign. Accented letters
    // fall to their base letter in ranges, capitals and small ones together; what no line names
    // ends as a blank.
    auto in = [c](int32_t lo, int32_t hi) { return c >= lo && c <= hi; };
    if (c == 128) return 'E';
    if (c == 165 || c == 208 || c == 209 || c == 241) return 209;  // Ñ
    if (in(192, 198) || in(224, 230)) return 'A';
    if (in(200, 203) || in(232, 235)) return 'E';
    if (in(204, 207) || in(236, 239)) return 'I';
    if (in(210, 214) || in(242, 246)) return 'O';
    if (in(217, 220) || in(249, 252)) return 'U';
    if (c == 162 || c == 169 || c == 199 || c == 231) return 'C';
    if (c == 163) return 'L';
    if (c == 221 || c == 253 || c == 255) return 'Y';
    if (c == 174) return 'R';
    if (c == 215) return 'X';
    if (c == 216 || c == 248) return '0';
    if (c == 222 || c == 254) return 'P';
    if (c == 223) return 'B';
    if (c == 240) return 'O';
    if (c == 247) return '/';
    return ' ';
}

void Parar(int32_t p_lngMilliseconds) {
    // Zero or a negative time returns at once.
    if (p_lngMilliseconds > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(p_lngMilliseconds));
}

std::string strGetTempPath() { return platform::fs::tempFolder() + "/"; }

platform::Variant strGetShortFileName(const std::string& p_strFileName) {
    if (booStrVacio(p_strFileName)) return {};
    return p_strFileName;
}

bool booStrVacio(const std::string& p_strString) { return text::Trim(p_strString).empty(); }

std::string strAddBS(const std::string& p_strPath) {
    std::string path = text::Trim(p_strPath);
    // The empty test must come first, because back() on an empty string is undefined.
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

std::string strAlinNumeroDer(const std::string& p_strNumero, int16_t p_intLong,
                             const std::string& p_strCarRelleno) {
    return alignNumber(p_strNumero, p_intLong, p_strCarRelleno, true);
}

std::string strAlinNumeroIzq(const std::string& p_strNumero, int16_t p_intLong,
                             const std::string& p_strCarRelleno) {
    return alignNumber(p_strNumero, p_intLong, p_strCarRelleno, false);
}

std::string strAlinCadenaIzq(const std::string& p_strCadena, int16_t p_longitud,
                             const std::string& p_strCarRelleno) {
    return fit(p_strCadena, p_longitud, p_strCarRelleno, false, false);
}

std::string strAlinCadenaDer(const std::string& p_strCadena, int16_t p_longitud,
                             const std::string& p_strCarRelleno) {
    return fit(p_strCadena, p_longitud, p_strCarRelleno, true, true);
}

std::string strAlinCadenaCen(const std::string& p_strCadena, int16_t p_longitud,
                             const std::string& p_strCarRelleno) {
    int32_t len = text::Len(p_strCadena);
    if (p_longitud < 0) return p_strCadena;
    if (len >= p_longitud) return text::Left(p_strCadena, p_longitud);
    std::string ch = fillChar(p_strCarRelleno);
    if (ch.empty()) return p_strCadena;
    // The odd fill character does not stay on one side. "ab" at width 5 has 3 to share: 1.5 rounds
    // to 2 on the right and leaves 1 on the left, "-ab--". At width 7 it has 5: 2.5 rounds to 2 on
    // the right and leaves 3, "---ab--".
    int32_t d = p_longitud - len;
    auto right = static_cast<int32_t>(std::nearbyint(d / 2.0));  // a half goes to the even side
    return text::String(d - right, ch) + p_strCadena + text::String(right, ch);
}

// A NaN in either argument makes the comparison false, so this returns the second argument, while
// dblMin() returns the first.
double dblMax(double p_dblNumero1, double p_dblNumero2) {
    return p_dblNumero1 >= p_dblNumero2 ? p_dblNumero1 : p_dblNumero2;
}

double dblMin(double p_dblNumero1, double p_dblNumero2) {
    return p_dblNumero1 > p_dblNumero2 ? p_dblNumero2 : p_dblNumero1;
}

// Scales by a power of ten, takes the floor and adds 1 when at least a half was cut off. With no
// decimals, -2.5 has floor -3 and a remainder of 0.5, so it becomes -2. Halves are judged on the
// stored double: 1.005 times 100 falls just under 100.5 and gives 1.
double dblRound(double p_dblNumero, int16_t p_intDecimales) {
    bool fraction = hasFraction(p_dblNumero);
    // A whole number can only change when rounding left of the decimal point: 5 with -1 decimals
    // scales to 0.5, rounds up to 1 and gives 10.
    if (!fraction && p_intDecimales >= 0) return p_dblNumero;
    double factor = (fraction && p_intDecimales == 0) ? 1.0 : std::pow(10.0, p_intDecimales);
    double y = p_dblNumero * factor;
    // Too many decimals overflow the product, as 1.5 with 400 does.
    if (!std::isfinite(y)) return 0;
    double w = std::floor(y);
    if (y - w >= 0.5) w += 1;
    double result = w / factor;
    // A strongly negative count of decimals brings the factor down to 0, and the resulting 0/0 is
    // turned into 0 here.
    return std::isfinite(result) ? result : 0;
}

double dblTruncar(double p_dblNumero, int16_t p_intDecimales) {
    // Whole numbers return untouched even for negative decimals: 5 with -1 stays 5, although
    // 1234.5 with -2 becomes 1200.
    if (!hasFraction(p_dblNumero)) return p_dblNumero;
    double factor = std::pow(10.0, p_intDecimales);
    // The floor moves negative numbers away from zero: -2.991 with 2 decimals goes from -299.1 to
    // -300 and gives -3.
    double result = std::floor(p_dblNumero * factor) / factor;
    return std::isfinite(result) ? result : p_dblNumero;
}

// Follows the steps of dblRound(), but scales and compares in Currency, so decimal halves are
// exact: 1.005 times 100 is 100.5, which goes up to 101 and gives 1.01. Only the last division is
// done in double.
Currency curRound(Currency p_curNumero, int16_t p_intDecimales) {
    try {
        bool fraction = p_curNumero.raw() % Currency::kScale != 0;
        if (!fraction && p_intDecimales >= 0) return p_curNumero;
        Currency factor = (fraction && p_intDecimales == 0)
                              ? Currency::fromLong(1)
                              : Currency::fromDouble(std::pow(10.0, p_intDecimales));
        Currency y = p_curNumero * factor;
        Currency w = floorAmount(y);
        if (y - w >= Currency::fromRaw(Currency::kScale / 2)) w += Currency::fromLong(1);
        // At -5 decimals the factor is too small for Currency and becomes 0. The division below is
        // in double and would yield NaN rather than fail, so the error is raised here and ends as
        // 0.
        if (factor.raw() == 0) platform::raise(platform::err::DivisionByZero);
        return Currency::fromDouble(w.toDouble() / factor.toDouble());
    } catch (const std::exception&) {
        // A caller cannot tell this 0 from an amount that really rounds to 0.
        return {};
    }
}

bool booExisteFile(const std::string& p_strFile) {
    if (booStrVacio(p_strFile)) return false;
    struct stat st {};
    // False also covers a path that cannot be reached, for example through a folder without search
    // permission. stat() follows symbolic links, so a link to a missing target counts as missing.
    return ::stat(p_strFile.c_str(), &st) == 0;
}

int16_t INI_intLeerSeccion(const std::string& p_strFichero, const std::string& p_strSeccion,
                           std::vector<std::string>& p_strEntradas) {
    constexpr int32_t kBuffer = 4096;
    try {
        // The names as the system lists them: each closed by a NUL, cut to what fits.
        std::string list;
        for (const auto& name : platform::ini::keys(p_strFichero, p_strSeccion))
            list += name + '\0';
        // At most 4094 characters are kept, closing NULs included. The cut may fall inside a name,
        // whose beginning is then returned as the last entry.
        if (text::Len(list) > kBuffer - 2) list = text::Left(list, kBuffer - 2);
        // The separator is built with an explicit length because the literal "\0" would convert to
        // an empty string, and the list would stay in one piece. The NUL after the last name adds
        // no empty entry.
        return intTrocear(list, std::string(1, '\0'), p_strEntradas);
    } catch (const std::exception&) {
        // When reading the keys throws, the splitting is never reached and the caller's array
        // keeps its earlier contents.
        return 0;
    }
}

std::string INI_strLeerString(const std::string& p_strFichero, const std::string& p_strSeccion,
                              const std::string& p_strEntrada, const std::string& p_strDefecto) {
    constexpr size_t kBuffer = 255;
    try {
        return platform::ini::readString(p_strFichero, p_strSeccion, p_strEntrada, p_strDefecto,
                                         kBuffer - 1);
    } catch (const std::exception&) {
        return {};
    }
}

int16_t INI_intEscribirString(const std::string& p_strFichero, const std::string& p_strSeccion,
                              const std::string& p_strEntrada, const std::string& p_strValor) {
    try {
        bool written =
            platform::ini::writeString(p_strFichero, p_strSeccion, p_strEntrada, p_strValor);
        return written ? 1 : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

// Walks the line from separator to separator. "a;;b" gives "a" from 0, an empty part from 2 and
// "b" from 3, after which start lies beyond the end.
int16_t intTrocear(const std::string& p_strLinea, const std::string& p_strSeparador,
                   std::vector<std::string>& p_strDestino) {
    // Old contents are dropped and one element is always present, so the first part can be stored
    // at index 0 and later ones appended.
    p_strDestino.assign(1, std::string());
    int16_t count = 0;
    // UTF-8 is self-synchronising, so a byte search finds whole characters only.
    size_t start = 0;
    const size_t len = p_strLinea.size();
    // A closing separator brings start to exactly len, which ends the loop without an empty part.
    // The count stops at 32767, the largest int16_t, and the rest of the line is dropped.
    while (start < len && count < INT16_MAX) {
        // An empty separator has to be kept out of find(), which would match it at start every
        // time without moving forward.
        size_t found =
            p_strSeparador.empty() ? std::string::npos : p_strLinea.find(p_strSeparador, start);
        if (found == std::string::npos) found = len;
        std::string part = p_strLinea.substr(start, found - start);
        if (count++ == 0) {
            p_strDestino[0] = std::move(part);
        } else {
            p_strDestino.push_back(std::move(part));
        }
        // Past the separator; past the end when none was found (or it is empty).
        start = found + p_strSeparador.size();
    }
    return count;
}

std::string strGetWindowsDirectory() {
    try {
        return platform::fs::windowsFolder();
    } catch (const std::exception&) {
        return {};
    }
}

std::string strGetSystemDirectory() {
    try {
        return platform::fs::systemFolder();
    } catch (const std::exception&) {
        return {};
    }
}

std::string strGetComputerName() {
    char name[256] = {};
    // The last byte of the zeroed buffer is withheld from the call, so the name is closed by a NUL
    // even if the system cuts it without writing one.
    if (::gethostname(name, sizeof name - 1) != 0) return {};
    return name;
}

int32_t lngClearColeccion(const platform::CollectionPtr& p_Col) {
    if (!p_Col) return 0;
    // Taken before the loop because Count() falls with each removal. Items move down as the first
    // one goes, so position 1 is removed each time.
    int32_t count = p_Col->Count();
    for (int32_t i = 0; i < count; ++i) platform::silently([&] { p_Col->Remove(1); });
    return count;
}

int32_t lngBorrarColeccion(platform::CollectionPtr& p_Col) {
    if (!p_Col) return 0;
    int32_t count = lngClearColeccion(p_Col);
    // Only the caller's pointer is released. Other holders keep the same collection, now empty.
    p_Col.reset();
    return count;
}

std::string strOemToAnsi(const std::string& p_strOEM) {
    // Takes the bytes of the text in Windows-1252 and reads them as OEM: "¤" is byte 0xA4, which
    // reads as "ñ". strAnsiToOem() goes the opposite way.
    return recode(
        p_strOEM, [](auto&&... a) { return text::toAnsi(a...); },
        [](const std::string& b) { return text::fromOem(b); });
}

std::string strAnsiToOem(const std::string& p_strANSI) {
    return recode(
        p_strANSI, [](auto&&... a) { return text::toOem(a...); },
        [](const std::string& b) { return text::fromAnsi(b); });
}

std::string strSustituirString(const std::string& p_strDonde, const std::string& p_strOrigen,
                               const std::string& p_strDestino, bool p_booCaseSensitive,
                               int16_t p_intVeces) {
    if (p_strDonde.empty()) return {};
    if (p_strOrigen.empty() || p_intVeces == 0) return p_strDonde;
    // Searched by characters: folded for a search without regard to case (the folding maps
    // each character to one character, so the positions stay those of the text).
    auto chars = [&](const std::string& s) {
        return text::ToU32(p_booCaseSensitive ? s : text::FoldCase(s));
    };
    // Two copies are kept in step: work holds the text to return with its letter case, searched
    // holds what is compared. Both receive each replacement at the same position, otherwise later
    // hits would point at the wrong place in work.
    std::u32string work = text::ToU32(p_strDonde);
    std::u32string searched = chars(p_strDonde);
    const std::u32string origin = chars(p_strOrigen);
    const std::u32string destination = text::ToU32(p_strDestino);
    const std::u32string destinationSearched = chars(p_strDestino);
    // Each search starts where the last replacement was put, so a destination holding the
    // origin is found again there. Only an unbounded count would then never end: it goes on
    // after the text put in instead.
    const bool skipInserted =
        p_intVeces < 0 && destinationSearched.find(origin) != std::u32string::npos;
    size_t from = 0;
    int32_t remaining = p_intVeces;  // negative: every occurrence
    // A negative count is never lowered, so only a failed search ends it. If the destination lacks
    // the origin, each new hit must use up some of the text behind the insertion, which bounds the
    // loop: "abb" with "ab" to "a" becomes "ab" and then "a".
    while (remaining != 0) {
        if (remaining > 0) --remaining;
        size_t found = searched.find(origin, from);
        if (found == std::u32string::npos) break;
        work.replace(found, origin.size(), destination);
        searched.replace(found, origin.size(), destinationSearched);
        from = skipInserted ? found + destination.size() : found;
    }
    return text::FromU32(work);
}

namespace {
// The host character of every ASCII code, for each combination of the three options.
const std::array<char, 128>& tablaASCII_HOST(bool p_booAsterisco, bool p_booAngulos,
                                             bool p_booAlmohadilla) {
    static const auto tablas = [] {
        std::array<std::array<char, 128>, 8> t{};
        // Bit 1 of k stands for the asterisk option, 2 for the angles and 4 for the hash; the
        // index in the return below must use the same bits. The cast to char loses nothing, as
        // codes under 128 map to results under 128.
        for (size_t k = 0; k < t.size(); ++k)
            for (int32_t c = 0; c < 128; ++c)
                t[k][static_cast<size_t>(c)] =
                    static_cast<char>(lngCodigoHOST(c, (k & 1) != 0, (k & 2) != 0, (k & 4) != 0));
        return t;
    }();
    return tablas[(p_booAsterisco ? 1 : 0) | (p_booAngulos ? 2 : 0) | (p_booAlmohadilla ? 4 : 0)];
}
}  // namespace

namespace {
// The bytes of a character in well-formed UTF-8 from its first byte (0: not a first byte).
size_t largoUTF8(unsigned char b) { return b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 0; }

// Checks that each sequence has its full length and that its later bytes are continuation bytes.
// The in-place conversion depends on this to read a whole character without passing the end.
bool booUTF8BienFormado(const std::string& s) {
    for (size_t i = 0;;) {
        i = text::AsciiRunEnd(s, i);
        if (i == s.size()) return true;
        const size_t largo = largoUTF8(static_cast<unsigned char>(s[i]));
        if (largo == 0 || i + largo > s.size()) return false;
        for (size_t j = 1; j < largo; ++j)
            if ((static_cast<unsigned char>(s[i + j]) & 0xC0) != 0x80) return false;
        i += largo;
    }
}
}  // namespace

bool booConvertir_Cadena_HOST(std::string& p_strCadena, bool p_booAsterisco, bool p_booAngulos,
                              bool p_booAlmohadilla) {
    // Ill-formed text is taken character by character into a new string, since the byte lengths
    // assumed further down would not hold for it.
    if (!booUTF8BienFormado(p_strCadena)) {
        std::string out;
        for (const auto& ch : text::Chars(p_strCadena))
            out += text::Chr(
                lngCodigoHOST(text::Asc(ch), p_booAsterisco, p_booAngulos, p_booAlmohadilla));
        p_strCadena = std::move(out);
        return true;
    }
    const std::array<char, 128>& ascii =
        tablaASCII_HOST(p_booAsterisco, p_booAngulos, p_booAlmohadilla);
    // Mapped in place: ASCII byte by byte by the table; any other character takes its host
    // character, which is never longer (a single byte, or "Ñ" for a letter of two bytes), so
    // that what is written never overtakes what is still to be read.
    std::string& s = p_strCadena;
    char* const d = s.data();
    const size_t n = s.size();
    size_t w = 0;
    size_t i = 0;
    while (i < n) {
        // A run of ASCII characters, eight at a time and then one by one.
        const size_t fin = text::AsciiRunEnd(s, i);
        // Blocks of eight stay inside the ASCII run, and the next loop takes the seven or fewer
        // left over. As w is never above i, each byte is read before its place can be overwritten.
        for (; i + 8 <= fin; i += 8, w += 8)
            for (size_t k = 0; k < 8; ++k) d[w + k] = ascii[static_cast<unsigned char>(d[i + k])];
        for (; i < fin; ++i) d[w++] = ascii[static_cast<unsigned char>(d[i])];
        if (i == n) break;
        const auto b = static_cast<unsigned char>(d[i]);
        const size_t largo = largoUTF8(b);
        // The ANSI code of the character: Windows-1252 is Latin-1 from U+00A0 on.
        int32_t code = 0;
        // For "ñ", bytes 0xC3 0xB1, the low bits 3 and 0x31 join to 0xF1, or 241, which
        // lngCodigoHOST() maps to 209.
        if (largo == 2) code = ((b & 0x1F) << 6) | (static_cast<unsigned char>(d[i + 1]) & 0x3F);
        // Anything outside 0xA0 to 0xFF goes through the code page lookup, including characters of
        // three or four bytes, whose code is still 0 here. The euro sign gets its 128 this way.
        if (code < 0xA0 || code > 0xFF) code = text::Asc(std::string_view(d + i, largo));
        const int32_t r = lngCodigoHOST(code, p_booAsterisco, p_booAngulos, p_booAlmohadilla);
        i += largo;
        if (r < 0x80) {
            d[w++] = static_cast<char>(r);
            continue;
        }
        const std::string host = text::Chr(r);
        // i already lies past the character just read, so i - w is the room free for writing.
        if (host.size() > i - w) {
            // Longer after all: the rest is mapped into a new text.
            std::string out(s, 0, w);
            out += host;
            std::string resto = s.substr(i);
            booConvertir_Cadena_HOST(resto, p_booAsterisco, p_booAngulos, p_booAlmohadilla);
            out += resto;
            p_strCadena = std::move(out);
            return true;
        }
        std::memcpy(d + w, host.data(), host.size());
        w += host.size();
    }
    // Drops the stale bytes left behind when characters became shorter: "áb" takes three bytes and
    // "AB" two.
    s.resize(w);
    return true;
}

// "*", "<", ">" and "#" are all replaced here: "a*b#c" becomes "A B C".
bool booConvertirHOST(std::string& p_strCadena) {
    return booConvertir_Cadena_HOST(p_strCadena, true, true, true);
}

bool booConvertirHOST_SinOpciones(std::string& p_strCadena) {
    return booConvertir_Cadena_HOST(p_strCadena, false, false, false);
}

// The argument itself is changed as well: after a call with "peña" it holds "PEÑA", while the
// result is "PE¥A", the OEM bytes read as Windows-1252.
std::string strAnsiToOemHOST(std::string& p_strCadena) {
    if (!booConvertirHOST_SinOpciones(p_strCadena)) return {};
    return strAnsiToOem(p_strCadena);
}

}  // namespace FuncionesBasicas
}  // namespace base
}  // namespace korva
