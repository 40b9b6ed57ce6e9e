#pragma once
// The mouse pointer of one control (its MousePointer with a picture of its own): the link
// pointer shows over the control while the mouse is on it.
#include <cstdint>

namespace korva::platform::ui {

class Control;

enum ControlPointer : int32_t { vbPointerDefault = 0, vbPointerLink = 1 };

// The pointer shown over the control; a control without a widget fails with 438.
int32_t MousePointer(const Control& control);
void setMousePointer(Control& control, int32_t pointer);

}  // namespace korva::platform::ui
