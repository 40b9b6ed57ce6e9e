#pragma once
// The checks of an attached document's in-memory object. Each check appends an error item
// ({"COD", "OBJ", "CMP1", "CMP2", "TIP"}) to the caller's list for every problem it finds and
// answers true when it added none; p_strProp receives the property to put the focus on.
// The checks keep no state; the catalog is reached through the shared slot.
#include <cstdint>
#include <string>

#include "platform/core/collection.h"

namespace korva {
inline namespace attached {

class clsValidaciones {
public:
    bool booCamposObligatorios(const std::string& p_strObjeto, std::string& p_strProp,
                               const std::string& p_strForm, platform::Collection& p_colDatos,
                               platform::Collection& p_colErrores);
    bool booCampoObligatorio(const std::string& p_strObjeto, const std::string& p_strProp,
                             platform::Collection& p_colDatos, platform::Collection& p_colErrores);
    bool booNIF_Correcto(const std::string& p_strObjeto, std::string& p_strProp,
                         platform::Collection& p_colDatos, platform::Collection& p_colErrores,
                         bool p_booContribuyente);
    bool booDatosBancarios_Correctos(const std::string& p_strObjeto, std::string& p_strProp,
                                     platform::Collection& p_colDatos,
                                     platform::Collection& p_colErrores);
    bool booAlegDocRellenas(const std::string& p_strObjeto, std::string& p_strProp,
                            platform::Collection& p_colDatos, platform::Collection& p_colErrores);
    bool booDatosRepresentanteCorrectos(const std::string& p_strObjeto, std::string& p_strProp,
                                        platform::Collection& p_colDatos,
                                        platform::Collection& p_colErrores);
    bool booActoRecurrido(std::string& p_strProp, platform::Collection& p_colDatos,
                          platform::Collection& p_colErrores);
    bool booGarantia(std::string& p_strProp, platform::Collection& p_colDatos,
                     platform::Collection& p_colErrores);

    // The property names of each document object.
    static std::string strNIFContribuyente(const std::string& p_strObjeto);
    static std::string strPrefijoRepresentante(const std::string& p_strObjeto);
    static std::string strAlegaciones(const std::string& p_strObjeto);
    static std::string strDocumentacion(const std::string& p_strObjeto);

private:
    bool booCampoVacio(const std::string& p_strPropiedad, const std::string& p_strObjeto,
                       platform::Collection& p_colDatos, platform::Collection& p_colErrores);
    void AgregarError(int32_t p_lngCodigo, const std::string& p_strObjeto,
                      const std::string& p_strTipo, platform::Collection& p_colErrores,
                      const std::string& p_strCampo1 = {}, const std::string& p_strCampo2 = {});
    bool booExisteDatoRepresentante(const std::string& p_strObjeto, const std::string& p_strPrefijo,
                                    platform::Collection& p_colDatos);
};

}  // namespace attached
}  // namespace korva
