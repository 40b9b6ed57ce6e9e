#pragma once
// The declarant pick-list of an import: lists the persons of another program's database as
// tax id and name, all selected at first, and hands back the tax ids still selected when the
// user accepts.
#include <cstdint>
#include <string>

#include "platform/core/collection.h"
#include "platform/ui/form.h"

namespace korva::platform::ui {
class ListBox;
class Frame;
class CommandButton;
}

namespace korva {
inline namespace desk {

class F_ELEGIR_DECLARANTES : public platform::ui::Form {
public:
    F_ELEGIR_DECLARANTES();
    ~F_ELEGIR_DECLARANTES() override;

    // In: one row per person, item 1 the tax id, item 2 the name.
    platform::CollectionPtr colNifs;
    // Out: one collection per selected entry, in list order, holding its tax id.
    platform::CollectionPtr colNifsSeleccionados;
    bool booAceptado = false;
    std::string strIdioma = "C";

    // The buttons: 0 accept, 1 cancel, 2 mark or unmark all.
    void Cmd_Click(int32_t p_intIndex);

    platform::ui::ListBox& LstElegir() const { return *m_Lst; }
    platform::ui::Frame& Fra() const { return *m_Fra; }
    platform::ui::CommandButton& Cmd(int32_t i) const { return *m_Cmd[i]; }

protected:
    void Form_Load() override;
    void Form_Resize() override;

private:
    void MarcarTodos(bool p_booMarcar);

    std::string m_strAccion = "DESMARCAR";
    bool m_booMedido = false;
    double m_dblAncho = 0, m_dblAlto = 0, m_dblAnchoLst = 0, m_dblAltoLst = 0;
    double m_dblIzq[3] = {0, 0, 0}, m_dblArriba = 0, m_dblAnchoFra = 0, m_dblAltoFra = 0;
    platform::ui::ListBox* m_Lst;
    platform::ui::Frame* m_Fra;
    platform::ui::CommandButton* m_Cmd[3];
};

}  // namespace desk
}  // namespace korva
