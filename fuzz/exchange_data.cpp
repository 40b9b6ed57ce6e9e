// Fuzz target: the exchange data file of a print run, read, checked and printed by the print
// program's run (on a recording printer, in a program folder of the scratch folder).
#include <filesystem>

#include "fuzz/fuzz_support.h"
#include "notices/clsGestorProgreso.h"
#include "platform/db/database.h"
#include "platform/fs/folders.h"
#include "platform/print/printer.h"
#include "printdesk/clsMain.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace korva;
    namespace fs = std::filesystem;
    fuzz::begin("exchange_data", true);
    // Built on the first input and kept for the process, since copying the program folder for each
    // input would slow the fuzzer down.
    static platform::db::DatabasePtr* bd = nullptr;
    if (!bd) {
        const fs::path programa = fs::path(fuzz::scratch()) / "programa";
        const fs::path stage = fuzz::stage();
        // MODIMP must exist before the copies. They do not overwrite, so a second pass over the
        // same folder would throw; the null check on bd prevents it.
        fs::create_directories(programa / "MODIMP");
        fs::copy_file(stage / "QM480R08.MDB", programa / "QM480R08.MDB");
        fs::copy(stage / "MODIMP" / "_WMF", programa / "MODIMP" / "_WMF",
                 fs::copy_options::recursive);
        // The program folder is MODIMP itself, with the database one level above it.
        platform::fs::setProgramFolder((programa / "MODIMP").string());
        platform::print::installRecordingPrinters({"Impresora de pruebas"});
        bd = new platform::db::DatabasePtr(
            platform::db::OpenDatabase((programa / "QM480R08.MDB").string(), false, true));
    }
    const std::string datos = fuzz::write("KVODAT.TXT", fuzz::bytesOf(data, size));
    // The parameters are fixed and well formed, one copy and no preview, so the fuzzed bytes reach
    // the run only through the data file named here.
    const std::string par =
        fuzz::write("KVOPAR.TXT", "[Parametros]\r\nFICHERODATOS=" + datos +
                                      "\r\nFICHEROERRORES=" + fuzz::work() +
                                      "/KVOERR.TXT\r\nCOPIASINTERESADO=1\r\n"
                                      "COPIASADMINISTRACION=0\r\nIMPRESORA=Impresora de pruebas\r\n"
                                      "PREVISUALIZAR=N\r\nKVO=S\r\nIDIOMA=C\r\n");
    // Installed again for each input, so that a run does not start with the printer state left by
    // the one before.
    platform::print::installRecordingPrinters({"Impresora de pruebas"});
    printdesk::clsMain run(**bd, par);
    clsGestorProgreso progreso;
    (void)run.booRealizarDeclaraciones(progreso);
    return 0;
}
