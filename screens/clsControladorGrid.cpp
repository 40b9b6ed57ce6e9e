/*
 * Loads a list window's rows through SQL, shows them in a flex grid and prints them. Columns,
 * conditions, dependent controls and selection fields are first collected in collections;
 * Inicializar then stores the collaborators, completes the conditions and sets up the columns, and
 * must run before a load. CargarGrid turns the conditions into SQL, the rows into objects in
 * Datos, and those into grid rows, then selects the earlier row again. Datos is the shared state:
 * its item n stands behind list row n.
 */
#include "screens/clsControladorGrid.h"

#include <algorithm>
#include <vector>

#include "catalog/clsDefinicionObjeto.h"
#include "catalog/clsgestorObjetos.h"
#include "common/FCC.h"
#include "common/FCC_PAN.h"
#include "common/KVX_STR.h"
#include "platform/print/printer.h"
#include "platform/text/text.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/form.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "screens/KVX_IMP.h"
#include "screens/clsGestorPantallas.h"
#include "screens/clsInterfazPantalla.h"
#include "store/clsGestorConexSQL.h"
#include "store/clsInterfazAlmacDAO36.h"

namespace korva {
inline namespace screens {

namespace ui = platform::ui;
namespace text = platform::text;
using platform::Collection;
using platform::CollectionPtr;
using platform::Variant;

namespace {

// Makes a small record out of a collection. Its fields are read back by the same key texts in
// other methods, so a key changed in one place must change in all.
CollectionPtr Entrada(std::initializer_list<std::pair<const char*, Variant>> p_Valores) {
    auto c = Collection::make();
    for (const auto& [clave, valor] : p_Valores) c->Add(valor, clave);
    return c;
}

void VaciarColeccion(Collection& p_Col) {
    while (p_Col.Count() > 0) p_Col.Remove(1);
}

// The one object put into a collection keyed by the list item's name, as the bindings and
// the SQL connection manager take it.
CollectionPtr ValoresDe(const Variant& p_Objeto, const std::string& p_strItem) {
    auto c = Collection::make();
    c->Add(p_Objeto, p_strItem);
    return c;
}

// Whether a condition's value is an empty text (an empty tax id, for instance).
bool booValorVacio(const Variant& p_varValor) {
    // A number counts as a value even when it is 0; a text of blanks alone does not.
    return p_varValor.isEmpty() || p_varValor.isNull() ||
           (p_varValor.type() == platform::VarType::String &&
            text::Trim(p_varValor.toString()).empty());
}

// The fill alignment of strJustificar for a flex grid column alignment code.
int16_t intAlineacionTexto(int32_t p_lngAlineacion) {
    // The codes come in threes that differ in vertical placement only, which a text line cannot
    // show: 4 gives centred and 7 right. The other codes, 0 to 2 among them, go left.
    if (p_lngAlineacion >= 3 && p_lngAlineacion <= 5) return KVX_STR::kAlineacionCentrada;
    if (p_lngAlineacion >= 6 && p_lngAlineacion <= 8) return KVX_STR::kAlineacionDerecha;
    return KVX_STR::kAlineacionIzquierda;
}

}  // namespace

clsControladorGrid::clsControladorGrid() : Datos(Collection::make()) {}

// Values pair by order with the numbers given to AddCampoSeleccion: the second value added is
// compared with the second field.
void clsControladorGrid::ValoresSeleccion_ADD(const Variant& p_varValor) {
    platform::silently([&] { m_colValoresSeleccion.Add(p_varValor); });
}

void clsControladorGrid::ValoresSeleccion_RESET() {
    platform::silently([&] { VaciarColeccion(m_colValoresSeleccion); });
}

// Column numbers start at 1 here. The record is applied only by Inicializar, through
// ConfigurarColumnas, so a column added later does not change the grid by itself.
void clsControladorGrid::AddColumna(int32_t p_lngColumna, int32_t p_lngAncho,
                                    int32_t p_lngAlineacion) {
    platform::silently([&] {
        m_colColumnas.Add(Entrada(
            {{"COLUMNA", p_lngColumna}, {"ANCHO", p_lngAncho}, {"ALINEACION", p_lngAlineacion}}));
    });
}

void clsControladorGrid::Inicializar(clsGestorPantallas& p_GestorPantallas,
                                     clsGestorConexSQL& p_GestorConexionesSQL,
                                     clsInterfazAlmacDAO36& p_GestorAlmacenamiento,
                                     clsgestorObjetos& p_GestorObjetos, ui::Form& p_Form,
                                     const std::string& p_strConexion, const std::string& p_strItem,
                                     const std::string&, ui::FlexGrid& p_Grid) {
    platform::Operation op("Inicialización del Grid ...");
    m_GestorPantallas = &p_GestorPantallas;
    m_GestorConexionesSQL = &p_GestorConexionesSQL;
    m_GestorAlmacenamiento = &p_GestorAlmacenamiento;
    m_GestorObjetos = &p_GestorObjetos;
    m_Form = &p_Form;
    m_Grid = &p_Grid;
    m_strConexion = p_strConexion;
    m_strItem = p_strItem;
    // A condition names a property of the list item; the SQL side needs the database field, looked
    // up here under CAMPO once connection and item are known.
    for (int32_t i = 1; i <= m_colCondiciones.Count(); ++i) {
        op.step([&] {
            Collection& condicion = *m_colCondiciones.Item(i).toCollection();
            condicion.Add(m_GestorConexionesSQL->strNombreCampoBas(
                              m_strConexion, m_strItem, condicion.Item("PROPIEDAD").toString()),
                          "CAMPO");
        });
    }
    ConfigurarColumnas();
}

void clsControladorGrid::ConfigurarColumnas() {
    platform::Operation op("Columnas del grid");
    for (int32_t i = 1; i <= m_colColumnas.Count(); ++i) {
        op.step([&] {
            Collection& columna = *m_colColumnas.Item(i).toCollection();
            // From 1-based to the grid's 0-based columns: column 1 is grid column 0. A width of 0
            // also leaves the column out of the printed listing.
            const int32_t lngColumna = columna.Item("COLUMNA").toLong() - 1;
            m_Grid->setColWidth(lngColumna, columna.Item("ANCHO").toLong());
            m_Grid->setColAlignment(lngColumna, columna.Item("ALINEACION").toLong());
        });
    }
}

int32_t clsControladorGrid::lngFilas() const {
    int32_t lngValor = 0;
    // Counts the objects, not the grid's rows, because an empty list still keeps one hidden grid
    // row.
    platform::silently([&] { lngValor = Datos->Count(); });
    return lngValor;
}

int32_t clsControladorGrid::lngFilaSeleccionada() const {
    int32_t lngValor = 0;
    // This is the grid's own row number, fixed rows included: under one header row the first
    // object gives 1. Before Inicializar there is no grid and the answer is 0.
    platform::silently([&] { lngValor = m_Grid ? m_Grid->RowSel() : 0; });
    return lngValor;
}

void clsControladorGrid::AddCondicionConsulta(const std::string& p_strCampoItem,
                                              const std::string& p_strOperando,
                                              const Variant& p_varValor,
                                              const std::string& p_strCampo) {
    platform::silently([&] {
        auto condicion = Entrada(
            {{"PROPIEDAD", p_strCampoItem}, {"OPERADOR", p_strOperando}, {"VALOR", p_varValor}});
        if (!p_strCampo.empty()) condicion->Add(p_strCampo, "CAMPO");
        m_colCondiciones.Add(condicion);
    });
}

void clsControladorGrid::RemoveCondicionConsulta(const std::string& p_strCampoItem) {
    platform::silently([&] {
        // Removes the first condition on the property and leaves at once, as the later positions
        // have shifted; another condition on the same property takes another call.
        for (int32_t i = 1; i <= m_colCondiciones.Count(); ++i) {
            if (m_colCondiciones.Item(i).toCollection()->Item("PROPIEDAD").toString() ==
                p_strCampoItem) {
                m_colCondiciones.Remove(i);
                return;
            }
        }
    });
}

void clsControladorGrid::AddControlDependiente(const std::string& p_strNombre, int16_t p_intIndex) {
    platform::silently([&] {
        m_colControlesDependientes.Add(Entrada({{"NOMBRE", p_strNombre}, {"INDEX", p_intIndex}}));
    });
}

void clsControladorGrid::AddCampoSeleccion(int16_t p_intNumero) {
    platform::silently([&] { m_colCamposSeleccion.Add(p_intNumero); });
}

void clsControladorGrid::CargarGrid(Collection& p_CamposOrden, bool p_booFilaTopRow) {
    if (m_booCargando) return;  // a reload from a message processed during this load
    // Raised before the first step because DoEvents in the steps below can bring a second call in;
    // lowered as the last act, once Datos and the grid agree again.
    m_booCargando = true;
    platform::Operation op("Cargar Grid");
    op.step([&] { Datos = Collection::make(); });
    op.step([&] { booCargarObjetosLista(p_CamposOrden); });
    // Runs whatever the query's result: Datos holds what was loaded, perhaps nothing, and the grid
    // is brought in line with it instead of keeping the previous list.
    op.step([&] { CargarFlexGrid(*m_Grid, *Datos, *m_GestorObjetos, m_strItem, strIdioma); });
    const bool booFilas = Datos->Count() > 0;
    if (booFilas) {
        const int32_t lngFila = lngBuscarFilaSeleccion();
        if (lngFila > 0) {
            SeleccionarFilaGrid(*m_Grid, lngFila);
            platform::silently([&] {
                if (p_booFilaTopRow && !m_Grid->RowIsVisible(lngFila)) m_Grid->setTopRow(lngFila);
            });
        }
    }
    HabilitarControlesDependientes(booFilas);
    m_booCargando = false;
}

bool clsControladorGrid::booCargarObjetosLista(Collection& p_CamposOrden) {
    platform::Operation op("Carga de una lista");
    op.step([&] { VaciarColeccion(*Datos); });
    auto condicion = Collection::make();
    bool booSinFilas = false;
    op.step([&] {
        if (!m_GestorObjetos->booCrearObjeto(m_strItem, *condicion)) op.failSilently();
        for (int32_t i = 1; i <= m_colCondiciones.Count(); ++i) {
            Collection& c = *m_colCondiciones.Item(i).toCollection();
            // A condition without a value (an empty tax id) would list every record.
            if (booValorVacio(c.Item("VALOR"))) booSinFilas = true;
            m_GestorObjetos->AsignarValor(m_strItem, c.Item("PROPIEDAD").toString(),
                                          c.Item("VALOR"), *condicion);
        }
    });
    // Two exits: a failed preparation returns false, while a condition without a value returns
    // true with Datos empty, since an empty list is then the wanted answer and no query is run.
    if (!op.ok() || booSinFilas) return op.ok();
    std::string strSQL;
    bool booCorrecto = false;
    op.step([&] {
        booCorrecto = m_GestorConexionesSQL->booGenerarCONSULTA(
            m_strConexion, *ValoresDe(condicion, m_strItem), p_CamposOrden, m_colCondiciones,
            *m_GestorObjetos, strSQL);
    });
    if (!booCorrecto) return false;
    Collection colFilas;
    op.step([&] { booCorrecto = m_GestorAlmacenamiento->booRecuperarDatosSQL(strSQL, colFilas); });
    if (!booCorrecto) return false;
    // Takes the rows from the front and drops each once converted, so the raw rows shrink while
    // the objects grow. The removal stands outside the step so that a row whose step fails is
    // dropped too and the loop ends.
    while (colFilas.Count() > 0) {
        op.step([&] {
            auto objeto = Collection::make();
            m_GestorObjetos->booCrearObjeto(m_strItem, *objeto);
            // The row's fields are written into objeto through the wrapper, which is why the
            // wrapper can be discarded and objeto added to Datos.
            m_GestorConexionesSQL->booBAS_MEM(m_strConexion, *colFilas.Item(1).toCollection(),
                                              *ValoresDe(objeto, m_strItem), *m_GestorObjetos);
            Datos->Add(objeto);
        });
        colFilas.Remove(1);
        ui::DoEvents();
    }
    return op.ok();
}

void clsControladorGrid::CargarFlexGrid(ui::FlexGrid& p_Grid, Collection& p_Datos,
                                        clsgestorObjetos& p_GestorObjetos,
                                        const std::string& p_strObjeto,
                                        const std::string& p_strIdioma) {
    platform::Operation op("Cargar Grid");
    // Leaves one row below the fixed ones, since a flex grid cannot give up its last non-fixed
    // row; the new rows are inserted above it.
    op.step([&] {
        while (p_Grid.Rows() > p_Grid.FixedRows() + 1) p_Grid.RemoveItem(1);
    });
    Collection colPropiedades;
    op.step([&] { p_GestorObjetos.ObtenerListaPropiedades(p_strObjeto, colPropiedades); });
    std::shared_ptr<clsInterfazPantalla> pantalla;
    op.step([&] {
        pantalla = m_GestorPantallas->Interfaces->Item(m_strItem).as<clsInterfazPantalla>();
    });
    for (int32_t i = 1; i <= p_Datos.Count(); ++i) {
        op.step([&] {
            // One text carries the whole row's cells. Object i goes in at grid row i, which puts
            // it right below a single header row and in Datos order.
            const std::string strFila =
                pantalla->strMEM_GRID(*ValoresDe(p_Datos.Item(i), m_strItem), *m_GestorObjetos,
                                      m_GestorPantallas, p_strIdioma);
            p_Grid.AddItem(strFila, i);
        });
        ui::DoEvents();
    }
    // Writing a header moves the current cell: property j goes to column j - 1 of row 0. The
    // selection is therefore set only after this, at the end.
    op.step([&] {
        p_Grid.setRow(0);
        auto definicion = p_GestorObjetos.Objetos()->Item(p_strObjeto).as<clsDefinicionObjeto>();
        for (int32_t j = 1; j <= colPropiedades.Count(); ++j) {
            p_Grid.setCol(j - 1);
            p_Grid.setText(
                definicion->strDescripcion(colPropiedades.Item(j).toString(), p_strIdioma));
        }
    });
    // With one fixed row and three objects the grid now has 5 rows and the leftover one is row 4,
    // so it goes. Without objects there are 2 rows, and it stays.
    op.step([&] {
        if (p_Grid.Rows() > p_Grid.FixedRows() + 1) p_Grid.RemoveItem(p_Grid.Rows() - 1);
    });
    // Without rows the grid keeps one empty row, selected: it does not show. (A load with
    // rows inserts them before it and then drops it.)
    op.step([&] {
        if (p_Datos.Count() == 0) {
            for (int32_t c = 0; c < p_Grid.Cols(); ++c) p_Grid.setTextMatrix(1, c, {});
            if (p_Grid.Rows() > p_Grid.FixedRows()) p_Grid.setRowHeight(p_Grid.FixedRows(), 0);
        }
    });
    SeleccionarFilaGrid(p_Grid, 1);
}

void clsControladorGrid::SeleccionarFilaGrid(ui::FlexGrid& p_Grid, int32_t p_lngNum) {
    platform::silently([&] {
        // The number counts from 1 below the fixed rows: with one fixed row number 1 is grid row
        // 1, with two it is grid row 2.
        const int32_t lngFila = p_Grid.FixedRows() - 1 + p_lngNum;
        // The current cell comes first because moving it collapses a flex grid's selection; the
        // far corner then stretches it across the whole row.
        p_Grid.setCol(0);
        p_Grid.setRow(lngFila);
        p_Grid.setColSel(p_Grid.Cols() - 1);
        p_Grid.setRowSel(lngFila);
    });
}

void clsControladorGrid::HabilitarControlesDependientes(bool p_booHabilitar) {
    for (int32_t i = 1; i <= m_colControlesDependientes.Count(); ++i) {
        platform::silently([&] {
            Collection& c = *m_colControlesDependientes.Item(i).toCollection();
            const int32_t lngIndice = c.Item("INDEX").toLong();
            const std::string strNombre = c.Item("NOMBRE").toString();
            // Tries the control array's element first, then a single control of that name. A name
            // found neither way is passed over, and the remaining controls are still handled.
            ui::Control* control = m_Form->findControl(strNombre, lngIndice);
            if (!control) control = m_Form->findControl(strNombre);
            if (control) control->setEnabled(p_booHabilitar);
        });
    }
}

int32_t clsControladorGrid::lngBuscarFilaSeleccion() {
    int32_t lngResultado = -1;
    platform::silently([&] {
        const int32_t lngCampos = m_colCamposSeleccion.Count();
        // Without selection fields, or with more or fewer values than fields, no comparison makes
        // sense and the result stays -1.
        if (lngCampos == 0 || m_colValoresSeleccion.Count() != lngCampos) return;
        // A position counts in the list item's definition order: storing a value moves it to
        // the end of its instance, so the instance's own order depends on how it was filled.
        Collection colPropiedades;
        m_GestorObjetos->ObtenerListaPropiedades(m_strItem, colPropiedades);
        for (int32_t lngFila = 1; lngFila <= Datos->Count(); ++lngFila) {
            Collection& objeto = *Datos->Item(lngFila).toCollection();
            bool booCoincide = true;
            for (int32_t k = 1; k <= lngCampos && booCoincide; ++k) {
                // With fields 1 and 3, the first value is compared with property 1 and the second
                // with property 3. The first object that agrees in all wins, even when later ones
                // agree too.
                const std::string strPropiedad =
                    colPropiedades.Item(m_colCamposSeleccion.Item(k).toLong()).toString();
                booCoincide = m_colValoresSeleccion.Item(k) == objeto.Item(strPropiedad);
            }
            if (booCoincide) {
                lngResultado = lngFila;
                return;
            }
        }
    });
    return lngResultado;
}

void clsControladorGrid::ImprimirFlexGrid(const std::string& p_strTitulo,
                                          const std::string& p_strTitulo2, ui::FlexGrid& p_Grid,
                                          Collection& p_Datos, clsgestorObjetos& p_GestorObjetos,
                                          const std::string& p_strObjeto,
                                          const std::string& p_strIdioma, Collection& p_colTotales,
                                          bool p_booHorizontal, int32_t p_lngTama) {
    platform::Operation op("Cargar Grid");
    const std::string strTituloAplicacion = ui::appTitle();
    // Declared out here so that the cursor lasts beyond the step that creates it; the application
    // title saved above is likewise put back at the end.
    std::unique_ptr<ui::HourglassCursor> reloj;
    platform::print::Printer& impresora = platform::print::printer();
    op.step([&] {
        if (!text::Trim(p_strTitulo).empty())
            ui::setAppTitle(p_strTitulo);
        else if (!text::Trim(p_strTitulo2).empty())
            ui::setAppTitle(p_strTitulo2);
        reloj = std::make_unique<ui::HourglassCursor>();
        impresora.setOrientation(p_booHorizontal ? platform::print::vbPRORLandscape
                                                 : platform::print::vbPRORPortrait);
    });
    Collection colPropiedades;
    std::vector<int32_t> anchos;
    std::vector<platform::Currency> totales;
    std::vector<bool> conTotal;
    // All lines are collected before the first is printed, since a column's width is known only
    // after its longest cell.
    std::vector<std::vector<std::string>> lineas;
    op.step([&] {
        p_GestorObjetos.ObtenerListaPropiedades(p_strObjeto, colPropiedades);
        auto definicion = p_GestorObjetos.Objetos()->Item(p_strObjeto).as<clsDefinicionObjeto>();
        std::vector<std::string> cabecera;
        for (int32_t j = 1; j <= colPropiedades.Count(); ++j) {
            const std::string strPropiedad = colPropiedades.Item(j).toString();
            // The catalog's number is the starting width; longer cells widen it, the header text
            // does not.
            anchos.push_back(p_GestorObjetos.lngNumero(p_strObjeto, strPropiedad));
            totales.emplace_back();
            bool booTotal = false;
            for (int32_t t = 1; t <= p_colTotales.Count(); ++t)
                booTotal = booTotal || text::UCase(text::Trim(p_colTotales.Item(t).toString())) ==
                                           text::UCase(text::Trim(strPropiedad));
            conTotal.push_back(booTotal);
            cabecera.push_back(definicion->strDescripcion(strPropiedad, p_strIdioma));
        }
        lineas.push_back(std::move(cabecera));
    });
    std::shared_ptr<clsInterfazPantalla> pantalla;
    op.step([&] {
        pantalla = m_GestorPantallas->Interfaces->Item(m_strItem).as<clsInterfazPantalla>();
    });
    // Without the item's bindings there are no cell texts, and the listing has its header alone.
    for (int32_t k = 1; k <= p_Datos.Count() && pantalla; ++k) {
        op.step([&] {
            Collection colCeldas;
            pantalla->MEM_LIST(*ValoresDe(p_Datos.Item(k), m_strItem), *m_GestorObjetos,
                               m_GestorPantallas, p_strIdioma, colCeldas);
            std::vector<std::string> celdas;
            for (size_t j = 0; j < anchos.size(); ++j) {
                const std::string strCelda =
                    static_cast<int32_t>(j) < colCeldas.Count()
                        ? colCeldas.Item(static_cast<int32_t>(j) + 1).toString()
                        : std::string();
                anchos[j] = std::max(anchos[j], text::Len(strCelda));
                // Adds the cell as printed, turned back from text into an amount, so that the
                // total agrees with the figures above it.
                if (conTotal[j]) totales[j] = totales[j] + FCC::curPAN_MEM(strCelda, 2);
                celdas.push_back(strCelda);
            }
            lineas.push_back(std::move(celdas));
        });
    }
    // One line of the listing over the columns that the grid shows.
    auto componer = [&](const std::vector<std::string>& p_Celdas, bool p_booDerecha) {
        std::string strLinea;
        for (size_t j = 0; j < anchos.size(); ++j) {
            const int32_t lngColumna = static_cast<int32_t>(j);
            // Hidden columns are skipped here and not while collecting, so cells, widths and
            // totals share one index over all columns.
            if (p_Grid.ColWidth(lngColumna) <= 0) continue;
            const int16_t intAlineacion = p_booDerecha
                                              ? KVX_STR::kAlineacionDerecha
                                              : intAlineacionTexto(p_Grid.ColAlignment(lngColumna));
            strLinea += " " + KVX_STR::strJustificar(j < p_Celdas.size() ? p_Celdas[j] : "",
                                                     KVX_STR::kTipoTexto, intAlineacion, anchos[j]);
        }
        return strLinea;
    };
    auto imprimir = [&](bool p_booNegrita, const std::string& p_strLinea) {
        screens::KVX_IMP::ImprimirCadena(p_booNegrita, p_strLinea, p_lngTama);
    };
    std::string strGuiones;
    for (size_t l = 0; l < lineas.size(); ++l) {
        op.step([&] {
            const std::string strLinea = componer(lineas[l], false);
            if (l == 0) {
                // Ten longer than the line: 5 for the margin that precedes it and 5 beyond its
                // end, so a line of 32 gets a rule of 42.
                strGuiones = text::String(text::Len(strLinea) + 10, "-");
                const int32_t lngAncho = text::Len(strGuiones);
                imprimir(true, strGuiones);
                if (!p_strTitulo.empty()) {
                    imprimir(true, "");
                    imprimir(true, KVX_STR::strJustificar(text::UCase(text::Trim(p_strTitulo)),
                                                          KVX_STR::kTipoTexto,
                                                          KVX_STR::kAlineacionCentrada, lngAncho));
                    if (!p_strTitulo2.empty()) {
                        imprimir(true, "");
                        imprimir(true,
                                 KVX_STR::strJustificar(text::UCase(text::Trim(p_strTitulo2)),
                                                        KVX_STR::kTipoTexto,
                                                        KVX_STR::kAlineacionCentrada, lngAncho));
                    }
                    imprimir(true, "");
                }
                imprimir(true, "     " + strLinea);
                imprimir(true, strGuiones);
                imprimir(true, "");
            } else {
                // Four places and a full stop, as wide as the header's five blanks, so that the
                // columns line up: row 7 gives three blanks, then 7 and the stop.
                const std::string strNumero =
                    text::Left(text::PadLeft(std::to_string(l), 4), 4) + ".";
                imprimir(false, strNumero + strLinea);
            }
        });
    }
    op.step([&] {
        if (lineas.size() < 2 || p_colTotales.Count() == 0) return;
        std::vector<std::string> celdas;
        for (size_t j = 0; j < anchos.size(); ++j)
            celdas.push_back(conTotal[j] && totales[j] != platform::Currency()
                                 ? FCC::strCurrencyMEM_PAN(totales[j], true, 2, false)
                                 : std::string());
        imprimir(true, "");
        imprimir(true, strGuiones);
        imprimir(true, "     " + componer(celdas, true));
        imprimir(true, strGuiones);
    });
    // Closes the print job after the last line; a failure here is passed over so that the cursor
    // and title are still restored.
    platform::silently([&] { impresora.EndDoc(); });
    reloj.reset();
    ui::setAppTitle(strTituloAplicacion);
}

}  // namespace screens
}  // namespace korva
