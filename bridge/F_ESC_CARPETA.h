#pragma once
// The folder picker of the settings dialog: a list of starting points (this platform has no
// drives: the root folder and the user's home folder) and the folders of the current
// folder. Accepting gives the folder the list has open.
#include <string>

#include "platform/ui/form.h"

namespace korva::platform::ui {
class ComboBox;
class CommandButton;
class Label;
class ListBox;
}

namespace korva {
inline namespace bridge {

class F_ESC_CARPETA : public platform::ui::Form {
public:
    F_ESC_CARPETA();

    std::string strCaption;  // kept for the caller; the window does not use it
    std::string strIdioma = "C";
    // In: the folder to start from; out: the chosen folder.
    std::string strCarpeta;
    bool booAceptar = false;

    // The folder the list has open.
    const std::string& strCarpetaActual() const { return m_strActual; }

    void cmd_Click(int32_t p_intIndex);
    void Drive_Change();
    void Folder_DblClick();

protected:
    void Form_Load() override;

private:
    // Opens the folder in the list; false (the list unchanged) when it is not a folder.
    bool booAbrir(const std::string& p_strCarpeta);

    platform::ui::ComboBox* m_Drive;
    platform::ui::ListBox* m_Folder;
    platform::ui::Label* m_lblRuta;
    platform::ui::CommandButton* m_cmd[2];
    std::string m_strActual = "/";
    bool m_booCargando = false;
};

}  // namespace bridge
}  // namespace korva
