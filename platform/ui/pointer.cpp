/*
 * Sets and reads the mouse cursor of a single control through its Qt widget. One pair of functions
 * works with shape numbers looked up in a table, the other with just the default and the link
 * hand. No state is kept here: the widget's own cursor is the record, and WA_SetCursor tells
 * whether it has one.
 */
#include "platform/ui/pointer.h"

#include <QCursor>
#include <QWidget>
#include <utility>

#include "platform/ui/control.h"

namespace korva::platform::ui {

namespace {
QWidget& widgetOf(const Control& control) {
    QWidget* w = control.widget();
    if (!w) raiseNotSupported();
    return *w;
}

// Shape number -> Qt cursor; 4 (icon) has no cursor of its own and shows the arrow.
constexpr std::pair<int32_t, Qt::CursorShape> kShapes[] = {
    {1, Qt::ArrowCursor},    {2, Qt::CrossCursor},      {3, Qt::IBeamCursor},
    {4, Qt::ArrowCursor},    {5, Qt::SizeAllCursor},    {6, Qt::SizeBDiagCursor},
    {7, Qt::SizeVerCursor},  {8, Qt::SizeFDiagCursor},  {9, Qt::SizeHorCursor},
    {10, Qt::UpArrowCursor}, {11, Qt::WaitCursor},      {12, Qt::ForbiddenCursor},
    {13, Qt::BusyCursor},    {14, Qt::WhatsThisCursor}, {15, Qt::SizeAllCursor},
};
}  // namespace

void setMousePointerShape(Control& control, int32_t shape) {
    QWidget& w = widgetOf(control);
    if (shape == 0) {
        // Dropping the widget's own cursor lets its parent's show again.
        w.unsetCursor();
        return;
    }
    for (const auto& [number, cursor] : kShapes) {
        if (number == shape) {
            w.setCursor(cursor);
            return;
        }
    }
    raiseInvalidValue();
}

int32_t MousePointerShape(const Control& control) {
    const QWidget& w = widgetOf(control);
    if (!w.testAttribute(Qt::WA_SetCursor)) return 0;
    // The first match wins, so shapes that share a cursor read back as the lower number: 4 as 1,
    // and 15 as 5.
    for (const auto& [number, cursor] : kShapes)
        if (cursor == w.cursor().shape()) return number;
    // A cursor outside the table, such as the link hand, reads as 0.
    return 0;
}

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
