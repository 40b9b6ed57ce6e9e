#pragma once
// The six service slots of the attached documents: storage on the library's database,
// messages, screens, object catalog, SQL connections and print processor. They are filled
// while a document is shown and empty otherwise; each thread has its own.
#include <memory>

namespace korva::inline catalog {
class clsgestorObjetos;
}

namespace korva::inline store {
class clsGestorConexSQL;
class clsInterfazAlmacDAO36;
}

namespace korva::inline screens {
class clsGestorPantallas;
}

namespace korva::inline render {
class ClsProcesadorImpresion;
}

namespace korva::inline notices {
class clsGestorMensajes;
}

namespace korva::inline attached {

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

}  // namespace korva::attached
