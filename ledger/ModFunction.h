#pragma once
// Small functions of the record engine: fixed-width columns for the descriptions of record
// layouts, and the tracking of record groups ("INI" … "FIR") of a data file.
#include <cstdint>
#include <string>

namespace korva::ModFunction {

// The text as a left-aligned column of `width` characters: filled with blanks when
// shorter; when longer, its first `width` characters with the cut flag, else unchanged.
std::string strColumnaTexto(int16_t p_intAncho, const std::string& p_strTexto, bool p_booCortar);
// The number as a right-aligned column: its decimal digits (a "-" in front when negative;
// nothing at all for 0), cut to their first `width` characters, blanks in front up to the
// width.
std::string strColumnaNumero(int32_t p_lngValor, int32_t p_lngAncho);

// The same two columns under the names the engine's field descriptions use.
inline std::string strAjustarTexto(int16_t p_intAncho, const std::string& p_strTexto,
                                   bool p_booCortar) {
    return strColumnaTexto(p_intAncho, p_strTexto, p_booCortar);
}
inline std::string strAjustarNumero(int32_t p_lngValor, int32_t p_lngAncho) {
    return strColumnaNumero(p_lngValor, p_lngAncho);
}

// Follows the groups of a data file's records: state " " (outside a group), "I" (after the
// group's "INI" record) and "D" (among its detail records). True when the record kind
// changes the state, which is then written back; false leaves the state as it was. Kinds
// are compared exactly.
bool booCambioGrupoRegistro(const std::string& p_strTipoRegistro, std::string& p_strEstado);

}  // namespace korva::ModFunction
