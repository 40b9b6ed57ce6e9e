#include "shell/Main.h"

#include <memory>

#include "bridge/clsGesActualiz.h"
#include "catalog/clsgestorObjetos.h"
#include "checks/clsGesVal110.h"
#include "checks/clsGestorErrores.h"
#include "common/KVX_FIC.h"
#include "common/KVX_FINI.h"
#include "desk/B_Utilidades_Comun.h"
#include "desk/QM480_MAIN.h"
#include "desk/VarGlobal.h"
#include "desk/clsGestorRed.h"
#include "desk/declarants/clsDeclarante.h"
#include "desk/presentacion/ClsImportador.h"
#include "intake/clsGestorMarImpQM.h"
#include "ledger/clsProcesadorFicheros.h"
#include "notices/clsGestorMensajes.h"
#include "platform/core/runtime_error.h"
#include "platform/fs/folders.h"
#include "platform/ui/control.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "screens/F_INICIO.h"
#include "screens/clsGestorPantallas.h"
#include "shell/ClsConfInstalacion.h"
#include "shell/Mdi.h"
#include "shell/clsInstalacion.h"
#include "store/clsGestorConexSQL.h"
#include "store/clsInterfazAlmacDAO36.h"
#include "vault/ClsConversionBD.h"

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

Mdi* frmPrincipal() { return ventanaMdi().get(); }

void LiberarVentanaPrincipal() { ventanaMdi().reset(); }

void Main() {
    VarGlobal& g = globals();
    // A run-time failure of any statement is shown under "Main" and counts as a failed step.
    platform::Operation op("Main");
    bool booFallo = false;
    auto sigue = [&] { return !booFallo && op.ok(); };

    std::unique_ptr<F_INICIO> frmInicio;
    auto progreso = [&](const char* p_strTexto) {
        op.step([&] {
            if (!frmInicio) return;
            frmInicio->strMensaje(p_strTexto);
            frmInicio->Refresh();
        });
    };

    // 1-2. The constants and the test-build flag.
    const VersionPrograma version = B_Utilidades_Comun::versionPrograma();
    const bool booTest = version.Revision >= 1;
    const std::string carpetaPrograma = platform::fs::programFolder();

    // 3. The database converter with the data database's tables.
    op.step([&] {
        g.objConversorBD = std::make_shared<ClsConversionBD>();
        for (const TablaDatos& t : kTablas)
            g.objConversorBD->booAgregarTabla(t.nombre, t.traspasar);
    });

    // 4-5. The settings file and the language.
    std::string strIdioma = "C";
    op.step([&] {
        g.strFicheroINI = platform::fs::userSettingsFile(kFicheroINI);
        strIdioma = KVX_FINI::strLeerClaveINI(g.strFicheroINI, "Opciones", "Idioma", "C");
    });

    // 6-8. The installation configuration.
    bool booPrimeraVez = false, booPrimerPuesto = false;
    op.step([&] {
        auto conf = std::make_unique<ClsConfInstalacion>();
        conf->lngVersionBD = kVersionBD;
        conf->strBDVacia = kBDVacia;
        conf->clsConverBD = g.objConversorBD;
        conf->AgregarArchivosRed(strComponerRuta(carpetaPrograma, kBDEscritura), "BD_ESCRITURA");
        conf->AgregarArchivosRed(strComponerRuta(carpetaPrograma, kBDRed));
        conf->StrFicheroINI = g.strFicheroINI;
        if (!conf->booCompletarInstalacion()) booFallo = true;
        booPrimeraVez = conf->booPrimeraVez();
        booPrimerPuesto = conf->booPrimerPuesto();
        g.strCarpetaTrabajo = conf->strCarpetaTrabajo();
    });

    // 9. The paths of the data folder.
    const std::string carpeta = g.strCarpetaTrabajo;
    const std::string strVUV = strComponerRuta(carpeta, kArchivoVUV);
    const std::string strBDEscritura = strComponerRuta(carpeta, kBDEscritura);
    const std::string strPrograma = strComponerRuta(carpetaPrograma, kProgramaVUV);

    // 10-11. The automatic backup: its keys, then its program, waited for.
    if (sigue()) {
        op.step([&] {
            B_Utilidades_Comun::EscribirClaveINI(g.strFicheroINI, "VUV", "ArchivoVUV", strVUV);
            B_Utilidades_Comun::EscribirClaveINI(g.strFicheroINI, "VUV_AGREGAR", "Archivo",
                                                 strBDEscritura);
        });
        op.step([&] {
            if (!B_Utilidades_Comun::booLanzarProceso(strPrograma, {g.strFicheroINI}, true,
                                                      kVentanaNormal))
                booFallo = true;
        });
    }

    // 12. The missing installation files.
    if (sigue())
        op.step([&] {
            if (!booCompletarInstalacion()) booFallo = true;
        });

    // 13. The screen manager, also after a failure, so that the release finds it.
    op.step([&] { g.objGestorPantallas = std::make_shared<clsGestorPantallas>(); });

    // 14. The splash.
    if (sigue())
        op.step([&] {
            g.objGestorPantallas->ObtenerPantallaInicio(frmInicio);
            if (!frmInicio) platform::raise(platform::err::ObjectVariableNotSet);
            frmInicio->strAplicacion(std::string(kAplicacion) + "\r\n\r\n" + kModelos + "\r\n");
            frmInicio->strEjercicio(kEjercicio);
            frmInicio->Show(ui::vbModeless);
            frmInicio->Refresh();
            ui::DoEvents();
        });

    // 15. The update check.
    bool booNuevaVersion = false;
    std::string strMensajeActualizacion;
    if (sigue()) {
        progreso("Buscando actualizaciones");
        op.step([&] {
            ComprobarActualizaciones(booTest, strIdioma, g.strFicheroINI, version, carpeta,
                                     booNuevaVersion, strMensajeActualizacion);
        });
    }

    // 16. The user slot and the shared connection to the network database.
    if (sigue()) {
        progreso("Abriendo el Interfaz de Red");
        op.step([&] {
            g.objGestorRed = std::make_shared<clsGestorRed>();
            std::string usuarios = carpeta + "/_Usuarios";
            if (!g.objGestorRed->booInicializar(usuarios)) {
                booFallo = true;
                return;
            }
            g.objGestorRed->strBD_RED = strComponerRuta(carpeta, kBDRed);
            if (!g.objGestorRed->booConectarAccesoCompartido()) {
                ui::MsgBox("El programa está bloqueado por otro usuario.",
                           ui::vbInformation | ui::vbOKOnly, kTituloPrograma);
                booFallo = true;
            }
        });
    }

    // 17-18. The reference database, read only, and the data database.
    if (sigue()) {
        progreso("Abriendo base de datos de lectura");
        op.step([&] {
            g.objBDLectura = std::make_shared<clsInterfazAlmacDAO36>();
            if (!g.objBDLectura->booConectar(strComponerRuta(carpetaPrograma, kBDLectura), false,
                                             true))
                booFallo = true;
        });
    }
    if (sigue()) {
        progreso("Abriendo base de datos de escritura");
        op.step([&] {
            g.objBDEscritura = std::make_shared<clsInterfazAlmacDAO36>();
            if (!g.objBDEscritura->booConectar(strBDEscritura, false, false)) booFallo = true;
        });
    }

    // 19. The import-marks table.
    if (sigue()) op.step([&] { ComprobarMarcasImportacion(g.objBDEscritura->Dtb); });

    // 20-28. The managers, in their order.
    const std::string strBDLectura = strComponerRuta(carpetaPrograma, kBDLectura);
    if (sigue()) {
        progreso("Cargando el gestor de mensajes");
        op.step([&] {
            g.objGestorMensajes = std::make_shared<clsGestorMensajes>();
            if (!g.objGestorMensajes->booInicializar(strBDLectura, "CON", "CON")) booFallo = true;
        });
    }
    if (sigue()) {
        progreso("Cargando el gestor de pantallas");
        op.step([&] {
            if (!g.objGestorPantallas->booCargarGestorPantallas(platform::required(g.objBDLectura)))
                booFallo = true;
        });
    }
    if (sigue()) {
        progreso("Cargando el gestor de objetos");
        op.step([&] {
            g.objGestorObjetos = std::make_shared<clsgestorObjetos>();
            if (!g.objGestorObjetos->booCargarGestorObjetos(platform::required(g.objBDLectura->Dtb),
                                                            "OBJETOS"))
                booFallo = true;
        });
    }
    if (sigue())
        op.step([&] {
            g.colListas = platform::Collection::make();
            if (!booCargarListas()) booFallo = true;
        });
    if (sigue()) {
        progreso("Cargando el gestor de errores");
        op.step([&] {
            g.objGestorErrores = std::make_shared<clsGestorErrores>();
            g.objGestorErrores->strTablaErrores = "LISTA_ERRORES";
            g.objGestorErrores->strTablaMaestroObjetos = "MAESTRO_OBJETOS";
            g.objGestorErrores->strTablaObjetos = "OBJETOS";
            g.objGestorErrores->strBDL = strBDLectura;
            if (!g.objGestorErrores->booInicializar()) booFallo = true;
        });
    }
    if (sigue()) {
        progreso("Cargando el gestor de validaciones");
        op.step([&] {
            g.objGestorValidaciones = std::make_shared<clsGesVal110>();
            if (!g.objGestorValidaciones->booInicializar(g.objGestorObjetos, "DECLARANTE", "DEC110",
                                                         "Titulo", g.colListas))
                booFallo = true;
        });
    }
    if (sigue()) {
        progreso("Cargando el gestor de conexiones SQL");
        op.step([&] {
            g.objGestorConexSQL = std::make_shared<clsGestorConexSQL>();
            if (!g.objGestorConexSQL->booCargarConexiones(platform::required(g.objBDLectura))) {
                booFallo = true;
                return;
            }
            // PERSONAS is shared with the sibling programs: the design check leaves it out.
            g.objGestorConexSQL->colTablasExternas->Add(std::string("PERSONAS"));
        });
    }
    if (sigue())
        op.step([&] {
            platform::Collection diseno;
            g.objGestorConexSQL->DiseñoBaseDatos(diseno);
            if (!platform::required(g.objBDEscritura).booValidarDiseñoBaseDatos(diseno))
                booFallo = true;
        });
    if (sigue()) {
        progreso("Cargando el gestor de ficheros");
        op.step([&] {
            g.objProcesadorFicheros = std::make_shared<clsProcesadorFicheros>();
            if (!g.objProcesadorFicheros->booFormatos_Cargar(
                    platform::required(g.objBDLectura->Dtb), "MI_FORMATO_ENTRADA"))
                booFallo = true;
        });
    }

    // 29. The previous year's declarants, on the first start of the first workstation.
    if (sigue() && booPrimeraVez && booPrimerPuesto)
        op.step([&] { RecuperarDeclarantesAnteriores(strIdioma, strBDEscritura); });

    // 30. The splash goes, whatever happened.
    if (frmInicio) {
        platform::silently([&] { frmInicio->Descargar(); });
        frmInicio.reset();
    }

    // 31. A failed start: one message, and everything made is released.
    if (!sigue()) {
        ui::MsgBox(std::string("No se pudo iniciar correctamente la carga de la aplicación '") +
                       kAplicacion + "-" + kEjercicio + "'.",
                   ui::vbCritical | ui::vbOKOnly, kTituloPrograma);
        LiberarObjetosGlobales();
        return;
    }

    // 32. A complete start: no longer a first run; the main window opens.
    B_Utilidades_Comun::EscribirClaveINI(g.strFicheroINI, "Instalacion", "PrimeraVez", "N");
    platform::Operation ventana("Main");
    ventana.step([&] {
        auto frm = std::make_unique<Mdi>();
        frm->strIdioma(strIdioma);
        frm->strMensajeActualizacion(strMensajeActualizacion);
        frm->booNuevaActualizacion(booNuevaVersion);
        frm->Show(ui::vbModeless);
        ventanaMdi() = std::move(frm);
    });
}

}  // namespace korva::QM480_MAIN
