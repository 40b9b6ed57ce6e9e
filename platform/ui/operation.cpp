#include "platform/ui/operation.h"

#include "platform/ui/messagebox.h"

namespace korva::platform {

void Operation::fail(const std::string& description) {
    m_ok = false;
    ui::MsgBox(description + m_cola, ui::vbOKOnly | ui::vbInformation, title());
}

}  // namespace korva::platform
