#pragma once
// Centring a window on the screen: its left edge at half the screen's width less its own
// width, its top edge likewise (twips).
namespace korva::platform::ui {
class Form;
}

namespace korva::screens {

void CentrarEnPantalla(platform::ui::Form& p_Form);

}  // namespace korva::screens
