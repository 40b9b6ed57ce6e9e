// The bank-data saver of the payment-form dialog.
#include "desk/presentacion/ClsObjGrabarDatosBanco.h"

#include "desk/VarGlobal.h"
#include "platform/ui/operation.h"
#include "store/clsGestorConexSQL.h"
#include "store/clsInterfazAlmacDAO36.h"

namespace korva {
inline namespace desk {

using platform::Collection;
using platform::Variant;

bool ClsObjGrabarDatosBanco::booMEM_BAS() {
    // Records refusals reported by return value; op records the steps that raised an error.
    // Success needs both to be clear.
    bool fallo = false;
    platform::Operation op("MEM->BAS");
    op.step([&] {
        VarGlobal& g = globals();
        auto declarante = Collection::make();
        declarante->Add(Variant(strNif), "NIF");
        declarante->Add(Variant(strCuenta), "CUENTA");
        declarante->Add(Variant(strEntidad), "ENTIDAD");
        declarante->Add(Variant(strDC), "DC");
        declarante->Add(Variant(strSucursal), "SUCURSAL");
        // The generator finds the declarant's values under this object name, with NIF among them
        // beside the four bank fields.
        Collection objetos;
        objetos.Add(Variant(declarante), "DECLARANTE");
        Collection sentencias;
        if (!g.objGestorConexSQL->booGenerarUPDATE("DATOS_BANCARIOS", objetos, *g.objGestorObjetos,
                                                   sentencias))
            fallo = true;
        // No statement, or more than one, counts as failure before anything runs, so the database
        // is left untouched.
        if (sentencias.Count() != 1) fallo = true;
        if (!fallo && !g.objBDEscritura->booEjecutarSQL(sentencias.Item(1).toString(), true, false))
            fallo = true;
    });
    return op.ok() && !fallo;
}

}  // namespace desk
}  // namespace korva
