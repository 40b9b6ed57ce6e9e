/*
 * Walks the caption rows of a screen and writes the text of the chosen language into the matching
 * control of the form. Every row is a step of one operation, so a row that fails is reported and
 * the next ones still run, while the final result tells whether all went well.
 */
#include "screens/clsDefinicionPantalla.h"

#include "platform/core/convert.h"
#include "platform/ui/form.h"
#include "platform/ui/operation.h"
#include "screens/B_Controles.h"
#include "screens/centrado.h"

namespace korva {
inline namespace screens {

bool clsDefinicionPantalla::booInicializarPantalla(platform::ui::Form& p_Form,
                                                   const std::string& p_strIdioma,
                                                   bool p_booCentrar) {
    platform::Operation op("Inicializar Pantalla");
    if (p_booCentrar) op.step([&] { screens::CentrarEnPantalla(p_Form); });
    // Positions count from 1 in the row: 4 is DES_CAS and 5 is DES_EUS.
    const int32_t intColumna = p_strIdioma == "E" ? 5 : 4;
    for (int32_t i = 1; i <= Controles->Count(); ++i) {
        op.step([&] {
            platform::Collection& fila = *Controles->Item(i).toCollection();
            // Val reads an empty INDICE as 0, so such a row addresses member 0 of a control array.
            const int32_t lngIndice = platform::toLong(platform::Val(fila.Item(3).toString()));
            const std::string strTipo = fila.Item(6).toString();
            platform::ui::Control* control = nullptr;
            if (B_Controles::booAsignarControl(p_Form, fila.Item(2).toString(), lngIndice, strTipo,
                                               control))
                B_Controles::AsignarDescripcionControl(*control, strTipo,
                                                       fila.Item(intColumna).toString());
        });
    }
    return op.ok();
}

}  // namespace screens
}  // namespace korva
