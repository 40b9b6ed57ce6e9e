/*
 * Builds the main window: creates its menus, reacts to loading, activation and closing, and runs
 * the commands behind the menu entries. Loading applies the screen definition in the current
 * language, the first activation shows the emblem window and may offer an update, and closing is
 * refused while another window is still open. Most commands run inside a platform::Operation or
 * platform::silently and reach the managers through globals(), so these must be filled before the
 * window loads; Form_Unload releases them. The language in m_strIdioma is shared by the
 * definition, the messages and the windows opened from here, which get a copy of it when they are
 * created.
 */
#include "shell/Mdi.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>
#include <vector>

#include "bridge/clsGesActualiz.h"
#include "bridge/clsGesParamApp.h"
#include "common/KVX_FIC.h"
#include "common/KVX_FINI.h"
#include "common/maindesk/clsManejadorControles.h"
#include "desk/B_Utilidades_Comun.h"
#include "desk/DocumentosAdjuntos.h"
#include "desk/FicheroINI.h"
#include "desk/QM480_MAIN.h"
#include "desk/VarGlobal.h"
#include "desk/clsGestorRed.h"
#include "desk/declarants/F_DECLARACION_LISTA.h"
#include "desk/declarants/F_DECLARANTE_LISTA.h"
#include "desk/declarants/clsDeclarante.h"
#include "desk/presentacion/ClsImportador.h"
#include "desk/presentacion/ClsPresentacion.h"
#include "dispatch/clsGesPresentacion.h"
#include "platform/core/date.h"
#include "platform/runtime/runtime_error.h"
#include "platform/fs/folders.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/drawn.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "screens/clsGestorPantallas.h"
#include "shell/F_ATTCON.h"
#include "shell/F_ESCUDO.h"

namespace korva {
// Being inline, this namespace lets the rest of korva write Mdi without the shell qualifier.
inline namespace shell {

namespace ui = platform::ui;
namespace text = platform::text;

namespace {

// The entries whose windows and components come later: they stand in the menus, disabled,
// until their command below is filled in.
const std::vector<const char*> kPendientes = {};
// "&Abrir_" of the declarants menu waits for the declarant list window.
constexpr int32_t kMnuDecAbrir = 1;
// These numbers are the 1-based positions in the kDec array of CrearMenus, where 2 is the
// separator. Reordering that array means changing them too.
constexpr int32_t kMnuDecSalir = 3;

}  // namespace

// --- creation ---

Mdi::Mdi() : ui::MdiForm("MDI") {
    // An error while building the window is held inside this block, so the registration below it
    // still takes place.
    platform::silently([&] {
        setCaption("Oskariko Valdo Konseria - Modelos 110/111 - 2009");
        setWidth(15360);
        setHeight(10800);
        CrearMenus();
    });
    // From here on ventanaPrincipal() gives this window, and the destructor takes the registration
    // back.
    setVentanaPrincipal(this);
}

// The registration is cleared only if it still points here, so destroying an old window leaves a
// newer one registered. The children are destroyed in the body, while the members and the base
// form they may lean on still exist.
Mdi::~Mdi() {
    if (ventanaPrincipal() == this) setVentanaPrincipal(nullptr);
    m_colHijas.clear();
}

// Takes ownership of the form and shows it without blocking. The reference is taken before the
// move because p_frmHija is null afterwards, while the form itself stays at the same address.
void Mdi::MostrarHija(std::unique_ptr<ui::Form> p_frmHija) {
    ui::Form& hija = *p_frmHija;
    m_colHijas.push_back(std::move(p_frmHija));
    hija.Show(ui::vbModeless);
}

// Shared by all entries of CrearMenus. A null parent makes a top-level menu, and the reference
// returned lets the caller attach onClick or use the entry as parent for others.
ui::Menu& Mdi::NuevoMenu(const char* p_strNombre, ui::Menu* p_Padre, const char* p_strCaption,
                         int32_t p_intIndice) {
    auto& m = add<ui::Menu>(p_strNombre, p_intIndice, p_Padre);
    m.setCaption(p_strCaption);
    return m;
}

// A parent entry must be created before its children, since they are given its address. The
// handlers capture this, so they are valid as long as the window lives.
void Mdi::CrearMenus() {
    auto& declarante = NuevoMenu("MnuDeclarante", nullptr, "Declarante_");
    const char* const kDec[] = {"&Abrir_", "-", "&Salir_"};
    // The index is captured by value so that an entry keeps its own number: i = 3 takes kDec[2],
    // "&Salir_", and its click calls MnuDec_Click(3), which closes the window. The separator gets
    // a handler as well, but MnuDec_Click ignores index 2.
    for (int32_t i = 1; i <= 3; ++i)
        NuevoMenu("MnuDec", &declarante, kDec[i - 1], i).onClick = [this, i] { MnuDec_Click(i); };

    auto& util = NuevoMenu("mnuUtil", nullptr, "Utilidades_");
    NuevoMenu("mnuHacerCS", &util, "Hacer Copia de Seguridad_").onClick = [this] {
        mnuHacerCS_Click();
    };
    NuevoMenu("mnuRecuperarCS", &util, "Recuperar Copia de Seguridad_").onClick = [this] {
        mnuRecuperarCS_Click();
    };
    NuevoMenu("mnuImportarIVA", &util, "Importar Declarantes IVA_").onClick = [this] {
        mnuImportarIVA_Click();
    };
    NuevoMenu("mnuImportar190", &util, "Importar Declarantes 190_").onClick = [this] {
        mnuImportar190_Click();
    };
    auto& idioma = NuevoMenu("mnuIdioma", &util, "Idioma_");
    // The two language entries are kept as pointers because MarcarIdioma and CambiarIdioma move
    // the check mark between them later.
    m_mnuIdCas = &NuevoMenu("mnuIdCas", &idioma, "Castellano_");
    m_mnuIdCas->setChecked(true);
    m_mnuIdCas->onClick = [this] { mnuIdCas_Click(); };
    m_mnuIdEus = &NuevoMenu("mnuIdEus", &idioma, "Euskera_");
    m_mnuIdEus->setChecked(false);
    m_mnuIdEus->onClick = [this] { mnuIdEus_Click(); };

    NuevoMenu("MnuImpresion", nullptr, "Impresión/Internet_").onClick = [this] {
        MnuImpresion_Click();
    };

    auto& otras = NuevoMenu("mnuOtrasOpciones", nullptr, "Otras Opciones_");
    NuevoMenu("mnuEscribir", &otras, "Escrito de Rectificación_").onClick = [this] {
        mnuEscribir_Click();
    };
    NuevoMenu("mnuContestacion", &otras, "Contestación a Requerimientos_").onClick = [this] {
        mnuContestacion_Click();
    };
    NuevoMenu("mnuRecurso", &otras, "Recurso de Reposición_").onClick = [this] {
        mnuRecurso_Click();
    };

    auto& ayuda = NuevoMenu("mnuAyuda", nullptr, "Ayuda_");
    NuevoMenu("mnuAyCons", &ayuda, "Atención a consultas_").onClick = [this] { mnuAyCons_Click(); };
    NuevoMenu("mnuSeparador2", &ayuda, "-");
    NuevoMenu("mnuBuscarActualizaciones", &ayuda, "Buscar actualizaciones_").onClick = [this] {
        mnuBuscarActualizaciones_Click();
    };
    NuevoMenu("mnuConfiguracion", &ayuda, "Configuración_").onClick = [this] {
        mnuConfiguracion_Click();
    };

    for (const char* strNombre : kPendientes) control(strNombre).setEnabled(false);
}

// --- properties ---

std::string Mdi::strIdioma() const { return m_strIdioma; }

// Reduces the value to one of two codes: " e " becomes "E", and anything else, an empty text
// included, becomes "C". It passes the language to the dialogs but does not redraw this window, so
// it belongs before loading; CambiarIdioma handles a change on a loaded window.
void Mdi::strIdioma(const std::string& p_strValor) {
    m_strIdioma = text::UCase(text::Trim(p_strValor)) == "E" ? "E" : "C";
    QM480_MAIN::AplicarIdiomaDialogos(m_strIdioma);
}

void Mdi::strMensajeActualizacion(const std::string& p_strValor) {
    m_strMensajeActualizacion = p_strValor;
}

// Together with the message text, this has to be set before PrimeraActivacion runs, since that is
// where both are read.
void Mdi::booNuevaActualizacion(bool p_booValor) { m_booNuevaActualizacion = p_booValor; }

// --- life ---

void Mdi::AplicarDefinicion() {
    // Works with whatever m_strIdioma holds at the time, so the language must be stored before the
    // call.
    platform::required(globals().objGestorPantallas)
        .booInicializarPantalla("MDI", *this, m_strIdioma, false);
}

// The second mark is derived from the first, so exactly one of the two entries is checked whatever
// the language field holds.
void Mdi::MarcarIdioma() {
    m_mnuIdCas->setChecked(m_strIdioma == "C");
    m_mnuIdEus->setChecked(!m_mnuIdCas->Checked());
}

// The definition goes first because the version is added to the caption that it sets. Clearing
// m_booActivado lets a window that is loaded again go through its first activation once more.
void Mdi::Form_Load() {
    platform::Operation op("MDI:Load");
    op.step([&] { AplicarDefinicion(); });
    op.step([&] { B_Utilidades_Comun::PonerVersionTitulo(*this); });
    op.step([&] { MarcarIdioma(); });
    m_booActivado = false;
}

// A window is activated again whenever the user returns to it, but the first-time work is wanted
// once per load. The flag is raised before the work is queued, so a second activation while it is
// still waiting queues nothing.
void Mdi::Form_Activate() {
    if (m_booActivado) return;
    m_booActivado = true;
    // Over the main window once that is on the screen: a platform that activates a window as
    // it shows it would otherwise open the description before the window's first drawing.
    ui::afterDrawn(window(), [this] {
        // The callback runs later, and the window may have been unloaded in the meantime.
        if (isLoaded()) PrimeraActivacion();
    });
}

// Shows the emblem window modally and, once that is closed, asks about a new version if one was
// announced. The nested blocks keep faults apart: if a text cannot be fetched, the emblem still
// opens, and if the emblem fails, the question is still asked.
void Mdi::PrimeraActivacion() {
    platform::silently([&] {
        F_ESCUDO escudo;
        platform::silently([&] {
            // The emblem carries both languages at once, so the texts are fetched with fixed codes
            // and not with m_strIdioma.
            escudo.strTituloCas(QM480_MAIN::ObtenerMensaje("GENERAL", 2, "C").toString());
            escudo.strTituloEus(QM480_MAIN::ObtenerMensaje("GENERAL", 2, "E").toString());
            escudo.strMsgCas1(QM480_MAIN::ObtenerMensaje("GENERAL", 1, "C").toString());
            escudo.strMsgEus1(QM480_MAIN::ObtenerMensaje("GENERAL", 1, "E").toString());
        });
        platform::silently([&] { escudo.Show(ui::vbModal); });
        platform::silently([] { ui::DoEvents(); });
    });
    if (!m_booNuevaActualizacion) return;
    platform::silently([] { ui::DoEvents(); });
    // Starting from No means that a question that could not be shown starts no update.
    int32_t intRespuesta = ui::vbNo;
    platform::silently([&] {
        intRespuesta =
            ui::MsgBox(m_strMensajeActualizacion, ui::vbYesNo | ui::vbQuestion, Caption());
    });
    if (intRespuesta == ui::vbYes) platform::silently([&] { mnuBuscarActualizaciones_Click(); });
}

// Unloaded forms can still be among the children, so their presence alone does not count as an
// open window.
bool Mdi::booHayHijas() const {
    for (const ui::Form* hija : children())
        if (hija->isLoaded()) return true;
    return false;
}

void Mdi::Form_QueryUnload(int32_t& cancel, int32_t) {
    // Refused while a child window is open inside the main window, or a window that it
    // opened stands over it (the print and filing window, a preview): that window comes to
    // the front, so that the user sees what is still open.
    platform::silently([&] {
        // The first match is kept: a loaded child is preferred, and the owned windows matter only
        // when no child is loaded.
        ui::Form* abierta = nullptr;
        for (ui::Form* hija : children())
            if (!abierta && hija->isLoaded()) abierta = hija;
        for (ui::Form* propia : ownedForms())
            if (!abierta && propia->Visible()) abierta = propia;
        if (!abierta) return;
        // Set before the attempt to bring the window forward, which has its own block, so closing
        // stays refused even if that attempt fails.
        cancel = 1;
        platform::silently([&] {
            abierta->Show();
            // A child inside the main window is wrapped in a QMdiSubWindow, which the MDI area has
            // to activate. A window standing on its own has no such parent and is activated
            // directly.
            if (auto* sub = qobject_cast<QMdiSubWindow*>(abierta->window()->parentWidget()))
                static_cast<QMdiArea*>(clientArea())->setActiveSubWindow(sub);
            else
                abierta->window()->activateWindow();
        });
    });
}

void Mdi::Form_Unload(int32_t&) {
    // The user manager is not released here: it lives until the program ends.
    platform::silently([] { QM480_MAIN::LiberarObjetosGlobales(); });
}

// --- the lists of declarants and returns ---

void Mdi::ListaDeclarantes(const platform::CollectionPtr& p_colDeclarante, bool& p_booSeleccionar) {
    // Opens the declarant list for the given declarant, whose collection must already hold an item
    // "NIF". The selection flag is copied into the form and is not written back to the caller.
    platform::Operation op("Lista declarantes");
    op.step([&] {
        platform::required(globals().objGestorRed);
        globals().objGestorRed->Desbloquear("DECLARANTE", "");
    });
    // Made outside the steps because several of them fill it. All its data has to be in place
    // before the last step, which hands the form over and shows it; frm is null after that.
    auto frm = std::make_unique<F_DECLARANTE_LISTA>();
    op.step([&] { frm->colDatos->Add(p_colDeclarante, "DECLARANTE"); });
    op.step([&] { frm->strIdioma = m_strIdioma; });
    op.step([&] { frm->strNif = p_colDeclarante->Item("NIF").toString(); });
    op.step([&] { frm->booSeleccionar = p_booSeleccionar; });
    op.step([&] { MostrarHija(std::move(frm)); });
}

// Opens the list of returns of one declarant. The form finds its input in colDatos under the keys
// "DECLARANTE" and "DEC110", so these names must match what the form reads.
void Mdi::ListaDeclaraciones(const platform::CollectionPtr& p_colDeclarante,
                             const platform::CollectionPtr& p_colDeclaracion) {
    platform::Operation op("Lista Declaraciones");
    auto frm = std::make_unique<F_DECLARACION_LISTA>();
    op.step([&] {
        frm->colDatos->Add(p_colDeclarante, "DECLARANTE");
        frm->colDatos->Add(p_colDeclaracion, "DEC110");
    });
    op.step([&] { frm->strIdioma = m_strIdioma; });
    op.step([&] { MostrarHija(std::move(frm)); });
}

// --- commands under exclusive access ---

bool Mdi::booEjecutarEnExclusiva(const std::string& p_strTitulo,
                                 const std::function<void(platform::Operation&)>& p_Pasos) {
    // Runs p_Pasos between gaining exclusive access and going back to shared access. The caller's
    // steps receive this same operation, so their faults are reported under its title.
    platform::Operation op(p_strTitulo);
    bool booConcedido = false;
    op.step([&] {
        platform::required(globals().objGestorRed);
        booConcedido = globals().objGestorRed->booConectarAccesoExclusivo();
    });
    // A fault while asking for access is told apart from a refusal: here the operation has already
    // failed, so the message about refused access is not shown on top.
    if (!op.ok()) return false;
    if (!booConcedido) {
        // The user manager went back to shared access by itself.
        ui::MsgBox(QM480_MAIN::ObtenerMensaje("PAN", 6, m_strIdioma).toString(), ui::vbInformation,
                   Caption());
        return false;
    }
    // Running the caller's work as a step keeps a fault in it from skipping the return to shared
    // access on the next line.
    op.step([&] { p_Pasos(op); });
    platform::silently([] { globals().objGestorRed->booConectarAccesoCompartido(); });
    // True means that access was granted and the steps were started, not that they succeeded.
    return true;
}

// Prepares the filing manager, shows its selection window under exclusive access, and then
// refreshes the open lists of returns. The result is ignored because a refusal has already been
// told to the user.
void Mdi::MnuImpresion_Click() {
    booEjecutarEnExclusiva("Menu Impresión/Internet", [this](platform::Operation& op) {
        // The filing manager shows its selection window until the user closes it; the
        // presentation object carries out the runs that the window starts.
        op.step([&] {
            // The manager keeps a plain pointer to presentacion, so presentacion is declared
            // first: locals are destroyed in reverse order, and it outlives the manager.
            VarGlobal& g = globals();
            ClsPresentacion presentacion;
            presentacion.strIdioma = strIdioma();
            clsGesPresentacion gestor;
            gestor.strIdioma = strIdioma();
            // The data database lies in the working folder, while the one passed to
            // booCargarConfiguracion below comes from the program folder.
            gestor.strBD = KVX_FIC::strComponerRuta(g.strCarpetaTrabajo, "QM480W08.MDB");
            gestor.strCaption = QM480_MAIN::ObtenerMensaje("PAN", 20, strIdioma()).toString();
            gestor.strConsulta = "LST03";
            // With no settings file known, the manager's own value is left as it is.
            if (!g.strFicheroINI.empty()) gestor.strFicConfiguracion = g.strFicheroINI;
            gestor.booExclusivo = false;
            gestor.booHabilitarFormaPago = true;
            gestor.objPresentacion = &presentacion;
            if (gestor.booCargarConfiguracion(
                    KVX_FIC::strComponerRuta(platform::fs::programFolder(), "QM480R08.MDB"))) {
                // No other command of this window may start while the selection is open.
                platform::silently([&] { setEnabled(false); });
                MostrarSeleccion(gestor);
                platform::silently([&] { setEnabled(true); });
                // Comes after enabling, since a disabled window does not take the keyboard focus.
                platform::silently([&] { SetFocus(); });
            }
            // Called whether or not the configuration could be loaded, so both paths end with the
            // manager closed.
            gestor.Cerrar();
        });
        // The runs may have recorded returns as printed or filed: the open return lists
        // show it.
        op.step([&] { ActualizarListasDeclaraciones(); });
    });
}

// The children are of mixed types; the cast picks out the lists of returns, and unloaded ones are
// passed over because they show nothing to refresh.
void Mdi::ActualizarListasDeclaraciones() {
    for (ui::Form* hija : children())
        if (auto* lista = dynamic_cast<F_DECLARACION_LISTA*>(hija); lista && lista->isLoaded())
            lista->ActualizarLista();
}

// Refreshes the declarant lists and then the lists of returns, for changes that can touch both.
void Mdi::ActualizarListas() {
    for (ui::Form* hija : children())
        if (auto* lista = dynamic_cast<F_DECLARANTE_LISTA*>(hija); lista && lista->isLoaded())
            lista->ActualizarLista();
    ActualizarListasDeclaraciones();
}

void Mdi::MostrarSeleccion(clsGesPresentacion& p_gestor) { p_gestor.booMostrarPantallaSeleccion(); }

// --- other commands ---

Mdi::ProgramaIVA Mdi::ElegirProgramaIVA(const std::string& p_strClaveRL08,
                                        const std::string& p_strClaveRL07V2, int32_t p_intAnio) {
    // Decides from the two settings first and from the year only when both are empty. If both are
    // filled, RL08 wins. With neither, 2008 gives RL07V2 with QM610W07V2.mdb, while 2009 or
    // another year gives RL08 with QM610W08.MDB.
    const ProgramaIVA kRL08{"RL08", "QM610W08.MDB"};
    const ProgramaIVA kRL07V2{"RL07V2", "QM610W07V2.mdb"};
    if (!p_strClaveRL08.empty()) return kRL08;
    if (!p_strClaveRL07V2.empty()) return kRL07V2;
    if (p_intAnio == 2008) return kRL07V2;
    return kRL08;
}

Mdi::ProgramaIVA Mdi::ProgramaIVAInstalado() {
    // Both keys are read with an empty default, so a missing key counts as not installed in
    // ElegirProgramaIVA. The current year is passed in as an argument, which leaves the choice
    // itself independent of the clock.
    const std::string strKVO = KVX_FIC::strFicheroKVOINI();
    const char* const kSeccion = "PROGRAMAS DE AYUDA";
    return ElegirProgramaIVA(KVX_FINI::strLeerClaveINI(strKVO, kSeccion, "RL08", ""),
                             KVX_FINI::strLeerClaveINI(strKVO, kSeccion, "RL07V2", ""),
                             platform::now().year());
}

namespace {

// Imports declarants from one of the authority's sibling programs and tells when they were
// saved.
void ImportarDeclarantes(const std::string& p_strTitulo, const std::string& p_strIdioma,
                         const std::string& p_strTipo, const std::string& p_strCodigoPrograma,
                         const std::string& p_strBaseDatos, const std::string& p_strConexion,
                         const std::string& p_strConsulta, int32_t p_lngMensajeExito,
                         const std::string& p_strCaption) {
    // Both import commands end here and differ in their arguments: source program, database,
    // connection name, query and the number of the success message.
    platform::Operation op(p_strTitulo);
    op.step([&] {
        // Declared before the importer, which holds its address, so that it is destroyed after it.
        clsDeclarante declarante;
        ClsImportador importador;
        importador.objDeclarante = &declarante;
        importador.strIdioma = p_strIdioma;
        importador.strBaseDestino =
            KVX_FIC::strComponerRuta(globals().strCarpetaTrabajo, "QM480W08.MDB");
        importador.strTipo = p_strTipo;
        importador.strCodigoPrograma = p_strCodigoPrograma;
        importador.strNombreBaseDatosAnterior = p_strBaseDatos;
        importador.colConexionImportacion->Add(platform::Variant(p_strConexion));
        importador.strConsultaRecuperacion = p_strConsulta;
        platform::Collection datos;
        // The conditions run from left to right and stop at the first that fails. Nothing is
        // loaded when the retrieval fails or finds nobody, and the success message appears only
        // after the load reports success.
        if (importador.booRecuperarDeclarantes(datos) && datos.Count() > 0 &&
            importador.booCargadeTablas(datos))
            ui::MsgBox(
                QM480_MAIN::ObtenerMensaje("IMPORTAR", p_lngMensajeExito, p_strIdioma).toString(),
                ui::vbInformation, p_strCaption);
    });
}

}  // namespace

void Mdi::mnuImportarIVA_Click() {
    platform::Operation op("Importar Decalarantes IVA");
    ProgramaIVA programa;
    op.step([&] { programa = ProgramaIVAInstalado(); });
    // Without a known source program there is nothing to import from, so the command ends before
    // the importer gets empty names.
    if (!op.ok()) return;
    ImportarDeclarantes("Importar Decalarantes IVA", strIdioma(), "IVA", programa.strCodigoPrograma,
                        programa.strBaseDatos, "IMPORTAR_TIVA_001",
                        "SELECT NIF, NOMBRE FROM PERSONAS ORDER BY NOMBRE", 8, Caption());
}

// The source program is fixed here, unlike in the IVA import. The subquery limits the people
// offered to those whose NIF also stands in RETENEDOR.
void Mdi::mnuImportar190_Click() {
    ImportarDeclarantes("Importar Declarantes 190", strIdioma(), "190", "RP08", "QM520W08.MDB",
                        "IMPORTAR_T190_001",
                        "SELECT NIF,NOMBRE FROM PERSONAS WHERE NIF IN (SELECT NIF FROM RETENEDOR) "
                        "ORDER BY NOMBRE",
                        9, Caption());
}

void Mdi::mnuBuscarActualizaciones_Click() {
    // Filled in by GestionarActualizaciones through references. Starting from false means that a
    // check that fails before setting them leads to neither a backup nor a close.
    bool booTerminar = false, booCopia = false;
    platform::Operation op("Buscar actualizaciones");
    op.step([&] {
        const VarGlobal& g = globals();
        const B_Utilidades_Comun::VersionPrograma version = B_Utilidades_Comun::versionPrograma();
        clsGesActualiz actualizaciones;
        actualizaciones.GestionarActualizaciones(
            version.Revision >= 1, m_strIdioma, g.strFicheroINI, version.Major, version.Minor,
            version.Revision, g.strCarpetaTrabajo, booTerminar, booCopia);
    });
    // The backup has to come before closing, because unloading the window releases the global
    // objects. Closing goes through the same path as the menu entry, so an open child window can
    // still refuse it.
    if (booCopia) mnuHacerCS_Click();
    if (booTerminar) MnuDec_Click(kMnuDecSalir);
}

// The data database is taken from the working folder, but QM480N08.MDB and Korvadesk from the
// program folder, so the two folders must not be swapped.
void Mdi::mnuConfiguracion_Click() {
    platform::Operation op("Configuración");
    op.step([&] {
        const VarGlobal& g = globals();
        const B_Utilidades_Comun::VersionPrograma version = B_Utilidades_Comun::versionPrograma();
        const std::string carpetaPrograma = platform::fs::programFolder();
        clsGesParamApp parametros;
        parametros.Gestionar(m_strIdioma, g.strFicheroINI,
                             KVX_FIC::strComponerRuta(g.strCarpetaTrabajo, "QM480W08.MDB"),
                             KVX_FIC::strComponerRuta(carpetaPrograma, "QM480N08.MDB"),
                             KVX_FIC::strComponerRuta(carpetaPrograma, "Korvadesk"), version.Major,
                             version.Minor, version.Revision);
    });
}

void Mdi::mnuContestacion_Click() {
    DocumentosAdjuntos::Mostrar(DocumentosAdjuntos::tipoRequerimiento, m_strIdioma,
                                "mnuContestacion");
}

void Mdi::mnuEscribir_Click() {
    DocumentosAdjuntos::Mostrar(DocumentosAdjuntos::tipoRectificacion, m_strIdioma, "mnuEscrito");
}

void Mdi::mnuRecurso_Click() {
    DocumentosAdjuntos::Mostrar(DocumentosAdjuntos::tipoRecurso, m_strIdioma, "mnuRecurso");
}

void Mdi::mnuAyCons_Click() {
    platform::silently([&] {
        F_ATTCON contacto;
        // The language goes in before Show, because a modal Show does not return until the window
        // is closed.
        contacto.strIdioma(m_strIdioma);
        contacto.Show(ui::vbModal);
    });
}

// Serves the entries of the declarants menu and is also called by the update command to end the
// program. An index other than the two constants, such as the separator's 2, does nothing.
void Mdi::MnuDec_Click(int32_t p_intIndice) {
    platform::silently([&] {
        if (p_intIndice == kMnuDecAbrir) {
            // A new, empty declarant: the list opens without selecting one.
            auto colDeclarante = platform::Collection::make();
            clsDeclarante objDeclarante;
            // Has to run before the list is opened, since ListaDeclarantes reads the item "NIF"
            // from this collection.
            objDeclarante.booNuevo(*colDeclarante);
            bool booSeleccionar = false;
            ListaDeclarantes(colDeclarante, booSeleccionar);
        } else if (p_intIndice == kMnuDecSalir) {
            // As the close box: refused while a child window is open.
            window()->close();
        }
    });
}

// --- the language ---

void Mdi::mnuIdCas_Click() { CambiarIdioma("C"); }

void Mdi::mnuIdEus_Click() { CambiarIdioma("E"); }

// Switches a loaded window to another language. The callers pass exactly "C" or "E", as the value
// is stored without the clean-up that the strIdioma setter does. Child windows already open keep
// the language they were given.
void Mdi::CambiarIdioma(const std::string& p_strIdioma) {
    platform::silently([&] {
        // The marks are set even when the language stays the same, so a click on the entry already
        // in use leaves it checked.
        m_mnuIdCas->setChecked(p_strIdioma == "C");
        m_mnuIdEus->setChecked(p_strIdioma == "E");
    });
    // Choosing the current language again skips the redrawing, but the setting below is still
    // written.
    if (m_strIdioma != p_strIdioma) {
        // Stored before AplicarDefinicion, which reads the language from this field.
        m_strIdioma = p_strIdioma;
        QM480_MAIN::AplicarIdiomaDialogos(m_strIdioma);
        // The version goes onto a caption of the definition only: appended to the caption
        // that already carries it, it would stand there twice.
        if (platform::silently([&] { AplicarDefinicion(); }))
            platform::silently([&] { B_Utilidades_Comun::PonerVersionTitulo(*this); });
    }
    // Kept in a block of its own, so a settings file that cannot be written does not undo the
    // change on the screen.
    platform::silently([&] {
        B_Utilidades_Comun::EscribirClaveINI(maindesk::strFicheroINIPrograma(),
                                             FicheroINI::kSeccionOpciones, FicheroINI::kClaveIdioma,
                                             m_strIdioma);
    });
}

}  // namespace shell
}  // namespace korva
