#pragma once
// The six service slots of the attached documents: storage on the library's database,
// messages, screens, object catalog, SQL connections and print processor. They are filled
// while a document is shown and empty otherwise; each thread has its own.
#include <memory>

namespace korva {
inline namespace catalog {
class clsgestorObjetos;
}  // namespace catalog
}  // namespace korva

namespace korva {
inline namespace store {
class clsGestorConexSQL;
class clsInterfazAlmacDAO36;
}  // namespace store
}  // namespace korva

namespace korva {
inline namespace screens {
class clsGestorPantallas;
}  // namespace screens
}  // namespace korva

namespace korva {
inline namespace render {
class ClsProcesadorImpresion;
}  // namespace render
}  // namespace korva

namespace korva {
inline namespace notices {
class clsGestorMensajes;
}  // namespace notices
}  // namespace korva

namespace korva {
inline namespace attached {

struct ServiciosAdjuntos {
    std::shared_ptr<clsgestorObjetos> objGestorObjetos;
    std::shared_ptr<clsGestorPantallas> objGestorPantallas;
    std::shared_ptr<clsGestorConexSQL> objGestorConexSQL;
    std::shared_ptr<clsInterfazAlmacDAO36> objBD;
    std::shared_ptr<ClsProcesadorImpresion> objProcesadorImpresion;
    std::shared_ptr<clsGestorMensajes> objGestorMensajes;
};

// The calling thread's slots.
ServiciosAdjuntos& VARGLOBAL();

}  // namespace attached
}  // namespace korva
