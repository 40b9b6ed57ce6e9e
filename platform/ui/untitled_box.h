#pragma once
// A message box that carries no title at all, not even the application title that a box
// given an empty title shows.
#include <cstdint>
#include <source_location>
#include <string>

namespace korva::platform::ui {

int32_t MsgBoxNoTitle(const std::string& text, int32_t style,
                      const std::source_location& where = std::source_location::current());

}  // namespace korva::platform::ui
