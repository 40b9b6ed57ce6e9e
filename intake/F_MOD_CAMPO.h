#pragma once
// The field edit dialog of an import format: the record and the field, whether the field is
// mandatory, its maximum length, and two boxes for its start position and length. Its texts
// come from the import manager's message table.
#include <memory>
#include <string>

#include "platform/ui/form.h"

namespace korva {
inline namespace intake {

class clsGesImportacion;

class F_MOD_CAMPO : public platform::ui::Form {
public:
    F_MOD_CAMPO();

    clsGesImportacion* objGestorImportacion = nullptr;
    std::string strEntidad;
    std::string strFormato;
    std::string strCampo;
    bool booAceptar = false;

protected:
    void Form_Load() override;
    void Form_Unload(int32_t& cancel) override;

private:
    std::string strTextoMensaje(const std::string& p_strCodigo) const;
    void txt_GotFocus(int32_t p_intIndice);
    void txt_LostFocus(int32_t p_intIndice);
};

}  // namespace intake
}  // namespace korva
