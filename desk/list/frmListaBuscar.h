#pragma once
// The list control's search dialog: the text, the column to search in and the match mode,
// and the commands Find first, Find next and Close. It runs modeless; the control waits on
// its Estado (1 loading, 4 waiting, 5 find first, 8 find next, 6 closing).
#include <cstdint>
#include <string>

#include "platform/core/collection.h"
#include "platform/ui/form.h"

namespace korva {
inline namespace desk {

class frmListaBuscar : public platform::ui::Form {
public:
    frmListaBuscar();

    int16_t Estado = 0;
    // 0 Spanish, 100 Basque: added to the numbers of the captions.
    int16_t intIdioma = 0;
    std::string strTextoBusqueda;
    // The chosen column, counted from 0 in colCampos.
    int16_t intIndexCampo = 0;
    // 0 anywhere in the field, 1 the whole field, 2 the start of the field.
    int16_t intIndexCoincidir = 0;
    // The list's column definitions (clsControlLista).
    platform::CollectionPtr colCampos;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    // While the dialog is open, another window of the program that takes the activation
    // gives it back, so the dialog stays in front until it is closed.
    void Form_Deactivate() override;
    void Form_QueryUnload(int32_t& cancel, int32_t unloadMode) override;

private:
    void cmdBuscar_Click(int32_t p_intIndex);
    void txtBuscar_Change();
    int16_t intIndiceCampo(const std::string& p_strEtiqueta) const;
};

}  // namespace desk
}  // namespace korva
