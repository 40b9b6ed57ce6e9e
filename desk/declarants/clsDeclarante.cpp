#include "desk/declarants/clsDeclarante.h"

namespace korva {

bool clsDeclarante::booNuevo(platform::Collection&) { return false; }
bool clsDeclarante::booBAS_MEM(platform::Collection&, const std::string&) { return false; }
bool clsDeclarante::booIMPORTACION_BAS_MEM(platform::Collection&, const std::string&,
                                           platform::Collection&, clsInterfazAlmacDAO36&, bool,
                                           bool, const std::string&) {
    return false;
}
bool clsDeclarante::booIMPORTACION_CompletarDatos(platform::Collection&, bool, bool,
                                                  const std::string&) {
    return false;
}
bool clsDeclarante::booMEM_BAS(platform::Collection&, bool, const std::string&, bool) {
    return false;
}
bool clsDeclarante::booEliminar(platform::Collection&) { return false; }
bool clsDeclarante::booValidar(platform::Collection&, std::string&, std::string&) { return false; }
int32_t clsDeclarante::lngNumeroDeclaraciones(const std::string&) { return -1; }

}  // namespace korva
