#pragma once
// Centring a window on the screen, and a frame in its window (twips).
namespace korva::platform::ui {
class Control;
class Form;
}  // namespace korva::platform::ui

namespace korva {
inline namespace screens {

void CentrarEnPantalla(platform::ui::Form& p_Form);

// The resize rule of the main program's data windows: their frame in the middle of the window
// (p_dblAncho by p_dblAlto twips), raised by p_dblSubida.
void CentrarMarco(platform::ui::Control& p_Marco, double p_dblAncho, double p_dblAlto,
                  double p_dblSubida);

}  // namespace screens
}  // namespace korva
