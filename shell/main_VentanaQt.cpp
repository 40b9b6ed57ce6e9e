// A bare Qt Widgets program of the start-up benchmark: it shows an empty main window of the
// main program's size and tells the moment it has been shown, as Korvadesk does (see
// VentanaMostrada.h), so that both programs' starts are timed alike.
#include <QApplication>
#include <QMainWindow>
#include <memory>

#include "shell/VentanaMostrada.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    auto ventana = std::make_unique<QMainWindow>();
    korva::AvisarAlMostrar([&ventana] { return static_cast<QWidget*>(ventana.get()); },
                           [&ventana] {
                               ventana->close();
                               QCoreApplication::quit();
                           });
    ventana->setWindowTitle("Ventana");
    ventana->resize(1024, 720);
    ventana->show();
    return app.exec();
}
