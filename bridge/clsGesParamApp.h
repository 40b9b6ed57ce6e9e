#pragma once
// The entry of the application settings dialog: shows it modally in the caller's language.
#include <cstdint>
#include <functional>
#include <string>

namespace korva {
inline namespace bridge {

class F_APP_PARAM;
class clsGesMsgDll;

class clsGesParamApp {
public:
    void Gestionar(std::string p_strIdioma, std::string p_strINI, std::string p_strBdW,
                   std::string p_strBdN, std::string p_strEXE, int32_t p_lngAppMajor,
                   int32_t p_lngAppMinor, int32_t p_lngAppRevision);

    // Called with the dialog once it is set up and about to be shown (tests drive it).
    static void setAlMostrarDialogo(std::function<void(F_APP_PARAM&)> p_fn);

private:
    // Loads the rows of "PARSAPP"; a failure shows in a box titled "CargarMensajes".
    static void CargarMensajes(clsGesMsgDll& p_objGesMsg);
};

}  // namespace bridge
}  // namespace korva
