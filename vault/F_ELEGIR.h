#pragma once
// The dialog that chooses the backup copy file to restore: starting points, the folders of
// the current folder, its files that match the chosen filter, and the filters. Shown modal;
// the caller reads booAceptar and strArchivoEscogido.
#include <cstdint>
#include <string>

#include "platform/core/collection.h"
#include "vault/internal/DialogoCopia.h"

namespace korva::platform::ui {
class ComboBox;
class ListBox;
}  // namespace korva::platform::ui

namespace korva {
inline namespace vault {

class F_ELEGIR : public vault_internal::DialogoCopia {
public:
    F_ELEGIR();

    // Appends a filter (pattern, Spanish and Basque descriptions); before the dialog shows.
    void AddExtension(const std::string& p_strWildCard, const std::string& p_strDes_Cas,
                      const std::string& p_StrDes_Eus);
    // The chosen path; "" after a cancel.
    std::string strArchivoEscogido() const;
    // The folder with one final "/", then the file name, trimmed.
    static std::string strNombreElegido(const std::string& p_strCarpeta,
                                        const std::string& p_strFichero);
    // The pattern of the file list.
    const std::string& strPatron() const { return m_strPatron; }

    // The window's handlers, as its controls call them.
    void Cmd_Click(int32_t p_intIndex);
    void cboExtension_Click();
    void Carpeta_Click() override;
    void Archivo_Click();
    void Unidad_Change() override;

protected:
    void Form_Load() override;

    // The folder list and the file list show the folder.
    void MoverCarpeta(const std::string& p_strCarpeta) override;

private:
    void LlenarArchivos();

    platform::ui::ListBox* m_archivo;
    platform::ui::ComboBox* m_cboExtension;
    platform::CollectionPtr m_colExtensiones;
    std::string m_strPatron = "*.*";
};

}  // namespace vault
}  // namespace korva
