/*
 * Prints a line of text by setting font, size and weight on the shared printer anew in each call,
 * then checking which font it really got.
 */
#include "screens/KVX_IMP.h"

#include "platform/print/printer.h"
#include "platform/text/text.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace screens {
namespace KVX_IMP {

void ImprimirCadena(bool p_booNegrita, const std::string& p_strCadena, int32_t p_lngTama) {
    platform::silently([&] {
        platform::print::Printer& impresora = platform::print::printer();
        impresora.setFontTransparent(true);
        impresora.setFontName("Courier new");
        impresora.setFontSize(p_lngTama);
        impresora.setFontBold(p_booNegrita);
        const std::string strFuente =
            platform::text::UCase(platform::text::Trim(impresora.FontName()));
        // The name set above need not be the one in effect, so it is read back; one not starting
        // with COURIER NEW switches to Courier.
        if (strFuente.rfind("COURIER NEW", 0) != 0) {
            impresora.setFontSize(p_lngTama);
            impresora.setFontName("Courier");
            impresora.setFontBold(p_booNegrita);
        }
        impresora.Print(p_strCadena);
    });
}

}  // namespace KVX_IMP
}  // namespace screens
}  // namespace korva
