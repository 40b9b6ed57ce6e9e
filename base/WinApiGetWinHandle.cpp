/*
 * Finds a process's first parentless window through a replaceable lister kept in one static slot,
 * which setWindowLister fills and lngGetWinHandle reads.
 */
#include "base/WinApiGetWinHandle.h"

#include <exception>

#include "platform/ui/operation.h"

namespace korva::WinApiGetWinHandle {

namespace {
WindowLister& listerSlot() {
    static WindowLister slot;
    return slot;
}
}  // namespace

void setWindowLister(WindowLister p_lister) { listerSlot() = std::move(p_lister); }

int32_t lngGetWinHandle(int32_t p_hInstanceShell) {
    try {
        // Calling an empty std::function would throw, and having no lister would then be handled
        // as a failure.
        if (!listerSlot()) return 0;
        for (const auto& w : listerSlot()())
            if (w.parent == 0 && w.processId == p_hInstanceShell) return w.handle;
    } catch (const std::exception& e) {
        platform::swallowed(e);
    }
    return 0;
}

}  // namespace korva::WinApiGetWinHandle
