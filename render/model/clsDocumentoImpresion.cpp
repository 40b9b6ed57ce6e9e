// The document of the print definitions and its registered marks.
#include "render/model/clsDocumentoImpresion.h"

#include "common/KVX_STR.h"
#include "platform/text/text.h"
#include "platform/ui/operation.h"

namespace korva {
// Fills a document from its query row and answers whether a mark name belongs to it, comparing
// names trimmed and in upper case on both sides.
inline namespace render {

namespace text = platform::text;

bool clsDocumentoImpresion::booAsignarPopiedades(platform::Collection& p_Datos) {
    platform::Operation op("booAsignarPopiedades");
    op.step([&] { strCodigo = text::UCase(text::Trim(p_Datos.Item("ID_DOCUMENTO").toString())); });
    op.step([&] { strDescripcion = text::Trim(p_Datos.Item("DESCRIPCION").toString()); });
    op.step([&] {
        // A new collection is made on each fill, so marks from an earlier row do not stay
        // registered.
        m_colMarcas = platform::Collection::make();
        KVX_STR::DescomponerCadena(text::UCase(text::Trim(p_Datos.Item("MARCAS").toString())), ",",
                                   *m_colMarcas, 0, true, true);
    });
    return op.ok();
}

bool clsDocumentoImpresion::booMarcaRegistrada(const std::string& p_strMarca) const {
    const std::string nombre = text::UCase(text::Trim(p_strMarca));
    std::string registrada;
    platform::silently([&] {
        if (m_colMarcas)
            if (const auto* v = m_colMarcas->Find(nombre)) registrada = v->toString();
    });
    // A name that is not found leaves registrada empty and so compares unequal, unless the name
    // itself is empty.
    return registrada == nombre;
}

}  // namespace render
}  // namespace korva
