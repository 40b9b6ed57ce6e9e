#pragma once
// What the update search reports, in the order it happens. The wizard's window shows each
// report and asks the user; the silent check at start-up keeps them to itself and asks nobody.
#include <string>

namespace korva {
inline namespace integrity {
class IControlProceso;
}  // namespace integrity
}  // namespace korva

namespace korva {
inline namespace bridge {

class clsActualizacion;

class IAvisosBusqueda {
public:
    virtual ~IAvisosBusqueda() = default;
    // Whether the user may leave now: only while the download runs, and leaving cancels it.
    virtual void PermitirSalida(bool p_booPermitida) = 0;
    // The stage the search is in; p_booAnimar while the download runs.
    virtual void Estado(const std::string& p_strTexto, bool p_booAnimar) = 0;
    // The receiver of the download's progress; none when nobody sees it.
    virtual IControlProceso* objControlador() = 0;
    // The download failed with p_strError: whether the search goes on with the information file
    // that an earlier search kept (p_strGuardado; "" when there is none).
    virtual bool booUsarGuardado(const std::string& p_strError,
                                 const std::string& p_strGuardado) = 0;
    // The search ends without a newer version, for this reason.
    virtual void Aviso(const std::string& p_strTexto) = 0;
    // The information file read offers a version newer than the running one.
    virtual void NuevaVersion(const clsActualizacion& p_objActualizacion) = 0;
    // The search is over.
    virtual void Fin() = 0;
};

}  // namespace bridge
}  // namespace korva
