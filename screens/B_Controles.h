#pragma once
// How the screen manager reaches a control of a form from a row of its screen tables: the
// control-type word of the row (TIPOCONTROL) alone decides which property is used to caption
// the control, read its value as text, write a text into it and set it up from an input
// format. Every procedure shows its own failures in information boxes; only the finding
// reports a result.
#include <cstdint>
#include <string>

namespace korva::platform::ui {
class Control;
class Form;
}  // namespace korva::platform::ui

namespace korva::B_Controles {

// The control named by the row: the form itself for "FORM", a plain control for a negative
// index, else the member of the control array. False (after a box) when it is not there.
bool booAsignarControl(platform::ui::Form& p_Form, const std::string& p_strControl,
                       int32_t p_lngIndice, const std::string& p_strTipoControl,
                       platform::ui::Control*& p_Control);
void AsignarDescripcionControl(platform::ui::Control& p_Control,
                               const std::string& p_strTipoControl,
                               const std::string& p_strDescripcion);
void RecuperarValorControl(platform::ui::Control& p_Control, const std::string& p_strTipoControl,
                           std::string& p_strValor);
void AsignarValorControl(platform::ui::Control& p_Control, const std::string& p_strTipoControl,
                         const std::string& p_strValor);
void InicializarControl(platform::ui::Control& p_Control, const std::string& p_strTipoControl,
                        const std::string& p_strAlineacion, const std::string& p_strFormatoGenerico,
                        bool p_booSigno, bool p_booMayusculas, int32_t p_lngLongitud,
                        const std::string& p_strToolTipText, int32_t p_lngDecimales,
                        int32_t p_lngNumeroMaximoDigitos, bool p_booCualquierCaracter,
                        bool p_booAlfabeticos, bool p_booDigitos, bool p_booEspacios,
                        const std::string& p_strOtrosCaracteres,
                        const std::string& p_strProhibidos);

// The alignment code of an alignment word: 1 "DER", 2 "CEN", 0 anything else.
int32_t intCodigoAlineacion(const std::string& p_strAlineacion);

}  // namespace korva::B_Controles
