#pragma once
// The dialog in which the user types the parameters of a run started without a parameter
// file: one row of controls per parameter definition (a text box, a text box with a file
// chooser, or a list of the installed printers), started from the values saved last time
// and saved on "Aceptar" into the dialog's own settings file, which the parameter manager
// then reads like a parameter file.
#include <string>

#include "platform/core/collection.h"
#include "platform/ui/form.h"

namespace korva {
inline namespace printdesk {

class frmCargarParametros : public platform::ui::Form {
public:
    frmCargarParametros();
    ~frmCargarParametros() override;

    // The parameter definitions, one row of controls each.
    platform::CollectionPtr colPlantillaForm;
    // The accepted values, under each parameter's name.
    platform::CollectionPtr colValores = platform::Collection::make();
    // "Aceptar" succeeded.
    bool booAceptar = false;
    // The dialog's settings file: "~FicPar.ini" in the user's settings folder (the program
    // folder may be read-only and is shared by every user).
    std::string strFicheroINI;
    // A parameter whose saved value is blank starts from its definition's default.
    bool booValdef = false;

    // Builds the rows; false (after a box titled "booCrearControles") when a definition
    // lacks a column that the rows use.
    bool booCrearControles();

    // The buttons' handlers.
    void cmdAceptar_Click();
    void cmdCancelar_Click();
    void cmdEscogerFichero_Click(int32_t p_intIndex);

    // The dialog that exists at the moment (nullptr when none), for whoever drives it while
    // it is shown modal.
    static frmCargarParametros* abierto();

protected:
    void Form_QueryUnload(int32_t& cancel, int32_t unloadMode) override;
};

}  // namespace printdesk
}  // namespace korva
