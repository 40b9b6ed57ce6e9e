// The list control: its inner controls and their events, the properties read from the
// host form, the column definitions of a list and the end of the control.
#include "desk/list/ctrlLista.h"

#include <QWidget>

#include "common/clsListView.h"
#include "desk/list/ctrlLista_interno.h"
#include "desk/list/frmListaBuscar.h"
#include "platform/core/convert.h"
#include "platform/db/recordset.h"
#include "platform/db/sql.h"
#include "platform/fs/folders.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/listview.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace desk {

// Reports a failure under the name of the routine it came from. A RuntimeError supplies its own
// description; other exceptions fall back on what().
void ctrlLista::MostrarError(const std::exception& e, const std::string& p_strRutina) {
    const auto* re = dynamic_cast<const platform::RuntimeError*>(&e);
    platform::Operation(kTituloError, strFirma("ctrlLista", p_strRutina))
        .fail(re ? re->description() : e.what());
}

// --- creation ---

ctrlLista::ctrlLista(const ui::ControlSite& site)
    : ControlOf(site, new QWidget(ui::parentWidgetOf(site))) {
    // A borderless form carries the inner controls, and its window is placed inside this control's
    // widget.
    m_ctl.frm = std::make_unique<ui::Form>("ctrlLista", ui::FormOptions{false, ui::vbBSNone});
    QWidget* interior = m_ctl.frm->window();
    interior->setParent(widget());
    interior->move(0, 0);
    // Qt hides a widget when its parent changes, so it has to be shown again after setParent.
    interior->show();

    ui::Form& f = *m_ctl.frm;
    m_ctl.franumreg = &f.add<ui::Frame>("franumreg");
    m_ctl.franumreg->Move(45, 15, 4005, 285);
    // The two labels share one name and are told apart by index: 0 gets the fixed caption here, 1
    // starts without text.
    m_ctl.lblNReg0 = &f.add<ui::Label>("lblNReg", 0, m_ctl.franumreg);
    m_ctl.lblNReg0->Move(45, 45, 1425, 210);
    m_ctl.lblNReg0->setCaption(strTextoLista(101));
    m_ctl.lblNReg0->setFontBold(true);
    m_ctl.lblNReg1 = &f.add<ui::Label>("lblNReg", 1, m_ctl.franumreg);
    m_ctl.lblNReg1->Move(1665, 45, 1005, 195);
    m_ctl.lblNReg1->setFontBold(true);
    m_ctl.cmdBuscar = &f.add<ui::CommandButton>("cmdBuscar");
    m_ctl.cmdBuscar->Move(4095, 15, 405, 315);
    m_ctl.cmdBuscar->setCaption("?");
    m_ctl.cmdOrden = &f.add<ui::CommandButton>("cmdOrden");
    m_ctl.cmdOrden->Move(4605, 15, 405, 315);
    m_ctl.cmdOrden->setCaption("↕");
    m_ctl.cmdImprimirLista = &f.add<ui::CommandButton>("cmdImprimirLista");
    m_ctl.cmdImprimirLista->Move(5115, 15, 405, 315);
    m_ctl.cmdImprimirLista->setCaption("Imp");
    m_ctl.lsvLista = &f.add<ui::ListView>("lsvLista");
    m_ctl.lsvLista->Move(30, 330, 5535, 2235);
    // The marks a host may give a row before it is shown.
    m_ctl.iml = &f.add<ui::ImageList>("iml");
    // Images that cannot be loaded must not keep the control from being created. Both share one
    // block, so if the first fails with an exception the second is not tried.
    platform::silently([&] {
        const std::string carpeta = platform::fs::programFolder() + "/images/";
        m_ctl.iml->Add(carpeta + "marca_err.svg", "MARCA_ERR");
        m_ctl.iml->Add(carpeta + "marca_nif.svg", "MARCA_NIF");
    });
    m_ctl.fraBotonera = &f.add<ui::Frame>("fraBotonera");
    m_ctl.fraBotonera->Move(742, 2565, 4110, 390);
    auto& primero = f.add<ui::CommandButton>("cmdPrimero", -1, m_ctl.fraBotonera);
    primero.Move(75, 45, 540, 285);
    primero.setCaption("|<");
    auto& anterior = f.add<ui::CommandButton>("cmdAnterior", -1, m_ctl.fraBotonera);
    anterior.Move(742, 45, 540, 285);
    anterior.setCaption("<");
    m_ctl.txtPag = &f.add<ui::TextBox>("txtPag", -1, m_ctl.fraBotonera);
    m_ctl.txtPag->Move(1424, 45, 1260, 285);
    m_ctl.txtPag->setAlignment(ui::vbCenter);
    auto& siguiente = f.add<ui::CommandButton>("cmdSiguiente", -1, m_ctl.fraBotonera);
    siguiente.Move(2826, 45, 540, 285);
    siguiente.setCaption(">");
    auto& ultimo = f.add<ui::CommandButton>("cmdUltimo", -1, m_ctl.fraBotonera);
    ultimo.Move(3510, 45, 540, 285);
    ultimo.setCaption(">|");

    // The lambdas read m_paginas at the moment of the click, not now. They check no bounds: on
    // page 1 the back button asks for page 0, and on the last page the forward button asks for one
    // page too many, so IrAPagina has to accept numbers outside the range.
    primero.onClick = [this] { IrAPagina(1); };
    anterior.onClick = [this] { IrAPagina(m_paginas.lngPaginaActual - 1); };
    siguiente.onClick = [this] { IrAPagina(m_paginas.lngPaginaActual + 1); };
    ultimo.onClick = [this] { IrAPagina(m_paginas.lngNumPaginas); };
    m_ctl.txtPag->onKeyPress = [this](int16_t& tecla) { txtPag_KeyPress(tecla); };
    m_ctl.cmdBuscar->onClick = [this] { cmdBuscar_Click(); };
    m_ctl.cmdOrden->onClick = [this] { cmdOrden_Click(); };
    m_ctl.cmdImprimirLista->onClick = [this] { cmdImprimirLista_Click(); };
    // The control handles the click before the host is told, so a host that looks at the selection
    // in its onClick finds the row just clicked.
    m_ctl.lsvLista->onItemClick = [this](ui::ListItem& item) {
        lsvLista_ItemClick(item);
        fire(onClick);
    };
    m_ctl.lsvLista->onDblClick = [this] { fire(onDblClick); };
    // The host may have set no handler, hence the test. The key travels by reference, so a change
    // the host makes to it gets back to the list.
    m_ctl.lsvLista->onKeyPress = [this](int16_t& tecla) {
        if (onKeyPress) onKeyPress(tecla);
    };
    m_ctl.lsvLista->onKeyDown = [this](int16_t& tecla, int16_t shift) {
        if (onKeyDown) onKeyDown(tecla, shift);
    };

    // These must exist before a list is configured: ConfigurarLista adds to colClaves without
    // testing for null.
    m_seleccion.colClaves = Collection::make();
    m_seleccion.colElementoSeleccionado = Collection::make();
    m_seleccion.colElementoSiguiente = Collection::make();
    m_seleccion.colElementoAnterior = Collection::make();
    m_propiedades.colControlesDependientes = Collection::make();
    m_disposicion.colPosicionesBotones = Collection::make();
    m_paginas.colFilasPagina = Collection::make();
    m_ctl.objListView = std::make_unique<clsListView>();
    // Has to follow the placing of the buttons and the creation of colPosicionesBotones above.
    GuardarPosicionesBotones(true, 0);

    // The flag is up only while the control gives itself its first size, so that resize code can
    // tell this Move from one made by the host.
    m_disposicion.booEnRedimension = true;
    Move(Left(), Top(), 5610, 2970);
    m_disposicion.booEnRedimension = false;
    // Reading from an empty collection applies the defaults, such as a list 7000 wide and 1700
    // high with its buttons visible, so the control is complete before the host gives it
    // properties.
    Collection sinPropiedades;
    LeerPropiedades(sinPropiedades);
}

ctrlLista::~ctrlLista() {
    // The host may already have called Terminar, which must not run twice. An exception leaving a
    // destructor would end the program, so it is shown here instead.
    if (!booTerminado) {
        try {
            Terminar();
        } catch (const std::exception& e) {
            MostrarError(e, "UserControl_Terminate");
        }
    }
    // The helper goes first because it is connected to lsvLista, which lives in the form released
    // next.
    m_ctl.objListView.reset();
    m_ctl.frm.reset();
}

// Applies the host's properties one at a time, with a default for those it did not give. Each has
// its own silent block, so a value that cannot be converted loses only that property and the rest
// are still read.
void ctrlLista::LeerPropiedades(const Collection& p_colPropiedades) {
    auto leer = [&](const char* nombre, Variant defecto) {
        const Variant* v = p_colPropiedades.Find(nombre);
        return v ? *v : defecto;
    };
    platform::silently([&] { MousePointer(leer("MousePointer", int16_t{0}).toInteger()); });
    platform::silently([&] { IndexDiseno(leer("index", int16_t{0}).toInteger()); });
    // 0x80000008 is too large for a positive int32_t; the cast keeps its bits, giving -2147483640.
    // The background colour below is handled in the same way.
    platform::silently(
        [&] { setForeColor(leer("ForeColor", static_cast<int32_t>(0x80000008u)).toLong()); });
    platform::silently([&] { setEnabled(leer("Enabled", true).toBool()); });
    platform::silently([&] { WidthLista(leer("WidthLista", int32_t{7000}).toLong()); });
    platform::silently([&] { HeightLista(leer("HeightLista", int32_t{1700}).toLong()); });
    platform::silently([&] { FilasPagina(leer("FilasPagina", int32_t{0}).toLong()); });
    // Must come after HeightLista has been applied, since it keeps the height actually stored as
    // the starting one.
    m_disposicion.lngAltoInicial = m_propiedades.HeightLista;
    platform::silently(
        [&] { setBackColor(leer("BackColor", static_cast<int32_t>(0x80000005u)).toLong()); });
    // The definition and the query have no default: when absent, whatever the control already has
    // stays.
    platform::silently([&] {
        if (const Variant* v = p_colPropiedades.Find("Definicion")) Definicion(v->toCollection());
    });
    platform::silently([&] {
        if (const Variant* v = p_colPropiedades.Find("strSQLSelect")) strSQLSelect(v->toString());
    });
    platform::silently([&] { VisibleBuscar(leer("VisibleBuscar", true).toBool()); });
    platform::silently([&] { VisibleOrdenar(leer("VisibleOrdenar", true).toBool()); });
    platform::silently([&] { VisibleImprimir(leer("VisibleImprimir", true).toBool()); });
    platform::silently([&] { VisibleNReg(leer("VisibleNReg", true).toBool()); });
    // Comes last because the layout depends on the sizes and visible buttons set above. Unlike
    // theirs, its failure is shown.
    try {
        EncuadrarControlLista();
    } catch (const std::exception& e) {
        MostrarError(e, "EncuadrarControlLista");
    }
}

// --- definitions ---

void ctrlLista::ConfigurarLista(const std::string& p_strNombre,
                                const std::string& p_strDefGListasTabla) {
    // Works in three steps: read the rows, turn each into a clsControlLista, then create the
    // columns of the view. m_consulta.Definicion is replaced only after the columns are built, so
    // an earlier failure leaves the previous definition in place.
    try {
        CollectionPtr filas;
        try {
            // dgPosicion decides the order of the columns, because the rows are numbered and added
            // as they arrive.
            const std::string sql = "SELECT * FROM " + db::sqlName(p_strDefGListasTabla) +
                                    " WHERE dgNombre=" + db::sqlText(p_strNombre) +
                                    " ORDER BY dgPosicion";
            auto rs = m_consulta.BDRead->OpenRecordset(sql, db::dbOpenSnapshot);
            filas = colLeerRegistros(*rs, -1);
            rs->Close();
        } catch (const std::exception& e) {
            ui::MsgBox(e.what(), ui::vbOKOnly);
        }
        // A failed read leaves filas null. Raising here leads to the outer handler, so the user
        // sees the cause first and then the message that names the list.
        if (!filas) platform::raise(91, "Object variable not set");
        auto definicion = Collection::make();
        int16_t n = 0;
        for (Variant& v : *filas) {
            auto fila = v.toCollection();
            // The reader only serves to convert this row's fields; def is the object that is kept.
            clsControlLista lector;
            lector.colPropiedades(fila);
            auto def = std::make_shared<clsControlLista>();
            ++n;
            // intPropiedad also gives 0 for a Null, so a row without a position counts as a header
            // too. The index is separate and starts at 1.
            def->booCabecera(lector.intPropiedad("dgPosicion") == 0);
            def->intIndex(n);
            def->strAlineacion(lector.strPropiedad("dgAlineacion"));
            def->intMaxLong(lector.intPropiedad("dgMaxLong"));
            def->lngAncho(lector.lngPropiedad("dgAncho"));
            def->strOrigenDato(lector.strPropiedad("dgOrigenDato"));
            def->strTipoDato(lector.strPropiedad("dgTipoDato"));
            def->strTabla(lector.strPropiedad("dgTabla"));
            // "x" and "X" both mark a key column. The fields of those columns are gathered in
            // colClaves in column order.
            def->booEsClave(txt::UCase(lector.strPropiedad("dgClave")) == "X");
            if (def->booEsClave()) m_seleccion.colClaves->Add(def->strOrigenDato());
            // The language suffix picks which caption field is read; if the row has no such field,
            // the caption is empty.
            def->strEtiqueta(lector.strPropiedad("dgTexto" + m_propiedades.strSufijoIdioma));
            // Keyed by field name where there is one. Columns without a field go in by position
            // alone, since several of them could not share one blank key.
            if (booCadenaVacia(def->strOrigenDato()))
                definicion->Add(Variant(def));
            else
                definicion->Add(Variant(def), def->strOrigenDato());
        }
        m_ctl.objListView->strNombre = p_strNombre;
        // The helper has to be tied to the list view before columns are added through it.
        m_ctl.objListView->Conectar(*m_ctl.lsvLista, true, false, false);
        m_consulta.strNombreLista = p_strNombre;
        m_consulta.lngAnchoColumnas = 0;
        for (Variant& v : *definicion) {
            auto def = v.as<clsControlLista>();
            // A negative width keeps the definition but creates no column, so from there on
            // positions in the view and in Definicion differ. Width 0 still creates one. Widths of
            // 1200, 0, -1 and 800 give three columns and a total of 2000.
            if (def->lngAncho() < 0) continue;
            m_ctl.objListView->booAgregarColumna(def->strEtiqueta(), def->lngAncho(),
                                                 lngAlinearColumna(def->strAlineacion()),
                                                 def->lngAncho() != 0, 0, "");
            m_consulta.lngAnchoColumnas += def->lngAncho();
        }
        m_consulta.Definicion = definicion;
        // This extra column of width 0 comes after the defined ones and has no entry in
        // Definicion, so code that walks the definitions does not meet it.
        m_ctl.objListView->booAgregarColumna("CLAVE", 0, 0, true, 0, "");
    } catch (const std::exception& e) {
        platform::swallowed(e);
        ui::MsgBox("Error en la configuración de la lista: " + p_strNombre, ui::vbOKOnly);
    }
}

// Positions start at 1; one outside the range, or a list not yet configured, gives null. The
// pointer is borrowed from Definicion and must not be kept after the definition is replaced.
clsControlLista* ctrlLista::objDefinicion(int32_t p_lngPosicion) const {
    if (!m_consulta.Definicion || p_lngPosicion < 1 ||
        p_lngPosicion > m_consulta.Definicion->Count())
        return nullptr;
    return m_consulta.Definicion->Item(p_lngPosicion).as<clsControlLista>().get();
}

// Tells whether a field is one of the list's columns, ignoring letter case and blanks around the
// argument. An empty name does not match, even though some columns may have no field.
bool ctrlLista::booCampoPropio(const std::string& p_strCampo) const {
    if (!m_consulta.Definicion) return false;
    const std::string campo = txt::Trim(p_strCampo);
    for (int32_t i = 1; i <= m_consulta.Definicion->Count(); ++i)
        if (auto* d = objDefinicion(i);
            d && !campo.empty() && txt::EqualsNoCase(d->strOrigenDato(), campo))
            return true;
    return false;
}

int16_t ctrlLista::intTipoColumna(const clsControlLista& d) const {
    if (d.booFecha()) return kFecha;
    // Amounts must be tested before booNumerico, which is also true for them. So "IMP" gives
    // kImporte, "CUR" gives kNumerico, and a code outside these families, such as "BO", ends as
    // kTexto.
    if (d.booImporte()) return kImporte;
    if (d.booPorcentaje()) return kPorcentaje;
    if (d.booNumerico()) return kNumerico;
    return kTexto;
}

// Returns one of the column kinds, not a yes or no. The field must match exactly, letter case
// included, unlike in booCampoPropio; one that is not found is treated as text.
int16_t ctrlLista::booTipo(const std::string& p_strCampo) const {
    if (!m_consulta.Definicion) return kTexto;
    for (int32_t i = 1; i <= m_consulta.Definicion->Count(); ++i)
        if (auto* d = objDefinicion(i); d && d->strOrigenDato() == p_strCampo)
            return intTipoColumna(*d);
    return kTexto;
}

// Only the capitals "I" and "D" are recognised; other text, the empty string included, gives 2.
int32_t ctrlLista::lngAlinearColumna(const std::string& p_strAlineacion) {
    if (p_strAlineacion == "I") return 0;
    if (p_strAlineacion == "D") return 1;
    return 2;
}

// Appends the captions of the columns with a width above 0, in definition order. With no
// definition the collection is left as it came and the result is still true.
bool ctrlLista::booCamposVisibles(Collection& p_colCampos) {
    if (!m_consulta.Definicion) return true;
    for (Variant& v : *m_consulta.Definicion) {
        auto d = v.as<clsControlLista>();
        if (d->lngAncho() > 0) p_colCampos.Add(d->strEtiqueta());
    }
    return true;
}

// --- ending ---

void ctrlLista::Terminar() {
    // The layout is saved first, while the helper and the list view still exist, and only if a
    // file was named. A failure to save does not stop the rest of the ending.
    platform::silently([&] {
        if (!booCadenaVacia(m_orden.FicheroINI))
            m_ctl.objListView->GuardarConfiguracion(m_orden.FicheroINI);
    });
    if (m_busqueda.objFormBuscar) m_busqueda.objFormBuscar->Estado = 6;
    // Tells the destructor that this work is done.
    booTerminado = true;
    // The keys and dependent controls become empty collections, so code that adds to them or walks
    // them still works. The three selection collections become null and must be tested before use.
    m_seleccion.colClaves = Collection::make();
    m_seleccion.colElementoSeleccionado.reset();
    m_seleccion.colElementoSiguiente.reset();
    m_seleccion.colElementoAnterior.reset();
    m_propiedades.objFormulario = nullptr;
    m_propiedades.objObjetoColor = nullptr;
    m_propiedades.colControlesDependientes = Collection::make();
    // The recordset is closed before the control lets go of its database. An error on closing is
    // dropped, so both references are released in any case.
    platform::silently([&] {
        if (m_consulta.rsLista) m_consulta.rsLista->Close();
    });
    m_consulta.rsLista.reset();
    m_consulta.BDAbierta.reset();
}

}  // namespace desk
}  // namespace korva
