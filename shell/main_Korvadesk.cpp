// Korvadesk, the main program.
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>

#include "platform/ui/messagebox.h"
#include "platform/ui/qt_services.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    korva::platform::ui::installQtServices();
    korva::platform::ui::setAppTitle("Declaración y Liquidación");
    QMainWindow window;
    window.setWindowTitle(QString::fromUtf8("Declaración y Liquidación"));
    window.setCentralWidget(new QMdiArea(&window));
    window.resize(1024, 720);
    window.show();
    return app.exec();
}
