/*
 * Offers codes and descriptions in a two-column grid and hands back the chosen line. The caller
 * fills the public fields and Lista before the window loads; Form_Load then picks the language,
 * sizes and fills the grid, sorts it by code and registers the controls for resizing. Accepting or
 * double-clicking goes through cmd_Click, which copies the selected row into strCodigo and
 * strDescripcion and unloads. opt_Click and grdLista_SelChange share m_booSeleccionando, so that
 * moving the selection in code does not set off the handler again.
 */
#include "screens/F_LISTA.h"

#include <QFontMetrics>
#include <QWidget>

#include "common/clsManejadorControles.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace screens {

namespace ui = platform::ui;
namespace text = platform::text;

namespace {
// strColumna is the key under which a row keeps its description in that language; the other
// members are captions.
struct TextosIdioma {
    const char* strColumna;
    const char* strAceptar;
    const char* strCancelar;
    const char* strOrdenCodigo;
    const char* strOrdenDescripcion;
};
constexpr TextosIdioma kEuskera = {"DES_EUS", "&Onartu", "&Utzi", "Ordenatu kodearen arabera",
                                   "Ordenatu deskripzioaren arabera"};
constexpr TextosIdioma kCastellano = {"DES_CAS", "&Aceptar", "&Cancelar", "Ordenar por código",
                                      "Ordenar por descripción"};

std::string CaptionOpcion(const std::string& p_strCaller, const char* p_strDefecto) {
    // Trimming serves only the test for blank: "  " gives the default, while " Por fecha" is kept
    // with its space.
    return text::Trim(p_strCaller).empty() ? std::string(p_strDefecto) : p_strCaller;
}
}  // namespace

F_LISTA::F_LISTA()
    : Form("F_LISTA", ui::FormOptions{false, ui::vbSizable}),
      m_objManejador(std::make_unique<clsManejadorControles>()) {
    setCaption("Lista");
    setWidth(5460);
    setHeight(3540);
    m_grdLista = &add<ui::FlexGrid>("grdLista");
    m_grdLista->Move(105, 90, 5265, 2805);
    // Without fixed rows or columns, row 0 is a data row. The single blank row set below is the
    // place before which Form_Load inserts.
    m_grdLista->setFixedRows(0);
    m_grdLista->setFixedCols(0);
    m_grdLista->setCols(2);
    m_grdLista->setRows(1);
    const double kOptTop[2] = {2910, 3180};
    const double kCmdLeft[2] = {2970, 4185};
    for (int32_t i = 0; i < 2; ++i) {
        m_opt[i] = &add<ui::OptionButton>("opt", i);
        m_opt[i]->Move(120, kOptTop[i], 2490, 300);
        // The index is captured by value, because i no longer exists when the click arrives.
        m_opt[i]->onClick = [this, i] { opt_Click(i); };
        m_cmd[i] = &add<ui::CommandButton>("cmd", i);
        m_cmd[i]->Move(kCmdLeft[i], 3000, 1155, 435);
        m_cmd[i]->onClick = [this, i] { cmd_Click(i); };
    }
    m_opt[0]->setValue(true);
    m_cmd[0]->setDefault(true);
    m_cmd[1]->setCancel(true);
    auto& pic = add<ui::PictureBox>("picImagen");
    pic.Move(0, 4000, 100, 100);
    pic.setVisible(false);
    m_grdLista->onSelChange = [this] { grdLista_SelChange(); };
    m_grdLista->onDblClick = [this] { cmd_Click(0); };
}

// Defined here because the header only declares clsManejadorControles, and the unique_ptr needs
// the full class to delete it.
F_LISTA::~F_LISTA() = default;

// The collection must outlive its use here: Form_Load reads its rows, and Lista() hands out the
// same handle.
void F_LISTA::Lista(platform::Collection& p_Lista) {
    // The caller's collection is shared, not copied: keep a non-owning handle to it.
    m_Lista = platform::CollectionPtr(&p_Lista, [](platform::Collection*) {});
}

double F_LISTA::dblAnchoTexto(const std::string& p_strTexto) const {
    // Measured with the font of the grid itself and turned from pixels into twips, so that the
    // result can be compared with ColWidth.
    const QFontMetrics fm(m_grdLista->widget()->font());
    return ui::pixelsToTwips(fm.horizontalAdvance(QString::fromStdString(p_strTexto)));
}

void F_LISTA::Form_Load() {
    platform::Operation op("Load");
    op.step([&] { setCaption(" " + strTitulo); });
    // Only "E" selects Basque; any other value, the default "C" included, gives Spanish.
    const TextosIdioma& t = strIdioma == "E" ? kEuskera : kCastellano;
    op.step([&] {
        m_strColumnaDescripcion = t.strColumna;
        m_cmd[0]->setCaption(t.strAceptar);
        m_cmd[1]->setCaption(t.strCancelar);
    });
    op.step([&] { m_opt[0]->setCaption(CaptionOpcion(strDescripcionOption1, t.strOrdenCodigo)); });
    op.step(
        [&] { m_opt[1]->setCaption(CaptionOpcion(strDescripcionOption2, t.strOrdenDescripcion)); });
    // The least width of the description column; with texts measuring 2800 and 4100 the result is
    // 4100, and with an empty list it stays 3500.
    double dblAncho = 3500;
    const int32_t lngFilas = m_Lista ? m_Lista->Count() : 0;
    for (int32_t i = 1; i <= lngFilas; ++i) {
        op.step([&] {
            const std::string strDes =
                m_Lista->Item(i).toCollection()->Item(m_strColumnaDescripcion).toString();
            dblAncho = std::max(dblAncho, dblAnchoTexto(text::UCase(text::Trim(strDes))));
        });
    }
    op.step([&] {
        m_grdLista->setColWidth(0, 1000);
        m_grdLista->setColAlignment(0, ui::flexAlignCenterTop);
        m_grdLista->setColWidth(1, dblAncho);
        m_grdLista->setColAlignment(1, ui::flexAlignLeftTop);
    });
    for (int32_t i = 1; i <= lngFilas; ++i) {
        op.step([&] {
            platform::Collection& fila = *m_Lista->Item(i).toCollection();
            const std::string strDes = fila.Item(m_strColumnaDescripcion).toString();
            // Inserts before the blank last row, which keeps the caller's order: the first line
            // goes to index 0, the second to 1, and the blank row moves down.
            m_grdLista->AddItem(fila.Item("CODIGO").toString() + "\t" + strDes,
                                m_grdLista->Rows() - 1);
            const double dblTexto = dblAnchoTexto(strDes);
            // The column was sized from trimmed upper-case text; this widens it when the text as
            // stored, with its own case and spaces, needs more.
            if (dblTexto > m_grdLista->ColWidth(1)) m_grdLista->setColWidth(1, dblTexto);
        });
    }
    op.step([&] {
        // Three lines give four rows, and index 3, the blank one, goes. With an empty list only
        // the blank row is left, so it stays and both accepting and the grid are disabled.
        if (m_grdLista->Rows() > 1) {
            m_grdLista->RemoveItem(m_grdLista->Rows() - 1);
        } else {
            m_cmd[0]->setEnabled(false);
            m_grdLista->setEnabled(false);
        }
    });
    op.step([&] {
        m_grdLista->Refresh();
        m_opt[0]->setVisible(booOrdenable);
        m_opt[1]->setVisible(booOrdenable);
        m_opt[0]->setValue(true);
    });
    // Has to come after the blank row is removed: sorting earlier could move it away from the end,
    // and RemoveItem would then drop a real line.
    opt_Click(0);
    op.step([&] {
        m_objManejador->InicializarFormularioNormal(*this);
        m_objManejador->AsignarControlAdaptable(*m_grdLista, true, true, false, false);
        for (int32_t i = 0; i < 2; ++i) {
            m_objManejador->AsignarControlAdaptable(*m_opt[i], false, false, false, true);
            m_objManejador->AsignarControlAdaptable(*m_cmd[i], false, false, true, true);
        }
    });
    op.step([&] {
        // Zero means that the caller asked for no particular size, and the current one stays.
        if (lngAncho != 0) setWidth(lngAncho);
        if (lngAlto != 0) setHeight(lngAlto);
    });
}

// The option's index is also the column's: 0 sorts by code, 1 by description. Rows 0 to the last
// are selected as the range to sort, and the flag keeps grdLista_SelChange from shrinking that
// range to one row before the sort.
void F_LISTA::opt_Click(int32_t p_intIndex) {
    platform::silently([&] {
        m_booSeleccionando = true;
        m_grdLista->setRow(0);
        m_grdLista->setRowSel(m_grdLista->Rows() - 1);
        m_grdLista->setCol(p_intIndex);
        m_grdLista->setColSel(p_intIndex);
        m_grdLista->setSort(ui::flexSortGenericAscending);
        m_booSeleccionando = false;
    });
    // Repeated outside the block because a failure inside would skip the line above, and a flag
    // left on would silence grdLista_SelChange from then on.
    m_booSeleccionando = false;
    platform::silently([&] {
        // Goes back to the first line after sorting, so there is a row to accept even if the user
        // selects none.
        m_grdLista->setRow(0);
        m_grdLista->setRowSel(0);
        grdLista_SelChange();
    });
    platform::silently([&] { m_grdLista->Refresh(); });
}

// Stretches the selection over all columns of the chosen row. The row is read before anything
// moves, and the flag stops the changes made here from calling this handler again.
void F_LISTA::grdLista_SelChange() {
    if (m_booSeleccionando) return;
    m_booSeleccionando = true;
    platform::silently([&] {
        const int32_t lngFila = m_grdLista->RowSel();
        m_grdLista->setRow(lngFila);
        m_grdLista->setCol(0);
        m_grdLista->setColSel(m_grdLista->Cols() - 1);
        m_grdLista->setRowSel(lngFila);
    });
    m_booSeleccionando = false;
}

void F_LISTA::cmd_Click(int32_t p_intIndex) {
    // Cleared first, so cancelling a window that is used again does not hand back the earlier
    // choice.
    booAceptar = false;
    strCodigo.clear();
    strDescripcion.clear();
    if (p_intIndex == 0) {
        platform::silently([&] {
            const int32_t lngFila = m_grdLista->RowSel();
            if (lngFila >= 0) {
                strCodigo = m_grdLista->TextMatrix(lngFila, 0);
                strDescripcion = m_grdLista->TextMatrix(lngFila, 1);
            }
        });
        booAceptar = true;
    }
    // The results are members of the window object, so they can still be read after unloading for
    // as long as that object lives.
    platform::silently([&] { Unload(); });
}

void F_LISTA::Form_Resize() {
    platform::silently([&] { m_objManejador->Resize(*this); });
}

// The cancel argument is ignored, so closing is not refused here. booAceptar is not touched
// either: a fresh window closed without cmd_Click still reports false.
void F_LISTA::Form_Unload(int32_t&) {
    platform::silently([&] { m_objManejador->GuardarControlesConMemoria(*this, {}); });
}

}  // namespace screens
}  // namespace korva
