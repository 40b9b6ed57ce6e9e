#pragma once
// One configured filter of the selection window (a row of the filters table): the distinct
// values of a code column, shown by the texts of a description column, optionally after an
// entry that stands for all values; the user's choice becomes the code column's filter value.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/collection.h"

namespace korva::platform::ui {
class ComboBox;
}

namespace korva {
inline namespace dispatch {

class clsGesPresentacion;
class clsCampoConsulta;

class clsComboConsulta : public platform::Object {
public:
    clsComboConsulta();

    std::string strNombre;
    std::string strDescripcion;
    bool booOpcionTodos = false;
    int32_t lngAnchura = 0;
    std::shared_ptr<clsCampoConsulta> objCampoCodigo;
    std::shared_ptr<clsCampoConsulta> objCampoDescripcion;
    clsGesPresentacion* objGesPresentacion = nullptr;  // not owned
    platform::CollectionPtr colValores;

    bool booCargar(platform::Collection& p_Valores);
    // Reads the distinct codes and descriptions from the working database.
    void CargarValores();
    // Fills the list box and selects the entry of the current filter value.
    void CargarComboBox(platform::ui::ComboBox& p_Cbo);
    // The list box's index (-1 none) becomes the code column's filter value.
    void lngValorSeleccionado(int32_t p_lngValor);
};

}  // namespace dispatch
}  // namespace korva
