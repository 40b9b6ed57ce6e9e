/*
 * Builds the draft-print options window and turns what the user enters into a page list, a printer
 * name and a copy count. The caller fills the page bounds, the current page, the document's page
 * index and the message source before showing the window, because Form_Load already reads some of
 * them. Accept runs cmd_Click, which collects the pages of the chosen option in colPaginas. Typed
 * ranges go through booAgregarIntervalo, booValidarPagina and AgregarPaginas. The results count
 * only when booAceptar is true, which is set just before the window unloads.
 */
#include "render/output/F_OPCIMP.h"

#include <algorithm>

#include "common/KVX_STR.h"
#include "common/clsGesMSG.h"
#include "platform/core/convert.h"
#include "platform/print/printer.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "render/output/F_LISTA_PAGINAS.h"

namespace korva {
inline namespace render {

namespace ui = platform::ui;
namespace text = platform::text;
using platform::Collection;

namespace {
// Selects from position 0 over the full text length, so that typing into a box that has just
// received the focus replaces its old value.
void selectWhole(ui::TextBox& box) {
    platform::silently([&] {
        box.setSelStart(0);
        box.setSelLength(text::Len(box.Text()));
    });
}

// Reads the number with Val and rounds halves to the even neighbour: "2.5" gives 2, "3.5" gives 4
// and "7 copias" gives 7. Callers check or clamp the range themselves.
int32_t wholeOf(const std::string& value) {
    return platform::toLong(platform::roundHalfEven(platform::Val(value)));
}
}  // namespace

F_OPCIMP::F_OPCIMP() : Form("F_OPCIMP", ui::FormOptions{false, ui::vbFixedDialog}) {
    // The texts set in this constructor are provisional. Form_Load passes the window to
    // CargarMensajes, after which the caption reads differently.
    setCaption("Opciones de impresión de BORRADORES _");
    Move(0, 0, 6900, 4500);
    auto& fra = add<ui::Frame>("fra");
    fra.Move(120, 60, 6600, 3300);
    const char* const options[] = {"Imprimir BORRADOR de  la página actual _",
                                   "Imprimir BORRADORES de todas las páginas _",
                                   "Imprimir BORRADORES de las páginas seleccionadas. _"};
    const char* const optionTags[] = {"MSG:BORRADOR_PAGINA", "MSG:BORRADOR_TODAS",
                                      "MSG:BORRADOR_SELECCION"};
    // The control index i is also the meaning of the option: lngOpcionSeleccionada returns i + 1,
    // and cmd_Click switches on that value. Reordering the captions means reordering those cases.
    for (int32_t i = 0; i < 3; ++i) {
        auto& option = add<ui::OptionButton>("optOpciones", i, &fra);
        option.Move(120, 240 + i * 360, 6240, 315);
        option.setCaption(options[i]);
        option.setTag(optionTags[i]);
        option.onClick = [this, i] { optOpciones_Click(i); };
    }
    auto& rangeLabel = add<ui::Label>("lblRango", -1, &fra);
    rangeLabel.Move(480, 1320, 5880, 255);
    rangeLabel.setCaption("Indique las páginas y los rangos separados por comas  p.e: 1, 5, 4-8 _");
    rangeLabel.setTag("MSG:RANGO");
    // The range label, box and button start disabled because the first option is preselected
    // below. optOpciones_Click enables the three together.
    rangeLabel.setEnabled(false);
    m_txtRango = &add<ui::TextBox>("txtRango", -1, &fra);
    m_txtRango->Move(480, 1620, 5280, 315);
    m_txtRango->setEnabled(false);
    m_txtRango->onGotFocus = [this] { selectWhole(*m_txtRango); };
    auto& rangeButton = add<ui::CommandButton>("cmdRango", -1, &fra);
    rangeButton.Move(5880, 1590, 435, 375);
    rangeButton.setCaption("...");
    rangeButton.setToolTipText("TTT:SELECCION_LISTA");
    rangeButton.setEnabled(false);
    rangeButton.onClick = [this] { cmdRango_Click(); };
    auto& printerLabel = add<ui::Label>("lbl", 1, &fra);
    printerLabel.Move(120, 2160, 1800, 255);
    printerLabel.setCaption("Impresora _");
    printerLabel.setTag("MSG:IMPRESORA");
    m_cboImpresoras = &add<ui::ComboBox>("cboImpresoras", -1, &fra);
    m_cboImpresoras->Move(1980, 2130, 4380, 315);
    m_cboImpresoras->setStyle(ui::vbComboDropdownList);  // an installed printer, never a typed name
    auto& copiesLabel = add<ui::Label>("lbl", 0, &fra);
    copiesLabel.Move(120, 2700, 1800, 255);
    copiesLabel.setCaption("Número de copias _");
    copiesLabel.setTag("MSG:NUM_COPIAS");
    m_txtCopias = &add<ui::TextBox>("txtCopias", -1, &fra);
    m_txtCopias->Move(1980, 2670, 735, 315);
    m_txtCopias->setText("1");
    m_txtCopias->onGotFocus = [this] { selectWhole(*m_txtCopias); };
    const char* const buttons[] = {"&Aceptar _", "&Cancelar _"};
    const char* const buttonTags[] = {"MSG:ACEPTAR_BOTON", "MSG:CANCELAR_BOTON"};
    for (int32_t i = 0; i < 2; ++i) {
        auto& button = add<ui::CommandButton>("cmd", i);
        button.Move(3960 + i * 1440, 3540, 1320, 405);
        button.setCaption(buttons[i]);
        button.setTag(buttonTags[i]);
        button.onClick = [this, i] { cmd_Click(i); };
    }
    static_cast<ui::CommandButton&>(control("cmd", 0)).setDefault(true);
    static_cast<ui::CommandButton&>(control("cmd", 1)).setCancel(true);
    control("optOpciones", 0).setValue(true);
}

F_OPCIMP::~F_OPCIMP() = default;

// Accept stays disabled until both the printer list and the page bounds have been checked, so a
// load that stops halfway cannot be accepted.
void F_OPCIMP::Form_Load() {
    platform::Operation op("Form_Load");
    op.step([&] {
        // AgregarPaginas dereferences colPaginas, so it has to point to a collection from here on,
        // even an empty one.
        colPaginas = Collection::make();
        booImpresoraCargada = false;
        booPaginasCorrectas = false;
        control("cmd", 0).setEnabled(false);
    });
    op.step([&] {
        platform::required(objGestorMensajes)
            .CargarMensajes(*this, "TITULO_OPCIONES_IMPRESION", true);
    });
    op.step([&] { CargarImpresoras(); });
    op.step([&] {
        // Bounds such as 0 to 3 or 3 to 2 keep Accept disabled, since pages are counted from 1 and
        // the interval must not be empty.
        if (lngPaginaMin > 0 && lngPaginaMax >= lngPaginaMin) booPaginasCorrectas = true;
        updateAccept();
    });
}

void F_OPCIMP::updateAccept() {
    control("cmd", 0).setEnabled(booImpresoraCargada && booPaginasCorrectas);
}

// Fills the combo and selects the requested printer, comparing names without regard to case or
// outer spaces. An empty strImpresora is first replaced by the current printer's name. If no name
// matches, the first printer is taken; with no printers the flag stays false and Accept remains
// disabled.
void F_OPCIMP::CargarImpresoras() {
    booImpresoraCargada = false;
    int32_t chosen = 0;
    platform::silently([&] {
        const std::vector<std::string> names = platform::print::printerNames();
        if (names.empty()) return;
        if (strImpresora.empty()) strImpresora = platform::print::printer().DeviceName();
        const std::string wanted = text::UCase(text::Trim(strImpresora));
        for (const std::string& name : names) {
            m_cboImpresoras->AddItem(name);
            // chosen holds a position counted from 1, with 0 for no match, and the first match
            // wins. For "  color " against "Láser Planta 1" and "Color", it becomes 2, so list
            // index 1 is selected below.
            if (chosen == 0 && text::UCase(text::Trim(name)) == wanted)
                chosen = m_cboImpresoras->ListCount();
        }
    });
    platform::silently([&] {
        if (chosen == 0 && m_cboImpresoras->ListCount() > 0) chosen = 1;
        if (chosen >= 1 && chosen <= m_cboImpresoras->ListCount()) {
            m_cboImpresoras->setListIndex(chosen - 1);
            booImpresoraCargada = true;
        }
    });
}

void F_OPCIMP::optOpciones_Click(int32_t) {
    platform::silently([&] {
        const bool range = control("optOpciones", 2).Value().toBool();
        m_txtRango->setEnabled(range);
        control("lblRango").setEnabled(range);
        control("cmdRango").setEnabled(range);
    });
}

// Returns 1 to 3 for the option that is on, or 0 when none is.
int32_t F_OPCIMP::lngOpcionSeleccionada() {
    for (int32_t i = 0; i < 3; ++i)
        if (control("optOpciones", i).Value().toBool()) return i + 1;
    return 0;
}

void F_OPCIMP::cmd_Click(int32_t p_intIndex) {
    // The previous result is dropped before the button is examined, so cancelling leaves an empty
    // page list and booAceptar false.
    colPaginas = Collection::make();
    booAceptar = false;
    platform::Operation op("cmd_Click");
    op.step([&] {
        if (p_intIndex == 1) {
            Unload();
            return;
        }
        if (p_intIndex != 0) return;
        switch (lngOpcionSeleccionada()) {
            case 1:
                AgregarPaginas(lngPaginaActual, lngPaginaActual);
                break;
            case 2:
                AgregarPaginas(lngPaginaMin, lngPaginaMax);
                break;
            case 3:
                // A refused range shows the message and returns without unloading, so the user can
                // correct the text. colPaginas may then still hold pages that were added before
                // the bad part.
                if (!booAgregarIntervalo(m_txtRango->Text())) {
                    ui::MsgBox(
                        platform::required(objGestorMensajes).strMensaje("ERROR_RANGO_IMPRESION"),
                        ui::vbOKOnly | ui::vbInformation);
                    return;
                }
                break;
            default:
                break;
        }
        const std::string printer = m_cboImpresoras->Text();
        // A copy count outside 1..99 (a slip of the keyboard) is brought inside it.
        const int32_t copies = std::clamp(wholeOf(m_txtCopias->Text()), 1, kMaxCopias);
        // The choices are copied into fields before Unload, so the caller can read them without
        // touching the controls.
        strImpresora = printer;
        lngCopias = copies;
        booAceptar = true;
        Unload();
    });
}

// Splits the text at commas and handles the parts from left to right, which keeps the typed order
// and repeats: "1, 5, 4-8" gives 1, 5, 4, 5, 6, 7, 8. One bad part refuses the whole text.
bool F_OPCIMP::booAgregarIntervalo(const std::string& p_strRango) {
    platform::Operation op("booAgregarIntervalo");
    bool error = false;
    op.step([&] {
        colPaginas = Collection::make();
        Collection parts;
        KVX_STR::DescomponerCadena(p_strRango, ",", parts, 0, true, false);
        while (parts.Count() > 0 && !error) {
            const std::string part = parts.Item(1).toString();
            parts.Remove(1);
            // A hyphen makes the part an interval, so "-4" is refused instead of being read as a
            // negative number.
            if (part.find('-') != std::string::npos) {
                Collection ends;
                KVX_STR::DescomponerCadena(part, "-", ends, 0, true, false);
                if (ends.Count() != 2) {
                    error = true;
                    break;
                }
                int32_t first = 0, last = 0;
                if (!booValidarPagina(ends.Item(1).toString(), first)) error = true;
                if (!booValidarPagina(ends.Item(2).toString(), last)) error = true;
                // A reversed interval such as "8-4" is refused, not turned round, while "3-3" is
                // valid and gives one page.
                if (last < first) error = true;
                if (!error) AgregarPaginas(first, last);
            } else {
                int32_t page = 0;
                if (!booValidarPagina(part, page))
                    error = true;
                else
                    AgregarPaginas(page, page);
            }
        }
        // A text that yields no page counts as an error, which is how an empty box is refused.
        if (colPaginas->Count() == 0) error = true;
    });
    return op.ok() && !error;
}

// Sets p_lngPagina to 0 on refusal, so the caller must test the return value before using it.
bool F_OPCIMP::booValidarPagina(const std::string& p_strPagina, int32_t& p_lngPagina) {
    p_lngPagina = 0;
    if (!platform::isNumericText(p_strPagina)) return false;
    const int32_t page = wholeOf(text::Trim(p_strPagina));
    // The bounds are checked after rounding: with a maximum of 12, "12.5" becomes 12 and passes,
    // while "12.6" becomes 13 and fails.
    if (page < lngPaginaMin || page > lngPaginaMax) return false;
    p_lngPagina = page;
    return true;
}

// Appends the interval to colPaginas and skips pages outside the document bounds. A current page
// of 7 in a document of 4 pages therefore adds nothing.
void F_OPCIMP::AgregarPaginas(int32_t p_lngDesde, int32_t p_lngHasta) {
    platform::silently([&] {
        if (p_lngHasta < p_lngDesde) return;
        for (int32_t page = p_lngDesde; page <= p_lngHasta; ++page)
            if (page >= lngPaginaMin && page <= lngPaginaMax) colPaginas->Add(page);
    });
}

void F_OPCIMP::cmdRango_Click() {
    platform::Operation op("");
    op.step([&] {
        // The list needs its messages, pages and selection mode before Show, and its result can be
        // read afterwards because the modal call returns once it closes.
        F_LISTA_PAGINAS list;
        list.objGesMensajes = objGestorMensajes;
        list.colPaginas = colPaginasDocumento;
        list.booModoSeleccion = true;
        list.Show(ui::vbModal);
        if (list.booAceptar && list.colPaginasSeleccionadas) {
            std::string joined;
            for (auto& page : *list.colPaginasSeleccionadas)
                joined += (joined.empty() ? "" : ", ") + page.toString();
            // The picked pages replace the typed text, for example "2, 3, 7". They are parsed and
            // checked only when cmd_Click accepts the window, the same as typed text.
            m_txtRango->setText(joined);
        }
    });
}

}  // namespace render
}  // namespace korva
