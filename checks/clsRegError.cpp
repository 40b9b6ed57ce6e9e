/*
 * Turns one registered finding into text for the user, in Spanish or Basque, with the wording
 * looked up in the catalogue object that each call receives. Both public methods run their lookups
 * as steps of a platform::Operation, and a definition that is not found is raised as a run-time
 * error inside the step. One method joins everything into a single message and the other fills
 * separate outputs, but both share the same private lookups and the same test for a real field.
 */
#include "checks/clsRegError.h"

#include "checks/clsGestorErrores.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace checks {

namespace text = platform::text;

namespace {

// The definition, or the run-time failure of reading a missing one.
template <class T>
const T& definicion(const std::shared_ptr<T>& p) {
    if (!p) platform::raise(platform::err::ObjectVariableNotSet);
    return *p;
}

}  // namespace

// The null test has to come first, because the rest reads through objCampo. strDescripcionCampo
// reads objCampo without a test of its own, so it may be called only after this has returned true.
bool clsRegError::booCampoReal(const clsGestorErrores& p_objGestorErrores) const {
    return objCampo && !p_objGestorErrores.booCampoGenerico(objCampo->strNombre) &&
           !text::Trim(objCampo->strNombre).empty();
}

std::string clsRegError::strTextoError(const clsGestorErrores& p_objGestorErrores,
                                       bool p_booEuskera) const {
    const clsDefError& def = definicion(p_objGestorErrores.objDefError(lngCodigo));
    return p_booEuskera ? def.strDesEus : def.strDesCas;
}

std::string clsRegError::strDescripcionCampo(const clsGestorErrores& p_objGestorErrores,
                                             bool p_booEuskera) const {
    const clsDefCampo& def =
        definicion(p_objGestorErrores.objDefCampo(strObjeto, objCampo->strNombre));
    return p_booEuskera ? def.strDesEus : def.strDesCas;
}

std::string clsRegError::strMsgBox(const clsGestorErrores& p_objGestorErrores,
                                   const std::string& p_strIdioma, std::string& p_strCampo) const {
    platform::Operation op("strMsgBox");
    const bool booEuskera = p_strIdioma == "E";
    const std::string strAviso = booEuskera ? "Oharra:" : "Aviso:";
    const std::string strCampo = booEuskera ? "Eremua:" : "Campo:";
    const std::string strError = booEuskera ? "Akatsa:" : "Error:";
    std::string strTexto;
    std::string strDescripcion;
    std::string strNombre;
    op.step([&] { strTexto = strTextoError(p_objGestorErrores, booEuskera); });
    op.step([&] {
        // The name is kept for generic fields too, since the choice of label below depends on it.
        // p_strCampo is written after the description has been found, so without a real field or
        // its definition it keeps the caller's value.
        strNombre = objCampo ? objCampo->strNombre : std::string();
        if (booCampoReal(p_objGestorErrores)) {
            strDescripcion = strDescripcionCampo(p_objGestorErrores, booEuskera);
            p_strCampo = strNombre;
        }
    });
    if (!text::Trim(strTextoComplementario).empty()) strTexto += ". " + strTextoComplementario;
    // Tested before a label is chosen, so a failed lookup gives an empty text and not a label with
    // half a message.
    if (!op.ok()) return {};
    const std::string n = text::UCase(text::Trim(strNombre));
    if (n == p_objGestorErrores.strCampoGenerico_Aviso()) return strAviso + " " + strTexto;
    if (n == p_objGestorErrores.strCampoGenerico_Error()) return strError + " " + strTexto;
    // A blank or absent field name also ends here, with nothing between the label and the line
    // break.
    return strCampo + " " + strDescripcion + "\r" + strTexto;
}

void clsRegError::ObtenerPartesError(const clsGestorErrores& p_objGestorErrores,
                                     const std::string& p_strIdioma,
                                     std::string& p_strDescripcionCampo,
                                     std::string& p_strDescripcionError,
                                     std::string& p_strTipo) const {
    platform::Operation op("ObtenerPartesError");
    const bool booEuskera = p_strIdioma == "E";
    // Cleared before the lookups, so no output can carry over text from an earlier finding.
    p_strDescripcionCampo.clear();
    p_strDescripcionError.clear();
    p_strTipo.clear();
    op.step([&] { p_strTipo = definicion(p_objGestorErrores.objDefError(lngCodigo)).strTipo; });
    op.step([&] { p_strDescripcionError = strTextoError(p_objGestorErrores, booEuskera); });
    if (!text::Trim(strTextoComplementario).empty())
        p_strDescripcionError += ". " + strTextoComplementario;
    // For a generic or blank field the description stays empty, as cleared above.
    op.step([&] {
        if (booCampoReal(p_objGestorErrores))
            p_strDescripcionCampo = strDescripcionCampo(p_objGestorErrores, booEuskera);
    });
}

}  // namespace checks
}  // namespace korva
