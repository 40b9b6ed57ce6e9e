// Korvimdesk, the print program: one print run for the parameter file named on its command
// line (the parameters dialog asks for the values when none is named).
//
// With the environment variable KORVA_PDF_SALIDA set, the PDF file printer writes its pages
// to that file instead of asking for one.
#include <QApplication>
#include <cstdlib>
#include <string>

#include "platform/print/printer.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/qt_services.h"
#include "printdesk/FuncionesBasicas.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    korva::platform::ui::installQtServices();
    korva::platform::ui::setAppTitle("Korvimdesk");
    if (const char* pdf = std::getenv("KORVA_PDF_SALIDA"); pdf && *pdf)
        korva::platform::print::setPdfOutputFile(pdf);
    std::string cola;
    for (int i = 1; i < argc; ++i) cola += (i > 1 ? " " : "") + std::string(argv[i]);
    return korva::printdesk::Principal::Main(cola);
}
