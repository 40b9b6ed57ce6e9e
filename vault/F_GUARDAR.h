#pragma once
// The dialog that names the backup copy file to make: starting points, the folders of the
// current folder and the name box. Shown modal; the caller reads booAceptar and
// strArchivoEscogido. The name always ends in ".KVO".
#include <cstdint>
#include <string>

#include "vault/internal/DialogoCopia.h"

namespace korva::platform::ui {
class TextBox;
}

namespace korva {
inline namespace vault {

class F_GUARDAR : public vault_internal::DialogoCopia {
public:
    F_GUARDAR();

    // Name first shown.
    std::string strArchivoDefecto;

    // The chosen path; "" after a cancel.
    std::string strArchivoEscogido() const;
    // The folder with one final "/" and the name with everything from its first "." replaced
    // by ".KVO" (".KVO" appended when it has none).
    static std::string strNombreElegido(const std::string& p_strCarpeta,
                                        const std::string& p_strNombre);
    // The window's handlers, as its controls call them.
    void cmd_Click(int32_t p_intIndex);
    void txtArchivo_Change();
    void Unidad_Change() override;
    void Carpeta_Click() override;

protected:
    void Form_Load() override;

private:
    platform::ui::TextBox* m_txtArchivo;
};

}  // namespace vault
}  // namespace korva
