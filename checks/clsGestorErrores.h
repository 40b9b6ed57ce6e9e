#pragma once
// The error catalogue: the definitions of the validation errors and the display names of the
// in-memory objects and their fields, read once from three tables of a read-only database.
// It hands out new error lists bound to itself and names the severity words and the generic
// field names that the lists use. Hold it in a shared_ptr: the lists it makes keep it alive.
#include <cstdint>
#include <memory>
#include <string>

#include "checks/clsDefError.h"
#include "checks/clsDefObjeto.h"
#include "platform/core/collection.h"

namespace korva::platform::db {
class Database;
}

namespace korva {
inline namespace checks {

class clsListaErrores;
class clsRegError;

class clsGestorErrores : public platform::Object,
                         public std::enable_shared_from_this<clsGestorErrores> {
public:
    std::string strTablaErrores;
    std::string strTablaMaestroObjetos;
    std::string strTablaObjetos;
    std::string strBDL;
    // clsDefError keyed by the code's decimal text, in display order.
    platform::CollectionPtr colErrores = platform::Collection::make();
    // clsDefObjeto keyed by object name, in display order.
    platform::CollectionPtr colObjetos = platform::Collection::make();

    // Each lookup shows its not-found message and gives nullptr when there is no definition.
    std::shared_ptr<clsDefError> objDefError(int32_t p_lngCodigoError) const;
    std::shared_ptr<clsDefObjeto> objDefObjeto(const std::string& p_strNombreObjeto) const;
    std::shared_ptr<clsDefCampo> objDefCampo(const std::string& p_strNombreObjeto,
                                             const std::string& p_strNombreCampo) const;
    // Opens strBDL shared and read-only, loads the errors and the objects with their fields,
    // closes it again.
    bool booInicializar();
    // A new, empty list bound to this catalogue.
    std::shared_ptr<clsListaErrores> objCrearListaErrores();
    bool booCampoGenerico(const std::string& p_strCampo) const;
    std::string strCodigoGRAVE() const { return "GRAVE"; }
    std::string strCodigoAVISO() const { return "AVISO"; }
    std::string strCodigoMENSAJE() const { return "MENSAJE"; }
    std::string strCampoGenerico_Aviso() const { return "$AVISO"; }
    std::string strCampoGenerico_Error() const { return "$GENERAL"; }

    // Whether the finding's error is of the severity; both words are compared trimmed and
    // upper-cased. An unknown code shows the lookup's message and gives false.
    bool booEsTipoError(const clsRegError& p_objRegError, const std::string& p_strTipo) const;

private:
    bool booAbrirBaseDatos(std::shared_ptr<platform::db::Database>& p_Dtb,
                           const std::string& p_strRuta, bool p_booExclusivo,
                           bool p_booSoloLectura);
    bool booCargarErrores(platform::db::Database& p_Dtb);
    bool booCargarObjetos(platform::db::Database& p_Dtb);
    platform::CollectionPtr booCargarCampos(platform::db::Database& p_Dtb,
                                            const std::string& p_strObjeto);
    void CerrarBD(std::shared_ptr<platform::db::Database>& p_Dtb);
};

}  // namespace checks
}  // namespace korva
