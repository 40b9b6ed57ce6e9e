// Fuzz target: a fixed-width record file read with the record layouts of the reference
// database (the exchange layouts and the error-record layout): the file shown record by
// record, and each line identified, split, checked and corrected.
#include "fuzz/fuzz_support.h"
#include "ledger/clsProcesadorFicheros.h"
#include "platform/core/collection.h"
#include "platform/db/database.h"
#include "platform/text/codepage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace korva;
    using platform::Collection;
    fuzz::begin("record_file");
    // The engines are built on the first input and kept for all later ones, so the database is
    // opened and its layouts loaded once per process. Testing motores[0] is enough, because a
    // failed load of either table aborts.
    static clsProcesadorFicheros* motores[2] = {nullptr, nullptr};
    if (!motores[0]) {
        auto bd = platform::db::OpenDatabase(fuzz::stage() + "/QM480R08.MDB", false, true);
        const char* tablas[2] = {"MI_FORMATO_ENTRADA", "MI_FORMATO_LOG"};
        for (int i = 0; i < 2; ++i) {
            motores[i] = new clsProcesadorFicheros;
            if (!motores[i]->booFormatos_Cargar(*bd, tablas[i])) std::abort();
        }
        bd->Close();
    }
    const std::string bytes(fuzz::bytesOf(data, size));
    const std::string file = fuzz::write("KVODAT.TXT", bytes);
    for (clsProcesadorFicheros* motor : motores) {
        Collection shown;
        motor->TratarFicheroDatos(file, shown);
        size_t start = 0;
        // At most 100 lines are taken per engine. For the bytes "AB\r\nC" the first pass finds end
        // 3, drops the carriage return and leaves "AB"; the second finds no line feed, takes end 5
        // and leaves "C", and start becomes 6, which ends the loop.
        for (int lines = 0; start < bytes.size() && lines < 100; ++lines) {
            size_t end = bytes.find('\n', start);
            if (end == std::string::npos) end = bytes.size();
            std::string linea = bytes.substr(start, end - start);
            if (!linea.empty() && linea.back() == '\r') linea.pop_back();
            linea = platform::text::fromAnsi(linea);
            start = end + 1;
            Collection campos, errores, extendidos;
            (void)motor->booFTO_COL(linea, campos);
            (void)motor->booVerificarRegistro(linea, errores);
            std::string formato;
            (void)motor->booFTO_Validar_Extendida(linea, extendidos, formato);
            Collection mac, modificaciones;
            // The extended validation may have left a layout name here; clearing it means the
            // correction runs only with a layout that booFTO_MAC itself reported.
            formato.clear();
            if (motor->booFTO_MAC(linea, mac, formato) && !formato.empty())
                (void)motor->strCorregirErroresFormato(linea, formato, modificaciones);
        }
    }
    return 0;
}
