// The calling thread's service slots of the attached documents.
#include "attached/documents/VARGLOBAL.h"

namespace korva {
inline namespace attached {

ServiciosAdjuntos& VARGLOBAL() {
    thread_local ServiciosAdjuntos servicios;
    return servicios;
}

}  // namespace attached
}  // namespace korva
