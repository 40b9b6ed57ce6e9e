#include "shell/Main.h"

#include <memory>
#include <optional>

#include "bridge/clsGesActualiz.h"
#include "common/KVX_FIC.h"
#include "common/KVX_FINI.h"
#include "desk/B_Utilidades_Comun.h"
#include "desk/QM480_MAIN.h"
#include "desk/VarGlobal.h"
#include "desk/clsGestorRed.h"
#include "desk/declarants/clsDeclarante.h"
#include "desk/presentacion/ClsImportador.h"
#include "intake/clsGestorMarImpQM.h"
#include "platform/runtime/runtime_error.h"
#include "platform/fs/folders.h"
#include "platform/fs/leftovers.h"
#include "platform/ui/control.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "screens/F_INICIO.h"
#include "screens/clsGestorPantallas.h"
#include "shell/CargaAdelantada.h"
#include "shell/ClsConfInstalacion.h"
#include "shell/Mdi.h"
#include "shell/VUV.h"
#include "shell/clsInstalacion.h"
#include "store/clsGestorConexSQL.h"
#include "store/clsInterfazAlmacDAO36.h"
#include "vault/ClsConversionBD.h"
#include "vault/clsGestorCopiaSeguridad.h"

namespace korva::QM480_MAIN {

namespace ui = platform::ui;
using B_Utilidades_Comun::VersionPrograma;
using KVX_FIC::strComponerRuta;

namespace {

const char* const kAplicacion = "Declaración y Liquidación";
const char* const kModelos = "Modelos 110 - 111";
const char* const kEjercicio = "2009";
const char* const kTituloPrograma = "Oskariko Valdo Konseria";
constexpr int32_t kVersionBD = 1;
const char* const kBDVacia = "QM480W08VB.mdb";
const char* const kFicheroINI = "QM480_2008.INI";
const char* const kBDLectura = "QM480R08.MDB";
const char* const kBDEscritura = "QM480W08.MDB";
const char* const kBDRed = "QM480N08.MDB";
const char* const kArchivoVUV = "QM480_2008.VUV";
// The automatic backup helper of the program folder (see main_VUV.cpp).
const char* const kProgramaVUV = "VUV";
// A normal window with the focus.
constexpr int32_t kVentanaNormal = 1;

// The data database's tables, with whether their rows are carried into a new version.
struct TablaDatos {
    const char* nombre;
    bool traspasar;
};
const TablaDatos kTablas[] = {
    {"T_VERSION", false},  {"T_DESTINOS", false},     {"PERSONAS", true},
    {"DECLARANTES", true}, {"DECLARACION110", true},  {"MARCAS_IMPORTACION", false},
    {"EJERCICIO", false},  {"LISTA_PERIODOS", false},
};

std::unique_ptr<Mdi>& ventanaMdi() {
    static std::unique_ptr<Mdi> ventana;
    return ventana;
}

// The update check: when it is due, a silent search of the update server; the main window
// asks the user about a newer version the first time it is activated.
void ComprobarActualizaciones(bool p_booTest, const std::string& p_strIdioma,
                              const std::string& p_strFicheroINI, const VersionPrograma& p_version,
                              const std::string& p_strCarpetaTrabajo, bool& p_booNuevaVersion,
                              std::string& p_strMensaje) {
    p_booNuevaVersion = false;
    p_strMensaje.clear();
    auto actualizaciones = std::make_unique<clsGesActualiz>();
    actualizaciones->ComprobarActualizaciones(p_booTest, p_strIdioma, p_strFicheroINI,
                                              p_version.Major, p_version.Minor, p_version.Revision,
                                              p_strCarpetaTrabajo, p_booNuevaVersion, p_strMensaje);
}

// The check of the import-marks table: the marks manager makes sure the table exists with
// its column. Its result never stops the start-up.
void ComprobarMarcasImportacion(const platform::db::DatabasePtr& p_Dtb) {
    auto gestor = std::make_unique<clsGestorMarImpQM>();
    gestor->booComprobarBD(platform::required(p_Dtb));
}

// The recovery of the previous year's declarants: the importer copies the persons and
// declarants of the previous year's "QM480W07.MDB" into the data database; its result never
// stops the start-up.
void RecuperarDeclarantesAnteriores(const std::string& p_strIdioma,
                                    const std::string& p_strBaseDestino) {
    clsDeclarante declarante;
    ClsImportador importador;
    importador.objDeclarante = &declarante;
    importador.strIdioma = p_strIdioma;
    importador.strCodigoPrograma = "RN07";
    importador.strBaseDestino = p_strBaseDestino;
    importador.strNombreBaseDatosAnterior = "QM480W07.MDB";
    platform::Collection datos;
    importador.booRecuperarDeclarantes(datos);
}

// What the start-up's steps share: the constants, what the steps find out, and the splash.
struct Arranque {
    Arranque(VarGlobal& p_g, const VersionPrograma& p_version) : g(p_g), version(p_version) {}
    VarGlobal& g;
    VersionPrograma version;
    bool booTest = false;
    std::string carpetaPrograma;
    std::string strIdioma = "C";
    bool booPrimeraVez = false, booPrimerPuesto = false;
    // The data folder's files and the backup helper.
    std::string carpeta, strVUV, strBDEscritura, strPrograma, strBDLectura;
    std::unique_ptr<F_INICIO> frmInicio;
    bool booNuevaVersion = false;
    std::string strMensajeActualizacion;
    std::unique_ptr<CargaAdelantada> carga;
};

// The start-up's steps. Each answers false when it failed without a run-time error (the
// error it met was shown, or needs no box); a run-time error is a failed step too.

bool CrearConversorBD(Arranque& a) {
    a.g.objConversorBD = std::make_shared<ClsConversionBD>();
    for (const TablaDatos& t : kTablas) a.g.objConversorBD->booAgregarTabla(t.nombre, t.traspasar);
    return true;
}

bool LeerIdioma(Arranque& a) {
    VarGlobal& g = a.g;
    g.strFicheroINI = platform::fs::userSettingsFile(kFicheroINI);
    a.strIdioma = KVX_FINI::strLeerClaveINI(g.strFicheroINI, "Opciones", "Idioma", "C");
    return true;
}

bool ConfigurarInstalacion(Arranque& a) {
    VarGlobal& g = a.g;
    auto conf = std::make_unique<ClsConfInstalacion>();
    conf->lngVersionBD = kVersionBD;
    conf->strBDVacia = kBDVacia;
    conf->clsConverBD = g.objConversorBD;
    conf->AgregarArchivosRed(strComponerRuta(a.carpetaPrograma, kBDEscritura), "BD_ESCRITURA");
    conf->AgregarArchivosRed(strComponerRuta(a.carpetaPrograma, kBDRed));
    conf->StrFicheroINI = g.strFicheroINI;
    const bool booCompleta = conf->booCompletarInstalacion();
    a.booPrimeraVez = conf->booPrimeraVez();
    a.booPrimerPuesto = conf->booPrimerPuesto();
    g.strCarpetaTrabajo = conf->strCarpetaTrabajo();
    return booCompleta;
}

bool ComponerRutas(Arranque& a) {
    a.carpeta = a.g.strCarpetaTrabajo;
    a.strVUV = strComponerRuta(a.carpeta, kArchivoVUV);
    a.strBDEscritura = strComponerRuta(a.carpeta, kBDEscritura);
    a.strPrograma = strComponerRuta(a.carpetaPrograma, kProgramaVUV);
    a.strBDLectura = strComponerRuta(a.carpetaPrograma, kBDLectura);
    return true;
}

bool EscribirClavesVUV(Arranque& a) {
    B_Utilidades_Comun::EscribirClaveINI(a.g.strFicheroINI, "VUV", "ArchivoVUV", a.strVUV);
    B_Utilidades_Comun::EscribirClaveINI(a.g.strFicheroINI, "VUV_AGREGAR", "Archivo",
                                         a.strBDEscritura);
    return true;
}

bool LanzarVUV(Arranque& a) {
    // Made ahead for this program and settings file: released now, and waited for.
    if (VUV::Anticipada::Soltar(a.strPrograma, a.g.strFicheroINI)) return true;
    return B_Utilidades_Comun::booLanzarProceso(a.strPrograma, {a.g.strFicheroINI}, true,
                                                kVentanaNormal);
}

bool CompletarInstalacion(Arranque&) { return booCompletarInstalacion(); }

bool CrearGestorPantallas(Arranque& a) {
    a.g.objGestorPantallas = std::make_shared<clsGestorPantallas>();
    return true;
}

bool MostrarInicio(Arranque& a) {
    a.g.objGestorPantallas->ObtenerPantallaInicio(a.frmInicio);
    if (!a.frmInicio) platform::raise(platform::err::ObjectVariableNotSet);
    a.frmInicio->strAplicacion(std::string(kAplicacion) + "\r\n\r\n" + kModelos + "\r\n");
    a.frmInicio->strEjercicio(kEjercicio);
    a.frmInicio->Show(ui::vbModeless);
    a.frmInicio->Refresh();
    ui::DoEvents();
    return true;
}

bool BuscarActualizaciones(Arranque& a) {
    ComprobarActualizaciones(a.booTest, a.strIdioma, a.g.strFicheroINI, a.version, a.carpeta,
                             a.booNuevaVersion, a.strMensajeActualizacion);
    return true;
}

bool AbrirRed(Arranque& a) {
    VarGlobal& g = a.g;
    g.objGestorRed = std::make_shared<clsGestorRed>();
    std::string usuarios = a.carpeta + "/_Usuarios";
    if (!g.objGestorRed->booInicializar(usuarios)) return false;
    g.objGestorRed->strBD_RED = strComponerRuta(a.carpeta, kBDRed);
    if (g.objGestorRed->booConectarAccesoCompartido()) return true;
    ui::MsgBox("El programa está bloqueado por otro usuario.", ui::vbInformation | ui::vbOKOnly,
               kTituloPrograma);
    return false;
}

// What runs killed half-way left: the private temporary folders of this account's dead
// processes with the work entries they named beside their files (leftovers.h), their folders
// of page backgrounds, and, while no one works with the data, the data folder's work copies.
bool BorrarRestos(Arranque& a) {
    platform::fs::removeAbandonedTempFolders();
    clsGestorCopiaSeguridad::BorrarRestos(a.carpeta, a.strBDEscritura);
    return true;
}

// A manager of the reference database: the one loaded ahead when the thread made it well,
// else made here (its failure shown here).
bool TomarPieza(Arranque& a, Pieza p_Pieza) {
    return (a.carga && a.carga->booTomar(p_Pieza, a.g)) ||
           booHacerPieza(p_Pieza, a.strBDLectura, a.g);
}

bool AdelantarCarga(Arranque& a) {
    a.carga = std::make_unique<CargaAdelantada>(a.strBDLectura);
    return true;
}

bool AbrirBDLectura(Arranque& a) { return TomarPieza(a, Pieza::kBDLectura); }

bool AbrirBDEscritura(Arranque& a) {
    a.g.objBDEscritura = std::make_shared<clsInterfazAlmacDAO36>();
    return a.g.objBDEscritura->booConectar(a.strBDEscritura, false, false);
}

bool ComprobarMarcas(Arranque& a) {
    ComprobarMarcasImportacion(a.g.objBDEscritura->Dtb);
    return true;
}

bool CargarMensajes(Arranque& a) { return TomarPieza(a, Pieza::kMensajes); }
bool CargarPantallas(Arranque& a) { return TomarPieza(a, Pieza::kPantallas); }
bool CargarObjetos(Arranque& a) { return TomarPieza(a, Pieza::kObjetos); }
bool CargarListas(Arranque& a) { return TomarPieza(a, Pieza::kListas); }
bool CargarErrores(Arranque& a) { return TomarPieza(a, Pieza::kErrores); }
bool CargarValidaciones(Arranque& a) { return TomarPieza(a, Pieza::kValidaciones); }
bool CargarConexiones(Arranque& a) { return TomarPieza(a, Pieza::kConexiones); }

bool ValidarDisenoDatos(Arranque& a) {
    platform::Collection diseno;
    a.g.objGestorConexSQL->DiseñoBaseDatos(diseno);
    return platform::required(a.g.objBDEscritura).booValidarDiseñoBaseDatos(diseno);
}

bool CargarFicheros(Arranque& a) { return TomarPieza(a, Pieza::kFicheros); }

// The previous year's declarants, on the first start of the first workstation.
bool RecuperarDeclarantes(Arranque& a) {
    if (a.booPrimeraVez && a.booPrimerPuesto)
        RecuperarDeclarantesAnteriores(a.strIdioma, a.strBDEscritura);
    return true;
}

// When a step runs.
enum class Cuando {
    kSiempre,     // also after a failed step
    kSinFallo,    // only while no step has failed
    kConAnterior  // whenever the step before it ran
};

struct Paso {
    Cuando cuando;
    // The splash's text while the step runs; nullptr keeps the one shown.
    const char* strProgreso;
    bool (*accion)(Arranque&);
};

const Paso kPasos[] = {
    {Cuando::kSiempre, nullptr, CrearConversorBD},
    {Cuando::kSiempre, nullptr, LeerIdioma},
    {Cuando::kSiempre, nullptr, ConfigurarInstalacion},
    {Cuando::kSiempre, nullptr, ComponerRutas},
    // The automatic backup: its keys, then its program, waited for.
    {Cuando::kSinFallo, nullptr, EscribirClavesVUV},
    {Cuando::kConAnterior, nullptr, LanzarVUV},
    // The missing installation files.
    {Cuando::kSinFallo, nullptr, CompletarInstalacion},
    // The reference database's managers, loaded ahead while the splash comes up; each step
    // below takes its own, or makes it when the thread could not.
    {Cuando::kSinFallo, nullptr, AdelantarCarga},
    // The screen manager, also after a failure, so that the release finds it.
    {Cuando::kSiempre, nullptr, CrearGestorPantallas},
    {Cuando::kSinFallo, nullptr, MostrarInicio},
    {Cuando::kSinFallo, "Buscando actualizaciones", BuscarActualizaciones},
    // The user slot and the shared connection to the network database.
    {Cuando::kSinFallo, "Abriendo el Interfaz de Red", AbrirRed},
    // With shared access no other copy backs up or restores: their leftovers can go.
    {Cuando::kSinFallo, nullptr, BorrarRestos},
    {Cuando::kSinFallo, "Abriendo base de datos de lectura", AbrirBDLectura},
    {Cuando::kSinFallo, "Abriendo base de datos de escritura", AbrirBDEscritura},
    {Cuando::kSinFallo, nullptr, ComprobarMarcas},
    // The managers, in their order.
    {Cuando::kSinFallo, "Cargando el gestor de mensajes", CargarMensajes},
    {Cuando::kSinFallo, "Cargando el gestor de pantallas", CargarPantallas},
    {Cuando::kSinFallo, "Cargando el gestor de objetos", CargarObjetos},
    {Cuando::kSinFallo, nullptr, CargarListas},
    {Cuando::kSinFallo, "Cargando el gestor de errores", CargarErrores},
    {Cuando::kSinFallo, "Cargando el gestor de validaciones", CargarValidaciones},
    {Cuando::kSinFallo, "Cargando el gestor de conexiones SQL", CargarConexiones},
    {Cuando::kSinFallo, nullptr, ValidarDisenoDatos},
    {Cuando::kSinFallo, "Cargando el gestor de ficheros", CargarFicheros},
    {Cuando::kSinFallo, nullptr, RecuperarDeclarantes},
};

// Walks the steps; a run-time failure is shown under "Main". Whether every step went well.
bool booEjecutarPasos(Arranque& a) {
    platform::Operation op("Main");
    bool booFallo = false;
    // A run-time failure or a false answer fails the start-up.
    auto ejecutar = [&](auto&& parte) {
        bool booBien = false;
        op.step([&] { booBien = parte(); });
        if (!booBien) booFallo = true;
    };
    bool booAnteriorEjecutado = false;
    for (const Paso& paso : kPasos) {
        const bool booToca = paso.cuando == Cuando::kSiempre ||
                             (paso.cuando == Cuando::kSinFallo && !booFallo) ||
                             (paso.cuando == Cuando::kConAnterior && booAnteriorEjecutado);
        booAnteriorEjecutado = booToca;
        if (!booToca) continue;
        // The splash paints its new text as it takes it (the text's line alone).
        if (paso.strProgreso && a.frmInicio)
            ejecutar([&] {
                a.frmInicio->strMensaje(paso.strProgreso);
                return true;
            });
        ejecutar([&] { return paso.accion(a); });
    }
    return !booFallo;
}

}  // namespace

bool booCompletarInstalacion() {
    bool completa = false;
    platform::Operation op("Completar Instalación");
    op.step([&] {
        auto instalacion = std::make_unique<clsInstalacion>();
        completa = instalacion->booCompletarInstalacion();
    });
    return op.ok() && completa;
}

std::unique_ptr<VUV::Anticipada> AnticiparVUV() {
    return std::make_unique<VUV::Anticipada>(
        strComponerRuta(platform::fs::programFolder(), kProgramaVUV),
        platform::fs::userSettingsFile(kFicheroINI));
}

Mdi* frmPrincipal() { return ventanaMdi().get(); }

void LiberarVentanaPrincipal() { ventanaMdi().reset(); }

void Main() {
    Arranque a(globals(), B_Utilidades_Comun::versionPrograma());
    a.booTest = a.version.Revision >= 1;
    a.carpetaPrograma = platform::fs::programFolder();

    // Until the main window opens, no window of the program holds the user's eye: a box of
    // the start-up, above all one that ends it, comes in front of every window.
    struct CajasDelante {
        CajasDelante() { ui::setBoxesInFront(true); }
        ~CajasDelante() { ui::setBoxesInFront(false); }
    };
    std::optional<CajasDelante> cajasDelante(std::in_place);
    const bool booCorrecto = booEjecutarPasos(a);

    // The splash goes, whatever happened.
    if (a.frmInicio) {
        platform::silently([&] { a.frmInicio->Descargar(); });
        a.frmInicio.reset();
    }

    // A failed start: one message, and everything made is released.
    if (!booCorrecto) {
        ui::MsgBox(std::string("No se pudo iniciar correctamente la carga de la aplicación '") +
                       kAplicacion + "-" + kEjercicio + "'.",
                   ui::vbCritical | ui::vbOKOnly, kTituloPrograma);
        LiberarObjetosGlobales();
        return;
    }

    // A complete start: no longer a first run; the main window opens.
    cajasDelante.reset();
    B_Utilidades_Comun::EscribirClaveINI(a.g.strFicheroINI, "Instalacion", "PrimeraVez", "N");
    platform::Operation ventana("Main");
    ventana.step([&] {
        auto frm = std::make_unique<Mdi>();
        frm->strIdioma(a.strIdioma);
        frm->strMensajeActualizacion(a.strMensajeActualizacion);
        frm->booNuevaActualizacion(a.booNuevaVersion);
        frm->Show(ui::vbModeless);
        ventanaMdi() = std::move(frm);
    });
}

}  // namespace korva::QM480_MAIN
