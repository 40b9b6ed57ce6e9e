#pragma once
// The main program's string table of the list control and its dialogs: Spanish texts at
// 101 to 122, Basque texts at the same number plus 100.
#include <cstdint>
#include <string>

namespace korva {
inline namespace desk {

// The text of number p_intId (101-122 Spanish, 201-222 Basque); "" for any other number.
std::string strTextoLista(int32_t p_intId);

// The title of the list's failure boxes, and the line that signs a failure with its module
// and routine after the description: CR LF, "en ctrlLista.CargarDatos.", CR LF.
inline constexpr const char* kTituloError = "Error";
std::string strFirma(const std::string& p_strModulo, const std::string& p_strRutina);

}  // namespace desk
}  // namespace korva
