#pragma once
// One table of an SQL connection and the statements written for it: INSERT of every bound
// column, UPDATE, SELECT and DELETE by the key columns, the filtered query of a one-table
// connection, and the copy of a fetched row back into the in-memory objects.
#include <string>

#include "platform/core/collection.h"

namespace korva {
inline namespace catalog {
class clsgestorObjetos;
}  // namespace catalog
}  // namespace korva

namespace korva {
inline namespace store {

class clsConexionCampo;

class clsConexionTabla : public platform::Object {
public:
    clsConexionTabla();

    platform::CollectionPtr colCampos;  // clsConexionCampo keyed by column name
    std::string strConexion;
    std::string strNombre;

    // The first column bound to the object and property (exact, upper-case names), or "".
    std::string strNombreCampoBas(const std::string& p_strObjeto,
                                  const std::string& p_strPropiedad);
    std::string strNombreSQL() const;
    // Loads the table's columns from rows of CAMPO, CLAVE, OBJETO, PROPIEDAD, TIPO_BAS,
    // consuming them.
    bool booCargarTabla(const std::string& p_strConexion, const std::string& p_strTabla,
                        platform::Collection& p_Filas);
    // Each writes its statement into p_strSQL. UPDATE, SELECT and DELETE need key columns, and
    // every statement needs a value in every key column; an UPDATE needs a column to set.
    bool booGenerarINSERT(platform::Collection& p_Datos, clsgestorObjetos& p_GestorObjetos,
                          std::string& p_strSQL);
    bool booGenerarUPDATE(platform::Collection& p_Datos, clsgestorObjetos& p_GestorObjetos,
                          std::string& p_strSQL);
    bool booGenerarSELECT(platform::Collection& p_Datos, clsgestorObjetos& p_GestorObjetos,
                          std::string& p_strSQL);
    // Stores the row's i-th value into the property bound to the i-th column.
    bool booBAS_MEM(platform::Collection& p_BAS, platform::Collection& p_MEM,
                    clsgestorObjetos& p_GestorObjetos);
    bool booGenerarDELETE(platform::Collection& p_Datos, clsgestorObjetos& p_GestorObjetos,
                          std::string& p_strSQL);
    // SELECT DISTINCT of every column with the conditions {CAMPO, OPERADOR} whose values are
    // not empty and the sort items (plain names, or {CAMPO, TIPO_ORDEN}).
    bool booGenerarCONSULTA(platform::Collection& p_Valores, platform::Collection& p_CamposOrden,
                            platform::Collection& p_CamposWhere, clsgestorObjetos& p_GestorObjetos,
                            std::string& p_strSQL);
    // Appends {TABLA, CAMPOS} with the SQL names of the table and its columns.
    void DiseñoBaseDatos(platform::Collection& p_Lista);

private:
    // The list with the element added after the separator (nothing for an empty element).
    static std::string strAgregarElemento(const std::string& p_strLista,
                                          const std::string& p_strElemento,
                                          const std::string& p_strSeparador);
    // "[C]=V" of the key columns joined by " AND "; refuses a table without key columns and a
    // key column without a value.
    std::string condicionClave(platform::Collection& p_Datos, clsgestorObjetos& p_GestorObjetos);
    clsConexionCampo& campo(int32_t p_lngPosicion) const;
};

}  // namespace store
}  // namespace korva
