// Fuzz target: the errors file of a print or filing run, read back by the main program with
// the error-record layout of the reference database to tell whether the run failed, and how
// far a run that the printer's queue stopped went.
#include <memory>

#include "desk/VarGlobal.h"
#include "desk/presentacion/ClsPresentacion.h"
#include "fuzz/fuzz_support.h"
#include "store/clsInterfazAlmacDAO36.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace korva;
    fuzz::begin("errors_file");
    VarGlobal& g = globals();
    if (!g.objBDLectura) {
        g.objBDLectura = std::make_shared<clsInterfazAlmacDAO36>();
        if (!g.objBDLectura->booConectar(fuzz::stage() + "/QM480R08.MDB", false, true))
            std::abort();
    }
    const std::string file = fuzz::write("KVOERR.TXT", fuzz::bytesOf(data, size));
    ClsPresentacion presentacion;
    bool leido = false;
    (void)presentacion.booHayErrorGrave(file, &leido);
    (void)presentacion.lngDeclaracionesEnCola(file);
    return 0;
}
