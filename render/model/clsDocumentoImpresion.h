#pragma once
// One document of the print definitions: its code, description and registered mark names.
#include <memory>
#include <string>

#include "platform/core/collection.h"

namespace korva {
inline namespace render {

class clsDocumentoImpresion : public platform::Object {
public:
    std::string strCodigo;
    std::string strDescripcion;

    // The registered mark names, each under itself; none before booAsignarPopiedades.
    const platform::CollectionPtr& colMarcasRegistradas() const { return m_colMarcas; }
    // Fills the document from a row of the documents query (ID_DOCUMENTO, DESCRIPCION,
    // MARCAS).
    bool booAsignarPopiedades(platform::Collection& p_Datos);
    // Whether the name (upper-cased and trimmed) is registered; an empty name is.
    bool booMarcaRegistrada(const std::string& p_strMarca) const;

private:
    platform::CollectionPtr m_colMarcas;
};

using clsDocumentoImpresionPtr = std::shared_ptr<clsDocumentoImpresion>;

}  // namespace render
}  // namespace korva
