/*
 * Declares the requirement document as a thin specialisation of clsDocumentoAdjunto:
 * MostrarRequerimiento forwards to the base's Mostrar, and the override supplies the window.
 */
#pragma once
// The answer to a requirement.
#include "attached/documents/clsDocumentoAdjunto.h"

namespace korva {
inline namespace attached {

class clsRequerimiento : public clsDocumentoAdjunto {
public:
    clsRequerimiento();
    static Familia familiaRequerimiento();
    void MostrarRequerimiento(const std::string& p_strIdioma, const std::string& p_strModelo,
                              bool p_booPruebas) {
        Mostrar(p_strIdioma, p_strModelo, p_booPruebas);
    }

protected:
    // Kept protected so that outside code enters through MostrarRequerimiento, not through the
    // window step.
    void MostrarVentanaPrincipal(platform::CollectionPtr p_colContribuyente,
                                 platform::CollectionPtr p_colRepresentante,
                                 const std::string& p_strIdioma,
                                 const std::string& p_strModelo) override;
};

}  // namespace attached
}  // namespace korva
