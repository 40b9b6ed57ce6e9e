#include "platform/ui/operation.h"

#include "platform/ui/messagebox.h"

namespace korva::platform {

std::string describeFailure(const std::exception& e) {
    if (const auto* r = dynamic_cast<const RuntimeError*>(&e))
        return "error " + std::to_string(r->number()) + ": " + r->description();
    return e.what();
}

void swallowed(const std::source_location& where) {
    try {
        throw;
    } catch (const std::exception& e) {
        swallowed(e, where);
    } catch (...) {
        trace::write("exception swallowed: not a standard exception", where);
    }
}

std::string failureText(const std::exception& e) {
    if (const auto* r = dynamic_cast<const RuntimeError*>(&e)) return r->description();
    return e.what();
}

void Operation::fail(const std::string& description) {
    m_ok = false;
    ui::MsgBox(description + m_cola, ui::vbOKOnly | ui::vbInformation, title());
}

}  // namespace korva::platform
