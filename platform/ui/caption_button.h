#pragma once
// The push button of the CommandButton: its caption is drawn with the narrow margins the
// windows' twip layout was made for, and a caption wider than the button goes on to further
// lines, centred, as the system's own buttons do.
#include <QPushButton>
#include <QRect>

namespace korva::platform::ui {

class CaptionButton : public QPushButton {
public:
    using QPushButton::QPushButton;
    // The room the caption is drawn in.
    QRect captionRect() const;

protected:
    void paintEvent(QPaintEvent* e) override;
};

}  // namespace korva::platform::ui
