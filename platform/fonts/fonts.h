#pragma once
// The fonts the system names (Windows faces) and the installed metric-compatible fonts
// that stand in for them: Courier New → Liberation Mono, Arial → Liberation Sans, Times New
// Roman → Liberation Serif.
#include <string>

namespace korva::platform::fonts {

// The installed family that draws a face name (the name itself when it needs no mapping).
std::string fontFamilyFor(const std::string& faceName);
// The face name a printer or control reports as selected for a requested name: the
// canonical Windows name of a mapped face ("COURIER NEW" gives "Courier New"), the installed
// family of that name, or the family that is drawn instead when the face is not installed.
std::string selectedFontName(const std::string& faceName);

}  // namespace korva::platform::fonts
