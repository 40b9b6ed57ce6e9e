// The starting points and the folder list of the backup file dialogs.
#include "vault/internal/navegacion.h"

#include <cstdlib>

#include "common/KVX_FIC.h"
#include "platform/core/collection.h"
#include "platform/runtime/runtime_error.h"
#include "platform/fs/files.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"

namespace korva::vault_internal {

namespace text = platform::text;

std::string strCarpetaPersonal() {
    // getenv gives null when HOME is not set, and a string must not be built from null.
    const char* home = std::getenv("HOME");
    std::string h = home ? text::Trim(home) : "";
    while (h.size() > 1 && h.back() == '/') h.pop_back();
    // Reporting the root as no home keeps LlenarUnidades from listing "/" twice.
    return h == "/" ? "" : h;
}

bool booDentroDe(const std::string& p_strCarpeta, const std::string& p_strUnidad) {
    if (p_strUnidad == "/") return p_strCarpeta.starts_with('/');
    // The added "/" keeps out siblings that merely begin alike: "/home/u2" does not lie below
    // "/home/u". The root is handled before this, since adding "/" to it would look for "//".
    return p_strCarpeta == p_strUnidad || p_strCarpeta.starts_with(p_strUnidad + "/");
}

void LlenarUnidades(platform::ui::ComboBox& p_Unidad, const std::string& p_strInicial) {
    // The handlers are set aside while the list is refilled, so that clearing and adding entries
    // cannot run them; they go back at the end.
    auto handler = std::move(p_Unidad.onClick);
    auto change = std::move(p_Unidad.onChange);
    p_Unidad.Clear();
    p_Unidad.AddItem("/");
    const std::string home = strCarpetaPersonal();
    if (!home.empty()) p_Unidad.AddItem(home);
    const std::string inicial = strNormalizar(p_strInicial);
    if (!inicial.empty() && inicial != "/" && inicial != home) p_Unidad.AddItem(inicial);
    p_Unidad.onClick = std::move(handler);
    p_Unidad.onChange = std::move(change);
}

void SeleccionarUnidad(platform::ui::ComboBox& p_Unidad, const std::string& p_strCarpeta) {
    auto handler = std::move(p_Unidad.onClick);
    auto change = std::move(p_Unidad.onChange);
    int32_t elegida = -1;
    size_t largo = 0;
    for (int32_t i = 0; i < p_Unidad.ListCount(); ++i) {
        const std::string unidad = p_Unidad.List(i);
        // For "/home/u/datos/x" and the entries "/", "/home/u" and "/home/u/datos", the lengths 1,
        // 7 and 13 each beat the one before, so the third is chosen. On equal lengths the earlier
        // entry stays.
        if (booDentroDe(p_strCarpeta, unidad) && (elegida < 0 || unidad.size() > largo)) {
            elegida = i;
            largo = unidad.size();
        }
    }
    // When no entry holds the folder, as with a relative path, the selection is left alone.
    if (elegida >= 0) p_Unidad.setListIndex(elegida);
    p_Unidad.onClick = std::move(handler);
    p_Unidad.onChange = std::move(change);
}

std::string strNormalizar(const std::string& p_strCarpeta) {
    std::string c = text::Trim(p_strCarpeta);
    while (c.size() > 1 && c.back() == '/') c.pop_back();
    return c;
}

std::string strPadre(const std::string& p_strCarpeta) {
    // Expects a folder without a final "/": "/home/u" gives "/home" and "/home" gives "/", but
    // "/home/u/" would only lose its slash.
    auto pos = p_strCarpeta.find_last_of('/');
    if (pos == std::string::npos || pos == 0) return "/";
    return p_strCarpeta.substr(0, pos);
}

std::string strDestinoEntrada(const std::string& p_strCarpeta, const std::string& p_strEntrada) {
    if (p_strEntrada == kCarpetaSuperior) return strPadre(p_strCarpeta);
    return KVX_FIC::strComponerRuta(p_strCarpeta, p_strEntrada);
}

void LlenarCarpetas(platform::ui::ListBox& p_Carpeta, const std::string& p_strCarpeta) {
    platform::Collection carpetas;
    // The sub-folders are read before the list box is touched, so a failure leaves the old
    // entries, and DialogoCopia::MoverCarpeta does not reach the line that records the new folder.
    if (!platform::fs::folderExists(p_strCarpeta) ||
        !KVX_FIC::booObtenerListaCarpetas(p_strCarpeta, carpetas))
        platform::raise(platform::err::PathNotFound);
    auto handler = std::move(p_Carpeta.onClick);
    p_Carpeta.Clear();
    // The root has no parent, so it gets no ".." entry.
    if (p_strCarpeta != "/") p_Carpeta.AddItem(kCarpetaSuperior);
    for (int32_t i = 1; i <= carpetas.Count(); ++i) p_Carpeta.AddItem(carpetas.Item(i).toString());
    p_Carpeta.onClick = std::move(handler);
}

}  // namespace korva::vault_internal
