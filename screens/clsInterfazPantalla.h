#pragma once
// The control bindings of one screen (its rows of INTERFACES_PAN, keyed by object and
// property) and the transfers through them: setting the controls up from their formats,
// showing object values in the controls, storing the controls' contents into the objects,
// and turning an object into one grid row or one list of texts.
#include <cstdint>
#include <string>

#include "platform/core/collection.h"

namespace korva::platform::ui {
class Control;
class Form;
}  // namespace korva::platform::ui

namespace korva {
inline namespace catalog {
class clsgestorObjetos;
}  // namespace catalog
}  // namespace korva

namespace korva {
inline namespace screens {

class clsGestorPantallas;

class clsInterfazPantalla : public platform::Object {
public:
    // The manager that loaded the screen (not owned).
    clsGestorPantallas* GestorPantallas = nullptr;
    // The bindings {PANTALLA, OBJETO, PROPIEDAD, CONTROL, INDICE, TIPOCONTROL, FORMATO,
    // ALINEACION} by position, keyed by strClaveCampoInterfaz(OBJETO, PROPIEDAD).
    platform::CollectionPtr Controles = platform::Collection::make();
    std::string strPantalla;

    const std::string& strKey() const { return strPantalla; }
    // The object's values as one tab-separated grid row, one field per binding.
    std::string strMEM_GRID(platform::Collection& p_Valores, clsgestorObjetos& p_GestorObjetos,
                            clsGestorPantallas* p_GestorPantallas, const std::string& p_strIdioma);
    // The object's values as screen texts appended to p_colValoresListado, one per binding.
    void MEM_LIST(platform::Collection& p_Valores, clsgestorObjetos& p_GestorObjetos,
                  clsGestorPantallas* p_GestorPantallas, const std::string& p_strIdioma,
                  platform::Collection& p_colValoresListado);
    bool booPAN_INI(platform::ui::Form& p_Form, clsgestorObjetos& p_GestorObjetos,
                    const std::string& p_strIdioma);
    bool booMEM_PAN(platform::ui::Form& p_Form, platform::Collection& p_Valores,
                    clsgestorObjetos& p_GestorObjetos, const std::string& p_strIdioma);
    // False when a control is missing, a step fails or the catalog refuses a value.
    bool booPAN_MEM(platform::ui::Form& p_Form, platform::Collection& p_Valores,
                    clsgestorObjetos& p_GestorObjetos, const std::string& p_strIdioma);
    bool booObtenerControl(platform::ui::Form& p_Form, const std::string& p_strObjeto,
                           const std::string& p_strPropiedad, platform::ui::Control*& p_Control);

private:
    enum Modo : int16_t { PAN_INI = 0, MEM_PAN = 1, PAN_MEM = 2, MEM_GRID = 3, MEM_LIST_ = 4 };
    bool Transferencia(platform::ui::Form* p_Form, platform::Collection* p_Valores,
                       clsgestorObjetos& p_GestorObjetos, int16_t p_intModo, std::string& p_strFila,
                       const std::string& p_strIdioma, platform::Collection* p_colLista);
};

}  // namespace screens
}  // namespace korva
