// The field's types: the table of type codes, the file form of a value, the default value
// and the content tests.
#include <array>
#include <cstring>

#include "ledger/ClsCampo.h"
#include "ledger/LedgerMessages.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"

namespace korva {
inline namespace ledger {

namespace text = platform::text;
using ledger::guarded;
using ledger::showInfo;
using ledger::showPlain;

namespace {

// Several codes may share a class and differ only in the marks round the value: "NUM", "INE+",
// "NE+" and "NNE+" are all formatted as FieldClass::Num. A row with a prefix gets the suffix too.
struct TypeRow {
    const char* code;
    FieldClass cls;
    int8_t prefix;  // index into kPrefixes, -1 for none
};

// The rows of kTypes name these by position, so the order must not change alone. The last two
// carry no "+" because their class writes the sign itself: "42" gives "*@+0042#" both for "NE+"
// with length 4 and for "NE+-" with length 5.
const std::array<std::string, 5> kPrefixes = {"*@+", "*&+", "*\\+", "*@", "*&"};
const std::string kSuffix = "#";
const std::string kNone;

// In the order of the list of type codes.
constexpr TypeRow kTypes[] = {
    {"TXT", FieldClass::Txt, -1},
    {"NUM", FieldClass::Num, -1},
    {"NUM+-", FieldClass::NumSigned, -1},
    {"DEC3+-", FieldClass::Dec3Signed, -1},
    {"DEC3", FieldClass::Dec3, -1},
    {"INE+", FieldClass::Num, 2},
    {"NE+", FieldClass::Num, 0},
    {"NNE+", FieldClass::Num, 1},
    {"NE+-", FieldClass::NumSigned, 3},
    {"NNE+-", FieldClass::NumSigned, 4},
    {"CENT+-", FieldClass::CentSigned, -1},
    {"CENT", FieldClass::Cent, -1},
    {"CENT3+-", FieldClass::Cent3Signed, -1},
    {"CENT3", FieldClass::Cent3, -1},
    {"NUMN", FieldClass::NumN, -1},
};

const char* className(FieldClass c) {
    switch (c) {
        case FieldClass::Txt:
            return "FTO_TXT";
        case FieldClass::Num:
            return "FTO_NUM";
        case FieldClass::NumSigned:
            return "FTO_NUM+-";
        case FieldClass::NumN:
            return "FTO_NUMN";
        case FieldClass::Dec3Signed:
            return "FTO_DEC3";
        case FieldClass::Dec3:
            return "FTO_DEC3+";
        case FieldClass::Cent:
            return "FTO_CENT";
        case FieldClass::CentSigned:
            return "FTO_CENT+-";
        case FieldClass::Cent3:
            return "FTO_CENT3";
        case FieldClass::Cent3Signed:
            return "FTO_CENT3+-";
    }
    return "FTO_TXT";
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Strips blanks only, not tabs or line breaks. The result is a view into the caller's text and
// must not outlive it.
std::string_view trimmedView(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && s[b] == ' ') ++b;
    while (e > b && s[e - 1] == ' ') --e;
    return s.substr(b, e - b);
}

// The digits without their leading zeros, keeping the last character.
std::string_view withoutLeadingZeros(std::string_view digits) {
    // Stopping one short of the end keeps a digit for zero: "0042" gives "42", "000" gives "0",
    // and an empty text stays empty.
    size_t i = 0;
    while (i + 1 < digits.size() && digits[i] == '0') ++i;
    return digits.substr(i);
}

// True for an empty text as well, so a caller that needs at least one digit tests for that itself,
// as numericForm does after a sign.
bool allDigits(std::string_view s) {
    for (char c : s) {
        if (!isDigit(c)) return false;
    }
    return true;
}

// The opening and middle texts of the message for a value that a class cannot write.
struct RefusalText {
    const char* opening;
    const char* middle;
};
RefusalText refusalText(FieldClass c) {
    switch (c) {
        case FieldClass::Txt:
            return {"Intenta asignar un valor erróneo '", "' en un campo numérico '"};
        case FieldClass::Num:
            return {"Intenta asignar un valor no numérico '", "' en un campo numérico '"};
        case FieldClass::NumSigned:
        case FieldClass::NumN:
            return {"Intenta asignar un valor no numérico con signo '", "' en un campo numérico '"};
        case FieldClass::Dec3Signed:
        case FieldClass::Dec3:
            return {"Intenta asignar un valor no numérico con 3 decimales '",
                    "' en un campo numérico '"};
        default:
            return {"Intenta asignar un valor incorrecto '", "' en el campo '"};
    }
}

// A field cannot be written in fewer than no characters: a negative length is a run-time
// failure of the formatter, as the text builders' own for a negative count.
void requireLength(int32_t length) {
    if (length < 0) platform::raise(platform::err::InvalidProcedureCall);
}

}  // namespace

// Works out once what the type, length, default value and counter imply, so formatting needs no
// search of the table. After a change to m_strTipoCampo, m_intLongCampo, m_strCampoCiego or
// m_lngContador the results are stale until this runs again.
void ClsCampo::deriveTypeData() {
    // These values stand when no row matches: an unknown code is treated as text without marks,
    // and m_booTipoConocido tells it apart from a real "TXT".
    m_clase = FieldClass::Txt;
    m_booTipoConocido = false;
    m_prefijo = -1;
    for (const TypeRow& row : kTypes) {
        if (m_strTipoCampo == row.code) {
            m_clase = row.cls;
            m_booTipoConocido = true;
            m_prefijo = row.prefix;
            break;
        }
    }
    m_booSufijo = m_prefijo >= 0;
    m_booValorPropio = !m_strCampoCiego.empty() && m_strCampoCiego != "FILLER";
    // The width in the record with the marks, so m_prefijo and m_booSufijo must be set by now:
    // length 5 with type "NE+" gives 5 + 3 + 1 = 9.
    m_lngLongReal = m_intLongCampo + static_cast<int32_t>(strPrefijo().size() + strSufijo().size());
    m_booSinMarcas =
        m_prefijo < 0 && !m_booSufijo && m_intLongCampo >= 0 && m_lngLongReal <= m_intLongCampo;
    m_strClaveContador = "K_" + std::to_string(m_lngContador);
    m_claveContador = platform::Collection::PreparedKey(m_strClaveContador);
}

void ClsCampo::ObtenerListaTipos(platform::Collection& p_Datos) {
    p_Datos.Clear();
    for (const TypeRow& row : kTypes) p_Datos.Add(row.code);
}

const std::string& ClsCampo::strPrefijo() const {
    return m_prefijo >= 0 ? kPrefixes[static_cast<size_t>(m_prefijo)] : kNone;
}

const std::string& ClsCampo::strSufijo() const { return m_booSufijo ? kSuffix : kNone; }

void ClsCampo::warnUnknownType() const {
    showPlain("Tipo de campo desconocido '" + m_strTipoCampo + "'");
}

std::string ClsCampo::strClaseFormateo() const { return className(fieldClass()); }

std::string ClsCampo::fallback() const {
    std::string out;
    appendFallback(out);
    return out;
}

// Writes what the field holds when a value cannot be written: blanks for text, zeros for numbers,
// with the sign and point of the class. With length 8, Dec3Signed gives "+000.000" and Dec3
// "0000.000".
void ClsCampo::appendFallback(std::string& out) const {
    const int32_t L = m_intLongCampo;
    // A count such as L - 5 can fall below zero; without the test the cast to size_t would ask for
    // an enormous run.
    auto fill = [&out](int32_t n, char c) {
        if (n > 0) out.append(static_cast<size_t>(n), c);
    };
    switch (m_clase) {
        case FieldClass::Txt:
            fill(L, ' ');
            return;
        case FieldClass::Num:
        case FieldClass::Cent:
        case FieldClass::Cent3:
            fill(L, '0');
            return;
        case FieldClass::NumSigned:
        case FieldClass::NumN:
        case FieldClass::CentSigned:
        case FieldClass::Cent3Signed:
            out += '+';
            fill(L - 1, '0');
            return;
        case FieldClass::Dec3:
            fill(L - 4, '0');
            out += ".000";
            return;
        case FieldClass::Dec3Signed:
            out += '+';
            fill(L - 5, '0');
            out += ".000";
            return;
    }
}

bool ClsCampo::booFormatearValorTexto(std::string_view p_strValor, std::string& p_strSalida) const {
    p_strSalida.clear();
    return guarded("Formatear Valor Texto", [&] {
        requireLength(m_intLongCampo);
        appendText(p_strValor, p_strSalida);
    });
}

// Puts the trimmed value at the left and fills up with blanks; a longer value is cut, not refused.
// Lengths count characters, not bytes: in UTF-8 "Peña" takes 5 bytes but 4 places, so length 6
// gives 5 + 2 = 7 bytes.
bool ClsCampo::appendText(std::string_view p_strValor, std::string& out) const {
    std::string_view v = trimmedView(p_strValor);
    const int32_t length =
        text::AsciiRunEnd(v, 0) == v.size() ? static_cast<int32_t>(v.size()) : text::Len(v);
    if (length > m_intLongCampo) {
        out += text::Left(v, m_intLongCampo);
        return true;
    }
    // The blanks and the value in one step.
    const size_t at = out.size();
    out.append(v.size() + static_cast<size_t>(m_intLongCampo - length), ' ');
    // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (!v.empty()) std::memcpy(out.data() + at, v.data(), v.size());
    return true;
}

// A value that does not fit the form gives false and leaves the field's fallback in p_strSalida. A
// run-time failure, such as a negative length, gives false without a fallback.
bool ClsCampo::booFormatearValorNumerico(std::string_view p_strValor, bool p_booConSigno,
                                         std::string& p_strSalida) const {
    p_strSalida.clear();
    bool written = false;
    if (!guarded("Formatear Valor Numerico", [&] {
            requireLength(m_intLongCampo);
            written = numericForm(p_strValor, p_booConSigno, p_strSalida);
            if (!written) appendFallback(p_strSalida);
        }))
        return false;
    return written;
}

// Right-aligns the digits with zeros before them and the sign, if any, in the first place: with
// length 5, '+' and "0042" become "+0042". A '\0' sign means none.
bool ClsCampo::appendZeroFilled(char sign, std::string_view digits, std::string& out) const {
    digits = withoutLeadingZeros(digits);
    // Checked before anything is appended, so a refusal leaves out as it was. Counting the sign
    // keeps the digits from overwriting it: with a sign, "1234" fits length 5 and "12345" does
    // not.
    int32_t n = static_cast<int32_t>(digits.size()) + (sign ? 1 : 0);
    if (n > m_intLongCampo) return false;
    // The zeros first, then the sign and the digits over them.
    const size_t at = out.size();
    out.append(static_cast<size_t>(m_intLongCampo), '0');
    char* place = out.data() + at;
    if (sign) place[0] = sign;
    if (!digits.empty())
        std::memcpy(place + (m_intLongCampo - digits.size()), digits.data(), digits.size());
    return true;
}

bool ClsCampo::numericForm(std::string_view p_strValor, bool p_booConSigno,
                           std::string& out) const {
    std::string_view v = trimmedView(p_strValor);
    // A blank value passes, as allDigits accepts an empty text, and comes out as a field of zeros.
    // A sign of either kind is refused.
    if (!p_booConSigno) return allDigits(v) && appendZeroFilled('\0', v, out);
    if (v.empty()) return appendZeroFilled('+', "0", out);
    if (v[0] == '+' || v[0] == '-') {
        std::string_view digits = v.substr(1);
        return !digits.empty() && allDigits(digits) && appendZeroFilled(v[0], digits, out);
    }
    return allDigits(v) && appendZeroFilled('+', v, out);
}

// Differs from the signed numeric form only in also taking a leading 'N': with length 5, "N42" and
// "-42" both give "-0042".
bool ClsCampo::booFormatearValorN(std::string_view p_strValor, std::string& p_strSalida) const {
    p_strSalida.clear();
    bool written = false;
    if (!guarded("Formatear Valor N", [&] {
            requireLength(m_intLongCampo);
            written = nForm(p_strValor, p_strSalida);
            if (!written) appendFallback(p_strSalida);
        }))
        return false;
    return written;
}

bool ClsCampo::nForm(std::string_view p_strValor, std::string& out) const {
    // A leading "N" means minus; a value without a sign is positive.
    std::string_view v = trimmedView(p_strValor);
    if (v.empty()) return appendZeroFilled('+', "0", out);
    if (v[0] == 'N' || v[0] == '+' || v[0] == '-') {
        std::string_view digits = v.substr(1);
        return !digits.empty() && allDigits(digits) &&
               appendZeroFilled(v[0] == 'N' ? '-' : v[0], digits, out);
    }
    return allDigits(v) && appendZeroFilled('+', v, out);
}

// With p_booPuntoImplicito the "." is left out of the text, so the reader must know where it
// falls. A refused value is answered with false and the fallback of the field's own class,
// whatever decimals were asked for.
bool ClsCampo::booFormatearValorDecimal(std::string_view p_strValor, int16_t p_intDecimales,
                                        std::string& p_strSalida, bool p_booConSigno,
                                        bool p_booPuntoImplicito) const {
    p_strSalida.clear();
    bool written = false;
    if (!guarded("Formatear Valor Decimal", [&] {
            requireLength(m_intLongCampo);
            written = decimalForm(p_strValor, p_intDecimales, p_strSalida, p_booConSigno,
                                  p_booPuntoImplicito);
            if (!written) appendFallback(p_strSalida);
        }))
        return false;
    return written;
}

namespace {
// A number split as DescomponerNumero splits it at a "." (the integer digits without their
// leading zeros, the decimals without their trailing zeros), as views into the text; false
// for any character out of place.
bool splitDecimal(std::string_view s, char& sign, std::string_view& whole,
                  std::string_view& decimals) {
    sign = '\0';
    size_t i = 0;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) sign = s[i++];
    const size_t wholeStart = i;
    while (i < s.size() && isDigit(s[i])) ++i;
    whole = s.substr(wholeStart, i - wholeStart);
    decimals = {};
    if (i < s.size() && s[i] == '.') {
        const size_t decimalsStart = ++i;
        while (i < s.size() && isDigit(s[i])) ++i;
        decimals = s.substr(decimalsStart, i - decimalsStart);
    }
    // Anything left over, such as a blank, a letter or a second ".", makes this no number.
    // Surrounding blanks are not trimmed first, unlike in the other numeric forms; an empty text
    // passes with both parts empty.
    if (i != s.size()) return false;
    whole = withoutLeadingZeros(whole);
    // One decimal is kept even if it is zero: "1.000" leaves "0" and "1.250" leaves "25".
    size_t n = decimals.size();
    while (n > 1 && decimals[n - 1] == '0') --n;
    decimals = decimals.substr(0, n);
    return true;
}
}  // namespace

// Pads the whole part with zeros on the left and the decimals with zeros on the right. Length 9
// with sign, point and 3 decimals leaves 9 - 3 - 1 - 1 = 4 integer digits, so "-12.5" becomes
// "-0012.500". With an implied point, length 6 and 2 decimals, "12.5" becomes "001250".
bool ClsCampo::decimalForm(std::string_view p_strValor, int16_t p_intDecimales, std::string& out,
                           bool p_booConSigno, bool p_booPuntoImplicito) const {
    int32_t d = p_intDecimales;
    // Can come out negative for a short field; the size test below then refuses any value, so the
    // counts given to append do not fall below zero.
    int32_t integerDigits =
        m_intLongCampo - d - (p_booConSigno ? 1 : 0) - (p_booPuntoImplicito ? 0 : 1);
    char sign = '\0';
    std::string_view whole;
    std::string_view decimals;
    // Decimals are refused rather than rounded: "1.2345" does not go into 3 places, though
    // "1.2300" does. An unsigned form accepts "+" and drops it, but refuses "-".
    bool valid = splitDecimal(p_strValor, sign, whole, decimals) &&
                 static_cast<int32_t>(decimals.size()) <= d &&
                 static_cast<int32_t>(whole.size()) <= integerDigits &&
                 !(!p_booConSigno && sign == '-');
    if (!valid) return false;
    if (p_booConSigno) out += sign ? sign : '+';
    out.append(static_cast<size_t>(integerDigits - static_cast<int32_t>(whole.size())), '0');
    out += whole;
    if (!p_booPuntoImplicito) out += '.';
    out += decimals;
    out.append(static_cast<size_t>(d - static_cast<int32_t>(decimals.size())), '0');
    return true;
}

bool ClsCampo::formatByClass(FieldClass cls, std::string_view value, std::string& out) const {
    switch (cls) {
        case FieldClass::Txt:
            return appendText(value, out);
        case FieldClass::Num:
            return numericForm(value, false, out);
        case FieldClass::NumSigned:
            return numericForm(value, true, out);
        case FieldClass::NumN:
            return nForm(value, out);
        case FieldClass::Dec3Signed:
            return decimalForm(value, 3, out, true, false);
        case FieldClass::Dec3:
            return decimalForm(value, 3, out, false, false);
        case FieldClass::Cent:
            return decimalForm(value, 2, out, false, true);
        case FieldClass::CentSigned:
            return decimalForm(value, 2, out, true, true);
        case FieldClass::Cent3:
            return decimalForm(value, 3, out, false, true);
        case FieldClass::Cent3Signed:
            return decimalForm(value, 3, out, true, true);
    }
    return false;
}

std::string ClsCampo::strFormatearValorFichero(std::string_view p_strValor,
                                               bool* unwritable) const {
    std::string out;
    appendFileForm(p_strValor, out, unwritable);
    return out;
}

namespace {
bool isLineBreak(char c) { return c == '\t' || c == '\n' || c == '\r'; }

std::string withoutLineBreaks(std::string_view value) {
    std::string cleaned;
    for (char c : value) {
        if (!isLineBreak(c)) cleaned += c;
    }
    return cleaned;
}
}  // namespace

// Appends prefix, formatted value and suffix. When the value cannot be formatted, refuse fills its
// place between the marks and reports it.
void ClsCampo::appendFileForm(std::string_view p_strValor, std::string& out,
                              bool* unwritable) const {
    for (char c : p_strValor) {
        // Every character of a value is looked at: most are above the three looked for.
        if (static_cast<unsigned char>(c) <= '\r' && isLineBreak(c)) {
            // The cleaned copy holds none of the three characters, so the second pass goes on to
            // the formatting and does not recurse again.
            appendFileForm(withoutLineBreaks(p_strValor), out, unwritable);
            return;
        }
    }
    const FieldClass cls = fieldClass();
    if (m_prefijo >= 0) out += strPrefijo();
    if (m_intLongCampo < 0 || !formatByClass(cls, p_strValor, out))
        refuse(cls, p_strValor, out, unwritable);
    if (m_booSufijo) out += strSufijo();
}

// Fills the place of a value that was turned down, then reports it with the field's name. The flag
// in unwritable is raised here but not cleared, so one flag can gather the outcome of several
// fields if the caller starts it at false; null is accepted.
void ClsCampo::refuse(FieldClass cls, std::string_view value, std::string& out,
                      bool* unwritable) const {
    bool ok = false;
    if (m_intLongCampo >= 0) {
        appendFallback(out);
    } else {
        // A negative length is the formatters' own failure, each shown with its title.
        std::string formatted;
        switch (cls) {
            case FieldClass::Txt:
                ok = booFormatearValorTexto(value, formatted);
                break;
            case FieldClass::Num:
            case FieldClass::NumSigned:
                ok = booFormatearValorNumerico(value, cls == FieldClass::NumSigned, formatted);
                break;
            case FieldClass::NumN:
                ok = booFormatearValorN(value, formatted);
                break;
            default:
                ok = booFormatearValorDecimal(value, 0, formatted, false, false);
                break;
        }
        out += formatted;
    }
    if (ok) return;
    RefusalText t = refusalText(cls);
    std::string message(t.opening);
    message += value;
    message += t.middle;
    message += m_strNombreCampo;
    message += '\'';
    showInfo(message, "Formatear Valor Fichero");
    if (unwritable) *unwritable = true;
}

// The view points into m_strCampoCiego or at a literal, so it must not outlive the field or a
// change to that member. "FILLER" is not taken as a value of the field's own; the class then
// decides.
std::string_view ClsCampo::defaultValue() const {
    if (m_booValorPropio) return m_strCampoCiego;
    switch (fieldClass()) {
        case FieldClass::Num:
            return "0";
        case FieldClass::NumSigned:
        case FieldClass::NumN:
            return "+0";
        case FieldClass::Dec3Signed:
            return "+0.000";
        case FieldClass::Dec3:
            return "0.000";
        // Text and the cent classes start from an empty value, which their formatters turn into
        // blanks and into zeros.
        default:
            return {};
    }
}

std::string ClsCampo::strValorDefecto() const {
    std::string value;
    // The title is a temporary; its c_str() stays valid because the temporary lives to the end of
    // the whole statement, past the return of guarded.
    guarded(("Valor Defecto '" + m_strNombreCampo + "'").c_str(),
            [&] { value.assign(defaultValue()); });
    return value;
}

bool ClsCampo::booSoloDigitos(std::string_view p_strTexto) { return allDigits(p_strTexto); }

bool ClsCampo::booEsNumerico(std::string_view p_strTexto) {
    bool digits = false;
    if (!guarded("Es Numérico", [&] { digits = allDigits(p_strTexto); })) return false;
    return digits;
}

bool ClsCampo::booEsNumeroConSigno(std::string_view p_strTexto) {
    if (p_strTexto.size() < 2) return false;
    if (p_strTexto[0] != '+' && p_strTexto[0] != '-') return false;
    return allDigits(p_strTexto.substr(1));
}

// The first character may be 'N', a sign, a blank or a digit, and the rest must be digits. Two
// characters are the least: "N5", " 5" and "55" pass, "5" does not.
bool ClsCampo::booEsNumeroN(std::string_view p_strTexto) {
    if (p_strTexto.size() < 2) return false;
    char c = p_strTexto[0];
    if (c != 'N' && c != '+' && c != '-' && c != ' ' && !isDigit(c)) return false;
    return allDigits(p_strTexto.substr(1));
}

namespace {
// Decimal digits with a "." at position length − decimals and, when signed, a sign first.
bool isDecimalText(std::string_view s, int32_t decimals, bool signed_) {
    if (s.empty()) return true;
    // Signed and in 64 bits, so a text shorter than the decimals gives a negative position instead
    // of wrapping round. For "+12.500" with 3 decimals it is 7 - 3 = 4, the place of the ".".
    int64_t point = static_cast<int64_t>(s.size()) - decimals;  // 1-based
    if (point < (signed_ ? 2 : 1)) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        int64_t pos = static_cast<int64_t>(i) + 1;
        char c = s[i];
        if (signed_ && pos == 1) {
            if (c != '+' && c != '-') return false;
        } else if (pos == point) {
            if (c != '.') return false;
        } else if (!isDigit(c)) {
            return false;
        }
    }
    return true;
}
}  // namespace

bool ClsCampo::booEsDecimalConSigno(std::string_view p_strTexto, int16_t p_intDecimales) {
    return isDecimalText(p_strTexto, p_intDecimales, true);
}

bool ClsCampo::booEsDecimalSinSigno(std::string_view p_strTexto, int16_t p_intDecimales) {
    return isDecimalText(p_strTexto, p_intDecimales, false);
}

// Sends digits to the whole part until the separator and to the decimals after it: "-012.50" with
// "." gives "-", "12" and "5". On false, the parts hold what was read before the character that
// stopped it.
bool ClsCampo::DescomponerNumero(std::string_view p_strNumero, const std::string& p_strSeparador,
                                 std::string& p_strSigno, std::string& p_strEntera,
                                 std::string& p_strDecimal) {
    p_strSigno.clear();
    p_strEntera.clear();
    p_strDecimal.clear();
    bool ok = true;
    if (!guarded("Descomponer Numero", [&] {
            // Only the first character of the separator counts; with none given, just digits and a
            // leading sign are accepted.
            char separator = p_strSeparador.empty() ? '\0' : p_strSeparador[0];
            bool afterSeparator = false;
            for (size_t i = 0; i < p_strNumero.size() && ok; ++i) {
                char c = p_strNumero[i];
                if (isDigit(c)) {
                    (afterSeparator ? p_strDecimal : p_strEntera) += c;
                } else if (c == '+' || c == '-') {
                    if (i == 0)
                        p_strSigno = std::string(1, c);
                    else
                        ok = false;
                } else if (separator != '\0' && c == separator) {
                    if (afterSeparator) ok = false;
                    afterSeparator = true;
                } else {
                    ok = false;
                }
            }
        }))
        ok = false;
    p_strEntera = strQuitarCerosIzquierda(p_strEntera);
    p_strDecimal = strQuitarCerosDerecha(p_strDecimal);
    return ok;
}

// Keeps the last character even when it is "0", so zero does not become an empty text. Trimming
// comes after the zeros, so a blank in front stops the search: " 007" gives "007".
std::string ClsCampo::strQuitarCerosIzquierda(std::string_view p_strNumero) {
    size_t i = 0;
    while (i + 1 < p_strNumero.size() && p_strNumero[i] == '0') ++i;
    return text::Trim(p_strNumero.substr(i));
}

std::string ClsCampo::strQuitarCerosDerecha(std::string_view p_strNumero) {
    size_t n = p_strNumero.size();
    while (n > 1 && p_strNumero[n - 1] == '0') --n;
    return text::Trim(p_strNumero.substr(0, n));
}

}  // namespace ledger
}  // namespace korva
