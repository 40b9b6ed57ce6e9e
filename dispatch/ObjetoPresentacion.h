#pragma once
// What the filing manager calls back in its caller: the presentation object, which checks,
// prints or files the returns that the user selected and changes a return's payment form,
// and the bank-data saver, which writes a declarant's bank account. The main program
// implements both and hands them to the manager (objPresentacion, objGrabDatosBanco).
#include <string>

#include "platform/core/collection.h"

namespace korva {
inline namespace dispatch {

class clsGesPresentacion;

class ObjetoPresentacion {
public:
    virtual ~ObjetoPresentacion() = default;
    // Checks the selected rows for the mode ("P" print, "I" filing file); false when they may
    // not go on, with at least one message text added to p_colErrores.
    virtual bool booValidarSeleccion(platform::Collection& p_colDatos, std::string& p_strTipo,
                                     platform::Collection& p_colErrores, bool p_booPantalla) = 0;
    // Prints or files the rows; sets p_booRefresh when it changed the returns. p_Presentacion
    // is the manager whose window started the run (nullptr: the object uses one of its own).
    virtual bool booRealizarPresentacion(platform::Collection& p_colDatos, std::string& p_strTipo,
                                         bool& p_booRefresh,
                                         clsGesPresentacion* p_Presentacion) = 0;
    // Changes the payment form of the one selected row; true when the list must be reloaded.
    virtual bool booModificarFormaPago(clsGesPresentacion& p_Presentacion,
                                       platform::Collection& p_colDatos) = 0;
};

class ObjetoGrabarDatosBanco {
public:
    virtual ~ObjetoGrabarDatosBanco() = default;
    std::string strNif;
    std::string strCuenta;
    std::string strDC;
    std::string strEntidad;
    std::string strSucursal;
    std::string strIdioma;
    // Writes the account of the declarant strNif; false when it was not written.
    virtual bool booMEM_BAS() = 0;
};

}  // namespace dispatch
}  // namespace korva
