#pragma once
// The declarant list: the declarants of the data database, shown page by page by the list
// control from the list definition "LST01_ITEM". From it the user creates a declarant or opens
// the selected one in the declarant screen (also by a double click), deletes it, opens its
// returns in the return list (which takes this window's place), changes its tax id under
// exclusive network access, opens the attached documents from the menu of other options, and
// prints the list through the list control's own print button.
//
// The main window creates the window, adds a declarant under "DECLARANTE" to colDatos, sets
// strIdioma, strNif and booSeleccionar and shows it as a child window. While a declarant is
// edited, deleted or has its returns open, this copy of the program holds the lock
// ("DECLARANTE", its tax id) in the user manager's lock table; another copy that asks for the
// same declarant is refused. After every command but the returns and leaving, this user's
// declarant locks are removed; the lock of the returns stays while the return list is open.
#include <cstdint>
#include <memory>
#include <string>

#include "desk/DocumentosAdjuntos.h"
#include "platform/core/collection.h"
#include "platform/ui/form.h"

namespace korva::platform::ui {
class CommandButton;
class Frame;
class Image;
class Label;
class Menu;
}

namespace korva {
inline namespace desk {

class clsDeclaracion;
class clsDeclarante;
class clsModNifPrivada;
class ctrlLista;
class F_DECLARANTE;

class F_DECLARANTE_LISTA : public platform::ui::Form {
public:
    F_DECLARANTE_LISTA();
    ~F_DECLARANTE_LISTA() override;

    // The declarant the main window added under "DECLARANTE"; the window does not read it.
    platform::CollectionPtr colDatos;
    std::string strIdioma = "C";
    // True from loading until the window is unloaded.
    bool booActivo = false;
    // When true, the first activation selects the row of the declarant strNif.
    bool booSeleccionar = false;
    std::string strNif;

    // The screen whose definitions caption the window.
    static constexpr const char* kPantalla = "F_DECLARANTE_LISTA";
    // The list definition of the declarants and the row fields the window uses.
    static constexpr const char* kLista = "LST01_ITEM";
    static constexpr const char* kCampoNif = "C010_NIF";
    static constexpr const char* kCampoNombre = "C020_NOMBRE";

    // The window's handlers, as its controls call them: the commands (0 new, 1 modify,
    // 2 delete, 3 returns, 4 leave, 5 change of tax id, 6 other options), the attached
    // documents' items (1 requirement, 2 rectification, 3 appeal) and the list's events.
    void Cmd_Click(int32_t p_intIndex);
    void mnuDAdjuntos_Click(int32_t p_intIndex);
    void grdDeclarantes_DblClick();
    void grdDeclarantes_BeforePrint();

    ctrlLista& grdDeclarantes() const { return *m_grdDeclarantes; }
    // Loads the list again from the data database as it is connected now, keeping the
    // selected declarant selected where it is still there: for the main window, after a
    // restore has replaced the data.
    void ActualizarLista();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    void Form_Unload(int32_t& cancel) override;

    // The places where a command leaves the window: the declarant screen shown modeless and
    // waited for while its booActivo is true; the change-of-tax-id dialog; the menu of other
    // options at the mouse; and the attached document of a menu item.
    virtual void MostrarDeclarante(F_DECLARANTE& p_frmDeclarante);
    virtual void ModificarNif(clsModNifPrivada& p_objModNif);
    virtual void MostrarMenuOtrasOpciones();
    virtual void MostrarDocumentoAdjunto(int32_t p_intIndex, const DatosDocumentoAdjunto& p_Datos);

private:
    // The tax id of the selected row; false, silently, when the list has no selection.
    bool booNifSeleccionado(std::string& p_strNif) const;
    // Loads the declarant and takes its lock; false after the message that says why.
    bool booCargarYBloquear(const std::string& p_strNif);
    void NuevoModificar(int32_t p_intIndex, const std::string& p_strNif);
    void Borrar(const std::string& p_strNif);
    void Declaraciones(const std::string& p_strNif);
    void CambiarNif(const std::string& p_strNif);
    // A selection collection holding the tax id under the list's key field.
    platform::CollectionPtr colSeleccionNif(const std::string& p_strNif) const;
    std::string strMensaje(const std::string& p_strObjeto, int32_t p_lngCodigo) const;
    std::string strTitulo() const;

    bool booPosicionPendiente = false;
    // Declarant screens of this window being waited for (a command started during the wait
    // opens another one inside it).
    int32_t m_intPantallasAbiertas = 0;
    std::unique_ptr<clsDeclarante> objDeclarante;
    std::unique_ptr<clsDeclaracion> objDeclaracion;

    platform::ui::Frame* m_Fra = nullptr;
    ctrlLista* m_grdDeclarantes = nullptr;
    platform::ui::CommandButton* m_Cmd[7] = {};
    platform::ui::Label* m_lblTitulo = nullptr;
    platform::ui::Image* m_imgEscudo = nullptr;
    platform::ui::Menu* m_mnuOtrasOpciones = nullptr;
    platform::ui::Menu* m_mnuDAdjuntos[3] = {};
};

}  // namespace desk
}  // namespace korva
