// The refusal of a path that holds a NUL.
#include "platform/fs/path_check.h"

#include "platform/runtime/runtime_error.h"

namespace korva::platform::fs {

bool holdsNul(std::string_view path) { return path.find('\0') != std::string_view::npos; }

void refuseNul(std::string_view path) {
    if (holdsNul(path)) raise(err::BadFileName);
}

}  // namespace korva::platform::fs
