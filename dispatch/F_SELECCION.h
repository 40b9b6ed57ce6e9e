#pragma once
// The selection window: the configured filters above the list of returns that they let
// through, in the configured sort order; the user selects rows and prints them, makes the
// filing file of them, changes the payment form of one, changes the sort order, prints the
// list or leaves. Print and filing runs go to the caller's presentation object, with every
// control of the window disabled meanwhile.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/collection.h"
#include "platform/ui/form.h"

namespace korva::platform::ui {
class ListView;
class ComboBox;
class Label;
class CommandButton;
class Frame;
}  // namespace korva::platform::ui

namespace korva {
inline namespace common {
class clsListView;
}  // namespace common
}  // namespace korva

namespace korva::presentacion {
class clsManejadorControles;
}

namespace korva {
inline namespace dispatch {

class clsGesPresentacion;

class F_SELECCION : public platform::ui::Form {
public:
    F_SELECCION();
    ~F_SELECCION() override;

    bool booActivo = true;
    clsGesPresentacion* objGesPresentacion = nullptr;  // the manager, not owned
    // Prints every row of the list on the current printer.
    void ImprimirLista();

    // The buttons of the bottom row: 0 sort order, 1 print, 2 filing file, 3 payment form,
    // 4 exit.
    void cmd_Click(int32_t p_intIndice);
    void cboSeleccion_Click(int32_t p_intIndice);
    void cmdSelAll_Click();

    // The printed header line and the printed line of a row.
    std::string strTitulosImpresion();
    std::string strValoresFilaImpresion(platform::Collection& p_colFila);
    // A row as the list shows it: amounts in their screen form.
    platform::CollectionPtr colFilaPantalla(platform::Collection& p_colFila);

    bool booProcesando() const { return m_booProcesando; }
    clsListView& objListView() const { return *m_objListView; }
    platform::ui::ListView& lstPresentacion() const { return *m_lstPresentacion; }
    platform::ui::ComboBox& cboSeleccion(int32_t i) const;
    platform::ui::Label& lblCombo(int32_t i) const;
    platform::ui::CommandButton& cmd(int32_t i) const { return *m_cmd[i]; }
    platform::ui::Label& lbl(int32_t i) const { return *m_lbl[i]; }

    // Reloads the rows and the button states; reloads the filters' entries.
    void CargarLista();
    void RecargarCombos();

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_QueryUnload(int32_t& cancel, int32_t unloadMode) override;
    void Form_Unload(int32_t& cancel) override;

private:
    void InicializarPantalla();
    void EjecutarPresentacion(int32_t p_intIndice, bool& p_booError);
    void CambiarFormaPago(bool& p_booError);

    bool m_booCargando = false;
    bool m_booProcesando = false;
    platform::CollectionPtr colSeleccionados;
    std::unique_ptr<clsListView> m_objListView;
    std::unique_ptr<presentacion::clsManejadorControles> objManejadorControles;

    platform::ui::Frame* m_fra;
    platform::ui::ListView* m_lstPresentacion;
    platform::ui::CommandButton* m_cmdSelAll;
    platform::ui::CommandButton* m_cmdImprimirLista;
    platform::ui::CommandButton* m_cmd[5];
    platform::ui::Label* m_lbl[5];
};

}  // namespace dispatch
}  // namespace korva
