#include "platform/ui/pointer.h"

#include <QCursor>
#include <QWidget>

#include "platform/ui/control.h"

namespace korva::platform::ui {

namespace {
QWidget& widgetOf(const Control& control) {
    QWidget* w = control.widget();
    if (!w) raiseNotSupported();
    return *w;
}
}  // namespace

int32_t MousePointer(const Control& control) {
    const QWidget& w = widgetOf(control);
    return w.testAttribute(Qt::WA_SetCursor) && w.cursor().shape() == Qt::PointingHandCursor
               ? vbPointerLink
               : vbPointerDefault;
}

void setMousePointer(Control& control, int32_t pointer) {
    QWidget& w = widgetOf(control);
    if (pointer == vbPointerLink)
        w.setCursor(Qt::PointingHandCursor);
    else if (pointer == vbPointerDefault)
        w.unsetCursor();
    else
        raiseInvalidValue();
}

}  // namespace korva::platform::ui
