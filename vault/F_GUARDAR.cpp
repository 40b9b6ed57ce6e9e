/*
 * Lets the user name a new backup file: the folder comes from the navigation inherited from
 * DialogoCopia, the name from a text box. Aceptar follows that box, enabled only while it holds
 * more than blanks. The path is put together only when strArchivoEscogido is asked for, and that
 * is where the extension is forced.
 */
#include "vault/F_GUARDAR.h"

#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace vault {

namespace ui = platform::ui;
namespace text = platform::text;

F_GUARDAR::F_GUARDAR() : DialogoCopia("F_GUARDAR") {
    // The client area is 5565 x 3720; the outer frame adds the border and the caption.
    setWidth(5565 + 90);
    setHeight(3720 + 420);
    CrearCarpetas(3645);
    m_txtArchivo = &add<ui::TextBox>("txtArchivo");
    m_txtArchivo->Move(60, 3120, 3675, 285);
    // Both buttons share the left edge 4110 and stand one above the other, the second at 60 + 555
    // = 615.
    CrearBotones(4110, 60, 4110, 60 + 555);
    for (int32_t i = 0; i < 2; ++i) m_cmd[i]->onClick = [this, i] { cmd_Click(i); };
    m_txtArchivo->onChange = [this] { txtArchivo_Change(); };
}

void F_GUARDAR::Form_Load() {
    platform::Operation op("Form Load");
    op.step([&] { MostrarCarpetaInicial(); });
    op.step([&] {
        if (!strArchivoDefecto.empty()) m_txtArchivo->setText(strArchivoDefecto);
        // Called directly because an empty default sets no text, and Aceptar must still start out
        // disabled then.
        txtArchivo_Change();
    });
    op.step([&] {
        Traducir("Indicar el nombre del fichero donde crear la copia de seguridad",
                 "Adierazi segurtasun kopia gordeko den fitxategiaren izena");
    });
}

void F_GUARDAR::txtArchivo_Change() {
    platform::silently([&] { m_cmd[0]->setEnabled(!text::Trim(m_txtArchivo->Text()).empty()); });
}

void F_GUARDAR::Unidad_Change() {
    platform::silently([&] { MoverCarpeta(m_unidad->Text()); });
}

void F_GUARDAR::Carpeta_Click() {
    platform::silently([&] { EntrarCarpeta(); });
}

void F_GUARDAR::cmd_Click(int32_t p_intIndex) {
    platform::Operation op("cmd_click");
    // Trimmed before it is passed on, so " nueva " becomes "nueva" and ends as "nueva.KVO".
    op.step([&] { Elegir(p_intIndex, text::Trim(m_txtArchivo->Text())); });
}

std::string F_GUARDAR::strArchivoEscogido() const { return strEscogido(strNombreElegido); }

std::string F_GUARDAR::strNombreElegido(const std::string& p_strCarpeta,
                                        const std::string& p_strNombre) {
    const std::string carpeta = strConBarra(p_strCarpeta);
    std::string nombre = p_strNombre;
    // An empty name gets no extension, so "/datos" and "" give "/datos/" rather than a file called
    // ".KVO".
    if (!nombre.empty()) {
        // The search finds the first dot, not the last: "copia.v1.txt" is cut at position 5 and
        // becomes "copia.KVO".
        if (auto punto = nombre.find('.'); punto != std::string::npos)
            nombre = nombre.substr(0, punto) + ".KVO";
        else
            nombre += ".KVO";
    }
    return carpeta + nombre;
}

}  // namespace vault
}  // namespace korva
