#pragma once
// The payment-letter warning: lists returns (a description and an identifier each), warns
// that a payment letter that cannot be cancelled will be produced because no bank data were
// given, and asks "SI", "NO" or "Si a Todo".
#include <cstdint>
#include <string>

#include "platform/core/collection.h"
#include "platform/ui/form.h"

namespace korva::platform::ui {
class Label;
class CommandButton;
class Frame;
}  // namespace korva::platform::ui

namespace korva {
inline namespace dispatch {

class F_CARTAPAGO : public platform::ui::Form {
public:
    F_CARTAPAGO();
    ~F_CARTAPAGO() override;

    std::string strIdioma;
    bool booSiUnica = false;
    platform::CollectionPtr colMensajes;
    // The button pressed: 0 "SI", 1 "NO", 2 "Si a Todo".
    int16_t intBoton() const { return m_intBoton; }

    void Cmd_Click(int32_t p_intIndice);
    platform::ui::CommandButton& Cmd(int32_t i) const { return *m_Cmd[i]; }
    platform::ui::Frame& Fra(int32_t i) const { return *m_Fra[i]; }
    platform::ui::Label& LblDescripcion(int32_t i) const;
    platform::ui::Label& LblIdentificativo(int32_t i) const;

protected:
    void Form_Load() override;

private:
    int16_t m_intBoton = 0;
    platform::ui::Frame* m_Fra[2];
    platform::ui::Label* m_Lbl[3];
    platform::ui::CommandButton* m_Cmd[3];
};

}  // namespace dispatch
}  // namespace korva
