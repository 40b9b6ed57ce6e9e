#pragma once
// The SQL statement builder: named connections read once from the table INTERFACES_BAS bind
// the properties of in-memory objects to table columns. For a connection it writes INSERT,
// UPDATE, SELECT and DELETE statements from the caller's objects (one per table), a filtered
// query of a one-table connection and the design list of the tables and columns the
// connections need, and copies a fetched row back into the objects. It never runs SQL: the
// caller runs what it gets through the storage interface. Values stand in the text as
// literals: texts between apostrophes with every apostrophe doubled, numbers plain, dates as
// 'YYYY-MM-DD', flags 'S'/'N', empty values NULL.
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

class clsInterfazAlmacDAO36;

class clsGestorConexSQL {
public:
    clsGestorConexSQL();

    // Tables left out of the design list (the main program adds "PERSONAS").
    platform::CollectionPtr colTablasExternas;
    // The load query: its columns (in the order the rows are read), tables, sort columns and
    // conditions.
    platform::CollectionPtr CARGA_Conexiones_Campos;
    platform::CollectionPtr CARGA_Conexiones_Tablas;
    platform::CollectionPtr CARGA_Conexiones_Campos_Orden;
    platform::CollectionPtr CARGA_Conexiones_Opciones;

    // Replaces every connection by those the storage object's rows give.
    bool booCargarConexiones(clsInterfazAlmacDAO36& p_InterfazAlmacenamiento);
    // Sets p_strSQL to the filtered SELECT DISTINCT of a one-table connection.
    bool booGenerarCONSULTA(const std::string& p_strConexion, platform::Collection& p_Valores,
                            platform::Collection& p_CamposOrden,
                            platform::Collection& p_CamposWhere, clsgestorObjetos& p_GestorObjetos,
                            std::string& p_strSQL);
    // Append the connection's statements of that kind to p_SQL, one per table.
    bool booGenerarINSERT(const std::string& p_strConexion, platform::Collection& p_Datos,
                          clsgestorObjetos& p_GestorObjetos, platform::Collection& p_SQL);
    bool booGenerarSELECT(const std::string& p_strConexion, platform::Collection& p_Datos,
                          clsgestorObjetos& p_GestorObjetos, platform::Collection& p_SQL);
    bool booGenerarUPDATE(const std::string& p_strConexion, platform::Collection& p_Datos,
                          clsgestorObjetos& p_GestorObjetos, platform::Collection& p_SQL);
    bool booGenerarDELETE(const std::string& p_strConexion, platform::Collection& p_Datos,
                          clsgestorObjetos& p_GestorObjetos, platform::Collection& p_SQL);
    // Replaces p_Lista by {TABLA, CAMPOS} items, one per table of every connection.
    void DiseñoBaseDatos(platform::Collection& p_Lista);
    // Copies a fetched row of a one-table connection into the instances; true on success,
    // empty on failure.
    platform::Variant booBAS_MEM(const std::string& p_strConexion, platform::Collection& p_BAS,
                                 platform::Collection& p_MEM, clsgestorObjetos& p_GestorObjetos);
    // The column (upper case, no brackets) bound to the property in the connection's first
    // table, or "".
    std::string strNombreCampoBas(const std::string& p_strConexion, const std::string& p_strObjeto,
                                  const std::string& p_strPropiedad);

private:
    bool booGenerarSQL(const std::string& p_strConexion, platform::Collection& p_Datos,
                       clsgestorObjetos& p_GestorObjetos, platform::Collection& p_SQL,
                       int32_t p_intTipo);
    class clsConexion& conexion(const std::string& p_strConexion) const;

    platform::CollectionPtr colConexiones;  // clsConexion keyed by name
};

}  // namespace store
}  // namespace korva
