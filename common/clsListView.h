#pragma once
// The wrapper of one list view in report view: attach and set it up, define columns (each
// with a record "TITULO", "VISIBLE", "KEY"), add rows from a collection of values by
// position, sort by a column, read and set the selection, choose the row to select after a
// deletion, keep the column widths and the sort state in a settings file, and print the
// list as a text listing (on the printer or into a file).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/collection.h"

namespace korva::platform::ui {
class ListView;
class ColumnHeader;
}  // namespace korva::platform::ui

namespace korva {
inline namespace common {

class clsListView {
public:
    clsListView();
    ~clsListView();
    clsListView(const clsListView&) = delete;
    clsListView& operator=(const clsListView&) = delete;

    // The list's name, the prefix of its settings sections.
    std::string strNombre;
    // The list's settings file; Conectar fills it when it is still empty, with the user's own
    // "<control>.INI".
    std::string strFicheroConfiguracion;

    // The column records themselves.
    platform::Collection& colColumnas() { return *m_colColumnas; }
    // Switches the control's sorting on or off.
    void booPermitirOrdenar(bool p_booValor);
    void Conectar(platform::ui::ListView& p_Control, bool p_booInicializar = false,
                  bool p_booPermitirOrdenar = false, bool p_booMultiSelect = false);
    bool booAgregarFila(platform::Collection& p_colFila, const std::string& p_strkey = {},
                        const std::string& p_strIcono = {}, bool p_booBold = false,
                        const std::string& p_strTag = {}, bool p_booDetectarFtoNumerico = false,
                        int32_t p_lngForeColor = -1);
    // Rows added between IniciarCarga and TerminarCarga join the list together, at the end.
    void IniciarCarga();
    void TerminarCarga();
    // IniciarCarga while it lives: its end joins the rows, also when a row's failure ends it.
    class Carga {
    public:
        explicit Carga(clsListView& p_lista) : m_lista(p_lista) { m_lista.IniciarCarga(); }
        ~Carga() { m_lista.TerminarCarga(); }
        Carga(const Carga&) = delete;
        Carga& operator=(const Carga&) = delete;

    private:
        clsListView& m_lista;
    };
    void AlineacionColumna(int32_t p_lngColumna, int32_t p_lngAlineacion);
    void AnchoColumna(int32_t p_lngColumna, int32_t p_lngAncho);
    bool booAgregarColumna(const std::string& p_strTitulo, int32_t p_lngAncho = -1,
                           int32_t p_lngAlineacion = -1, bool p_booVisible = true,
                           int32_t p_lngIcono = 0, const std::string& p_strTag = {});
    void ColumnClick(platform::ui::ColumnHeader& ColumnHeader);
    // Sorts by the column (1-based); the same column again reverses the direction when
    // p_booInvertirOrden. The result is always empty.
    platform::Variant OrdenarPorColumna(int32_t p_lngColumna, bool p_booInvertirOrden = false);
    // Append the indexes of the selected (ticked) rows to the caller's collection.
    bool booElementosSeleccionados(platform::Collection& p_colElementos);
    bool booElementosCheckeados(platform::Collection& p_colElementos);
    void SeleccionarTodos();
    // An empty file means strFicheroConfiguracion, and the caller's variable receives it.
    void GuardarConfiguracion(std::string& p_strFichero);
    void GuardarConfiguracion(const std::string& p_strFichero = {});
    void CargarConfiguracion(std::string& p_strFichero);
    void CargarConfiguracion(const std::string& p_strFichero = {});
    void Clear();
    void SeleccionarFila(int32_t p_lngFila);
    void SeleccionarFilaPorKey(const std::string& p_strkey,
                               bool p_booSeleccionarSiempreAlgo = false);
    std::string strKeyElementoSeleccionado();
    int32_t lngElementoSeleccionado();
    int32_t lngElementos();
    // Prints the rows as a framed text listing: on the printer, or into p_strFichero.
    // p_colAnchos gives the column widths in characters by header index (nullptr: the
    // headers' tags); p_colTitulos extra heading lines (nullptr: none). An empty font name
    // or a size of 0 leaves the printer's font as it is.
    void Imprimir(const std::string& p_strTitulo, platform::Collection* p_colAnchos,
                  int32_t p_lngOrientacion, const std::string& p_strFont = {},
                  int32_t p_lngTama = 0, platform::Collection* p_colTitulos = nullptr,
                  const std::string& p_strFichero = {});
    int32_t lngSigSel_AlBorrar();
    std::string strSigKey_AlBorrar();

private:
    std::string strSeccionConfiguracion() const;
    std::string strSeccionColumna(int32_t p_lngColumna) const;
    std::string strNuevaClave();
    platform::ui::ListView& control() const;
    struct Salida;
    void ImprimirLinea(bool p_booImpresora, Salida& p_salida, const std::string& p_strLinea);

    platform::ui::ListView* m_Control = nullptr;
    platform::CollectionPtr m_colColumnas;
    // During a load: whether each column shows (by position), read when the load began.
    bool m_booCargando = false;
    std::vector<bool> m_visibles;
    int32_t m_lngContadorClaves = 0;
};

}  // namespace common
}  // namespace korva
