#pragma once
// Loads a picture file for the controls: BMP, PNG, JPEG or SVG (an SVG in the size it
// declares). A missing file is run-time error 53, an unreadable one 481.
#include <QPixmap>
#include <string>

namespace korva::platform::ui {

QPixmap loadPicture(const std::string& file);

}  // namespace korva::platform::ui
