#pragma once
// The main program's database-bound list control: the rows of one query shown page by page
// in a report list, with a record counter, a page bar (first, previous, next, last and the
// page box), selection by record number and by key values, a sort order kept per list in the
// settings file, a search dialog and a printed listing of every record. Its columns come
// from the rows of a list definition table of the read database; its query runs on the
// write database.
//
// The control stands on its host form like any other control; its inner controls live on a
// form of its own (formulario()), so their names never meet the host's. The list's click,
// double click and key events reach the host through the control's own onClick,
// onDblClick, onKeyPress and onKeyDown; onBeforePrint and onBeforeShow are the control's
// own events.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "desk/list/clsControlLista.h"
#include "platform/core/collection.h"
#include "platform/db/database.h"
#include "platform/ui/control.h"

namespace korva::platform::ini {
class Snapshot;
}
namespace korva::platform::ui {
class Form;
class ListView;
class ListItem;
class ImageList;
class Label;
class Frame;
class CommandButton;
class TextBox;
}  // namespace korva::platform::ui

namespace korva {
inline namespace common {
class clsListView;
}  // namespace common
}  // namespace korva

namespace korva {
inline namespace desk {

class frmListaBuscar;

class ctrlLista : public platform::ui::ControlOf<ctrlLista> {
public:
    explicit ctrlLista(const platform::ui::ControlSite& site);
    ~ctrlLista() override;
    std::string TypeName() const override { return "ctrlLista"; }

    // Raised before the list is printed (the host sets the print properties).
    std::function<void()> onBeforePrint;
    // Raised before each row is shown and before each record is printed; the host may change
    // the row or empty it (the row is then not shown) and set the mark ("*" or "@").
    std::function<void(platform::Collection& p_colItem, std::string& p_strMarca)> onBeforeShow;

    // --- query, paging and rows ---
    void CargarDatos(bool p_booActualizarConsulta, bool p_booActualizarContador = false);
    void Clear();
    void ConfigurarLista(const std::string& p_strNombre,
                         const std::string& p_strDefGListasTabla = "DefGListas");
    void Terminar();
    platform::CollectionPtr Definicion() const { return m_consulta.Definicion; }
    void Definicion(platform::CollectionPtr p_colDefinicion) {
        m_consulta.Definicion = std::move(p_colDefinicion);
    }
    platform::db::DatabasePtr BDRead() const { return m_consulta.BDRead; }
    void BDRead(platform::db::DatabasePtr p_bd) { m_consulta.BDRead = std::move(p_bd); }
    platform::db::DatabasePtr BDWrite() const { return m_consulta.BDWrite; }
    void BDWrite(platform::db::DatabasePtr p_bd) { m_consulta.BDWrite = std::move(p_bd); }
    const std::string& strSQLSelect() const { return m_consulta.strSQLSelect; }
    void strSQLSelect(const std::string& p_strValor) { m_consulta.strSQLSelect = p_strValor; }
    const std::string& strSQLWhere() const { return m_consulta.strSQLWhere; }
    void strSQLWhere(const std::string& p_strValor) { m_consulta.strSQLWhere = p_strValor; }
    int32_t FilasPagina() const { return m_paginas.FilasPagina; }
    void FilasPagina(int32_t p_lngValor) { m_paginas.FilasPagina = p_lngValor; }
    std::string strNumRegistros() const;
    void strNumRegistros(const std::string& p_strValor);
    int32_t lngNumRegistros() const;

    // --- appearance, layout and enabling ---
    bool VisibleNReg() const { return m_propiedades.VisibleNReg; }
    void VisibleNReg(bool p_booValor);
    int16_t MousePointer() const { return m_propiedades.MousePointer; }
    void MousePointer(int16_t p_intValor);
    // The number the host keeps with the control (its design "Index"); the control never
    // reads it. Named apart from Control::Index, the control-array index.
    int16_t IndexDiseno() const { return m_propiedades.Index; }
    void IndexDiseno(int16_t p_intValor) { m_propiedades.Index = p_intValor; }
    int32_t ForeColor() const override { return m_propiedades.ForeColor; }
    void setForeColor(int32_t p_lngColor) override;
    int32_t BackColor() const override { return m_propiedades.BackColor; }
    void setBackColor(int32_t p_lngColor) override;
    bool Enabled() const override { return m_propiedades.Enabled; }
    void setEnabled(bool p_booValor) override;
    int32_t WidthLista() const { return m_propiedades.WidthLista; }
    void WidthLista(int32_t p_lngValor);
    int32_t HeightLista() const { return m_propiedades.HeightLista; }
    void HeightLista(int32_t p_lngValor);
    const std::string& Idioma() const { return m_propiedades.Idioma; }
    void Idioma(const std::string& p_strValor);
    platform::ui::Form* objFormulario() const { return m_propiedades.objFormulario; }
    void objFormulario(platform::ui::Form* p_frm) { m_propiedades.objFormulario = p_frm; }
    void objObjetoColor(platform::ui::Control* p_obj);
    void AddControlDependiente(const std::string& p_strNombre, int16_t p_intIndex);
    bool VisibleBuscar() const { return m_propiedades.VisibleBuscar; }
    void VisibleBuscar(bool p_booValor);
    bool VisibleOrdenar() const { return m_propiedades.VisibleOrdenar; }
    void VisibleOrdenar(bool p_booValor);
    bool VisibleImprimir() const { return m_propiedades.VisibleImprimir; }
    void VisibleImprimir(bool p_booValor);
    // The stored design properties of the host form, by their stored names ("WidthLista",
    // "HeightLista", "FilasPagina", …); a missing one takes its default.
    void LeerPropiedades(const platform::Collection& p_colPropiedades);

    // --- selection, keys and positioning ---
    void SeleccionarFilaLista(platform::ui::ListView& p_objLista, int32_t p_lngNum);
    void Posicionar(platform::CollectionPtr p_colValores = nullptr);
    platform::CollectionPtr colClaves() const { return m_seleccion.colClaves; }
    void colClaves(platform::CollectionPtr p_col) { m_seleccion.colClaves = std::move(p_col); }
    platform::CollectionPtr colElementoSeleccionado() const {
        return m_seleccion.colElementoSeleccionado;
    }
    void colElementoSeleccionado(platform::CollectionPtr p_col) {
        m_seleccion.colElementoSeleccionado = std::move(p_col);
    }
    platform::CollectionPtr colElementoSiguiente() const {
        return m_seleccion.colElementoSiguiente;
    }
    void colElementoSiguiente(platform::CollectionPtr p_col) {
        m_seleccion.colElementoSiguiente = std::move(p_col);
    }
    platform::CollectionPtr colElementoAnterior() const { return m_seleccion.colElementoAnterior; }
    void colElementoAnterior(platform::CollectionPtr p_col) {
        m_seleccion.colElementoAnterior = std::move(p_col);
    }
    void InicializarColeccionSeleccion(platform::Collection& p_colSeleccion);
    void ModificarCampoElementoSel(platform::Collection& p_colSeleccion,
                                   const std::string& p_strClave, const std::string& p_strValor);
    int32_t lngRegistroSeleccionado() const { return m_seleccion.lngRegistroSeleccionado; }

    // --- printing ---
    std::string strTituloImpresion;
    std::string strSubTituloImpresion;
    std::string strTituloModelo;
    int16_t intTamañoFuenteImpresion = 0;
    // 0 landscape, anything else portrait.
    int32_t TipoImpresion = 0;
    platform::CollectionPtr colTotalesImpresion;

    // --- sort order ---
    platform::CollectionPtr Orden();
    void Orden(platform::CollectionPtr p_colOrden);
    bool booEstablecerOrden(const std::string& p_strCampo,
                            platform::CollectionPtr p_colOrden = nullptr,
                            const std::string& p_strTipoOrden = {});
    const std::string& FicheroINI() const { return m_orden.FicheroINI; }
    void FicheroINI(const std::string& p_strFichIni) { m_orden.FicheroINI = p_strFichIni; }
    std::string INI_strLeerString(const std::string& p_fichero, const std::string& p_seccion,
                                  const std::string& p_entrada, const std::string& p_defecto);
    int32_t INI_intEscribirString(const std::string& p_fichero, const std::string& p_seccion,
                                  const std::string& p_entrada, const std::string& p_valor);

    // --- state the windows and tests look at ---
    int32_t lngNumPaginas() const { return m_paginas.lngNumPaginas; }
    int32_t lngPaginaActual() const { return m_paginas.lngPaginaActual; }
    platform::CollectionPtr colFilasPagina() const { return m_paginas.colFilasPagina; }
    bool booListaDeshabilitada() const { return m_paginas.booListaDeshabilitada; }
    bool booBotoneraOculta() const { return m_paginas.booBotoneraOculta; }
    bool booCabeceraOculta() const { return m_disposicion.booCabeceraOculta; }
    const std::string& strTextoBusqueda() const { return m_busqueda.strTextoBusqueda; }
    // The form that holds the inner controls (lsvLista, txtPag, cmdPrimero, …).
    platform::ui::Form& formulario() const { return *m_ctl.frm; }
    // The rows per page (the host's FilasPagina, or as many as the list's height holds).
    int32_t lngFilasPorPagina();
    // The pads and cuts of the printed listing: kind 33 a number, anything else a text;
    // alignment 0 left, 1 right, 2 centre.
    static std::string strAjustar(const std::string& p_strTexto, int16_t p_intTipo,
                                  int16_t p_intAlineacion, int32_t p_lngAncho);

protected:
    void setPixelRect(int32_t x, int32_t y, int32_t w, int32_t h) override;

private:
    friend class ctrlListaPrueba;
    // Query and pages.
    // The query run again in the list's order, the pages counted, the page filled and the
    // selected record's collections filled again.
    void RecargarConsulta(bool p_booActualizarContador);
    // The statement of the list's fields and tables, for a list given no select statement.
    std::string strSQLSelectDefinicion() const;
    // The select statement with the list's condition and, when given, its order list.
    std::string strSQLConsulta(const std::string& p_strOrden) const;
    // Opens the query in the kept order, or unsorted when the order names none of its
    // fields, and reads its first page.
    void AbrirConsultaOrdenada();
    // Reads the first page's records of the query just opened, leaving the page's rows empty
    // for the page fill that follows every opening.
    void LeerPrimeraPagina();
    // The page count and the page bar for a query of p_lngRegistros records.
    void AjustarPaginas(int32_t p_lngRegistros, bool p_booActualizarContador);
    void CargarElementos(bool p_booMover, platform::CollectionPtr p_colOrden);
    // The counter and the pages follow a record count that changed while a page was read.
    void SeguirCuenta();
    void ActualizarContadorPaginas(int32_t p_lngPagina);
    bool booHayRegistros() const;
    int16_t booTipo(const std::string& p_strCampo) const;
    int16_t intTipoColumna(const clsControlLista& p_def) const;
    static int32_t lngAlinearColumna(const std::string& p_strAlineacion);
    void RellenarLista();
    platform::CollectionPtr colLeerRegistros(platform::db::Recordset& p_rs, int32_t p_lngMax);
    // How a page shows the query's field at one place: the kind of the definition there
    // (booTipo of its field) and, for a percentage, that definition's pattern.
    struct FormatoCampo {
        int16_t tipo = 0;
        std::string patron;
    };
    // The formats of the first p_lngCampos fields, worked out once for a whole page.
    std::vector<FormatoCampo> vecFormatosCampos(int32_t p_lngCampos) const;
    // The current record's row: its stored values, or with p_formatos the values as the page
    // shows them.
    platform::CollectionPtr colFilaActual(platform::db::Recordset& p_rs,
                                          const std::vector<FormatoCampo>* p_formatos);
    void AbrirConsulta(const std::string& p_strSQL);
    bool booCamposVisibles(platform::Collection& p_colCampos);
    clsControlLista* objDefinicion(int32_t p_lngPosicion) const;
    bool booCampoPropio(const std::string& p_strCampo) const;
    void IrAPagina(int32_t p_lngPagina);
    void txtPag_KeyPress(int16_t& p_intTecla);
    // Selection.
    // The selection after a load of p_lngRegistros records.
    void SeleccionarTrasCarga(int32_t p_lngRegistros);
    void lsvLista_ItemClick(platform::ui::ListItem& p_item);
    void RellenarElemento(int32_t p_lngNum);
    bool booCargarElemento(platform::CollectionPtr& p_col, int32_t p_lngNum);
    void InicializarColecciones();
    int32_t lngBuscarClave(int32_t p_lngNum) const;
    void BuscarPosicion(const std::string& p_strCondicion);
    std::string ValidarTipo(const std::string& p_strCampo, const std::string& p_strValor) const;
    platform::CollectionPtr colValoresPosicion(platform::CollectionPtr p_colValores) const;
    // Sort order.
    platform::CollectionPtr ObtenerColeccionINI(int32_t p_intNum,
                                                const platform::ini::Snapshot& p_ini);
    // True when it opened a sorted query (an order naming at least one of the list's fields).
    bool Ordenar(platform::CollectionPtr p_colOrden, bool p_booAbrir);
    // The order list of the statement ("NOMBRE ASC,NIF"): the order's fields that are the
    // list's own, each with its direction; "" when none is.
    std::string strListaOrden(platform::Collection& p_colOrden) const;
    void cmdOrden_Click();
    bool booAvisoSinFicheroINI();
    // Layout and enabling.
    void EncuadrarControlLista();
    void AjustarDimensiones();
    void GuardarPosicionesBotones(bool p_booInicial, int32_t p_lngDesplazamiento);
    void ColocarBotones();
    // The list grown into the page bar's place when the bar is hidden, shrunk back when shown.
    void AjustarAltoBotonera(bool p_booOculta);
    void DeshabilitarControlLista();
    void HabilitarControlLista();
    void HabilitarDependientes(bool p_booHabilitar);
    // Printing.
    void cmdImprimirLista_Click();
    void ImprimirListView(const std::string& p_strTitulo, const std::string& p_strSubTitulo,
                          const std::string& p_strTituloModelo, platform::Collection& p_colFilas,
                          platform::Collection& p_colDefinicion, bool p_booApaisado,
                          int32_t p_lngTamFuente, platform::CollectionPtr p_colTotales);
    void ImprimirTitulo(const std::string& p_strTitulo, const std::string& p_strSubTitulo,
                        const std::string& p_strTituloModelo, bool p_booNegrita,
                        const std::string& p_strSeparador, double p_dblTamFuente);
    void ImprimirCadena(bool p_booNegrita, const std::string& p_strLinea, double p_dblTamFuente);
    // The report's font on the printer, and how many of its characters fit on a line.
    void ImprimirCadenaFuente(bool p_booNegrita, double p_dblTamFuente);
    int32_t lngCaracteresPorLinea(bool p_booNegrita, double p_dblTamFuente);
    // The report's font size: p_lngTamFuente, or the largest smaller one at which p_strLinea
    // fits the page's width.
    double dblTamanoQueCabe(const std::string& p_strLinea, int32_t p_lngTamFuente);
    // Search.
    void cmdBuscar_Click();
    void Buscar(std::string& p_strTexto, const std::string& p_strCampo, int16_t p_intModo,
                bool p_booSiguiente);
    static std::string intBuscarCadena(std::string& p_strTexto, std::string& p_strValor,
                                       int16_t p_intModo);
    // A condition that every record the search would find in a text field meets (and others
    // may meet too); "" when the search must compare every record.
    std::string strFiltroBusqueda(const std::string& p_strCampo, const std::string& p_strTexto,
                                  int16_t p_intModo) const;
    // Shows a run-time failure as the control's standard box, naming the routine.
    static void MostrarError(const std::exception& e, const std::string& p_strRutina);

    // The inner controls, on the control's own form.
    struct Controles {
        std::unique_ptr<platform::ui::Form> frm;
        platform::ui::ListView* lsvLista = nullptr;
        platform::ui::ImageList* iml = nullptr;
        platform::ui::TextBox* txtPag = nullptr;
        platform::ui::Frame* franumreg = nullptr;
        platform::ui::Frame* fraBotonera = nullptr;
        platform::ui::Label* lblNReg0 = nullptr;
        platform::ui::Label* lblNReg1 = nullptr;
        platform::ui::CommandButton* cmdBuscar = nullptr;
        platform::ui::CommandButton* cmdOrden = nullptr;
        platform::ui::CommandButton* cmdImprimirLista = nullptr;
        std::unique_ptr<common::clsListView> objListView;
    };
    // The list's columns and its query (ctrlLista.cpp, ctrlLista_carga.cpp).
    struct Consulta {
        platform::CollectionPtr Definicion;
        platform::db::DatabasePtr BDRead, BDWrite;
        std::string strSQLSelect, strSQLWhere;
        platform::db::RecordsetPtr rsLista;
        // The statement rsLista was opened with, and the database it was opened on.
        std::string strSQLAbierta;
        platform::db::DatabasePtr BDAbierta;
        std::string strNombreLista;
        // The width of the shown columns together, in twips.
        int32_t lngAnchoColumnas = 0;
    };
    // The pages and the page bar (ctrlLista_carga.cpp).
    struct Paginas {
        // The host's rows per page; 0 as many as the list's height holds.
        int32_t FilasPagina = 0;
        platform::CollectionPtr colFilasPagina;
        int32_t lngNumPaginas = 0;
        int32_t lngPaginaActual = 0;
        // The record count that the counter and the pages show.
        int32_t lngRegistros = 0;
        bool booBotoneraOculta = false;
        bool booListaDeshabilitada = false;
    };
    // The selected record and its neighbours (ctrlLista_seleccion.cpp).
    struct Seleccion {
        platform::CollectionPtr colClaves;
        platform::CollectionPtr colElementoSeleccionado, colElementoSiguiente, colElementoAnterior;
        int32_t lngRegistroSeleccionado = 0;
        int32_t lngPosicionEncontrada = 0;
    };
    // The sort order and the settings file that keeps it (ctrlLista_orden.cpp).
    struct OrdenLista {
        platform::CollectionPtr colOrdenLista;
        bool booOrdenUsuario = false;
        platform::CollectionPtr colCamposVisibles;
        std::string FicheroINI;
    };
    // The properties the host form sets (ctrlLista_aspecto.cpp).
    struct Propiedades {
        bool VisibleNReg = true, VisibleBuscar = true, VisibleOrdenar = true,
             VisibleImprimir = true;
        int16_t MousePointer = 0;
        int16_t Index = 0;
        int32_t ForeColor = static_cast<int32_t>(0x80000008u);
        int32_t BackColor = static_cast<int32_t>(0x80000005u);
        bool Enabled = true;
        int32_t WidthLista = 7000, HeightLista = 1700;
        std::string Idioma = "CAS";
        // 0 for the Spanish texts, 100 for the Basque ones; the definitions' caption suffix.
        int16_t intBaseRecursos = 0;
        std::string strSufijoIdioma = "CAS";
        platform::ui::Form* objFormulario = nullptr;
        platform::ui::Control* objObjetoColor = nullptr;
        platform::CollectionPtr colControlesDependientes;
    };
    // Where the inner controls stand as the control is resized (ctrlLista_aspecto.cpp).
    struct Disposicion {
        int32_t lngAltoInicial = 1700;
        bool booAjustarAncho = true, booAjustarAlto = true;
        int32_t lngAltoAnterior = 0;
        bool booCabeceraOculta = false;
        platform::CollectionPtr colPosicionesBotones;
        bool booEnRedimension = false;
    };
    // The search dialog's last answers (ctrlLista_busqueda.cpp).
    struct Busqueda {
        std::string strTextoBusqueda;
        int16_t intIndexCampo = 0;
        int16_t intIndexCoincidir = 0;
        frmListaBuscar* objFormBuscar = nullptr;
    };

    Controles m_ctl;
    Consulta m_consulta;
    Paginas m_paginas;
    Seleccion m_seleccion;
    OrdenLista m_orden;
    Propiedades m_propiedades;
    Disposicion m_disposicion;
    Busqueda m_busqueda;
    bool booTerminado = false;
};

}  // namespace desk
}  // namespace korva
