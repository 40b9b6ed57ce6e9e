#pragma once
// Page backgrounds: the official forms' SVG files, drawn under the printed pages as SVG pages
// (platform/svgpage), so that a PDF holds their texts as text and the preview shows the same.
#include "platform/svgpage/svg_page.h"

namespace korva::platform::print {

using Background = svgpage::Page;

}  // namespace korva::platform::print
