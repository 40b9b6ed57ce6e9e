// Appearance, layout and enabling: the properties the host form sets, where the inner controls
// stand as the control is resized, and the enabling of the list and of the host's dependent
// controls.
#include <QWidget>
#include <string>

#include "common/clsListView.h"
#include "desk/list/ctrlLista.h"
#include "desk/list/ctrlLista_interno.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/listview.h"
#include "platform/ui/pointer.h"

namespace korva {
// Turns the host's property settings and size changes into positions, sizes, colours and enabled
// states of the controls on the inner form. A resize enters through setPixelRect and
// AjustarDimensiones and ends in WidthLista and HeightLista, the same setters the host can call.
// The visibility setters store their flag first, because the button placement and
// EncuadrarControlLista read the flags to decide which slots are taken and whether the header row
// stays. The button slots in colPosicionesBotones must be recorded once by
// GuardarPosicionesBotones, with p_booInicial true, before a button is shifted or placed.
inline namespace desk {

void ctrlLista::setPixelRect(int32_t x, int32_t y, int32_t w, int32_t h) {
    Control::setPixelRect(x, y, w, h);
    // The inner form takes the new size even when booEnRedimension then stops the layout step, so
    // the two never differ in size.
    if (m_ctl.frm) m_ctl.frm->window()->resize(w, h);
    if (m_disposicion.booEnRedimension) return;
    try {
        AjustarDimensiones();
    } catch (const std::exception& e) {
        MostrarError(e, "UserControl_Resize");
    }
}

void ctrlLista::VisibleNReg(bool p_booValor) {
    m_propiedades.VisibleNReg = p_booValor;
    platform::silently([&] {
        m_ctl.franumreg->setVisible(p_booValor);
        m_ctl.lblNReg0->setVisible(p_booValor);
        m_ctl.lblNReg1->setVisible(p_booValor);
    });
    platform::silently([&] { EncuadrarControlLista(); });
}

void ctrlLista::MousePointer(int16_t p_intValor) {
    m_propiedades.MousePointer = p_intValor;
    platform::silently([&] { ui::setMousePointerShape(*this, p_intValor); });
}

void ctrlLista::setForeColor(int32_t p_lngColor) {
    // The value is kept as given, but a negative one is not passed to the list. The default
    // 0x80000008 has its top bit set and so is negative as an int32_t: the list then keeps the
    // colour it has.
    m_propiedades.ForeColor = p_lngColor;
    if (p_lngColor >= 0) platform::silently([&] { m_ctl.lsvLista->setForeColor(p_lngColor); });
}

void ctrlLista::setBackColor(int32_t p_lngColor) {
    m_propiedades.BackColor = p_lngColor;
    if (p_lngColor >= 0) platform::silently([&] { m_ctl.lsvLista->setBackColor(p_lngColor); });
}

// Independent of DeshabilitarControlLista: neither one changes the flag that the other keeps.
void ctrlLista::setEnabled(bool p_booValor) {
    m_propiedades.Enabled = p_booValor;
    Control::setEnabled(p_booValor);
}

void ctrlLista::WidthLista(int32_t p_lngValor) {
    m_propiedades.WidthLista = p_lngValor;
    platform::silently([&] {
        // The shift comes from the list's old width, so it has to be taken before setWidth below.
        // Going from 7000 to 8000 gives 1000, and a button at 6000 moves to 7000; a narrower list
        // gives a negative shift.
        const int32_t d = lngRedondear(p_lngValor - m_ctl.lsvLista->Width());
        m_ctl.cmdOrden->setLeft(m_ctl.cmdOrden->Left() + d);
        m_ctl.cmdImprimirLista->setLeft(m_ctl.cmdImprimirLista->Left() + d);
        m_ctl.cmdBuscar->setLeft(m_ctl.cmdBuscar->Left() + d);
        // The saved slots move with the buttons; otherwise the next visibility change would put
        // the buttons back where they stood for the old width.
        GuardarPosicionesBotones(false, d);
        m_ctl.lsvLista->setWidth(p_lngValor);
    });
}

void ctrlLista::HeightLista(int32_t p_lngValor) {
    m_propiedades.HeightLista = p_lngValor;
    platform::silently([&] {
        // Only the list's real height is held at 0 or more. The stored property keeps the raw
        // value, so AjustarAltoBotonera can add the bar's height and later take off exactly the
        // same amount.
        m_ctl.lsvLista->setHeight(std::max(0, p_lngValor));
        m_ctl.fraBotonera->setTop(m_ctl.lsvLista->Top() + p_lngValor + 30);
    });
}

void ctrlLista::Idioma(const std::string& p_strValor) {
    m_propiedades.Idioma = p_strValor;
    const std::string t = txt::UCase(p_strValor);
    // Case does not matter. An unknown code is still stored in Idioma, but the text base and the
    // caption suffix stay those of the last known language.
    if (t == "EUS" || t == "E") {
        m_propiedades.intBaseRecursos = 100;
        m_propiedades.strSufijoIdioma = "EUS";
    } else if (t == "CAS" || t == "C") {
        m_propiedades.intBaseRecursos = 0;
        m_propiedades.strSufijoIdioma = "CAS";
    }
    // Text 101 is used for Spanish and 201 for Basque.
    platform::silently(
        [&] { m_ctl.lblNReg0->setCaption(strTextoLista(101 + m_propiedades.intBaseRecursos)); });
}

void ctrlLista::objObjetoColor(ui::Control* p_obj) {
    // Only the pointer is kept, and the colour is read once, here: if the object changes colour
    // later, this has to be called again. Null is stored and leaves the frames' colours alone.
    m_propiedades.objObjetoColor = p_obj;
    platform::silently([&] {
        if (!p_obj) return;
        const int32_t color = p_obj->BackColor();
        m_ctl.franumreg->setBackColor(color);
        m_ctl.fraBotonera->setBackColor(color);
    });
}

// Only the name and index are kept. HabilitarDependientes looks the control up at each change of
// state, so it need not exist yet, and one added while the list is disabled keeps its state until
// the next change.
void ctrlLista::AddControlDependiente(const std::string& p_strNombre, int16_t p_intIndex) {
    platform::silently([&] {
        auto entrada = Collection::make();
        entrada->Add(p_strNombre, "NOMBRE");
        entrada->Add(p_intIndex, "INDEX");
        m_propiedades.colControlesDependientes->Add(entrada);
    });
}

void ctrlLista::VisibleBuscar(bool p_booValor) {
    m_propiedades.VisibleBuscar = p_booValor;
    // No button has to move here: the search button stands in the slot just beyond the other shown
    // buttons, so hiding it leaves no gap between them.
    platform::silently([&] { m_ctl.cmdBuscar->setVisible(p_booValor); });
    platform::silently([&] { EncuadrarControlLista(); });
}

void ctrlLista::VisibleOrdenar(bool p_booValor) {
    m_propiedades.VisibleOrdenar = p_booValor;
    platform::silently([&] { m_ctl.cmdOrden->setVisible(p_booValor); });
    platform::silently([&] {
        auto slot = [&](const char* k) {
            return platform::Val(m_disposicion.colPosicionesBotones->Item(k).toString());
        };
        // The print button is not moved, since its place is the IMPRIMIR slot whenever it is
        // shown. The others close up towards it: with print hidden, sort takes IMPRIMIR and search
        // takes ORDENAR.
        if (m_propiedades.VisibleOrdenar && m_propiedades.VisibleImprimir) {
            m_ctl.cmdBuscar->setLeft(slot("BUSCAR"));
            m_ctl.cmdOrden->setLeft(slot("ORDENAR"));
        } else if (m_propiedades.VisibleOrdenar) {
            m_ctl.cmdBuscar->setLeft(slot("ORDENAR"));
            m_ctl.cmdOrden->setLeft(slot("IMPRIMIR"));
        } else if (m_propiedades.VisibleImprimir) {
            m_ctl.cmdBuscar->setLeft(slot("ORDENAR"));
        } else {
            m_ctl.cmdBuscar->setLeft(slot("IMPRIMIR"));
        }
    });
    platform::silently([&] { EncuadrarControlLista(); });
}

void ctrlLista::VisibleImprimir(bool p_booValor) {
    m_propiedades.VisibleImprimir = p_booValor;
    platform::silently([&] { m_ctl.cmdImprimirLista->setVisible(p_booValor); });
    platform::silently([&] {
        if (p_booValor)
            m_ctl.cmdImprimirLista->setLeft(
                platform::Val(m_disposicion.colPosicionesBotones->Item("IMPRIMIR").toString()));
        ColocarBotones();
    });
    platform::silently([&] { EncuadrarControlLista(); });
}

// Packs the shown buttons towards the IMPRIMIR slot by the current flags. With sort hidden and
// print shown, search goes to ORDENAR; with both hidden, it goes to IMPRIMIR. A hidden sort or
// print button keeps its old position until it is shown again.
void ctrlLista::ColocarBotones() {
    auto slot = [&](const char* k) {
        return platform::Val(m_disposicion.colPosicionesBotones->Item(k).toString());
    };
    if (m_propiedades.VisibleOrdenar && m_propiedades.VisibleImprimir) {
        m_ctl.cmdBuscar->setLeft(slot("BUSCAR"));
        m_ctl.cmdOrden->setLeft(slot("ORDENAR"));
        m_ctl.cmdImprimirLista->setLeft(slot("IMPRIMIR"));
    } else if (m_propiedades.VisibleOrdenar) {
        m_ctl.cmdBuscar->setLeft(slot("ORDENAR"));
        m_ctl.cmdOrden->setLeft(slot("IMPRIMIR"));
    } else if (m_propiedades.VisibleImprimir) {
        m_ctl.cmdBuscar->setLeft(slot("ORDENAR"));
        m_ctl.cmdImprimirLista->setLeft(slot("IMPRIMIR"));
    } else {
        m_ctl.cmdBuscar->setLeft(slot("IMPRIMIR"));
    }
}

void ctrlLista::GuardarPosicionesBotones(bool p_booInicial, int32_t p_lngDesplazamiento) {
    // The first call reads the buttons themselves, so each must still stand in its own slot at
    // that moment.
    if (p_booInicial) {
        m_disposicion.colPosicionesBotones->Clear();
        m_disposicion.colPosicionesBotones->Add(platform::numberToString(m_ctl.cmdBuscar->Left()),
                                                "BUSCAR");
        m_disposicion.colPosicionesBotones->Add(platform::numberToString(m_ctl.cmdOrden->Left()),
                                                "ORDENAR");
        m_disposicion.colPosicionesBotones->Add(
            platform::numberToString(m_ctl.cmdImprimirLista->Left()), "IMPRIMIR");
        return;
    }
    // Later calls shift the saved numbers and do not read the buttons, because a button may be
    // standing in another's slot. With a shift of -300, a slot at 5000 becomes 4700.
    for (const char* k : {"BUSCAR", "ORDENAR", "IMPRIMIR"}) {
        const double v = platform::Val(m_disposicion.colPosicionesBotones->Item(k).toString()) +
                         p_lngDesplazamiento;
        m_disposicion.colPosicionesBotones->Remove(k);
        m_disposicion.colPosicionesBotones->Add(std::to_string(lngRedondear(v)), k);
    }
}

void ctrlLista::EncuadrarControlLista() {
    const int32_t h = lngRedondear(m_ctl.cmdBuscar->Height());
    // Both adjust flags are held off around setHeight so that a resize it causes does not make
    // AjustarDimensiones recompute the list while its parts are being moved by hand.
    m_disposicion.booAjustarAncho = false;
    if (!m_propiedades.VisibleBuscar && !m_propiedades.VisibleOrdenar &&
        !m_propiedades.VisibleImprimir && !m_propiedades.VisibleNReg) {
        // Every visibility setter ends up here, so the header may already be gone. Without this
        // return, the list and the page bar would move up by another button height each time.
        if (m_disposicion.booCabeceraOculta) {
            m_disposicion.booAjustarAncho = true;
            return;
        }
        m_disposicion.booCabeceraOculta = true;
        m_ctl.lsvLista->setTop(m_ctl.lsvLista->Top() - h);
        m_ctl.fraBotonera->setTop(m_ctl.fraBotonera->Top() - h);
        // Forgetting the last height makes the next permitted resize recompute the list's height,
        // even if the control's height is then the same.
        m_disposicion.lngAltoAnterior = 0;
        m_disposicion.booAjustarAlto = false;
        if (Height() - h > 0) setHeight(Height() - h);
        m_disposicion.booAjustarAlto = true;
        m_disposicion.booAjustarAncho = true;
        return;
    }
    if (m_disposicion.booCabeceraOculta) {
        m_ctl.lsvLista->setTop(m_ctl.lsvLista->Top() + h);
        m_ctl.fraBotonera->setTop(m_ctl.fraBotonera->Top() + h);
        m_disposicion.lngAltoAnterior = 0;
        m_disposicion.booAjustarAlto = false;
        setHeight(Height() + h + 100);
        m_disposicion.booAjustarAlto = true;
    }
    m_disposicion.booCabeceraOculta = false;
    m_disposicion.booAjustarAncho = true;
}

void ctrlLista::AjustarDimensiones() {
    platform::silently([&] {
        if (!m_disposicion.booAjustarAncho) return;
        WidthLista(lngRedondear(Width()));
        // Has to follow WidthLista, as it reads the list's new width. A list 7000 wide at left 0
        // and a bar 3000 wide put the bar at 2000.
        m_ctl.fraBotonera->setLeft((m_ctl.lsvLista->Width() + m_ctl.lsvLista->Left()) / 2 -
                                   m_ctl.fraBotonera->Width() / 2);
    });
    platform::silently([&] {
        const int32_t alto = lngRedondear(Height());
        // A resize that changes only the width stops here, so a list height set by the host or by
        // AjustarAltoBotonera survives it.
        if (alto == m_disposicion.lngAltoAnterior || !m_disposicion.booAjustarAlto) return;
        m_disposicion.lngAltoAnterior = alto;
        double b = (m_propiedades.VisibleBuscar || m_propiedades.VisibleOrdenar ||
                    m_propiedades.VisibleImprimir)
                       ? m_ctl.cmdBuscar->Height()
                       : 0;
        b += m_ctl.fraBotonera->Height();
        // What remains after the button row, the page bar and the gap of 30 that HeightLista
        // leaves above the bar. A height of 2500 with buttons of 300 and a bar of 400 gives 1770.
        HeightLista(lngRedondear(Height() - b - 30));
    });
}

void ctrlLista::HabilitarDependientes(bool p_booHabilitar) {
    for (Variant& v : *m_propiedades.colControlesDependientes) {
        // Each entry runs in its own guarded step, and a name not found on the host form is passed
        // over, so one bad entry does not stop the rest.
        platform::silently([&] {
            auto entrada = v.toCollection();
            if (!m_propiedades.objFormulario) return;
            ui::Control* c = m_propiedades.objFormulario->findControl(
                entrada->Item("NOMBRE").toString(), entrada->Item("INDEX").toLong());
            if (c) c->setEnabled(p_booHabilitar);
        });
    }
}

void ctrlLista::DeshabilitarControlLista() {
    paso("DeshabilitarControlLista", [&] {
        m_paginas.booListaDeshabilitada = true;
        m_ctl.lsvLista->setEnabled(false);
        m_ctl.objListView->Clear();
        // A new collection replaces the old one instead of emptying it, so whoever still holds the
        // one from colFilasPagina() keeps its rows.
        m_paginas.colFilasPagina = Collection::make();
        m_ctl.cmdBuscar->setEnabled(false);
        m_ctl.cmdOrden->setEnabled(false);
        m_ctl.cmdImprimirLista->setEnabled(false);
        HabilitarDependientes(false);
        m_ctl.fraBotonera->setVisible(false);
        m_ctl.lblNReg0->setVisible(false);
        m_ctl.lblNReg1->setCaption("");
        AjustarAltoBotonera(true);
    });
}

// Leaves booListaDeshabilitada, the page bar's visibility and the record count's caption as they
// are; the caller has to see to those.
void ctrlLista::HabilitarControlLista() {
    paso("HabilitarControlLista", [&] {
        m_ctl.lsvLista->setEnabled(true);
        m_ctl.cmdBuscar->setEnabled(true);
        m_ctl.cmdOrden->setEnabled(true);
        m_ctl.cmdImprimirLista->setEnabled(true);
        // The counter's label comes back only if the host wants the counter, unlike the buttons,
        // whose visibility was never changed by the disabling.
        m_ctl.lblNReg0->setVisible(m_propiedades.VisibleNReg);
        HabilitarDependientes(true);
        AjustarAltoBotonera(false);
    });
}

void ctrlLista::AjustarAltoBotonera(bool p_booOculta) {
    // Makes repeated calls harmless to the height: disabling twice adds the bar's height once.
    // With HeightLista at 1700 and a bar of 400, hiding gives 2100 and showing returns to 1700.
    if (m_paginas.booBotoneraOculta == p_booOculta) return;
    const int32_t alto = lngRedondear(m_ctl.fraBotonera->Height());
    HeightLista(p_booOculta ? m_propiedades.HeightLista + alto : m_propiedades.HeightLista - alto);
    m_paginas.booBotoneraOculta = p_booOculta;
}

}  // namespace desk
}  // namespace korva
