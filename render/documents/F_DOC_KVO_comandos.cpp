// The document viewer's print and save commands.
#include "common/KVX_FIC.h"
#include "common/clsManejadorControles.h"
#include "platform/runtime/runtime_error.h"
#include "platform/ui/messagebox.h"
#include "render/documents/F_DOC_KVO.h"
#include "render/documents/clsDocKVO.h"
#include "render/documents/clsGesDocKVO.h"
#include "render/model/B_Impresion.h"
#include "render/model/ClsProcesadorImpresion.h"
#include "render/output/F_OPCIMP.h"

namespace korva {
inline namespace render {

namespace ui = platform::ui;

// Shows the options dialog modally, offering pages 1 to the page count, then prints the chosen
// page numbers by looking each one up in the document's pages. The copies loop is the outer one,
// so two copies of pages 1 and 3 come out as 1, 3, 1, 3. A dialog left without accepting prints
// nothing.
void F_DOC_KVO::Imprimir() {
    F_OPCIMP opciones;
    opciones.objGestorMensajes = mensajes();
    opciones.lngPaginaMin = 1;
    opciones.lngPaginaMax = lngNumeroPaginas();
    opciones.lngPaginaActual = m_lngPagina;
    opciones.strImpresora = strImpresora;
    opciones.colPaginasDocumento = colIndicePaginas();
    opciones.Show(ui::vbModal);
    if (!opciones.booAceptar) {
        opciones.Unload();
        return;
    }
    {
        ui::HourglassCursor reloj;
        if (objManejadorControles) {
            // The state is saved before disabling, because the restore after the try block brings
            // back what was saved here. The handler in between catches standard exceptions, so a
            // failed print still gives the controls back.
            objManejadorControles->GuardarEstadoControles(*this);
            objManejadorControles->DeshabilitarControles(*this);
        }
        try {
            auto doc = objDocKVO();
            auto pi = objPI();
            if (!doc || !pi) platform::raise(platform::err::ObjectVariableNotSet);
            for (int32_t copia = 1; copia <= opciones.lngCopias; ++copia)
                for (auto& p : *opciones.colPaginas) {
                    auto pagina = doc->colPaginas->Item(p.toLong()).toCollection();
                    B_Impresion::ImprimirPaginaMemorizada_Impresora(*pi, doc->colPropiedades.get(),
                                                                    *pagina, opciones.strImpresora,
                                                                    false, strBiblioteca());
                }
        } catch (const std::exception& e) {
            // A platform error carries its own description; other exceptions only have what().
            auto* r = dynamic_cast<const platform::RuntimeError*>(&e);
            ui::MsgBox(r ? r->description() : e.what(), ui::vbOKOnly | ui::vbInformation);
        }
        if (objManejadorControles) objManejadorControles->RecuperarEstadoControles(*this);
    }
    opciones.Unload();
}

// Asks for a target, writes the document through the manager and, only on success, opens the
// written file so that the viewer shows it from its first page.
void F_DOC_KVO::Guardar() {
    ui::FileDialogRequest r;
    r.mode = ui::FileDialogRequest::Save;
    r.initialFolder = strCarpetaGuardar();
    r.filter = "Archivos de impresos (*.kvo)|*.kvo|Todos los archivos (*.*)|*.*";
    r.filterIndex = 1;
    // The dialog does not ask about overwriting, since the question is put below with the
    // manager's own message text.
    r.confirmOverwrite = false;
    auto elegido = ui::FileDialog(r);
    if (!elegido) return;
    const std::string archivo = *elegido;
    if (KVX_FIC::booExisteFichero(archivo) &&
        ui::MsgBox(strMensaje("ARCHIVO_EXISTENTE"), ui::vbYesNo | ui::vbQuestion) != ui::vbYes)
        return;
    // Stored only once the target is settled: a cancelled dialog or a refused overwrite leaves the
    // remembered folder as it was.
    strCarpetaGuardar(KVX_FIC::strExtraerRuta(archivo, true));
    bool guardado = false;
    bool fallo = false;
    {
        ui::HourglassCursor reloj;
        if (objManejadorControles) {
            objManejadorControles->GuardarEstadoControles(*this);
            objManejadorControles->DeshabilitarControles(*this);
        }
        try {
            auto doc = objDocKVO();
            if (!doc || !objGesDoc) platform::raise(platform::err::ObjectVariableNotSet);
            guardado = doc->booGuardar(archivo, *objGesDoc);
        } catch (const std::exception&) {
            // An exception only sets the flag, so the controls are still restored below and the
            // reopening is skipped.
            fallo = true;
        }
        if (objManejadorControles) objManejadorControles->RecuperarEstadoControles(*this);
    }
    if (guardado && !fallo) booAbrirDocumento(archivo, true);
}

}  // namespace render
}  // namespace korva
