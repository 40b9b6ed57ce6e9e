/*
 * Lets the user walk the folder tree, create folders and pick one. Form_Load applies the language
 * and opens the starting folder; after that, clicks in the folder list, the starting-point box and
 * the buttons all lead to MoverCarpeta, which refills the list and records the current folder in
 * m_strCarpeta. MostrarRuta shortens the path to fit its label. m_booCargando mutes the list
 * events while code changes the lists. The caller sets strIdioma and strArchivoDefecto before
 * loading, and reads booAceptado and strPath afterwards.
 */
#include "shell/F_SELECDIRECT.h"

#include <cstdlib>

#include "base/General.h"
#include "common/KVX_FIC.h"
#include "platform/runtime/runtime_error.h"
#include "platform/fs/files.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace shell {

namespace ui = platform::ui;
namespace text = platform::text;

namespace {
// One language's set of window texts. Both tables are filled by position, so a new field must go
// in the same place in each.
struct Textos {
    const char *titulo, *destino, *unidades, *seleccionar, *cancelar, *crear, *nombre;
};
constexpr Textos kCastellano = {"Seleccionar directorio",
                                "Unidad o carpeta destino:",
                                "Unidades",
                                "Seleccionar",
                                "Cancelar",
                                "Crear Carpeta",
                                "Escriba el nombre de la nueva carpeta"};
constexpr Textos kEuskera = {
    "Aukeratu Direktorioa", "Destinoko unitatea edo karpeta:", "Unitateak", "Aukeratu", "Utzi",
    "Sortu Karpeta",        "Idatzi karpeta berriaren izena"};

// The entry of the folder list that leads to the parent folder.
const char* const kCarpetaSuperior = "..";

const Textos& TextosDe(const std::string& p_strIdioma) {
    return text::UCase(p_strIdioma) == "C" ? kCastellano : kEuskera;
}

// The user's home folder, without a final "/"; "" when there is none besides the root.
std::string strCarpetaPersonal() {
    // getenv returns null when HOME is not set; that case ends as an empty string.
    const char* home = std::getenv("HOME");
    std::string h = home ? text::Trim(home) : "";
    while (h.size() > 1 && h.back() == '/') h.pop_back();
    return h == "/" ? "" : h;
}

// Gives the text before the last "/": "/home/ana" gives "/home". "/home" has its slash at position
// 0 and gives "/", so walking up ends at the root.
std::string strPadre(const std::string& p_strCarpeta) {
    auto pos = p_strCarpeta.find_last_of('/');
    if (pos == std::string::npos || pos == 0) return "/";
    return p_strCarpeta.substr(0, pos);
}

// Error handler of one event: a failure shows its description under the handler's title.
template <class F>
void Manejador(const char* p_strTitulo, F&& f) {
    platform::Operation op(p_strTitulo);
    op.step(std::forward<F>(f));
}
}  // namespace

F_SELECDIRECT::F_SELECDIRECT() : Form("F_SELECDIRECT", ui::FormOptions{false, ui::vbFixedDialog}) {
    setWidth(6390);
    setHeight(4500);
    m_fra = &add<ui::Frame>("Fra");
    m_fra->Move(120, 60, 4455, 3900);
    m_lbl[0] = &add<ui::Label>("Lbl", 0, m_fra);
    m_lbl[0]->Move(120, 240, 4200, 255);
    m_lbl[1] = &add<ui::Label>("Lbl", 1, m_fra);
    m_lbl[1]->Move(120, 510, 4200, 255);
    // MostrarRuta measures a text by setting it as this label's caption and reading the width,
    // which works just because the label sizes itself to its text.
    m_lbl[1]->setAutoSize(true);
    m_dir = &add<ui::ListBox>("Dir", -1, m_fra);
    m_dir->Move(120, 810, 4200, 2175);
    m_lbl[2] = &add<ui::Label>("Lbl", 2, m_fra);
    m_lbl[2]->Move(120, 3045, 4200, 255);
    m_unidades = &add<ui::ComboBox>("DriveListBox", -1, m_fra);
    m_unidades->setStyle(ui::vbComboDropdownList);
    m_unidades->Move(120, 3330, 4200, 315);
    const double kTop[3] = {180, 660, 1140};
    for (int32_t i = 0; i < 3; ++i) {
        m_cmd[i] = &add<ui::CommandButton>("Cmd", i);
        m_cmd[i]->Move(4710, kTop[i], 1455, 375);
        m_cmd[i]->onClick = [this, i] { Cmd_Click(i); };
    }
    m_cmd[0]->setDefault(true);
    m_cmd[1]->setCancel(true);
    m_unidades->AddItem("/");
    // Without a usable home folder the root is the single starting point. These entries are the
    // same values that strUnidadDe returns, which lets EstablecerRuta find its match by comparing
    // texts.
    if (!strCarpetaPersonal().empty()) m_unidades->AddItem(strCarpetaPersonal());
    m_unidades->onClick = [this] { DriveListBox_Change(); };
    // A click of the mouse opens a folder at once; the keys move along the list and Enter
    // opens the folder they reached.
    m_dir->onClick = [this] {
        if (!m_dir->ClickByKeys()) Dir_Click();
    };
    m_dir->onKeyPress = [this](int16_t& p_intTecla) {
        // Enter with no entry selected passes through unchanged. Otherwise the key is zeroed, so
        // that it is used up by opening the folder.
        if (p_intTecla != 13 || m_dir->ListIndex() < 0) return;
        p_intTecla = 0;
        Dir_Click();
    };
}

// The texts are set here and not in the constructor because the caller assigns strIdioma between
// construction and loading. The label is given m_strCarpeta, the folder really reached, and not
// the requested one, which may not exist.
void F_SELECDIRECT::Form_Load() {
    Manejador("Form Load", [&] {
        const Textos& t = TextosDe(strIdioma);
        setCaption(t.titulo);
        m_lbl[0]->setCaption(t.destino);
        m_lbl[2]->setCaption(t.unidades);
        m_cmd[0]->setCaption(t.seleccionar);
        m_cmd[1]->setCaption(t.cancelar);
        m_cmd[2]->setCaption(t.crear);
        EstablecerRuta(strArchivoDefecto, true);
        MostrarRuta(m_strCarpeta);
    });
}

std::string F_SELECDIRECT::strUnidadDe(const std::string& p_strRuta) const {
    const std::string home = strCarpetaPersonal();
    // The added "/" keeps sibling names apart: with home "/home/ana", "/home/ana/Datos" belongs to
    // home but "/home/anabel" belongs to "/".
    if (!home.empty() && (p_strRuta == home || p_strRuta.starts_with(home + "/"))) return home;
    return "/";
}

void F_SELECDIRECT::EstablecerRuta(const std::string& p_strRuta, bool p_booCarpetas) {
    std::string ruta = text::Trim(p_strRuta);
    while (ruta.size() > 1 && ruta.back() == '/') ruta.pop_back();
    if (ruta.empty()) ruta = strCarpetaPersonal().empty() ? "/" : strCarpetaPersonal();
    // A starting folder that cannot be opened is ignored without a message, and m_strCarpeta keeps
    // its earlier value, "/" on a new form.
    platform::silently([&] {
        const std::string unidad = strUnidadDe(ruta);
        // Selecting an entry fires DriveListBox_Change, which would move the list to the starting
        // point itself; the flag makes that handler return at once.
        m_booCargando = true;
        for (int32_t i = 0; i < m_unidades->ListCount(); ++i)
            if (m_unidades->List(i) == unidad) m_unidades->setListIndex(i);
        m_booCargando = false;
        if (p_booCarpetas) MoverCarpeta(ruta);
    });
    // Cleared again because an error inside the silent block can leave it before the flag is
    // reset, and the lists would then stop answering clicks.
    m_booCargando = false;
}

// Everything that can reject the folder happens before the list is touched, so a raised error
// leaves both the entries and m_strCarpeta on the previous folder.
void F_SELECDIRECT::MoverCarpeta(const std::string& p_strCarpeta) {
    platform::Collection carpetas;
    if (!platform::fs::folderExists(p_strCarpeta) ||
        !KVX_FIC::booObtenerListaCarpetas(p_strCarpeta, carpetas))
        platform::raise(platform::err::PathNotFound);
    m_booCargando = true;
    platform::silently([&] {
        m_dir->Clear();
        if (p_strCarpeta != "/") m_dir->AddItem(kCarpetaSuperior);
        // Collection items are counted from 1, list entries from 0.
        for (int32_t i = 1; i <= carpetas.Count(); ++i) m_dir->AddItem(carpetas.Item(i).toString());
    });
    m_booCargando = false;
    m_strCarpeta = p_strCarpeta;
}

void F_SELECDIRECT::DriveListBox_Change() {
    if (m_booCargando) return;
    Manejador("Drive Change ", [&] {
        MoverCarpeta(m_unidades->Text());
        MostrarRuta(m_strCarpeta);
    });
}

void F_SELECDIRECT::Dir_Click() {
    if (m_booCargando) return;
    Manejador("Dir List Box", [&] {
        // Copied before the move, which clears the list this text comes from.
        const std::string entrada = m_dir->Text();
        if (entrada.empty()) return;
        // From "/home/ana", the entry "Datos" leads to "/home/ana/Datos" and ".." leads to
        // "/home".
        const std::string carpeta = entrada == kCarpetaSuperior
                                        ? strPadre(m_strCarpeta)
                                        : KVX_FIC::strComponerRuta(m_strCarpeta, entrada);
        MostrarRuta(carpeta);
        MoverCarpeta(carpeta);
    });
}

void F_SELECDIRECT::Cmd_Click(int32_t p_intIndex) {
    Manejador("Click Boton", [&] {
        switch (p_intIndex) {
            case 0:
                booAceptado = true;
                strPath = m_strCarpeta;
                Unload();
                break;
            case 1:
                Unload();
                break;
            case 2: {
                const Textos& t = TextosDe(strIdioma);
                const std::string nombre = ui::InputBox(t.nombre, t.crear, "");
                // A cancelled box or a blank name ends the step without creating anything.
                if (General::booStrVacio(nombre)) return;
                // The parent keeps its letter case: folder names are case-sensitive here.
                const std::string nueva = General::strAddBS(m_strCarpeta) + nombre;
                KVX_FIC::CrearCarpeta(nueva);
                // Moving into the new folder also confirms that it exists: if it could not be
                // made, the error raised here reaches the user and the list stays where it was.
                MoverCarpeta(nueva);
                MostrarRuta(m_strCarpeta);
                break;
            }
            default:
                break;
        }
    });
}

// Each pass turns one more leading folder into "../" and tests again. With room for 20 characters,
// "/home/ana/datos/korva" (21) becomes "/../ana/datos/korva" (19) and stops. A path without "/"
// has an empty head and comes back whole.
std::string F_SELECDIRECT::strRutaAjustada(
    const std::string& p_strRuta, const std::function<bool(const std::string&)>& p_fnCabe) {
    if (p_fnCabe(p_strRuta)) return p_strRuta;
    std::string cabeza, resto = p_strRuta, texto = p_strRuta;
    if (auto pos = p_strRuta.find('/'); pos != std::string::npos) {
        cabeza = p_strRuta.substr(0, pos + 1);
        resto = p_strRuta.substr(pos + 1);
    }
    while (!p_fnCabe(texto)) {
        auto pos = resto.find('/');
        // Just the last folder is left, so the text is returned even though it still does not fit.
        if (pos == std::string::npos) break;
        cabeza += "../";
        resto = resto.substr(pos + 1);
        texto = cabeza + resto;
    }
    return texto;
}

void F_SELECDIRECT::MostrarRuta(const std::string& p_strRuta) {
    platform::silently([&] {
        ui::Label& etiqueta = *m_lbl[1];
        const double ancho = m_fra->Width();
        // The test writes each candidate into the label to measure it, so the caption changes
        // during the search; the outer call then sets the final text.
        etiqueta.setCaption(strRutaAjustada(p_strRuta, [&](const std::string& t) {
            etiqueta.setCaption(t);
            return etiqueta.Width() <= ancho;
        }));
    });
}

}  // namespace shell
}  // namespace korva
