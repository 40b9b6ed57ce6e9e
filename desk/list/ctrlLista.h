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

#include "desk/list/clsControlLista.h"
#include "platform/core/collection.h"
#include "platform/db/database.h"
#include "platform/ui/control.h"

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
    platform::CollectionPtr Definicion() const { return m_Definicion; }
    void Definicion(platform::CollectionPtr p_colDefinicion) {
        m_Definicion = std::move(p_colDefinicion);
    }
    platform::db::DatabasePtr BDRead() const { return m_BDRead; }
    void BDRead(platform::db::DatabasePtr p_bd) { m_BDRead = std::move(p_bd); }
    platform::db::DatabasePtr BDWrite() const { return m_BDWrite; }
    void BDWrite(platform::db::DatabasePtr p_bd) { m_BDWrite = std::move(p_bd); }
    const std::string& strSQLSelect() const { return m_strSQLSelect; }
    void strSQLSelect(const std::string& p_strValor) { m_strSQLSelect = p_strValor; }
    const std::string& strSQLWhere() const { return m_strSQLWhere; }
    void strSQLWhere(const std::string& p_strValor) { m_strSQLWhere = p_strValor; }
    int32_t FilasPagina() const { return m_FilasPagina; }
    void FilasPagina(int32_t p_lngValor) { m_FilasPagina = p_lngValor; }
    std::string strNumRegistros() const;
    void strNumRegistros(const std::string& p_strValor);
    int32_t lngNumRegistros() const;

    // --- appearance, layout and enabling ---
    bool VisibleNReg() const { return m_VisibleNReg; }
    void VisibleNReg(bool p_booValor);
    int16_t MousePointer() const { return m_MousePointer; }
    void MousePointer(int16_t p_intValor);
    // The number the host keeps with the control (its design "Index"); the control never
    // reads it. Named apart from Control::Index, the control-array index.
    int16_t IndexDiseno() const { return m_Index; }
    void IndexDiseno(int16_t p_intValor) { m_Index = p_intValor; }
    int32_t ForeColor() const override { return m_ForeColor; }
    void setForeColor(int32_t p_lngColor) override;
    int32_t BackColor() const override { return m_BackColor; }
    void setBackColor(int32_t p_lngColor) override;
    bool Enabled() const override { return m_Enabled; }
    void setEnabled(bool p_booValor) override;
    int32_t WidthLista() const { return m_WidthLista; }
    void WidthLista(int32_t p_lngValor);
    int32_t HeightLista() const { return m_HeightLista; }
    void HeightLista(int32_t p_lngValor);
    const std::string& Idioma() const { return m_Idioma; }
    void Idioma(const std::string& p_strValor);
    platform::ui::Form* objFormulario() const { return m_objFormulario; }
    void objFormulario(platform::ui::Form* p_frm) { m_objFormulario = p_frm; }
    void objObjetoColor(platform::ui::Control* p_obj);
    void AddControlDependiente(const std::string& p_strNombre, int16_t p_intIndex);
    bool VisibleBuscar() const { return m_VisibleBuscar; }
    void VisibleBuscar(bool p_booValor);
    bool VisibleOrdenar() const { return m_VisibleOrdenar; }
    void VisibleOrdenar(bool p_booValor);
    bool VisibleImprimir() const { return m_VisibleImprimir; }
    void VisibleImprimir(bool p_booValor);
    // The stored design properties of the host form, by their stored names ("WidthLista",
    // "HeightLista", "FilasPagina", …); a missing one takes its default.
    void LeerPropiedades(const platform::Collection& p_colPropiedades);

    // --- selection, keys and positioning ---
    void SeleccionarFilaLista(platform::ui::ListView& p_objLista, int32_t p_lngNum);
    void Posicionar(platform::CollectionPtr p_colValores = nullptr);
    platform::CollectionPtr colClaves() const { return m_colClaves; }
    void colClaves(platform::CollectionPtr p_col) { m_colClaves = std::move(p_col); }
    platform::CollectionPtr colElementoSeleccionado() const { return m_colElementoSeleccionado; }
    void colElementoSeleccionado(platform::CollectionPtr p_col) {
        m_colElementoSeleccionado = std::move(p_col);
    }
    platform::CollectionPtr colElementoSiguiente() const { return m_colElementoSiguiente; }
    void colElementoSiguiente(platform::CollectionPtr p_col) {
        m_colElementoSiguiente = std::move(p_col);
    }
    platform::CollectionPtr colElementoAnterior() const { return m_colElementoAnterior; }
    void colElementoAnterior(platform::CollectionPtr p_col) {
        m_colElementoAnterior = std::move(p_col);
    }
    void InicializarColeccionSeleccion(platform::Collection& p_colSeleccion);
    void ModificarCampoElementoSel(platform::Collection& p_colSeleccion,
                                   const std::string& p_strClave, const std::string& p_strValor);
    int32_t lngRegistroSeleccionado() const { return m_lngRegistroSeleccionado; }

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
    const std::string& FicheroINI() const { return m_FicheroINI; }
    void FicheroINI(const std::string& p_strFichIni) { m_FicheroINI = p_strFichIni; }
    std::string INI_strLeerString(const std::string& p_fichero, const std::string& p_seccion,
                                  const std::string& p_entrada, const std::string& p_defecto);
    int32_t INI_intEscribirString(const std::string& p_fichero, const std::string& p_seccion,
                                  const std::string& p_entrada, const std::string& p_valor);

    // --- state the windows and tests look at ---
    int32_t lngNumPaginas() const { return m_lngNumPaginas; }
    int32_t lngPaginaActual() const { return m_lngPaginaActual; }
    platform::CollectionPtr colFilasPagina() const { return m_colFilasPagina; }
    bool booListaDeshabilitada() const { return m_booListaDeshabilitada; }
    bool booBotoneraOculta() const { return m_booBotoneraOculta; }
    bool booCabeceraOculta() const { return m_booCabeceraOculta; }
    const std::string& strTextoBusqueda() const { return m_strTextoBusqueda; }
    // The form that holds the inner controls (lsvLista, txtPag, cmdPrimero, …).
    platform::ui::Form& formulario() const { return *m_frm; }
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
    void CargarElementos(bool p_booMover, platform::CollectionPtr p_colOrden);
    void ActualizarContadorPaginas(int32_t p_lngPagina);
    bool booHayRegistros() const;
    int16_t booTipo(const std::string& p_strCampo) const;
    int16_t intTipoColumna(const clsControlLista& p_def) const;
    static int32_t lngAlinearColumna(const std::string& p_strAlineacion);
    void RellenarLista();
    platform::CollectionPtr colLeerRegistros(platform::db::Recordset& p_rs, int32_t p_lngMax);
    platform::CollectionPtr colFilaActual(platform::db::Recordset& p_rs, bool p_booFormatear);
    void AbrirConsulta(const std::string& p_strSQL);
    bool booCamposVisibles(platform::Collection& p_colCampos);
    clsControlLista* objDefinicion(int32_t p_lngPosicion) const;
    bool booCampoPropio(const std::string& p_strCampo) const;
    void IrAPagina(int32_t p_lngPagina);
    void txtPag_KeyPress(int16_t& p_intTecla);
    // Selection.
    void lsvLista_ItemClick(platform::ui::ListItem& p_item);
    void RellenarElemento(int32_t p_lngNum);
    bool booCargarElemento(platform::CollectionPtr& p_col, int32_t p_lngNum);
    void InicializarColecciones();
    int32_t lngBuscarClave(int32_t p_lngNum) const;
    void BuscarPosicion(const std::string& p_strCondicion);
    std::string ValidarTipo(const std::string& p_strCampo, const std::string& p_strValor) const;
    platform::CollectionPtr colValoresPosicion(platform::CollectionPtr p_colValores) const;
    // Sort order.
    platform::CollectionPtr ObtenerColeccionINI(int32_t p_intNum);
    // True when it opened a sorted query (an order naming at least one of the list's fields).
    bool Ordenar(platform::CollectionPtr p_colOrden, bool p_booAbrir);
    void cmdOrden_Click();
    bool booAvisoSinFicheroINI();
    // Layout and enabling.
    void EncuadrarControlLista();
    void AjustarDimensiones();
    void GuardarPosicionesBotones(bool p_booInicial, int32_t p_lngDesplazamiento);
    void ColocarBotones();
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
                        const std::string& p_strSeparador, int32_t p_lngTamFuente);
    void ImprimirCadena(bool p_booNegrita, const std::string& p_strLinea, int32_t p_lngTamFuente);
    // The report's font on the printer, and how many of its characters fit on a line.
    void ImprimirCadenaFuente(bool p_booNegrita, int32_t p_lngTamFuente);
    int32_t lngCaracteresPorLinea(bool p_booNegrita, int32_t p_lngTamFuente);
    // Search.
    void cmdBuscar_Click();
    void Buscar(std::string& p_strTexto, const std::string& p_strCampo, int16_t p_intModo,
                bool p_booSiguiente);
    static std::string intBuscarCadena(std::string& p_strTexto, std::string& p_strValor,
                                       int16_t p_intModo);
    // Shows a run-time failure as the control's standard box, naming the routine.
    static void MostrarError(const std::exception& e, const std::string& p_strRutina);

    std::unique_ptr<platform::ui::Form> m_frm;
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
    std::unique_ptr<class clsListView> objListView;

    platform::CollectionPtr m_Definicion;
    platform::db::DatabasePtr m_BDRead, m_BDWrite;
    std::string m_strSQLSelect, m_strSQLWhere;
    int32_t m_FilasPagina = 0;
    platform::db::RecordsetPtr rsLista;
    platform::CollectionPtr m_colFilasPagina;
    int32_t m_lngNumPaginas = 0;
    int32_t m_lngPaginaActual = 0;
    int32_t lngAltoInicial = 1700;
    int32_t lngAnchoColumnas = 0;
    bool m_booBotoneraOculta = false;
    bool m_booListaDeshabilitada = false;
    bool booAjustarAncho = true, booAjustarAlto = true;
    int32_t lngAltoAnterior = 0;
    std::string strNombreLista;
    std::string strSufijoIdioma = "CAS";
    bool booTerminado = false;

    platform::CollectionPtr m_colClaves;
    platform::CollectionPtr m_colElementoSeleccionado, m_colElementoSiguiente,
        m_colElementoAnterior;
    int32_t m_lngRegistroSeleccionado = 0;
    int32_t lngPosicionEncontrada = 0;

    platform::CollectionPtr colOrdenLista;
    bool booOrdenUsuario = false;
    platform::CollectionPtr colCamposVisibles;
    std::string m_FicheroINI;
    int16_t intBaseRecursos = 0;

    bool m_VisibleNReg = true, m_VisibleBuscar = true, m_VisibleOrdenar = true,
         m_VisibleImprimir = true;
    int16_t m_MousePointer = 0;
    int16_t m_Index = 0;
    int32_t m_ForeColor = static_cast<int32_t>(0x80000008u);
    int32_t m_BackColor = static_cast<int32_t>(0x80000005u);
    bool m_Enabled = true;
    int32_t m_WidthLista = 7000, m_HeightLista = 1700;
    std::string m_Idioma = "CAS";
    bool m_booCabeceraOculta = false;
    platform::ui::Form* m_objFormulario = nullptr;
    platform::ui::Control* m_objObjetoColor = nullptr;
    platform::CollectionPtr colControlesDependientes;
    platform::CollectionPtr colPosicionesBotones;
    bool m_booEnRedimension = false;

    std::string m_strTextoBusqueda;
    int16_t intIndexCampo = 0;
    int16_t intIndexCoincidir = 0;
    frmListaBuscar* objFormBuscar = nullptr;
};

}  // namespace korva
