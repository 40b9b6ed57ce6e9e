// The update wizard's window: its controls, steps, status line, progress and log.
#include "bridge/F_KVO_FTP.h"

#include "bridge/B_API.h"
#include "bridge/B_MAIN.h"
#include "bridge/KVX_WIN.h"
#include "bridge/clsActualizacion.h"
#include "bridge/clsDigestoArchivo.h"
#include "bridge/clsGesMsgDll.h"
#include "bridge/clsKVO_FTP.h"
#include "common/KVX_FIC.h"
#include "common/clsListView.h"
#include "platform/core/convert.h"
#include "platform/fs/folders.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/listview.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace bridge {

namespace ui = platform::ui;
namespace text = platform::text;

namespace {

const char* const kTitulo = "Oskariko Valdo Konseria";
const char* const kFicheroLog = "Korva_Bridge.LOG";
// Digest reports (one per 64 KiB) between two that the status line shows.
constexpr int32_t kInformesIntegridad = 16;

// The Spanish text of a row of "GESACTS": the design caption and the default of a lookup.
std::string strCastellano(int32_t p_lngCodigo) {
    // Takes the first row whose number matches; an unknown number gives an empty text.
    for (const B_MAIN::FilaMensaje& fila : B_MAIN::filasGESACTS())
        if (clsGesMsgDll::lngNumero(fila.strNumero) == p_lngCodigo) return fila.strCastellano;
    return {};
}

// Runs one event handler: a run-time failure shows under the handler's title.
template <class F>
void Manejador(const char* p_strTitulo, F&& f) {
    platform::Operation op(p_strTitulo);
    op.step(std::forward<F>(f));
}

}  // namespace

// Builds the three step pages one over another, with the status line and the buttons below them.
// The captions are the Spanish ones, because objGesMsg is not there yet; Form_Load sets the texts
// again. Each tagged label carries its message number, and the lblEstado indices run one ahead of
// it: lblEstado(3) has M2, lblEstado(17) has M16.
F_KVO_FTP::F_KVO_FTP() : Form("F_KVO_FTP", ui::FormOptions{false, ui::vbFixedDialog}) {
    setWidth(8520);
    setHeight(6720);
    setCaption(strCastellano(56));
    m_fra = &add<ui::Frame>("fra");
    m_fra->Move(0, 0, 8520, 1140);
    auto& titulo = add<ui::Label>("lbl", 0, m_fra);
    titulo.Move(840, 120, 6360, 300);
    titulo.setFontBold(true);
    titulo.setTag("M1");
    titulo.setCaption(strCastellano(1));
    auto& intro = add<ui::Label>("lblEstado", 3, m_fra);
    intro.Move(840, 450, 7080, 640);
    intro.setWordWrap(true);
    intro.setTag("M2");
    intro.setCaption(strCastellano(2));
    m_lblPaso = &add<ui::Label>("lblPaso", -1, m_fra);
    m_lblPaso->Move(7440, 120, 840, 300);
    m_lblPaso->setCaption("1/3");
    add<ui::Image>("Image1", -1, m_fra).Move(120, 120, 600, 600);
    add<ui::Image>("Image2", -1, m_fra).Move(7920, 480, 480, 480);

    // Numbered from 1 so that m_intPaso can index the pages directly.
    for (int32_t paso = 1; paso <= 3; ++paso) {
        m_frmPaso[paso] = &add<ui::Frame>("frmPaso", paso);
        m_frmPaso[paso]->Move(120, 1200, 8280, 4320);
    }
    // Step 1: the advice, the three steps and the network installations; the backup button
    // stands beside the way back to the wizard.
    struct Sitio {
        double izquierda, arriba, ancho, alto;
    };
    // Position and size of lblEstado 4 to 13, in order. The second is narrower, ending at 5160, to
    // leave room for the backup button at 5280; the fourth to sixth are indented as the list of
    // steps.
    const Sitio kSitios[10] = {
        {120, 120, 8040, 600},  {120, 780, 5040, 600},  {120, 1440, 8040, 300},
        {600, 1770, 7560, 300}, {600, 2070, 7560, 300}, {600, 2370, 7560, 300},
        {120, 2730, 8040, 300}, {120, 3060, 8040, 300}, {120, 3360, 8040, 300},
        {120, 3660, 8040, 600},
    };
    for (int32_t i = 0; i < 10; ++i) {
        auto& l = add<ui::Label>("lblEstado", 4 + i, m_frmPaso[1]);
        l.Move(kSitios[i].izquierda, kSitios[i].arriba, kSitios[i].ancho, kSitios[i].alto);
        l.setWordWrap(true);
        l.setTag("M" + std::to_string(3 + i));
        l.setCaption(strCastellano(3 + i));
    }
    // Placed inside page 1, so it hides with that page, but it belongs to m_cmd and is therefore
    // disabled with the other two while a process shows its status.
    m_cmd[2] = &add<ui::CommandButton>("cmd", 2, m_frmPaso[1]);
    m_cmd[2]->Move(5280, 810, 2880, 375);
    m_cmd[2]->setCaption(strCastellano(57));
    // Step 2: the report of the new version.
    m_txtVersion = &add<ui::TextBox>("txtVersion", -1, m_frmPaso[2]);
    m_txtVersion->setMultiLine(true);
    m_txtVersion->setScrollBars(ui::vbVertical);
    // The report can be scrolled and selected but not edited.
    m_txtVersion->setLocked(true);
    m_txtVersion->Move(120, 120, 8040, 3240);
    auto& aviso = add<ui::Label>("lblEstado", 14, m_frmPaso[2]);
    aviso.Move(120, 3480, 8040, 720);
    aviso.setWordWrap(true);
    aviso.setTag("M13");
    aviso.setCaption(strCastellano(13));
    // Step 3: the details of the update program.
    m_lvDetalles = &add<ui::ListView>("lvDetalles", -1, m_frmPaso[3]);
    m_lvDetalles->Move(120, 120, 8040, 2640);
    for (int32_t i = 0; i < 3; ++i) {
        auto& l = add<ui::Label>("lblEstado", 15 + i, m_frmPaso[3]);
        l.Move(120, 2880 + i * 450, 8040, 420);
        l.setWordWrap(true);
        l.setTag("M" + std::to_string(14 + i));
        l.setCaption(strCastellano(14 + i));
    }

    auto& fraStatus = add<ui::Frame>("fraStatus");
    fraStatus.Move(120, 5640, 4920, 540);
    m_imgNet = &add<ui::Image>("imgNet", -1, &fraStatus);
    m_imgNet->Move(120, 180, 240, 240);
    m_imgNet->setVisible(false);
    m_lblStatus = &add<ui::Label>("lblStatus", -1, &fraStatus);
    m_lblStatus->Move(480, 180, 4320, 300);
    m_lblStatus->setCaption("--");
    m_timEjecucion = &add<ui::Timer>("timEjecucion");
    // Stays off until MostrarEstado starts an animation; each tick then toggles the icon, twice a
    // second.
    m_timEjecucion->setEnabled(false);
    m_timEjecucion->setInterval(500);
    m_timEjecucion->onTimer = [this] { Temporizador(); };

    m_cmd[0] = &add<ui::CommandButton>("cmd", 0);
    m_cmd[0]->Move(5160, 5760, 1080, 375);
    m_cmd[0]->setCaption(strCastellano(31));
    m_cmd[1] = &add<ui::CommandButton>("cmd", 1);
    m_cmd[1]->Move(6300, 5760, 1080, 375);
    m_cmd[1]->setCaption(strCastellano(32));
    m_cmdSalir = &add<ui::CommandButton>("cmdSalir");
    m_cmdSalir->Move(7440, 5760, 960, 375);
    m_cmdSalir->setCaption(strCastellano(53));
    // Wired here because the three buttons are created out of order: 2 with page 1, then 0 and 1.
    for (int32_t i = 0; i < 3; ++i) m_cmd[i]->onClick = [this, i] { cmd_Click(i); };
    m_cmdSalir->onClick = [this] { cmdSalir_Click(); };
    m_lvDetalles->onDblClick = [this] { lvDetalles_DblClick(); };
}

F_KVO_FTP::~F_KVO_FTP() {
    platform::silently([&] {
        if (m_log.is_open()) m_log.close();
    });
    // Removes the temporary files still on the list when the window goes, whatever step it was
    // left on.
    BorrarTemporales();
}

// Looks a text up in the message table, with the Spanish one as default. Without a table the
// Spanish text comes back with "$" in front, which makes the missing table visible on screen.
std::string F_KVO_FTP::strMsg(int32_t p_lngCodigo) const {
    const std::string defecto = strCastellano(p_lngCodigo);
    return objGesMsg ? objGesMsg->strMensaje(p_lngCodigo, defecto) : "$" + defecto;
}

void F_KVO_FTP::Informar(const std::string& p_strTexto, int32_t p_intIcono) {
    ui::MsgBox(p_strTexto, p_intIcono, kTitulo);
}

// Anything other than "E", including having no message table, counts as "C".
std::string F_KVO_FTP::strIdioma() const {
    return objGesMsg && objGesMsg->strIdioma == "E" ? "E" : "C";
}

// Asking for the path also creates the folder when it is not there yet.
std::string F_KVO_FTP::strCarpetaDescargas() {
    const std::string carpeta = KVX_FIC::strComponerRuta(strCarpetaTrabajo, "Descargas");
    if (!KVX_FIC::booExisteCarpeta(carpeta)) KVX_FIC::booCrearRuta(carpeta);
    return carpeta;
}

// Where the chosen update's file lives on this machine. strFile may hold a path with backslashes,
// so these are turned into slashes and just the name is kept: "v2\prog.exe" gives "prog.exe"
// inside the downloads folder. Empty when no update is chosen or its name is empty.
std::string F_KVO_FTP::strFicheroMemorizado() {
    if (!m_objActualizacion) return {};
    const std::string nombre =
        KVX_FIC::strExtraerNombreFichero(text::Replace(m_objActualizacion->strFile, "\\", "/"));
    if (nombre.empty()) return {};
    return KVX_FIC::strComponerRuta(strCarpetaDescargas(), nombre);
}

// Uses the temporary folder while no work folder is set.
std::string F_KVO_FTP::strFicheroLog() const {
    const std::string carpeta =
        strCarpetaTrabajo.empty() ? platform::fs::tempFolder() : strCarpetaTrabajo;
    return KVX_FIC::strComponerRuta(carpeta, kFicheroLog);
}

// The file is opened at the first line written and emptied then, so it holds the log of the latest
// window. It stays open afterwards, and the flush after each line keeps what was written even if
// the program ends abruptly. If opening fails the line is dropped and the next one tries again.
void F_KVO_FTP::EscribirLog(const std::string& p_strLinea) {
    if (!booLogActivado) return;
    platform::silently([&] {
        if (!m_log.is_open()) {
            m_log.open(strFicheroLog(), std::ios::binary | std::ios::trunc);
            if (!m_log) {
                m_log.close();
                return;
            }
        }
        m_log << p_strLinea << "\r\n";
        m_log.flush();
    });
}

// Notes the new name so that BorrarTemporales can delete the file later; a failed request gives an
// empty name, which is not noted.
std::string F_KVO_FTP::strNuevoTemporal() {
    std::string temporal = KVX_FIC::strNombreFicheroTemporal("FTP");
    if (!temporal.empty()) m_colTemporales.push_back(temporal);
    return temporal;
}

void F_KVO_FTP::BorrarTemporales() {
    for (const std::string& t : m_colTemporales) KVX_FIC::booBorrarFichero(t);
    // Emptied so that a later call does not try to delete the same files again.
    m_colTemporales.clear();
}

// Works in three separate runs, each reporting its own failure: the first step and the log
// heading, the details list, and the texts.
void F_KVO_FTP::Form_Load() {
    Manejador("Form_Load", [&] {
        // EstablecerEstado draws whatever m_intPaso says, so the number is set first.
        // m_objListView does not exist yet at this point, which is fine because step 1 does not
        // touch it.
        m_intPaso = 1;
        EstablecerEstado();
        const std::string raya = " " + std::string(80, '-');
        const platform::Date ahora = platform::now();
        EscribirLog(raya);
        EscribirLog("     Inicio Proceso ");
        EscribirLog(raya);
        EscribirLog("     Fecha           : " + platform::formatDate(ahora, "yyyy/mm/dd"));
        // In these formats "nn" stands for minutes, as "mm" is the month.
        EscribirLog("     Hora            : " + platform::formatDate(ahora, "hh:nn:ss"));
        EscribirLog("     Carpeta Trabajo : " + strCarpetaTrabajo);
        EscribirLog("     Archivo acts.   : " + strArchivoActualizaciones);
        EscribirLog(raya);
    });
    Manejador("Form_Load", [&] {
        m_objListView = std::make_unique<clsListView>();
        m_objListView->strNombre = "DetallesFTP";
        m_objListView->Conectar(*m_lvDetalles, true, false, true);
        m_objListView->booAgregarColumna("C1", 500, -1, true, 0, "");
        m_objListView->booAgregarColumna("C2", 1500, -1, true, 0, "");
        // Takes the width left by the first two columns and keeps a margin: with a list 8040 wide
        // it gets 5240, and the three add up to 7240.
        m_objListView->booAgregarColumna("C3", static_cast<int32_t>(m_lvDetalles->Width()) - 2800,
                                         -1, true, 0, "");
        m_lvDetalles->setHideColumnHeaders(true);
    });
    Manejador("Form_Load", [&] {
        // Replaces the Spanish design captions now that the message table can be used.
        setCaption(strMsg(56));
        if (objGesMsg) objGesMsg->CargarMensajesFormulario(*this);
        m_cmd[2]->setCaption(strMsg(57));
        KVX_WIN::RefrescarBordesControles(*this);
    });
}

void F_KVO_FTP::Form_QueryUnload(int32_t& cancel, int32_t unloadMode) {
    // An Unload from the code itself goes through; the checks below concern closing by the user or
    // the system.
    if (unloadMode == ui::vbFormCode) return;
    // Refuses to close during a transfer (state 1) or an integrity check (state 2), whose objects
    // are still calling back into this window, and also while the exit button is disabled.
    if (m_intEstadoProceso == 1 || m_intEstadoProceso == 2 || !m_cmdSalir->Enabled()) cancel = 1;
}

void F_KVO_FTP::Form_Unload(int32_t&) {
    // Stops the blinking so no tick reaches a window that is closing.
    platform::silently([&] { m_timEjecucion->setEnabled(false); });
    objGesActualiz = nullptr;
}

// Brings the whole window into line with m_intPaso; callers change the number first and then call
// this. It is also what enables the buttons again after a process, since MostrarEstado disables
// them.
void F_KVO_FTP::EstablecerEstado() {
    platform::Operation op("EstablecerEstado");
    op.step([&] {
        m_lblPaso->setCaption(std::to_string(m_intPaso) + "/3");
        for (int32_t paso = 1; paso <= 3; ++paso) {
            m_frmPaso[paso]->setVisible(paso == m_intPaso);
            // Pages 2 and 3 take their place, size and colour from page 1, so the three look like
            // one changing page.
            m_frmPaso[paso]->Move(0, m_frmPaso[1]->Top(), Width(), m_frmPaso[1]->Height());
            m_frmPaso[paso]->setBackColor(m_frmPaso[1]->BackColor());
        }
        m_cmdSalir->setEnabled(true);
        m_cmdSalir->setCaption(strMsg(53));
    });
    op.step([&] {
        switch (m_intPaso) {
            case 1:
                // Going back to step 1 drops the temporary files and the chosen update, so the
                // next search starts over.
                BorrarTemporales();
                m_cmd[0]->setCaption(strMsg(31));
                m_cmd[0]->setEnabled(false);
                m_cmd[1]->setCaption(strMsg(32));
                m_cmd[1]->setEnabled(true);
                m_cmd[2]->setEnabled(true);
                m_objActualizacion.reset();
                break;
            case 2:
                m_cmd[0]->setCaption(strMsg(31));
                m_cmd[0]->setEnabled(true);
                m_cmd[1]->setCaption(strMsg(32));
                m_cmd[1]->setEnabled(true);
                break;
            case 3: {
                // Step 3 needs m_objActualizacion to be set: the details below are read straight
                // from it.
                const std::string programa = strFicheroMemorizado();
                m_objListView->Clear();
                // Adds a line with an empty first column, the label and the value. A non-empty tag
                // is the folder that a double click on the line opens.
                auto fila = [&](int32_t p_lngCodigo, const std::string& p_strValor, bool p_booBold,
                                const std::string& p_strTag) {
                    platform::Collection c;
                    c.Add(std::string());
                    c.Add(strMsg(p_lngCodigo));
                    c.Add(p_strValor);
                    m_objListView->booAgregarFila(c, "", "", p_booBold, p_strTag, false, -1);
                };
                const clsActualizacion& a = *m_objActualizacion;
                fila(34, std::to_string(a.lngAppMajor) + "." + std::to_string(a.lngAppMinor), false,
                     "");
                fila(35, a.strDate, false, "");
                fila(36, KVX_FIC::strExtraerNombreFichero(programa), true, "");
                const std::string carpeta = KVX_FIC::strExtraerRuta(programa, false);
                // The one line with a tag, so the one that lvDetalles_DblClick reacts to.
                fila(37, carpeta, false, carpeta);
                fila(38, platform::formatNumber(a.lngSize, "###,###,###,##0") + " Bytes", false,
                     "");
                fila(39, a.strControl, false, "");
                m_cmd[0]->setCaption(strMsg(31));
                m_cmd[0]->setEnabled(true);
                // The forward button takes message 33 here instead of 32, because on this step it
                // starts the installation.
                m_cmd[1]->setCaption(strMsg(33));
                m_cmd[1]->setEnabled(true);
                break;
            }
            default:
                break;
        }
    });
    // Clearing comes last and leaves the buttons as they were just set; it hides the status line
    // and stops the animation.
    op.step([&] { MostrarEstado({}, false, true); });
}

// Shows, animates or clears the status line. Clearing wins over animating. Showing a text disables
// the three step buttons, and clearing does not enable them again: that is left to
// EstablecerEstado.
void F_KVO_FTP::MostrarEstado(const std::string& p_strTexto, bool p_booAnimar, bool p_booLimpiar) {
    platform::silently([&] {
        if (p_booLimpiar) {
            m_lblStatus->setCaption({});
            m_lblStatus->setVisible(false);
        } else {
            m_lblStatus->setCaption(p_strTexto);
            m_lblStatus->setVisible(true);
            for (ui::CommandButton* b : m_cmd) b->setEnabled(false);
        }
        if (p_booLimpiar || !p_booAnimar) {
            m_timEjecucion->setEnabled(false);
            m_imgNet->setVisible(false);
        } else {
            // The exit button is left out of the disabling above and gets message 40, since during
            // an animated process it asks for cancellation instead of closing.
            m_cmdSalir->setCaption(strMsg(40));
            // Progress reports arrive often; restarting the timer and showing the icon at each one
            // would spoil the blinking, so both happen only when it is stopped.
            if (!m_timEjecucion->Enabled()) {
                m_imgNet->setVisible(true);
                m_timEjecucion->setEnabled(true);
            }
        }
        m_lblStatus->Refresh();
        // Handles pending events for a moment, so the new text is painted and a click on the exit
        // button can get through during a long process.
        ui::sleepProcessingEvents(5);
    });
}

void F_KVO_FTP::Temporizador() {
    platform::silently([&] {
        m_imgNet->setVisible(!m_imgNet->Visible());
        m_imgNet->Refresh();
        ui::sleepProcessingEvents(2);
    });
}

// Receives the progress reports of the running process. In state 1 the values come by key, from
// the transfer; in state 2 the first item is the progress of the integrity check. Reports in other
// states are ignored.
void F_KVO_FTP::ControlProceso(platform::Collection& p_colParametros) {
    platform::silently([&] {
        if (m_intEstadoProceso == 1) {
            const int32_t estado = p_colParametros.Item("ESTADO").toLong();
            const double bytes = p_colParametros.Item("BYTES_LEIDOS").toDouble();
            std::string t;
            switch (estado) {
                case 1:
                    t = strMsg(41) + " ...";
                    break;
                case 2:
                    t = strMsg(42) + " ...";
                    break;
                case 3:
                    t = strMsg(43) + " ...";
                    break;
                case 5:
                    t = strMsg(46) + " ...";
                    break;
                case 4:
                    // State 4 covers the transfer itself: until the first bytes arrive it shows
                    // message 45, then the amount received.
                    if (bytes <= 0) {
                        t = strMsg(45) + " ...";
                    } else {
                        // Bytes are divided by 1024 twice: 3145728 read of 10485760 shows "3.00 /
                        // 10.00 Mb". With no expected size the second figure is left out.
                        t = strMsg(44) + " ... " +
                            platform::formatNumber(bytes / 1024 / 1024, "###,###,##0.00");
                        if (m_lngTamanoEsperado > 0)
                            t += " / " + platform::formatNumber(
                                             static_cast<double>(m_lngTamanoEsperado) / 1024 / 1024,
                                             "###,###,##0.00");
                        t += " Mb";
                    }
                    break;
                // An unknown state is shown by its number, so it does not pass unnoticed.
                default:
                    t = "Proceso en Estado '" + std::to_string(estado) + "'.";
                    break;
            }
            MostrarEstado(t, true, false);
        } else if (m_intEstadoProceso == 2) {
            // Lets one report in 16 through. At 64 KiB each that is an update per MiB, which
            // matters because every update spends time processing events.
            if (++m_lngContadorIntegridad < kInformesIntegridad) return;
            m_lngContadorIntegridad = 0;
            // Not animated, so this also stops the timer and hides the icon left from the
            // transfer.
            MostrarEstado(strMsg(21) + " ... " + p_colParametros.Item(1).toString(), false, false);
        }
    });
}

// Button 0 goes back a step, 1 does the work of the current step, and 2 leaves the wizard for a
// backup copy.
void F_KVO_FTP::cmd_Click(int32_t p_intIndex) {
    Manejador("cmd_Click", [&] {
        switch (p_intIndex) {
            case 0:
                if (m_intPaso > 1) {
                    --m_intPaso;
                    EstablecerEstado();
                }
                break;
            case 1:
                if (m_intPaso == 1) {
                    // The search's two results are not looked at here.
                    bool hay = false;
                    std::string mensaje;
                    ProcesoBusqueda(false, hay, mensaje);
                } else if (m_intPaso == 2) {
                    PasoDescarga();
                } else {
                    PasoInstalacion();
                }
                break;
            case 2:
                // The copy is not made here: the flag records the request, the user is told, and
                // the window closes.
                m_booLanzarCopiaSeguridad = true;
                Informar(strMsg(60));
                Unload();
                break;
            default:
                break;
        }
    });
}

// One button, two meanings. While a process runs it just asks it to stop: the window stays open
// and the process ends when it notices the request. With nothing running (state 0) it closes the
// window.
void F_KVO_FTP::cmdSalir_Click() {
    Manejador("cmdSalir_Click", [&] {
        if (m_intEstadoProceso == 1 && m_objFTP) {
            m_objFTP->Socilitud_CancelarProceso();
        } else if (m_intEstadoProceso == 2 && m_objMD5) {
            m_objMD5->booSolicitudCancelacion = true;
        } else if (m_intEstadoProceso == 0) {
            Unload();
        }
    });
}

void F_KVO_FTP::lvDetalles_DblClick() {
    platform::silently([&] {
        ui::ListItem* fila = m_lvDetalles->SelectedItem();
        // The folder is checked at the moment of the click, as it may have been removed since the
        // list was filled.
        if (fila && !fila->Tag().empty() && KVX_FIC::booExisteCarpeta(fila->Tag()))
            B_API::AbrirCarpeta(0, fila->Tag());
    });
}

}  // namespace bridge
}  // namespace korva
