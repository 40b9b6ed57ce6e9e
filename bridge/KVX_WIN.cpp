/*
 * Makes a form's list views redraw their borders by toggling the Qt frame shape and then
 * refreshing each control.
 */
#include "bridge/KVX_WIN.h"

#include <QFrame>

#include "platform/ui/form.h"
#include "platform/ui/listview.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace bridge {
namespace KVX_WIN {

void RefrescarBordesControles(platform::ui::Form& p_Form) {
    platform::silently([&] {
        // The inner guard is per control, so a failure in one list view does not end the loop.
        for (platform::ui::Control* control : p_Form.Controls())
            if (dynamic_cast<platform::ui::ListView*>(control))
                platform::silently([&] {
                    // Border style 0 (none), then 1 (fixed single), then the repaint.
                    if (auto* marco = qobject_cast<QFrame*>(control->widget())) {
                        marco->setFrameShape(QFrame::NoFrame);
                        marco->setFrameShape(QFrame::StyledPanel);
                    }
                    // Runs even when the widget is not a QFrame and the border step was skipped.
                    control->Refresh();
                });
    });
}

}  // namespace KVX_WIN
}  // namespace bridge
}  // namespace korva
