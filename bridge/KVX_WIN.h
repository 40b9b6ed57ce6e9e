#pragma once
// Window helpers of the bridge library.
namespace korva::platform::ui {
class Form;
}

namespace korva {
inline namespace bridge {
namespace KVX_WIN {

// Has every list view of the form redraw itself with its border; other controls are left
// alone and failures are ignored.
void RefrescarBordesControles(platform::ui::Form& p_Form);

}  // namespace KVX_WIN
}  // namespace bridge
}  // namespace korva
