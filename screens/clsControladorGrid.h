#pragma once
// The grid controller: a list window's rows loaded from one SQL connection into in-memory
// objects of one kind (the list item), shown in a flex grid with the catalog's descriptions
// as headers and the list item's screen bindings as cell texts; the row selected before a
// reload is selected again, the window's dependent controls follow whether there are rows,
// and the list prints as a text listing. Its collaborators belong to the caller.
#include <cstdint>
#include <string>

#include "platform/core/collection.h"
#include "platform/core/variant.h"

namespace korva::platform::ui {
class FlexGrid;
class Form;
}  // namespace korva::platform::ui

namespace korva {
inline namespace catalog {
class clsgestorObjetos;
}  // namespace catalog
}  // namespace korva

namespace korva {
inline namespace store {
class clsGestorConexSQL;
class clsInterfazAlmacDAO36;
}  // namespace store
}  // namespace korva

namespace korva {
inline namespace screens {

class clsGestorPantallas;

class clsControladorGrid {
public:
    clsControladorGrid();

    // The objects of the last load, row n of the list being item n.
    platform::CollectionPtr Datos;
    std::string strIdioma = "C";

    void ValoresSeleccion_ADD(const platform::Variant& p_varValor);
    void ValoresSeleccion_RESET();
    void AddColumna(int32_t p_lngColumna, int32_t p_lngAncho, int32_t p_lngAlineacion);
    void Inicializar(clsGestorPantallas& p_GestorPantallas,
                     clsGestorConexSQL& p_GestorConexionesSQL,
                     clsInterfazAlmacDAO36& p_GestorAlmacenamiento,
                     clsgestorObjetos& p_GestorObjetos, platform::ui::Form& p_Form,
                     const std::string& p_strConexion, const std::string& p_strItem,
                     const std::string& p_strIdioma, platform::ui::FlexGrid& p_Grid);
    int32_t lngFilas() const;
    int32_t lngFilaSeleccionada() const;
    void AddCondicionConsulta(const std::string& p_strCampoItem, const std::string& p_strOperando,
                              const platform::Variant& p_varValor,
                              const std::string& p_strCampo = {});
    void RemoveCondicionConsulta(const std::string& p_strCampoItem);
    void AddControlDependiente(const std::string& p_strNombre, int16_t p_intIndex);
    void AddCampoSeleccion(int16_t p_intNumero);
    // Reloads the list. A reload asked for while a load runs (from a window message processed
    // during the load) is refused.
    void CargarGrid(platform::Collection& p_CamposOrden, bool p_booFilaTopRow = false);
    void CargarFlexGrid(platform::ui::FlexGrid& p_Grid, platform::Collection& p_Datos,
                        clsgestorObjetos& p_GestorObjetos, const std::string& p_strObjeto,
                        const std::string& p_strIdioma);
    // Prints the objects as a text listing: frame, titles, header, numbered lines, totals.
    void ImprimirFlexGrid(const std::string& p_strTitulo, const std::string& p_strTitulo2,
                          platform::ui::FlexGrid& p_Grid, platform::Collection& p_Datos,
                          clsgestorObjetos& p_GestorObjetos, const std::string& p_strObjeto,
                          const std::string& p_strIdioma, platform::Collection& p_colTotales,
                          bool p_booHorizontal, int32_t p_lngTama = 7);
    void SeleccionarFilaGrid(platform::ui::FlexGrid& p_Grid, int32_t p_lngNum);

private:
    void ConfigurarColumnas();
    void HabilitarControlesDependientes(bool p_booHabilitar);
    int32_t lngBuscarFilaSeleccion();
    bool booCargarObjetosLista(platform::Collection& p_CamposOrden);

    platform::Collection m_colValoresSeleccion;
    clsGestorPantallas* m_GestorPantallas = nullptr;
    clsGestorConexSQL* m_GestorConexionesSQL = nullptr;
    clsInterfazAlmacDAO36* m_GestorAlmacenamiento = nullptr;
    clsgestorObjetos* m_GestorObjetos = nullptr;
    platform::ui::Form* m_Form = nullptr;
    std::string m_strConexion;
    std::string m_strItem;
    platform::Collection m_colCamposSeleccion;
    platform::Collection m_colControlesDependientes;
    platform::Collection m_colCondiciones;
    platform::Collection m_colColumnas;
    platform::ui::FlexGrid* m_Grid = nullptr;
    bool m_booCargando = false;
};

}  // namespace screens
}  // namespace korva
