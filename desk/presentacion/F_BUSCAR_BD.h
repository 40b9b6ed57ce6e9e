#pragma once
// Asks where the database of another program, or of the previous year's edition of this one,
// lies: a proposed path that the user may edit or browse for, accepted only when the file
// exists and has the expected file name.
#include <cstdint>
#include <string>

#include "platform/ui/form.h"

namespace korva::platform::ui {
class TextBox;
class Label;
class CommandButton;
class Frame;
}

namespace korva {
inline namespace desk {

class F_BUSCAR_BD : public platform::ui::Form {
public:
    F_BUSCAR_BD();
    ~F_BUSCAR_BD() override;

    // In: the proposed path, whose file name is the one required; out: the accepted path.
    std::string strBDE;
    bool booAceptado = false;
    std::string strAplicacion;
    bool booRecuperarAñoAnterior = true;
    std::string strTitulo;
    std::string strMensaje;
    std::string strFiltro = "Todos los archivos (*.*)|*.*|Archivos de Base de Datos |*.mdb";
    std::string strErrorNombreFichero = "Nombre de Fichero incorrecto.";
    std::string strErrorFicheroInexistente = "No existe el fichero.";
    std::string strIdioma = "C";

    // The buttons: 0 browse, 1 accept, 2 cancel.
    void Cmd_Click(int32_t p_intIndex);

    platform::ui::TextBox& Txt() const { return *m_Txt; }
    platform::ui::Label& Lbl(int32_t i) const { return *m_Lbl[i]; }
    platform::ui::CommandButton& Cmd(int32_t i) const { return *m_Cmd[i]; }

protected:
    void Form_Load() override;

private:
    platform::ui::TextBox* m_Txt;
    platform::ui::Label* m_Lbl[2];
    platform::ui::CommandButton* m_Cmd[3];
    platform::ui::Frame* m_Fra;
};

}  // namespace desk
}  // namespace korva
