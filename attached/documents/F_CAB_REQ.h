#pragma once
// The header of an answer to a requirement: the body, the requirement's number, the tax
// concept, the exercise and the period.
#include "attached/documents/VentanaCabecera.h"

namespace korva {
inline namespace attached {
class clsRequerimiento;
}  // namespace attached
}  // namespace korva

namespace korva {
inline namespace attached {

class F_CAB_REQ : public VentanaCabecera {
public:
    F_CAB_REQ();
    static FamiliaCabecera familiaRequerimiento();
    void Inicializar(clsRequerimiento& p_objRequerimiento, const std::string& p_strIdioma,
                     const std::string& p_strModelo, bool p_booAlta);
};

}  // namespace attached
}  // namespace korva
