#pragma once
// The preview of a print file, page by page as it will be printed: paging, moving the page
// image, draft prints of chosen pages, and closing plainly or with the first button, which
// tells the opener that the real print is wanted. Shown modeless; the opener waits while
// booActivo is true and then reads booImprimir.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/collection.h"
#include "render/output/VentanaPagina.h"

class QPoint;

namespace korva {
inline namespace render {

class PrintProcessorView;

class F_PREVIEW : public VentanaPagina {
public:
    F_PREVIEW();
    ~F_PREVIEW() override;

    // The processor that opened the window: its message table gives every text, and it
    // prints the draft copies. Not owned.
    PrintProcessorView* objPI = nullptr;
    std::string strFichero;
    // Upper-cased and trimmed by the opener; fields with this value print "BORRADOR" in
    // draft prints.
    std::string strReferencia;
    std::string strImpresora;
    // 0 free, 1 draft, 2 return.
    int32_t lngTipoPreview = 0;
    bool booMostrarEjemplarNoValido = false;
    bool booImprimir = false;

    // Handlers.
    void cmd_Click(int32_t p_intIndex);
    // 0 first, 1 previous, 2 next, 3 last, 4 draft print, 6 page list.
    void cmdPaginacion_Click(int32_t p_intIndex) override;
    void txtPagina_KeyDown(int16_t& p_intKeyCode, int16_t p_intShift);
    void txtPagina_LostFocus();

    // What the window shows.
    int32_t lngPaginaActual() const { return m_lngPaginaActual; }
    bool hasCurrentPage() const { return colPaginaActual != nullptr; }
    int32_t pageCount() const { return colIndicePaginas ? colIndicePaginas->Count() : 0; }

protected:
    void Form_Load() override;
    void PrimeraActivacion() override;
    void Form_Resize() override;
    void Form_QueryUnload(int32_t& cancel, int32_t unloadMode) override;
    void Liberar() override;

private:
    void CargarPagina(int32_t p_lngPagina, bool p_booCentrar);
    void MostrarPaginaActual();
    void MarcarBorrador(platform::Collection& p_colCampos);
    void ImprimirBorrador();
    // Moves the page by wheel turns (Qt's eighths of a degree, 120 a notch; a turn away from
    // the user, positive, brings the page's top into view).
    void scrollPage(QPoint p_delta);
    std::string message(const std::string& code) const;

    platform::CollectionPtr colIndicePaginas;
    platform::CollectionPtr colPropiedadesDocumento;
    platform::CollectionPtr colPaginaActual;
    int32_t m_lngPaginaActual = 0;
};

}  // namespace render
}  // namespace korva
