/*
 * Centres by halving the space left over, all in twips; the screen's size comes in pixels and is
 * converted first.
 */
#include "screens/centrado.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/runtime/runtime_error.h"
#include "platform/ui/form.h"

namespace korva {
inline namespace screens {

void CentrarEnPantalla(platform::ui::Form& p_Form) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) platform::raise(platform::err::ObjectVariableNotSet);
    const double dblAncho = platform::ui::pixelsToTwips(screen->geometry().width());
    const double dblAlto = platform::ui::pixelsToTwips(screen->geometry().height());
    p_Form.setLeft((dblAncho - p_Form.Width()) / 2);
    p_Form.setTop((dblAlto - p_Form.Height()) / 2);
}

void CentrarMarco(platform::ui::Control& p_Marco, double p_dblAncho, double p_dblAlto,
                  double p_dblSubida) {
    // A frame 4000 twips wide in a window of 6000 gets left 1000; one wider than the window gets a
    // negative left.
    p_Marco.setLeft((p_dblAncho - p_Marco.Width()) / 2);
    p_Marco.setTop((p_dblAlto - p_Marco.Height()) / 2 - p_dblSubida);
}

}  // namespace screens
}  // namespace korva
