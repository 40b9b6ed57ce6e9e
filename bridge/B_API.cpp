/*
 * Starts programs and passes documents and folders to the desktop. Starting reports its failure
 * through both a box and an error text, while the two opening functions run inside a
 * platform::Operation and show no box for a target that was not opened.
 */
#include "bridge/B_API.h"

#include "platform/fs/files.h"
#include "platform/fs/process.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"

namespace korva::B_API {

namespace ui = platform::ui;
using platform::text::Trim;

bool booLanzarProceso(const std::string& p_strPrograma,
                      const std::vector<std::string>& p_colArgumentos, int16_t p_intEstiloVentana,
                      bool p_booEsperar, std::string& p_strError) {
    // Cleared before the early return, so an old text from the caller does not survive a blank
    // program.
    p_strError.clear();
    std::string program = Trim(p_strPrograma);
    if (program.empty()) return true;
    platform::fs::Process process;
    // Only the program path is trimmed; the arguments go on unchanged, blanks included.
    if (!process.start(program, p_colArgumentos)) {
        p_strError = process.error();
        ui::MsgBox(p_strError, ui::vbInformation | ui::vbOKOnly, "booLanzarProceso");
        return false;
    }
    if (p_booEsperar) process.wait();
    return true;
}

bool booAbrirConProgramaAsociado(int32_t p_lngVentana, const std::string& p_strDocumento,
                                 const std::string& p_strParametros,
                                 const std::string& p_strCarpetaTrabajo) {
    platform::Operation op("Abrir con programa asociado");
    // Whether the desktop opened it is not examined: only a run-time failure fails.
    op.step([&] {
        if (!platform::fs::openDocument(Trim(p_strDocumento)))
            platform::trace::write("Not opened: " + Trim(p_strDocumento));
    });
    return op.ok();
}

void AbrirCarpeta(int32_t p_lngVentana, const std::string& p_strCarpeta) {
    std::string folder = Trim(p_strCarpeta);
    platform::Operation op("");
    op.step([&] {
        // The folder test comes first, so a path that is not an existing folder is dropped without
        // a trace entry.
        if (platform::fs::folderExists(folder)) platform::fs::openDocument(folder);
    });
}

}  // namespace korva::B_API
