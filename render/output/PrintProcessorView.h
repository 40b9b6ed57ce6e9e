#pragma once
// What the output side of the print engine reads of the print processor that drives it:
// the application code and version, the current group and content identifier, the font of
// the printed values, the message table of the engine's windows, and the printing of a page
// kept in memory on a printer (the draft prints of the preview).
#include <memory>
#include <string>

#include "platform/core/collection.h"

namespace korva {
inline namespace common {
class clsGesMSG;
}  // namespace common
}  // namespace korva

namespace korva {
inline namespace render {

class PrintProcessorView {
public:
    virtual ~PrintProcessorView() = default;

    // Written as the page properties GRUPO and ID_CONTENIDO of every page of a print file.
    std::string strGrupo;
    std::string strIDContenido;

    virtual std::string strCodigoAplicacion() const = 0;
    virtual std::string strVersionAplicacion() const = 0;
    // Font name and size of printed values.
    virtual std::string strTipoLetra() const = 0;
    virtual double dblTamañoLetra() const = 0;
    // The engine's message table (none before it was loaded).
    virtual std::shared_ptr<clsGesMSG> objGesMensajes() const = 0;
    // Prints a page kept in memory as a print document of its own on the named printer.
    virtual void ImprimirPaginaMemorizada_Impresora(const std::string& p_strImpresora,
                                                    platform::Collection& p_colPropiedadesDOC,
                                                    platform::Collection& p_colPagina,
                                                    bool p_booEjemplarNoValido,
                                                    const std::string& p_strTexto) = 0;
};

}  // namespace render
}  // namespace korva
