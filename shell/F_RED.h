#pragma once
// The choice of installation type at the first run: a local installation (the data stays in
// the program folder) or a network one. Shown modal; booRed tells the choice.
#include "platform/ui/form.h"

namespace korva::platform::ui {
class OptionButton;
}

namespace korva {
inline namespace shell {

class F_RED : public platform::ui::Form {
public:
    F_RED();

    // "Instalación en Red" was chosen and "Continuar" pressed; closing the window any other
    // way leaves it false.
    bool booRed = false;

    // "Continuar".
    void Cmd_Click();

private:
    platform::ui::OptionButton* m_optRed[2];
};

}  // namespace shell
}  // namespace korva
