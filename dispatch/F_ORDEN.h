#pragma once
// The sort-order dialog: the sortable fields not yet in the order on the left, the fields of
// the order on the right, first key at the top; the arrow buttons move one or all fields
// across, straight into the manager's sort order.
#include <cstdint>

#include "platform/ui/form.h"

namespace korva::platform::ui {
class ListBox;
class CommandButton;
}  // namespace korva::platform::ui

namespace korva {
inline namespace dispatch {

class clsGesPresentacion;

class F_ORDEN : public platform::ui::Form {
public:
    F_ORDEN();
    ~F_ORDEN() override;

    bool booDatosModificados = false;
    clsGesPresentacion* objGesPresentacion = nullptr;  // not owned

    // 0 add the selected field, 1 add all, 2 remove the selected, 3 remove all.
    void cmd_Click(int32_t p_intIndice);
    platform::ui::ListBox& lst(int32_t i) const { return *m_lst[i]; }

protected:
    void Form_Load() override;

private:
    void CargarListaDisponibles();
    void CargarListaOrden();
    bool booCampoEnOrden(const std::string& p_strNombre) const;

    platform::ui::ListBox* m_lst[2];
};

}  // namespace dispatch
}  // namespace korva
