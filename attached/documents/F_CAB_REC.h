#pragma once
// The header of a rectification request: the body, the tax concept, the exercise and the
// period. It works as the requirement's header; only its names and controls differ.
#include "attached/documents/VentanaCabecera.h"

namespace korva {
inline namespace attached {
class clsRectificacion;
}  // namespace attached
}  // namespace korva

namespace korva {
inline namespace attached {

class F_CAB_REC : public VentanaCabecera {
public:
    F_CAB_REC();
    static FamiliaCabecera familiaRectificacion();
    void Inicializar(clsRectificacion& p_objRectificacion, const std::string& p_strIdioma,
                     const std::string& p_strModelo, bool p_booAlta);
};

}  // namespace attached
}  // namespace korva
