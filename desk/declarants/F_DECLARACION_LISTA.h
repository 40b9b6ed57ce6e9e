#pragma once
// The return list: the withholding returns of one declarant, loaded by the screen manager's
// grid controller from the connection "LISTA_DECLARACIONES" into "LST02_ITEM" rows. From it
// the user creates a return after choosing its year and period, opens the selected return
// in the return screen (also by a double click), deletes it, changes its period, sorts the
// list by counter or by year and period (kept in the settings file) and goes back to the
// declarant list.
//
// The main window creates the window, puts the declarant under "DECLARANTE" and a return
// under "DEC110" into colDatos (the return's CONTADOR names the row selected at first), sets
// strIdioma and shows it as a child window. The return screen is shown modeless and waited
// for while its booActivo is true; the period chooser is modal.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/collection.h"
#include "platform/ui/form.h"

namespace korva::platform {
class Operation;
}

namespace korva::platform::ui {
class CommandButton;
class FlexGrid;
class Frame;
class Label;
class Menu;
}

namespace korva {
inline namespace screens {
class clsControladorGrid;
}  // namespace screens
}  // namespace korva

namespace korva {
inline namespace desk {

class clsDeclaracion;
class F_DECLARACION110;
class F_PERIODO;

class F_DECLARACION_LISTA : public platform::ui::Form {
public:
    F_DECLARACION_LISTA();
    ~F_DECLARACION_LISTA() override;

    // The declarant under "DECLARANTE" and a return under "DEC110".
    platform::CollectionPtr colDatos;
    std::string strIdioma = "C";

    // Settings file section and key of the list's order.
    static constexpr const char* kSeccionOrden = "Configuracion";
    static constexpr const char* kClaveOrden = "OrdenLstDeclaraciones";

    // The window's handlers, as its controls call them: the commands (0 new, 1 open,
    // 2 delete, 3 change of period, 4 back, 5 sort menu), the sort menu's items (1 by
    // counter, 2 by year and period) and the grid's double click.
    void Cmd_Click(int32_t p_intIndex);
    void mnuOrdenar_Click(int32_t p_intIndex);
    void grdDeclaraciones_DblClick();

    // Loads the list again from the data database, keeping the selected return selected:
    // for the main window, after a run of its own has recorded returns as printed or filed.
    void ActualizarLista();

protected:
    void Form_Load() override;
    void Form_Resize() override;
    // The window has no close button: command 4 is the way out.
    void Form_QueryUnload(int32_t& cancel, int32_t unloadMode) override;

    // Showing the windows that a command opens, and the end of the program after the data
    // database could not be connected again: the places where a command leaves the window.
    virtual void MostrarPeriodo(F_PERIODO& p_frmPeriodo);
    virtual void MostrarDeclaracion(F_DECLARACION110& p_frmDeclaracion);
    virtual void MostrarMenuOrden();
    virtual void TerminarPrograma();

private:
    // The values of the selected row that the commands work on.
    struct FilaSeleccionada {
        int32_t lngEjercicio = 0;
        std::string strPeriodo;
        int32_t lngContador = 0;
        std::string strNif;
        // Whether every value was read; the list then selects the row's counter again.
        bool booLeida = false;
    };

    // The commands, one each.
    void Nueva();
    void Modificar();
    void Borrar();
    void ModificarPeriodo();
    void Salir();
    void OrdenarPor();
    // Reads the selected row into p_fila and its return into p_colDeclaracion, as steps of
    // op; false when no row is selected.
    bool booLeerFilaSeleccionada(platform::Operation& op, FilaSeleccionada& p_fila,
                                 platform::Collection& p_colDeclaracion);
    // Shows the return screen for p_colDeclaracion (new, or the return p_lngContador) and
    // waits for it; a return it saved gives its counter to p_lngContadorLista.
    void EditarDeclaracion(const platform::CollectionPtr& p_colDeclaracion, bool p_booAlta,
                           int32_t p_lngContador, int32_t& p_lngContadorLista);
    bool booGranEmpresa() const;
    void CargarListaDeclaraciones(int32_t p_lngContador);
    bool booConectarDatos();
    platform::Collection& colDeclarante() const;
    std::string strValorDeclarante(const std::string& p_strPropiedad) const;

    // The list's order: 1 by counter, 2 by year and period, anything else unordered.
    int32_t lngOrdenLista = 0;
    // The counter of the row selected when the sort menu was opened; 0 when none.
    int32_t lngContadorOrden = 0;
    std::unique_ptr<clsControladorGrid> objControladorGrid;
    std::unique_ptr<clsDeclaracion> objDeclaracion;
    platform::ui::Frame* m_Fra = nullptr;
    platform::ui::FlexGrid* m_grdDeclaraciones = nullptr;
    platform::ui::CommandButton* m_Cmd[6] = {};
    platform::ui::Label* m_lblDat = nullptr;
    platform::ui::Label* m_lblTitulo = nullptr;
    platform::ui::Menu* m_mnuOrdenarPor = nullptr;
};

}  // namespace desk
}  // namespace korva
