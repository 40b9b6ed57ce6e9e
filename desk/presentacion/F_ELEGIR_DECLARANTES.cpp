/*
 * Turns the rows of colNifs into a multiple-selection list and, on accept, copies the tax ids of
 * the selected lines into colNifsSeleccionados. The caller sets colNifs and strIdioma before
 * loading, since Form_Load reads both. List line i stands for row i + 1 of colNifs, so neither may
 * be reordered while the window is open. Form_Load also records the starting layout, from which
 * Form_Resize works out every later one.
 */
#include "desk/presentacion/F_ELEGIR_DECLARANTES.h"

#include "desk/QM480_MAIN.h"
#include "platform/ui/controls.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace desk {

namespace ui = platform::ui;
using platform::Collection;
using platform::Operation;
using platform::Variant;

F_ELEGIR_DECLARANTES::F_ELEGIR_DECLARANTES()
    : Form("F_ELEGIR_DECLARANTES"), colNifsSeleccionados(Collection::make()) {
    setCaption("Selección Declarantes");
    setWidth(6600);
    setHeight(5400);
    m_Fra = &add<ui::Frame>("Fra");
    m_Fra->Move(120, 60, 6240, 4200);
    m_Lst = &add<ui::ListBox>("LstElegir", -1, m_Fra);
    m_Lst->Move(120, 240, 6000, 3840);
    // Lets several lines be selected at once, which the initial marking of every line relies on.
    m_Lst->setMultiSelect(1);
    m_Lst->setFontName("Courier New");
    m_Lst->setFontSize(8.25);
    const char* textos[3] = {"&Aceptar", "&Cancelar", "&Desmarcar Todos"};
    const double izquierda[3] = {1680, 3240, 4800};
    for (int32_t i = 0; i < 3; ++i) {
        m_Cmd[i] = &add<ui::CommandButton>("Cmd", i);
        m_Cmd[i]->Move(izquierda[i], 4380, i == 2 ? 1560 : 1440, 420);
        m_Cmd[i]->setCaption(textos[i]);
        m_Cmd[i]->onClick = [this, i] { Cmd_Click(i); };
    }
}

F_ELEGIR_DECLARANTES::~F_ELEGIR_DECLARANTES() {
    colNifs.reset();
    colNifsSeleccionados.reset();
}

void F_ELEGIR_DECLARANTES::Form_Load() {
    Operation op("Form Load");
    booAceptado = false;
    op.step([&] {
        if (strIdioma == "E") {
            m_Cmd[1]->setCaption("&Utzi");
            m_Cmd[0]->setCaption("&Onartu");
            m_Cmd[2]->setCaption(QM480_MAIN::ObtenerMensaje("PAN", 8, strIdioma).toString());
        }
    });
    op.step([&] {
        // Without rows the list stays empty, and accepting then visits no line and never touches
        // colNifs.
        if (!colNifs) return;
        for (int32_t i = 1; i <= colNifs->Count(); ++i) {
            auto fila = colNifs->Item(i).toCollection();
            // A row holding only the tax id is still listed, with an empty name.
            const std::string nombre =
                fila->Count() >= 2 ? fila->Item(2).toString() : std::string();
            m_Lst->AddItem(fila->Item(1).toString() + "  " + nombre);
            m_Lst->setSelected(m_Lst->ListCount() - 1, true);
        }
    });
    m_dblAncho = Width();
    m_dblAlto = Height();
    m_dblAnchoLst = m_Lst->Width();
    m_dblAltoLst = m_Lst->Height();
    for (int32_t i = 0; i < 3; ++i) m_dblIzq[i] = m_Cmd[i]->Left();
    m_dblArriba = m_Cmd[0]->Top();
    m_dblAnchoFra = m_Fra->Width();
    m_dblAltoFra = m_Fra->Height();
    m_booMedido = true;
}

void F_ELEGIR_DECLARANTES::Form_Resize() {
    // Until Form_Load has measured the layout the stored sizes are zero, and a resize would
    // compute positions from them.
    if (!m_booMedido) return;
    // Differences are taken from the sizes at load, not from the previous resize, so repeated
    // resizing does not drift. Loaded at 6600 wide and stretched to 7600, dW is -1000: the list
    // grows from 6000 to 7000 and the first button moves from 1680 to 2680.
    const double dW = m_dblAncho - Width();
    const double dH = m_dblAlto - Height();
    // A size the window cannot give is skipped; the other changes still apply.
    auto fijar = [](auto&& f, double v) {
        if (v >= 0) platform::silently([&] { f(v); });
    };
    fijar([&](double v) { m_Lst->setWidth(v); }, m_dblAnchoLst - dW);
    fijar([&](double v) { m_Lst->setHeight(v); }, m_dblAltoLst - dH);
    fijar([&](double v) { m_Fra->setWidth(v); }, m_dblAnchoFra - dW);
    fijar([&](double v) { m_Fra->setHeight(v); }, m_dblAltoFra - dH);
    for (int32_t i = 0; i < 3; ++i) {
        fijar([&](double v) { m_Cmd[i]->setLeft(v); }, m_dblIzq[i] - dW);
        fijar([&](double v) { m_Cmd[i]->setTop(v); }, m_dblArriba - dH);
    }
}

void F_ELEGIR_DECLARANTES::MarcarTodos(bool p_booMarcar) {
    for (int32_t i = 0; i < m_Lst->ListCount(); ++i) m_Lst->setSelected(i, p_booMarcar);
}

void F_ELEGIR_DECLARANTES::Cmd_Click(int32_t p_intIndex) {
    Operation op("");
    switch (p_intIndex) {
        case 0:
            booAceptado = true;
            op.step([&] {
                for (int32_t i = 0; i < m_Lst->ListCount(); ++i) {
                    if (!m_Lst->Selected(i)) continue;
                    auto elegido = Collection::make();
                    // The list counts from 0 and the collection from 1, hence i + 1. The tax id
                    // comes from the source row, not from the displayed text, which also carries
                    // the name.
                    elegido->Add(colNifs->Item(i + 1).toCollection()->Item(1));
                    colNifsSeleccionados->Add(Variant(elegido));
                }
            });
            platform::silently([&] { Unload(); });
            break;
        case 1:
            booAceptado = false;
            platform::silently([&] { Unload(); });
            break;
        case 2:
            op.step([&] {
                // m_strAccion holds what the next click will do. It starts as DESMARCAR because
                // loading selects every line, so the first click clears them all, stores MARCAR
                // and shows message 7; the second selects them again and shows message 8.
                const bool marcar = m_strAccion == "MARCAR";
                m_strAccion = marcar ? "DESMARCAR" : "MARCAR";
                MarcarTodos(marcar);
                m_Cmd[2]->setCaption(
                    QM480_MAIN::ObtenerMensaje("PAN", marcar ? 8 : 7, strIdioma).toString());
            });
            break;
        default:
            break;
    }
}

}  // namespace desk
}  // namespace korva
