// The stored-documents list of the attached documents.
#include "attached/lists/F_LISTA.h"

#include <QWidget>

#include "attached/documents/VARGLOBAL.h"
#include "common/KVX_FOR.h"
#include "notices/clsGestorMensajes.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "screens/clsControladorGrid.h"
#include "screens/clsGestorPantallas.h"

namespace korva {
inline namespace attached {

namespace ui = platform::ui;
namespace text = platform::text;
using platform::Collection;

namespace {
// The kinds of list: SQL connection, list item, print title and subtitle messages.
struct TipoLista {
    const char* strConexion;
    const char* strItem;
    int32_t lngTitulo;
    int32_t lngSubtitulo;
};
// The numbers are messages that strMensaje reads in the form's language: for requirements, 5 is
// the title of the printed list and 6 the subtitle, which ImprimirLista follows with the number of
// rows.
constexpr TipoLista kRequerimiento = {"LISTA_REQUERIMIENTO", "LST_REQ", 5, 6};
constexpr TipoLista kRectificacion = {"LISTA_RECTIFICACION", "LST_RECT", 7, 8};
constexpr TipoLista kRecurso = {"LISTA_RECURSO", "LST_RECU", 9, 10};
// The selection field that holds the document's number, and the widening of a list of
// answers to requirements, which shows that number.
constexpr int16_t kCampoSecuencia = 7;
// Equal to the width that Form_Load gives column 7, so the wider grid makes room for exactly that
// column.
constexpr double kAnchoNumero = 1500;

template <class T>
T& servicio(const std::shared_ptr<T>& p_objServicio) {
    // Turns a service that is not set into a runtime error instead of a null dereference.
    if (!p_objServicio) platform::raise(platform::err::ObjectVariableNotSet);
    return *p_objServicio;
}
}  // namespace

// Only builds and places the controls. The query, the columns and the rows depend on the values
// given to Inicializar and are set in Form_Load.
F_LISTA::F_LISTA()
    : Form("F_LISTA", ui::FormOptions{false, ui::vbFixedDialog}),
      m_objControladorGrid(std::make_unique<clsControladorGrid>()) {
    setCaption("Form1");
    m_grdLista = &add<ui::FlexGrid>("grdLista");
    m_grdLista->setCols(8);
    m_grdLista->setRows(2);
    m_grdLista->setFixedRows(1);
    m_grdLista->setFixedCols(0);
    m_grdLista->Move(120, 120, 8985, 4395);
    m_grdLista->onDblClick = [this] { grdLista_DblClick(); };
    m_grdLista->onSelChange = [this] { grdLista_SelChange(); };
    struct Boton {
        const char* caption;
        double left, width;
    };
    // The position in this table is the index that cmd_Click receives: 0 print, 1 order, 2 modify,
    // 3 leave. Reordering the rows would change what the buttons do.
    const Boton kBotones[4] = {{"&Imprimir listado_", 240, 1560},
                               {"&Ordenar por NIF _", 1820, 1560},
                               {"&Modificar_", 6585, 1200},
                               {"&Salir_", 7800, 1200}};
    for (int32_t i = 0; i < 4; ++i) {
        m_cmd[i] = &add<ui::CommandButton>("cmd", i);
        m_cmd[i]->setCaption(kBotones[i].caption);
        m_cmd[i]->Move(kBotones[i].left, 4620, kBotones[i].width, 495);
        // The index is captured by value, because the loop variable no longer exists when the
        // click arrives.
        m_cmd[i]->onClick = [this, i] { cmd_Click(i); };
    }
    // The tab order: the grid, modify, leave, print, order.
    platform::silently([&] {
        QWidget::setTabOrder(m_grdLista->widget(), m_cmd[2]->widget());
        QWidget::setTabOrder(m_cmd[2]->widget(), m_cmd[3]->widget());
        QWidget::setTabOrder(m_cmd[3]->widget(), m_cmd[0]->widget());
        QWidget::setTabOrder(m_cmd[0]->widget(), m_cmd[1]->widget());
    });
    // The client area measures 9135 x 5190 twips.
    platform::silently([&] {
        // Width() less ScaleWidth() is what the frame takes, so the outer size is grown by it:
        // with a frame of 120 twips the window becomes 9255 wide and its inside 9135.
        setWidth(Width() + 9135 - ScaleWidth());
        setHeight(Height() + 5190 - ScaleHeight());
    });
}

F_LISTA::~F_LISTA() {
    // The controller was given this form and its grid, so it is destroyed first, while both still
    // exist.
    platform::silently([&] { m_objControladorGrid.reset(); });
}

// Has to be called before the form is loaded, since Form_Load picks the query, the language and
// the widths from these fields.
void F_LISTA::Inicializar(bool& p_booRectificacion, bool& p_booRequerimiento, bool& p_booRecurso,
                          std::string& p_strNif, std::string& p_strTitulo,
                          std::string& p_strIdioma) {
    platform::Operation op("Inicializar");
    op.step([&] {
        strIdioma = p_strIdioma;
        strNif = p_strNif;
        strTitulo = p_strTitulo;
        booRectificacion = p_booRectificacion;
        booRequerimiento = p_booRequerimiento;
        booRecurso = p_booRecurso;
    });
}

std::string F_LISTA::strMensaje(int32_t p_lngNumero) const {
    return servicio(VARGLOBAL().objGestorMensajes).strMensaje("PAN", p_lngNumero, strIdioma);
}

void F_LISTA::Form_Load() {
    platform::Operation op("Carga Formulario");
    auto& s = VARGLOBAL();
    op.step([&] {
        servicio(s.objGestorPantallas).booInicializarPantalla(strForm, *this, strIdioma, true);
    });
    const TipoLista* tipo = nullptr;
    op.step([&] {
        // Just one of the three flags is expected to be set, as lngMostrarDocumentosGuardados does
        // from a single kind. ImprimirLista tests them in another order, so the query and the
        // printed titles agree only under that rule.
        if (booRequerimiento)
            tipo = &kRequerimiento;
        else if (booRectificacion)
            tipo = &kRectificacion;
        else if (booRecurso)
            tipo = &kRecurso;
    });
    op.step([&] {
        clsControladorGrid& grid = *m_objControladorGrid;
        // The field by which a reload finds a document again: CargarLista supplies the number as
        // the value to select.
        grid.AddCampoSeleccion(kCampoSecuencia);
        // Modify, print and order are tied to the list. Leave is not among them, just as cmd_Click
        // lets it work without a selected row.
        grid.AddControlDependiente("Cmd", 2);
        grid.AddControlDependiente("cmd", 0);
        grid.AddControlDependiente("cmd", 1);
        const bool booCastellano = strIdioma == "C";
        grid.AddColumna(1, 1000, ui::flexAlignLeftCenter);
        grid.AddColumna(2, 3000, ui::flexAlignLeftCenter);
        grid.AddColumna(3, 2000, ui::flexAlignLeftCenter);
        grid.AddColumna(4, 1000, ui::flexAlignLeftCenter);
        // Columns 5 and 6 take turns by language: one gets 1700 and the other 0, so the visible
        // total stays the same. In an ordinary list it is 1000 + 3000 + 2000 + 1000 + 1700 = 8700,
        // within the grid's 8985.
        grid.AddColumna(5, booCastellano ? 1700 : 0,
                        booCastellano ? ui::flexAlignLeftCenter : ui::flexAlignRightCenter);
        grid.AddColumna(6, booCastellano ? 0 : 1700,
                        booCastellano ? ui::flexAlignRightCenter : ui::flexAlignLeftCenter);
        grid.AddColumna(7, booRequerimiento ? 1500 : 0, ui::flexAlignRightCenter);
        grid.AddColumna(8, 0, ui::flexAlignRightCenter);
        // Without a kind the connection and item names are passed empty, so the null pointer is
        // never read.
        grid.Inicializar(servicio(s.objGestorPantallas), servicio(s.objGestorConexSQL),
                         servicio(s.objBD), servicio(s.objGestorObjetos), *this,
                         tipo ? tipo->strConexion : "", tipo ? tipo->strItem : "", strIdioma,
                         *m_grdLista);
    });
    // Message 3 is the caption that goes with the order by name; cmd_Click changes it together
    // with the order. It is set after the screen's texts so that it replaces the one they gave.
    op.step([&] { m_cmd[1]->setCaption(strMensaje(3)); });
    op.step([&] {
        if (!booRequerimiento) return;
        // The window and the grid grow by the same amount, and the two right-hand buttons move
        // with the edge: from the constructor's places, modify goes from 6585 to 8085 and leave
        // from 7800 to 9300. Print and order stay at the left.
        setWidth(Width() + kAnchoNumero);
        m_grdLista->setWidth(m_grdLista->Width() + kAnchoNumero);
        m_cmd[3]->setLeft(m_cmd[3]->Left() + kAnchoNumero);
        m_cmd[2]->setLeft(m_cmd[2]->Left() + kAnchoNumero);
    });
    op.step([&] { CargarLista(0); });
}

// Reads the rows again in the current order. A number above 0 asks for that document to be
// selected again; 0, as on first loading, asks for none.
void F_LISTA::CargarLista(int32_t p_lngSecuencia) {
    platform::Operation op("Cargar Grid");
    clsControladorGrid& grid = *m_objControladorGrid;
    Collection colOrden;
    op.step([&] { colOrden.Add(strOrden); });
    op.step([&] {
        // Drops the number left from an earlier load, which would otherwise still be looked for.
        grid.ValoresSeleccion_RESET();
        grid.strIdioma = strIdioma;
        if (p_lngSecuencia > 0) grid.ValoresSeleccion_ADD(p_lngSecuencia);
    });
    op.step([&] {
        // A blank tax id adds no condition, so the documents of all taxpayers are listed.
        if (!text::Trim(strNif).empty()) grid.AddCondicionConsulta("NIF", "=", strNif, "NIF");
    });
    op.step([&] { grid.CargarGrid(colOrden, false); });
    op.step([&] {
        if (p_lngSecuencia <= 0 || grid.lngFilas() <= 0) return;
        const int32_t lngFila = grid.lngFilaSeleccionada();
        // Rows count from 1 after the heading. The selected one is scrolled to the top only if it
        // lies within the list, as the new order may have moved it far from where it was.
        if (lngFila >= 1 && lngFila <= grid.lngFilas()) m_grdLista->setTopRow(lngFila);
    });
    op.step([] { ui::DoEvents(); });
}

// Print, order and modify need a valid selected row and do nothing without one; leave goes
// straight on.
void F_LISTA::cmd_Click(int32_t p_intIndex) {
    platform::Operation op("CMD_CLICK");
    clsControladorGrid& grid = *m_objControladorGrid;
    int32_t lngNumero = 0;
    bool booSeguir = p_intIndex == 3;
    if (p_intIndex != 3) {
        op.step([&] {
            const int32_t lngFilas = grid.lngFilas();
            const int32_t lngFila = grid.lngFilaSeleccionada();
            if (lngFilas <= 0 || lngFila < 1 || lngFila > lngFilas) return;
            const std::string strNumero =
                grid.Datos->Item(lngFila).toCollection()->Item("SECUENCIA").toString();
            lngNumero = static_cast<int32_t>(KVX_FOR::lngPAN_VAL(strNumero));
            // Set last, so that a failure while reading the number leaves the action undone.
            booSeguir = true;
        });
    }
    if (!booSeguir) return;
    switch (p_intIndex) {
        case 0:
            op.step([&] { ImprimirLista(); });
            break;
        case 1:
            op.step([&] {
                // Switches between the two orders, changing the caption in the same step so that
                // the button and the list stay in agreement.
                if (strOrden == "NOMBRE") {
                    strOrden = "NIF";
                    m_cmd[1]->setCaption(strMensaje(4));
                } else {
                    strOrden = "NOMBRE";
                    m_cmd[1]->setCaption(strMensaje(3));
                }
            });
            // The number was read before the rows are sorted again, so the same document stays
            // selected even though its row changes.
            op.step([&] { CargarLista(lngNumero); });
            break;
        case 2:
            // Stored before the form closes, because the caller reads it after the modal call
            // returns. Leaving does not touch it.
            lngSecuencia = lngNumero;
            op.step([&] { Unload(); });
            break;
        case 3:
            op.step([&] { Unload(); });
            break;
        default:
            break;
    }
}

// Goes through the same checks as the modify button, so a double click on an empty list picks
// nothing.
void F_LISTA::grdLista_DblClick() { cmd_Click(2); }

void F_LISTA::grdLista_SelChange() {
    // Passes the grid's row on to the controller, whose selected row is the one cmd_Click reads.
    platform::silently(
        [&] { m_objControladorGrid->SeleccionarFilaGrid(*m_grdLista, m_grdLista->RowSel()); });
}

void F_LISTA::ImprimirLista() {
    platform::Operation op("Imprimir Lista");
    clsControladorGrid& grid = *m_objControladorGrid;
    const TipoLista* tipo = nullptr;
    op.step([&] {
        if (booRectificacion)
            tipo = &kRectificacion;
        else if (booRequerimiento)
            tipo = &kRequerimiento;
        else if (booRecurso)
            tipo = &kRecurso;
    });
    // Without a kind there are no titles or list item to print with.
    if (!tipo) return;
    std::string strTituloListado, strSubtitulo;
    op.step([&] {
        strTituloListado = strMensaje(tipo->lngTitulo);
        strSubtitulo = strMensaje(tipo->lngSubtitulo);
    });
    int32_t lngNumFilas = 0;
    Collection colFilas;
    op.step([&] {
        // The heading is not counted: a grid of 13 rows with 1 fixed gives 12, and the subtitle
        // then ends in " 12".
        lngNumFilas = m_grdLista->Rows() - m_grdLista->FixedRows();
        // Bounded by both the grid and the data, so a grid with more rows than the data holds does
        // not read past the last item.
        for (int32_t r = 1; r <= lngNumFilas && r <= grid.Datos->Count(); ++r)
            colFilas.Add(grid.Datos->Item(r));
    });
    // The title belongs to the whole program and is replaced only while printing, so the current
    // one is kept to be put back at the end.
    const std::string strTituloAplicacion = ui::appTitle();
    op.step([&] { ui::setAppTitle(strMensaje(25) + " " + strTitulo); });
    op.step([&] {
        Collection colTotales;
        grid.ImprimirFlexGrid(strTituloListado, strSubtitulo + " " + std::to_string(lngNumFilas),
                              *m_grdLista, colFilas, servicio(VARGLOBAL().objGestorObjetos),
                              tipo->strItem, strIdioma, colTotales, true, 7);
    });
    ui::setAppTitle(strTituloAplicacion);
}

}  // namespace attached
}  // namespace korva
