#pragma once
// The prompt that offers to open the online filing service's login page after a filing file
// was made, in the user's language, unless the user ticked "No volver a preguntar.". The
// choice and the two login addresses live in section "Tramanet" of a settings file; only an
// http or https address is ever opened.
#include <string>

#include "platform/ui/form.h"

namespace korva::platform::ui {
class Label;
class CheckBox;
class CommandButton;
}  // namespace korva::platform::ui

namespace korva {
inline namespace dispatch {

class F_TRAMANET : public platform::ui::Form {
public:
    F_TRAMANET();
    ~F_TRAMANET() override;

    bool booActivo = true;
    bool booSiPulsado = false;

    // Shows the prompt unless "Mostrar" says not to, waits for it and tells whether the user
    // chose to open the page.
    bool booConectarTramanet(const std::string& p_strIdioma,
                             const std::string& p_strMensajePregunta,
                             const std::string& p_strMensajeCheck,
                             const std::string& p_strMensajeAviso,
                             const std::string& p_strFicheroConfiguracion);
    // Opens an address or document with the desktop's program for it.
    bool AbrirConProgramaAsociado(const std::string& p_strDocumento,
                                  const std::string& p_strParametros,
                                  const std::string& p_strCarpeta);

    void cmd_Click(int32_t p_intIndice);

    // What a test does while the prompt waits (the prompt is shown modeless).
    static void setAlMostrar(std::function<void(F_TRAMANET&)> p_fn);

    platform::ui::Label& lblPregunta() const { return *m_lblPregunta; }
    platform::ui::Label& lblAviso() const { return *m_lblAviso; }
    platform::ui::Label& lblCheck() const { return *m_lblCheck; }
    platform::ui::CheckBox& chk() const { return *m_chk; }
    platform::ui::CommandButton& cmd(int32_t i) const { return *m_cmd[i]; }
    const std::string& strDireccionCas() const { return m_strWWWCas; }
    const std::string& strDireccionEus() const { return m_strWWWEus; }

protected:
    void Form_Load() override;
    void Form_Unload(int32_t& cancel) override;
    // Escape closes the prompt as its close box does: no answer, nothing written.
    void Form_KeyPress(int16_t& keyAscii) override;

private:
    // The user's own "TRAMANET.INI" unless the caller names another settings file.
    std::string m_strFichero;
    std::string m_strPregunta =
        "¿Desea Acceder a la página de Tramanet para realizar la transmisión de la declaración?";
    std::string m_strCheck = "No volver a preguntar.";
    std::string m_strAviso =
        "Para transmitir por Internet, debe estar dado de alta en el sistema Tramanet";
    std::string m_strIdioma = "C";
    std::string m_strWWWCas;
    std::string m_strWWWEus;
    bool m_booMostrarCheck = true;

    platform::ui::Label* m_lblPregunta;
    platform::ui::Label* m_lblAviso;
    platform::ui::Label* m_lblCheck;
    platform::ui::CheckBox* m_chk;
    platform::ui::CommandButton* m_cmd[2];
};

}  // namespace dispatch
}  // namespace korva
