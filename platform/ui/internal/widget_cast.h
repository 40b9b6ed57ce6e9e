#pragma once
// Inside platform/ui: a control's widget as the Qt class the control made it.
class QWidget;

namespace korva::platform::ui {

template <class W>
W* as(QWidget* w) {
    return static_cast<W*>(w);
}

}  // namespace korva::platform::ui
