#pragma once
// Small routines that the document classes share: the information box of their messages
// and failures, the form in which names and codes are compared, and the frame of saving and
// loading a document file.
#include <exception>
#include <initializer_list>
#include <string>

#include "common/KVX_FIC.h"
#include "platform/core/collection.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "render/B_FUN_IMAGEN.h"

namespace korva {
inline namespace render {
namespace documentos {

// An information box with an OK button; an empty title shows the application title.
inline void inform(const std::string& p_strMensaje, const std::string& p_strTitulo = {}) {
    platform::ui::MsgBox(p_strMensaje, platform::ui::vbOKOnly | platform::ui::vbInformation,
                         p_strTitulo);
}

// A failure's text in an information box titled with the routine that met it.
inline void informarFallo(const std::exception& e, const std::string& p_strRutina) {
    inform(platform::failureText(e), p_strRutina);
}

// A name or code as it is compared: trimmed and upper-cased.
inline std::string clave(const std::string& p_strNombre) {
    return platform::text::UCase(platform::text::Trim(p_strNombre));
}

// Runs the stages of saving or loading a document file, each while the ones before went
// well; a run-time failure is logged under the routine (as an execution error with
// p_booEjecucion) and ends them. Whatever happened, the temporary files then go and the log
// is kept under p_strNombreLog. Whether every stage went well.
template <class... Etapas>
bool booEjecutarEtapas(const char* p_strRutina, platform::CollectionPtr& p_colLog,
                       bool p_booEjecucion, std::initializer_list<const std::string*> p_temporales,
                       const char* p_strNombreLog, Etapas&&... p_etapas) {
    bool ok = true;
    try {
        ok = (... && p_etapas());
    } catch (const std::exception& e) {
        B_FUN_IMAGEN::AgregarLogError(platform::failureText(e), p_strRutina, p_colLog,
                                      p_booEjecucion);
        ok = false;
    }
    for (const std::string* temporal : p_temporales) KVX_FIC::booBorrarFichero(*temporal);
    B_FUN_IMAGEN::GuardarLog(p_colLog, p_strNombreLog);
    return ok;
}

}  // namespace documentos
}  // namespace render
}  // namespace korva
