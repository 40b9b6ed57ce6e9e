#pragma once
// The stored-documents list as the main program opens it for a taxpayer: the services the
// list uses are started on the attached documents' database when they are not running,
// and released again afterwards.
#include <cstdint>
#include <string>

namespace korva {
inline namespace attached {

// The kinds of stored document.
enum TipoDocumentoGuardado : int32_t {
    tdgRequerimiento = 1,
    tdgRectificacion = 2,
    tdgRecurso = 3,
};

// Shows the list of the stored documents of the kind for the tax id (all of them for an
// empty one) over the user's attached documents' database of the data folder (the user's own
// data folder when `p_strCarpetaDatos` is empty; base_documentos.h); the number of the
// document picked, 0 when none was or the list could not be opened (after a box that says
// why).
int32_t lngMostrarDocumentosGuardados(int32_t p_intTipo, const std::string& p_strNif,
                                      const std::string& p_strTitulo,
                                      const std::string& p_strIdioma,
                                      const std::string& p_strCarpetaDatos = {});

}  // namespace attached
}  // namespace korva
