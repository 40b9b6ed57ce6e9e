#pragma once
// The check that a window shows its captions whole: with the program's own font installed
// while it lives, a window's captions, labels and headings are measured against the room
// their controls leave them. With KORVA_CAPTURAS naming a folder, each window checked is also
// saved there as a picture, to look at by eye.
#include <string>

namespace korva::platform::ui {
class Form;
}

namespace korva::testing {

class ProgramFont {
public:
    ProgramFont();
    ~ProgramFont();
    ProgramFont(const ProgramFont&) = delete;
    ProgramFont& operator=(const ProgramFont&) = delete;
};

// Makes a folder the program folder while it lives (the staged one by default, whose
// pictures the windows then show).
class ProgramFolder {
public:
    explicit ProgramFolder(const std::string& p_strCarpeta = {});
    ~ProgramFolder();
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

private:
    std::string m_strAnterior;
};

// Processes pending events, then adds a test failure naming every clipped caption of the
// window `p_strPantalla`.
void expectCaptionsWhole(const platform::ui::Form& p_frm, const std::string& p_strPantalla);

}  // namespace korva::testing
