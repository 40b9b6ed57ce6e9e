#include "screens/centrado.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/core/runtime_error.h"
#include "platform/ui/form.h"

namespace korva::screens {

void CentrarEnPantalla(platform::ui::Form& p_Form) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) platform::raise(platform::err::ObjectVariableNotSet);
    const double dblAncho = platform::ui::pixelsToTwips(screen->geometry().width());
    const double dblAlto = platform::ui::pixelsToTwips(screen->geometry().height());
    p_Form.setLeft((dblAncho - p_Form.Width()) / 2);
    p_Form.setTop((dblAlto - p_Form.Height()) / 2);
}

}  // namespace korva::screens
