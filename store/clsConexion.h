#pragma once
// One named SQL connection: its tables in load order, each binding columns to properties.
#include <cstdint>
#include <string>

#include "platform/core/collection.h"

namespace korva {
inline namespace catalog {
class clsgestorObjetos;
}  // namespace catalog
}  // namespace korva

namespace korva {
inline namespace store {

class clsConexion : public platform::Object {
public:
    // Statement kinds of booGenerarSQL.
    static constexpr int32_t kINSERT = 1;
    static constexpr int32_t kUPDATE = 2;
    static constexpr int32_t kDELETE = 3;
    static constexpr int32_t kSELECT = 4;

    clsConexion();

    std::string strNombre;
    platform::CollectionPtr colTablas;  // clsConexionTabla keyed by table name

    // The column bound to the property in the first table, or "".
    std::string strNombreCampoBas(const std::string& p_strObjeto,
                                  const std::string& p_strPropiedad);
    // Loads the tables from rows of TABLA, CAMPO, CLAVE, OBJETO, PROPIEDAD, TIPO_BAS.
    bool booCargarConexion(const std::string& p_strNombre, platform::Collection& p_Filas);
    // Appends one statement of the kind per table, in table order; stops at the first table
    // that fails.
    bool booGenerarSQL(platform::Collection& p_Datos, clsgestorObjetos& p_GestorObjetos,
                       platform::Collection& p_SQL, int32_t p_intTipo);
    // Appends a design item per table that is not external.
    void DiseñoBaseDatos(platform::Collection& p_Lista, platform::Collection& p_colTablasExternas);
    bool booGenerarCONSULTA(platform::Collection& p_Valores, platform::Collection& p_CamposOrden,
                            platform::Collection& p_CamposWhere, clsgestorObjetos& p_GestorObjetos,
                            std::string& p_strSQL);
    bool booBAS_MEM(platform::Collection& p_BAS, platform::Collection& p_MEM,
                    clsgestorObjetos& p_GestorObjetos);

private:
    // The only table; a connection of several tables shows p_strMensaje ("Desarrollo").
    class clsConexionTabla* tablaUnica(const std::string& p_strMensaje) const;
};

}  // namespace store
}  // namespace korva
