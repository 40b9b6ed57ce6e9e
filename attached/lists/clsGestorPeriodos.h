#pragma once
// The periods manager of a document's header: which models, exercises and kinds of period
// the main program's reference database lists, and the periods' texts of the attached
// documents' database, read once and kept; from them it fills the header's three lists
// (concepts, exercises, periods) and selects a stored value or a default in each.
#include <string>

#include "platform/core/collection.h"

namespace korva {
inline namespace store {
class clsInterfazAlmacDAO36;
}  // namespace store
}  // namespace korva

namespace korva {
inline namespace attached {}
}  // namespace korva
namespace korva::platform::ui {
class ComboBox;
class Form;
}  // namespace korva::platform::ui

namespace korva {
inline namespace attached {

// What the periods manager reads of a document: the concepts its header offers and whether
// they are of different models (the model then follows from the chosen concept).
struct clsDocumentoConceptos {
    platform::CollectionPtr colConceptos = platform::Collection::make();
    bool booVariosModelos = false;
};

class clsGestorPeriodos {
public:
    // Reads the models, exercises and kinds of period through the storage object (on the
    // reference database) and the periods' texts in the language through the attached
    // documents' storage.
    void Inicializar(clsInterfazAlmacDAO36& objAlmacenamiento, const std::string& strIdioma);

    // The header window's lists are its control array "cbo": 0 concepts, 1 exercises,
    // 2 periods (each period carrying its order number as item data).
    void CargarListaConceptos(clsDocumentoConceptos& objDocumento, platform::ui::Form& frmCabecera,
                              std::string& strConcepto);
    void CargarListaEjercicios(clsDocumentoConceptos& objDocumento, platform::ui::Form& frmCabecera,
                               std::string& strEjercicio, std::string& strConcepto,
                               std::string& strModelo);
    void CargarListaPeriodos(clsDocumentoConceptos& objDocumento, platform::ui::Form& frmCabecera,
                             std::string& strPeriodo, std::string& strConcepto,
                             std::string& strModelo, std::string& strEjercicio);
    void MostrarValoresCombo(clsDocumentoConceptos& objDocumento, platform::ui::Form& frmCabecera,
                             std::string& strConcepto, std::string& strEjercicio,
                             std::string& strPeriodo);
    // The digits of the concept text (trimmed in place), in order: the model's code.
    std::string strObtenerModelo(std::string& strConcepto);

    // Model -> its exercises; model + exercise -> its period entries {"ORDEN", "VALOR"}.
    const platform::Collection& colEjercicios() const { return m_colEjercicios; }
    const platform::Collection& colPeriodos() const { return m_colPeriodos; }

private:
    std::string strModeloDocumento(clsDocumentoConceptos& objDocumento, std::string& strConcepto,
                                   const std::string& strModelo);
    static platform::ui::ComboBox& cbo(platform::ui::Form& frmCabecera, int32_t p_intIndice);

    platform::Collection m_colEjercicios;
    platform::Collection m_colPeriodos;
};

}  // namespace attached
}  // namespace korva
