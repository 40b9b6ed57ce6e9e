#pragma once
// The label behind the Label and Image controls and the PictureBox: it reports a click, a left
// press and its release inside the label.
#include <QLabel>
#include <QMouseEvent>
#include <functional>

namespace korva::platform::ui {

class ClickLabel : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> clicked;

protected:
    void mousePressEvent(QMouseEvent* e) override {
        m_pressed = e->button() == Qt::LeftButton;
        QLabel::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        QLabel::mouseReleaseEvent(e);
        const bool click =
            m_pressed && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
        m_pressed = false;
        if (click && clicked) clicked();
    }

private:
    bool m_pressed = false;
};

}  // namespace korva::platform::ui
