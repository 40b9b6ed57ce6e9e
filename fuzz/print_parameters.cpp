// Fuzz target: the print program's parameter file, read against the parameter definitions
// of the reference database and checked, as the print program reads its one argument.
#include "fuzz/fuzz_support.h"
#include "platform/db/database.h"
#include "platform/print/printer.h"
#include "printdesk/clsGestorParametros.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace korva;
    fuzz::begin("print_parameters");
    static platform::db::DatabasePtr* bd = nullptr;
    if (!bd) {
        // The default printer a parameter may stand for is one of our own, not the system's.
        platform::print::installRecordingPrinters({"Impresora de pruebas"});
        bd = new platform::db::DatabasePtr(
            platform::db::OpenDatabase(fuzz::stage() + "/QM480R08.MDB", false, true));
    }
    const std::string file = fuzz::write("KVOPAR.TXT", fuzz::bytesOf(data, size));
    printdesk::clsGestorParametros gestor;
    if (!gestor.booCargarConfiguracion(**bd, "MI_PARAMETROS")) std::abort();
    bool aceptado = false;
    if (gestor.booCargar_FicParametros(file, aceptado)) {
        std::string error;
        (void)gestor.booValidarParametros(error);
        (void)gestor.BooKvo();
        for (const char* nombre : {"IDIOMA", "F_DATOS", "IMPRESORA", "PREVISUALIZAR"})
            (void)gestor.strParametro(nombre);
        (void)gestor.lngParametro("COP_INT");
        for (int16_t i = 1; i <= 5; ++i) (void)gestor.strParametroCont(i);
    }
    return 0;
}
