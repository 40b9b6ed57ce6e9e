/*
 * Normalises an identification number, tries it as a natural-person id, a legal-person id or both
 * in that order, and compares its last character with a computed control. Asignar_Valor drives
 * each run: it clears the old results, Analizar marks the first character and sets the format and
 * person flags, and Validar then relies on those flags. The value, its state and the error code
 * live in m_objValidacion. The kind getters read one shared string of marks, which has meaning
 * only together with the person flag. An unknown id overrides both verdicts for a value that is
 * not empty.
 */
#include "base/clsValNIF.h"

#include <exception>
#include <vector>

#include "platform/text/text.h"

namespace korva {
inline namespace base {

namespace text = platform::text;

namespace {
// The place of a letter in its list is also the place of its mark, and "0" stands for a first
// character that is a digit. The two lists share no letter, so a first character fits one kind of
// person at most.
const char* const kNaturalLetters = "0KLXYZTM";
const char* const kLegalLetters = "ABCDEFGHNPQSJRUVW";
const char* const kNifLetters = "RWAGMYFPDXBNJZSQVHLCKET";  // remainder 1 to 22, then 0
// Indexed by the control digit itself: 0 gives "J" and 4 gives "D".
const char* const kCifLetters = "JABCDEFGHI";
// The length of the longer list, kLegalLetters; a longer list needs a higher number, or
// intMarcarTipo would write past the end of the marks.
constexpr int32_t kMarks = 17;
}  // namespace

template <class F>
bool clsValNIF::guarded(const char* p_strTitulo, F&& f) {
    // Steps are nested, so the innermost one catches the failure and reports its own title; the
    // outer step just sees false.
    try {
        return f();
    } catch (...) {
        ControlarError(p_strTitulo);
        return false;
    }
}

// --- kind flags ---

bool clsValNIF::booPFNormal() const { return booTipoMarcado("PF", "0"); }
bool clsValNIF::booPFMenorDeEdad() const { return booTipoMarcado("PF", "K"); }
bool clsValNIF::booPFResidenteEnExtranjero() const { return booTipoMarcado("PF", "L"); }
bool clsValNIF::booPFExtranjeroConNie() const {
    return booPFExtranjeroConNie_X() || booPFExtranjeroConNie_Y() || booPFExtranjeroConNie_Z();
}
bool clsValNIF::booPFExtranjeroConNie_X() const { return booTipoMarcado("PF", "X"); }
bool clsValNIF::booPFExtranjeroConNie_Y() const { return booTipoMarcado("PF", "Y"); }
bool clsValNIF::booPFExtranjeroConNie_Z() const { return booTipoMarcado("PF", "Z"); }
bool clsValNIF::booPFExtranjeroConNieNoResidente() const { return booTipoMarcado("PF", "M"); }
bool clsValNIF::booPFExtranjeroSinNie() const { return booTipoMarcado("PF", "T"); }
bool clsValNIF::booPJSociedadAnonima() const { return booTipoMarcado("PJ", "A"); }
bool clsValNIF::booPJSociedadLimitada() const { return booTipoMarcado("PJ", "B"); }
bool clsValNIF::booPJSociedadColectiva() const { return booTipoMarcado("PJ", "C"); }
bool clsValNIF::booPJSociedadComanditaria() const { return booTipoMarcado("PJ", "D"); }
bool clsValNIF::booPJComunidadDeBienes() const { return booTipoMarcado("PJ", "E"); }
bool clsValNIF::booPJSociedadCooperativa() const { return booTipoMarcado("PJ", "F"); }
bool clsValNIF::booPJAsociacion() const { return booTipoMarcado("PJ", "G"); }
bool clsValNIF::booPJSociedadCivil() const { return booTipoMarcado("PJ", "J"); }
bool clsValNIF::booPJComunidadDePropietarios() const { return booTipoMarcado("PJ", "H"); }
// "W" raises this flag as well as its own, and Validar uses it to accept a control letter.
bool clsValNIF::booPJEntidadNoResidente() const {
    return booTipoMarcado("PJ", "N") || booPJEstablecimientoNOResidente();
}
bool clsValNIF::booPJCorporacionLocal() const { return booTipoMarcado("PJ", "P"); }
bool clsValNIF::booPJOrganismoAutonomo() const { return booTipoMarcado("PJ", "Q"); }
bool clsValNIF::booPJOrganoDeLaAdministracion() const { return booTipoMarcado("PJ", "S"); }
// Validar also uses this group to refuse a control digit, so changing its members changes which
// numbers pass.
bool clsValNIF::booPJOrganismoEstatalLocal() const {
    return booPJCorporacionLocal() || booPJOrganismoAutonomo() || booPJOrganoDeLaAdministracion() ||
           booPJInstitucionReligiosa();
}
bool clsValNIF::booPJUnionTemporalEmpresas() const { return booTipoMarcado("PJ", "U"); }
bool clsValNIF::booPJOtrasAsociaciones() const { return booTipoMarcado("PJ", "V"); }
bool clsValNIF::booPJEstablecimientoNOResidente() const { return booTipoMarcado("PJ", "W"); }
bool clsValNIF::booPJInstitucionReligiosa() const { return booTipoMarcado("PJ", "R"); }

// --- results ---

void clsValNIF::booDesconocido(bool v) {
    if (v == m_booDesconocido) return;
    // Set before the new analysis, because padding, Analizar and Validar all read it.
    m_booDesconocido = v;
    if (m_objValidacion.booValor_Iniciado()) {
        // The text stays the same, and an unchanged value would not be analysed again without this
        // mark.
        m_objValidacion.booValor_Cambiado(true);
        // The kind of the first assignment is not remembered. A short value held unpadded gets its
        // zeros here if the id becomes known while auto-format is on.
        Asignar_Valor(m_objValidacion.strValor(), kAnyKind);
    }
}

bool clsValNIF::booPJ() const { return m_objValidacion.booFormato_Correcto() && m_booPJ; }
bool clsValNIF::booPF() const { return m_objValidacion.booFormato_Correcto() && m_booPF; }

std::string clsValNIF::strLetra_Control() const {
    return m_objValidacion.booFormato_Correcto() ? m_strLetra_Control : std::string();
}

std::string clsValNIF::strDigito_Control() const {
    return m_objValidacion.booFormato_Correcto() ? m_strDigito_Control : std::string();
}

// --- kind marks ---

std::string clsValNIF::strLetrasValidas(const std::string& p_strTipo) {
    if (p_strTipo == "PF") return kNaturalLetters;
    if (p_strTipo == "PJ") return kLegalLetters;
    return {};
}

int32_t clsValNIF::intPosicionLetra(const std::string& p_strTipo, const std::string& p_strLetra) {
    std::string letters = strLetrasValidas(p_strTipo);
    // An unknown type or a text that is not one character long gives 0, the same answer as a
    // letter outside the list.
    if (letters.empty() || text::Len(p_strLetra) != 1) return 0;
    return text::InStr(letters, p_strLetra);
}

bool clsValNIF::booTipoMarcado(const std::string& p_strTipo, const std::string& p_strLetra) const {
    int32_t position = intPosicionLetra(p_strTipo, p_strLetra);
    // The marks are empty until a first analysis, so the size is checked before the place is read.
    if (position <= 0 || static_cast<int32_t>(m_strMarcas.size()) < position) return false;
    if (m_strMarcas[static_cast<size_t>(position - 1)] != 'X') return false;
    // The same place serves both lists, for example 2 for "K" and for "B", so the person flag must
    // settle which one is meant.
    return p_strTipo == "PF" ? booPF() : booPJ();
}

int32_t clsValNIF::intMarcarTipo(const std::string& p_strTipo, const std::string& p_strLetra) {
    // Wiping all marks first leaves one "X" at most, even when a legal-person attempt follows a
    // failed natural-person one.
    m_strMarcas.assign(kMarks, ' ');
    int32_t position = intPosicionLetra(p_strTipo, p_strLetra);
    if (position > 0) m_strMarcas[static_cast<size_t>(position - 1)] = 'X';
    return position;
}

// --- analysis ---

void clsValNIF::LimpiarResultado() {
    // The marks are left alone; with both person flags down no kind getter reads them as true.
    m_booPF = m_booPJ = false;
    m_strLetra_Control.clear();
    m_strDigito_Control.clear();
}

bool clsValNIF::Asignar_Valor(const std::string& p_strValor, int p_intTipo) {
    return guarded("[ValNif] Asignar_Valor", [&] {
        std::string s = text::UCase(text::Trim(p_strValor));
        int32_t len = text::Len(s);
        // Applies to one to eight characters: "X123L" becomes "X0000123L". An unknown id is kept
        // as typed.
        if (!m_booDesconocido && m_booAutoFormato && len >= 1 && len <= 8)
            s = padWithZeros(s, 8, 9, 9);
        m_objValidacion.strValor(s);
        // The kind plays no part here, so the same text assigned again as another kind keeps its
        // earlier result.
        if (m_objValidacion.needsAnalysis()) {
            LimpiarResultado();
            if (Analizar(p_intTipo)) Validar(p_intTipo);
            m_objValidacion.booValor_Cambiado(false);
        }
        return true;
    });
}

bool clsValNIF::Analizar(int p_intTipo) {
    return guarded("[ValNif] Analizar", [&] {
        // Leaves before the unknown-id rule below, so an empty value never passes.
        if (!m_objValidacion.booValor_Iniciado()) return false;
        auto accept = [&](bool& personFlag) {
            m_objValidacion.booFormato_Correcto(true);
            personFlag = true;
        };
        if (p_intTipo == kAnyKind) {
            if (AnalizarComoNif()) {
                accept(m_booPF);
            } else if (AnalizarComoCif()) {
                accept(m_booPJ);
            }
        } else if (p_intTipo == kNaturalPerson) {
            if (AnalizarComoNif()) accept(m_booPF);
        } else if (p_intTipo == kLegalPerson) {
            if (AnalizarComoCif()) accept(m_booPJ);
        }
        // Forces the format even if both attempts failed; the person flags stay down, so no kind
        // is claimed.
        if (m_booDesconocido) m_objValidacion.booFormato_Correcto(true);
        return m_objValidacion.booFormato_Correcto();
    });
}

bool clsValNIF::AnalizarComoNif() {
    return guarded("[ValNif] AnalizarComoNif", [&] {
        std::vector<std::string> c = text::Chars(m_objValidacion.strValor());
        auto fail = [&](int16_t code) {
            m_objValidacion.intError(code);
            return false;
        };
        if (c.size() >= 10) return fail(1);
        if (c.size() < 9) return fail(2);
        std::string letter = c[0];
        // "Y" and "Z" turn into a leading digit of the number, while letter keeps the original for
        // the mark. "Y1234567" is computed as 11234567.
        if (letter == "Y") c[0] = "1";
        if (letter == "Z") c[0] = "2";
        if (isDigit(letter)) letter = "0";
        if (intMarcarTipo("PF", letter) == 0) return fail(4);
        // Must follow the marking, or a "Y" would be marked as a plain digit. It makes the loop
        // take eight digits for a plain number, "Y" or "Z", and seven after any other letter.
        if (isDigit(c[0])) letter = "0";
        const size_t start = letter == "0" ? 0 : 1;
        std::string digits;
        for (size_t i = start; i < 8; ++i) {
            if (!isDigit(c[i])) return fail(5);
            digits += c[i];
        }
        // Every number, 1 included, takes its letter from the table.
        int32_t remainder = static_cast<int32_t>(std::stol(digits) % 23);
        // 12345678 leaves remainder 14, so index 13 gives "Z"; remainder 0 takes the last entry,
        // "T".
        m_strLetra_Control = kNifLetters[remainder == 0 ? 22 : remainder - 1];
        return true;
    });
}

bool clsValNIF::AnalizarComoCif() {
    return guarded("[ValNif] AnalizarComoCif", [&] {
        std::vector<std::string> c = text::Chars(m_objValidacion.strValor());
        auto fail = [&](int16_t code) {
            m_objValidacion.intError(code);
            return false;
        };
        if (c.size() >= 10) return fail(1);
        if (c.size() < 9) return fail(2);
        if (isDigit(c[0])) return fail(3);
        if (intMarcarTipo("PJ", c[0]) == 0) return fail(4);
        int32_t sum = 0;
        for (size_t i = 1; i <= 7; ++i) {
            if (!isDigit(c[i])) return fail(5);
            int32_t d = c[i][0] - '0';
            // Odd places, counted from the first digit after the letter, are doubled and the
            // digits of the result added: 7 gives 14, which adds 5.
            if (i % 2 == 1) {
                int32_t twice = 2 * d;
                sum += twice / 10 + twice % 10;
            } else {
                sum += d;
            }
        }
        // For 1234567 the sum is 26 and the control 4. The outer remainder turns 10 into 0 when
        // the sum ends in 0.
        int32_t control = (10 - sum % 10) % 10;
        // Left empty for "N" and "W", so no last digit can match and only the letter passes.
        if (c[0] != "N" && c[0] != "W") m_strDigito_Control = std::to_string(control);
        m_strLetra_Control = kCifLetters[control];
        return true;
    });
}

bool clsValNIF::Validar(int p_intTipo) {
    return guarded("[ValNif] Validar", [&] {
        if (!m_objValidacion.booFormato_Correcto()) return false;
        const std::string last = text::Right(m_objValidacion.strValor(), 1);
        if ((p_intTipo == kAnyKind || p_intTipo == kNaturalPerson) && m_booPF &&
            last == m_strLetra_Control)
            m_objValidacion.booValor_Correcto(true);
        if ((p_intTipo == kAnyKind || p_intTipo == kLegalPerson) && m_booPJ) {
            // The digit passes for all but P, Q, R and S; the letter passes only for those four
            // and for N and W. "B12345674" is valid and "B1234567D" is not.
            if (last == m_strDigito_Control && !booPJOrganismoEstatalLocal()) {
                m_objValidacion.booValor_Correcto(true);
            } else if (last == m_strLetra_Control &&
                       (booPJEntidadNoResidente() || booPJOrganismoEstatalLocal())) {
                m_objValidacion.booValor_Correcto(true);
            }
        }
        // Comes after the comparisons, so a wrong control character still passes while the id is
        // unknown.
        if (m_booDesconocido) m_objValidacion.booValor_Correcto(true);
        return m_objValidacion.booValor_Correcto();
    });
}

void clsValNIF::ControlarError(const std::string& p_strTitulo) {
    m_objValidacion.intError(static_cast<int16_t>(showRuntimeFailure(p_strTitulo)));
}

}  // namespace base
}  // namespace korva
