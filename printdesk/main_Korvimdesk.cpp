// Korvimdesk, the print program: one print run for the parameter file named on its command
// line (the parameters dialog asks for the values when none is named).
//
// With the environment variable KORVA_PDF_SALIDA set, the PDF file printer writes its pages
// to that file instead of asking for one. With KORVA_MENSAJES set, no message box is shown:
// each one is appended to that file as its title, a tab and its text, and answered with its
// default button (an unattended run). KORVA_VENTANA_PROPIETARIA, the X11 window id of the
// main program's window that started the run, makes the run's windows belong to it.
#include <QApplication>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "platform/fs/data_folder.h"
#include "platform/fs/leftovers.h"
#include "platform/print/printer.h"
#include "platform/ui/form.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/qt_services.h"
#include "printdesk/FuncionesBasicas.h"

namespace {

class CajasAlFichero : public korva::platform::ui::MessageService {
public:
    explicit CajasAlFichero(std::string p_strFichero) : m_strFichero(std::move(p_strFichero)) {}
    int32_t showMessage(const korva::platform::ui::MessageBoxRequest& r) override {
        std::ofstream(m_strFichero, std::ios::binary | std::ios::app)
            << r.title << '\t' << r.text << '\n';
        return r.defaultResult();
    }
    std::optional<std::string> showInputBox(const korva::platform::ui::InputBoxRequest&) override {
        return std::nullopt;
    }

private:
    std::string m_strFichero;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    korva::platform::ui::installQtServices();
    // The program's shield on every window: the pictures stand in the main program's folder,
    // which holds this program's.
    if (const std::string escudo = korva::printdesk::Principal::strImagenPrograma("escudo.svg");
        !escudo.empty())
        korva::platform::ui::installProgramIcon(escudo);
    // Qt's own dialogs speak Spanish until the run's parameters tell its language.
    korva::platform::ui::useQtTranslations("es");
    if (const char* ventana = std::getenv("KORVA_VENTANA_PROPIETARIA"); ventana && *ventana)
        korva::platform::ui::setOutsideOwner(ventana);
    korva::platform::ui::setAppTitle("Korvimdesk");
    // The shared folder of a network installation that the main program handed on is its
    // group's here too: the filing file and its folder are made there the group's.
    korva::platform::fs::registerInheritedDataFolders();
    // What killed runs left goes (their private temporary folders, the work entries they
    // named, their folders of page backgrounds); a running one's stays.
    korva::platform::fs::removeAbandonedTempFolders();
    if (const char* cajas = std::getenv("KORVA_MENSAJES"); cajas && *cajas)
        korva::platform::ui::setMessageService(std::make_shared<CajasAlFichero>(cajas));
    if (const char* pdf = std::getenv("KORVA_PDF_SALIDA"); pdf && *pdf)
        korva::platform::print::setPdfOutputFile(pdf);
    std::string cola;
    for (int i = 1; i < argc; ++i) cola += (i > 1 ? " " : "") + std::string(argv[i]);
    return korva::printdesk::Principal::Main(cola);
}
