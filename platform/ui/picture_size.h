#pragma once
// The own size of a picture file in twips: an SVG by the width and height it declares (in
// mm, cm, in, pt, pc or pixels), else by its default size; a bitmap by its resolution (96 dpi
// when it has none).
#include <string>

namespace korva::platform::ui {

// False when the file is no picture; a missing file is run-time error 53.
bool pictureSize(const std::string& file, double& width, double& height);

}  // namespace korva::platform::ui
