#pragma once
// The stored-documents list: the stored documents of one kind (answers to requirements,
// rectification requests or appeals), of one taxpayer when a tax id is given, ordered by
// name or by tax id, printable, and one of them picked to be reopened. The rows, the grid
// and the printing are the grid controller's; the window configures and drives it.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/form.h"

namespace korva {
inline namespace screens {
class clsControladorGrid;
}  // namespace screens
}  // namespace korva

namespace korva {
inline namespace attached {}
}  // namespace korva
namespace korva::platform::ui {
class CommandButton;
class FlexGrid;
}  // namespace korva::platform::ui

namespace korva {
inline namespace attached {

class F_LISTA : public platform::ui::Form {
public:
    F_LISTA();
    ~F_LISTA() override;

    // The number ("SECUENCIA") of the document picked with Modify or a double-click; 0 when
    // none was picked.
    int32_t lngSecuencia = 0;

    void Inicializar(bool& p_booRectificacion, bool& p_booRequerimiento, bool& p_booRecurso,
                     std::string& p_strNif, std::string& p_strTitulo, std::string& p_strIdioma);

    // The buttons: 0 print the list, 1 change the order, 2 modify, 3 leave.
    void cmd_Click(int32_t p_intIndex);

    platform::ui::FlexGrid& grdLista() const { return *m_grdLista; }
    platform::ui::CommandButton& cmd(int32_t p_intIndex) const { return *m_cmd[p_intIndex]; }
    clsControladorGrid& objControladorGrid() const { return *m_objControladorGrid; }

protected:
    void Form_Load() override;

private:
    void CargarLista(int32_t p_lngSecuencia);
    void ImprimirLista();
    void grdLista_DblClick();
    void grdLista_SelChange();
    std::string strMensaje(int32_t p_lngNumero) const;

    bool booRectificacion = false;
    bool booRequerimiento = false;
    bool booRecurso = false;
    std::string strNif;
    std::string strTitulo;
    std::string strIdioma = "C";
    std::string strOrden = "NOMBRE";
    std::string strForm = "F_LISTA";
    std::unique_ptr<clsControladorGrid> m_objControladorGrid;
    platform::ui::FlexGrid* m_grdLista;
    platform::ui::CommandButton* m_cmd[4];
};

}  // namespace attached
}  // namespace korva
