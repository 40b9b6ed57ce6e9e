// The sort-order dialog.
#include "dispatch/F_ORDEN.h"

#include <vector>

#include "common/clsGesMSG.h"
#include "dispatch/clsCampoConsulta.h"
#include "dispatch/clsGesPresentacion.h"
#include "platform/ui/controls.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace dispatch {

namespace ui = platform::ui;
using platform::silently;

namespace {
// Gives a null pointer for an object of another type. The callers use the result unchecked, so
// both collections must hold only clsCampoConsulta objects.
std::shared_ptr<clsCampoConsulta> campoDe(const platform::Variant& v) {
    return std::dynamic_pointer_cast<clsCampoConsulta>(v.toObject());
}
}  // namespace

F_ORDEN::F_ORDEN() : Form("F_ORDEN", ui::FormOptions{false, ui::vbFixedDialog}) {
    setWidth(5490 + 90);
    setHeight(4485 + 400);
    setCaption("Definición de la ordenación de la lista _");
    auto& fra = add<ui::Frame>("Fra");
    fra.Move(30, 30, 5385, 3885);
    const char* tags[2] = {"M_LISTA_DISP", "M_LISTA_ORDEN"};
    const char* textos[2] = {"Campos Diponibles _", "Campos por los que se ordenará la lista _"};
    for (int32_t i = 0; i < 2; ++i) {
        auto& l = add<ui::Label>("lbl", i, &fra);
        l.Move(i == 0 ? 150 : 3090, 210, 2145, 435);
        l.setTag(tags[i]);
        l.setCaption(textos[i]);
        l.setAlignment(ui::vbCenter);
        l.setBackColor(0x00C0FFFF);
        l.setFontBold(true);
        // The index is the role: 0 holds the available fields, 1 the order. cmd_Click relies on
        // it.
        m_lst[i] = &add<ui::ListBox>("lst", i, &fra);
        m_lst[i]->Move(i == 0 ? 180 : 3120, 720, 2085, 2985);
    }
    const char* flechas[4] = {">", ">>", "<", "<<"};
    for (int32_t i = 0; i < 4; ++i) {
        auto& b = add<ui::CommandButton>("cmd", i, &fra);
        b.Move(2490, 1200 + 450 * i, 435, 405);
        b.setCaption(flechas[i]);
        // The index is captured by value because the handler runs long after the loop variable is
        // gone.
        b.onClick = [this, i] { cmd_Click(i); };
    }
    auto& salir = add<ui::CommandButton>("cmdSalir");
    salir.Move(4170, 3990, 1245, 435);
    salir.setCaption("&Salir _");
    salir.setTag("M_SALIR");
    salir.setCancel(true);
    salir.onClick = [this] { silently([&] { Unload(); }); };
}

F_ORDEN::~F_ORDEN() = default;

// objGesPresentacion must be set before the window loads. The flag is cleared last, so it tells
// only of changes made in this showing.
void F_ORDEN::Form_Load() {
    platform::Operation op("Form Load");
    op.step([&] { objGesPresentacion->objGestorMensajes->CargarMensajes(*this, "M_FORM_ORDEN"); });
    op.step([&] { CargarListaDisponibles(); });
    op.step([&] { CargarListaOrden(); });
    booDatosModificados = false;
}

bool F_ORDEN::booCampoEnOrden(const std::string& p_strNombre) const {
    for (auto& item : *objGesPresentacion->colOrden)
        if (campoDe(item)->strNombre == p_strNombre) return true;
    return false;
}

void F_ORDEN::CargarListaDisponibles() {
    silently([&] {
        m_lst[0]->Clear();
        int32_t n = 0;
        for (auto& item : *objGesPresentacion->colCampos) {
            // Counts skipped fields too, because the number stored with an entry is the field's
            // position in colCampos. With A, B, C and A already in the order, B and C get 2 and 3.
            ++n;
            auto c = campoDe(item);
            if (!c->booOrdenable || booCampoEnOrden(c->strNombre)) continue;
            m_lst[0]->AddItem(c->strDescripcion);
            m_lst[0]->setItemData(m_lst[0]->NewIndex(), n);
        }
    });
}

void F_ORDEN::CargarListaOrden() {
    silently([&] {
        m_lst[1]->Clear();
        int32_t n = 0;
        for (auto& item : *objGesPresentacion->colOrden) {
            m_lst[1]->AddItem(campoDe(item)->strDescripcion);
            // Here the number is the position in colOrden, which the removal uses.
            m_lst[1]->setItemData(m_lst[1]->NewIndex(), ++n);
        }
    });
}

// Collects the numbers first, then changes the order, then rebuilds both lists, whose stored
// numbers are out of date after a change.
void F_ORDEN::cmd_Click(int32_t p_intIndice) {
    ui::ListBox& origen = *m_lst[p_intIndice <= 1 ? 0 : 1];
    std::vector<int32_t> numeros;
    silently([&] {
        if (p_intIndice == 1 || p_intIndice == 3) {
            for (int32_t i = 0; i < origen.ListCount(); ++i) numeros.push_back(origen.ItemData(i));
        } else if (origen.ListIndex() >= 0) {
            numeros.push_back(origen.ItemData(origen.ListIndex()));
        }
    });
    auto& orden = *objGesPresentacion->colOrden;
    if (p_intIndice <= 1) {
        for (int32_t n : numeros) {
            silently([&] {
                auto c = campoDe(objGesPresentacion->colCampos->Item(n));
                // The field name is the key, the same value booCampoEnOrden compares.
                orden.Add(c, c->strNombre);
            });
        }
    } else {
        // Removes from the end, since each removal moves the later ones up: going forwards through
        // 1, 2, 3 would drop the first, then the former third, then find nothing at 3.
        for (auto it = numeros.rbegin(); it != numeros.rend(); ++it)
            silently([&] { orden.Remove(*it); });
    }
    // Nothing selected, or an empty list: the modified flag stays as it was.
    if (numeros.empty()) return;
    booDatosModificados = true;
    CargarListaDisponibles();
    CargarListaOrden();
}

}  // namespace dispatch
}  // namespace korva
