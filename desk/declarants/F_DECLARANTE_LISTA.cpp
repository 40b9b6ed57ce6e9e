/*
 * Shows the declarants in a list and starts every command on the selected one. Cmd_Click is the
 * centre: it takes the selected tax id, loads and locks the record for changing, deleting or
 * opening returns, runs the command and then releases the lock unless something still needs it.
 * Changing a tax id asks for exclusive access instead of a record lock. The editing window is
 * modeless and waited for in an event loop, so further commands can start inside that wait;
 * m_intPantallasAbiertas and booActivo decide who may unlock. Commands that change data reload the
 * list and then position it.
 */
#include "desk/declarants/F_DECLARANTE_LISTA.h"

#include <QMenuBar>

#include "catalog/clsgestorObjetos.h"
#include "desk/IVentanaPrincipal.h"
#include "desk/QM480_MAIN.h"
#include "desk/VarGlobal.h"
#include "desk/clsGestorRed.h"
#include "desk/declarants/F_DECLARANTE.h"
#include "desk/declarants/F_NIF.h"
#include "desk/declarants/clsDeclaracion.h"
#include "desk/declarants/clsDeclarante.h"
#include "desk/declarants/clsModNifPrivada.h"
#include "desk/list/ctrlLista.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "screens/centrado.h"
#include "screens/clsGestorPantallas.h"
#include "store/clsInterfazAlmacDAO36.h"

namespace korva {
inline namespace desk {

namespace ui = platform::ui;
using platform::Collection;
using platform::CollectionPtr;

namespace {

// The object and the lock of a declarant in the user manager's lock table.
constexpr const char* kObjetoDeclarante = "DECLARANTE";

// Titles of the boxes that show a run-time failure.
constexpr const char* kTituloCarga = "Carga Formulario";
constexpr const char* kTituloResize = "Carga...";
constexpr const char* kTituloComandos = "Lista de declarantes";
constexpr const char* kTituloAdjuntos = "mnuDAdjuntos";

// The commands, by index of Cmd.
enum Comando : int32_t {
    // These numbers are also the positions in m_Cmd and kCaptionComando and the order of the
    // buttons from left to right, so all of them have to change together.
    kNuevo = 0,
    kModificar = 1,
    kBorrar = 2,
    kDeclaraciones = 3,
    kSalir = 4,
    kModificarNif = 5,
    kOtrasOpciones = 6,
};

// Built-in captions of the buttons; the screen definitions replace them at load.
constexpr const char* kCaptionComando[7] = {"&Nuevo_",         "&Modificar_", "&Borrar_",
                                            "&Declaraciones_", "&Salir_",     "Modificar &NIF _",
                                            "&Otras Opciones_"};

// Layout, in twips: the frame holds the title, the list and a row of buttons under it.
constexpr double kAnchoBoton = 1035;
constexpr double kAltoBoton = 375;
constexpr double kSeparacionBotones = 45;
constexpr double kMargen = 120;
constexpr double kAltoTitulo = 315;
constexpr double kAnchoLista = 7215;
constexpr double kAltoLista = 4170;
constexpr int32_t kFilasPagina = 18;
// The list control's height beyond its list: the row of its own buttons above the list, the
// page bar under it and the 30 twips between them.
constexpr double kAltoControlLista = kAltoLista + 315 + 390 + 30;

// The user manager, or none when the program runs without one.
clsGestorRed* GestorRed() { return globals().objGestorRed.get(); }

}  // namespace

F_DECLARANTE_LISTA::F_DECLARANTE_LISTA()
    : Form("F_DECLARANTE_LISTA", ui::FormOptions{true, ui::vbSizable}),
      colDatos(Collection::make()),
      objDeclarante(std::make_unique<clsDeclarante>()),
      objDeclaracion(std::make_unique<clsDeclaracion>()) {
    setCaption("Lista de Declarantes_");
    // The row of buttons sets the width: 7 * 1035 + 6 * 45 = 7515, which gives a frame of 7755 and
    // a window of 8355.
    const double dblAnchoBotones = 7 * kAnchoBoton + 6 * kSeparacionBotones;
    const double dblAnchoMarco = dblAnchoBotones + 2 * kMargen;
    // The heights add up downwards: the list starts at 120 + 315 + 120 = 555, the buttons at 555 +
    // 4905 + 120 = 5580, and the frame is 5580 + 375 + 120 = 6075 high.
    const double dblTopLista = kMargen + kAltoTitulo + kMargen;
    const double dblTopBotones = dblTopLista + kAltoControlLista + kMargen;
    const double dblAltoMarco = dblTopBotones + kAltoBoton + kMargen;
    setWidth(dblAnchoMarco + 600);
    setHeight(dblAltoMarco + 1200);

    m_imgEscudo = &add<ui::Image>("imgEscudo");
    m_imgEscudo->Move(90, 60, 480, 480);
    m_Fra = &add<ui::Frame>("Fra", 0);
    m_Fra->Move(300, 600, dblAnchoMarco, dblAltoMarco);

    m_lblTitulo = &add<ui::Label>("lblTitulo", 0, m_Fra);
    m_lblTitulo->Move(kMargen, kMargen, dblAnchoBotones, kAltoTitulo);
    m_lblTitulo->setAlignment(ui::vbCenter);
    m_lblTitulo->setFontBold(true);
    m_lblTitulo->setCaption("Lista de Declarantes_");

    m_grdDeclarantes = &add<ctrlLista>("grdDeclarantes", -1, m_Fra);
    // Centres the list over the buttons: 120 + (7515 - 7215) / 2 = 270 from the left.
    m_grdDeclarantes->Move(kMargen + (dblAnchoBotones - kAnchoLista) / 2, dblTopLista, kAnchoLista,
                           kAltoControlLista);
    // The design properties stored with the window.
    Collection colPropiedades;
    // Cast to whole numbers, so that the sizes are stored with the same type as the row count.
    colPropiedades.Add(static_cast<int32_t>(kAnchoLista), "WidthLista");
    colPropiedades.Add(static_cast<int32_t>(kAltoLista), "HeightLista");
    colPropiedades.Add(kFilasPagina, "FilasPagina");
    m_grdDeclarantes->LeerPropiedades(colPropiedades);
    m_grdDeclarantes->onDblClick = [this] { grdDeclarantes_DblClick(); };
    m_grdDeclarantes->onBeforePrint = [this] { grdDeclarantes_BeforePrint(); };

    for (int32_t i = 0; i < 7; ++i) {
        m_Cmd[i] = &add<ui::CommandButton>("Cmd", i, m_Fra);
        // Each button starts 1080 twips after the one before: the first at 120, the seventh at
        // 6600, ending at 7635 and leaving the same 120 margin on the right.
        m_Cmd[i]->Move(kMargen + i * (kAnchoBoton + kSeparacionBotones), dblTopBotones, kAnchoBoton,
                       kAltoBoton);
        m_Cmd[i]->setCaption(kCaptionComando[i]);
        m_Cmd[i]->onClick = [this, i] { Cmd_Click(i); };
    }
    // Escape closes the window through the same path as the exit button.
    m_Cmd[kSalir]->setCancel(true);

    m_mnuOtrasOpciones = &add<ui::Menu>("mnuOtrasOpciones");
    m_mnuOtrasOpciones->setCaption("&Otras Opciones");
    m_mnuOtrasOpciones->setVisible(false);
    // The menu of other options only pops up: the window shows no menu bar.
    menuBar()->hide();
    for (int32_t i = 1; i <= 3; ++i) {
        // The menu items are numbered from 1 and the array from 0, hence the i - 1; the handler
        // receives the number from 1 to 3.
        m_mnuDAdjuntos[i - 1] = &add<ui::Menu>("mnuDAdjuntos", i, m_mnuOtrasOpciones);
        m_mnuDAdjuntos[i - 1]->onClick = [this, i] { mnuDAdjuntos_Click(i); };
    }
}

F_DECLARANTE_LISTA::~F_DECLARANTE_LISTA() = default;

std::string F_DECLARANTE_LISTA::strMensaje(const std::string& p_strObjeto,
                                           int32_t p_lngCodigo) const {
    return QM480_MAIN::ObtenerMensaje(p_strObjeto, p_lngCodigo, strIdioma).toString();
}

// Read from the label each time, so message boxes and printouts carry the caption that the screen
// definitions put there.
std::string F_DECLARANTE_LISTA::strTitulo() const { return m_lblTitulo->Caption(); }

// Prepares the list before loading it: connections, language, layout, dependent buttons and sort
// order are all set by the time CargarDatos runs.
void F_DECLARANTE_LISTA::Form_Load() {
    platform::Operation op(kTituloCarga);
    op.step([&] {
        platform::required(globals().objGestorPantallas)
            .booInicializarPantalla(kPantalla, *this, strIdioma, false);
    });
    booActivo = true;
    ctrlLista& grd = *m_grdDeclarantes;
    op.step([&] { grd.BDRead(globals().objBDLectura->Dtb); });
    op.step([&] { grd.BDWrite(globals().objBDEscritura->Dtb); });
    op.step([&] { grd.objFormulario(this); });
    op.step([&] { grd.Idioma(strIdioma); });
    op.step([&] { grd.ConfigurarLista(kLista); });
    op.step([&] {
        // These are the commands that need a selected declarant; new and exit are left out because
        // they work on an empty list too.
        for (int16_t intIndex :
             {kModificar, kBorrar, kModificarNif, kDeclaraciones, kOtrasOpciones})
            grd.AddControlDependiente("CMD", intIndex);
    });
    // The list's sort order is kept in the program's settings file.
    op.step([&] { grd.FicheroINI(globals().strFicheroINI); });
    // Sorted by name, ascending, before the first load.
    op.step([&] { grd.booEstablecerOrden(kCampoNombre, nullptr, "ASC"); });
    op.step([&] { grd.CargarDatos(true, true); });
    // The list is not positioned here: Form_Activate does it once, when the window is first
    // activated.
    booPosicionPendiente = true;
}

void F_DECLARANTE_LISTA::Form_Activate() {
    platform::silently([] { ui::DoEvents(); });
    // The data database may have been connected again since the list was loaded (a return
    // list's change of period does so): the list moves to the new connection and reloads,
    // keeping its selected record.
    platform::silently([&] {
        const auto& bd = globals().objBDEscritura;
        // The usual case is that the list already uses the open connection, and then nothing is
        // reloaded.
        if (!bd || !bd->Dtb || bd->Dtb == m_grdDeclarantes->BDWrite()) return;
        ActualizarLista();
    });
    platform::silently(
        [&] { m_grdDeclarantes->strNumRegistros(platform::text::Trim(strMensaje("PAN", 53))); });
    if (!booPosicionPendiente) return;
    // Cleared before booSeleccionar is tested, so the initial positioning is considered only at
    // the first activation and never disturbs a later choice of the user.
    booPosicionPendiente = false;
    if (!booSeleccionar) return;
    platform::silently([&] {
        // Gives the events left over from loading time to be handled before the list moves to
        // strNif.
        ui::DoEvents();
        ui::sleepProcessingEvents(100);
        m_grdDeclarantes->Posicionar(colSeleccionNif(strNif));
    });
}

// Reloads the list over the current write connection. The connection is replaced before the
// reload, so that the rows are not read while the list still holds the old one.
void F_DECLARANTE_LISTA::ActualizarLista() {
    platform::silently([&] {
        const auto& bd = globals().objBDEscritura;
        if (bd && bd->Dtb) m_grdDeclarantes->BDWrite(bd->Dtb);
        m_grdDeclarantes->CargarDatos(true, true);
        // The selected element is asked for after the reload, so it reflects what the list holds
        // as selected at that moment.
        m_grdDeclarantes->Posicionar(m_grdDeclarantes->colElementoSeleccionado());
    });
}

void F_DECLARANTE_LISTA::Form_Resize() {
    platform::Operation op(kTituloResize);
    op.step([&] { screens::CentrarMarco(*m_Fra, Width(), Height(), m_Cmd[0]->Height()); });
}

// Cmd_Click reads this flag after a command to learn whether the list was closed in the meantime.
void F_DECLARANTE_LISTA::Form_Unload(int32_t&) { booActivo = false; }

// Builds a selection that names a declarant only by its tax id. It does not move the list; the
// callers hand the result to Posicionar, usually after a reload.
CollectionPtr F_DECLARANTE_LISTA::colSeleccionNif(const std::string& p_strNif) const {
    auto colSeleccion = Collection::make();
    m_grdDeclarantes->InicializarColeccionSeleccion(*colSeleccion);
    m_grdDeclarantes->ModificarCampoElementoSel(*colSeleccion, kCampoNif, p_strNif);
    return colSeleccion;
}

bool F_DECLARANTE_LISTA::booNifSeleccionado(std::string& p_strNif) const {
    // With no rows or no selected element the result is false and p_strNif keeps its value, so
    // callers must test the result before using it.
    if (m_grdDeclarantes->lngNumRegistros() < 1) return false;
    CollectionPtr colElemento = m_grdDeclarantes->colElementoSeleccionado();
    if (!colElemento || colElemento->Count() == 0) return false;
    p_strNif = colElemento->Item(kCampoNif).toString();
    return true;
}

// Confirms that the record can still be loaded and then locks it. The data read here is dropped:
// each command loads the declarant again once the lock is held, so it works on values read under
// the lock.
bool F_DECLARANTE_LISTA::booCargarYBloquear(const std::string& p_strNif) {
    Collection colDeclarante;
    if (!objDeclarante->booBAS_MEM(colDeclarante, p_strNif)) {
        ui::MsgBox(strMensaje("PAN", 9), ui::vbInformation, strTitulo());
        // The row was on display but its record could not be loaded, so the list is read again to
        // match the database.
        m_grdDeclarantes->CargarDatos(true);
        return false;
    }
    clsGestorRed* red = GestorRed();
    // Without a user manager there is nobody to lock against, and the record counts as obtained.
    if (red && !red->booBloquear(kObjetoDeclarante, p_strNif)) {
        ui::MsgBox(strMensaje("PAN", 19), ui::vbInformation, strTitulo());
        return false;
    }
    return true;
}

// Runs one command from start to end: selection, lock, work, unlock. The double click on the list
// comes through here as well, so it meets the same conditions as the button.
void F_DECLARANTE_LISTA::Cmd_Click(int32_t p_intIndex) {
    platform::Operation op(kTituloComandos);
    if (p_intIndex == kSalir) {
        op.step([&] { Unload(); });
        return;
    }
    if (p_intIndex < kNuevo || p_intIndex > kOtrasOpciones) return;
    std::string strNifComando;
    // A new declarant needs no selection, and its tax id stays empty through the rest of the
    // function.
    if (p_intIndex != kNuevo) {
        bool booSeleccion = false;
        op.step([&] { booSeleccion = booNifSeleccionado(strNifComando); });
        if (!booSeleccion) return;
    }
    // The tax id change is absent because CambiarNif obtains exclusive access by itself; the menu
    // of other options only opens here and takes no lock.
    if (p_intIndex == kModificar || p_intIndex == kBorrar || p_intIndex == kDeclaraciones) {
        bool booBloqueado = false;
        op.step([&] { booBloqueado = booCargarYBloquear(strNifComando); });
        // Leaving here skips the unlocking at the end, since this command has obtained nothing.
        if (!booBloqueado) return;
    }
    switch (p_intIndex) {
        case kNuevo:
        case kModificar:
            op.step([&] { NuevoModificar(p_intIndex, strNifComando); });
            break;
        case kBorrar:
            op.step([&] { Borrar(strNifComando); });
            break;
        case kDeclaraciones:
            op.step([&] { Declaraciones(strNifComando); });
            break;
        case kModificarNif:
            // Called without a step because it runs its own operation, in which the return to
            // shared access must follow whatever happened before.
            CambiarNif(strNifComando);
            break;
        case kOtrasOpciones:
            op.step([&] { MostrarMenuOtrasOpciones(); });
            break;
    }
    if (p_intIndex == kDeclaraciones) {
        // The lock stays while the declarant's returns are open.
        op.step([&] { Unload(); });
    } else if (m_intPantallasAbiertas == 0 && booActivo) {
        // A command started while a declarant screen of this window is still open runs inside
        // that screen's wait: its end leaves the locks to the command that opened the screen,
        // whose declarant is still being edited. Once a command inside that wait has opened
        // the returns and unloaded the list, the lock of that declarant must stay.
        op.step([&] {
            if (clsGestorRed* red = GestorRed()) red->Desbloquear(kObjetoDeclarante, "");
        });
    }
}

// Opens the editing window for a new or an existing declarant, waits for it to close and moves the
// list to the saved record.
void F_DECLARANTE_LISTA::NuevoModificar(int32_t p_intIndex, const std::string& p_strNif) {
    auto colDeclarante = Collection::make();
    objDeclarante->booBAS_MEM(*colDeclarante, p_strNif);
    auto frmDeclarante = std::make_unique<F_DECLARANTE>();
    frmDeclarante->strIdioma = strIdioma;
    // Only a change hands the loaded data over. For a new declarant colDatos stays empty, which is
    // how F_DECLARANTE recognises one.
    if (p_intIndex == kModificar) frmDeclarante->colDatos->Add(colDeclarante, "DECLARANTE");
    ++m_intPantallasAbiertas;
    // The destructor lowers the count on every way out, exceptions included. If a second screen is
    // opened while the first waits, the count goes 1, 2 and back to 1, so the inner command does
    // not unlock; the outer one brings it to 0 and does.
    struct Cierre {
        int32_t& n;
        ~Cierre() { --n; }
    } cierre{m_intPantallasAbiertas};
    MostrarDeclarante(*frmDeclarante);
    auto colSeleccion = Collection::make();
    // The window is closed by now, but the object still lives in this function, so its results can
    // be read. The saved tax id is used because a new declarant had none when the command began.
    if (frmDeclarante->colDatosGrabados) {
        const std::string strNifGrabado = frmDeclarante->colDatosGrabados->Item("DECLARANTE")
                                              .toCollection()
                                              ->Item("NIF")
                                              .toString();
        colSeleccion = colSeleccionNif(strNifGrabado);
    }
    // After a cancel the list is neither reloaded nor moved.
    if (frmDeclarante->booAceptar) {
        m_grdDeclarantes->CargarDatos(true, true);
        m_grdDeclarantes->Posicionar(colSeleccion);
    }
}

void F_DECLARANTE_LISTA::MostrarDeclarante(F_DECLARANTE& p_frmDeclarante) {
    p_frmDeclarante.Show(ui::vbModeless);
    // Show returns at once, so this loop keeps the caller here while events go on being handled.
    // It relies on Form_Load having set booActivo; with the flag still false the wait would end
    // immediately.
    ui::waitWhile(p_frmDeclarante.booActivo, 100);
}

void F_DECLARANTE_LISTA::Borrar(const std::string& p_strNif) {
    // Any answer other than yes leaves the record alone; Cmd_Click still releases its lock
    // afterwards.
    if (ui::MsgBox(strMensaje("PAN", 2), ui::vbYesNo + ui::vbQuestion, strMensaje("PAN", 10)) !=
        ui::vbYes)
        return;
    Collection colDeclarante;
    // booEliminar works on a loaded object set and not on a tax id, so the declarant is read again
    // first.
    objDeclarante->booBAS_MEM(colDeclarante, p_strNif);
    objDeclarante->booEliminar(colDeclarante);
    m_grdDeclarantes->CargarDatos(true, true);
    m_grdDeclarantes->Posicionar(m_grdDeclarantes->colElementoSeleccionado());
}

// Hands the main window the declarant together with a new, blank return. Cmd_Click then closes
// this list but keeps the lock.
void F_DECLARANTE_LISTA::Declaraciones(const std::string& p_strNif) {
    auto colDeclarante = Collection::make();
    objDeclarante->booBAS_MEM(*colDeclarante, p_strNif);
    auto colDeclaracion = Collection::make();
    objDeclaracion->booNueva(*colDeclaracion);
    if (IVentanaPrincipal* ventana = ventanaPrincipal())
        ventana->ListaDeclaraciones(colDeclarante, colDeclaracion);
}

// Changes a tax id while the program holds the database exclusively. Each stage is a separate
// step, so that a failure in the change does not skip the way back to shared access.
void F_DECLARANTE_LISTA::CambiarNif(const std::string& p_strNif) {
    platform::Operation op(kTituloComandos);
    clsGestorRed* red = GestorRed();
    CollectionPtr colSeleccion = Collection::make();
    // Stays true when access is refused or the change fails, so the list is then read again; only
    // a dialog closed without a change turns it off.
    bool booRecargar = true;
    bool booExclusivo = false;
    // Without a user manager exclusive access is taken as given.
    op.step([&] { booExclusivo = !red || red->booConectarAccesoExclusivo(); });
    if (!booExclusivo) {
        op.step([&] { ui::MsgBox(strMensaje("PAN", 6), ui::vbInformation, strTitulo()); });
    } else {
        auto objModNif = std::make_unique<clsModNifPrivada>();
        op.step([&] {
            F_NIF& frmNif = *objModNif->frmNif;
            // Carries the tax id both ways: the old one goes in here, and after a change the new
            // one is read from the same field to position the list.
            frmNif.strNif = p_strNif;
            frmNif.strIdioma = strIdioma;
            frmNif.strMensajeDup = strMensaje("CLS", 3);
            frmNif.strTabla = "DECLARANTES";
            frmNif.strCampo = "NIF";
            ModificarNif(*objModNif);
            if (frmNif.booModificado)
                colSeleccion = colSeleccionNif(frmNif.strNif);
            else
                booRecargar = false;
        });
        // The dialog and its helper are destroyed before access becomes shared again.
        op.step([&] { objModNif.reset(); });
        // Every path of the change ends in shared access.
        op.step([&] {
            if (red) red->booConectarAccesoCompartido();
        });
    }
    op.step([] { ui::DoEvents(); });
    if (!booRecargar) return;
    op.step([&] {
        // The reload comes first, because the new tax id can be found only among freshly read
        // rows.
        m_grdDeclarantes->CargarDatos(true, true);
        m_grdDeclarantes->Posicionar(colSeleccion);
    });
}

void F_DECLARANTE_LISTA::ModificarNif(clsModNifPrivada& p_objModNif) { p_objModNif.ModificarNif(); }

void F_DECLARANTE_LISTA::MostrarMenuOtrasOpciones() { m_mnuOtrasOpciones->PopupMenu(); }

// Collects the selected declarant's tax id and name and opens the document window for the chosen
// item. Nothing is locked, as the record is only read.
void F_DECLARANTE_LISTA::mnuDAdjuntos_Click(int32_t p_intIndex) {
    platform::Operation op(kTituloAdjuntos);
    if (p_intIndex < 1 || p_intIndex > 3) return;
    DatosDocumentoAdjunto datos;
    std::string strNif;
    bool booSeleccion = false;
    op.step([&] { booSeleccion = booNifSeleccionado(strNif); });
    if (!booSeleccion) return;
    std::string strNombre;
    op.step([&] {
        Collection colDeclarante;
        objDeclarante->booBAS_MEM(colDeclarante, strNif);
        // Starts as an empty text, so that the conversion below has a text to work on even if no
        // name is put in it.
        platform::Variant varNombre = std::string();
        globals().objGestorObjetos->RecuperarValor(kObjetoDeclarante, "NOMBRE", varNombre,
                                                   colDeclarante);
        strNombre = varNombre.toString();
    });
    op.step([&] {
        // This assignment replaces the whole structure, so the tax id and the name have to be
        // filled in after it.
        datos = DocumentosAdjuntos::datosDocumento(strIdioma);
        datos.strNif = strNif;
        datos.strNombre = strNombre;
    });
    op.step([&] { MostrarDocumentoAdjunto(p_intIndex, datos); });
}

void F_DECLARANTE_LISTA::MostrarDocumentoAdjunto(int32_t p_intIndex,
                                                 const DatosDocumentoAdjunto& p_Datos) {
    // Items 1 to 3: an answer to a requirement, a rectification request and an appeal of the
    // selected declarant, with its own windows until the user closes them.
    DocumentosAdjuntos::Mostrar(p_intIndex, p_Datos, kTituloAdjuntos);
}

void F_DECLARANTE_LISTA::grdDeclarantes_DblClick() {
    // Same as pressing the change button, with its selection test and its lock.
    platform::silently([&] { Cmd_Click(kModificar); });
}

// Runs before each printout, so the title follows the caption that the window shows at that
// moment.
void F_DECLARANTE_LISTA::grdDeclarantes_BeforePrint() {
    platform::silently([&] {
        ctrlLista& grd = *m_grdDeclarantes;
        grd.TipoImpresion = 1;
        grd.strTituloImpresion = strTitulo();
        grd.strTituloModelo = "110";
        grd.intTamañoFuenteImpresion = 9;
    });
}

}  // namespace desk
}  // namespace korva
