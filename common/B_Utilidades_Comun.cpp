// Enter as Tab.
#include "common/B_Utilidades_Comun.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "platform/ui/operation.h"

namespace korva::B_Utilidades_Comun {

void EnviarTecla_Tab(int16_t& p_intKeyCode) {
    platform::Operation("Error", "\r\nen B_Utilidades_Comun.EnviarTecla_Tab.\r\n").step([] {
        // The event is posted and not sent, so the focus moves when the event loop next runs,
        // after this call. Qt's queue takes ownership of the event and deletes it.
        if (QWidget* focus = QApplication::focusWidget())
            QCoreApplication::postEvent(
                focus, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
    });
    p_intKeyCode = 0;
}

}  // namespace korva::B_Utilidades_Comun
