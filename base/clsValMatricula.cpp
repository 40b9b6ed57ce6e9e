/*
 * Splits a typed vehicle plate into prefix, digits and suffix and decides which plate layout it
 * follows. strValor() clears the old split, Analizar() passes one position through the three
 * readers, and Validar() then picks a format code from the lengths and letters found. Layouts with
 * a two-character prefix also need a known province. The readers append to shared members, so
 * these must be cleared before each analysis. The getters here stay empty until the split
 * succeeds, even though the plate may then still prove invalid.
 */
#include "base/clsValMatricula.h"

#include <vector>

#include "base/General.h"
#include "platform/text/text.h"

namespace korva {
inline namespace base {

namespace text = platform::text;

namespace {
// One-letter codes carry a blank because a province prefix counts as two characters. "M 123456"
// therefore matches a layout, while "M123456" has a prefix of one and matches none.
const char* const kProvincias =
    "VI|AB|A |AL|O |AV|BA|B |BU|CC|CA|S |CS|CR|CO|CU|GI|GR|GU|SS|H |HU|IB|J |LE|L |LU|M |MA|MU|"
    "NA|OU|P |GC|PO|LO|SA|TF|SG|SE|SO|T |TE|TO|V |VA|BI|ZA|Z |CE|ML|C ";

// Only the upper-case letters A to Z count as letters on a plate.
bool isPlateLetter(const std::string& ch) { return ch.size() == 1 && ch[0] >= 'A' && ch[0] <= 'Z'; }
}  // namespace

clsValMatricula::clsValMatricula() : m_colProvincias(platform::Collection::make()) {
    Iniciar_Propiedades();
    General::booDescomponerCadena(kProvincias, *m_colProvincias, "|", true, true);
}

std::string clsValMatricula::strMatriculaS() const {
    if (!booFmt_Correcto()) return {};
    // m_strSeparador is "0" when none was typed, so the flag decides and "-" fills in.
    const std::string separator = m_booHay_Separador ? m_strSeparador : "-";
    std::string plate = m_strPrefijo;
    // A prefix made only of blanks gets no separator, but its blanks are still part of the result.
    // "M 1234AB" gives "M -1234-AB".
    if (!text::Trim(m_strPrefijo).empty()) plate += separator;
    plate += m_strDigitos;
    if (!text::Trim(m_strSufijo).empty()) plate += separator;
    return plate + m_strSufijo;
}

std::string clsValMatricula::strMatricula() const {
    return booFmt_Correcto() ? m_strPrefijo + m_strDigitos + m_strSufijo : "";
}

int16_t clsValMatricula::intNum_Car_Prefijo() const {
    return booFmt_Correcto() ? m_intNum_Car_Prefijo : 0;
}
int16_t clsValMatricula::intNum_Digitos() const { return booFmt_Correcto() ? m_intNum_Digitos : 0; }
int16_t clsValMatricula::intNum_Car_Sufijo() const {
    return booFmt_Correcto() ? m_intNum_Car_Sufijo : 0;
}
std::string clsValMatricula::strPrefijo() const { return booFmt_Correcto() ? m_strPrefijo : ""; }
bool clsValMatricula::booHay_Separador() const { return booFmt_Correcto() && m_booHay_Separador; }
bool clsValMatricula::booHay_Espacio_Sufijo() const {
    return booFmt_Correcto() && m_booHay_Espacio_Sufijo;
}
bool clsValMatricula::booHay_Espacio_Prefijo() const {
    return booFmt_Correcto() && m_booHay_Espacio_Prefijo;
}
std::string clsValMatricula::strDigitos() const { return booFmt_Correcto() ? m_strDigitos : ""; }
std::string clsValMatricula::strSeparador() const {
    return booFmt_Correcto() ? m_strSeparador : "";
}
std::string clsValMatricula::strSufijo() const { return booFmt_Correcto() ? m_strSufijo : ""; }

void clsValMatricula::strSeparadores_Validos(const std::string& v) {
    if (v == m_strSeparadores_Validos) return;
    m_strSeparadores_Validos = v;
    if (!Valor_Iniciado()) return;
    // The text itself has not changed, so it is marked here before strValor() asks
    // needsAnalysis().
    m_objValidacion.booValor_Cambiado(true);
    strValor(m_objValidacion.strValor());
}

void clsValMatricula::strValor(const std::string& v) {
    try {
        m_objValidacion.strValor(v);
        if (!m_objValidacion.needsAnalysis()) return;
        // The readers append to these members, so the previous plate has to be cleared first.
        Iniciar_Propiedades();
        // The result of Validar() is not needed here, as it records the outcome in
        // m_objValidacion.
        if (Analizar()) Validar();
        m_objValidacion.booValor_Cambiado(false);
    } catch (...) {
        ControlarError("Let_strValor");
    }
}

void clsValMatricula::Iniciar_Propiedades() {
    m_booError = false;
    m_intNum_Car_Prefijo = m_intNum_Digitos = m_intNum_Car_Sufijo = 0;
    m_strPrefijo.clear();
    m_strDigitos.clear();
    m_strSufijo.clear();
    m_booHay_Espacio_Prefijo = m_booHay_Espacio_Sufijo = m_booHay_Separador = false;
    m_strSeparador = "0";
    m_strFormato.clear();
    m_strProvincia.clear();
}

// Runs the readers in order, each starting where the last one ended; a position of 0 or an error
// code skips the rest. True means only that the text could be split, not that the plate is valid.
bool clsValMatricula::Analizar() {
    try {
        int32_t p = Analizar_Prefijo(1);
        if (p != 0 && intError() == 0) p = Analizar_Digitos(p);
        if (p != 0 && intError() == 0) p = Analizar_Sufijo(p);
        if (p == 0 || intError() > 0) return false;
        // Reached when the suffix is full: "1234ABCD" keeps ABC as its suffix, stops on D and
        // gives error 4. A blank after three suffix letters ends the same way.
        if (p <= text::Len(m_objValidacion.strValor())) {
            Asignar_Error(4);
            return false;
        }
        m_objValidacion.booFormato_Correcto(true);
        return true;
    } catch (...) {
        ControlarError("[VALMAT01]Analizar");
        return false;
    }
}

// Reads up to two letters or blanks and one separator after them. The prefix may be empty:
// "1234BCD" returns position 1 at once.
int32_t clsValMatricula::Analizar_Prefijo(int32_t p) {
    try {
        const std::vector<std::string> c = text::Chars(m_objValidacion.strValor());
        const auto len = static_cast<int32_t>(c.size());
        for (; p <= len; ++p) {
            const std::string& ch = c[static_cast<size_t>(p - 1)];
            if (isPlateLetter(ch) || ch == " ") {
                // A third letter is left unread, so "ABC123" fails afterwards in Analizar_Digitos
                // with error 2.
                if (m_intNum_Car_Prefijo == 2) break;
                m_strPrefijo += ch;
                ++m_intNum_Car_Prefijo;
                if (ch == " ") m_booHay_Espacio_Prefijo = true;
                continue;
            }
            // The digit is not consumed, since it belongs to the next part.
            if (isDigit(ch)) break;
            if (m_strSeparadores_Validos.empty() || text::InStr(m_strSeparadores_Validos, ch) > 0) {
                m_booHay_Separador = true;
                // Kept because the same character is the only one allowed between digits and
                // suffix.
                m_strSeparador = ch;
                ++p;
            } else {
                m_booError = true;
            }
            break;
        }
        // A separator needs a prefix that is not only blanks before it.
        if (m_booHay_Separador && text::Trim(m_strPrefijo).empty()) m_booError = true;
        if (!m_booError) return p;
        Asignar_Error(1);
    } catch (...) {
        ControlarError("[VALMAT01]Analizar_Prefijo");
    }
    return 0;
}

// Reads one to six digits and then the separator, if one followed the prefix. Without that first
// separator "1234-BCD" leaves the dash unread, and the suffix reader rejects it with error 3.
int32_t clsValMatricula::Analizar_Digitos(int32_t p) {
    try {
        const std::vector<std::string> c = text::Chars(m_objValidacion.strValor());
        const auto len = static_cast<int32_t>(c.size());
        for (; p <= len; ++p) {
            const std::string& ch = c[static_cast<size_t>(p - 1)];
            if (!isDigit(ch)) {
                // The separator after the digits only when one followed the prefix.
                if (m_booHay_Separador && ch == m_strSeparador) ++p;
                break;
            }
            // A seventh digit is left for Analizar_Sufijo, which does not accept digits and gives
            // error 3.
            if (m_intNum_Digitos == 6) break;
            m_strDigitos += ch;
            ++m_intNum_Digitos;
        }
        // The digits are the one part that may not be empty.
        if (m_intNum_Digitos > 0) return p;
        m_booError = true;
        Asignar_Error(2);
    } catch (...) {
        ControlarError("[VALMAT01]Analizar_Digitos");
    }
    return 0;
}

// Reads up to three letters or blanks to the end of the text. An empty suffix is accepted here,
// and Validar() decides whether the layout allows it.
int32_t clsValMatricula::Analizar_Sufijo(int32_t p) {
    try {
        const std::vector<std::string> c = text::Chars(m_objValidacion.strValor());
        const auto len = static_cast<int32_t>(c.size());
        for (; p <= len; ++p) {
            const std::string& ch = c[static_cast<size_t>(p - 1)];
            if (!isPlateLetter(ch) && ch != " ") {
                m_booError = true;
                break;
            }
            if (m_intNum_Car_Sufijo == 3) break;
            m_strSufijo += ch;
            ++m_intNum_Car_Sufijo;
            if (ch == " ") m_booHay_Espacio_Sufijo = true;
        }
        if (!m_booError) return p;
        Asignar_Error(3);
    } catch (...) {
        ControlarError("[VALMAT01]Analizar_Sufijo");
    }
    return 0;
}

// Chooses the layout from the part lengths: a three-character suffix leads to the codes starting
// with 2, a two-character prefix to those starting with 1. "1234BCD" has no prefix and gets 2N; "M
// 1234AB" gets 11 and must also pass the province check.
bool clsValMatricula::Validar() {
    try {
        std::string code;
        bool withProvince = false;
        if (m_intNum_Car_Sufijo == 3) {
            if (!m_booHay_Espacio_Sufijo && m_intNum_Digitos == 4) {
                if (m_strPrefijo == "E") code = "2E";
                if (m_strPrefijo == "R") code = "2R";
                if (m_strPrefijo == "C") code = "2C";
                // The prefix has to be really empty; a typed blank counts as a character and
                // leaves the plate without a code.
                if (m_strPrefijo.empty()) code = "2N";
            }
        } else if (m_intNum_Car_Prefijo == 2) {
            if (m_intNum_Digitos == 4 && m_intNum_Car_Sufijo == 2) {
                code = "11";
            } else if (m_intNum_Digitos == 5) {
                // "VE" and "R" are compared before the general one-letter case, which would
                // otherwise take "R" as 12.
                if (m_strSufijo == "VE") {
                    code = "14";
                } else if (m_strSufijo == "R") {
                    code = "15";
                } else if (m_intNum_Car_Sufijo == 1) {
                    code = "12";
                }
            } else if (m_intNum_Digitos == 6 && m_intNum_Car_Sufijo == 0) {
                code = "13";
            }
            // A text that matches no layout skips the province check.
            withProvince = !code.empty();
        }
        Asignar_Formato(code);
        // The format code is already assigned at this point, so it remains when the province is
        // unknown.
        if (withProvince && !ValidarProvincia()) return false;
        // No layout matched: the plate is not valid, though no error code is set for it here.
        if (code.empty()) return false;
        m_objValidacion.booValor_Correcto(true);
        return m_objValidacion.booValor_Correcto();
    } catch (...) {
        ControlarError("[VALMAT01]Validar");
        return false;
    }
}

bool clsValMatricula::ValidarProvincia() {
    try {
        if (m_intNum_Car_Sufijo != 3 && m_intNum_Car_Prefijo == 2) {
            // The blank of a one-letter code is removed before the lookup, so "M " is searched as
            // "M". Two blanks leave nothing to search.
            std::string prefix = text::Trim(m_strPrefijo);
            if (!prefix.empty() && General::booExisteClave(m_colProvincias, prefix))
                Asignar_Provincia(prefix);
        }
        // Still empty from Iniciar_Propiedades() when the lookup found nothing.
        if (m_strProvincia.empty()) return false;
        m_objValidacion.booProvincia_Correcto(true);
        return m_objValidacion.booProvincia_Correcto();
    } catch (...) {
        ControlarError("[VALMAT01]ValidarProvincia");
        return false;
    }
}

void clsValMatricula::ControlarError(const std::string& p_strTitulo) {
    showRuntimeFailure(p_strTitulo);
    // Leaves 100 as the error, and the readers then return 0, so Analizar() goes no further.
    Asignar_Error(100);
}

}  // namespace base
}  // namespace korva
