/*
 * Binds one database column to a property of an in-memory object and writes that property's value
 * as SQL text. The binding is read once from a mapping row, and its type then decides how the
 * value is written: bare for numbers, quoted for texts and dates. The word NULL without quotes
 * marks a missing value, and the table code tests for exactly that text.
 */
#include "store/clsConexionCampo.h"

#include "catalog/clsgestorObjetos.h"
#include "common/FCC_BAS.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace store {

using platform::Collection;
using platform::Operation;
using platform::Variant;
namespace text = platform::text;

namespace {

// An optional "-", digits, and at most one "." followed by digits: the number texts that
// the memory-to-database conversions give.
bool isPlainNumber(const std::string& s) {
    // Accepts "-12.5" and ".5"; refuses "-", "12.", "1,5" and "1e3". For an empty text digits
    // stays 0, which keeps the final test from calling back() on it.
    size_t i = s.size() > 0 && s[0] == '-' ? 1 : 0;
    size_t digits = 0;
    bool point = false;
    for (; i < s.size(); ++i) {
        if (s[i] >= '0' && s[i] <= '9')
            ++digits;
        else if (s[i] == '.' && !point)
            point = true;
        else
            return false;
    }
    return digits > 0 && s.back() != '.';
}

// Doubling the inner quotes keeps the text inside its literal: O'Brien becomes 'O''Brien'. A text
// that reads NULL comes out as 'NULL', distinct from the missing-value mark.
std::string quoted(const std::string& s) { return "'" + text::Replace(s, "'", "''") + "'"; }

}  // namespace

std::string clsConexionCampo::strNombreSQL() const {
    return "[" + text::UCase(text::Trim(strNombre)) + "]";
}

std::string clsConexionCampo::strValorBAS(Collection& p_Datos, clsgestorObjetos& p_GestorObjetos) {
    Variant value;  // absent until read
    Operation op("strValorBAS");
    // Only the read is inside the step. The type check below runs outside it, so its failure
    // reaches the step of the caller that is building the statement.
    op.step([&] { value = p_Datos.Item(strObjeto).toCollection()->Item(strPropiedad); });
    std::string s = FCC::strMEM_BAS(value, p_GestorObjetos.lngNumero(strObjeto, strPropiedad));
    if (s.empty()) return "NULL";
    if (strTipo == "NUM") {
        // The number enters the statement without quotes, so nothing but a plain number may pass
        // here.
        if (!isPlainNumber(s))
            platform::raise(platform::err::TypeMismatch, "El valor '" + s + "' de la columna " +
                                                             strNombreSQL() + " no es un número.");
        return s;
    }
    if (strTipo == "FEC") {
        std::string date = FCC::strFechaMEM_BAS(s);
        return date.empty() ? "NULL" : "'" + date + "'";
    }
    return quoted(s);
}

bool clsConexionCampo::booCargarPropiedades(const std::string& p_strConexion,
                                            const std::string& p_strTabla, Collection& p_Fila) {
    bool ok = false;
    Operation op("Cargar Propiedades");
    op.step([&] {
        // Every field is uppercased, so later lookups by object, property or column name compare
        // against uppercase text.
        auto value = [&](int32_t i) { return text::UCase(text::Trim(p_Fila.Item(i).toString())); };
        strNombre = value(1);
        // A mark of "s" or " S " also counts as key; anything else makes an ordinary column.
        booClave = value(2) == "S";
        strObjeto = value(3);
        strPropiedad = value(4);
        strTipo = value(5);
        if (strTipo != "TXT" && strTipo != "NUM" && strTipo != "FEC") {
            platform::ui::MsgBox("Tipo de campo de conexión incorrecto: " + p_strConexion + "," +
                                     p_strTabla + "," + strNombre + " de tipo '" + strTipo + "'",
                                 platform::ui::vbInformation, "Carga de Campo");
            return;
        }
        ok = true;
    });
    return ok;
}

}  // namespace store
}  // namespace korva
