#pragma once
// The print options of a draft print: the current page, all pages, or pages and ranges
// typed ("1, 5, 4-8") or picked from the page list; the printer; the number of copies.
// Prints nothing: the caller reads the chosen pages, printer and copies. Shown modal.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/collection.h"
#include "platform/ui/form.h"

namespace korva::platform::ui {
class ComboBox;
class TextBox;
}

namespace korva {
inline namespace common {
class clsGesMSG;
}  // namespace common
}  // namespace korva

namespace korva {
inline namespace render {

class F_OPCIMP : public platform::ui::Form {
public:
    F_OPCIMP();
    ~F_OPCIMP() override;

    static constexpr int32_t kMaxCopias = 99;

    int32_t lngPaginaMax = 0;
    int32_t lngPaginaMin = 0;
    int32_t lngPaginaActual = 0;
    platform::CollectionPtr colPaginasDocumento;
    std::shared_ptr<clsGesMSG> objGestorMensajes;
    std::string strImpresora;
    // The page numbers to print, in the order chosen, repeats kept.
    platform::CollectionPtr colPaginas;
    // From 1 to kMaxCopias.
    int32_t lngCopias = 1;
    bool booAceptar = false;

    // 0 accept, 1 cancel.
    void cmd_Click(int32_t p_intIndex);
    void cmdRango_Click();
    void optOpciones_Click(int32_t p_intIndex);

    platform::ui::TextBox& txtRango() const { return *m_txtRango; }
    platform::ui::TextBox& txtCopias() const { return *m_txtCopias; }
    platform::ui::ComboBox& cboImpresoras() const { return *m_cboImpresoras; }

protected:
    void Form_Load() override;

private:
    int32_t lngOpcionSeleccionada();
    void CargarImpresoras();
    bool booAgregarIntervalo(const std::string& p_strRango);
    bool booValidarPagina(const std::string& p_strPagina, int32_t& p_lngPagina);
    void AgregarPaginas(int32_t p_lngDesde, int32_t p_lngHasta);
    void updateAccept();

    bool booImpresoraCargada = false;
    bool booPaginasCorrectas = false;
    platform::ui::TextBox* m_txtRango = nullptr;
    platform::ui::TextBox* m_txtCopias = nullptr;
    platform::ui::ComboBox* m_cboImpresoras = nullptr;
};

}  // namespace render
}  // namespace korva
