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

// Sets the control's own pointer from a standard MousePointer shape number (0 default, 1
// arrow, 2 cross, 3 I-beam, 5 to 9 and 15 the sizing arrows, 10 up arrow, 11 hourglass, 12 no
// drop, 13 arrow and hourglass, 14 arrow and question mark); any other number is error 380.
void setMousePointerShape(Control& control, int32_t shape);
// The shape number of the control's own pointer (0 when it has none of its own).
int32_t MousePointerShape(const Control& control);

}  // namespace korva::platform::ui
