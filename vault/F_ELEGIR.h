#pragma once
// The dialog that chooses the backup copy file to restore: starting points, the folders of
// the current folder, its files that match the chosen filter, and the filters. Shown modal;
// the caller reads booAceptar and strArchivoEscogido.
#include <cstdint>
#include <string>

#include "platform/core/collection.h"
#include "platform/ui/form.h"

namespace korva::platform::ui {
class ComboBox;
class CommandButton;
class ListBox;
}

namespace korva::inline vault {

class F_ELEGIR : public platform::ui::Form {
public:
    F_ELEGIR();

    bool booAceptar = false;
    // Folder first shown.
    std::string strPathDefecto;
    // "E" Basque, anything else Spanish.
    std::string strIdioma = "C";

    // Appends a filter (pattern, Spanish and Basque descriptions); before the dialog shows.
    void AddExtension(const std::string& p_strWildCard, const std::string& p_strDes_Cas,
                      const std::string& p_StrDes_Eus);
    // The chosen path; "" after a cancel.
    std::string strArchivoEscogido() const;
    // The folder with one final "/", then the file name, trimmed.
    static std::string strNombreElegido(const std::string& p_strCarpeta,
                                        const std::string& p_strFichero);
    // The folder the lists show and the pattern of the file list.
    const std::string& strCarpetaActual() const { return m_strCarpeta; }
    const std::string& strPatron() const { return m_strPatron; }

    // The window's handlers, as its controls call them.
    void Cmd_Click(int32_t p_intIndex);
    void cboExtension_Click();
    void Carpeta_Click();
    void Archivo_Click();
    void Unidad_Change();

protected:
    void Form_Load() override;

private:
    void MoverCarpeta(const std::string& p_strCarpeta);
    void LlenarArchivos();

    platform::ui::ComboBox* m_unidad;
    platform::ui::ListBox* m_carpeta;
    platform::ui::ListBox* m_archivo;
    platform::ui::ComboBox* m_cboExtension;
    platform::ui::CommandButton* m_cmd[2];
    platform::CollectionPtr m_colExtensiones;
    std::string m_strCarpeta = "/";
    std::string m_strPatron = "*.*";
    std::string m_strCarpetaElegida;
    std::string m_strFicheroElegido;
};

}  // namespace korva
