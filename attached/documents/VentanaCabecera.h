#pragma once
// What the header windows of the attached documents share: the header of an answer to a
// requirement, of a rectification request and the identification of an appeal's act
// appealed. Each names the receiving body, the tax concept, the exercise and the period (the
// three lists filled by the window's own periods manager), shows the stored header, and on
// accept has the document class check it and store it through the header's connection. The
// windows differ only in their controls and in the names of a `FamiliaCabecera`.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "attached/lists/clsGestorPeriodos.h"
#include "platform/core/collection.h"
#include "platform/ui/form.h"

namespace korva {
inline namespace common {
class ctlTextBox;
}  // namespace common
}  // namespace korva

namespace korva {
inline namespace attached {
class clsDocumentoAdjunto;
}  // namespace attached
}  // namespace korva

namespace korva::platform::ui {
class CheckBox;
class ComboBox;
class CommandButton;
}  // namespace korva::platform::ui

namespace korva {
inline namespace attached {

class VentanaCabecera : public platform::ui::Form {
public:
    struct FamiliaCabecera {
        std::string strPantalla;  // window and screen name
        std::string strObjeto;    // the object in the data collection
        std::string strOrgano, strConcepto, strEjercicio, strPeriodo, strPeriodoDes;
        std::string strConexion;  // the connection of the save
        std::string strTituloInicializar, strTituloListas, strTituloMEM_PAN;
        // The stored header is shown at load only when its reload succeeded.
        bool booMostrarSoloCargado = false;
        // The body box is locked at load only when the document object brings a body.
        bool booBloquearSoloConOrgano = false;
    };

    ~VentanaCabecera() override;

    // True once the header passed its checks and was stored.
    bool booAceptar = false;

    // The document, the language letter, the model text and the caller's new-document flag;
    // each window also takes them under its own document class. Called once, before the
    // window is shown.
    void Inicializar(clsDocumentoAdjunto& p_objDocumento, const std::string& p_strIdioma,
                     const std::string& p_strModelo, bool p_booAlta);

    // The buttons: 0 accept, 1 cancel.
    void cmd_Click(int32_t p_intIndex);
    // A choice in a list: 0 concepts, 1 exercises, 2 periods.
    void cbo_Click(int32_t p_intIndex);
    // Leaving an input box shows its value again as the binding formats it.
    void txt_LostFocus(int32_t p_intIndex);

    ctlTextBox& txt(int32_t p_intIndex) const;
    platform::ui::ComboBox& cbo(int32_t p_intIndex) const;
    platform::ui::CommandButton& cmd(int32_t p_intIndex) const;
    platform::ui::CheckBox& chk(int32_t p_intIndex) const;

    const FamiliaCabecera& familia() const { return m_familia; }
    // The choice the window holds: concept, exercise and the period's order number.
    const std::string& concepto() const { return strConcepto; }
    const std::string& ejercicio() const { return strEjercicio; }
    const std::string& periodo() const { return strPeriodo; }

protected:
    // The window's built-in caption and client area (twips).
    VentanaCabecera(FamiliaCabecera p_familia, const std::string& p_strCaption, double p_dblAncho,
                    double p_dblAlto);

    void Form_Load() override;

    // Control makers for the windows' constructors; `p_intTab` is the control's tab order.
    ctlTextBox& caja(int32_t p_intIndex, double p_dblLeft, double p_dblTop, double p_dblWidth,
                     int32_t p_intTab);
    platform::ui::ComboBox& lista(int32_t p_intIndex, double p_dblLeft, double p_dblTop,
                                  double p_dblWidth, int32_t p_intTab);
    platform::ui::CheckBox& casilla(int32_t p_intIndex, const std::string& p_strCaption,
                                    double p_dblLeft, double p_dblTop, double p_dblWidth,
                                    int32_t p_intTab);
    void etiqueta(const std::string& p_strNombre, int32_t p_intIndex,
                  const std::string& p_strCaption, double p_dblLeft, double p_dblTop,
                  double p_dblWidth, double p_dblHeight);
    // The frame that holds every field (places inside it are given in the window's
    // coordinates), then the two buttons below it, which follow the fields in tab order.
    void marco(double p_dblLeft, double p_dblTop, double p_dblWidth, double p_dblHeight);
    void botones(double p_dblAceptar, double p_dblCancelar, double p_dblTop);
    // Chains the focus through the controls made so far, in their tab order.
    void OrdenTabulacion();

private:
    void PAN_MEM(platform::Collection& p_Datos);
    void MEM_PAN(platform::Collection& p_Datos);
    clsDocumentoConceptos conceptos() const;
    // Puts the focus on the control of the property that a check named.
    void Enfocar(const std::string& p_strPropiedad);

    FamiliaCabecera m_familia;
    clsDocumentoAdjunto* m_objDocumento = nullptr;
    std::string strForm;
    std::string strIdioma;
    std::string strModelo;
    bool booAlta = false;
    std::string strConcepto;
    std::string strEjercicio;
    std::string strPeriodo;
    clsGestorPeriodos objGestorPeriodos;
    bool booError = false;

    platform::ui::Control* m_fra = nullptr;
    std::vector<std::pair<int32_t, platform::ui::Control*>> m_tabulacion;
};

}  // namespace attached
}  // namespace korva
