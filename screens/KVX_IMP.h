#pragma once
// The screen manager's one-line print routine: a line of text in "Courier new" on the current
// printer.
#include <cstdint>
#include <string>

namespace korva {
inline namespace screens {
namespace KVX_IMP {

// Prints the text as one line at the size in points and with the boldness; the next call
// prints on the next line (a new page when the page is full). Failures are ignored.
void ImprimirCadena(bool p_booNegrita, const std::string& p_strCadena, int32_t p_lngTama);

}  // namespace KVX_IMP
}  // namespace screens
}  // namespace korva
