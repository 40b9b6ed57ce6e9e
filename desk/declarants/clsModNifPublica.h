#pragma once
// The change of a declarant's tax id in the data database: given the old and the new tax
// id, a table and its tax-id column, it checks whether the new id is already used by one of
// the registered tables (asking the user to go on when it is), clears a person left over
// under the new id, copies the old id's person row under the new id when the design asks
// for it, and changes the table's tax-id column. The returns follow their declarant through
// the design's cascade; the import marks of the old id are carried over here. Everything
// runs in one transaction: a change that fails leaves the database as it was.
//
// It opens no database: the caller passes an open one. It shows nothing but its question;
// failures come back as text.
#include <string>

#include "platform/core/collection.h"
#include "platform/core/variant.h"

namespace korva::platform::db {
class Database;
}

namespace korva {
inline namespace desk {

class clsModNifPublica {
public:
    clsModNifPublica();

    std::string strMSG_NifCoincidente;   // first line of the question when the new id is in use
    std::string strMSG_DeseaContinuar;   // last line of that question
    std::string strTablaPersonas;        // the persons table
    std::string strCampoNifPersonas;     // its tax-id column, in upper case
    std::string strCampoNombrePersonas;  // its name column
    // The failure's text when no row of the table carries the old id.
    std::string strMSG_NifNoEncontrado;

    // Changes `p_strCampo` of `p_strTabla` from the old id to the new one in `p_Dtb`. False
    // with the failure's text in `p_strMensaje` (`p_strMensajeDup` when the new id would
    // duplicate a key; empty when the user said No or Cancel, or a second try failed).
    // `p_strCampoOpcional` and `p_varValor` add a condition (blank column: none);
    // `p_strCampoMarcaError` and `p_varValorErrorNif` clear an error mark that the rows carry
    // (blank column: none). `p_booExistente` tells whether the user agreed to go on with a
    // new id that was already in use.
    bool booModificacionNif(const std::string& p_strTabla, const std::string& p_strCampo,
                            const std::string& p_strMensajeDup, const std::string& p_strNifAnterior,
                            const std::string& p_strNifNuevo, platform::db::Database& p_Dtb,
                            std::string& p_strMensaje, const std::string& p_strCampoOpcional,
                            platform::Variant& p_varValor, const std::string& p_strCampoMarcaError,
                            const platform::Variant& p_varValorErrorNif, bool& p_booExistente);
    // Copies the person row of `p_strNif` under `p_strNifNuevo`; false when there is none or
    // the copy failed (shown in a box).
    bool booDuplicarRegistro(platform::db::Database& p_Dtb, const std::string& p_strNif,
                             const std::string& p_strNifNuevo);
    // Registers a table whose tax-id column tells whether an id is in use.
    bool booAgregarTabla(const std::string& p_strTabla, const std::string& p_strCampoNif);

    // The registrations, in order: {"TABLA", "CAMPO"} each.
    platform::CollectionPtr colTablas;

private:
    // The trimmed name of the person under the id; "" when there is none.
    std::string strNombrePersona(platform::db::Database& p_Dtb, const std::string& p_strNif);
    // The copy itself; a failure is raised.
    bool booCopiarPersona(platform::db::Database& p_Dtb, const std::string& p_strNif,
                          const std::string& p_strNifNuevo);
};

}  // namespace desk
}  // namespace korva
