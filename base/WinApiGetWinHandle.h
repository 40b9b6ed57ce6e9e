#pragma once
// The search for the top window of a running program: the top-level windows are walked in
// the window system's order, and the first one without a parent that belongs to the given
// process is the answer.
#include <cstdint>
#include <functional>
#include <vector>

namespace korva::WinApiGetWinHandle {

struct TopWindow {
    int32_t handle = 0;
    int32_t parent = 0;  // 0: no parent
    int32_t processId = 0;
};

// What lists the windows, in the window system's order. By default no window system is
// queried, so no window is known; a program or a test may install its own.
using WindowLister = std::function<std::vector<TopWindow>()>;
void setWindowLister(WindowLister p_lister);  // an empty function restores the default

// The handle of the first parentless window of the process, 0 when none (or on a failure).
int32_t lngGetWinHandle(int32_t p_hInstanceShell);

}  // namespace korva::WinApiGetWinHandle
