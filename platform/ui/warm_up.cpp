#include "platform/ui/warm_up.h"

#include <dlfcn.h>

#include <QFontDatabase>
#include <QImageReader>

namespace korva::platform::ui {

WarmUp::WarmUp()
    : m_thread([this] {
          readFontConfiguration();
          std::unique_lock<std::mutex> lock(m_mutex);
          m_aviso.wait(lock, [this] { return m_estado != Estado::kEsperando; });
          if (m_estado != Estado::kConAplicacion) return;
          lock.unlock();
          readWithApplication();
      }) {}

WarmUp::~WarmUp() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_estado == Estado::kEsperando) m_estado = Estado::kSinAplicacion;
    }
    m_aviso.notify_one();
    wait();
}

std::shared_ptr<void> WarmUp::applicationReady() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_estado == Estado::kEsperando) m_estado = Estado::kConAplicacion;
    }
    m_aviso.notify_one();
    return std::shared_ptr<void>(nullptr, [this](void*) { wait(); });
}

void WarmUp::wait() {
    if (m_thread.joinable()) m_thread.join();
}

void WarmUp::readFontConfiguration() {
    // The font configuration library that Qt's font database uses, when it is part of the
    // program: its configuration files and font caches are read at its first call.
    using Inicio = int (*)();
    if (auto inicio = reinterpret_cast<Inicio>(::dlsym(RTLD_DEFAULT, "FcInit"))) inicio();
}

void WarmUp::readWithApplication() {
    // The first list of families fills the font database.
    QFontDatabase::families();
    // The first list of formats loads every image format plugin.
    QImageReader::supportedImageFormats();
}

}  // namespace korva::platform::ui
