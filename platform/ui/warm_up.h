#pragma once
// What a program's first windows read from the system on their first use, read ahead on a
// thread of its own while the program's start does other work: the font configuration (from
// before the Qt application exists, since it needs none), then Qt's font database and the
// image format plugins. The thread only fills caches that the libraries share between
// threads under their own locks; what the windows show, and when, stays the same, and a
// window that needs them before the thread is done waits for the same lock.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace korva::platform::ui {

class WarmUp {
public:
    // Starts the reading with the font configuration.
    WarmUp();
    // Waits for the reading to end; without an application it ends with the font
    // configuration.
    ~WarmUp();
    WarmUp(const WarmUp&) = delete;
    WarmUp& operator=(const WarmUp&) = delete;

    // The Qt application exists now: the reading goes on with what needs it. The answer
    // waits for the reading at its own end, which has to come before the application's.
    [[nodiscard]] std::shared_ptr<void> applicationReady();

private:
    static void readFontConfiguration();
    static void readWithApplication();
    void wait();

    enum class Estado { kEsperando, kConAplicacion, kSinAplicacion };
    std::mutex m_mutex;
    std::condition_variable m_aviso;
    Estado m_estado = Estado::kEsperando;
    std::thread m_thread;
};

}  // namespace korva::platform::ui
