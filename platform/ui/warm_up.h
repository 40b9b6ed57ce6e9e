#pragma once
// What a program's first windows read from the system on their first use, read ahead on a
// thread of its own while the program's start does other work: the font configuration and
// Qt's font database, and the image format plugins. The thread only fills caches that Qt
// shares between threads under its own locks; what the windows show, and when, stays the
// same, and a window that needs them before the thread is done waits for the same lock.
#include <thread>

namespace korva::platform::ui {

class WarmUp {
public:
    // Starts the reading. The Qt application must exist already and outlive this object.
    WarmUp();
    // Waits for the reading to end.
    ~WarmUp();
    WarmUp(const WarmUp&) = delete;
    WarmUp& operator=(const WarmUp&) = delete;

    // Does the whole reading on the calling thread.
    static void readAhead();

private:
    std::thread m_thread;
};

}  // namespace korva::platform::ui
