// The window of the backup file dialogs: the folder lists, the buttons and the choice.
#include "vault/internal/DialogoCopia.h"

#include "platform/ui/controls.h"
#include "platform/ui/operation.h"
#include "vault/internal/navegacion.h"

namespace korva::vault_internal {

namespace ui = platform::ui;

DialogoCopia::DialogoCopia(std::string p_strNombre)
    : Form(std::move(p_strNombre), ui::FormOptions{false, ui::vbFixedDialog}) {}

void DialogoCopia::CrearCarpetas(double p_dblAncho) {
    m_unidad = &add<ui::ComboBox>("Unidad");
    m_unidad->setStyle(ui::vbComboDropdownList);
    m_unidad->Move(60, 60, p_dblAncho, 315);
    m_carpeta = &add<ui::ListBox>("Carpeta");
    m_carpeta->Move(60, 435, p_dblAncho, 2565);
    LlenarUnidades(*m_unidad);
    m_unidad->onClick = [this] { Unidad_Change(); };
    // A click of the mouse opens a folder at once; the keys move along the list and Enter
    // opens the folder they reached.
    m_carpeta->onClick = [this] {
        if (!m_carpeta->ClickByKeys()) Carpeta_Click();
    };
    m_carpeta->onKeyPress = [this](int16_t& p_intTecla) {
        if (p_intTecla != 13 || m_carpeta->ListIndex() < 0) return;
        p_intTecla = 0;
        Carpeta_Click();
    };
}

void DialogoCopia::CrearBotones(double p_dblLeftAceptar, double p_dblTopAceptar,
                                double p_dblLeftCancelar, double p_dblTopCancelar) {
    m_cmd[0] = &add<ui::CommandButton>("cmd", 0);
    m_cmd[0]->Move(p_dblLeftAceptar, p_dblTopAceptar, 1335, 435);
    m_cmd[1] = &add<ui::CommandButton>("cmd", 1);
    m_cmd[1]->Move(p_dblLeftCancelar, p_dblTopCancelar, 1335, 435);
    m_cmd[0]->setDefault(true);
    m_cmd[1]->setCancel(true);
}

void DialogoCopia::MoverCarpeta(const std::string& p_strCarpeta) {
    LlenarCarpetas(*m_carpeta, p_strCarpeta);
    m_strCarpeta = p_strCarpeta;
}

void DialogoCopia::MostrarCarpetaInicial() {
    std::string inicio = strNormalizar(strPathDefecto);
    if (inicio.empty()) inicio = strCarpetaPersonal().empty() ? "/" : strCarpetaPersonal();
    // The folder first shown is a starting point of its own, so that the box above the
    // folder list names it (the data folder, where the copies are) rather than the home
    // folder that holds it.
    if (platform::silently([&] { MoverCarpeta(inicio); })) LlenarUnidades(*m_unidad, inicio);
    SeleccionarUnidad(*m_unidad, m_strCarpeta);
}

void DialogoCopia::EntrarCarpeta() {
    const std::string entrada = m_carpeta->Text();
    if (entrada.empty()) return;
    const std::string carpeta = strDestinoEntrada(m_strCarpeta, entrada);
    MoverCarpeta(carpeta);
    SeleccionarUnidad(*m_unidad, carpeta);
}

void DialogoCopia::Traducir(const char* p_strTituloCas, const char* p_strTituloEus) {
    const bool eus = strIdioma == "E";
    setCaption(eus ? p_strTituloEus : p_strTituloCas);
    m_cmd[0]->setCaption(eus ? "&Onartu" : "&Aceptar");
    m_cmd[1]->setCaption(eus ? "&Ezeztatu" : "&Cancelar");
}

void DialogoCopia::Elegir(int32_t p_intIndex, const std::string& p_strNombre) {
    booAceptar = p_intIndex == 0;
    m_strNombreElegido = booAceptar ? p_strNombre : std::string();
    m_strCarpetaElegida = booAceptar ? m_strCarpeta : std::string();
    Unload();
}

std::string DialogoCopia::strEscogido(std::string (*p_fnRuta)(const std::string&,
                                                              const std::string&)) const {
    if (!booAceptar) return "";
    return platform::askOr("Nombre fichero", std::string(),
                           [&] { return p_fnRuta(m_strCarpetaElegida, m_strNombreElegido); });
}

std::string DialogoCopia::strConBarra(const std::string& p_strCarpeta) {
    if (p_strCarpeta.empty() || p_strCarpeta.back() == '/') return p_strCarpeta;
    return p_strCarpeta + '/';
}

}  // namespace korva::vault_internal
