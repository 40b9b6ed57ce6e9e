// Fuzz target: a print file (print records), its page index and every page it points to
// read back, and its pages appended to another print file, as the preview and the print
// engine read them.
#include "fuzz/fuzz_support.h"
#include "platform/core/collection.h"
#include "render/B_FUN_IMAGEN.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace korva;
    using platform::CollectionPtr;
    fuzz::begin("print_file");
    const std::string bytes(fuzz::bytesOf(data, size));
    const std::string file = fuzz::write("IMPRESO.TXT", bytes);
    // Every line as a record.
    size_t start = 0;
    for (int lines = 0; start < bytes.size() && lines < 200; ++lines) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string tipo, valores;
        if (B_FUN_IMAGEN::booDescomponerRegistroImpresion(bytes.substr(start, end - start), tipo,
                                                          valores))
            (void)B_FUN_IMAGEN::colObtenerValoresRegistro(valores);
        start = end + 1;
    }
    CollectionPtr doc;
    CollectionPtr index = B_FUN_IMAGEN::colCargarIndicePaginas(file, doc);
    if (index) {
        int32_t pages = 0;
        for (auto& entry : *index) {
            if (!entry.isObject()) continue;
            (void)B_FUN_IMAGEN::colCargarPagina_PorIndice(file, *entry.toCollection());
            if (++pages > 50) break;
        }
    }
    const std::string target = fuzz::write("destino/DESTINO.TXT", "DOC: CODIGO_APLICACION='A'\r\n");
    (void)B_FUN_IMAGEN::booAgregarFicImpresion(file, target);
    return 0;
}
