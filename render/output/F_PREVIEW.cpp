/*
 * Shows the pages of a document file one at a time, with paging, wheel scrolling and draft
 * printing. The caller sets objPI, strFichero and lngTipoPreview first; Form_Load then adapts the
 * buttons, and PrimeraActivacion reads the page index and loads page 1. Page changes from the
 * buttons, the page box and the page list all go through CargarPagina, which keeps
 * m_lngPaginaActual and colPaginaActual up to date. Draft printing asks for its options in
 * F_OPCIMP and prints pages read from the file. On closing, booImprimir tells the caller which
 * button was used.
 */
#include "render/output/F_PREVIEW.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <functional>

#include "common/clsGesMSG.h"
#include "common/clsManejadorControles.h"
#include "platform/core/convert.h"
#include "platform/fs/files.h"
#include "platform/fs/folders.h"
#include "platform/print/printer.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "render/B_FUN_IMAGEN.h"
#include "render/output/F_LISTA_PAGINAS.h"
#include "render/output/F_OPCIMP.h"
#include "render/output/MovimientoPagina.h"
#include "render/output/PrintProcessorView.h"

namespace korva {
inline namespace render {

namespace ui = platform::ui;
namespace text = platform::text;
using platform::Collection;
using platform::CollectionPtr;

namespace {

constexpr int16_t kEnter = 13;

// The window's own paging buttons.
const VentanaPagina::BotonPaginacion kPaging[] = {
    {6, 3780, "TTT:BUSCAR_PAGINA", "...", "preview_lista.svg"},
    {4, 4230, "TTT:IMPRESION_BORRADOR", "B", "preview_borrador.svg"},
};

// Hands the wheel turns over the page area to the window.
class WheelFilter : public QObject {
public:
    // The filter is a child of the widget it watches, so Qt deletes it together with that widget.
    WheelFilter(QObject* parent, std::function<void(QPoint)> onWheel)
        : QObject(parent), m_onWheel(std::move(onWheel)) {}
    // Returning true consumes the wheel event, so the widget does not handle it as well. Other
    // events pass through unchanged.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Wheel) return false;
        auto* wheel = static_cast<QWheelEvent*>(event);
        QPoint delta = wheel->angleDelta();
        // Shift turns the wheel sideways.
        if ((wheel->modifiers() & Qt::ShiftModifier) && delta.x() == 0)
            delta = QPoint(delta.y(), 0);
        m_onWheel(delta);
        return true;
    }

private:
    std::function<void(QPoint)> m_onWheel;
};

// Twips the page moves for one notch of the wheel, and the margin it keeps to the edges of
// the page area when it is larger than the area.
constexpr double kPasoRueda = 600;
constexpr double kMargenRueda = 300;

}  // namespace

F_PREVIEW::F_PREVIEW() : VentanaPagina("F_PREVIEW", true) {
    setCaption("Previsualización _");
    Move(0, 0, 11565, 8460);

    auto& top = add<ui::PictureBox>("picArriba");
    top.Move(0, 0, 11565, 615);
    auto& sheet = add<ui::Label>("lblNumHoja", -1, &top);
    sheet.Move(60, 120, 1245, 315);
    sheet.setCaption("0");
    platform::silently([&] {
        sheet.setFontName("MS Sans Serif");
        sheet.setFontSize(12);
        sheet.setFontBold(true);
    });
    add<ui::Label>("lblDescripcionHoja", -1, &top).Move(1410, 150, 7005, 315);
    auto& print = add<ui::CommandButton>("cmd", 0, &top);
    print.Move(8580, 60, 1545, 435);
    print.setCaption("OBTENER DECLARACION _");
    platform::silently([&] {
        print.setFontName("Small Fonts");
        print.setFontSize(6.75);
        print.setFontBold(true);
    });
    auto& close = add<ui::CommandButton>("cmd", 1, &top);
    close.Move(10110, 60, 1335, 435);
    close.setCaption("CERRAR _");
    platform::silently([&] {
        close.setFontName("MS Sans Serif");
        close.setFontSize(8.25);
        close.setFontBold(true);
    });
    // Index 0 is the print button and 1 the close button. cmd_Click relies on this to set
    // booImprimir.
    for (int32_t i = 0; i < 2; ++i) control("cmd", i).onClick = [this, i] { cmd_Click(i); };

    CrearFondo(0, 630, 11565, 7245);
    m_picPagina->Move(2550, 1440, 6000, 8000);
    m_picPagina->setVisible(false);
    // The page lies over the background, so both get a filter; with only one, the wheel would go
    // unhandled by the window over the other.
    for (ui::Control* area :
         {static_cast<ui::Control*>(m_picFondo), static_cast<ui::Control*>(m_picPagina)})
        area->widget()->installEventFilter(
            new WheelFilter(area->widget(), [this](QPoint delta) { scrollPage(delta); }));

    auto& bar = add<ui::Frame>("fraBotones");
    bar.Move(3600, 7920, 4695, 495);
    CrearBotonesPaginacion(bar, kPaging);
    m_txtPagina = &add<ui::TextBox>("txtPagina", -1, &bar);
    m_txtPagina->Move(930, 60, 1875, 360);
    m_txtPagina->setText("0 ");
    platform::silently([&] {
        m_txtPagina->setFontName("MS Sans Serif");
        m_txtPagina->setFontSize(9.75);
    });
    m_txtPagina->onGotFocus = [this] { txtPagina_GotFocus(); };
    m_txtPagina->onLostFocus = [this] { txtPagina_LostFocus(); };

    auto& pad = add<ui::PictureBox>("picMover");
    pad.Move(10590, 6900, 915, 915);
    movimiento_pagina::CrearFlechas(*this, pad);

    // The window sees the keys before its controls.
    onKeyDown = [this](int16_t& key, int16_t shift) { Form_KeyDown(key, shift); };
    // This loop has to run after the controls have been created, since one added later would not
    // pass its keys to the window.
    for (ui::Control* c : Controls()) {
        if (c == m_txtPagina) {
            c->onKeyDown = [this](int16_t& key, int16_t shift) {
                Form_KeyDown(key, shift);
                // Form_KeyDown receives the key by reference and may set it to 0 to mark it as
                // used. The page box then ignores it, so one key press does not act twice.
                if (key != 0) txtPagina_KeyDown(key, shift);
            };
        } else {
            c->onKeyDown = [this](int16_t& key, int16_t shift) { Form_KeyDown(key, shift); };
        }
    }
    onMouseUp = [this](int16_t, int16_t, double, double) { Form_MouseUp(); };
}

F_PREVIEW::~F_PREVIEW() = default;

// Looks up a text through objPI, and raises an error if objPI has not been set.
std::string F_PREVIEW::message(const std::string& code) const {
    if (!objPI) platform::raise(platform::err::ObjectVariableNotSet);
    return platform::required(objPI->objGesMensajes()).strMensaje(code);
}

// Resets the state, fits the buttons to the kind of preview and enlarges the window. Reading the
// document is left to PrimeraActivacion.
void F_PREVIEW::Form_Load() {
    platform::Operation op("Form_Load");
    booActivo = true;
    booImprimir = false;
    m_lngPaginaActual = 0;
    objManejadorControles = std::make_unique<clsManejadorControles>();
    op.step([&] {
        // Kind 0 offers print and close, and kind 1 only close. Kind 2 offers obtaining the
        // declaration or cancelling, and hides paging button 4, the draft print.
        switch (lngTipoPreview) {
            case 0:
                control("cmd", 0).setCaption(message("IMPRIMIR"));
                control("cmd", 1).setCaption(message("CERRAR"));
                break;
            case 1:
                control("cmd", 0).setVisible(false);
                control("cmd", 1).setCaption(message("CERRAR"));
                break;
            case 2:
                control("cmd", 0).setCaption(message("OBTENER_DECLARACION"));
                control("cmd", 1).setCaption(message("CANCELAR"));
                control("cmdPaginacion", 4).setVisible(false);
                break;
            default:
                break;
        }
    });
    // The adaptable controls are assigned before the steps below enlarge the window, because
    // Form_Resize hands each resize to this object.
    op.step([&] { AsignarControlesAdaptables(*objManejadorControles); });
    // Gives the page the colour of the area behind it.
    op.step([&] { m_picPagina->setBackColor(m_picFondo->BackColor()); });
    // The whole available screen, also where no window manager maximizes windows.
    op.step([&] {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            setPixelRect(area.x(), area.y(), area.width(), area.height());
        }
        window()->setWindowState(Qt::WindowMaximized);
    });
    booPrimeraActivacion = true;
}

// The steps depend on their order: CargarPagina can show page 1 only after the index has been
// read.
void F_PREVIEW::PrimeraActivacion() {
    platform::Operation op("Form_Activate");
    op.step([&] {
        if (!objPI) platform::raise(platform::err::ObjectVariableNotSet);
        platform::required(objPI->objGesMensajes()).CargarMensajes(*this, "PREVISUALIZACION", true);
    });
    op.step([&] {
        // colPropiedadesDocumento is dereferenced later, both when a page is drawn and when a
        // draft is printed, so it must not be null by then.
        colIndicePaginas =
            B_FUN_IMAGEN::colCargarIndicePaginas(strFichero, colPropiedadesDocumento);
    });
    op.step([&] { CargarPagina(1, true); });
}

void F_PREVIEW::scrollPage(QPoint p_delta) {
    // A page larger than the page area moves under the wheel until its far edge shows,
    // keeping a margin; a page that fits stays where it is.
    platform::silently([&] {
        auto mover = [](double p_dblPosicion, double p_dblPaso, double p_dblVista,
                        double p_dblPagina) {
            // A page that fits with a margin on both sides stays put. This test also guarantees
            // that minimo is below kMargenRueda, which std::clamp needs for its limits to be in
            // order.
            if (p_dblPagina + 2 * kMargenRueda <= p_dblVista || p_dblPaso == 0)
                return p_dblPosicion;
            // minimo is the position at which the far edge stands one margin inside the area. With
            // an area of 7000 and a page of 9000 it is -2300: from 0, three notches lead to -1800
            // and the fourth stops at -2300 instead of -2400.
            const double minimo = p_dblVista - p_dblPagina - kMargenRueda;
            return std::clamp(p_dblPosicion + p_dblPaso, minimo, kMargenRueda);
        };
        // Qt reports 120 units for one notch of an ordinary wheel, so dividing by 120 gives
        // notches. Finer devices send smaller values and move the page by a fraction of the step.
        const double left = mover(m_picPagina->Left(), p_delta.x() / 120.0 * kPasoRueda,
                                  m_picFondo->Width(), m_picPagina->Width());
        const double top = mover(m_picPagina->Top(), p_delta.y() / 120.0 * kPasoRueda,
                                 m_picFondo->Height(), m_picPagina->Height());
        // Positions are assigned only when they change, which avoids needless moves at the limits.
        if (left != m_picPagina->Left()) m_picPagina->setLeft(left);
        if (top != m_picPagina->Top()) m_picPagina->setTop(top);
    });
}

// Loads and draws one page, counted from 1, and updates the navigation. A call that arrives while
// another load is running is dropped, not queued.
void F_PREVIEW::CargarPagina(int32_t p_lngPagina, bool p_booCentrar) {
    if (booCargandoPagina) return;
    // Form_QueryUnload refuses to close while this flag is set. A path that left the method
    // without clearing it would block both later page loads and closing, so do not add an early
    // return below.
    booCargandoPagina = true;
    platform::Operation op("CargarPagina");
    op.step([&] {
        // Forgetting the old page first means that after a failed load ImprimirBorrador finds no
        // current page and does nothing.
        colPaginaActual.reset();
        DeshabilitarNavegacion();
    });
    if (colIndicePaginas) {
        const int32_t count = colIndicePaginas->Count();
        if (p_lngPagina >= 1 && p_lngPagina <= count) {
            // The number is stored and displayed before the page is read, so the page box shows
            // the requested page even if reading it fails.
            m_lngPaginaActual = p_lngPagina;
            op.step([&] { MostrarPaginaActual(); });
            CollectionPtr page;
            op.step([&] {
                page = B_FUN_IMAGEN::colCargarPagina_PorIndice(
                    strFichero, *colIndicePaginas->Item(p_lngPagina).toCollection());
            });
            if (page) {
                op.step([&] {
                    Collection& properties = *page->Item("PROPIEDADES").toCollection();
                    const std::string background =
                        B_FUN_IMAGEN::strPropiedadObjeto(properties, "PREIMPRESO_WMF");
                    control("lblNumHoja")
                        .setCaption(B_FUN_IMAGEN::strPropiedadObjeto(properties, "NUM_HOJA"));
                    control("lblDescripcionHoja")
                        .setCaption(B_FUN_IMAGEN::strPropiedadObjeto(properties, "DESCRIPCION"));
                    bool drawn = false;
                    {
                        // The inner block limits the hourglass to the drawing; the cursor object
                        // is destroyed at its closing brace.
                        ui::HourglassCursor hourglass;
                        drawn = B_FUN_IMAGEN::booCargarImpresoEnPictureBox(
                            *m_picPagina, *colPropiedadesDocumento, background, page.get(), "", "",
                            false);
                    }
                    // colPaginaActual is set only for a page that was really drawn, and draft
                    // printing depends on that.
                    if (drawn) colPaginaActual = page;
                });
            }
            // Runs even when the page could not be read or drawn, so the user can still move on to
            // another page.
            op.step([&] { HabilitarNavegacion(p_lngPagina, count); });
        } else {
            ui::MsgBox("No se puede cargar la página " + std::to_string(p_lngPagina) + ".",
                       ui::vbOKOnly | ui::vbInformation);
        }
        op.step([&] { m_txtPagina->setEnabled(true); });
    }
    op.step([&] { MostrarPagina(p_booCentrar); });
    booCargandoPagina = false;
}

// Writes the position as current and total, for example "3 / 12".
void F_PREVIEW::MostrarPaginaActual() {
    m_txtPagina->setText(std::to_string(m_lngPaginaActual) + " / " + std::to_string(pageCount()));
}

// Turns a paging button into a target page: 0 first, 1 previous, 2 next, 3 last. Button 4 prints a
// draft and 6 opens the page list; both return before the common load at the end.
void F_PREVIEW::cmdPaginacion_Click(int32_t p_intIndex) {
    if (!colIndicePaginas) return;
    platform::Operation op("");
    op.step([&] {
        const int32_t count = colIndicePaginas->Count();
        int32_t target = 0;
        switch (p_intIndex) {
            case 0:
                target = 1;
                break;
            case 1:
                target = m_lngPaginaActual - 1;
                break;
            case 2:
                target = m_lngPaginaActual + 1;
                break;
            case 3:
                target = count;
                break;
            case 4:
                ImprimirBorrador();
                return;
            case 6: {
                F_LISTA_PAGINAS list;
                list.objGesMensajes = objPI ? objPI->objGesMensajes() : nullptr;
                list.lngPaginaSeleccionada = m_lngPaginaActual;
                list.colPaginas = colIndicePaginas;
                list.Show(ui::vbModal);
                // The list's page is loaded only when the list was accepted, so cancelling leaves
                // the view as it was.
                if (list.booAceptar) CargarPagina(list.lngPaginaSeleccionada, false);
                return;
            }
            default:
                return;
        }
        // Next on the last page loads the last page again, and previous on page 1 loads page 1.
        // The inner max keeps the upper limit at 1 or more, since clamp needs ordered limits even
        // for an empty index.
        target = std::clamp(target, 1, std::max(count, 1));
        CargarPagina(target, false);
    });
}

// Asks for the print options, then prints the chosen pages marked as drafts. It does nothing
// unless a page is currently drawn and the index has entries.
void F_PREVIEW::ImprimirBorrador() {
    if (!colPaginaActual || !colIndicePaginas || colIndicePaginas->Count() < 1) return;
    if (!objPI) platform::raise(platform::err::ObjectVariableNotSet);
    F_OPCIMP options;
    options.objGestorMensajes = objPI->objGesMensajes();
    // The options window accepts page numbers only within these bounds, so the numbers it returns
    // are valid positions in colIndicePaginas.
    options.lngPaginaMin = 1;
    options.lngPaginaMax = colIndicePaginas->Count();
    options.lngPaginaActual = m_lngPaginaActual;
    options.strImpresora = strImpresora;
    options.colPaginasDocumento = colIndicePaginas;
    options.Show(ui::vbModal);
    if (!options.booAceptar) return;
    ui::HourglassCursor hourglass;
    // The control states are saved before everything is disabled, so that the restore at the end
    // brings back the earlier states and not the disabled ones.
    objManejadorControles->GuardarEstadoControles(*this);
    objManejadorControles->DeshabilitarControles(*this);
    // The draft goes to the printer chosen for it; the printer in use before stays the one
    // that the document itself prints on.
    std::string previous;
    platform::silently([&] { previous = platform::print::printer().DeviceName(); });
    platform::Operation op("");
    op.step([&] {
        bool stop = false;
        // Copies form the outer loop, so complete sets come out one after another: two copies of
        // pages 1 and 5 print as 1, 5, 1, 5.
        for (int32_t copy = 1; copy <= options.lngCopias && !stop; ++copy) {
            for (auto& number : *options.colPaginas) {
                // Each page is requested from the file again for each copy, and the draft mark is
                // put on that result instead of on colPaginaActual.
                CollectionPtr page = B_FUN_IMAGEN::colCargarPagina_PorIndice(
                    strFichero, *colIndicePaginas->Item(number.toLong()).toCollection());
                // A page that cannot be read ends the whole job, including the remaining copies.
                // Pages already sent are not taken back.
                if (!page) {
                    stop = true;
                    break;
                }
                MarcarBorrador(*page->Item("CAMPOS").toCollection());
                objPI->ImprimirPaginaMemorizada_Impresora(options.strImpresora,
                                                          *colPropiedadesDocumento, *page,
                                                          booMostrarEjemplarNoValido, "");
            }
        }
    });
    platform::silently([&] {
        // An empty name means the earlier printer could not be determined, so no attempt is made
        // to select it again.
        if (!previous.empty() && platform::print::printer().DeviceName() != previous)
            platform::print::selectPrinter(previous);
    });
    objManejadorControles->RecuperarEstadoControles(*this);
}

// Replaces the value of each field that holds the reference with the draft text, changing the
// given fields in place.
void F_PREVIEW::MarcarBorrador(Collection& p_colCampos) {
    // Without this check an empty reference would equal the value of every blank field, and all of
    // them would receive the draft text.
    if (strReferencia.empty()) return;
    const std::string draft = message("BORRADOR");
    for (auto& item : p_colCampos) {
        Collection& field = *item.toCollection();
        // Only the field's value is trimmed and put in upper case. strReferencia is compared as it
        // stands, so it must already be in upper case and without outer spaces to match.
        if (text::UCase(text::Trim(B_FUN_IMAGEN::strPropiedadObjeto(field, "VALOR"))) ==
            strReferencia)
            B_FUN_IMAGEN::strPropiedadObjeto(field, "VALOR", draft);
    }
}

// Acts on Enter alone and leaves other keys to the box.
void F_PREVIEW::txtPagina_KeyDown(int16_t& p_intKeyCode, int16_t) {
    if (p_intKeyCode != kEnter) return;
    platform::silently([&] {
        // Val stops at the first character that is not part of a number, so the user may edit only
        // the front of the displayed text: "5 / 12" gives page 5.
        const int32_t page =
            platform::toLong(platform::roundHalfEven(platform::Val(m_txtPagina->Text())));
        // A number outside the document is ignored here, so typing one does not bring up the
        // message of CargarPagina.
        if (colIndicePaginas && page >= 1 && page <= colIndicePaginas->Count())
            CargarPagina(page, false);
    });
}

// Leaving the box puts the real position back, which discards a number that was typed but not
// confirmed with Enter.
void F_PREVIEW::txtPagina_LostFocus() {
    platform::silently([&] { MostrarPaginaActual(); });
}

// The general resize comes first, because the bar is centred using the width it has afterwards.
void F_PREVIEW::Form_Resize() {
    platform::silently([&] {
        if (objManejadorControles) objManejadorControles->Resize(*this);
        auto& bar = control("fraBotones");
        // In a window 12000 wide, a bar of 4695 starts at 3652.5. If the bar is wider than the
        // window, it starts at 0 and not at a negative position.
        bar.setLeft(std::max(0.0, (Width() - bar.Width()) / 2));
        // The bar never leaves the window's bottom, whatever frame the window has.
        if (bar.Top() + bar.Height() > ScaleHeight())
            bar.setTop(std::max(0.0, ScaleHeight() - bar.Height()));
    });
}

// Both buttons close the window. The caller learns from booImprimir whether printing was asked
// for, as nothing is printed here.
void F_PREVIEW::cmd_Click(int32_t p_intIndex) {
    platform::silently([&] {
        booImprimir = p_intIndex == 0;
        if (objManejadorControles) objManejadorControles->DeshabilitarControles(*this);
        Unload();
    });
}

// A nonzero cancel keeps the window open, so it cannot be unloaded while CargarPagina is still
// using its controls and collections.
void F_PREVIEW::Form_QueryUnload(int32_t& cancel, int32_t) {
    if (booCargandoPagina) cancel = 1;
}

// Drops the document data and the link to objPI. Afterwards the paging buttons do nothing, because
// they check the index first, and message raises an error.
void F_PREVIEW::Liberar() {
    colPaginaActual.reset();
    colIndicePaginas.reset();
    objPI = nullptr;
}

}  // namespace render
}  // namespace korva
