#pragma once
// One bound column of a table of an SQL connection: the column's name, its database type
// ("TXT", "NUM", "FEC"), whether it belongs to the table's key, and the object and property
// of the in-memory objects that hold its value.
#include <string>

#include "platform/core/collection.h"

namespace korva {
inline namespace catalog {
class clsgestorObjetos;
}  // namespace catalog
}  // namespace korva

namespace korva {
inline namespace store {

class clsConexionCampo : public platform::Object {
public:
    std::string strNombre;
    std::string strTipo;
    bool booClave = false;
    std::string strObjeto;
    std::string strPropiedad;

    // The column's value as it stands in SQL, read from the instance collection (objects
    // keyed by object name): NULL for an empty value, a number, a text or a date literal.
    // A value that cannot be read shows its box and counts as absent (NULL). A text that is no
    // number in a NUM column is refused: the failure ends the statement being built.
    std::string strValorBAS(platform::Collection& p_Datos, clsgestorObjetos& p_GestorObjetos);
    // [NAME]
    std::string strNombreSQL() const;
    // Reads CAMPO, CLAVE, OBJETO, PROPIEDAD and TIPO_BAS by position; a type other than TXT,
    // NUM and FEC fails the load.
    bool booCargarPropiedades(const std::string& p_strConexion, const std::string& p_strTabla,
                              platform::Collection& p_Fila);
};

}  // namespace store
}  // namespace korva
