// The null-code test of the definitions.
#include "render/model/B_FUN_IMAGEN_codigos.h"

#include "platform/text/text.h"

namespace korva::B_FUN_IMAGEN {

bool booCodigoNulo(const std::string& p_strCodigo) {
    try {
        return platform::text::UCase(platform::text::Trim(p_strCodigo)).find("NULL:") !=
               std::string::npos;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace korva::B_FUN_IMAGEN
