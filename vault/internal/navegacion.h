#pragma once
// What the two backup file dialogs share: the starting points that stand in for drives (the
// root folder, the user's home folder and the folder the dialog opens on, where the copies
// are) and the folder list with its entry to the parent.
#include <string>

namespace korva::platform::ui {
class ComboBox;
class ListBox;
}  // namespace korva::platform::ui

namespace korva::vault_internal {

// The entry of a folder list that leads to the parent folder.
inline constexpr const char* kCarpetaSuperior = "..";

// The user's home folder without a final "/"; "" when it is the root or unknown.
std::string strCarpetaPersonal();
// Whether the folder is the starting point or lies below it.
bool booDentroDe(const std::string& p_strCarpeta, const std::string& p_strUnidad);
// Fills the list of starting points: the root, the home folder and, when it is neither, the
// folder the dialog opens on (p_strInicial, normalised).
void LlenarUnidades(platform::ui::ComboBox& p_Unidad, const std::string& p_strInicial = {});
// Selects the starting point nearest to the folder (the longest one that holds it) without
// running its change handler.
void SeleccionarUnidad(platform::ui::ComboBox& p_Unidad, const std::string& p_strCarpeta);
// The folder, trimmed, without a final "/" (the root stays "/").
std::string strNormalizar(const std::string& p_strCarpeta);
// The parent folder of a folder.
std::string strPadre(const std::string& p_strCarpeta);
// The folder that an entry of the folder list leads to.
std::string strDestinoEntrada(const std::string& p_strCarpeta, const std::string& p_strEntrada);
// Fills the folder list with the parent entry and the sub-folders; PathNotFound (nothing
// changed) when the folder cannot be listed.
void LlenarCarpetas(platform::ui::ListBox& p_Carpeta, const std::string& p_strCarpeta);

}  // namespace korva::vault_internal
