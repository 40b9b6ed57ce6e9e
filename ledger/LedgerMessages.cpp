/*
 * Shows texts and caught failures in message boxes with only an OK button; a failure goes through
 * the same information box as an ordinary text.
 */
#include "ledger/LedgerMessages.h"

#include "platform/runtime/runtime_error.h"
#include "platform/ui/messagebox.h"

namespace korva {
inline namespace ledger {

namespace ui = platform::ui;

void showInfo(const std::string& text, const std::string& title) {
    ui::MsgBox(text, ui::vbOKOnly | ui::vbInformation, title);
}

void showPlain(const std::string& text) { ui::MsgBox(text, ui::vbOKOnly); }

void showFailure(const std::exception& failure, const std::string& title) {
    // A RuntimeError is shown by its description(), other exceptions by what().
    if (auto* e = dynamic_cast<const platform::RuntimeError*>(&failure)) {
        showInfo(e->description(), title);
    } else {
        showInfo(failure.what(), title);
    }
}

}  // namespace ledger
}  // namespace korva
