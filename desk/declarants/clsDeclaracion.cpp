#include "desk/declarants/clsDeclaracion.h"

namespace korva {

bool clsDeclaracion::booNueva(platform::Collection&) { return false; }
bool clsDeclaracion::booBAS_MEM(platform::Collection&, platform::Collection&, int32_t,
                                const std::string&, int32_t) {
    return false;
}
bool clsDeclaracion::booMEM_BAS(platform::Collection&, bool, const std::string&) { return false; }
bool clsDeclaracion::booEliminar(platform::Collection&, platform::Collection&) { return false; }
bool clsDeclaracion::booValidar(platform::Collection&, std::string&, std::string&) { return false; }
void clsDeclaracion::Calcular(platform::Collection&) {}

}  // namespace korva
