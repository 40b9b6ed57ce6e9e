// Fuzz target: an import file processed by the import wizard (the first step's processing,
// then the import when it is offered), over the small import database the manager's own
// checks use, in either character set.
#include <filesystem>
#include <memory>

#include "fuzz/fuzz_support.h"
#include "intake/F_IMPORTAR.h"
#include "intake/clsGesImportacion.h"
#include "intake/intake_testing.h"
#include "platform/fs/folders.h"
#include "platform/ui/controls.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace korva;
    namespace ui = platform::ui;
    fuzz::begin("import_wizard", true);
    // Kept for the whole run (never destroyed: the exit handlers would outlive Qt's).
    static clsGesImportacion* gestor = nullptr;
    static std::shared_ptr<intake_test::AppGrabadora>* app = nullptr;
    if (!gestor) {
        const std::string carpeta = fuzz::scratch() + "/programa";
        std::filesystem::create_directories(carpeta);
        platform::fs::setProgramFolder(carpeta);
        const std::string bdl = intake_test::crearBDImportacion(carpeta);
        gestor = new clsGesImportacion;
        if (!gestor->booInicializar(bdl) ||
            !gestor->booAgregarFormato("prueba", bdl, "FTO_PRUEBA", "Formato de prueba", false))
            std::abort();
        app = new std::shared_ptr<intake_test::AppGrabadora>(
            std::make_shared<intake_test::AppGrabadora>());
        gestor->objAppImportacion = *app;
    }
    (*app)->llamadas.clear();
    (*app)->valores.clear();
    (*app)->rechazarTodo = false;
    const std::string fichero = fuzz::write("datos.txt", fuzz::bytesOf(data, size));
    F_IMPORTAR& v = gestor->AbrirVentana();
    v.control("txt", 0).setText(fichero);
    static_cast<ui::ComboBox&>(v.control("cboJuego")).setListIndex(size % 2 ? 1 : 0);
    auto pulsar = [&](int32_t i) {
        auto& boton = static_cast<ui::CommandButton&>(v.control("cmd", i));
        if (boton.Enabled()) boton.press();
    };
    pulsar(1);  // the file is processed
    pulsar(1);  // on to the import, when the processing allows it
    pulsar(1);
    gestor->CerrarVentana();
    return 0;
}
