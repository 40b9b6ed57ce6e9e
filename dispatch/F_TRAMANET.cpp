// The online-service prompt.
#include "dispatch/F_TRAMANET.h"

#include <QWidget>

#include "common/KVX_FINI.h"
#include "platform/fs/files.h"
#include "platform/fs/folders.h"
#include "platform/fs/process.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace dispatch {

namespace ui = platform::ui;
namespace text = platform::text;
using platform::silently;

namespace {
// The login pages of the service; the settings file may name others ("WWWCas", "WWWEus").
const char* kWWWCas = "https://tramanet.example.invalid/login?idioma=es";
// Both addresses are only starting values: a usable "WWWCas" or "WWWEus" in the settings file
// replaces them for that form object.
const char* kWWWEus = "https://tramanet.example.invalid/login?idioma=eu";
const char* kSeccion = "Tramanet";

// Holds the one callback that all prompts share. It is built on first use and returned by
// reference, so that setting and calling reach the same object; an empty function means no
// callback.
std::function<void(F_TRAMANET&)>& alMostrar() {
    static std::function<void(F_TRAMANET&)> fn;
    return fn;
}

// Blanks and case are ignored, so " s " counts as yes; an empty value, "n" or any other text
// counts as no.
bool esS(const std::string& v) { return text::UCase(text::Trim(v)) == "S"; }

// Only a web address is opened from the settings: anything else could start a program.
bool esDireccionWeb(const std::string& v) {
    const std::string t = text::LCase(text::Trim(v));
    return t.rfind("https://", 0) == 0 || t.rfind("http://", 0) == 0;
}
}  // namespace

// The callback stays set for later prompts until it is replaced or cleared with an empty function,
// so whatever it captures must live that long.
void F_TRAMANET::setAlMostrar(std::function<void(F_TRAMANET&)> p_fn) {
    alMostrar() = std::move(p_fn);
}

// Builds the controls without their texts, because language and messages are known only once
// booConectarTramanet has run; Form_Load fills them in.
F_TRAMANET::F_TRAMANET()
    : Form("F_TRAMANET", ui::FormOptions{false, ui::vbFixedDialog}),
      m_strWWWCas(kWWWCas),
      m_strWWWEus(kWWWEus) {
    m_strFichero = platform::fs::userSettingsFile("TRAMANET.INI");
    setCaption("Tramanet");
    // Lets the form see keys while a button or the tick box has the focus; Form_KeyPress relies on
    // this for Escape.
    setKeyPreview(true);
    setWidth(6000);
    setHeight(2700);
    // The online service's picture beside the question.
    auto& icono = add<ui::Image>("imgIcono");
    icono.Move(120, 120, 600, 600);
    icono.setStretch(true);
    // The picture is optional: without the file the image stays empty and the prompt still works.
    if (const std::string ruta = platform::fs::programFolder() + "/images/internet.svg";
        platform::fs::fileExists(ruta))
        silently([&] { icono.setPicture(ruta); });
    m_lblPregunta = &add<ui::Label>("lblPregunta");
    m_lblPregunta->Move(840, 120, 4980, 600);
    m_lblPregunta->setFontBold(true);
    m_lblPregunta->setWordWrap(true);
    m_lblAviso = &add<ui::Label>("lblAviso");
    m_lblAviso->Move(840, 780, 4980, 480);
    m_lblAviso->setWordWrap(true);
    for (int32_t i = 0; i < 2; ++i) {
        m_cmd[i] = &add<ui::CommandButton>("cmd", i);
        // The buttons start at 1800 and 3120; with a width of 1200 that leaves a gap of 120
        // between them.
        m_cmd[i]->Move(1800 + i * 1320, 1380, 1200, 420);
        m_cmd[i]->onClick = [this, i] { cmd_Click(i); };
    }
    m_chk = &add<ui::CheckBox>("chk");
    m_chk->Move(840, 1920, 255, 255);
    m_lblCheck = &add<ui::Label>("lblCheck");
    m_lblCheck->Move(1140, 1940, 4500, 255);
    // The text beside the box is a separate control, so a click on it has to toggle the box here.
    m_lblCheck->onClick = [this] {
        silently([&] {
            m_chk->setValue(m_chk->Value().toLong() == ui::vbChecked ? ui::vbUnchecked
                                                                     : ui::vbChecked);
        });
    };
}

F_TRAMANET::~F_TRAMANET() = default;

bool F_TRAMANET::booConectarTramanet(const std::string& p_strIdioma,
                                     const std::string& p_strMensajePregunta,
                                     const std::string& p_strMensajeCheck,
                                     const std::string& p_strMensajeAviso,
                                     const std::string& p_strFicheroConfiguracion) {
    // Becomes true only after the wait, so leaving earlier answers no.
    bool r = false;
    silently([&] {
        if (!p_strFicheroConfiguracion.empty()) m_strFichero = p_strFicheroConfiguracion;
        // Only "E", after trimming and upper-casing, selects Basque: " e " gives "E", while "EUS"
        // gives "C".
        m_strIdioma = text::UCase(text::Trim(p_strIdioma)) == "E" ? "E" : "C";
        if (!p_strMensajePregunta.empty()) m_strPregunta = p_strMensajePregunta;
        if (!p_strMensajeCheck.empty()) m_strCheck = p_strMensajeCheck;
        if (!p_strMensajeAviso.empty()) m_strAviso = p_strMensajeAviso;
        // A missing key reads as "S", so a new settings file shows both the prompt and its tick
        // box.
        m_booMostrarCheck =
            esS(KVX_FINI::strLeerClaveINI(m_strFichero, kSeccion, "MostrarCheck", "S", 255));
        const bool mostrar =
            esS(KVX_FINI::strLeerClaveINI(m_strFichero, kSeccion, "Mostrar", "S", 255));
        const std::string cas =
            KVX_FINI::strLeerClaveINI(m_strFichero, kSeccion, "WWWCas", m_strWWWCas, 255);
        const std::string eus =
            KVX_FINI::strLeerClaveINI(m_strFichero, kSeccion, "WWWEus", m_strWWWEus, 255);
        // A rejected value leaves the address as it was. With "/usr/bin/xterm" in "WWWCas", the
        // built-in Spanish page is still the one opened.
        if (esDireccionWeb(cas)) m_strWWWCas = text::Trim(cas);
        if (esDireccionWeb(eus)) m_strWWWEus = text::Trim(eus);
        // Clears a yes left by an earlier call on the same object.
        booSiPulsado = false;
        if (!mostrar) return;
        Show(ui::vbModeless);
        // Runs after Show, when Form_Load has set the captions, and before the wait. If the
        // callback closes the prompt, booActivo is already false and the wait has nothing to wait
        // for.
        if (alMostrar()) alMostrar()(*this);
        ui::waitWhile(booActivo, 50);
        r = booSiPulsado;
    });
    return r;
}

void F_TRAMANET::Form_Load() {
    // Each step catches its own exception and shows its message, so a failure in one does not keep
    // the later ones from running.
    auto paso = [](auto&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            ui::MsgBox(e.what(), ui::vbOKOnly, " ");
        }
    };
    paso([&] { window()->setWindowFlag(Qt::WindowStaysOnTopHint, true); });
    paso([&] {
        m_lblPregunta->setCaption(m_strPregunta);
        m_lblCheck->setCaption(m_strCheck);
        m_lblAviso->setCaption(m_strAviso);
        const bool cas = m_strIdioma == "C";
        m_cmd[0]->setCaption(cas ? "&Sí" : "&Bai");
        m_cmd[1]->setCaption(cas ? "&No" : "&Ez");
    });
    paso([&] {
        m_chk->setVisible(m_booMostrarCheck);
        m_lblCheck->setVisible(m_booMostrarCheck);
    });
}

// Index 0 is yes and 1 is no. Both store the tick and unload the form; only yes opens a page.
void F_TRAMANET::cmd_Click(int32_t p_intIndice) {
    silently([&] {
        if (p_intIndice == 0) {
            // The window stays on top of others, so it is hidden first to keep it from covering
            // the page.
            setVisible(false);
            AbrirConProgramaAsociado(m_strIdioma == "E" ? m_strWWWEus : m_strWWWCas, "", "");
            ui::sleepProcessingEvents(100);
            // Records the user's choice, not the success of the opening, whose result is not
            // looked at here.
            booSiPulsado = true;
        }
        // The tick counts only if the box was on offer. A ticked box stores "N" with either
        // button, and the next call then returns false without showing anything; otherwise "S" is
        // stored.
        const bool marcado = m_booMostrarCheck && m_chk->Value().toLong() == ui::vbChecked;
        KVX_FINI::EscribirClaveINI(m_strFichero, kSeccion, "Mostrar", marcado ? "N" : "S");
        Unload();
    });
}

// Ends the wait in booConectarTramanet. The buttons and Escape both come through here by way of
// Unload.
void F_TRAMANET::Form_Unload(int32_t&) { booActivo = false; }

void F_TRAMANET::Form_KeyPress(int16_t& keyAscii) {
    // 27 is Escape. Unloading directly bypasses cmd_Click, so booSiPulsado stays false and a
    // ticked box is not stored.
    if (keyAscii != 27) return;
    keyAscii = 0;
    silently([&] { Unload(); });
}

bool F_TRAMANET::AbrirConProgramaAsociado(const std::string& p_strDocumento,
                                          const std::string& p_strParametros,
                                          const std::string& p_strCarpeta) {
    platform::Operation op("Abrir con programa asociado");
    op.step([&] {
        // The address goes to the opener as one argument: no quoting is needed.
        platform::fs::openDocument(text::Trim(p_strDocumento));
    });
    return op.ok();
}

}  // namespace dispatch
}  // namespace korva
