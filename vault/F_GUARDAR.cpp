#include "vault/F_GUARDAR.h"

#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/operation.h"
#include "vault/internal/navegacion.h"

namespace korva::inline vault {

namespace ui = platform::ui;
namespace text = platform::text;
namespace nav = vault_internal;

F_GUARDAR::F_GUARDAR() : Form("F_GUARDAR", ui::FormOptions{false, ui::vbFixedDialog}) {
    // The client area is 5565 x 3720; the outer frame adds the border and the caption.
    setWidth(5565 + 90);
    setHeight(3720 + 420);
    m_unidad = &add<ui::ComboBox>("Unidad");
    m_unidad->setStyle(ui::vbComboDropdownList);
    m_unidad->Move(60, 60, 3645, 315);
    m_carpeta = &add<ui::ListBox>("Carpeta");
    m_carpeta->Move(60, 435, 3645, 2565);
    m_txtArchivo = &add<ui::TextBox>("txtArchivo");
    m_txtArchivo->Move(60, 3120, 3675, 285);
    for (int32_t i = 0; i < 2; ++i) {
        m_cmd[i] = &add<ui::CommandButton>("cmd", i);
        m_cmd[i]->Move(4110, 60 + i * 555, 1335, 435);
        m_cmd[i]->onClick = [this, i] { cmd_Click(i); };
    }
    m_cmd[0]->setDefault(true);
    m_cmd[1]->setCancel(true);
    nav::LlenarUnidades(*m_unidad);
    m_unidad->onClick = [this] { Unidad_Change(); };
    m_carpeta->onClick = [this] { Carpeta_Click(); };
    m_txtArchivo->onChange = [this] { txtArchivo_Change(); };
}

void F_GUARDAR::Form_Load() {
    platform::Operation op("Form Load");
    op.step([&] {
        std::string inicio = nav::strNormalizar(strPathDefecto);
        if (inicio.empty())
            inicio = nav::strCarpetaPersonal().empty() ? "/" : nav::strCarpetaPersonal();
        nav::SeleccionarUnidad(*m_unidad, inicio);
        platform::silently([&] { MoverCarpeta(inicio); });
    });
    op.step([&] {
        if (!strArchivoDefecto.empty()) m_txtArchivo->setText(strArchivoDefecto);
        txtArchivo_Change();
    });
    op.step([&] {
        const bool eus = strIdioma == "E";
        setCaption(eus ? "Adierazi segurtasun kopia gordeko den fitxategiaren izena"
                       : "Indicar el nombre del fichero donde crear la copia de seguridad");
        m_cmd[0]->setCaption(eus ? "&Onartu" : "&Aceptar");
        m_cmd[1]->setCaption(eus ? "&Ezeztatu" : "&Cancelar");
    });
}

void F_GUARDAR::MoverCarpeta(const std::string& p_strCarpeta) {
    nav::LlenarCarpetas(*m_carpeta, p_strCarpeta);
    m_strCarpeta = p_strCarpeta;
}

void F_GUARDAR::txtArchivo_Change() {
    platform::silently([&] { m_cmd[0]->setEnabled(!text::Trim(m_txtArchivo->Text()).empty()); });
}

void F_GUARDAR::Unidad_Change() {
    platform::silently([&] { MoverCarpeta(m_unidad->Text()); });
}

void F_GUARDAR::Carpeta_Click() {
    platform::silently([&] {
        const std::string entrada = m_carpeta->Text();
        if (entrada.empty()) return;
        const std::string carpeta = nav::strDestinoEntrada(m_strCarpeta, entrada);
        MoverCarpeta(carpeta);
        nav::SeleccionarUnidad(*m_unidad, carpeta);
    });
}

void F_GUARDAR::cmd_Click(int32_t p_intIndex) {
    platform::Operation op("cmd_click");
    op.step([&] {
        if (p_intIndex == 0) {
            m_strNombreElegido = text::Trim(m_txtArchivo->Text());
            m_strCarpetaElegida = m_strCarpeta;
            booAceptar = true;
        } else {
            m_strNombreElegido.clear();
            m_strCarpetaElegida.clear();
            booAceptar = false;
        }
        Unload();
    });
}

std::string F_GUARDAR::strArchivoEscogido() const {
    if (!booAceptar) return "";
    return platform::askOr("Nombre fichero", std::string(), [&] {
        return strNombreElegido(m_strCarpetaElegida, m_strNombreElegido);
    });
}

std::string F_GUARDAR::strNombreElegido(const std::string& p_strCarpeta,
                                        const std::string& p_strNombre) {
    std::string carpeta = p_strCarpeta, nombre = p_strNombre;
    if (!carpeta.empty() && carpeta.back() != '/') carpeta += '/';
    if (!nombre.empty()) {
        if (auto punto = nombre.find('.'); punto != std::string::npos)
            nombre = nombre.substr(0, punto) + ".KVO";
        else
            nombre += ".KVO";
    }
    return carpeta + nombre;
}

}  // namespace korva
