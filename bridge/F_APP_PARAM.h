#pragma once
// The application settings dialog "Configuración de la aplicación": automatic update checks,
// local or network installation, the automatic backup copy, and the settings file itself.
// It reads the settings file when it loads and writes it only when the user accepts; the
// changes take effect at the program's next start.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/form.h"

namespace korva::platform::ui {
class CheckBox;
class CommandButton;
class Frame;
class Image;
class Label;
class OptionButton;
class TextBox;
}

namespace korva {
inline namespace bridge {

class clsGesMsgDll;

class F_APP_PARAM : public platform::ui::Form {
public:
    F_APP_PARAM();
    ~F_APP_PARAM() override;

    std::string strIni;
    std::string strArchivoExe;
    int32_t lngAppMajor = 0;
    int32_t lngAppMinor = 0;
    int32_t lngAppRevision = 0;
    std::string strBaseDatosRed;
    std::string strBaseDatosEscritura;
    std::shared_ptr<clsGesMsgDll> objGesMsg;

    // The handlers, as the controls call them.
    void cmd_Click(int32_t p_intIndex);
    void SeleccionarOpcion(int32_t p_intOpcion);
    // The pointer over an option's text or icon underlines that text alone; elsewhere (-1)
    // no text is underlined.
    void SubrayarOpcion(int32_t p_intOpcion);
    void txtIntervalo_LostFocus();
    void cmdCarpetaRed_Click();
    void cmdVUV_Click();
    void cmdArchivoConfiguracion_Click();
    // The option whose panel is shown.
    int32_t intOpcion() const { return m_intOpcion; }
    // The folder the network folder's picker starts from: the box's text, or the folder of
    // the settings file.
    std::string strCarpetaInicialSelector() const;

    // The days box's text rounded as the dialog keeps it: the whole number nearest to its
    // leading number (halves to the even one), or empty for 0.
    static std::string strRedondearDias(const std::string& p_strTexto);

protected:
    void Form_Load() override;
    // Asks for a folder with the picker; true with the choice when the user accepted.
    virtual bool booElegirCarpeta(const std::string& p_strInicio, std::string& p_strElegida);

private:
    std::string strMsg(int32_t p_lngCodigo) const;
    void Cargar();
    void Guardar();
    void ActualizarControles();
    void Informar(const std::string& p_strTexto, int32_t p_intEstilo);

    platform::ui::Label* m_lblAplicacion;
    platform::ui::Label* m_lblDescripcion;
    platform::ui::Label* m_lblOpcion[4];
    platform::ui::Frame* m_fraOpciones[4];
    platform::ui::OptionButton* m_optComprobar[3];
    platform::ui::TextBox* m_txtIntervalo;
    platform::ui::OptionButton* m_optTipoInstalacion[2];
    platform::ui::TextBox* m_txtCarpetaRed;
    platform::ui::CommandButton* m_cmdCarpetaRed;
    platform::ui::CheckBox* m_chkVUV;
    platform::ui::Label* m_lblArchivoConfiguracion;
    std::vector<std::string> m_colDescripciones;
    int32_t m_intOpcion = 0;
};

}  // namespace bridge
}  // namespace korva
