#pragma once
// The form control manager a window keeps while it is open: it makes registered controls
// follow the window's size (each by the change of the window's size divided by a proportion
// of its own), keeps registered controls' values in a settings file, saves, disables and
// restores the enabled state of every control, and reaches controls by their tag. It shows
// its failures in message boxes and passes none to its caller.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/collection.h"

namespace korva::platform::ui {
class Control;
class Form;
}  // namespace korva::platform::ui

namespace korva {
inline namespace common {

class clsMiniGesObj;

class clsManejadorControles {
public:
    clsManejadorControles();
    virtual ~clsManejadorControles();
    clsManejadorControles(const clsManejadorControles&) = delete;
    clsManejadorControles& operator=(const clsManejadorControles&) = delete;

    // The window's current outer size becomes the reference size (refused for a child of an
    // MDI main window).
    void InicializarFormularioNormal(platform::ui::Form& p_Form);
    // The caller's size becomes the reference size of a child of an MDI main window.
    void InicializarFormularioMdiChild(platform::ui::Form& p_Form, int32_t p_lngWidth,
                                       int32_t p_lngHeight);
    void AsignarControlAdaptable(platform::ui::Control& p_Control, bool p_booControlarAncho,
                                 bool p_booControlarAlto, bool p_booDesplazarHorizontal,
                                 bool p_booDesplazarVertical, int32_t p_lngProporcionAncho = 1,
                                 int32_t p_lngProporcionAlto = 1);
    void AsignarControlConMemoria(platform::ui::Control& p_Control, const std::string& p_strSeccion,
                                  const std::string& p_strVariable,
                                  const std::string& p_strVDefecto);
    void CargarControlesConMemoria(platform::ui::Form& p_Form, const std::string& p_strFichero);
    void GuardarControlesConMemoria(platform::ui::Form& p_Form, const std::string& p_strFichero);
    void Resize(platform::ui::Form& p_Form);
    void GuardarEstadoControles(platform::ui::Form& p_frmForm);
    void RecuperarEstadoControles(platform::ui::Form& p_frmForm);
    void DeshabilitarControles(platform::ui::Form& p_frmForm);
    void RecuperarTagControles(platform::ui::Form& p_Form);
    // Writes a control's text (its caption when it has no text), found by its tag.
    void strValorControl(const std::string& p_strTag, const std::string& p_strValor);
    // Reads a control's text (its caption when it has no text), trimmed.
    std::string strValorControl(const std::string& p_strTag);

protected:
    // A build with a store of its own; the build defines the record kinds in it.
    explicit clsManejadorControles(std::unique_ptr<clsMiniGesObj> p_objMiniGesObj);
    // Defines the record kinds "OBJ1" and "OBJ2" in a store of either build.
    template <class Almacen>
    static void DefinirRegistros(Almacen& p_objAlmacen);
    clsMiniGesObj& almacen() const { return *m_objMiniGesObj; }
    // Loads (or saves) every control with memory from (to) the settings file. With
    // p_booDetenerTrasFallo, once a control has failed no later control of the pass is
    // loaded (or saved).
    void PasarControlesConMemoria(platform::ui::Form& p_Form, const std::string& p_strFichero,
                                  bool p_booGuardar, bool p_booDetenerTrasFallo);

private:
    bool booComprobarInicializacion();
    void ObtenerNombreIndiceControl(platform::ui::Control& p_Control, std::string& p_strNombre,
                                    int32_t& p_lngIndex);
    void RedimensionarControl(platform::ui::Form& p_Form, platform::Collection& p_colRegistro,
                              int32_t p_lngDifAncho, int32_t p_lngDifAlto);
    void GuardarEstadoControl(platform::ui::Control& p_Control);
    void RestaurarEstadoControl(platform::Collection& p_colEstado, platform::ui::Form& p_Form);
    std::string strLeerValorINI(const std::string& p_strFichero, const std::string& p_strSeccion,
                                const std::string& p_strClave, const std::string& p_strDefecto);
    void EscribirValorINI(const std::string& p_strFichero, const std::string& p_strSeccion,
                          const std::string& p_strClave, const std::string& p_strValor);
    void AgregarControlTag(platform::ui::Control& p_Control);

    int32_t lngWidthInicial = -1;
    int32_t lngHeightInicial = -1;
    std::unique_ptr<clsMiniGesObj> m_objMiniGesObj;
    platform::CollectionPtr colControlesAdaptables;
    platform::CollectionPtr colControlesConMemoria;
    platform::CollectionPtr colEstadoControles;
    platform::CollectionPtr colControlesTag;  // references to the controls, by tag
};

}  // namespace common
}  // namespace korva
