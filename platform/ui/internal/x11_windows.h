#pragma once
// The windows on the X server, of this program and of others (inside platform/ui): which window
// of another program belongs to a window of this one, the request that makes a window the
// active one, and a round trip that brings every event the server has sent. Without an X
// server (another platform) there are none and the requests do nothing.
#include <cstdint>
#include <vector>

namespace korva::platform::ui::x11 {

// The top-level window of another program that belongs to one of `ours` (its WM_TRANSIENT_FOR
// names one of them, itself or through windows of its own program, as a print program's
// dialog over its progress window does) and that the window manager made active, else the one
// of them that stands over the others (that belongs to ours through most windows, and of those
// the one stacked highest); 0 for none.
uint32_t outsideWindowOver(const std::vector<uint32_t>& ours);
// The window that the window manager made active (0: none, or no X server).
uint32_t activeWindow();
// Asks the window manager to make a window active, as a pager or task bar asks it (a
// _NET_ACTIVE_WINDOW message with source indication 2, which no focus-stealing rule refuses);
// `current` is this program's window that is active now.
void requestActivation(uint32_t window, uint32_t current);
// A round trip to the X server: the events that it sent before are in the program's queue.
void sync();
// The X server's time now, the clock of the times its events carry (0: no X server). Told by
// the notice of a change of a property of a window of its own, on a connection of its own.
uint32_t serverTime();

}  // namespace korva::platform::ui::x11
