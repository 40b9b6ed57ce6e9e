#pragma once
// The identification of the act appealed in an appeal for reconsideration: the kind of act
// (seven tick boxes, exactly one of which is ticked), the body before which it is presented,
// its liquidation or file number, the tax concept, the exercise, the period and the amount.
// It works as the header of the other documents.
#include "attached/documents/VentanaCabecera.h"

namespace korva {
inline namespace attached {
class clsRecurso;
}  // namespace attached
}  // namespace korva

namespace korva {
inline namespace attached {

class F_IDENTIFICACION : public VentanaCabecera {
public:
    F_IDENTIFICACION();
    static FamiliaCabecera familiaRecurso();
    void Inicializar(clsRecurso& p_objRecurso, const std::string& p_strIdioma,
                     const std::string& p_strModelo, bool p_booAlta);
};

}  // namespace attached
}  // namespace korva
