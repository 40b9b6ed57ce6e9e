#pragma once
// The bridge library's module procedures for its message tables: loading one row in the
// message object's language, and the two groups of rows the library carries ("GESACTS" for
// the update check, download and wizard; "PARSAPP" for the application settings dialog).
#include <span>
#include <string>

namespace korva {
inline namespace bridge {

class clsGesMsgDll;

namespace B_MAIN {

// One row of a group: the number as text, the Spanish text and the Basque text.
struct FilaMensaje {
    const char* strNumero;
    const char* strCastellano;
    const char* strEuskera;
};

// The rows of the groups, in number order.
std::span<const FilaMensaje> filasGESACTS();
std::span<const FilaMensaje> filasPARSAPP();

// Loads the Basque text when the object's language is exactly "E", else the Spanish one.
// The group word only names the group. Failures show in a box titled "CargarMensaje".
void CargarMensaje(clsGesMsgDll& p_objGesMsg, const std::string& p_strGrupo,
                   const std::string& p_strNumero, const std::string& p_strCastellano,
                   const std::string& p_strEuskera);

// Loads every row of the group through CargarMensaje; a failure of the loader itself shows in
// a box titled "CargarMensajes" and the next row follows.
void CargarGrupo(clsGesMsgDll& p_objGesMsg, const std::string& p_strGrupo,
                 std::span<const FilaMensaje> p_Filas);

}  // namespace B_MAIN
}  // namespace bridge
}  // namespace korva
