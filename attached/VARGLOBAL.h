#pragma once
// The attached documents' shared service slots: six objects that the start-up fills, the
// shut-down empties and every class and window of the attached documents uses. Each thread
// that uses the attached documents sees its own six slots.
#include <memory>

namespace korva {

class clsgestorObjetos;
class clsGestorPantallas;
class clsGestorConexSQL;
class clsInterfazAlmacDAO36;
class ClsProcesadorImpresion;
class clsGestorMensajes;

struct VARGLOBAL {
    std::shared_ptr<clsgestorObjetos> objGestorObjetos;              // object catalog
    std::shared_ptr<clsGestorPantallas> objGestorPantallas;          // screen bindings
    std::shared_ptr<clsGestorConexSQL> objGestorConexSQL;            // SQL connections
    std::shared_ptr<clsInterfazAlmacDAO36> objBD;                    // the attached database
    std::shared_ptr<ClsProcesadorImpresion> objProcesadorImpresion;  // print engine
    std::shared_ptr<clsGestorMensajes> objGestorMensajes;            // messages
};

// The calling thread's slots.
VARGLOBAL& adjuntos();

}  // namespace korva
