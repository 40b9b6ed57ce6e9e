#pragma once
// Brings declarants into the data database from another database: the previous year's data
// database of this program (strTipo "ANTERIOR", every person and declarant at once), or the
// databases of the form-190 and VAT programs ("190", "IVA", the declarants the user picks).
// The source is found through the shared settings file of the authority's programs, or
// located by the user.
#include <string>

#include "platform/core/collection.h"

namespace korva {
inline namespace desk {

class clsDeclarante;

class ClsImportador {
public:
    ClsImportador();
    ~ClsImportador();
    ClsImportador(const ClsImportador&) = delete;
    ClsImportador& operator=(const ClsImportador&) = delete;

    std::string strCodigoPrograma;
    std::string strNombreBaseDatosAnterior;
    std::string strConsultaRecuperacion;
    platform::CollectionPtr colConexionImportacion;
    clsDeclarante* objDeclarante = nullptr;  // the caller's
    std::string strBaseDestino;
    std::string strTipo = "ANTERIOR";
    std::string strIdioma = "C";

    // The source database that the settings give; "" when they give none.
    std::string strFicheroMdbAnterior();
    // Finds the source, then copies the previous year's persons and declarants into
    // strBaseDestino, or loads the declarants the user picks into p_colDatos. True also when
    // nothing was found or the user cancelled.
    bool booRecuperarDeclarantes(platform::Collection& p_colDatos);
    // Saves every declarant of p_colDatos as a new, imported declarant.
    bool booCargadeTablas(platform::Collection& p_colDatos);

private:
    std::string strTipoNormalizado() const;
    std::string strCarpetaDefecto() const;
    // The source path chosen in the locator; "" when the user gave up.
    std::string strLocalizar();
    // Copies the named columns of PERSONAS and DECLARANTES, in one transaction.
    bool booCopiarAnterior(const std::string& p_strOrigen);
};

}  // namespace desk
}  // namespace korva
