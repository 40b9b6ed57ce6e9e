// Fuzz target: an update information file, its signature checked against the program's
// public key and its contents read as the update check reads them (the reader runs on every
// input, signed or not, so that the fuzzer reaches it).
#include "bridge/FirmaActualizacion.h"
#include "bridge/clsActualizacion.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace korva;
    fuzz::begin("update_info");
    // The public half of a key of our own (32 raw bytes in Base64).
    static const std::string kClave = "11qYAYKxCrfVS/7TyWQHOg7hcvPapiMlrwIaaPcHURo=";
    const std::string content(fuzz::bytesOf(data, size));
    std::string motivo;
    (void)FirmaActualizacion::booVerificarContenido(content, kClave, motivo);
    const std::string file = fuzz::write("Actualizacion.iav", content);
    (void)FirmaActualizacion::booVerificarFirma(file, kClave, motivo);
    clsActualizacion a;
    if (a.booCargarArchivoIAV(file)) {
        for (const char* idioma : {"C", "E", "X"}) (void)a.colInforme(idioma);
        (void)a.strDescripcionVersion();
        (void)a.lngVersionUnica();
        (void)a.intCompararVersion(8, 0, 0);
    }
    return 0;
}
