#pragma once
// The dialog that names the backup copy file to make: starting points, the folders of the
// current folder and the name box. Shown modal; the caller reads booAceptar and
// strArchivoEscogido. The name always ends in ".KVO".
#include <cstdint>
#include <string>

#include "platform/ui/form.h"

namespace korva::platform::ui {
class ComboBox;
class CommandButton;
class ListBox;
class TextBox;
}

namespace korva::inline vault {

class F_GUARDAR : public platform::ui::Form {
public:
    F_GUARDAR();

    bool booAceptar = false;
    // Folder and name first shown.
    std::string strPathDefecto;
    std::string strArchivoDefecto;
    // "E" Basque, anything else Spanish.
    std::string strIdioma = "C";

    // The chosen path; "" after a cancel.
    std::string strArchivoEscogido() const;
    // The folder with one final "/" and the name with everything from its first "." replaced
    // by ".KVO" (".KVO" appended when it has none).
    static std::string strNombreElegido(const std::string& p_strCarpeta,
                                        const std::string& p_strNombre);
    // The folder the folder list shows.
    const std::string& strCarpetaActual() const { return m_strCarpeta; }

    // The window's handlers, as its controls call them.
    void cmd_Click(int32_t p_intIndex);
    void txtArchivo_Change();
    void Unidad_Change();
    void Carpeta_Click();

protected:
    void Form_Load() override;

private:
    void MoverCarpeta(const std::string& p_strCarpeta);

    platform::ui::ComboBox* m_unidad;
    platform::ui::ListBox* m_carpeta;
    platform::ui::TextBox* m_txtArchivo;
    platform::ui::CommandButton* m_cmd[2];
    std::string m_strCarpeta = "/";
    std::string m_strCarpetaElegida;
    std::string m_strNombreElegido;
};

}  // namespace korva
