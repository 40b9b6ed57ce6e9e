#pragma once
// The folder chooser: a list of starting points (this platform has no drives: the root
// folder "/" and the user's home folder), the folders of the current folder, and a button
// that creates a new folder in it. Shown modal; the caller reads booAceptado and strPath.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/ui/form.h"

namespace korva::platform::ui {
class ComboBox;
class CommandButton;
class Frame;
class Label;
class ListBox;
}

namespace korva {
inline namespace shell {

class F_SELECDIRECT : public platform::ui::Form {
public:
    F_SELECDIRECT();

    // "Seleccionar" was pressed.
    bool booAceptado = false;
    // The chosen folder, set by "Seleccionar".
    std::string strPath;
    // The folder the window opens on; empty opens the user's home folder.
    std::string strArchivoDefecto;
    // "C" (any case) Spanish, anything else Basque.
    std::string strIdioma = "C";

    // The folder the folder list shows.
    const std::string& strCarpetaActual() const { return m_strCarpeta; }

    // The text that the path label shows for a path: while it does not fit, the first
    // folders after the head (the text up to its first "/") give way to "../" each, the
    // last folder name always staying.
    static std::string strRutaAjustada(const std::string& p_strRuta,
                                       const std::function<bool(const std::string&)>& p_fnCabe);

    // The window's own handlers, as its controls call them.
    void Cmd_Click(int32_t p_intIndex);
    void DriveListBox_Change();
    void Dir_Click();

protected:
    void Form_Load() override;

private:
    void EstablecerRuta(const std::string& p_strRuta, bool p_booCarpetas);
    // Moves the folder list into the folder (a failure is raised: the caller's handler
    // shows it and the lists keep the previous folder).
    void MoverCarpeta(const std::string& p_strCarpeta);
    void MostrarRuta(const std::string& p_strRuta);
    std::string strUnidadDe(const std::string& p_strRuta) const;

    platform::ui::Frame* m_fra;
    platform::ui::Label* m_lbl[3];
    platform::ui::ComboBox* m_unidades;
    platform::ui::ListBox* m_dir;
    platform::ui::CommandButton* m_cmd[3];
    std::string m_strCarpeta = "/";
    bool m_booCargando = false;
};

}  // namespace shell
}  // namespace korva
