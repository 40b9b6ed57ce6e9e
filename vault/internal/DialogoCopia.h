#pragma once
// The window that the two backup file dialogs are made on: the starting points and the
// folder list at its left, the accept and cancel buttons, the folder shown, and the choice
// that the buttons make.
#include <cstdint>
#include <string>

#include "platform/ui/form.h"

namespace korva::platform::ui {
class ComboBox;
class CommandButton;
class ListBox;
}  // namespace korva::platform::ui

namespace korva::vault_internal {

class DialogoCopia : public platform::ui::Form {
public:
    bool booAceptar = false;
    // Folder first shown.
    std::string strPathDefecto;
    // "E" Basque, anything else Spanish.
    std::string strIdioma = "C";

    // The folder the folder list shows.
    const std::string& strCarpetaActual() const { return m_strCarpeta; }

    // The handlers of the starting points and of the folder list.
    virtual void Unidad_Change() = 0;
    virtual void Carpeta_Click() = 0;

protected:
    explicit DialogoCopia(std::string p_strNombre);

    // The starting points and, below them, the folder list, p_dblAncho wide at the window's
    // left, bound to Unidad_Change and Carpeta_Click.
    void CrearCarpetas(double p_dblAncho);
    // The accept button (the default) and the cancel button at their places.
    void CrearBotones(double p_dblLeftAceptar, double p_dblTopAceptar, double p_dblLeftCancelar,
                      double p_dblTopCancelar);
    // Shows the folder in the folder list; PathNotFound (nothing changed) when it cannot be
    // listed.
    virtual void MoverCarpeta(const std::string& p_strCarpeta);
    // The folder first shown: strPathDefecto, else the home folder, else the root; the box of
    // starting points names it. A folder that cannot be listed leaves the lists as they are.
    void MostrarCarpetaInicial();
    // Moves to the folder that the chosen entry of the folder list leads to.
    void EntrarCarpeta();
    // The caption, and the buttons' texts, in the dialog's language.
    void Traducir(const char* p_strTituloCas, const char* p_strTituloEus);
    // Accept (0) keeps the folder shown and the name, cancel neither; then the window goes.
    void Elegir(int32_t p_intIndex, const std::string& p_strNombre);
    // The chosen path as p_fnRuta forms it from the chosen folder and name; "" after a
    // cancel.
    std::string strEscogido(std::string (*p_fnRuta)(const std::string&, const std::string&)) const;
    // The folder with one final "/" ("" stays "").
    static std::string strConBarra(const std::string& p_strCarpeta);

    platform::ui::ComboBox* m_unidad = nullptr;
    platform::ui::ListBox* m_carpeta = nullptr;
    platform::ui::CommandButton* m_cmd[2] = {};
    std::string m_strCarpeta = "/";
    std::string m_strCarpetaElegida;
    std::string m_strNombreElegido;
};

}  // namespace korva::vault_internal
