/*
 * Declares the rectification as a thin specialisation of clsDocumentoAdjunto: callers enter
 * through MostrarRectificacion, which forwards to the base, and the window is supplied by the
 * override.
 */
#pragma once
// The rectification request.
#include "attached/documents/clsDocumentoAdjunto.h"

namespace korva {
inline namespace attached {

class clsRectificacion : public clsDocumentoAdjunto {
public:
    clsRectificacion();
    static Familia familiaRectificacion();
    void MostrarRectificacion(const std::string& p_strIdioma, const std::string& p_strModelo,
                              bool p_booPruebas) {
        Mostrar(p_strIdioma, p_strModelo, p_booPruebas);
    }

protected:
    // Protected, so outside code opens the document through MostrarRectificacion and not by
    // calling the window step directly.
    void MostrarVentanaPrincipal(platform::CollectionPtr p_colContribuyente,
                                 platform::CollectionPtr p_colRepresentante,
                                 const std::string& p_strIdioma,
                                 const std::string& p_strModelo) override;
};

}  // namespace attached
}  // namespace korva
