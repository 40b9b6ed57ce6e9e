/*
 * Builds the page list window, fills it and hands the choice back through public fields. The
 * caller sets the fields before showing the window: Form_Load reads the mode, message table and
 * title, and the first Form_Activate reads the pages and the row to preselect. Accepting goes
 * through cmd_Click, which stores the result, sets booAceptar and unloads. Form_Unload frees the
 * two helper objects but leaves the result fields alone, so they can be read after the window has
 * closed.
 */
#include "render/output/F_LISTA_PAGINAS.h"

#include "common/clsGesMSG.h"
#include "common/clsListView.h"
#include "common/clsManejadorControles.h"
#include "platform/ui/controls.h"
#include "platform/ui/listview.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "render/B_FUN_IMAGEN.h"

namespace korva {
inline namespace render {

namespace ui = platform::ui;
using platform::Collection;

F_LISTA_PAGINAS::F_LISTA_PAGINAS() : Form("F_LISTA_PAGINAS") {
    setCaption("Páginas del documento _");
    Move(0, 0, 6600, 5400);
    m_lvPaginas = &add<ui::ListView>("lvPaginas");
    m_lvPaginas->Move(120, 120, 6120, 4140);
    const char* const captions[] = {"&Aceptar _", "&Cancelar _"};
    const char* const tags[] = {"MSG:ACEPTAR_BOTON", "MSG:CANCELAR_BOTON"};
    for (int32_t i = 0; i < 2; ++i) {
        auto& button = add<ui::CommandButton>("cmd", i);
        // The second button starts at 3480 + 1440 = 4920 and ends at 6240, in line with the right
        // edge of the list (120 + 6120).
        button.Move(3480 + i * 1440, 4440, 1320, 405);
        button.setCaption(captions[i]);
        button.setTag(tags[i]);
        // The index is captured by value, since the loop variable is gone by the time a button is
        // clicked.
        button.onClick = [this, i] { cmd_Click(i); };
    }
    // Enter now acts as a click on accept and Escape as a click on cancel.
    static_cast<ui::CommandButton&>(control("cmd", 0)).setDefault(true);
    static_cast<ui::CommandButton&>(control("cmd", 1)).setCancel(true);
    m_lvPaginas->onDblClick = [this] { lvPaginas_DblClick(); };
}

// Defined here because the header only declares the classes held by its unique_ptr members, and
// destroying those needs the complete types.
F_LISTA_PAGINAS::~F_LISTA_PAGINAS() = default;

void F_LISTA_PAGINAS::Form_Load() {
    platform::Operation op("Form_Load");
    op.step([&] {
        objManejadorControles = std::make_unique<clsManejadorControles>();
        objManejadorControles->InicializarFormularioNormal(*this);
        objManejadorControles->AsignarControlAdaptable(*m_lvPaginas, true, true, false, false, 1,
                                                       1);
        for (int32_t i = 0; i < 2; ++i)
            objManejadorControles->AsignarControlAdaptable(control("cmd", i), false, false, true,
                                                           true, 1, 1);
    });
    op.step([&] {
        objListView = std::make_unique<clsListView>();
        objListView->Conectar(*m_lvPaginas, true, false, true);
    });
    op.step([&] {
        clsGesMSG& messages = platform::required(objGesMensajes);
        objListView->booAgregarColumna(messages.strMensaje("POS"), 800, 1, true, 0, "");
        objListView->booAgregarColumna(messages.strMensaje("PAG"), 800, 2, true, 0, "");
        // The description takes what the two 800 columns leave, less 400: with the list at 6120
        // that is 4120.
        objListView->booAgregarColumna(messages.strMensaje("DESCRIPCION"),
                                       static_cast<int32_t>(m_lvPaginas->Width()) - 2000, -1, true,
                                       0, "");
    });
    // The mode is applied once, at load; setting booModoSeleccion later would not add the
    // checkboxes.
    op.step([&] { m_lvPaginas->setCheckboxes(booModoSeleccion); });
    op.step([&] {
        platform::required(objGesMensajes).CargarMensajes(*this, "TITULO_LISTA_PAGINAS", true);
    });
    // Must follow CargarMensajes, which sets the window's standard title, so that a title given by
    // the caller wins.
    op.step([&] {
        if (!strTituloAlternativo.empty()) setCaption(strTituloAlternativo);
    });
    booPrimeraActivacion = true;
}

// A window can be activated many times. The flag lets the first activation alone fill the list,
// because a refill would clear the user's selection and ticks.
void F_LISTA_PAGINAS::Form_Activate() {
    if (!booPrimeraActivacion) return;
    booPrimeraActivacion = false;
    CargarPaginas();
}

void F_LISTA_PAGINAS::CargarPaginas() {
    platform::Operation op("CargarPaginas");
    ui::HourglassCursor hourglass;
    op.step([&] { objListView->Clear(); });
    // A null page index simply leaves the list empty.
    if (colPaginas) {
        int32_t position = 0;
        for (auto& item : *colPaginas) {
            ++position;
            op.step([&] {
                Collection& page = *item.toCollection();
                Collection row;
                // Positions count from 1 in page index order, so a chosen row number is also the
                // page's place in colPaginas.
                row.Add(std::to_string(position));
                row.Add(B_FUN_IMAGEN::strPropiedadObjeto(page, "NUM_HOJA"));
                row.Add(B_FUN_IMAGEN::strPropiedadObjeto(page, "DESCRIPCION"));
                objListView->booAgregarFila(row);
            });
        }
    }
    if (!booModoSeleccion)
        op.step([&] {
            const int32_t rows = m_lvPaginas->ListItemCount();
            int32_t row = lngPaginaSeleccionada;
            // Zero means no page was asked for and falls back on the first row. With 5 rows, 0
            // selects row 1, 3 selects row 3, and 9 is out of range and selects nothing.
            if (row == 0 && rows > 0) row = 1;
            if (row >= 1 && row <= rows) objListView->SeleccionarFila(row);
        });
}

void F_LISTA_PAGINAS::showMessage(const std::string& code) {
    std::string text;
    // Without a message table the box still appears, with empty text.
    if (objGesMensajes) text = objGesMensajes->strMensaje(code);
    ui::MsgBox(text, ui::vbOKOnly | ui::vbInformation);
}

void F_LISTA_PAGINAS::cmd_Click(int32_t p_intIndex) {
    // Cleared first, so that cancelling or a refused accept leaves it false; it turns true just
    // before the window unloads.
    booAceptar = false;
    platform::Operation op("");
    op.step([&] {
        if (p_intIndex == 1) {
            Unload();
            return;
        }
        if (p_intIndex != 0) return;
        if (booModoSeleccion) {
            // Rows are visited from the top, so the numbers come out ascending whatever the order
            // of ticking. With no ticks the stored collection is empty, not null, and the window
            // stays open.
            auto ticked = Collection::make();
            for (int32_t row = 1; row <= m_lvPaginas->ListItemCount(); ++row)
                if (m_lvPaginas->ListItems(row).Checked()) ticked->Add(row);
            colPaginasSeleccionadas = ticked;
            if (ticked->Count() == 0) {
                showMessage("DEBE_SELECCIONAR_PAGINAS");
                return;
            }
        } else {
            // Read before Unload, which destroys objListView. If no row is selected,
            // lngPaginaSeleccionada keeps the value it had.
            const int32_t row = objListView ? objListView->lngElementoSeleccionado() : 0;
            if (row == 0) {
                showMessage("DEBE_SELECCIONAR_PAGINA");
                return;
            }
            lngPaginaSeleccionada = row;
        }
        booAceptar = true;
        Unload();
    });
}

void F_LISTA_PAGINAS::lvPaginas_DblClick() {
    // Without a selected row a double click does nothing, sparing the user the message. In
    // selection mode it still goes through the check for ticked pages.
    if (objListView && objListView->lngElementoSeleccionado() > 0) cmd_Click(0);
}

void F_LISTA_PAGINAS::Form_Resize() {
    // The helper exists only from load to unload, so a resize outside that span is ignored.
    if (objManejadorControles) objManejadorControles->Resize(*this);
}

void F_LISTA_PAGINAS::Form_Unload(int32_t&) {
    objListView.reset();
    objManejadorControles.reset();
}

}  // namespace render
}  // namespace korva
