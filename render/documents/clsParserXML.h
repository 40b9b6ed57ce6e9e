#pragma once
// Reads a return's XML data (the XRP file: a FIELDS element with one FIELD element per
// datum, a NAME attribute and a VALUE child) into field records keyed by name:
// {"NOMBRE", "VALOR", "PROPIEDADES"}. A tolerant scanner of those three elements only: no
// entities are decoded, nothing is validated, what does not fit is skipped.
#include <string>

#include "platform/core/collection.h"

namespace korva {
inline namespace render {

class clsParserXML {
public:
    // The fields in file order, or none when the file cannot be read.
    platform::CollectionPtr colObtenerDatosXRP(const std::string& p_strFichero,
                                               platform::CollectionPtr& p_colErrores);

private:
    bool booTerminaCon(const std::string& p_strTexto, const std::string& p_strMarca);
    void AgregarCampoXRP(const std::string& p_strTexto, platform::Collection& p_colCampos,
                         platform::CollectionPtr& p_colErrores);
};

}  // namespace render
}  // namespace korva
