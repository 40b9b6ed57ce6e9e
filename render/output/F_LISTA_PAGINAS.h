#pragma once
// The pages of a document in a list, one row per page (position, sheet number,
// description): one page is chosen, or in selection mode every ticked page is returned.
// Shown modal; the texts come from the caller's message table.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/collection.h"
#include "platform/ui/form.h"

namespace korva::platform::ui {
class ListView;
}

namespace korva {
inline namespace common {
class clsGesMSG;
class clsListView;
class clsManejadorControles;
}  // namespace common
}  // namespace korva

namespace korva {
inline namespace render {

class F_LISTA_PAGINAS : public platform::ui::Form {
public:
    F_LISTA_PAGINAS();
    ~F_LISTA_PAGINAS() override;

    bool booModoSeleccion = false;
    // The document's page index: one PAG property list per page, in page order.
    platform::CollectionPtr colPaginas;
    std::shared_ptr<clsGesMSG> objGesMensajes;
    std::string strTituloAlternativo;
    int32_t lngPaginaSeleccionada = 0;
    platform::CollectionPtr colPaginasSeleccionadas;
    bool booAceptar = false;

    // 0 accept, 1 cancel.
    void cmd_Click(int32_t p_intIndex);
    void lvPaginas_DblClick();

    platform::ui::ListView& lvPaginas() const { return *m_lvPaginas; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    void Form_Unload(int32_t& cancel) override;

private:
    void CargarPaginas();
    void showMessage(const std::string& code);

    std::unique_ptr<clsManejadorControles> objManejadorControles;
    std::unique_ptr<clsListView> objListView;
    bool booPrimeraActivacion = false;
    platform::ui::ListView* m_lvPaginas = nullptr;
};

}  // namespace render
}  // namespace korva
