#pragma once
// The engine wrapper behind the storage interface (clsInterfazAlmacDAO36): opening a
// database, running statements and keeping the last execution error, running queries into
// rows, building SELECT statements and checking a database's design. Used only by the
// storage interface.
#include <cstdint>
#include <string>

#include "platform/core/collection.h"
#include "platform/db/database.h"

namespace korva {
inline namespace store {

class clsSGBD {
public:
    // Text and number of the last failed execution; empty and 0 after a successful one.
    std::string strUltimoError;
    int32_t lngUltimoError = 0;
    // Rows changed by the last successful execution.
    int64_t lngRegistrosAfectados = 0;

    // Opens the file into `p_Dtb`. A failure shows a Retry/Cancel box titled "Base de Datos"
    // unless `p_booSinMensajes`; Retry tries again.
    bool booAbrirBaseDatos(platform::db::DatabasePtr& p_Dtb, const std::string& p_strBD,
                           bool p_booExclusivo, bool p_booSoloLectura, bool p_booSinMensajes);
    bool booEjecutarSQL(const std::string& p_strSQL, bool p_booMensajeError,
                        bool p_booMensajeSiDuplicado, platform::db::Database* p_Dtb);
    bool booClaveDuplicada() const;

    std::string strListaCampos(platform::Collection& p_Nombres);
    std::string strConstruirSELECT(platform::Collection& p_Campos, platform::Collection& p_Tablas,
                                   const std::string& p_strCondicion,
                                   platform::Collection& p_Orden);
    bool booConsulta(platform::db::Database* p_Dtb, const std::string& p_strSQL,
                     platform::db::RecordsetPtr& p_rs);
    bool booObtenerValores(platform::db::Recordset& p_rs, platform::Collection& p_Campos,
                           platform::Collection& p_Fila, bool p_booIndexar);
    bool booObtenerValores_Extendida(platform::db::Recordset& p_rs, platform::Collection& p_Campos,
                                     platform::Collection& p_Fila, bool p_booIndexar);
    bool booRecuperarDatos_Extendida(platform::db::Database* p_Dtb, platform::Collection& p_Campos,
                                     platform::Collection& p_Tablas,
                                     const std::string& p_strCondicion,
                                     platform::Collection& p_Orden, platform::Collection& p_Datos,
                                     const std::string& p_strSQL, bool p_booIndexar);
    bool booRecuperarDatos(platform::db::Database* p_Dtb, platform::Collection& p_Campos,
                           platform::Collection& p_Tablas, const std::string& p_strCondicion,
                           platform::Collection& p_Orden, platform::Collection& p_Datos,
                           const std::string& p_strSQL);
    bool booObtenerDatosQuery(platform::db::Database* p_Dtb, const std::string& p_strNombreQuery,
                              platform::Collection& p_colParametrosQuery,
                              platform::Collection& p_colResultado);
    bool booValidarDiseñoBaseDatos(platform::db::Database* p_Dtb, platform::Collection& p_Diseño);
    bool booComprobarDiseñoBaseDatos(platform::db::Database& p_Dtb, platform::Collection& p_Item);
};

}  // namespace store
}  // namespace korva
