#include "platform/ui/drawn.h"

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace korva::platform::ui {

namespace {

// Waits, as a child of the window, for the first exposure of its screen window.
class EsperaExposicion : public QObject {
public:
    EsperaExposicion(QWidget* p_ventana, QWindow* p_ventanaQt, std::function<void()> p_accion)
        : QObject(p_ventana), m_ventana(p_ventana), m_accion(std::move(p_accion)) {
        p_ventanaQt->installEventFilter(this);
    }

    bool eventFilter(QObject* p_objeto, QEvent* p_evento) override {
        if (p_evento->type() == QEvent::Expose && m_accion) {
            auto* ventanaQt = static_cast<QWindow*>(p_objeto);
            if (ventanaQt->isExposed()) {
                ventanaQt->removeEventFilter(this);
                // After the exposure has been handled: the window is drawn by then.
                QTimer::singleShot(0, m_ventana, std::exchange(m_accion, nullptr));
                deleteLater();
            }
        }
        return false;
    }

private:
    QWidget* m_ventana;
    std::function<void()> m_accion;
};

}  // namespace

void afterDrawn(QWidget* window, std::function<void()> action) {
    if (!window || !window->isVisible()) {
        action();
        return;
    }
    QWindow* ventanaQt = window->windowHandle();
    if (ventanaQt && !ventanaQt->isExposed()) {
        new EsperaExposicion(window, ventanaQt, std::move(action));
        return;
    }
    QTimer::singleShot(0, window, std::move(action));
}

}  // namespace korva::platform::ui
