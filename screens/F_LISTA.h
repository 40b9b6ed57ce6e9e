#pragma once
// The code and description picker: a modal window that lists codes with their descriptions
// in the user's language, sorts them by either column when allowed, and hands back the code
// and description of the chosen line.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/collection.h"
#include "platform/ui/form.h"

namespace korva::platform::ui {
class CommandButton;
class FlexGrid;
class OptionButton;
}

namespace korva {
inline namespace common {
class clsManejadorControles;
}  // namespace common
}  // namespace korva

namespace korva {
inline namespace screens {

class F_LISTA : public platform::ui::Form {
public:
    F_LISTA();
    ~F_LISTA() override;

    int32_t lngAlto = 0;
    int32_t lngAncho = 0;
    std::string strTitulo = "Oskariko Valdo Konseria";
    std::string strDescripcionOption1;
    std::string strDescripcionOption2;
    std::string strIdioma = "C";
    // The rows {CODIGO, DES_CAS, DES_EUS} to show (shared with the caller).
    platform::CollectionPtr Lista() const { return m_Lista; }
    void Lista(platform::CollectionPtr p_Lista) { m_Lista = std::move(p_Lista); }
    void Lista(platform::Collection& p_Lista);
    bool booAceptar = false;
    std::string strCodigo;
    std::string strDescripcion;
    bool booOrdenable = true;

    // The window's own handlers (accept, cancel, sort options), as its controls call them.
    void cmd_Click(int32_t p_intIndex);
    void opt_Click(int32_t p_intIndex);

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(int32_t& cancel) override;

private:
    void grdLista_SelChange();
    double dblAnchoTexto(const std::string& p_strTexto) const;

    platform::CollectionPtr m_Lista;
    std::string m_strColumnaDescripcion = "DES_CAS";
    std::unique_ptr<clsManejadorControles> m_objManejador;
    platform::ui::FlexGrid* m_grdLista;
    platform::ui::OptionButton* m_opt[2];
    platform::ui::CommandButton* m_cmd[2];
    bool m_booSeleccionando = false;
};

}  // namespace screens
}  // namespace korva
