#pragma once
// A window for tests that counts how often it has been drawn.
#include <QPaintEvent>
#include <QWidget>

namespace korva::testing {

class Contador : public QWidget {
public:
    int pintadas = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++pintadas; }
};

}  // namespace korva::testing
