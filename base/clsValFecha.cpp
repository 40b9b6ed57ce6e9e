/*
 * Turns a typed date into day, month and year, and answers from that split. strValor() drives the
 * work: it stores the text in m_objValidacion, clears the old split, lets Analizar() read the
 * parts in the order set by Formato and complete the year, and then has Validar() test the date.
 * The part getters look at booFmt_Correcto() first, so a well-formed but impossible date still
 * shows its parts. A changed setting sends the held text through the same path again.
 */
#include "base/clsValFecha.h"

#include <vector>

#include "platform/core/date.h"
#include "platform/text/text.h"

namespace korva {
inline namespace base {

namespace text = platform::text;

namespace {
// One letter a month, January first: "S" for the months that have a 31st.
const char* const kMonthsWith31 = "SNSNSNSSNSNS";
}  // namespace

// Runs f and turns whatever it throws into error 100 through ControlarError. The calls nest, and
// the innermost one catches, so the outer steps see a return value of 0 or false and not an
// exception.
template <class F>
void clsValFecha::guarded(const char* p_strTitulo, F&& f) {
    try {
        f();
    } catch (...) {
        ControlarError(p_strTitulo);
    }
}

clsValFecha::clsValFecha() { Iniciar_Propiedades(); }

// --- getters ---

int16_t clsValFecha::intDia() const { return booFmt_Correcto() ? m_Dia.value : 0; }
int16_t clsValFecha::intMes() const { return booFmt_Correcto() ? m_Mes.value : 0; }
int16_t clsValFecha::intAno() const { return booFmt_Correcto() ? m_Ano.value : 0; }
int16_t clsValFecha::intNum_Digitos_Dia() const { return booFmt_Correcto() ? m_Dia.digitCount : 0; }
int16_t clsValFecha::intNum_Digitos_Mes() const { return booFmt_Correcto() ? m_Mes.digitCount : 0; }
int16_t clsValFecha::intNum_Digitos_Ano() const { return booFmt_Correcto() ? m_Ano.digitCount : 0; }
int16_t clsValFecha::intAno_con_siglo() const { return booFmt_Correcto() ? m_intAno_con_siglo : 0; }
std::string clsValFecha::strDia() const { return booFmt_Correcto() ? m_Dia.digits : ""; }
std::string clsValFecha::strMes() const { return booFmt_Correcto() ? m_Mes.digits : ""; }
std::string clsValFecha::strAno() const { return booFmt_Correcto() ? m_Ano.digits : ""; }
bool clsValFecha::booHay_Separador() const { return booFmt_Correcto() && m_booHay_Separador; }
std::string clsValFecha::strSeparador() const { return booFmt_Correcto() ? m_strSeparador : ""; }
std::string clsValFecha::strAno_con_Siglo() const {
    return booFmt_Correcto() ? m_strAno_con_Siglo : "";
}
std::string clsValFecha::strAno_aaaa() const { return strAno_con_Siglo(); }
// Taken from the completed year, so a year typed as "8" gives "08" and not "8".
std::string clsValFecha::strAno_aa() const { return text::Right(strAno_con_Siglo(), 2); }

std::string clsValFecha::strDia_dd() const {
    if (!booFmt_Correcto()) return {};
    // A correct format guarantees one or two digits here, because readPart refuses an empty part
    // and stops at two.
    return m_Dia.digitCount == 1 ? "0" + m_Dia.digits : m_Dia.digits;
}

std::string clsValFecha::strMes_mm() const {
    if (!booFmt_Correcto()) return {};
    return m_Mes.digitCount == 1 ? "0" + m_Mes.digits : m_Mes.digits;
}

std::string clsValFecha::separatorFor(const std::string& p_strSeparador) const {
    // Only the first character counts, so "-x" gives "-".
    std::string first = text::Left(p_strSeparador, 1);
    if (!first.empty() && first != " ") return first;
    // The flag has to be asked, since m_strSeparador holds "0" when none was typed and that would
    // end up between the parts.
    return m_booHay_Separador ? m_strSeparador : "/";
}

std::string clsValFecha::strFechaS_ddmmaa(const std::string& p_strSeparador) const {
    // Without this test an unread date would come back as two bare separators, because the part
    // getters all give "".
    if (!booFmt_Correcto()) return {};
    std::string s = separatorFor(p_strSeparador);
    return strDia_dd() + s + strMes_mm() + s + strAno_aa();
}

std::string clsValFecha::strFechaS_ddmmaaaa(const std::string& p_strSeparador) const {
    if (!booFmt_Correcto()) return {};
    std::string s = separatorFor(p_strSeparador);
    return strDia_dd() + s + strMes_mm() + s + strAno_aaaa();
}

std::string clsValFecha::strFechaS_aammdd(const std::string& p_strSeparador) const {
    if (!booFmt_Correcto()) return {};
    std::string s = separatorFor(p_strSeparador);
    return strAno_aa() + s + strMes_mm() + s + strDia_dd();
}

std::string clsValFecha::strFechaS_aaaammdd(const std::string& p_strSeparador) const {
    if (!booFmt_Correcto()) return {};
    std::string s = separatorFor(p_strSeparador);
    return strAno_aaaa() + s + strMes_mm() + s + strDia_dd();
}

std::string clsValFecha::strFecha_ddmmaa() const {
    return booFmt_Correcto() ? strDia_dd() + strMes_mm() + strAno_aa() : "";
}

std::string clsValFecha::strFecha_ddmmaaaa() const {
    return booFmt_Correcto() ? strDia_dd() + strMes_mm() + strAno_aaaa() : "";
}

platform::Variant clsValFecha::strFecha_aammdd() const {
    if (!booFmt_Correcto()) return {};
    return strAno_aa() + strMes_mm() + strDia_dd();
}

std::string clsValFecha::strFecha_aaaammdd() const {
    return booFmt_Correcto() ? strAno_aaaa() + strMes_mm() + strDia_dd() : "";
}

std::string clsValFecha::strFecha() const {
    if (!booFmt_Correcto()) return {};
    if (m_Formato == tipffDDMMAAAA) return strFecha_ddmmaaaa();
    if (m_Formato == tipffaaaammdd) return strFecha_aaaammdd();
    return {};
}

std::string clsValFecha::strFechaS() const {
    if (!booFmt_Correcto()) return {};
    if (m_Formato == tipffDDMMAAAA) return strFechaS_ddmmaaaa();
    if (m_Formato == tipffaaaammdd) return strFechaS_aaaammdd();
    return {};
}

// --- settings ---

void clsValFecha::reanalyse() {
    // With no text assigned yet the new setting simply waits for the first strValor().
    if (!m_objValidacion.booValor_Iniciado()) return;
    // The text is the same as before, so it is marked as changed here, before strValor() asks
    // needsAnalysis().
    m_objValidacion.booValor_Cambiado(true);
    strValor(m_objValidacion.strValor());
}

void clsValFecha::strSeparadores_Validos(const std::string& v) {
    if (v == m_strSeparadores_Validos) return;
    m_strSeparadores_Validos = v;
    reanalyse();
}

void clsValFecha::Formato(tipFormatoFecha v) {
    if (v == m_Formato) return;
    m_Formato = v;
    reanalyse();
}

void clsValFecha::intAno_Mayor_Valido(int16_t v) {
    // A refused value is dropped silently and the old limit stays. The two limits depend on each
    // other: to move the range from 1500-2008 to 2009-2400, the largest year must be raised first.
    if (v < 1500 || v > 2500 || v == m_intAno_Mayor_Valido || v <= m_intAno_Menor_Valido) return;
    m_intAno_Mayor_Valido = v;
    reanalyse();
}

void clsValFecha::intAno_Menor_Valido(int16_t v) {
    if (v < 1500 || v > 2500 || v == m_intAno_Menor_Valido || v >= m_intAno_Mayor_Valido) return;
    m_intAno_Menor_Valido = v;
    reanalyse();
}

// --- analysis ---

void clsValFecha::strValor(const std::string& v) {
    guarded("Let_strValor", [&] {
        m_objValidacion.strValor(v);
        // Leaves the results of the last analysis in place.
        if (!m_objValidacion.needsAnalysis()) return;
        // Must come before Analizar(): readPart appends to the digits and counts it finds, so the
        // old date would run into the new one.
        Iniciar_Propiedades();
        // The date checks need all three parts and the completed year, so they run only after a
        // full split.
        if (Analizar()) Validar();
        m_objValidacion.booValor_Cambiado(false);
    });
}

// Clears what an analysis produces, but neither the settings nor the held text.
void clsValFecha::Iniciar_Propiedades() {
    m_booErrorParte = false;
    m_Dia = m_Mes = m_Ano = Part{};
    m_booHay_Separador = false;
    m_strSeparador = "0";
    m_intAno_con_siglo = 0;
    m_strAno_con_Siglo.clear();
}

int32_t clsValFecha::Analizar_Dia(int32_t p, bool p_booSeparador) {
    // Remains 0 if readPart throws, which Analizar() takes as a stop.
    int32_t next = 0;
    guarded("[ValFecha]Analizar_Dia", [&] { next = readPart(PartKind::Day, p, p_booSeparador); });
    return next;
}

int32_t clsValFecha::Analizar_Mes(int32_t p) {
    int32_t next = 0;
    // The flag has no effect for a month; readPart goes by the separator found after the first
    // part.
    guarded("[ValFecha]Analizar_Mes", [&] { next = readPart(PartKind::Month, p, false); });
    return next;
}

int32_t clsValFecha::Analizar_Ano(int32_t p, bool p_booSeparador) {
    int32_t next = 0;
    guarded("[ValFecha]Analizar_Ano", [&] { next = readPart(PartKind::Year, p, p_booSeparador); });
    return next;
}

// Collects digits from position p, takes at most one separator after them and returns the next
// position. In "1-2-08" the day starts at 1 and returns 3, the month returns 5 and the year
// returns 7, one past the end.
int32_t clsValFecha::readPart(PartKind kind, int32_t p, bool separatorAllowed) {
    if (!m_objValidacion.booValor_Iniciado() || p == 0) return 0;
    Part& part = kind == PartKind::Day ? m_Dia : kind == PartKind::Month ? m_Mes : m_Ano;
    const int16_t maxDigits = kind == PartKind::Year ? 4 : 2;
    const std::vector<std::string> c = text::Chars(m_objValidacion.strValor());
    const auto len = static_cast<int32_t>(c.size());
    bool failed = false;
    while (p <= len) {
        const std::string& ch = c[static_cast<size_t>(p - 1)];
        if (isDigit(ch)) {
            // The limit is tested only when a further digit arrives, so a separator after two
            // digits is still taken by this part. Leaving p on the extra digit is what lets
            // "01022008" be split without separators.
            if (part.digitCount == maxDigits) break;  // the next part begins here
            part.digits += ch;
            ++part.digitCount;
            ++p;
            continue;
        }
        if (kind == PartKind::Month) {
            // Only the separator that followed the first part may follow the month.
            failed = !m_booHay_Separador || ch != m_strSeparador;
        } else {
            // An empty list accepts any character that is not a digit.
            bool accepted =
                m_strSeparadores_Validos.empty() || text::InStr(m_strSeparadores_Validos, ch) > 0;
            // The last part is read with separatorAllowed false, so whatever follows it other than
            // a digit fails: "01/02/2008/" gives error 3.
            failed = !(separatorAllowed && accepted);
            if (!failed) {
                // Kept for the month, which accepts no other separator than this one.
                m_booHay_Separador = true;
                m_strSeparador = ch;
            }
        }
        if (!failed) ++p;
        break;
    }
    // No digits means that the part began with a separator, as in "/01/02/08", or that the text
    // had already ended, as the year in "01/02".
    if (failed || part.digitCount == 0) {
        m_booErrorParte = true;
        m_objValidacion.intError(kind == PartKind::Day ? 1 : kind == PartKind::Month ? 2 : 3);
        return 0;
    }
    // At most four digits were collected, so the value fits the 16-bit field.
    part.value = static_cast<int16_t>(std::stoi(part.digits));
    return p;
}

// Reads the three parts in turn, each from the position where the previous one ended, and gives
// true only when the whole text was used. The result is kept outside the lambda because a return
// in there leaves only the lambda.
bool clsValFecha::Analizar() {
    bool split = false;
    guarded("[ValFecha]Analizar", [&] {
        if (!m_objValidacion.booValor_Iniciado()) return;
        auto stopped = [&](int32_t p) { return p == 0 || m_objValidacion.intError() > 0; };
        // Stays 0 for an order other than the two below, so the text is then left unsplit without
        // an error code.
        int32_t p = 0;
        if (m_Formato == tipffDDMMAAAA) {
            p = Analizar_Dia(1, true);
            if (!stopped(p)) p = Analizar_Mes(p);
            if (!stopped(p)) p = Analizar_Ano(p, false);
        } else if (m_Formato == tipffaaaammdd) {
            // The year takes up to four digits, so "080102" is read as year 0801 and month 02, and
            // the day is missing.
            p = Analizar_Ano(1, true);
            if (!stopped(p)) p = Analizar_Mes(p);
            if (!stopped(p)) p = Analizar_Dia(p, false);
        }
        if (stopped(p)) return;
        // In "01/02/20081" the year stops at position 11, which still holds a digit, hence error
        // 4.
        if (p > text::Len(m_objValidacion.strValor())) {
            // Has to be set before the next call, which returns at once while the format is not
            // correct.
            m_objValidacion.booFormato_Correcto(true);
            Asignar_Siglo_Ano();
            split = true;
        } else {
            m_objValidacion.intError(4);
        }
    });
    return split;
}

// For 2008 the pivot is 9: "09" becomes 2009 and "10" becomes 1910.
int32_t clsValFecha::twoDigitYearPivot(int32_t p_intReferencia) const {
    return (p_intReferencia + 1) % 2000;
}

void clsValFecha::Asignar_Siglo_Ano() {
    guarded("Asignar_Siglo_Ano", [&] {
        if (!m_objValidacion.booFormato_Correcto()) return;
        const int32_t clockYear = platform::now().year();
        const int32_t reference = clockYear > 2000 ? clockYear : 2020;
        const int32_t y = m_Ano.value;
        const std::string& t = m_Ano.digits;
        int32_t year = y;
        std::string digits = t;
        // Goes by the digits typed and not by the value, so "8" and "08" take different branches.
        // Number and text are built side by side, and the text keeps its typed zeros.
        switch (m_Ano.digitCount) {
            case 1:
                year = 2000 + y;
                digits = "200" + t;
                break;
            case 2: {
                bool last = y > twoDigitYearPivot(reference);
                year = (last ? 1900 : 2000) + y;
                digits = (last ? "19" : "20") + t;
                break;
            }
            case 3:
                // 499 becomes 2499 and 500 becomes 1500.
                year = (y < 500 ? 2000 : 1000) + y;
                digits = (y < 500 ? "2" : "1") + t;
                break;
            default:
                break;
        }
        m_intAno_con_siglo = static_cast<int16_t>(year);
        m_strAno_con_Siglo = digits;
    });
}

// Tests the split date and stores the code of the first check that fails, so the order decides
// which error is reported. The year checked is the one completed with its century.
bool clsValFecha::Validar() {
    if (!m_objValidacion.booFormato_Correcto()) return false;
    const int32_t day = m_Dia.value, month = m_Mes.value, year = m_intAno_con_siglo;
    int16_t code = 0;
    if (day < 1 || day > 31) {
        code = 10;
    } else if (month < 1 || month > 12) {
        code = 11;
    } else if (year > m_intAno_Mayor_Valido) {
        code = 12;
    } else if (year < m_intAno_Menor_Valido) {
        code = 13;
    } else if (day == 31 && kMonthsWith31[month - 1] != 'S') {
        // The month is known to be 1 to 12 by now, so the index stays inside the string. 31
        // February also ends here, with 14 and not 15.
        code = 14;
    } else if (month == 2 && day > 29) {
        code = 15;
    } else if (month == 2 && day == 29 && !isLeapYear(year)) {
        code = 16;
    }
    if (code != 0) {
        m_objValidacion.intError(code);
        return false;
    }
    m_objValidacion.booValor_Correcto(true);
    return true;
}

bool clsValFecha::isLeapYear(int32_t year) {
    // Without this line year 0 would pass the century rule below.
    if (year == 0) return false;
    if (year % 100 != 0) return year % 4 == 0;
    // Century years need a multiple of 400: 2000 gives 20, which 4 divides, and 2100 gives 21,
    // which it does not.
    return (year / 100) % 4 == 0;
}

void clsValFecha::ControlarError(const std::string& p_strTitulo) {
    // Reports the failure under the title of the step that caught it, then leaves 100 as the
    // error.
    showRuntimeFailure(p_strTitulo);
    m_objValidacion.intError(100);
}

}  // namespace base
}  // namespace korva
