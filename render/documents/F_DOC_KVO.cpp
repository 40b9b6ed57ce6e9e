// The document viewer window: its controls, opening files and showing pages.
#include "render/documents/F_DOC_KVO.h"

#include "common/KVX_FIC.h"
#include "common/KVX_FINI.h"
#include "common/clsGesMSG.h"
#include "common/clsManejadorControles.h"
#include "platform/core/convert.h"
#include "platform/runtime/runtime_error.h"
#include "platform/fs/files.h"
#include "platform/fs/folders.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "platform/ui/toolbar.h"
#include "render/B_FUN_IMAGEN.h"
#include "render/documents/clsDocKVO.h"
#include "render/documents/clsGesDocKVO.h"
#include "render/documents/documentos_comun.h"
#include "render/model/ClsProcesadorImpresion.h"
#include "render/output/F_LISTA_PAGINAS.h"
#include "render/output/MovimientoPagina.h"

namespace korva {
inline namespace render {

namespace ui = platform::ui;
using platform::Collection;
using platform::CollectionPtr;

namespace {

// The toolbar's buttons: key, built-in caption, picture.
struct ToolbarEntry {
    // Also the value Toolbar1_ButtonClick compares, and the ending of the message codes "TLB_" and
    // "TLB_CAP_" in Form_Load; a change here must be made there too.
    const char* key;
    // Stays on the button when there is no message manager to supply a translated one.
    const char* caption;
    const char* picture;
};
const ToolbarEntry kToolbar[] = {
    {"ABRIR", "&Abrir", "visor_abrir.svg"},     {"GUARDAR", "&Guardar", "visor_guardar.svg"},
    {"BUSCAR", "&Buscar", "preview_lista.svg"}, {"IMPRIMIR", "&Imprimir", "impresora.svg"},
    {"SALIR", "&Salir", "visor_salir.svg"},
};

// The window's own paging buttons.
const VentanaPagina::BotonPaginacion kPaging[] = {
    {4, 4230, "TTT:IMPRESION_BORRADOR", "P", "preview_borrador.svg"},
    {6, 3780, "TTT:BUSCAR_PAGINA", "?", "preview_lista.svg"},
};

// Where a folder is not remembered the dialogs start at the root.
const char* const kCarpetaInicial = "/";

std::string picture(const char* name) { return movimiento_pagina::strImagen(name); }

// Halves go to the even neighbour: "2.5" gives 2 and "3.5" gives 4. Callers check the range
// themselves.
int32_t wholeOf(const std::string& s) {
    return static_cast<int32_t>(platform::roundHalfEven(platform::Val(platform::text::Trim(s))));
}

}  // namespace

// Builds the controls in code. Texts that depend on the message manager are filled in later, by
// Form_Load and PrimeraActivacion, because objGesDoc is not set yet at this point.
F_DOC_KVO::F_DOC_KVO() : VentanaPagina("F_DOC_KVO", false) {
    setCaption("Visor de Documento KVO");
    Move(0, 0, 11775, 9450);
    auto& imagenes = add<ui::ImageList>("ImageList1");
    m_toolbar = &add<ui::Toolbar>("Toolbar1");
    m_toolbar->setImageList(&imagenes);
    for (const ToolbarEntry& e : kToolbar) {
        const std::string file = picture(e.picture);
        int32_t image = 0;
        // A picture that is missing or cannot be loaded leaves the index at 0, and the button is
        // still added with its caption.
        if (!file.empty()) platform::silently([&] { image = imagenes.Add(file, e.key); });
        m_toolbar->AddButton(e.key, e.caption, image);
    }
    m_toolbar->onButtonClick = [this](ui::ToolbarButton& b) { Toolbar1_ButtonClick(b.Key()); };
    // The controls below the toolbar are placed from its height, so a different toolbar height
    // moves them together.
    const double debajo = m_toolbar->Height();
    CrearFondo(0, debajo, 11655, 7335);
    m_picPagina->Move(0, 300, 600, 600);
    m_fraBotones = &add<ui::Frame>("fraBotones");
    m_fraBotones->Move(3960, debajo + 7420, 3735, 495);
    CrearBotonesPaginacion(*m_fraBotones, kPaging);
    m_txtPagina = &add<ui::TextBox>("txtPagina", -1, m_fraBotones);
    m_txtPagina->Move(930, 60, 1875, 375);
    m_txtPagina->setAlignment(2);
    m_txtPagina->onGotFocus = [this] { txtPagina_GotFocus(); };
    m_txtPagina->onKeyDown = [this](int16_t& keyCode, int16_t) {
        // 13 is the Enter key. The key code is passed by reference, and setting it to 0 marks the
        // key as used.
        if (keyCode == 13) {
            txtPagina_Enter();
            keyCode = 0;
        }
    };
    m_txtPagina->onLostFocus = [this] { txtPagina_LostFocus(); };
    // The strip of the sheet labels and the save and close buttons is never shown; the
    // toolbar reaches its commands.
    auto& arriba = add<ui::PictureBox>("picArriba");
    arriba.Move(0, 8600, 11565, 615);
    arriba.setVisible(false);
    m_lblNumHoja = &add<ui::Label>("lblNumHoja", -1, &arriba);
    m_lblNumHoja->Move(60, 120, 1500, 300);
    m_lblDescripcionHoja = &add<ui::Label>("lblDescripcionHoja", -1, &arriba);
    m_lblDescripcionHoja->Move(1620, 120, 6800, 300);
    m_lblDescripcionHoja->setCaption("Descripción de la hoja _");
    const double cmdLeft[] = {8580, 10110};
    const double cmdWidth[] = {1545, 1335};
    // Index 0 saves and index 1 closes, as cmd_Click expects. The handler captures i by value,
    // since the loop variable is gone when a click arrives.
    for (int32_t i = 0; i < 2; ++i) {
        auto& b = add<ui::CommandButton>("cmd", i, &arriba);
        b.Move(cmdLeft[i], 60, cmdWidth[i], 435);
        b.onClick = [this, i] { cmd_Click(i); };
    }
    m_picMover = &add<ui::PictureBox>("picMover");
    m_picMover->Move(10680, debajo + 7060, 915, 915);
    movimiento_pagina::CrearFlechas(*this, *m_picMover);
    // Keys that no control of the window took, and a button released over the window itself.
    onKeyDown = [this](int16_t& key, int16_t shift) { Form_KeyDown(key, shift); };
    onMouseUp = [this](int16_t, int16_t, double, double) { Form_MouseUp(); };
}

F_DOC_KVO::~F_DOC_KVO() = default;

// This and the next four accessors read from the document manager each time and keep no copy.
// Without a manager they give null or an empty string, so they may be called before objGesDoc is
// set and after Liberar.
std::shared_ptr<ClsProcesadorImpresion> F_DOC_KVO::objPI() const {
    return objGesDoc ? objGesDoc->objPI : nullptr;
}
std::shared_ptr<clsFTP> F_DOC_KVO::objFTP() const {
    return objGesDoc ? objGesDoc->objFTP : nullptr;
}
std::shared_ptr<platform::db::Database> F_DOC_KVO::objDTB() const {
    return objGesDoc ? objGesDoc->objDTB : nullptr;
}
std::string F_DOC_KVO::strArchivoINI() const { return objGesDoc ? objGesDoc->strArchivoINI : ""; }
std::string F_DOC_KVO::strBiblioteca() const { return objGesDoc ? objGesDoc->strBiblioteca : ""; }

std::shared_ptr<clsDocKVO> F_DOC_KVO::objDocKVO() const {
    // Document numbers start at 1. No collection, or a number outside it, gives null instead of an
    // error from Item, so callers can use this as the test for an open document.
    if (!m_colDocumentos || m_lngDocumento < 1 || m_lngDocumento > m_colDocumentos->Count())
        return nullptr;
    return m_colDocumentos->Item(m_lngDocumento).as<clsDocKVO>();
}

std::shared_ptr<clsGesMSG> F_DOC_KVO::mensajes() const {
    auto pi = objPI();
    return pi ? pi->objGesMensajes() : nullptr;
}

// Without a message manager the code itself is returned, so a control shows "GUARDAR" rather than
// nothing.
std::string F_DOC_KVO::strMensaje(const std::string& p_strCodigo) const {
    auto m = mensajes();
    return m ? m->strMensaje(p_strCodigo) : p_strCodigo;
}

// The remembered folder may have been removed since it was saved, so it is checked on each read
// and replaced by the root when it is not there.
std::string F_DOC_KVO::strCarpetaAbrir() const {
    const std::string c =
        KVX_FINI::strLeerClaveINI(strArchivoINI(), "Opciones", "CarpetaAbrir", "");
    return KVX_FIC::booExisteCarpeta(c) ? c : kCarpetaInicial;
}

void F_DOC_KVO::strCarpetaAbrir(const std::string& p_strCarpeta) {
    // A folder that does not exist is ignored, which keeps the last good value in the INI file.
    if (KVX_FIC::booExisteCarpeta(p_strCarpeta))
        KVX_FINI::EscribirClaveINI(strArchivoINI(), "Opciones", "CarpetaAbrir", p_strCarpeta);
}

// Saving has its own key, so choosing a folder to save in does not move the one the open dialog
// starts from.
std::string F_DOC_KVO::strCarpetaGuardar() const {
    const std::string c =
        KVX_FINI::strLeerClaveINI(strArchivoINI(), "Opciones", "CarpetaGuardar", "");
    return KVX_FIC::booExisteCarpeta(c) ? c : kCarpetaInicial;
}

void F_DOC_KVO::strCarpetaGuardar(const std::string& p_strCarpeta) {
    if (KVX_FIC::booExisteCarpeta(p_strCarpeta))
        KVX_FINI::EscribirClaveINI(strArchivoINI(), "Opciones", "CarpetaGuardar", p_strCarpeta);
}

int32_t F_DOC_KVO::lngNumeroPaginas() const {
    auto d = objDocKVO();
    // Gives 0 both with no open document and with one that has no page collection, so range checks
    // against it fail without a special case.
    return d && d->colPaginas ? d->colPaginas->Count() : 0;
}

// Takes the "PROPIEDADES" entry of each page, in page order, so a position in this list is also
// the page number. With no document the list is empty, not null.
CollectionPtr F_DOC_KVO::colIndicePaginas() const {
    auto indice = Collection::make();
    if (auto d = objDocKVO())
        for (auto& p : *d->colPaginas) indice->Add(p.toCollection()->Item("PROPIEDADES"));
    return indice;
}

void F_DOC_KVO::MostrarNumeroPagina() {
    // Shows for instance "3 / 12".
    m_txtPagina->setText(std::to_string(m_lngPagina) + " / " + std::to_string(lngNumeroPaginas()));
}

// The work is split into steps of one Operation. The control manager comes first because
// AsignarControlesAdaptables, two steps later, dereferences it.
void F_DOC_KVO::Form_Load() {
    platform::Operation op("Form_Load");
    booActivo = true;
    m_lngPagina = 0;
    op.step([&] { objManejadorControles = std::make_unique<clsManejadorControles>(); });
    op.step([&] {
        control("cmd", 0).setCaption(strMensaje("GUARDAR"));
        control("cmd", 1).setCaption(strMensaje("CERRAR"));
    });
    op.step([&] { AsignarControlesAdaptables(*objManejadorControles); });
    op.step([&] { m_picPagina->setBackColor(m_picFondo->BackColor()); });
    op.step([&] {
        // Without messages strMensaje would return raw codes such as "TLB_ABRIR"; leaving here
        // keeps the built-in captions.
        if (!mensajes()) return;
        for (int32_t i = 1; i <= m_toolbar->ButtonCount(); ++i) {
            auto& b = m_toolbar->Button(i);
            // A button without a key has no message code of its own.
            if (b.Key().empty()) continue;
            b.setToolTipText(strMensaje("TLB_" + b.Key()));
            b.setCaption(strMensaje("TLB_CAP_" + b.Key()));
        }
    });
    booPrimeraActivacion = true;
}

void F_DOC_KVO::PrimeraActivacion() {
    platform::Operation op("Form_Activate");
    op.step([&] {
        if (auto m = mensajes()) {
            setCaption(m->strMensaje("VISOR_IMPRESOS"));
            for (auto* c : Controls()) {
                const std::string tip = c->ToolTipText();
                // Tooltips are created as "TTT:" plus a message code: "TTT:BUSCAR_PAGINA" becomes
                // the text of message "BUSCAR_PAGINA". Other tooltips are left as they are.
                if (tip.rfind("TTT:", 0) == 0) c->setToolTipText(m->strMensaje(tip.substr(4)));
            }
        }
    });
    CargarPagina(1, true);
}

void F_DOC_KVO::Form_Resize() {
    // The manager is created in Form_Load, so a resize that comes earlier only centres the paging
    // buttons.
    if (objManejadorControles) objManejadorControles->Resize(*this);
    // With a width of 11655 and the frame at 3735 this gives 3960, the position set in the
    // constructor. In a window narrower than the frame the result is negative, and 0 is used to
    // keep the left buttons visible.
    const double left = (ScaleWidth() - m_fraBotones->Width()) / 2;
    m_fraBotones->setLeft(left < 0 ? 0 : left);
}

// Drops the window's references to the documents, the current page and the manager. Afterwards
// objDocKVO gives null and the page count is 0.
void F_DOC_KVO::Liberar() {
    m_colDocumentos.reset();
    m_colPagina.reset();
    objGesDoc = nullptr;
}

// An empty name opens the file dialog. The new documents replace the current ones only after
// loading and choosing have succeeded, so a cancelled dialog, a failed load or a bad number
// returns false and leaves the open document in place.
bool F_DOC_KVO::booAbrirDocumento(const std::string& p_strArchivo, bool p_booMostrar) {
    try {
        std::string archivo = p_strArchivo;
        if (archivo.empty()) {
            ui::FileDialogRequest r;
            r.mode = ui::FileDialogRequest::Open;
            r.initialFolder = strCarpetaAbrir();
            r.filter = "Impresos (*.kvo)|*.kvo|Todos los archivos (*.*)|*.*";
            r.filterIndex = 1;
            auto elegido = ui::FileDialog(r);
            if (!elegido) return false;
            archivo = *elegido;
        }
        // Done before loading, so the next dialog starts in this folder even if the file turns out
        // to be unreadable.
        strCarpetaAbrir(KVX_FIC::strExtraerRuta(archivo, true));
        CollectionPtr documentos;
        bool cargado;
        {
            // The inner block ends the hourglass before the question about the document number is
            // shown.
            ui::HourglassCursor reloj;
            if (p_booMostrar && objManejadorControles) {
                // The state has to be saved before the controls are disabled;
                // RecuperarEstadoControles then brings back what each one had, including those
                // that were already disabled.
                objManejadorControles->GuardarEstadoControles(*this);
                objManejadorControles->DeshabilitarControles(*this);
            }
            if (!objGesDoc) platform::raise(platform::err::ObjectVariableNotSet);
            cargado = objGesDoc->booCargar(archivo, documentos);
            if (!cargado) documentos::inform(strMensaje("ERROR_CARGA") + "\r\n" + archivo);
            if (p_booMostrar && objManejadorControles)
                objManejadorControles->RecuperarEstadoControles(*this);
        }
        if (!cargado) return false;
        // A successful load may still leave the collection null or empty; both count as no
        // documents.
        const int32_t n = documentos ? documentos->Count() : 0;
        int32_t elegido = 1;
        if (n == 0) {
            documentos::inform("No se pudo cargar ningún documento del archivo.");
            return false;
        }
        if (n > 1) {
            auto respuesta = ui::InputBoxEx(
                "El archivo contiene " + std::to_string(n) +
                    " documentos.\r\nIndique el número del documento que desea visualizar (1-" +
                    std::to_string(n) + ")",
                "Abrir Documento");
            if (!respuesta) return false;
            // With 3 documents, "2" is accepted, while "0" and "4" end the opening without a
            // message.
            elegido = wholeOf(*respuesta);
            if (elegido < 1 || elegido > n) return false;
        }
        // The collection and the number belong together: objDocKVO on the next lines uses both, so
        // they are set before it is called.
        m_colDocumentos = documentos;
        m_lngDocumento = elegido;
        objDocKVO()->strArchivo = archivo;
        if (p_booMostrar) CargarPagina(1, true);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void F_DOC_KVO::CargarPagina(int32_t p_lngPagina, bool p_booPosicionar) {
    // A call that arrives while a page is still loading is dropped, not queued. The flag is
    // cleared on the last line, so a new early return in between would block paging for good.
    if (booCargandoPagina) return;
    booCargandoPagina = true;
    platform::Operation op("CargarPagina");
    bool ok = true;
    op.step([&] {
        auto d = objDocKVO();
        setCaption(platform::required(d).strArchivo);
    });
    // Forgotten first, so that a page that fails to load does not leave the previous one
    // registered as current.
    m_colPagina.reset();
    DeshabilitarNavegacion();
    const int32_t total = lngNumeroPaginas();
    // Pages count from 1. An out-of-range number leaves m_lngPagina as it was, and navigation is
    // enabled again only in this branch.
    if (p_lngPagina >= 1 && p_lngPagina <= total) {
        m_lngPagina = p_lngPagina;
        MostrarNumeroPagina();
        CollectionPtr pagina;
        op.step([&] {
            auto d = objDocKVO();
            pagina = d->colPaginas->Item(p_lngPagina).toCollection();
            Collection& props = *pagina->Item("PROPIEDADES").toCollection();
            m_lblNumHoja->setCaption(B_FUN_IMAGEN::strPropiedadObjeto(props, "NUM_HOJA"));
            m_lblDescripcionHoja->setCaption(
                B_FUN_IMAGEN::strPropiedadObjeto(props, "DESCRIPCION"));
            ui::HourglassCursor reloj;
            // Stands in for a document without properties, since the drawing function is given a
            // collection by reference.
            Collection vacia;
            ok = B_FUN_IMAGEN::booCargarImpresoEnPictureBox(
                *m_picPagina, d->colPropiedades ? *d->colPropiedades : vacia, "", pagina.get(),
                strBiblioteca(), "", false);
        });
        // Drawing can fail in two ways, a false result or a failed step; either one leaves
        // m_colPagina empty although the page number has already moved.
        if (ok && op.ok()) m_colPagina = pagina;
        HabilitarNavegacion(p_lngPagina, total);
    } else {
        documentos::inform("No se puede cargar la página " + std::to_string(p_lngPagina) + ".");
    }
    // Enabled in both branches, so another page number can still be typed after one that could not
    // be loaded.
    m_txtPagina->setEnabled(true);
    MostrarPagina(p_booPosicionar);
    booCargandoPagina = false;
}

// Handles the paging buttons by index: 4 prints, 6 opens the page list, 0 goes to the first page,
// 1 back, 2 forward, and the rest to the last page.
void F_DOC_KVO::cmdPaginacion_Click(int32_t p_intIndex) {
    try {
        if (p_intIndex == 4) return Imprimir();
        if (p_intIndex == 6) return ListaPaginas();
        const int32_t total = lngNumeroPaginas();
        int32_t destino = p_intIndex == 0   ? 1
                          : p_intIndex == 1 ? m_lngPagina - 1
                          : p_intIndex == 2 ? m_lngPagina + 1
                                            : total;
        // The upper limit is applied first. On page 1 "back" gives 0 and becomes 1; with no pages
        // the result is also 1, and CargarPagina then reports that it cannot be loaded.
        if (destino > total) destino = total;
        if (destino < 1) destino = 1;
        CargarPagina(destino, false);
    } catch (const std::exception& e) {
        auto* r = dynamic_cast<const platform::RuntimeError*>(&e);
        documentos::inform(r ? r->description() : e.what());
    }
}

void F_DOC_KVO::txtPagina_Enter() {
    const int32_t n = wholeOf(m_txtPagina->Text());
    // A number outside the document is ignored without a message; the typed text stays until the
    // box loses the focus.
    if (n >= 1 && n <= lngNumeroPaginas()) CargarPagina(n, false);
}

// Discards whatever was typed and not confirmed, so the box again shows the page really in use.
void F_DOC_KVO::txtPagina_LostFocus() { MostrarNumeroPagina(); }

void F_DOC_KVO::ListaPaginas() {
    F_LISTA_PAGINAS lista;
    lista.objGesMensajes = mensajes();
    lista.lngPaginaSeleccionada = m_lngPagina;
    lista.colPaginas = colIndicePaginas();
    lista.strTituloAlternativo = strMensaje("SELECCIONAR_PAG");
    // The modal call returns once the list is closed, so the choice can be read on the next line.
    // It has to be read before Unload.
    lista.Show(ui::vbModal);
    if (lista.booAceptar) CargarPagina(lista.lngPaginaSeleccionada, false);
    lista.Unload();
}

void F_DOC_KVO::Toolbar1_ButtonClick(const std::string& p_strClave) {
    platform::Operation op("Toolbar1_ButtonClick");
    // The toolbar has no commands of its own beyond opening: the other keys go to the same
    // handlers as the hidden buttons and the paging buttons, so both routes behave alike.
    op.step([&] {
        if (p_strClave == "ABRIR") booAbrirDocumento("", true);
        if (p_strClave == "GUARDAR") cmd_Click(0);
        if (p_strClave == "SALIR") cmd_Click(1);
        if (p_strClave == "BUSCAR") cmdPaginacion_Click(6);
        if (p_strClave == "IMPRIMIR") cmdPaginacion_Click(4);
    });
}

void F_DOC_KVO::cmd_Click(int32_t p_intIndex) {
    if (p_intIndex == 0) return Guardar();
    // Controls are disabled before unloading so that they take no further clicks while the window
    // closes.
    if (objManejadorControles) objManejadorControles->DeshabilitarControles(*this);
    Unload();
}

}  // namespace render
}  // namespace korva
