/*
 * Builds a settings dialog with four pages, fills it from the ini file named by strIni and writes
 * the choices back on acceptance. The constructor creates the controls with Spanish captions;
 * strIni, objGesMsg and the program data must be set before Form_Load, which fetches the texts,
 * selects page 0 and calls Cargar. SeleccionarOpcion shows one page at a time, and
 * ActualizarControles enables the fields that belong to the chosen options. Accepting passes the
 * checks in cmd_Click before Guardar writes and the window unloads, while cancelling unloads
 * without writing.
 */
#include "bridge/F_APP_PARAM.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

#include "bridge/B_API.h"
#include "bridge/B_MAIN.h"
#include "bridge/F_ESC_CARPETA.h"
#include "bridge/clsGesMsgDll.h"
#include "common/KVX_FIC.h"
#include "common/KVX_FINI.h"
#include "platform/core/convert.h"
#include "platform/fs/files.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/fitted_path.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace bridge {

namespace ui = platform::ui;
namespace text = platform::text;

namespace {

const char* const kSecActualizacion = "Actualizacion";
const char* const kSecInstalacion = "Instalacion";
const char* const kSecVUV = "VUV";
// These are positions in m_optComprobar and m_optTipoInstalacion, so they must follow the order of
// the captions in the constructor. Position 0 is the remaining choice in both groups: check
// always, and local installation.
constexpr int32_t kCadaNDias = 1;
constexpr int32_t kNunca = 2;
constexpr int32_t kRed = 1;

// Searches the PARSAPP rows by their parsed number and gives an empty text when no row has it.
std::string strCastellano(int32_t p_lngCodigo) {
    for (const B_MAIN::FilaMensaje& fila : B_MAIN::filasPARSAPP())
        if (clsGesMsgDll::lngNumero(fila.strNumero) == p_lngCodigo) return fila.strCastellano;
    return {};
}

std::string leer(const std::string& p_strIni, const char* p_strSeccion, const char* p_strClave,
                 const char* p_strDefecto) {
    return KVX_FINI::strLeerClaveINI(p_strIni, p_strSeccion, p_strClave, p_strDefecto,
                                     KVX_FINI::kLongitudBufferINI);
}

// Val reads the number at the start of the text, so "12 x" gives 12, and a text without one gives
// 0.
int32_t lngDias(const std::string& p_strTexto) {
    return platform::toLong(platform::Val(text::UCase(text::Trim(p_strTexto))));
}

// Passes the pointer's moves over one area of the window (its mouse tracking on, so that moves
// without a button held count too) to the window's underlining of the option texts: the
// option's number over an option's text or icon, -1 elsewhere.
class Puntero : public QObject {
public:
    // The area becomes the parent, so Qt deletes the filter together with it. The form is held by
    // reference and must live as long as the area can receive events.
    Puntero(QWidget* p_area, F_APP_PARAM& p_frm, int32_t p_intOpcion)
        : QObject(p_area), m_frm(p_frm), m_intOpcion(p_intOpcion) {
        p_area->setMouseTracking(true);
        p_area->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* p_evento) override {
        // Events other than moves go on to the area, so clicks on an option still arrive.
        if (p_evento->type() != QEvent::MouseMove) return false;
        m_frm.SubrayarOpcion(m_intOpcion);
        // A move over an option's text or icon goes no further (to the frame behind it,
        // which would take the underline away again).
        return m_intOpcion >= 0;
    }

private:
    F_APP_PARAM& m_frm;
    int32_t m_intOpcion;
};

}  // namespace

// Leaves just the number of days: "007" becomes "7", while "abc" and "0" become empty. The count
// starts at 0, so a conversion that fails inside silently also gives an empty text.
std::string F_APP_PARAM::strRedondearDias(const std::string& p_strTexto) {
    int32_t dias = 0;
    platform::silently([&] { dias = lngDias(p_strTexto); });
    return dias == 0 ? std::string() : std::to_string(dias);
}

F_APP_PARAM::F_APP_PARAM() : Form("F_APP_PARAM", ui::FormOptions{false, ui::vbFixedDialog}) {
    setCaption("Configuración de la aplicación");
    setWidth(9240);
    setHeight(5640);
    auto& fraApp = add<ui::Frame>("fra", 1);
    fraApp.Move(120, 60, 4320, 1140);
    fraApp.setCaption("Descripción de la aplicación");
    add<ui::Image>("Image2", -1, &fraApp).Move(120, 300, 480, 480);
    m_lblAplicacion = &add<ui::Label>("lblAplicacion", -1, &fraApp);
    m_lblAplicacion->Move(720, 300, 3480, 720);
    m_lblAplicacion->setWordWrap(true);
    auto& fraDes = add<ui::Frame>("fra", 0);
    fraDes.Move(4560, 60, 4560, 1140);
    fraDes.setCaption("Descripción del apartado seleccionado");
    m_lblDescripcion = &add<ui::Label>("lblDescripcion", -1, &fraDes);
    m_lblDescripcion->Move(120, 300, 4320, 780);
    m_lblDescripcion->setWordWrap(true);

    auto& lista = add<ui::Frame>("Frame1");
    lista.Move(120, 1260, 2880, 3600);
    // The position in this list ties together the icon, the label, the page and the description.
    // Option 2, for instance, has tag M4, page m_fraOpciones[2] and description message 17.
    // Another option would also need the loops that run to 4, the range test in SeleccionarOpcion
    // and the message list in Form_Load extended.
    const char* const kOpciones[4] = {"Actualizaciones automáticas",
                                      "Tipo de instalación de la aplicación",
                                      "Copia de seguridad automática", "Archivo de configuración"};
    for (int32_t i = 0; i < 4; ++i) {
        auto& img = add<ui::Image>("imgOpc", i, &lista);
        img.Move(120, 300 + i * 780, 480, 480);
        // The index is captured by value because the click comes long after the loop has ended.
        img.onClick = [this, i] { SeleccionarOpcion(i); };
        m_lblOpcion[i] = &add<ui::Label>("lblOpcion", i, &lista);
        m_lblOpcion[i]->Move(720, 300 + i * 780, 2040, 600);
        m_lblOpcion[i]->setWordWrap(true);
        m_lblOpcion[i]->setCaption(kOpciones[i]);
        m_lblOpcion[i]->setTag("M" + std::to_string(2 + i));
        m_lblOpcion[i]->onClick = [this, i] { SeleccionarOpcion(i); };
        m_fraOpciones[i] = &add<ui::Frame>("fraOpciones", i);
        m_fraOpciones[i]->Move(3120, 1260, 6000, 3600);
    }

    const char* const kComprobar[3] = {"Comprobar siempre", "Comprobar cada cierto número de días.",
                                       "No comprobar nunca"};
    for (int32_t i = 0; i < 3; ++i) {
        m_optComprobar[i] = &add<ui::OptionButton>("optComprobar", i, m_fraOpciones[0]);
        m_optComprobar[i]->Move(240, 360 + i * 480, 4200, 375);
        m_optComprobar[i]->setCaption(kComprobar[i]);
        m_optComprobar[i]->setTag("M" + std::to_string(10 + i));
        // Every button of the group has the same handler, since choosing any of them can turn the
        // interval box on or off.
        m_optComprobar[i]->onClick = [this] { ActualizarControles(); };
    }
    m_txtIntervalo = &add<ui::TextBox>("txtIntervalo", -1, m_fraOpciones[0]);
    // The top of 840 is 360 + 1 * 480, which puts the box on the row of the option that needs it.
    m_txtIntervalo->Move(4560, 840, 720, 315);
    m_txtIntervalo->setMaxLength(3);
    m_txtIntervalo->onLostFocus = [this] { txtIntervalo_LostFocus(); };

    const char* const kTipos[2] = {"Instalación local ", "Instalación en Red"};
    for (int32_t i = 0; i < 2; ++i) {
        m_optTipoInstalacion[i] = &add<ui::OptionButton>("optTipoInstalacion", i, m_fraOpciones[1]);
        m_optTipoInstalacion[i]->Move(240, 360 + i * 480, 4200, 375);
        m_optTipoInstalacion[i]->setCaption(kTipos[i]);
        m_optTipoInstalacion[i]->setTag("M" + std::to_string(6 + i));
        m_optTipoInstalacion[i]->onClick = [this] { ActualizarControles(); };
    }
    m_txtCarpetaRed = &add<ui::TextBox>("txtCarpetaRed", -1, m_fraOpciones[1]);
    m_txtCarpetaRed->Move(240, 1440, 4920, 315);
    m_cmdCarpetaRed = &add<ui::CommandButton>("cmdCarpetaRed", -1, m_fraOpciones[1]);
    m_cmdCarpetaRed->Move(5280, 1440, 480, 315);
    m_cmdCarpetaRed->setCaption("...");
    m_cmdCarpetaRed->onClick = [this] { cmdCarpetaRed_Click(); };
    // Set only after the controls of both groups exist, because the button's click handler runs
    // ActualizarControles, which uses the interval box, the folder box and the folder button.
    m_optTipoInstalacion[0]->setValue(true);

    m_chkVUV = &add<ui::CheckBox>("chkVUV", -1, m_fraOpciones[2]);
    m_chkVUV->Move(240, 360, 5400, 375);
    m_chkVUV->setCaption("Activar copia de seguridad automática.");
    m_chkVUV->setTag("M13");
    auto& cmdVUV = add<ui::CommandButton>("cmdVUV", -1, m_fraOpciones[2]);
    cmdVUV.Move(240, 1020, 480, 480);
    cmdVUV.setCaption("X");
    cmdVUV.onClick = [this] { cmdVUV_Click(); };
    auto& lblVUV = add<ui::Label>("Label1", 2, m_fraOpciones[2]);
    lblVUV.Move(840, 1020, 4920, 600);
    lblVUV.setWordWrap(true);
    lblVUV.setCaption(
        "Eliminar el archivo donde se almacenan las copias de seguridad automáticas.");
    lblVUV.setTag("M14");

    auto& cmdIni = add<ui::CommandButton>("cmdArchivoConfiguracion", -1, m_fraOpciones[3]);
    cmdIni.Move(240, 360, 480, 480);
    cmdIni.setCaption("...");
    cmdIni.onClick = [this] { cmdArchivoConfiguracion_Click(); };
    m_lblArchivoConfiguracion = &add<ui::Label>("lblArchivoConfiguracion", -1, m_fraOpciones[3]);
    m_lblArchivoConfiguracion->Move(840, 360, 4920, 900);
    m_lblArchivoConfiguracion->setWordWrap(true);
    m_lblArchivoConfiguracion->setCaption("<Archivo de configuración>");

    const char* const kBotones[2] = {"&Aceptar", "&Cancelar"};
    for (int32_t i = 0; i < 2; ++i) {
        auto& b = add<ui::CommandButton>("cmd", i);
        // The second button starts at 6720 + 1260 = 7980 and ends at 9120, level with the right
        // edge of the pages (3120 + 6000).
        b.Move(6720 + i * 1260, 4980, 1140, 375);
        b.setCaption(kBotones[i]);
        b.setTag("M" + std::to_string(8 + i));
        b.onClick = [this, i] { cmd_Click(i); };
    }
}

F_APP_PARAM::~F_APP_PARAM() = default;

// The Spanish row serves as the default for the message object. Without that object the same text
// comes back with a "$" in front, so a number that has no row gives just "$".
std::string F_APP_PARAM::strMsg(int32_t p_lngCodigo) const {
    const std::string defecto = strCastellano(p_lngCodigo);
    return objGesMsg ? objGesMsg->strMensaje(p_lngCodigo, defecto) : "$" + defecto;
}

void F_APP_PARAM::Informar(const std::string& p_strTexto, int32_t p_intEstilo) {
    ui::MsgBox(p_strTexto, p_intEstilo, Caption());
}

void F_APP_PARAM::Form_Load() {
    platform::Operation op("Form_Load");
    op.step([&] {
        // The pages take the exact place and colour of page 0, so changing the visible one looks
        // like a change of content.
        for (int32_t i = 1; i < 4; ++i) {
            m_fraOpciones[i]->Move(m_fraOpciones[0]->Left(), m_fraOpciones[0]->Top(),
                                   m_fraOpciones[0]->Width(), m_fraOpciones[0]->Height());
            m_fraOpciones[i]->setBackColor(m_fraOpciones[0]->BackColor());
        }
    });
    op.step([&] {
        // Emptied first, so loading again does not append a second set. The numbers follow the
        // option order, and the list must be filled before SeleccionarOpcion(0) below reads its
        // first entry.
        m_colDescripciones.clear();
        for (int32_t n : {15, 16, 17, 18}) m_colDescripciones.push_back(strMsg(n));
    });
    op.step([&] {
        setCaption(strMsg(1));
        // Without a message object the controls keep the Spanish captions from the constructor.
        if (objGesMsg) objGesMsg->CargarMensajesFormulario(*this);
    });
    op.step([&] {
        std::string app;
        // When the program file is unnamed or does not exist, the label is left empty. Otherwise
        // it gets the file name, then the date and version: 2, 5 and revision 0 give "v2.5", and
        // revision 3 gives "v2.5.3".
        if (!strArchivoExe.empty() && KVX_FIC::booExisteFichero(strArchivoExe)) {
            app = KVX_FIC::strExtraerNombreFichero(strArchivoExe) + "\r\n" +
                  platform::formatDate(platform::fs::FileDateTime(strArchivoExe), "dd/mm/yyyy") +
                  "     v" + std::to_string(lngAppMajor) + "." + std::to_string(lngAppMinor);
            if (lngAppRevision > 0) app += "." + std::to_string(lngAppRevision);
        }
        m_lblAplicacion->setCaption(app);
    });
    op.step([&] { SeleccionarOpcion(0); });
    op.step([&] {
        // The areas whose pointer moves underline an option's text (or none).
        for (int32_t i = 0; i < 4; ++i) {
            new Puntero(control("imgOpc", i).widget(), *this, i);
            new Puntero(m_lblOpcion[i]->widget(), *this, i);
            new Puntero(m_fraOpciones[i]->childArea(), *this, -1);
        }
        for (QWidget* fuera :
             {clientArea(), control("Frame1").childArea(), m_lblDescripcion->widget()})
            new Puntero(fuera, *this, -1);
    });
    Cargar();
}

// Reads the settings back in the form Guardar writes them. Automatica "S" with Periodo "7" selects
// the second option with 7 in the box, "S" with an empty Periodo selects checking always, and any
// value but "S" selects never. Blanks and case around these words do not matter.
void F_APP_PARAM::Cargar() {
    platform::Operation op("Cargar");
    op.step([&] {
        const bool automatica =
            text::UCase(text::Trim(leer(strIni, kSecActualizacion, "Automatica", "N"))) == "S";
        // Periodo is read only for automatic checking, so a number left beside "N" has no effect.
        const int32_t dias =
            automatica ? lngDias(leer(strIni, kSecActualizacion, "Periodo", "0")) : 0;
        m_txtIntervalo->setText({});
        if (automatica && dias != 0) {
            m_optComprobar[kCadaNDias]->setValue(true);
            m_txtIntervalo->setText(std::to_string(dias));
        } else {
            m_optComprobar[automatica ? 0 : kNunca]->setValue(true);
        }
    });
    op.step([&] {
        const bool red =
            text::UCase(text::Trim(leer(strIni, kSecInstalacion, "TipoInstalacion", ""))) == "RED";
        // The folder is loaded for a local installation too, and Guardar writes it back, so
        // changing the type does not lose it.
        m_txtCarpetaRed->setText(leer(strIni, kSecInstalacion, "CarpetaRed", ""));
        m_optTipoInstalacion[red ? kRed : 0]->setValue(true);
    });
    op.step([&] {
        const bool activa = text::UCase(text::Trim(leer(strIni, kSecVUV, "Activa", "N"))) == "S";
        m_chkVUV->setValue(activa ? ui::vbChecked : ui::vbUnchecked);
    });
    // The settings file's path in the room of its label, whole in its tooltip.
    op.step([&] {
        m_lblArchivoConfiguracion->setCaption(ui::fittedPath(*m_lblArchivoConfiguracion, strIni));
        m_lblArchivoConfiguracion->setToolTipText(strIni);
    });
    // Called once at the end, so the enabled state fits the loaded values whether or not setting
    // an option raised its click handler.
    ActualizarControles();
}

// Changes only the enabled state; the texts in disabled boxes stay and are there again when the
// option is chosen back.
void F_APP_PARAM::ActualizarControles() {
    platform::silently([&] {
        m_txtIntervalo->setEnabled(m_optComprobar[kCadaNDias]->Value().toBool());
        const bool red = m_optTipoInstalacion[kRed]->Value().toBool();
        m_txtCarpetaRed->setEnabled(red);
        m_cmdCarpetaRed->setEnabled(red);
    });
}

void F_APP_PARAM::txtIntervalo_LostFocus() {
    platform::silently([&] { m_txtIntervalo->setText(strRedondearDias(m_txtIntervalo->Text())); });
}

void F_APP_PARAM::SeleccionarOpcion(int32_t p_intOpcion) {
    platform::silently([&] {
        if (p_intOpcion < 0 || p_intOpcion > 3) return;
        m_intOpcion = p_intOpcion;
        // The descriptions are empty until Form_Load fills them, so an earlier selection changes
        // the page but leaves the description label as it is.
        if (size_t(p_intOpcion) < m_colDescripciones.size())
            m_lblDescripcion->setCaption(m_colDescripciones[size_t(p_intOpcion)]);
        for (int32_t i = 0; i < 4; ++i) {
            m_fraOpciones[i]->setVisible(i == p_intOpcion);
            m_lblOpcion[i]->setFontBold(i == p_intOpcion);
        }
    });
}

// With -1 no position matches, so every underline is removed. The font is set only where it
// differs, because pointer moves arrive in quick succession.
void F_APP_PARAM::SubrayarOpcion(int32_t p_intOpcion) {
    platform::silently([&] {
        for (int32_t i = 0; i < 4; ++i)
            if (m_lblOpcion[i]->FontUnderline() != (i == p_intOpcion))
                m_lblOpcion[i]->setFontUnderline(i == p_intOpcion);
    });
}

// Writes the five keys from the controls and relies on the checks already made in cmd_Click.
void F_APP_PARAM::Guardar() {
    const bool cadaNDias = m_optComprobar[kCadaNDias]->Value().toBool();
    const bool nunca = m_optComprobar[kNunca]->Value().toBool();
    // Converted before the first write, so a failure here goes up to the step in cmd_Click with
    // the file still unchanged.
    const int32_t dias = lngDias(m_txtIntervalo->Text());
    auto escribir = [&](const char* seccion, const char* clave, const std::string& valor) {
        // Each key has an Operation of its own, so a failure is handled for that key alone.
        platform::Operation op("Guardar");
        op.step([&] { KVX_FINI::EscribirClaveINI(strIni, seccion, clave, valor); });
    };
    escribir(kSecActualizacion, "Automatica", nunca ? "N" : "S");
    // An empty Periodo beside "S" is how checking always is stored, since Cargar reads it as 0
    // days.
    escribir(kSecActualizacion, "Periodo", cadaNDias && dias > 0 ? std::to_string(dias) : "");
    escribir(kSecInstalacion, "TipoInstalacion",
             m_optTipoInstalacion[kRed]->Value().toBool() ? "RED" : "LOCAL");
    escribir(kSecInstalacion, "CarpetaRed", m_txtCarpetaRed->Text());
    escribir(kSecVUV, "Activa", m_chkVUV->Value().toLong() == ui::vbChecked ? "S" : "N");
}

// Position 1 cancels and position 0 accepts. Only the first problem found is reported, with its
// page brought to the front, and the window stays open for it to be corrected.
void F_APP_PARAM::cmd_Click(int32_t p_intIndex) {
    platform::Operation op("cmd_Click");
    op.step([&] {
        if (p_intIndex == 1) {
            Unload();
            return;
        }
        if (p_intIndex != 0) return;
        std::string falta;
        int32_t pagina = 0;
        // An empty box, "abc", "0" and "-2" all fail this test, as Val gives nothing above 0 for
        // them.
        if (m_optComprobar[kCadaNDias]->Value().toBool() &&
            !(platform::Val(m_txtIntervalo->Text()) > 0))
            falta = strMsg(31);
        // The network folder is checked only when the interval passed, so pagina still belongs to
        // the message in falta.
        if (falta.empty() && m_optTipoInstalacion[kRed]->Value().toBool()) {
            pagina = 1;
            const std::string carpeta = text::Trim(m_txtCarpetaRed->Text());
            if (carpeta.empty()) {
                falta = strMsg(19);
            } else if (!KVX_FIC::booExisteCarpeta(carpeta)) {
                falta = strMsg(20);
            } else {
                // Only the file names of the two databases are kept and joined to the chosen
                // folder. Both must exist there, and when either is missing the message lists both
                // paths.
                const std::string red = KVX_FIC::strComponerRuta(
                    carpeta, KVX_FIC::strExtraerNombreFichero(strBaseDatosRed));
                const std::string escritura = KVX_FIC::strComponerRuta(
                    carpeta, KVX_FIC::strExtraerNombreFichero(strBaseDatosEscritura));
                if (!KVX_FIC::booExisteFichero(red) || !KVX_FIC::booExisteFichero(escritura))
                    falta = strMsg(21) + "\r\n\r\n" + strMsg(22) + "\r\n\r\n" + red + "\r\n" +
                            escritura;
            }
        }
        if (!falta.empty()) {
            SeleccionarOpcion(pagina);
            Informar(falta, ui::vbInformation);
            return;
        }
        Guardar();
        Informar(strMsg(25), ui::vbExclamation);
        Unload();
    });
}

// The selector starts at the folder in the box, or at the folder of the settings file when the box
// is empty.
std::string F_APP_PARAM::strCarpetaInicialSelector() const {
    const std::string caja = m_txtCarpetaRed->Text();
    return caja.empty() ? KVX_FIC::strExtraerRuta(strIni, false) : caja;
}

// Show is modal, so booAceptar is read after the selector has closed. p_strElegida is left
// untouched when the user does not accept.
bool F_APP_PARAM::booElegirCarpeta(const std::string& p_strInicio, std::string& p_strElegida) {
    F_ESC_CARPETA selector;
    selector.strIdioma = objGesMsg ? objGesMsg->strIdioma : "C";
    selector.strCarpeta = p_strInicio;
    selector.Show(ui::vbModal);
    if (selector.booAceptar) p_strElegida = selector.strCarpeta;
    return selector.booAceptar;
}

void F_APP_PARAM::cmdCarpetaRed_Click() {
    platform::silently([&] {
        std::string elegida;
        if (booElegirCarpeta(strCarpetaInicialSelector(), elegida))
            m_txtCarpetaRed->setText(elegida);
    });
}

// Acts at once and apart from Guardar, so cancelling the dialog does not bring the file back.
void F_APP_PARAM::cmdVUV_Click() {
    platform::Operation op("cmdVUV_Click");
    op.step([&] {
        // After a deletion the second pass reads the path again and normally finds no file, so
        // message 27 ends the run. If the file is there again, the question is asked once more and
        // the loop then stops.
        for (int32_t vuelta = 0; vuelta < 2; ++vuelta) {
            const std::string archivo = leer(strIni, kSecVUV, "ArchivoVUV", "");
            if (archivo.empty()) return;
            if (!KVX_FIC::booExisteFichero(archivo)) {
                Informar(strMsg(27), ui::vbInformation);
                return;
            }
            if (ui::MsgBox(strMsg(28), ui::vbYesNo | ui::vbQuestion, Caption()) != ui::vbYes)
                return;
            if (!KVX_FIC::booBorrarFichero(archivo)) {
                Informar(strMsg(29), ui::vbInformation);
                return;
            }
        }
    });
}

void F_APP_PARAM::cmdArchivoConfiguracion_Click() {
    // The full strIni is passed because the label may show a shortened path.
    platform::silently([&] { B_API::booAbrirConProgramaAsociado(0, strIni, "", ""); });
}

}  // namespace bridge
}  // namespace korva
