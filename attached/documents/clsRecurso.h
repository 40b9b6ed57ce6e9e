#pragma once
// The appeal for reconsideration, with the act appealed and an optional request to suspend
// it backed by a guarantee.
#include "attached/documents/clsDocumentoAdjunto.h"

namespace korva {
inline namespace attached {

class clsRecurso : public clsDocumentoAdjunto {
public:
    clsRecurso();
    static Familia familiaRecurso();
    void MostrarRecurso(const std::string& p_strIdioma, const std::string& p_strModelo,
                        bool p_booPruebas) {
        Mostrar(p_strIdioma, p_strModelo, p_booPruebas);
    }
    // The ticked boxes become "X", the others empty; the period's description; the organ
    // when one was given.
    void ObtenerValoresCalculados(platform::Collection& p_Datos,
                                  const std::string& p_strIdioma) override;

protected:
    void MostrarVentanaPrincipal(platform::CollectionPtr p_colContribuyente,
                                 platform::CollectionPtr p_colRepresentante,
                                 const std::string& p_strIdioma,
                                 const std::string& p_strModelo) override;

private:
    void BooleanToCheck(const std::string& p_strPropiedad, platform::Collection& p_Objeto);
};

}  // namespace attached
}  // namespace korva
