/*
 * Lets the user walk through folders and hands back the one left open. Loading opens strCarpeta or
 * a fallback; after that, double clicks on the list and choices in the combo lead to booAbrir,
 * which refills the list and updates m_strActual. Accepting copies m_strActual to strCarpeta and
 * sets booAceptar. The caller fills in strCarpeta and strIdioma before loading and reads
 * booAceptar afterwards.
 */
#include "bridge/F_ESC_CARPETA.h"

#include <cstdlib>

#include "common/KVX_FIC.h"
#include "platform/fs/files.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/fitted_path.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace bridge {

namespace ui = platform::ui;
namespace text = platform::text;

namespace {

const char* const kSuperior = "..";

// Gives the home folder without final slashes, or empty when HOME is unset or is the root, which
// the combo already offers.
std::string strCarpetaPersonal() {
    const char* home = std::getenv("HOME");
    std::string h = home ? text::Trim(home) : "";
    while (h.size() > 1 && h.back() == '/') h.pop_back();
    return h == "/" ? "" : h;
}

// Stops at one character, so "/" survives: "/a//" becomes "/a" and "//" becomes "/".
std::string strSinBarraFinal(std::string p_strRuta) {
    while (p_strRuta.size() > 1 && p_strRuta.back() == '/') p_strRuta.pop_back();
    return p_strRuta;
}

}  // namespace

F_ESC_CARPETA::F_ESC_CARPETA() : Form("F_ESC_CARPETA", ui::FormOptions{false, ui::vbFixedDialog}) {
    setCaption("Seleccionar Carpeta");
    setWidth(5400);
    setHeight(4800);
    m_lblRuta = &add<ui::Label>("lblRuta");
    m_lblRuta->Move(120, 120, 3600, 255);
    m_Folder = &add<ui::ListBox>("Folder");
    m_Folder->Move(120, 420, 3600, 3300);
    m_Drive = &add<ui::ComboBox>("Drive");
    m_Drive->setStyle(ui::vbComboDropdownList);
    m_Drive->Move(120, 3840, 3600, 315);
    // Form_Load relies on this order: the root is entry 0 and the home folder, when there is one,
    // entry 1.
    m_Drive->AddItem("/");
    if (!strCarpetaPersonal().empty()) m_Drive->AddItem(strCarpetaPersonal());
    const char* const kTextos[2] = {"&Aceptar", "&Cancelar"};
    for (int32_t i = 0; i < 2; ++i) {
        m_cmd[i] = &add<ui::CommandButton>("cmd", i);
        m_cmd[i]->Move(3900, 420 + i * 480, 1260, 375);
        m_cmd[i]->setCaption(kTextos[i]);
        m_cmd[i]->onClick = [this, i] { cmd_Click(i); };
    }
    m_cmd[0]->setDefault(true);
    m_cmd[1]->setCancel(true);
    m_Drive->onClick = [this] { Drive_Change(); };
    m_Folder->onDblClick = [this] { Folder_DblClick(); };
}

void F_ESC_CARPETA::Form_Load() {
    booAceptar = false;
    if (strIdioma == "E") {
        setCaption("Karpeta aukeratu");
        m_cmd[0]->setCaption("&Onartu");
        m_cmd[1]->setCaption("&Ezeztatu");
    }
    // Tries the requested folder, then the home folder, then the root.
    std::string inicio = strSinBarraFinal(text::Trim(strCarpeta));
    if (inicio.empty() || !booAbrir(inicio)) {
        const std::string home = strCarpetaPersonal();
        if (home.empty() || !booAbrir(home)) booAbrir("/");
    }
    platform::silently([&] {
        const std::string home = strCarpetaPersonal();
        // Comparing with the slash added keeps "/home/ana2" from passing as part of "/home/ana".
        const bool enCasa =
            !home.empty() && (m_strActual == home || m_strActual.starts_with(home + "/"));
        // The flag makes Drive_Change ignore this selection, which would otherwise replace the
        // folder just opened with the root or the home folder.
        m_booCargando = true;
        m_Drive->setListIndex(enCasa ? 1 : 0);
        m_booCargando = false;
    });
}

bool F_ESC_CARPETA::booAbrir(const std::string& p_strCarpeta) {
    // Both checks come before the list is cleared, so a failure leaves the list and m_strActual in
    // agreement.
    if (!platform::fs::folderExists(p_strCarpeta)) return false;
    platform::Collection carpetas;
    if (!KVX_FIC::booObtenerListaCarpetas(p_strCarpeta, carpetas)) return false;
    return platform::silently([&] {
        m_Folder->Clear();
        if (p_strCarpeta != "/") m_Folder->AddItem(kSuperior);
        // Collection items count from 1.
        for (int32_t i = 1; i <= carpetas.Count(); ++i)
            m_Folder->AddItem(carpetas.Item(i).toString());
        m_strActual = p_strCarpeta;
        // The open folder in the label's room; whole in its tooltip.
        m_lblRuta->setCaption(ui::fittedPath(*m_lblRuta, m_strActual));
        m_lblRuta->setToolTipText(m_strActual);
    });
}

void F_ESC_CARPETA::Drive_Change() {
    if (m_booCargando) return;
    platform::silently([&] { booAbrir(m_Drive->Text()); });
}

void F_ESC_CARPETA::Folder_DblClick() {
    platform::silently([&] {
        const std::string entrada = m_Folder->Text();
        if (entrada.empty()) return;
        if (entrada == kSuperior) {
            // Cuts at the last slash: "/a/b" gives "/a", while "/a" has its slash at 0 and gives
            // "/".
            const size_t pos = m_strActual.find_last_of('/');
            booAbrir(pos == 0 || pos == std::string::npos ? "/" : m_strActual.substr(0, pos));
        } else {
            booAbrir(KVX_FIC::strComponerRuta(m_strActual, entrada));
        }
    });
}

void F_ESC_CARPETA::cmd_Click(int32_t p_intIndex) {
    platform::silently([&] {
        if (p_intIndex == 0) {
            booAceptar = true;
            strCarpeta = m_strActual;
        } else {
            // strCarpeta keeps the caller's value on a cancel.
            booAceptar = false;
        }
        Unload();
    });
}

}  // namespace bridge
}  // namespace korva
