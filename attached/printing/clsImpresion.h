#pragma once
// The page printing of the attached documents: a document's long texts cut into lines of
// their print fields' widths, the lines that fit printed on the form page and the rest
// gathered for the annex pages, whose number of sheets the form page shows; and the print
// options asked of the user before a run.
#include <cstdint>
#include <string>

#include "platform/core/collection.h"

namespace korva {
inline namespace render {
class ClsProcesadorImpresion;
class clsPaginaImpresion;
}  // namespace render
}  // namespace korva

namespace korva {
inline namespace attached {}
}  // namespace korva

namespace korva {
inline namespace attached {

class clsImpresion {
public:
    // Prints an annex page with the rows gathered for its first list, over as many sheets
    // as they need.
    void ImprimirPaginaAnexo(ClsProcesadorImpresion& p_objProcImp,
                             clsPaginaImpresion& p_objPagAnexo, platform::Collection& p_colMAC,
                             const platform::CollectionPtr& p_colDetalles);
    // Prints a form page; the rows of its lists that do not fit are entered in
    // p_colListadosAnexos under the code of the annex page that continues them.
    void ImprimirPaginaNormal(ClsProcesadorImpresion& p_objProcImp, clsPaginaImpresion& p_objPagina,
                              platform::Collection& p_colMAC, const std::string& p_strTitulo,
                              platform::Collection& p_colListadosAnexos);
    // Asks for place, date, printer and copies; false (the four left as they were) when the
    // user cancels.
    bool booRecuperarDatosImpresion(const std::string& p_strIdioma, std::string& p_strLoc,
                                    std::string& p_strFecha, std::string& p_strImpresora,
                                    int16_t& p_intCop);

    // The lines of a text cut at the width, appended to the collection.
    static void TextoAColeccion(platform::Collection& p_colLineas, const std::string& p_strTexto,
                                int32_t p_lngAncho);
    // The annex sheets that p_lngNumLineas rows need at p_lngLineasHoja rows a sheet.
    static void CalcularNumHojas(int32_t p_lngNumLineas, int32_t p_lngLineasHoja,
                                 int16_t& p_intNumHojas);
};

}  // namespace attached
}  // namespace korva
