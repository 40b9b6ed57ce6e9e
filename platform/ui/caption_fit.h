#pragma once
// Finds the captions that a window cannot show whole: the texts of its buttons, labels, check
// and option boxes, frames and list headers measured with the font and style they are drawn
// with, against the room their control leaves them.
#include <string>
#include <vector>

class QWidget;

namespace korva::platform::ui {

class Form;

struct ClippedCaption {
    std::string control;  // the control's name, with its index in brackets for an array
    std::string text;     // the caption or header as shown
    int needed = 0;       // pixels the text takes (width, or height for a wrapped label)
    int available = 0;    // pixels the control leaves it
};

// Every caption of the form's shown controls (those hidden stay out) that does not fit.
std::vector<ClippedCaption> clippedCaptions(const Form& form);
// The same for the widgets under `top` (a window, or one control's widget).
std::vector<ClippedCaption> clippedCaptions(const QWidget& top);

// One line per caption: "name: 'text' needs N px, has M px".
std::string describe(const std::vector<ClippedCaption>& clipped);

}  // namespace korva::platform::ui
