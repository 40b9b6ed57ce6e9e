/*
 * Loads a set of imported identifiers from a file and answers whether one belongs to it. The
 * parameter file gives the path of the marks file, whose lines go one by one through
 * AgregarIdentificador. That method and booMarcado normalise the identifier alike, which is what
 * makes the comparison ignore case and outer blanks.
 */
#include "bridge/clsGestorMarImpMI.h"

#include "common/KVX_FINI.h"
#include "platform/fs/files.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace bridge {

namespace text = platform::text;
namespace ui = platform::ui;

bool clsGestorMarImpMI::booCargarFicheroMarcas(const std::string& p_strFicheroParametros) {
    std::string fichero;
    {
        // This read has its own operation, so a failure here leaves the name empty and counts as
        // having no marks instead of failing the load.
        platform::Operation op("");
        op.step([&] {
            fichero = text::Trim(KVX_FINI::strLeerClaveINI(p_strFicheroParametros, "KVO",
                                                           "FicheroMarcasImportacion", "",
                                                           KVX_FINI::kLongitudBufferINI));
        });
        if (!op.ok()) fichero.clear();
    }
    // The old marks go before the file is checked, so a load that returns false has dropped them
    // too.
    m_colMarcas = platform::Collection::make();
    if (fichero.empty()) return true;
    if (!platform::fs::fileExists(fichero)) {
        ui::MsgBox("No se puede acceder al fichero '" + fichero + "'.", ui::vbInformation);
        return false;
    }
    platform::Operation op("booCargarFicheroMarcas");
    op.step([&] {
        for (const std::string& linea : platform::fs::readLines(fichero))
            AgregarIdentificador(linea);
    });
    return op.ok();
}

void clsGestorMarImpMI::AgregarIdentificador(const std::string& p_strID) {
    platform::silently([&] {
        const std::string id = text::UCase(text::Trim(p_strID));
        if (!id.empty() && !m_colMarcas->Exists(id)) m_colMarcas->Add(id, id);
    });
}

bool clsGestorMarImpMI::booMarcado(const std::string& p_strID) const {
    bool marcado = false;
    platform::silently([&] {
        const std::string id = text::UCase(text::Trim(p_strID));
        marcado = !id.empty() && m_colMarcas->Exists(id);
    });
    return marcado;
}

}  // namespace bridge
}  // namespace korva
