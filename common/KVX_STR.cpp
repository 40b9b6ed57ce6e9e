/*
 * Splits, pads, cuts and searches UTF-8 text. Both splitting functions choose the separator with
 * separatorOf and cut with splitOnce, working on views of the caller's text and copying only the
 * finished parts. Work that can fail runs inside steps of a platform::Operation: a failing step is
 * reported under the operation's title and the function goes on with what it has so far. No state
 * is kept between calls.
 */
#include "common/KVX_STR.h"

#include <string_view>

#include "common/KVX_COL.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"
#include "platform/ui/operation.h"

namespace korva::KVX_STR {

namespace text = platform::text;

namespace {

// Start of the box titles shown to the user: functions join ":" and their own name to it, and
// tests compare the full title.
const std::string kTitulo = "Funciones generales de cadenas de caracteres";

// The one character a split looks for.
std::string separatorOf(const std::string& separator) {
    // Left takes a whole character, so "€" stays one separator of three bytes.
    return separator.empty() ? std::string("|") : text::Left(separator, 1);
}

// Drops blanks only; tabs and line breaks stay. The result is a view, valid only while the text
// behind it lives.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Splits a non-empty text at its first separator; the right part is empty when there is
// none. Both are views into the text.
void splitOnce(std::string_view s, std::string_view sep, std::string_view& left,
               std::string_view& right) {
    size_t p = s.find(sep);  // whole UTF-8 characters never match inside another one
    left = p == std::string_view::npos ? s : s.substr(0, p);
    // Skips all bytes of the separator: in "ñ€ü€" it is found at byte 2 and is 3 bytes long, so
    // the right part starts at byte 5. The separator must not be empty, or a repeated split would
    // never shorten the text.
    right = p == std::string_view::npos ? std::string_view() : s.substr(p + sep.size());
}

}  // namespace

bool DividirCadena(const std::string& p_strCadena, const std::string& p_strSeparador,
                   std::string& p_strIzquierda, std::string& p_strDerecha, bool p_booRecortar) {
    platform::Operation op(kTitulo + ":DividirCadena");
    bool result = false;
    op.step([&] {
        // Emptied before the text is read, so neither output may be the same string as
        // p_strCadena.
        p_strIzquierda.clear();
        p_strDerecha.clear();
        if (p_strCadena.empty()) return;
        std::string_view left, right;
        splitOnce(p_strCadena, separatorOf(p_strSeparador), left, right);
        result = true;
        p_strIzquierda = p_booRecortar ? trimmed(left) : left;
        p_strDerecha = p_booRecortar ? trimmed(right) : right;
    });
    return result;
}

void DescomponerCadena(const std::string& p_strCadena, const std::string& p_strSeparador,
                       platform::Collection& p_colElementos, int16_t p_intMinimo,
                       bool p_booRecortar, bool p_booClave) {
    platform::Operation op(kTitulo + ":DescomponerCadena");
    KVX_COL::VaciarColeccion(&p_colElementos);
    const std::string sep = separatorOf(p_strSeparador);
    auto add = [&](const std::string& item) {
        // A repeated key makes only this step fail: later items are still added, but op.ok() stays
        // false from then on.
        op.step([&] { p_colElementos.Add(item, p_booClave ? item : std::string()); });
    };
    std::string_view rest = p_strCadena;
    while (!rest.empty()) {
        std::string_view item;
        // The text is passed by value, so rest can be both input and output. Each turn removes at
        // least a separator or leaves rest empty, which ends the loop.
        splitOnce(rest, sep, item, rest);
        if (p_booRecortar) {
            item = trimmed(item);
            // Trimming the remainder too ends the loop when only blanks are left, as after the
            // comma in "a,   ".
            rest = trimmed(rest);
        }
        add(std::string(item));
    }
    while (op.ok() && p_colElementos.Count() < p_intMinimo) add(std::string());
}

std::string strJustificar(const std::string& p_strCadena, int16_t p_intTipo,
                          int16_t p_intAlineacion, int32_t p_lngLongitud) {
    platform::Operation op(kTitulo + ":strJustificar");
    const bool number = p_intTipo == kTipoNumero;
    std::string s = text::Trim(p_strCadena);
    // Takes off one sign and the blanks after it, so "- 12" becomes "12".
    if (number && (s.starts_with('+') || s.starts_with('-'))) s = text::Trim(s.substr(1));
    op.step([&] {
        // A cut can leave a blank at its edge, so the result is trimmed again and the next step
        // fills the gap: "abc def" cut to 4 is "abc ", then "abc", then padded. A negative width
        // fails here and leaves the trimmed text uncut.
        if (text::Len(s) > p_lngLongitud)
            s = text::Trim(number ? text::Right(s, p_lngLongitud) : text::Left(s, p_lngLongitud));
    });
    std::string before, after;
    op.step([&] {
        int32_t missing = p_lngLongitud - text::Len(s);
        if (missing <= 0) return;
        const char fill = number ? '0' : ' ';
        int32_t lead = 0;
        if (p_intAlineacion == kAlineacionDerecha)
            lead = missing;
        else if (p_intAlineacion == kAlineacionCentrada)
            lead = missing / 2;
        int32_t trail =
            p_intAlineacion == kAlineacionIzquierda || p_intAlineacion == kAlineacionCentrada
                ? missing - lead
                : 0;
        before.assign(static_cast<size_t>(lead), fill);
        after.assign(static_cast<size_t>(trail), fill);
    });
    return before + s + after;
}

platform::Variant strJustificarTexto(const std::string& p_strCadena, int16_t p_intAlineacion,
                                     int32_t p_lngLongitud) {
    return platform::Variant(
        strJustificar(p_strCadena, kTipoTexto, p_intAlineacion, p_lngLongitud));
}

int32_t strBurcarCaracterDesdeElFinal(const std::string& p_strCadena,
                                      const std::string& p_strCaracter) {
    if (p_strCaracter.empty()) return 0;
    int32_t result = 0;
    platform::Operation op(kTitulo + ":strBurcarCaracterDesdeElFinal");
    op.step([&] { result = text::InStrRev(p_strCadena, text::Left(p_strCaracter, 1)); });
    return result;
}

std::string strExtraerTextoDelimitado(const std::string& p_strTexto, const std::string& p_strInicio,
                                      const std::string& p_strFin) {
    namespace text = platform::text;
    platform::Operation op("strExtraerTextoDelimitado");
    std::string resultado;
    op.step([&] {
        const int32_t inicio = text::InStr(p_strTexto, p_strInicio);
        if (inicio == 0) return;
        // Positions start at 1, so this is the first character after the opening delimiter: found
        // at 6 with length 7, it gives 13. In a text of 12 characters nothing follows and the next
        // line returns.
        const int32_t tras = inicio + text::Len(p_strInicio);
        if (tras - 1 >= text::Len(p_strTexto)) return;
        const std::string resto = text::Mid(p_strTexto, tras);
        const int32_t fin = text::InStr(resto, p_strFin);
        // 0 means no closing delimiter and 1 means it follows at once; both leave the result
        // empty.
        if (fin > 1) resultado = text::Left(resto, fin - 1);
    });
    return resultado;
}

// Blanks go only once a quote has been removed, so a text that starts and ends with blanks is
// returned unchanged. Removing a front quote trims both ends, which brings a closing quote
// followed by blanks into reach of the second loop.
std::string strQuitarComillas(const std::string& p_strTexto) {
    using platform::text::Trim;
    std::string t = p_strTexto;
    while (!t.empty() && t.front() == '"') t = Trim(" " + t.substr(1));
    while (!t.empty() && t.back() == '"') t = Trim(t.substr(0, t.size() - 1) + " ");
    return t;
}

bool booTodoDigitos(const std::string& p_strTexto) {
    // Compares bytes, so signs, blanks, decimal points and the bytes of non-ASCII characters all
    // give false.
    for (char c : p_strTexto)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace korva::KVX_STR
