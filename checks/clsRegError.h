#pragma once
// One finding of a check: an error code against an object, with its field, an optional
// second field and a complementary text. It turns itself into the text the user reads, with
// the texts of the catalogue passed in.
#include <cstdint>
#include <memory>
#include <string>

#include "checks/clsCampoRegError.h"
#include "platform/core/variant.h"

namespace korva {
inline namespace checks {

class clsGestorErrores;

class clsRegError : public platform::Object {
public:
    int32_t lngCodigo = 0;
    std::string strObjeto;
    int32_t lngObjetoNdx = 0;
    std::string strTextoComplementario;
    std::shared_ptr<clsCampoRegError> objCampo = std::make_shared<clsCampoRegError>();
    std::shared_ptr<clsCampoRegError> objCampoAdicional = std::make_shared<clsCampoRegError>();

    // "Campo: <description>\r<error text>[. <complement>]" for a real field, "Aviso: <text>"
    // for "$AVISO", "Error: <text>" for "$GENERAL" (Basque labels for exactly "E"). A real
    // field's name is written into p_strCampo. Empty when a definition is missing.
    std::string strMsgBox(const clsGestorErrores& p_objGestorErrores,
                          const std::string& p_strIdioma, std::string& p_strCampo) const;
    // The field description, the error text (with its complement) and the severity word.
    void ObtenerPartesError(const clsGestorErrores& p_objGestorErrores,
                            const std::string& p_strIdioma, std::string& p_strDescripcionCampo,
                            std::string& p_strDescripcionError, std::string& p_strTipo) const;

private:
    bool booCampoReal(const clsGestorErrores& p_objGestorErrores) const;
    std::string strTextoError(const clsGestorErrores& p_objGestorErrores, bool p_booEuskera) const;
    std::string strDescripcionCampo(const clsGestorErrores& p_objGestorErrores,
                                    bool p_booEuskera) const;
};

}  // namespace checks
}  // namespace korva
