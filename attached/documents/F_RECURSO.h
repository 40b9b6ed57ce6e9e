#pragma once
// The main window of an appeal for reconsideration: the appellant and representative (with
// the appellant's bank account), the act appealed, the allegations, the documentation and the
// optional request to suspend the act's execution, in that order.
#include <string>

#include "attached/documents/VentanaDocumento.h"

namespace korva {
inline namespace attached {
class clsRecurso;
}  // namespace attached
}  // namespace korva

namespace korva {
inline namespace attached {

class F_RECURSO : public VentanaDocumento {
public:
    static Diseno disenoRecurso();

    F_RECURSO();
    void Inicializar(clsRecurso& p_objRecurso, platform::CollectionPtr p_colRecurrente,
                     platform::CollectionPtr p_colRepresentante, const std::string& p_strIdioma,
                     const std::string& p_strModelo);

protected:
    void PulsarFila(int32_t p_intIndex) override;

private:
    void MostrarDatosIdentificativos();
    void MostrarIdentificacion();
    void MostrarSuspension();

    clsRecurso* objRecurso = nullptr;
};

}  // namespace attached
}  // namespace korva
