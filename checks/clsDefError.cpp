/*
 * Brings severity words to one form and tests them against the three accepted ones; the test runs
 * inside an operation step, and its answer stays false if that step fails.
 */
#include "checks/clsDefError.h"

#include "platform/text/text.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace checks {

std::string strTipoNormalizado(const std::string& p_strTipo) {
    return platform::text::UCase(platform::text::Trim(p_strTipo));
}

bool clsDefError::booValidarTipoError(const std::string& p_strTipo) const {
    bool booValido = false;
    platform::Operation op("Validar Tipo Error");
    op.step([&] {
        const std::string t = strTipoNormalizado(p_strTipo);
        booValido = t == "GRAVE" || t == "AVISO" || t == "MENSAJE";
    });
    return booValido;
}

}  // namespace checks
}  // namespace korva
