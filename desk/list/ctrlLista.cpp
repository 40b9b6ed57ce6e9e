#include "desk/list/ctrlLista.h"

#include <QWidget>
#include <cmath>
#include <vector>

#include "common/clsListView.h"
#include "desk/list/ctrlLista_textos.h"
#include "desk/list/frmListaBuscar.h"
#include "desk/list/frmListaOrdenar.h"
#include "platform/core/convert.h"
#include "platform/core/date.h"
#include "platform/core/runtime_error.h"
#include "platform/db/errors.h"
#include "platform/db/recordset.h"
#include "platform/db/sql.h"
#include "platform/fs/folders.h"
#include "platform/ini/ini.h"
#include "platform/print/printer.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/listview.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "platform/ui/pointer.h"

namespace korva {

using platform::Collection;
using platform::CollectionPtr;
using platform::Variant;
namespace db = platform::db;
namespace ui = platform::ui;
namespace txt = platform::text;

namespace {

// Field kinds of the list's columns.
enum : int16_t { kTexto = 0, kNumerico = 1, kFecha = 2, kImporte = 3, kPorcentaje = 4 };
// The kind strAjustar pads as a number.
constexpr int16_t kAjusteNumero = 33;
constexpr int16_t kAjusteTexto = 31;

constexpr int32_t kAltoFila = 225;
constexpr int32_t kAltoBarra = 250;

bool booCadenaVacia(const std::string& s) { return txt::Trim(s).empty(); }

// The amount and percentage patterns, written with the Spanish separators.
std::string strFormatoNumero(double valor, const std::string& patron) {
    return platform::formatNumber(valor, patron, ',', '.');
}
std::string strPatronPorcentaje(const std::string& tipo) {
    std::string decimales = txt::Right(tipo, 1);
    int n = decimales.empty() ? 0 : static_cast<int>(platform::Val(decimales));
    return "##,##0." + std::string(static_cast<size_t>(std::max(0, n)), '0');
}

int32_t lngRedondear(double v) { return platform::toLong(v); }

}  // namespace

void ctrlLista::MostrarError(const std::exception& e, const std::string& p_strRutina) {
    const auto* re = dynamic_cast<const platform::RuntimeError*>(&e);
    platform::Operation(kTituloError, strFirma("ctrlLista", p_strRutina))
        .fail(re ? re->description() : e.what());
}

namespace {
// Runs one step of a routine; a failure shows the control's standard box and the routine goes
// on with its next step.
template <class F>
void paso(const char* rutina, F&& f) {
    platform::Operation(kTituloError, strFirma("ctrlLista", rutina)).step(std::forward<F>(f));
}
}  // namespace

// --- creation ---

ctrlLista::ctrlLista(const ui::ControlSite& site)
    : ControlOf(site, new QWidget(ui::parentWidgetOf(site))) {
    m_frm = std::make_unique<ui::Form>("ctrlLista", ui::FormOptions{false, ui::vbBSNone});
    QWidget* interior = m_frm->window();
    interior->setParent(widget());
    interior->move(0, 0);
    interior->show();

    ui::Form& f = *m_frm;
    franumreg = &f.add<ui::Frame>("franumreg");
    franumreg->Move(45, 15, 4005, 285);
    lblNReg0 = &f.add<ui::Label>("lblNReg", 0, franumreg);
    lblNReg0->Move(45, 45, 1425, 210);
    lblNReg0->setCaption(strTextoLista(101));
    lblNReg0->setFontBold(true);
    lblNReg1 = &f.add<ui::Label>("lblNReg", 1, franumreg);
    lblNReg1->Move(1665, 45, 1005, 195);
    lblNReg1->setFontBold(true);
    cmdBuscar = &f.add<ui::CommandButton>("cmdBuscar");
    cmdBuscar->Move(4095, 15, 405, 315);
    cmdBuscar->setCaption("?");
    cmdOrden = &f.add<ui::CommandButton>("cmdOrden");
    cmdOrden->Move(4605, 15, 405, 315);
    cmdOrden->setCaption("↕");
    cmdImprimirLista = &f.add<ui::CommandButton>("cmdImprimirLista");
    cmdImprimirLista->Move(5115, 15, 405, 315);
    cmdImprimirLista->setCaption("Imp");
    lsvLista = &f.add<ui::ListView>("lsvLista");
    lsvLista->Move(30, 330, 5535, 2235);
    // The marks a host may give a row before it is shown.
    iml = &f.add<ui::ImageList>("iml");
    platform::silently([&] {
        const std::string carpeta = platform::fs::programFolder() + "/images/";
        iml->Add(carpeta + "marca_err.svg", "MARCA_ERR");
        iml->Add(carpeta + "marca_nif.svg", "MARCA_NIF");
    });
    fraBotonera = &f.add<ui::Frame>("fraBotonera");
    fraBotonera->Move(742, 2565, 4110, 390);
    auto& primero = f.add<ui::CommandButton>("cmdPrimero", -1, fraBotonera);
    primero.Move(75, 45, 540, 285);
    primero.setCaption("|<");
    auto& anterior = f.add<ui::CommandButton>("cmdAnterior", -1, fraBotonera);
    anterior.Move(742, 45, 540, 285);
    anterior.setCaption("<");
    txtPag = &f.add<ui::TextBox>("txtPag", -1, fraBotonera);
    txtPag->Move(1424, 45, 1260, 285);
    txtPag->setAlignment(ui::vbCenter);
    auto& siguiente = f.add<ui::CommandButton>("cmdSiguiente", -1, fraBotonera);
    siguiente.Move(2826, 45, 540, 285);
    siguiente.setCaption(">");
    auto& ultimo = f.add<ui::CommandButton>("cmdUltimo", -1, fraBotonera);
    ultimo.Move(3510, 45, 540, 285);
    ultimo.setCaption(">|");

    primero.onClick = [this] { IrAPagina(1); };
    anterior.onClick = [this] { IrAPagina(m_lngPaginaActual - 1); };
    siguiente.onClick = [this] { IrAPagina(m_lngPaginaActual + 1); };
    ultimo.onClick = [this] { IrAPagina(m_lngNumPaginas); };
    txtPag->onKeyPress = [this](int16_t& tecla) { txtPag_KeyPress(tecla); };
    cmdBuscar->onClick = [this] { cmdBuscar_Click(); };
    cmdOrden->onClick = [this] { cmdOrden_Click(); };
    cmdImprimirLista->onClick = [this] { cmdImprimirLista_Click(); };
    lsvLista->onItemClick = [this](ui::ListItem& item) {
        lsvLista_ItemClick(item);
        fire(onClick);
    };
    lsvLista->onDblClick = [this] { fire(onDblClick); };
    lsvLista->onKeyPress = [this](int16_t& tecla) {
        if (onKeyPress) onKeyPress(tecla);
    };
    lsvLista->onKeyDown = [this](int16_t& tecla, int16_t shift) {
        if (onKeyDown) onKeyDown(tecla, shift);
    };

    m_colClaves = Collection::make();
    m_colElementoSeleccionado = Collection::make();
    m_colElementoSiguiente = Collection::make();
    m_colElementoAnterior = Collection::make();
    colControlesDependientes = Collection::make();
    colPosicionesBotones = Collection::make();
    m_colFilasPagina = Collection::make();
    objListView = std::make_unique<clsListView>();
    GuardarPosicionesBotones(true, 0);

    m_booEnRedimension = true;
    Move(Left(), Top(), 5610, 2970);
    m_booEnRedimension = false;
    Collection sinPropiedades;
    LeerPropiedades(sinPropiedades);
}

ctrlLista::~ctrlLista() {
    if (!booTerminado) {
        try {
            Terminar();
        } catch (const std::exception& e) {
            MostrarError(e, "UserControl_Terminate");
        }
    }
    objListView.reset();
    m_frm.reset();
}

void ctrlLista::LeerPropiedades(const Collection& p_colPropiedades) {
    auto leer = [&](const char* nombre, Variant defecto) {
        const Variant* v = p_colPropiedades.Find(nombre);
        return v ? *v : defecto;
    };
    platform::silently([&] { MousePointer(leer("MousePointer", int16_t{0}).toInteger()); });
    platform::silently([&] { IndexDiseno(leer("index", int16_t{0}).toInteger()); });
    platform::silently(
        [&] { setForeColor(leer("ForeColor", static_cast<int32_t>(0x80000008u)).toLong()); });
    platform::silently([&] { setEnabled(leer("Enabled", true).toBool()); });
    platform::silently([&] { WidthLista(leer("WidthLista", int32_t{7000}).toLong()); });
    platform::silently([&] { HeightLista(leer("HeightLista", int32_t{1700}).toLong()); });
    platform::silently([&] { FilasPagina(leer("FilasPagina", int32_t{0}).toLong()); });
    lngAltoInicial = m_HeightLista;
    platform::silently(
        [&] { setBackColor(leer("BackColor", static_cast<int32_t>(0x80000005u)).toLong()); });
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
    try {
        EncuadrarControlLista();
    } catch (const std::exception& e) {
        MostrarError(e, "EncuadrarControlLista");
    }
}

// --- definitions ---

void ctrlLista::ConfigurarLista(const std::string& p_strNombre,
                                const std::string& p_strDefGListasTabla) {
    try {
        CollectionPtr filas;
        try {
            const std::string sql = "SELECT * FROM " + db::sqlName(p_strDefGListasTabla) +
                                    " WHERE dgNombre=" + db::sqlText(p_strNombre) +
                                    " ORDER BY dgPosicion";
            auto rs = m_BDRead->OpenRecordset(sql, db::dbOpenSnapshot);
            filas = colLeerRegistros(*rs, -1);
            rs->Close();
        } catch (const std::exception& e) {
            ui::MsgBox(e.what(), ui::vbOKOnly);
        }
        if (!filas) platform::raise(91, "Object variable not set");
        auto definicion = Collection::make();
        int16_t n = 0;
        for (Variant& v : *filas) {
            auto fila = v.toCollection();
            clsControlLista lector;
            lector.colPropiedades(fila);
            auto def = std::make_shared<clsControlLista>();
            ++n;
            def->booCabecera(lector.intPropiedad("dgPosicion") == 0);
            def->intIndex(n);
            def->strAlineacion(lector.strPropiedad("dgAlineacion"));
            def->intMaxLong(lector.intPropiedad("dgMaxLong"));
            def->lngAncho(lector.lngPropiedad("dgAncho"));
            def->strOrigenDato(lector.strPropiedad("dgOrigenDato"));
            def->strTipoDato(lector.strPropiedad("dgTipoDato"));
            def->strTabla(lector.strPropiedad("dgTabla"));
            def->booEsClave(txt::UCase(lector.strPropiedad("dgClave")) == "X");
            if (def->booEsClave()) m_colClaves->Add(def->strOrigenDato());
            def->strEtiqueta(lector.strPropiedad("dgTexto" + strSufijoIdioma));
            if (booCadenaVacia(def->strOrigenDato()))
                definicion->Add(Variant(def));
            else
                definicion->Add(Variant(def), def->strOrigenDato());
        }
        objListView->strNombre = p_strNombre;
        objListView->Conectar(*lsvLista, true, false, false);
        strNombreLista = p_strNombre;
        lngAnchoColumnas = 0;
        for (Variant& v : *definicion) {
            auto def = v.as<clsControlLista>();
            if (def->lngAncho() < 0) continue;
            objListView->booAgregarColumna(def->strEtiqueta(), def->lngAncho(),
                                           lngAlinearColumna(def->strAlineacion()),
                                           def->lngAncho() != 0, 0, "");
            lngAnchoColumnas += def->lngAncho();
        }
        m_Definicion = definicion;
        objListView->booAgregarColumna("CLAVE", 0, 0, true, 0, "");
    } catch (const std::exception&) {
        ui::MsgBox("Error en la configuración de la lista: " + p_strNombre, ui::vbOKOnly);
    }
}

clsControlLista* ctrlLista::objDefinicion(int32_t p_lngPosicion) const {
    if (!m_Definicion || p_lngPosicion < 1 || p_lngPosicion > m_Definicion->Count()) return nullptr;
    return m_Definicion->Item(p_lngPosicion).as<clsControlLista>().get();
}

bool ctrlLista::booCampoPropio(const std::string& p_strCampo) const {
    if (!m_Definicion) return false;
    const std::string campo = txt::Trim(p_strCampo);
    for (int32_t i = 1; i <= m_Definicion->Count(); ++i)
        if (auto* d = objDefinicion(i);
            d && !campo.empty() && txt::EqualsNoCase(d->strOrigenDato(), campo))
            return true;
    return false;
}

int16_t ctrlLista::intTipoColumna(const clsControlLista& d) const {
    if (d.booFecha()) return kFecha;
    if (d.booImporte()) return kImporte;
    if (d.booPorcentaje()) return kPorcentaje;
    if (d.booNumerico()) return kNumerico;
    return kTexto;
}

int16_t ctrlLista::booTipo(const std::string& p_strCampo) const {
    if (!m_Definicion) return kTexto;
    for (int32_t i = 1; i <= m_Definicion->Count(); ++i)
        if (auto* d = objDefinicion(i); d && d->strOrigenDato() == p_strCampo)
            return intTipoColumna(*d);
    return kTexto;
}

int32_t ctrlLista::lngAlinearColumna(const std::string& p_strAlineacion) {
    if (p_strAlineacion == "I") return 0;
    if (p_strAlineacion == "D") return 1;
    return 2;
}

bool ctrlLista::booCamposVisibles(Collection& p_colCampos) {
    if (!m_Definicion) return true;
    for (Variant& v : *m_Definicion) {
        auto d = v.as<clsControlLista>();
        if (d->lngAncho() > 0) p_colCampos.Add(d->strEtiqueta());
    }
    return true;
}

// --- query and pages ---

void ctrlLista::AbrirConsulta(const std::string& p_strSQL) {
    rsLista.reset();
    if (!m_BDWrite) platform::raise(91, "Object variable not set");
    auto qd = m_BDWrite->CreateQueryDef("", p_strSQL);
    rsLista = qd.OpenRecordset(db::dbOpenDynaset, db::dbSeeChanges);
}

void ctrlLista::CargarDatos(bool p_booActualizarConsulta, bool p_booActualizarContador) {
    try {
        ui::setScreenMousePointer(ui::vbHourglass);
        platform::silently([&] { objListView->CargarConfiguracion(m_FicheroINI); });
        lsvLista->setVisible(false);
        if (!p_booActualizarConsulta) {
            CargarElementos(true, nullptr);
        } else {
            if (booCadenaVacia(m_strSQLSelect) && m_Definicion) {
                std::string campos, tablas;
                for (Variant& v : *m_Definicion) {
                    auto d = v.as<clsControlLista>();
                    if (!campos.empty()) campos += ",";
                    campos += d->strTabla() + "." + d->strOrigenDato();
                    if (tablas.find(d->strTabla()) == std::string::npos) {
                        if (!tablas.empty()) tablas += ",";
                        tablas += d->strTabla();
                    }
                }
                m_strSQLSelect = "Select " + campos + " from " + tablas;
            }
            CollectionPtr orden = Orden();
            // An order that names none of the list's fields (empty, or only foreign fields
            // left in the settings file) loads the list unsorted, so that a reload always
            // shows the data as they are now.
            if (!orden || !Ordenar(orden, true)) {
                std::string sql = m_strSQLSelect;
                if (!booCadenaVacia(m_strSQLWhere)) sql += " where " + m_strSQLWhere;
                try {
                    AbrirConsulta(sql);
                } catch (const std::exception&) {
                    rsLista.reset();
                }
                m_colFilasPagina = Collection::make();
                if (rsLista) {
                    if (auto filas = colLeerRegistros(*rsLista, lngFilasPorPagina()))
                        m_colFilasPagina = filas;
                }
            }
            if (!booHayRegistros()) {
                DeshabilitarControlLista();
            } else {
                if (m_booListaDeshabilitada) {
                    HabilitarControlLista();
                    m_booListaDeshabilitada = false;
                }
                rsLista->MoveLast();
                rsLista->MoveFirst();
                const int32_t n = rsLista->RecordCount();
                const int32_t r = lngFilasPorPagina();
                if (n > r + 2) {
                    const bool estabaOculta = m_booBotoneraOculta;
                    if (m_booBotoneraOculta) {
                        HeightLista(m_HeightLista - lngRedondear(fraBotonera->Height()));
                        m_booBotoneraOculta = false;
                    }
                    m_lngNumPaginas = n / r + (n % r > 0 ? 1 : 0);
                    if (p_booActualizarContador || estabaOculta) ActualizarContadorPaginas(1);
                    fraBotonera->setVisible(true);
                } else {
                    m_booListaDeshabilitada = true;
                    if (!m_booBotoneraOculta) {
                        fraBotonera->setVisible(false);
                        HeightLista(m_HeightLista + lngRedondear(fraBotonera->Height()));
                        m_booBotoneraOculta = true;
                    }
                    m_lngNumPaginas = 1;
                    m_lngPaginaActual = 1;
                }
                lblNReg1->setCaption(std::to_string(n));
                CargarElementos(true, nullptr);
                if (m_lngRegistroSeleccionado == 0) m_lngRegistroSeleccionado = 1;
                // A selected record beyond the new end (the last rows were deleted) moves to
                // the last record, so that something stays selected.
                if (m_lngRegistroSeleccionado > n) m_lngRegistroSeleccionado = n;
                RellenarElemento(m_lngRegistroSeleccionado);
            }
        }
    } catch (const std::exception&) {
    }
    lsvLista->setVisible(true);
    platform::silently([&] { lsvLista->SetFocus(); });
    ui::setScreenMousePointer(ui::vbDefault);
}

void ctrlLista::Clear() {
    platform::Operation(kTituloError, strFirma("lsvLista", "Clear")).step([&] {
        objListView->Clear();
    });
}

void ctrlLista::CargarElementos(bool p_booMover, CollectionPtr p_colOrden) {
    paso("CargarElementos", [&] { Ordenar(p_colOrden, true); });
    if (p_booMover && rsLista) {
        paso("CargarElementos", [&] {
            if (rsLista->RecordCount() == 0) return;
            rsLista->MoveFirst();
            if (m_lngPaginaActual > 0) {
                const int32_t salto = (m_lngPaginaActual - 1) * lngFilasPorPagina();
                if (salto >= rsLista->RecordCount()) {
                    rsLista->MoveLast();
                    rsLista->MoveNext();
                } else if (salto > 0) {
                    rsLista->SetAbsolutePosition(salto);
                }
            }
        });
    }
    paso("CargarElementos", [&] { RellenarLista(); });
}

void ctrlLista::ActualizarContadorPaginas(int32_t p_lngPagina) {
    if (p_lngPagina < 1 || p_lngPagina > m_lngNumPaginas) return;
    m_lngPaginaActual = p_lngPagina;
    txtPag->setText(std::to_string(p_lngPagina) + " / " + std::to_string(m_lngNumPaginas));
}

void ctrlLista::IrAPagina(int32_t p_lngPagina) {
    ActualizarContadorPaginas(p_lngPagina);
    CargarElementos(true, nullptr);
}

void ctrlLista::txtPag_KeyPress(int16_t& p_intTecla) {
    try {
        if (p_intTecla == 13) {
            p_intTecla = 0;
            std::string t = txtPag->Text();
            const auto barra = t.find('/');
            if (barra != std::string::npos) t = t.substr(0, barra);
            const int32_t pagina = lngRedondear(platform::Val(t));
            if (pagina <= 0) return;
            IrAPagina(std::min(pagina, m_lngNumPaginas));
            return;
        }
        if (p_intTecla >= '0' && p_intTecla <= '9') return;
        if (p_intTecla == 8) return;
        if (p_intTecla == '/' && txtPag->Text().find('/') == std::string::npos) return;
        p_intTecla = 0;
    } catch (const std::exception&) {
    }
}

int32_t ctrlLista::lngFilasPorPagina() {
    if (m_FilasPagina != 0) return m_FilasPagina;
    try {
        const double ancho = lsvLista->Width();
        if (ancho < lngAnchoColumnas) return std::max(1, (lngAltoInicial - kAltoBarra) / kAltoFila);
        return std::max(1, lngAltoInicial / kAltoFila);
    } catch (const std::exception&) {
        return std::max(1, lngRedondear(static_cast<double>(m_HeightLista) / kAltoFila));
    }
}

bool ctrlLista::booHayRegistros() const { return rsLista && rsLista->RecordCount() != 0; }

int32_t ctrlLista::lngNumRegistros() const {
    try {
        return rsLista ? rsLista->RecordCount() : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

std::string ctrlLista::strNumRegistros() const { return lblNReg0->Caption(); }

void ctrlLista::strNumRegistros(const std::string& p_strValor) {
    platform::silently([&] {
        lblNReg0->setCaption(p_strValor);
        lblNReg1->setLeft(lblNReg0->Left() + lblNReg0->Width() + 50);
    });
}

CollectionPtr ctrlLista::colFilaActual(db::Recordset& p_rs, bool p_booFormatear) {
    auto fila = Collection::make();
    const int32_t campos = p_rs.FieldCount();
    for (int32_t i = 0; i < campos; ++i) {
        Variant v = p_rs.Value(i);
        if (p_booFormatear) {
            const clsControlLista* d = objDefinicion(i + 1);
            const int16_t tipo = d ? booTipo(d->strOrigenDato()) : int16_t{kTexto};
            if (tipo == kImporte) {
                v = v.isNull() ? Variant(int32_t{0})
                               : Variant(strFormatoNumero(v.toDouble(), "##,##0.00"));
            } else if (tipo == kPorcentaje) {
                v = v.isNull() ? Variant(int32_t{0})
                               : Variant(strFormatoNumero(v.toDouble(),
                                                          strPatronPorcentaje(d->strTipoDato())));
            } else if (v.isNull()) {
                v = std::string();
            }
        }
        fila->Add(std::move(v), p_rs.FieldName(i));
    }
    fila->Add(p_rs.AbsolutePosition() + 1, "K_CLAVE");
    return fila;
}

CollectionPtr ctrlLista::colLeerRegistros(db::Recordset& p_rs, int32_t p_lngMax) {
    try {
        auto resultado = Collection::make();
        if (p_rs.RecordCount() == 0) return resultado;
        p_rs.MoveLast();
        p_rs.MoveFirst();
        while (!p_rs.IsEOF() && (p_lngMax == -1 || resultado->Count() < p_lngMax)) {
            resultado->Add(colFilaActual(p_rs, false));
            p_rs.MoveNext();
        }
        return resultado;
    } catch (const std::exception&) {
        return nullptr;
    }
}

void ctrlLista::RellenarLista() {
    m_colFilasPagina = Collection::make();
    objListView->Clear();
    if (!rsLista) return;
    const int32_t r = lngFilasPorPagina();
    const int32_t n = rsLista->RecordCount();
    const int32_t limite = n <= r + 2 ? r + 2 : r;
    std::string marca;
    for (int32_t i = 0; i < limite && !rsLista->IsEOF(); ++i) {
        CollectionPtr fila;
        try {
            fila = colFilaActual(*rsLista, true);
        } catch (const platform::RuntimeError& e) {
            if (e.number() != db::jet::RecordDeleted) throw;
            // Read again from the same place, which now holds the record after the deleted
            // one; only a place beyond the new end has nothing left to show.
            const int32_t posicion = rsLista->AbsolutePosition();
            rsLista->Requery();
            if (posicion >= rsLista->RecordCount()) {
                if (rsLista->RecordCount() > 0) rsLista->MoveLast();
                if (!rsLista->IsEOF()) rsLista->MoveNext();
                continue;
            }
            rsLista->SetAbsolutePosition(posicion);
            fila = colFilaActual(*rsLista, true);
        }
        m_colFilasPagina->Add(fila);
        if (onBeforeShow) onBeforeShow(*fila, marca);
        if (fila->Count() > 0) {
            // The list's columns: the values of the definitions that have one, then the
            // record number for the key column.
            Collection mostrada;
            for (int32_t k = 1; k <= fila->Count(); ++k) {
                const clsControlLista* d = objDefinicion(k);
                if (fila->Key(k) == "K_CLAVE" || (d && d->lngAncho() >= 0))
                    mostrada.Add(fila->Item(k));
            }
            const char* icono = marca == "*" ? "MARCA_NIF" : marca == "@" ? "MARCA_ERR" : "";
            if (*icono && !lsvLista->Icons() && !lsvLista->SmallIcons()) {
                lsvLista->setIcons(iml);
                lsvLista->setSmallIcons(iml);
            }
            objListView->booAgregarFila(mostrada, "", icono, false, "", false, -1);
        }
        rsLista->MoveNext();
    }
}

// --- selection and keys ---

void ctrlLista::lsvLista_ItemClick(ui::ListItem& p_item) {
    paso("lsvLista_ItemClick", [&] {
        const std::string clave = p_item.SubItems(p_item.ListSubItemCount());
        m_lngRegistroSeleccionado = lngBuscarClave(lngRedondear(platform::Val(clave)));
    });
    paso("lsvLista_ItemClick", [&] { RellenarElemento(m_lngRegistroSeleccionado); });
}

int32_t ctrlLista::lngBuscarClave(int32_t p_lngNum) const {
    for (Variant& v : *m_colFilasPagina) {
        auto fila = v.toCollection();
        if (fila && fila->Exists("K_CLAVE") && fila->Item("K_CLAVE").toLong() == p_lngNum)
            return p_lngNum;
    }
    return 0;
}

void ctrlLista::InicializarColecciones() {
    m_colElementoSeleccionado = Collection::make();
    m_colElementoSiguiente = Collection::make();
    m_colElementoAnterior = Collection::make();
}

void ctrlLista::RellenarElemento(int32_t p_lngNum) {
    paso("RellenarElemento", [&] { InicializarColecciones(); });
    if (p_lngNum <= 0) return;
    paso("RellenarElemento", [&] {
        if (booCargarElemento(m_colElementoAnterior, p_lngNum - 1) &&
            booCargarElemento(m_colElementoSiguiente, p_lngNum + 1))
            booCargarElemento(m_colElementoSeleccionado, p_lngNum);
    });
}

bool ctrlLista::booCargarElemento(CollectionPtr& p_col, int32_t p_lngNum) {
    if (!rsLista || p_lngNum < 1 || p_lngNum > rsLista->RecordCount()) {
        p_col.reset();
        return true;
    }
    try {
        rsLista->SetAbsolutePosition(p_lngNum - 1);
        auto elemento = Collection::make();
        const int32_t campos = rsLista->FieldCount();
        for (int32_t i = 0; i < campos; ++i) {
            Variant v = rsLista->Value(i);
            const clsControlLista* d = objDefinicion(i + 1);
            const std::string clave = d ? d->strOrigenDato() : rsLista->FieldName(i);
            if (v.isNull()) {
                const int16_t tipo = booTipo(clave);
                v = (tipo == kTexto || tipo == kFecha) ? std::string() : std::string("0");
            }
            elemento->Add(std::move(v), clave);
        }
        p_col = elemento;
    } catch (const platform::RuntimeError& e) {
        if (e.number() != db::jet::RecordDeleted) return true;
        if (p_lngNum <= m_lngRegistroSeleccionado) --m_lngRegistroSeleccionado;
        CargarDatos(true, true);
        SeleccionarFilaLista(*lsvLista, m_lngRegistroSeleccionado);
        return false;
    } catch (const std::exception&) {
    }
    return true;
}

void ctrlLista::SeleccionarFilaLista(ui::ListView& /*p_objLista*/, int32_t p_lngNum) {
    platform::silently([&] {
        int32_t k = lngFilasPorPagina();
        if (rsLista && rsLista->RecordCount() <= k + 2) k += 2;
        const int32_t resto = p_lngNum % k;
        const int32_t pagina = p_lngNum / k + (resto != 0 ? 1 : 0);
        if (pagina != m_lngPaginaActual) {
            ActualizarContadorPaginas(pagina);
            CargarElementos(true, nullptr);
        }
        platform::silently([&] { lsvLista->SetFocus(); });
        ui::ListItem& fila = lsvLista->ListItems(resto == 0 ? k : resto);
        fila.setSelected(true);
        lsvLista->setSelectedItem(&fila);
        fila.EnsureVisible();
    });
}

CollectionPtr ctrlLista::colValoresPosicion(CollectionPtr p_colValores) const {
    auto conDatos = [](const CollectionPtr& c) { return c && c->Count() > 0; };
    if (conDatos(p_colValores)) return p_colValores;
    if (conDatos(m_colElementoSeleccionado)) return m_colElementoSeleccionado;
    if (conDatos(m_colElementoSiguiente)) return m_colElementoSiguiente;
    if (conDatos(m_colElementoAnterior)) return m_colElementoAnterior;
    return nullptr;
}

std::string ctrlLista::ValidarTipo(const std::string& p_strCampo,
                                   const std::string& p_strValor) const {
    const int16_t tipo = booTipo(p_strCampo);
    if ((tipo == kNumerico || tipo == kImporte || tipo == kPorcentaje) &&
        platform::isNumericText(p_strValor))
        return p_strValor;
    // Texts, dates and anything that is not a number go in as quoted literals.
    return db::sqlText(p_strValor);
}

void ctrlLista::BuscarPosicion(const std::string& p_strCondicion) {
    if (!booHayRegistros()) return;
    rsLista->FindFirst(p_strCondicion);
    if (rsLista->NoMatch()) return;
    lngPosicionEncontrada = rsLista->AbsolutePosition();
    m_lngRegistroSeleccionado = lngPosicionEncontrada + 1;
    CargarElementos(true, nullptr);
}

void ctrlLista::Posicionar(CollectionPtr p_colValores) {
    CollectionPtr valores;
    paso("Posicionar", [&] { valores = colValoresPosicion(p_colValores); });
    if (!valores || valores->Count() == 0 || !booHayRegistros()) return;
    std::string condicion;
    const int32_t claves = m_colClaves->Count();
    for (int32_t i = 1; i <= claves; ++i) {
        paso("Posicionar", [&] {
            const std::string campo = m_colClaves->Item(i).toString();
            const Variant& v = valores->Item(campo);
            if (v.isNull()) return;
            if (!condicion.empty()) condicion += " and ";
            condicion += db::sqlName(campo) + " = " + ValidarTipo(campo, v.toString());
        });
    }
    if (claves > 0 && !condicion.empty())
        paso("BuscarPosicion", [&] { BuscarPosicion(condicion); });
    SeleccionarFilaLista(*lsvLista, m_lngRegistroSeleccionado);
    RellenarElemento(m_lngRegistroSeleccionado);
}

void ctrlLista::InicializarColeccionSeleccion(Collection& p_colSeleccion) {
    platform::silently([&] {
        for (Variant& v : *m_colClaves) p_colSeleccion.Add(v.toString());
    });
}

void ctrlLista::ModificarCampoElementoSel(Collection& p_colSeleccion, const std::string& p_strClave,
                                          const std::string& p_strValor) {
    platform::silently([&] {
        if (p_colSeleccion.Exists(p_strClave)) p_colSeleccion.Remove(p_strClave);
        p_colSeleccion.Add(p_strValor, p_strClave);
    });
}

// --- sort order ---

bool ctrlLista::booAvisoSinFicheroINI() {
    if (!booCadenaVacia(m_FicheroINI)) return false;
    ui::MsgBox("Debe indicar primero el Fichero INI del programa.", ui::vbExclamation, "CtrlLista");
    return true;
}

std::string ctrlLista::INI_strLeerString(const std::string& p_fichero, const std::string& p_seccion,
                                         const std::string& p_entrada,
                                         const std::string& p_defecto) {
    try {
        return platform::ini::readString(p_fichero, p_seccion, p_entrada, p_defecto, 254);
    } catch (const std::exception&) {
        return {};
    }
}

int32_t ctrlLista::INI_intEscribirString(const std::string& p_fichero, const std::string& p_seccion,
                                         const std::string& p_entrada, const std::string& p_valor) {
    try {
        return platform::ini::writeString(p_fichero, p_seccion, p_entrada, p_valor) ? 1 : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

CollectionPtr ctrlLista::Orden() {
    CollectionPtr resultado;
    platform::silently([&] {
        if (booAvisoSinFicheroINI()) return;
        const std::string v =
            INI_strLeerString(m_FicheroINI, "CONF_" + strNombreLista, "NUMEROCAMPOS", "0");
        if (v == "0") {
            resultado = colOrdenLista;
            return;
        }
        const double n = std::round(platform::Val(v));
        resultado = ObtenerColeccionINI(n > 32767 || n < -32768 ? 0 : static_cast<int32_t>(n));
    });
    return resultado;
}

void ctrlLista::Orden(CollectionPtr p_colOrden) {
    platform::silently([&] {
        colOrdenLista = p_colOrden;
        if (booAvisoSinFicheroINI()) return;
        if (!booOrdenUsuario) return;
        const std::string seccion = "CONF_" + strNombreLista;
        if (!p_colOrden || p_colOrden->Count() == 0) {
            INI_intEscribirString(m_FicheroINI, seccion, "NUMEROCAMPOS", "0");
            return;
        }
        INI_intEscribirString(m_FicheroINI, seccion, "NUMEROCAMPOS",
                              std::to_string(p_colOrden->Count()));
        for (int32_t i = 1; i <= p_colOrden->Count(); ++i) {
            auto entrada = p_colOrden->Item(i).toCollection();
            INI_intEscribirString(m_FicheroINI, seccion, "CAMPO_" + std::to_string(i),
                                  entrada->Item(1).toString());
            INI_intEscribirString(m_FicheroINI, seccion, "ORDEN_" + std::to_string(i),
                                  entrada->Item(2).toString());
        }
    });
}

bool ctrlLista::booEstablecerOrden(const std::string& p_strCampo, CollectionPtr p_colOrden,
                                   const std::string& p_strTipoOrden) {
    if (booAvisoSinFicheroINI()) return false;
    bool resultado = false;
    paso("booEstablecerOrden", [&] {
        const std::string bloqueo =
            INI_strLeerString(m_FicheroINI, "CONFIGURACIONLISTAS", strNombreLista, "");
        if (!booCadenaVacia(bloqueo)) return;
        CollectionPtr destino = p_colOrden ? p_colOrden : Collection::make();
        clsControlLista auxiliar;
        if (auxiliar.booEstablecerOrden(p_strCampo, *destino, p_strTipoOrden)) {
            Orden(destino);
            resultado = true;
        }
    });
    return resultado;
}

CollectionPtr ctrlLista::ObtenerColeccionINI(int32_t p_intNum) {
    auto resultado = Collection::make();
    const std::string seccion = "CONF_" + strNombreLista;
    for (int32_t i = 1; i <= p_intNum; ++i) {
        paso("ObtenerColeccionINI", [&] {
            const std::string campo =
                INI_strLeerString(m_FicheroINI, seccion, "CAMPO_" + std::to_string(i), "");
            if (booCadenaVacia(campo)) return;
            std::string direccion =
                INI_strLeerString(m_FicheroINI, seccion, "ORDEN_" + std::to_string(i), "");
            if (booCadenaVacia(direccion)) direccion = "ASC";
            auto entrada = Collection::make();
            entrada->Add(campo, "CAMPO");
            entrada->Add(direccion, "TIPO_ORDEN");
            resultado->Add(entrada);
        });
    }
    return resultado;
}

bool ctrlLista::Ordenar(CollectionPtr p_colOrden, bool p_booAbrir) {
    if (!p_colOrden) return false;
    bool abierto = false;
    ui::setScreenMousePointer(ui::vbHourglass);
    paso("Ordenar", [&] {
        std::string lista;
        for (Variant& v : *p_colOrden) {
            auto entrada = v.toCollection();
            const std::string campo = txt::Trim(entrada->Item(1).toString());
            // Only the list's own fields, and only the two directions, reach the statement:
            // the order may come from the settings file.
            if (!booCampoPropio(campo)) continue;
            std::string direccion = txt::UCase(txt::Trim(entrada->Item(2).toString()));
            if (direccion != "ASC" && direccion != "DESC") direccion.clear();
            lista += db::sqlName(campo) + (direccion.empty() ? "" : " " + direccion) + ",";
        }
        if (booCadenaVacia(lista)) return;
        lista.pop_back();
        const std::string where =
            booCadenaVacia(m_strSQLWhere) ? m_strSQLWhere : " where " + m_strSQLWhere;
        const std::string sql = m_strSQLSelect + where + " order by " + lista;
        if (p_booAbrir) {
            abierto = true;
            AbrirConsulta(sql);
        }
        m_colFilasPagina = Collection::make();
        if (rsLista)
            if (auto filas = colLeerRegistros(*rsLista, lngFilasPorPagina()))
                m_colFilasPagina = filas;
    });
    ui::setScreenMousePointer(ui::vbDefault);
    return abierto;
}

void ctrlLista::cmdOrden_Click() {
    platform::silently([&] {
        frmListaOrdenar dialogo;
        colCamposVisibles = Collection::make();
        booOrdenUsuario = true;
        dialogo.intIdioma = intBaseRecursos;
        dialogo.colDefinicion = m_Definicion;
        dialogo.CamposOrdenables = colCamposVisibles;
        CollectionPtr actual = Orden();
        if (actual && actual->Count() > 0) {
            dialogo.Orden = actual;
            dialogo.booOrdenEstablecido = true;
        }
        booCamposVisibles(*colCamposVisibles);
        dialogo.Show(ui::vbModal);
        ui::DoEvents();
        if (dialogo.booAceptar) {
            Orden(dialogo.Orden);
            CollectionPtr seleccionado = m_colElementoSeleccionado;
            CargarDatos(true, false);
            m_colElementoSeleccionado = seleccionado;
            Posicionar(seleccionado);
        }
    });
}

// --- appearance, layout and enabling ---

void ctrlLista::setPixelRect(int32_t x, int32_t y, int32_t w, int32_t h) {
    Control::setPixelRect(x, y, w, h);
    if (m_frm) m_frm->window()->resize(w, h);
    if (m_booEnRedimension) return;
    try {
        AjustarDimensiones();
    } catch (const std::exception& e) {
        MostrarError(e, "UserControl_Resize");
    }
}

void ctrlLista::VisibleNReg(bool p_booValor) {
    m_VisibleNReg = p_booValor;
    platform::silently([&] {
        franumreg->setVisible(p_booValor);
        lblNReg0->setVisible(p_booValor);
        lblNReg1->setVisible(p_booValor);
    });
    platform::silently([&] { EncuadrarControlLista(); });
}

void ctrlLista::MousePointer(int16_t p_intValor) {
    m_MousePointer = p_intValor;
    platform::silently([&] { ui::setMousePointerShape(*this, p_intValor); });
}

void ctrlLista::setForeColor(int32_t p_lngColor) {
    m_ForeColor = p_lngColor;
    if (p_lngColor >= 0) platform::silently([&] { lsvLista->setForeColor(p_lngColor); });
}

void ctrlLista::setBackColor(int32_t p_lngColor) {
    m_BackColor = p_lngColor;
    if (p_lngColor >= 0) platform::silently([&] { lsvLista->setBackColor(p_lngColor); });
}

void ctrlLista::setEnabled(bool p_booValor) {
    m_Enabled = p_booValor;
    Control::setEnabled(p_booValor);
}

void ctrlLista::WidthLista(int32_t p_lngValor) {
    m_WidthLista = p_lngValor;
    platform::silently([&] {
        const int32_t d = lngRedondear(p_lngValor - lsvLista->Width());
        cmdOrden->setLeft(cmdOrden->Left() + d);
        cmdImprimirLista->setLeft(cmdImprimirLista->Left() + d);
        cmdBuscar->setLeft(cmdBuscar->Left() + d);
        GuardarPosicionesBotones(false, d);
        lsvLista->setWidth(p_lngValor);
    });
}

void ctrlLista::HeightLista(int32_t p_lngValor) {
    m_HeightLista = p_lngValor;
    platform::silently([&] {
        lsvLista->setHeight(std::max(0, p_lngValor));
        fraBotonera->setTop(lsvLista->Top() + p_lngValor + 30);
    });
}

void ctrlLista::Idioma(const std::string& p_strValor) {
    m_Idioma = p_strValor;
    const std::string t = txt::UCase(p_strValor);
    if (t == "EUS" || t == "E") {
        intBaseRecursos = 100;
        strSufijoIdioma = "EUS";
    } else if (t == "CAS" || t == "C") {
        intBaseRecursos = 0;
        strSufijoIdioma = "CAS";
    }
    platform::silently([&] { lblNReg0->setCaption(strTextoLista(101 + intBaseRecursos)); });
}

void ctrlLista::objObjetoColor(ui::Control* p_obj) {
    m_objObjetoColor = p_obj;
    platform::silently([&] {
        if (!p_obj) return;
        const int32_t color = p_obj->BackColor();
        franumreg->setBackColor(color);
        fraBotonera->setBackColor(color);
    });
}

void ctrlLista::AddControlDependiente(const std::string& p_strNombre, int16_t p_intIndex) {
    platform::silently([&] {
        auto entrada = Collection::make();
        entrada->Add(p_strNombre, "NOMBRE");
        entrada->Add(p_intIndex, "INDEX");
        colControlesDependientes->Add(entrada);
    });
}

void ctrlLista::VisibleBuscar(bool p_booValor) {
    m_VisibleBuscar = p_booValor;
    platform::silently([&] { cmdBuscar->setVisible(p_booValor); });
    platform::silently([&] { EncuadrarControlLista(); });
}

void ctrlLista::VisibleOrdenar(bool p_booValor) {
    m_VisibleOrdenar = p_booValor;
    platform::silently([&] { cmdOrden->setVisible(p_booValor); });
    platform::silently([&] {
        auto slot = [&](const char* k) {
            return platform::Val(colPosicionesBotones->Item(k).toString());
        };
        if (m_VisibleOrdenar && m_VisibleImprimir) {
            cmdBuscar->setLeft(slot("BUSCAR"));
            cmdOrden->setLeft(slot("ORDENAR"));
        } else if (m_VisibleOrdenar) {
            cmdBuscar->setLeft(slot("ORDENAR"));
            cmdOrden->setLeft(slot("IMPRIMIR"));
        } else if (m_VisibleImprimir) {
            cmdBuscar->setLeft(slot("ORDENAR"));
        } else {
            cmdBuscar->setLeft(slot("IMPRIMIR"));
        }
    });
    platform::silently([&] { EncuadrarControlLista(); });
}

void ctrlLista::VisibleImprimir(bool p_booValor) {
    m_VisibleImprimir = p_booValor;
    platform::silently([&] { cmdImprimirLista->setVisible(p_booValor); });
    platform::silently([&] {
        if (p_booValor)
            cmdImprimirLista->setLeft(
                platform::Val(colPosicionesBotones->Item("IMPRIMIR").toString()));
        ColocarBotones();
    });
    platform::silently([&] { EncuadrarControlLista(); });
}

void ctrlLista::ColocarBotones() {
    auto slot = [&](const char* k) {
        return platform::Val(colPosicionesBotones->Item(k).toString());
    };
    if (m_VisibleOrdenar && m_VisibleImprimir) {
        cmdBuscar->setLeft(slot("BUSCAR"));
        cmdOrden->setLeft(slot("ORDENAR"));
        cmdImprimirLista->setLeft(slot("IMPRIMIR"));
    } else if (m_VisibleOrdenar) {
        cmdBuscar->setLeft(slot("ORDENAR"));
        cmdOrden->setLeft(slot("IMPRIMIR"));
    } else if (m_VisibleImprimir) {
        cmdBuscar->setLeft(slot("ORDENAR"));
        cmdImprimirLista->setLeft(slot("IMPRIMIR"));
    } else {
        cmdBuscar->setLeft(slot("IMPRIMIR"));
    }
}

void ctrlLista::GuardarPosicionesBotones(bool p_booInicial, int32_t p_lngDesplazamiento) {
    if (p_booInicial) {
        colPosicionesBotones->Clear();
        colPosicionesBotones->Add(platform::numberToString(cmdBuscar->Left()), "BUSCAR");
        colPosicionesBotones->Add(platform::numberToString(cmdOrden->Left()), "ORDENAR");
        colPosicionesBotones->Add(platform::numberToString(cmdImprimirLista->Left()), "IMPRIMIR");
        return;
    }
    for (const char* k : {"BUSCAR", "ORDENAR", "IMPRIMIR"}) {
        const double v =
            platform::Val(colPosicionesBotones->Item(k).toString()) + p_lngDesplazamiento;
        colPosicionesBotones->Remove(k);
        colPosicionesBotones->Add(std::to_string(lngRedondear(v)), k);
    }
}

void ctrlLista::EncuadrarControlLista() {
    const int32_t h = lngRedondear(cmdBuscar->Height());
    booAjustarAncho = false;
    if (!m_VisibleBuscar && !m_VisibleOrdenar && !m_VisibleImprimir && !m_VisibleNReg) {
        if (m_booCabeceraOculta) {
            booAjustarAncho = true;
            return;
        }
        m_booCabeceraOculta = true;
        lsvLista->setTop(lsvLista->Top() - h);
        fraBotonera->setTop(fraBotonera->Top() - h);
        lngAltoAnterior = 0;
        booAjustarAlto = false;
        if (Height() - h > 0) setHeight(Height() - h);
        booAjustarAlto = true;
        booAjustarAncho = true;
        return;
    }
    if (m_booCabeceraOculta) {
        lsvLista->setTop(lsvLista->Top() + h);
        fraBotonera->setTop(fraBotonera->Top() + h);
        lngAltoAnterior = 0;
        booAjustarAlto = false;
        setHeight(Height() + h + 100);
        booAjustarAlto = true;
    }
    m_booCabeceraOculta = false;
    booAjustarAncho = true;
}

void ctrlLista::AjustarDimensiones() {
    platform::silently([&] {
        if (!booAjustarAncho) return;
        WidthLista(lngRedondear(Width()));
        fraBotonera->setLeft((lsvLista->Width() + lsvLista->Left()) / 2 - fraBotonera->Width() / 2);
    });
    platform::silently([&] {
        const int32_t alto = lngRedondear(Height());
        if (alto == lngAltoAnterior || !booAjustarAlto) return;
        lngAltoAnterior = alto;
        double b =
            (m_VisibleBuscar || m_VisibleOrdenar || m_VisibleImprimir) ? cmdBuscar->Height() : 0;
        b += fraBotonera->Height();
        HeightLista(lngRedondear(Height() - b - 30));
    });
}

void ctrlLista::HabilitarDependientes(bool p_booHabilitar) {
    for (Variant& v : *colControlesDependientes) {
        platform::silently([&] {
            auto entrada = v.toCollection();
            if (!m_objFormulario) return;
            ui::Control* c = m_objFormulario->findControl(entrada->Item("NOMBRE").toString(),
                                                          entrada->Item("INDEX").toLong());
            if (c) c->setEnabled(p_booHabilitar);
        });
    }
}

void ctrlLista::DeshabilitarControlLista() {
    paso("DeshabilitarControlLista", [&] {
        m_booListaDeshabilitada = true;
        lsvLista->setEnabled(false);
        objListView->Clear();
        m_colFilasPagina = Collection::make();
        cmdBuscar->setEnabled(false);
        cmdOrden->setEnabled(false);
        cmdImprimirLista->setEnabled(false);
        HabilitarDependientes(false);
        fraBotonera->setVisible(false);
        lblNReg0->setVisible(false);
        lblNReg1->setCaption("");
        if (!m_booBotoneraOculta) {
            HeightLista(lngRedondear(fraBotonera->Height() + m_HeightLista));
            m_booBotoneraOculta = true;
        }
    });
}

void ctrlLista::HabilitarControlLista() {
    paso("HabilitarControlLista", [&] {
        lsvLista->setEnabled(true);
        cmdBuscar->setEnabled(true);
        cmdOrden->setEnabled(true);
        cmdImprimirLista->setEnabled(true);
        lblNReg0->setVisible(m_VisibleNReg);
        HabilitarDependientes(true);
        if (m_booBotoneraOculta) {
            HeightLista(m_HeightLista - lngRedondear(fraBotonera->Height()));
            m_booBotoneraOculta = false;
        }
    });
}

// --- ending ---

void ctrlLista::Terminar() {
    platform::silently([&] {
        if (!booCadenaVacia(m_FicheroINI)) objListView->GuardarConfiguracion(m_FicheroINI);
    });
    if (objFormBuscar) objFormBuscar->Estado = 6;
    booTerminado = true;
    m_colClaves = Collection::make();
    m_colElementoSeleccionado.reset();
    m_colElementoSiguiente.reset();
    m_colElementoAnterior.reset();
    m_objFormulario = nullptr;
    m_objObjetoColor = nullptr;
    colControlesDependientes = Collection::make();
    platform::silently([&] {
        if (rsLista) rsLista->Close();
    });
    rsLista.reset();
}

// --- printing ---

std::string ctrlLista::strAjustar(const std::string& p_strTexto, int16_t p_intTipo,
                                  int16_t p_intAlineacion, int32_t p_lngAncho) {
    std::string s = txt::Trim(p_strTexto);
    if (!s.empty() && p_intTipo == kAjusteNumero && (s[0] == '+' || s[0] == '-'))
        s = txt::Trim(s.substr(1));
    if (txt::Len(s) > p_lngAncho)
        s = txt::Trim(p_intTipo == kAjusteNumero ? txt::Right(s, p_lngAncho)
                                                 : txt::Left(s, p_lngAncho));
    const int32_t m = p_lngAncho - txt::Len(s);
    if (m <= 0) return s;
    const std::string relleno = p_intTipo == kAjusteNumero ? "0" : " ";
    switch (p_intAlineacion) {
        case 0:
            return s + txt::String(m, relleno);
        case 1:
            return txt::String(m, relleno) + s;
        case 2:
            return txt::String(m / 2, relleno) + s + txt::String(m - m / 2, relleno);
        default:
            return s;
    }
}

void ctrlLista::cmdImprimirLista_Click() {
    paso("cmdImprimirLista_Click", [&] {
        if (onBeforePrint) onBeforePrint();
    });
    if (!rsLista) return;
    paso("cmdImprimirLista_Click", [&] {
        ui::DoEvents();
        if (ui::MsgBox(strTextoLista(119 + intBaseRecursos), ui::vbYesNo + ui::vbQuestion,
                       strTituloImpresion) == ui::vbNo)
            return;
        CollectionPtr filas = colLeerRegistros(*rsLista, -1);
        if (!filas) platform::raise(3021, "No se pudieron leer los registros de la lista.");
        const std::string tituloPrograma = ui::appTitle();
        if (!booCadenaVacia(strTituloImpresion))
            ui::setAppTitle(strTituloImpresion);
        else if (!booCadenaVacia(strSubTituloImpresion))
            ui::setAppTitle(strSubTituloImpresion);
        ImprimirListView(strTituloImpresion, strSubTituloImpresion, strTituloModelo, *filas,
                         *m_Definicion, TipoImpresion == 0, intTamañoFuenteImpresion,
                         colTotalesImpresion);
        ui::setAppTitle(tituloPrograma);
    });
}

void ctrlLista::ImprimirCadena(bool p_booNegrita, const std::string& p_strLinea,
                               int32_t p_lngTamFuente) {
    ImprimirCadenaFuente(p_booNegrita, p_lngTamFuente);
    platform::silently([&] { platform::print::printer().Print(p_strLinea); });
}

void ctrlLista::ImprimirCadenaFuente(bool p_booNegrita, int32_t p_lngTamFuente) {
    auto& prn = platform::print::printer();
    platform::silently([&] { prn.setFontTransparent(true); });
    platform::silently([&] { prn.setFontName("Courier new"); });
    platform::silently([&] { prn.setFontSize(p_lngTamFuente); });
    platform::silently([&] { prn.setFontBold(p_booNegrita); });
    platform::silently([&] {
        if (txt::Left(txt::UCase(txt::Trim(prn.FontName())), 11) != "COURIER NEW") {
            prn.setFontSize(p_lngTamFuente);
            prn.setFontName("Courier");
            prn.setFontBold(p_booNegrita);
        }
    });
}

int32_t ctrlLista::lngCaracteresPorLinea(bool p_booNegrita, int32_t p_lngTamFuente) {
    auto& prn = platform::print::printer();
    int32_t caracteres = 0;
    platform::silently([&] {
        ImprimirCadenaFuente(p_booNegrita, p_lngTamFuente);
        const double ancho = prn.TextWidth("M");
        if (ancho > 0) caracteres = static_cast<int32_t>(prn.ScaleWidth() / ancho);
    });
    return caracteres;
}

void ctrlLista::ImprimirTitulo(const std::string& p_strTitulo, const std::string& p_strSubTitulo,
                               const std::string& p_strTituloModelo, bool p_booNegrita,
                               const std::string& p_strSeparador, int32_t p_lngTamFuente) {
    paso("ImprimirTitulo", [&] {
        // The header's lines are right-aligned in the separator's width, or in the page's
        // where the separator is wider than the page: the date, time and model stay on it.
        int32_t l = txt::Len(p_strSeparador);
        const int32_t cabe = lngCaracteresPorLinea(p_booNegrita, p_lngTamFuente);
        if (cabe > 0 && cabe < l) l = cabe;
        const platform::Date ahora = platform::now();
        const std::string fecha = platform::formatDate(ahora, "dd/mm/yyyy");
        const std::string hora = platform::formatDate(ahora, "hh:nn:ss");
        int32_t w = txt::Len(fecha);
        if (txt::Len(p_strTituloModelo) > w) w = txt::Len(txt::Trim(p_strTituloModelo));
        auto derecha = [&](const std::string& s) { return txt::PadLeft(s, w); };
        auto etiqueta = [&](int32_t id) {
            return txt::PadRight(strTextoLista(id + intBaseRecursos), 6);
        };
        ImprimirCadena(p_booNegrita,
                       strAjustar(etiqueta(120) + ": " + derecha(fecha), kAjusteTexto, 1, l),
                       p_lngTamFuente);
        const std::string tiempo =
            strAjustar(etiqueta(121) + ": " + derecha(hora), kAjusteTexto, 1, l);
        const std::string t = txt::UCase(txt::Trim(p_strTitulo));
        const int32_t lt = txt::Len(t);
        const std::string lineaTitulo = lt + 10 <= l
                                            ? txt::Space(10) + t + txt::Mid(tiempo, lt + 11)
                                            : t + txt::Mid(tiempo, lt + 1);
        ImprimirCadena(p_booNegrita, lineaTitulo, p_lngTamFuente);
        ImprimirCadena(
            p_booNegrita,
            strAjustar(etiqueta(122) + ": " + derecha(p_strTituloModelo), kAjusteTexto, 1, l),
            p_lngTamFuente);
        if (!booCadenaVacia(p_strSubTitulo)) {
            std::string s = strAjustar(txt::UCase(txt::Trim(p_strSubTitulo)), kAjusteTexto, 0, l);
            if (txt::Len(txt::Trim(s)) + 10 <= l) s = txt::Space(10) + s;
            ImprimirCadena(p_booNegrita, s, p_lngTamFuente);
        }
    });
}

void ctrlLista::ImprimirListView(const std::string& p_strTitulo, const std::string& p_strSubTitulo,
                                 const std::string& p_strTituloModelo, Collection& p_colFilas,
                                 Collection& p_colDefinicion, bool p_booApaisado,
                                 int32_t p_lngTamFuente, CollectionPtr p_colTotales) {
    platform::Operation op("Imprimir ListView");
    ui::HourglassCursor reloj;
    auto& prn = platform::print::printer();
    op.step([&] {
        prn.setOrientation(p_booApaisado ? platform::print::vbPRORLandscape
                                         : platform::print::vbPRORPortrait);
    });
    std::vector<std::shared_ptr<clsControlLista>> defs;
    for (Variant& v : p_colDefinicion) defs.push_back(v.as<clsControlLista>());
    const size_t n = defs.size();
    std::vector<int32_t> ancho(n);
    std::vector<platform::Currency> total(n);
    for (size_t k = 0; k < n; ++k) ancho[k] = defs[k]->intMaxLong();

    auto valor = [](Collection& fila, size_t posicion) -> std::string {
        const auto p = static_cast<int32_t>(posicion);
        if (p > fila.Count()) return {};
        const Variant& v = fila.Item(p);
        return v.isNull() ? std::string() : v.toString();
    };
    std::string marca;
    std::vector<CollectionPtr> registros;
    for (Variant& v : p_colFilas) {
        auto fila = v.toCollection();
        op.step([&] {
            if (onBeforeShow) onBeforeShow(*fila, marca);
            if (fila->Count() > 0)
                fila->AddBefore(marca, "", 1);
            else
                fila->Add(marca);
            for (size_t k = 0; k < n; ++k) {
                const std::string s = valor(*fila, k + 2);
                ancho[k] = std::max(ancho[k], txt::Len(s));
                if (!p_colTotales || booCadenaVacia(s)) continue;
                for (Variant& t : *p_colTotales)
                    if (txt::UCase(txt::Trim(t.toString())) ==
                        txt::UCase(txt::Trim(defs[k]->strOrigenDato())))
                        total[k] += platform::Currency::fromDouble(
                            platform::roundHalfAway(platform::Val(s), 2));
            }
        });
        registros.push_back(fila);
    }

    auto formatear = [&](size_t k, const std::string& s) {
        const int16_t tipo = intTipoColumna(*defs[k]);
        if (!platform::isNumericText(s)) return s;
        if (tipo == kImporte) return strFormatoNumero(platform::Val(s), "##,##0.00");
        if (tipo == kPorcentaje)
            return strFormatoNumero(platform::Val(s), strPatronPorcentaje(defs[k]->strTipoDato()));
        return s;
    };
    std::string cabecera;
    for (size_t k = 0; k < n; ++k) {
        if (defs[k]->lngAncho() <= 0) continue;
        cabecera +=
            " " + strAjustar(formatear(k, defs[k]->strEtiqueta()), kAjusteTexto,
                             static_cast<int16_t>(lngAlinearColumna(defs[k]->strAlineacion())),
                             ancho[k]);
    }
    const std::string separador = std::string(static_cast<size_t>(txt::Len(cabecera) + 10), '-');
    op.step([&] {
        ImprimirCadena(true, separador, p_lngTamFuente);
        if (!p_strTitulo.empty()) {
            ImprimirTitulo(p_strTitulo, p_strSubTitulo, p_strTituloModelo, true, separador,
                           p_lngTamFuente);
            ImprimirCadena(true, "", p_lngTamFuente);
            ImprimirCadena(true, separador, p_lngTamFuente);
        }
        ImprimirCadena(true, "     " + cabecera, p_lngTamFuente);
        ImprimirCadena(true, separador, p_lngTamFuente);
        ImprimirCadena(true, "", p_lngTamFuente);
    });
    int32_t numero = 0;
    for (auto& fila : registros) {
        ++numero;
        op.step([&] {
            std::string linea = strAjustar(valor(*fila, 1), kAjusteTexto, 0, 1);
            for (size_t k = 0; k < n; ++k) {
                if (defs[k]->lngAncho() <= 0) continue;
                linea +=
                    " " +
                    strAjustar(formatear(k, valor(*fila, k + 2)), kAjusteTexto,
                               static_cast<int16_t>(lngAlinearColumna(defs[k]->strAlineacion())),
                               ancho[k]);
            }
            ImprimirCadena(false,
                           strAjustar(std::to_string(numero), kAjusteTexto, 1, 4) + "." + linea,
                           p_lngTamFuente);
        });
    }
    if (!registros.empty() && p_colTotales && p_colTotales->Count() > 0) {
        op.step([&] {
            std::string linea;
            for (size_t k = 0; k < n; ++k) {
                if (defs[k]->lngAncho() <= 0) continue;
                const std::string t = total[k] == platform::Currency()
                                          ? std::string()
                                          : strFormatoNumero(total[k].toDouble(), "##,##0.00");
                linea += " " + strAjustar(t, kAjusteTexto, 1, ancho[k]);
            }
            ImprimirCadena(true, "", p_lngTamFuente);
            ImprimirCadena(true, separador, p_lngTamFuente);
            ImprimirCadena(true, "     " + linea, p_lngTamFuente);
            ImprimirCadena(true, separador, p_lngTamFuente);
        });
    }
    op.step([&] { prn.EndDoc(); });
}

// --- search ---

std::string ctrlLista::intBuscarCadena(std::string& p_strTexto, std::string& p_strValor,
                                       int16_t p_intModo) {
    p_strTexto = txt::UCase(txt::Trim(p_strTexto));
    p_strValor = txt::UCase(txt::Trim(p_strValor));
    switch (p_intModo) {
        case 0:
            return std::to_string(txt::InStr(p_strValor, p_strTexto));
        case 1:
            return p_strValor == p_strTexto ? "1" : "0";
        case 2:
            return txt::Left(p_strValor, txt::Len(p_strTexto)) == p_strTexto ? "1" : "0";
        default:
            return {};
    }
}

void ctrlLista::Buscar(std::string& p_strTexto, const std::string& p_strCampo, int16_t p_intModo,
                       bool p_booSiguiente) {
    paso("Buscar", [&] {
        if (!rsLista || rsLista->RecordCount() == 0) return;
        const int32_t campo = rsLista->FieldIndex(p_strCampo);
        if (campo < 0) platform::raise(3265, "Item not found in this collection.");
        if (p_booSiguiente && m_lngRegistroSeleccionado >= 1 &&
            m_lngRegistroSeleccionado <= rsLista->RecordCount()) {
            rsLista->SetAbsolutePosition(m_lngRegistroSeleccionado - 1);
            rsLista->MoveNext();
        } else {
            rsLista->MoveFirst();
        }
        // The text is compared in the form intBuscarCadena gives it (trimmed, in capitals);
        // the value of each record likewise.
        bool comparado = false;
        std::string texto = p_strTexto;
        while (!rsLista->IsEOF()) {
            std::string v = rsLista->Text(campo);
            comparado = true;
            if (platform::Val(intBuscarCadena(texto, v, p_intModo)) > 0) {
                p_strTexto = texto;
                m_lngRegistroSeleccionado = rsLista->AbsolutePosition() + 1;
                CargarElementos(true, nullptr);
                SeleccionarFilaLista(*lsvLista, m_lngRegistroSeleccionado);
                return;
            }
            rsLista->MoveNext();
        }
        if (comparado) p_strTexto = texto;
    });
}

void ctrlLista::cmdBuscar_Click() {
    platform::silently([&] {
        auto dialogo = std::make_unique<frmListaBuscar>();
        objFormBuscar = dialogo.get();
        dialogo->strTextoBusqueda = m_strTextoBusqueda;
        dialogo->intIndexCampo = intIndexCampo;
        dialogo->intIndexCoincidir = intIndexCoincidir;
        dialogo->colCampos = m_Definicion;
        dialogo->intIdioma = intBaseRecursos;
        lngPosicionEncontrada = 0;
        dialogo->Show(ui::vbModeless);
        while (true) {
            ui::waitUntil([&] { return dialogo->Estado != 4; }, 100);
            const int16_t estado = dialogo->Estado;
            m_strTextoBusqueda = dialogo->strTextoBusqueda;
            intIndexCampo = dialogo->intIndexCampo;
            intIndexCoincidir = dialogo->intIndexCoincidir;
            if (dialogo->Estado == 6) break;
            if (estado == 5 || estado == 8) {
                std::string campo;
                if (auto* d = objDefinicion(intIndexCampo + 1)) campo = d->strOrigenDato();
                Buscar(m_strTextoBusqueda, campo, intIndexCoincidir, estado == 8);
                dialogo->strTextoBusqueda = m_strTextoBusqueda;
            }
            dialogo->Estado = 4;
            platform::silently([&] { dialogo->SetFocus(); });
        }
        dialogo->Unload();
        objFormBuscar = nullptr;
        if (ui::ListItem* fila = lsvLista->SelectedItem()) lsvLista_ItemClick(*fila);
    });
    objFormBuscar = nullptr;
}

}  // namespace korva
