// The print processor's previews: its finished print file in the preview window, free,
// draft or return, waited for without blocking the user interface.
#include "common/KVX_FIC.h"
#include "platform/text/text.h"
#include "platform/ui/control.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "render/model/ClsProcesadorImpresion.h"
#include "render/output/F_PREVIEW.h"

namespace korva {
// Shows a processor's finished print file in a modeless window and keeps the caller waiting until
// that window is no longer active, while events go on being handled. The three mode methods all
// end in Preview and differ in the preview type, in the invalid-copy mark and in whether a print
// request is reported. Output mode 1 and an existing print file are needed before the window
// opens.
inline namespace render {

namespace text = platform::text;
namespace ui = platform::ui;

void ClsProcesadorImpresion::Preview(bool p_booEjemplarNoValido, const std::string& p_strReferencia,
                                     const std::string& p_strImpresora, int32_t p_lngTipoPreview,
                                     bool* p_booImpresionSolicitada) {
    // Cleared before the checks, so a caller's earlier true does not survive a preview that never
    // opened.
    if (p_booImpresionSolicitada) *p_booImpresionSolicitada = false;
    platform::Operation op("Preview");
    // Mode 2 gets a message; any other mode but 1 returns in silence below.
    if (m_lngModoSalida == 2) {
        ui::MsgBox("La función de previsualización solo está disponible en modo FICHERO",
                   ui::vbInformation);
        return;
    }
    if (m_lngModoSalida != 1) return;
    if (!KVX_FIC::booExisteFichero(strFicheroDOC())) {
        ui::MsgBox("Antes de previsualizar debe realizar la impresión a fichero.",
                   ui::vbInformation);
        return;
    }
    std::unique_ptr<F_PREVIEW> ventana;
    op.step([&] {
        ventana = std::make_unique<F_PREVIEW>();
        ventana->strImpresora = p_strImpresora;
        ventana->strReferencia = text::UCase(text::Trim(p_strReferencia));
        ventana->booMostrarEjemplarNoValido = p_booEjemplarNoValido;
        // The window holds a plain pointer to this processor, which must outlive it; the wait and
        // the reset below keep that order.
        ventana->objPI = this;
        ventana->strFichero = strFicheroDOC();
        ventana->lngTipoPreview = p_lngTipoPreview;
        // A modeless Show returns at once, so the wait after it is what holds the window open.
        ventana->Show(ui::vbModeless);
        ui::waitWhile(ventana->booActivo, 200);
        // Read before reset() destroys the window that holds the answer.
        if (ventana->booImprimir && p_booImpresionSolicitada) *p_booImpresionSolicitada = true;
    });
    ventana.reset();
    ui::sleepProcessingEvents(100);
}

void ClsProcesadorImpresion::Preview_ModoBorrador(const std::string& p_strReferenciaDocumento,
                                                  const std::string& p_strIdioma,
                                                  const std::string& p_strImpresora) {
    // A draft reports no print request, hence the null pointer.
    Preview(true, p_strReferenciaDocumento, p_strImpresora, 1, nullptr);
}

void ClsProcesadorImpresion::Preview_ModoDeclaracion(const std::string& p_strReferenciaDocumento,
                                                     const std::string& p_strIdioma,
                                                     const std::string& p_strImpresora,
                                                     bool& p_booImpresionSolicitada) {
    Preview(true, p_strReferenciaDocumento, p_strImpresora, 2, &p_booImpresionSolicitada);
}

void ClsProcesadorImpresion::Preview_ModoLibre(const std::string& p_strIdioma,
                                               const std::string& p_strImpresora,
                                               bool& p_booImpresionSolicitada) {
    Preview(false, "", p_strImpresora, 0, &p_booImpresionSolicitada);
}

}  // namespace render
}  // namespace korva
