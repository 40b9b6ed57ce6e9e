#pragma once
// The moment a program's main window has first been shown on the screen (its window
// exposed and painted), told to whoever started the program:
//
// - KORVA_AVISO_MOSTRADA=<descriptor>: one byte goes to that descriptor (the writing end of
//   a pipe the starter holds), which is closed then; the programs this one starts do not
//   inherit it.
// - KORVA_CERRAR_AL_MOSTRAR set: the program's own closing runs right after that moment.
//
// Only Qt is used here, so that a bare Qt program can tell the same moment the same way.
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <utility>

namespace korva {
inline namespace shell {

namespace detalle_mostrada {

class Vigia : public QObject {
public:
    Vigia(std::function<QWidget*()> p_fnVentana, int p_intAviso, std::function<void()> p_fnCerrar)
        : QObject(QCoreApplication::instance()),
          m_fnVentana(std::move(p_fnVentana)),
          m_intAviso(p_intAviso),
          m_fnCerrar(std::move(p_fnCerrar)) {}

    bool eventFilter(QObject* p_objeto, QEvent* p_evento) override {
        if (p_evento->type() != QEvent::Expose || m_booVisto) return false;
        QWidget* ventana = m_fnVentana();
        QWindow* ventanaQt = ventana ? ventana->windowHandle() : nullptr;
        if (ventanaQt && p_objeto == ventanaQt && ventanaQt->isExposed()) {
            m_booVisto = true;
            // After the exposure has been handled: the window is painted by then.
            QTimer::singleShot(0, this, [this] { Mostrada(); });
        }
        return false;
    }

private:
    void Mostrada() {
        QCoreApplication::instance()->removeEventFilter(this);
        if (m_intAviso >= 0) {
            const char c = '1';
            while (::write(m_intAviso, &c, 1) < 0 && errno == EINTR) {
            }
            ::close(m_intAviso);
            m_intAviso = -1;
        }
        if (m_fnCerrar) m_fnCerrar();
        deleteLater();
    }

    std::function<QWidget*()> m_fnVentana;
    int m_intAviso;
    std::function<void()> m_fnCerrar;
    bool m_booVisto = false;
};

}  // namespace detalle_mostrada

// The variables above, taken out of the environment at the first call (the descriptor is kept
// from the programs this one starts then): a program that starts others before its window
// exists calls this first.
struct Aviso {
    int intDescriptor = -1;  // -1: nobody to tell
    bool booCerrar = false;
};
inline const Aviso& TomarAviso() {
    static const Aviso aviso = [] {
        Aviso a;
        if (const char* descriptor = std::getenv("KORVA_AVISO_MOSTRADA")) {
            char* fin = nullptr;
            const long n = std::strtol(descriptor, &fin, 10);
            if (fin != descriptor && *fin == '\0' && n >= 0 &&
                ::fcntl(static_cast<int>(n), F_GETFD) >= 0) {
                a.intDescriptor = static_cast<int>(n);
                ::fcntl(a.intDescriptor, F_SETFD, FD_CLOEXEC);
            }
            unsetenv("KORVA_AVISO_MOSTRADA");
        }
        a.booCerrar = std::getenv("KORVA_CERRAR_AL_MOSTRAR") != nullptr;
        unsetenv("KORVA_CERRAR_AL_MOSTRAR");
        return a;
    }();
    return aviso;
}

// Watches, when the environment asks for it, the top-level window that `p_fnVentana` answers
// (nullptr while there is none yet), from before it is shown; `p_fnCerrar` is the program's
// closing for KORVA_CERRAR_AL_MOSTRAR.
inline void AvisarAlMostrar(std::function<QWidget*()> p_fnVentana,
                            std::function<void()> p_fnCerrar) {
    const Aviso& aviso = TomarAviso();
    if (aviso.intDescriptor < 0 && !aviso.booCerrar) return;
    auto* vigia = new detalle_mostrada::Vigia(std::move(p_fnVentana), aviso.intDescriptor,
                                              aviso.booCerrar ? std::move(p_fnCerrar) : nullptr);
    QCoreApplication::instance()->installEventFilter(vigia);
}

}  // namespace shell
}  // namespace korva
