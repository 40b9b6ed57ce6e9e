#pragma once
// The storage interface: one open database, statements run on it, rows read from it into
// collections, bilingual code lists and the check of a database's design. Every member shows
// its own failures and reports false; nothing is raised to the caller.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/collection.h"
#include "platform/db/database.h"

namespace korva {
inline namespace store {

class clsSGBD;

class clsInterfazAlmacDAO36 {
public:
    clsInterfazAlmacDAO36();
    ~clsInterfazAlmacDAO36();
    clsInterfazAlmacDAO36(const clsInterfazAlmacDAO36&) = delete;
    clsInterfazAlmacDAO36& operator=(const clsInterfazAlmacDAO36&) = delete;

    // The open database, none when nothing is open; callers may hand in one of their own.
    platform::db::DatabasePtr Dtb;

    // Runs an action statement. A failure shows its message and the statement (title
    // "Error de grabación en Base de Datos ") when `p_booMensajeError`, except a duplicate
    // key unless `p_booMensajeSiDuplicado`.
    bool booEjecutarSQL(const std::string& p_strSQL, bool p_booMensajeError,
                        bool p_booMensajeSiDuplicado);
    // Whether the last booEjecutarSQL failed on a duplicate key.
    bool booClaveDuplicada() const;
    // Closes what is open, then opens the file; a failed shared open asks Retry or Cancel
    // (title "Base de Datos"), a failed exclusive open gives false without a message.
    bool booConectar(const std::string& p_strBD, bool p_booExclusivo, bool p_booSoloLectura);
    // Reads a code table into a bilingual list {"CODIGO", "DES_CAS", "DES_EUS"} keyed "K_" and
    // the code (or the order value with `p_booKeyOrden`) and adds it to `p_Listas` under the
    // list name upper-cased and trimmed.
    bool booAgregarLista(const std::string& p_strNombre, const std::string& p_strCampoCodigo,
                         bool p_booCodigoNumerico, const std::string& p_strCampoDesCas,
                         const std::string& p_strCampoDesEus, const std::string& p_strCampoOrden,
                         const std::string& p_strTabla, platform::Collection& p_Listas,
                         bool p_booKeyOrden = false);
    // The rows of a SELECT: trimmed texts in column order, keyed by column name when
    // `p_booIndexar`.
    bool booRecuperarDatosSQL(const std::string& p_strSQL, platform::Collection& p_Datos,
                              bool p_booIndexar = false);
    // The rows of a stored query run with parameter items {"PARAMETRO", "VALOR"}: untrimmed
    // texts keyed by column name.
    bool booObtenerDatosQuery(const std::string& p_strNombreQuery,
                              platform::Collection& p_colParametrosQuery,
                              platform::Collection& p_colResultado);
    // The distinct rows of the named fields of the tables, under the condition items
    // {"CAMPO", "TIPO", "VALOR"}, in the order of the order fields.
    bool booRecuperarDatos(platform::Collection& p_Campos, platform::Collection& p_Tablas,
                           platform::Collection& p_Opciones,
                           platform::Collection& p_CamposOrdenacion, platform::Collection& p_Datos);
    void CerrarBD();
    // Checks design items {"TABLA", "CAMPOS"}, consuming the list.
    bool booValidarDiseñoBaseDatos(platform::Collection& p_Diseño);
    // At most `p_lngMaximo` rows (all for 0 or less), keyed by upper-cased column names.
    bool booCargarColeccion(platform::Collection& p_Col, const std::string& p_strSQL,
                            int32_t p_lngMaximo);

    // The rows the last successful booEjecutarSQL changed: 0 tells a caller that its
    // UPDATE or DELETE met no record.
    int64_t lngRegistrosAfectados() const;

private:
    // The condition text of the condition items; `p_booCorrecto` false after a failure.
    std::string strConstruirWhere(platform::Collection& p_Opciones, bool& p_booCorrecto);
    bool booCrearLista(platform::Collection& p_Lista, platform::Collection& p_Nombres,
                       bool p_booCodigoNumerico, bool p_booKeyOrden);

    std::unique_ptr<clsSGBD> m_SGBD;
};

}  // namespace store
}  // namespace korva
