// clsMain: the loading of the run's services, the data file check and the kept copies of
// the exchange files.
#include "printdesk/clsMain.h"

#include <unistd.h>

#include <filesystem>

#include "catalog/clsgestorObjetos.h"
#include "common/KVX_FIC.h"
#include "ledger/clsProcesadorFicheros.h"
#include "markup/clsGestor_XML.h"
#include "notices/clsGestorProgreso.h"
#include "platform/fs/files.h"
#include "platform/fs/folder_handle.h"
#include "platform/fs/folders.h"
#include "platform/print/pdf_names.h"
#include "platform/print/printer.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "platform/ui/qt_services.h"
#include "printdesk/ClsGestorErrores.h"
#include "printdesk/FuncionesBasicas.h"
#include "printdesk/clsGestorMensajes.h"
#include "printdesk/clsGestorParametros.h"
#include "render/model/ClsProcesadorImpresion.h"

namespace korva {
// Takes a run from its command tail to the reading of the data file. The constructor makes the
// services, booInicializarAplicacion loads them in a fixed order from the reference database, and
// booRealizarDeclaraciones then checks the data file, reserves the copies folder and calls
// booLeerFicheroDatos. The order matters: messages need both the loaded parameters, for the
// language, and the message table, and the folder is reserved before a copy is written into it. A
// cancelled parameters dialog is not a failure; it travels separately in booAceptado.
inline namespace printdesk {

namespace text = platform::text;
namespace ui = platform::ui;
using platform::Operation;

clsMain::clsMain(platform::db::Database& p_objBDLectura, std::string p_strLineaComandos)
    : m_objBDLectura(p_objBDLectura), m_strLineaComandos(std::move(p_strLineaComandos)) {
    // Makes the object that the given pointer's own type names. A constructor that throws shows a
    // box and leaves that one pointer empty, and the remaining services are still made.
    auto crear = [](auto& p_obj) {
        try {
            p_obj = std::make_unique<typename std::decay_t<decltype(p_obj)>::element_type>();
        } catch (const std::exception& e) {
            ui::MsgBox(std::string(e.what()) + "\r\nen clsMain110.Class_Initialize.\r\n",
                       ui::vbInformation, "Error");
        }
    };
    crear(objGestorParametros);
    crear(objProcesadorFicheros);
    crear(objGestorObjetos);
    crear(objGestorErrores);
    crear(objProcesadorPDF);
    crear(objGestorXML);
    crear(objGestorMensajes);
    booAceptado = true;
}

clsMain::~clsMain() {
    platform::silently([&] { objGestorParametros.reset(); });
    platform::silently([&] { objProcesadorFicheros.reset(); });
    platform::silently([&] { objGestorObjetos.reset(); });
    platform::silently([&] { objGestorErrores.reset(); });
    platform::silently([&] { objProcesadorPDF.reset(); });
    platform::silently([&] { objGestorMensajes.reset(); });
    platform::silently([&] { objGestorXML.reset(); });
    // The temporary folders are removed while the processor is still held. The pointer is shared,
    // so the reset gives up this object's hold and destroys the processor only if no one else has
    // one.
    platform::silently([&] {
        if (objProcesadorImpresion) objProcesadorImpresion->DestruirCarpetasTemporales();
        objProcesadorImpresion.reset();
    });
    platform::silently([&] {
        // Bound by reference so that the reset empties the member itself and not a copy of the
        // pointer.
        auto& compartido = m_procesadorDeclaraciones.objProcesador;
        if (compartido) compartido->DestruirCarpetasTemporales();
        compartido.reset();
    });
}

std::string clsMain::strCarpetaPrograma() const { return platform::fs::programFolder(); }

std::string clsMain::strCarpetaCopias() {
    // The program folder may be shared and read-only; the copies hold tax ids.
    const std::string carpeta = platform::fs::dataFolder() + "/MODIMP";
    // The path is returned even when the folder could not be made or its permissions set.
    platform::silently([&] {
        platform::fs::makeFolders(carpeta);
        // This form replaces the permissions, so a folder that already existed also loses access
        // for group and others.
        std::filesystem::permissions(carpeta, std::filesystem::perms::owner_all);
    });
    return carpeta;
}

namespace {
// The kept copies of a run, whose half-written forms are ".<name>.<8 hex digits>".
const char* const kCopias[] = {"KVOPAR.TXT", "KVODAT.TXT", "KVOERR.TXT", "KVONET.TXT",
                               "KVOPDF.TXT"};

// True for a name such as ".KVOPAR.TXT.0A1B2C3D": the 12 characters of ".KVOPAR.TXT." and exactly
// 8 more. Since the length is checked first, the search from the end of the prefix sees just those
// 8. Lower-case hex digits do not match, which leaves such a file alone.
bool booCopiaAMedias(const std::string& p_strNombre) {
    for (const char* copia : kCopias) {
        const std::string inicio = std::string(".") + copia + ".";
        if (p_strNombre.size() != inicio.size() + 8 ||
            p_strNombre.compare(0, inicio.size(), inicio))
            continue;
        return p_strNombre.find_first_not_of("0123456789ABCDEF", inicio.size()) ==
               std::string::npos;
    }
    return false;
}

// The lock file of the kept copies' folder, held by every run that writes there.
const char* const kEnUso = ".korva-copias";
}  // namespace

// Tries for the folder alone first and, if it gets it, clears the leftovers; then it takes the
// shared hold. The shared attempt is repeated up to 50 times, 10 ms apart, so a run waits about
// half a second at most for another that is cleaning. Errors are swallowed and the run goes on
// even without the hold.
void clsMain::ReservarCarpetaCopias() {
    platform::silently([&] {
        const std::string carpeta = strCarpetaCopias();
        const std::string enUso = carpeta + "/" + kEnUso;
        m_objCopiasEnUso.setRemoveWhenLast(true);
        // Getting the exclusive hold shows that no other run is in the folder, so a half-written
        // name found now cannot be a copy still being written.
        if (m_objCopiasEnUso.tryLock(enUso, true)) {
            platform::fs::FolderHandle copias;
            if (copias.open(carpeta))
                for (const auto& nombre : copias.names())
                    if (booCopiaAMedias(nombre) && copias.isFile(nombre)) copias.remove(nombre);
        }
        // Shared from now on: another run may write its own copies meanwhile, and none
        // deletes the other's.
        for (int intento = 0; intento < 50 && !m_objCopiasEnUso.tryLock(enUso, false); ++intento)
            ::usleep(10000);
    });
}

// The language is looked up at each call, so this gives proper texts only after the parameters and
// the message table are loaded.
std::string clsMain::mensaje(const std::string& p_strCodigo, const std::string& p_strTipo) const {
    return objGestorMensajes->strMensaje(p_strCodigo, p_strTipo,
                                         objGestorParametros->strParametro("IDIOMA"));
}

void clsMain::AplicarTextosDialogoPdf() const {
    platform::silently([&] {
        platform::print::PdfDialogTexts textos;
        // Each message code is paired with the address of the field it fills, so the loop writes
        // straight into textos. A blank message leaves the field's default as it is.
        const std::pair<const char*, std::string*> kTextos[] = {
            {"140", &textos.title}, {"141", &textos.fileType}, {"142", &textos.untitledName}};
        for (const auto& [codigo, destino] : kTextos) {
            const std::string texto = mensaje(codigo, "MEN");
            if (!text::Trim(texto).empty()) *destino = texto;
        }
        platform::print::setPdfDialogTexts(textos);
        platform::print::setPdfNames(mensaje("144", "MEN"), mensaje("143", "MEN"));
    });
    // The buttons of its boxes speak the run's language too (Spanish for a text the table
    // lacks).
    platform::silently([&] {
        // A separate silent step, so a failure in the PDF texts above does not keep the buttons
        // from getting theirs.
        ui::ButtonCaptions botones;
        const std::pair<const char*, std::string*> kBotones[] = {
            {"146", &botones.ok},    {"147", &botones.cancel}, {"148", &botones.yes},
            {"149", &botones.no},    {"150", &botones.abort},  {"151", &botones.retry},
            {"152", &botones.ignore}};
        for (const auto& [codigo, destino] : kBotones) {
            const std::string texto = mensaje(codigo, "MEN");
            if (!text::Trim(texto).empty()) *destino = texto;
        }
        ui::setButtonCaptions(botones);
    });
    // Qt's own dialogs (the PDF file's) speak the run's language, as the main program's do.
    platform::silently([&] {
        const std::string idioma =
            text::UCase(text::Trim(objGestorParametros->strParametro("IDIOMA")));
        // When the "eu" translations cannot be used, control falls through to the "es" ones, as
        // for any other language code.
        if (idioma == "E" && ui::useQtTranslations("eu")) return;
        ui::useQtTranslations("es");
    });
}

void clsMain::grabarGrave(const std::string& p_strTexto) {
    platform::silently([&] {
        // The file name is set in the error manager's step of booInicializarAplicacion; a failure
        // before that has no errors file to go to and is only shown in a box.
        if (objGestorErrores->strFicheroErrores.empty()) return;
        objGestorErrores->booGrabarErrorEjGrave(p_strTexto, "----------");
    });
}

bool clsMain::booRealizarDeclaraciones(clsGestorProgreso& p_GestorProgreso) {
    bool r = false;
    Operation op("Realizar Declaraciones");
    op.step([&] {
        if (!booInicializarAplicacion()) {
            ui::MsgBox("Error en la inicialización de objetos", ui::vbExclamation,
                       "Inicializar Objetos");
            grabarGrave("Error en la inicialización de objetos");
            m_enumResultado = Resultado::SinInicio;
            return;
        }
        // Initialisation returns true after a cancelled dialog, so it has to be told apart here.
        // The run ends without a message and returns false, as r was never set.
        if (!booAceptado) {
            m_enumResultado = Resultado::SinInicio;
            return;
        }
        // Must follow initialisation, whose last step loads the message table these texts come
        // from.
        AplicarTextosDialogoPdf();
        if (!booComprobarFicheroDatos()) {
            objGestorErrores->strCodigoErroresEjecucion = "534";
            grabarGrave(mensaje("534", "MEN") + " (" +
                        objGestorParametros->strParametro("F_DATOS") + ")");
            m_enumResultado = Resultado::SinInicio;
            return;
        }
        // Reserved before the first copy, so that another run starting meanwhile cannot take this
        // run's half-written copies for leftovers and delete them.
        ReservarCarpetaCopias();
        const std::string carpeta = strCarpetaCopias();
        Principal::booRealizarCopia(objGestorParametros->strFicheroParametros,
                                    korva::KVX_FIC::strComponerRuta(carpeta, "KVOPAR.TXT"));
        Principal::booRealizarCopia(objGestorParametros->strParametro("F_DATOS"),
                                    korva::KVX_FIC::strComponerRuta(carpeta, "KVODAT.TXT"));
        r = booLeerFicheroDatos(p_GestorProgreso);
        // Copied after the reading, unlike the two inputs above, because the reading adds its
        // findings to the errors file.
        Principal::booRealizarCopia(objGestorParametros->strParametro("F_ERRORES"),
                                    korva::KVX_FIC::strComponerRuta(carpeta, "KVOERR.TXT"));
        // The filing file's copy is written as the filing file is: it is made the owner's only.
        std::error_code ec;
        // The error-code forms do not throw, so a filing file that is absent or whose permissions
        // cannot be changed does not fail the run.
        if (std::filesystem::exists(objGestorXML->strKVONET, ec))
            std::filesystem::permissions(
                objGestorXML->strKVONET,
                std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, ec);
    });
    return r && op.ok();
}

bool clsMain::booInicializarAplicacion() {
    bool fallo = false;
    std::string paso;
    Operation op("Inicializando Aplicación");
    struct Paso {
        const char* texto;
        bool siAceptado;  // runs only while the dialog was not cancelled
        std::function<bool()> accion;
    };
    // The steps run in this order and depend on it: the configuration comes before the parameters
    // file, and the later steps use parameters. Those marked true are not reached after a
    // cancelled dialog.
    const Paso pasos[] = {
        {"Inicializando variables ...", false, [] { return true; }},
        {"Cargando fichero de configuración ...", false,
         [&] {
             return objGestorParametros->booCargarConfiguracion(m_objBDLectura, "MI_PARAMETROS");
         }},
        {"Cargando fichero de parámetros ...", false,
         [&] {
             bool aceptado = true;
             // The answer goes through a local, so booAceptado changes only when the load itself
             // succeeded.
             if (!objGestorParametros->booCargar_FicParametros(m_strLineaComandos, aceptado, false))
                 return false;
             booAceptado = aceptado;
             return true;
         }},
        {"Validando Fichero de parámetros ...", true,
         [&] {
             std::string error;
             if (objGestorParametros->booValidarParametros(error)) return true;
             ui::MsgBox(error, ui::vbExclamation, "Fichero INI");
             return false;
         }},
        {"Cargando el gestor de Objetos ...", true,
         [&] { return objGestorObjetos->booCargarGestorObjetos(m_objBDLectura, "MI_OBJETOS"); }},
        {"Cargando el gestor de Ficheros ...", true,
         [&] {
             return objProcesadorFicheros->booFormatos_Cargar(m_objBDLectura, "MI_FORMATO_ENTRADA");
         }},
        {"Cargando el procesador del PDF ...", true,
         [&] { return objProcesadorPDF->booFormatos_Cargar(m_objBDLectura, "MI_FORMATO_PDF"); }},
        {"Cargando el gestor XML ...", true,
         [&] {
             objGestorXML->strKVONET =
                 korva::KVX_FIC::strComponerRuta(strCarpetaCopias(), "KVONET.TXT");
             objGestorXML->lngMaxDeclaraciones = 101;
             objGestorXML->lngMaxTamaño = 2000000;
             return objGestorXML->booCargarFormato(m_objBDLectura, "MI_FORMATO_XML");
         }},
        {"Cargando el gestor de Errores ...", true,
         [&] {
             const std::string nombre = objGestorParametros->strParametro("F_ERRORES");
             // From here on grabarGrave has a file to write to.
             objGestorErrores->strFicheroErrores = nombre;
             // The errors file of an earlier run is deleted before the manager starts, so old
             // findings do not mix with this run's.
             if (platform::fs::fileExists(nombre)) platform::fs::Kill(nombre);
             return objGestorErrores->booInicializar(m_objBDLectura, "MI_FORMATO_LOG");
         }},
        {"Cargando gestor de mensajes ...", true,
         [&] { return objGestorMensajes->booCargarMensajes(m_objBDLectura, "MI_MENSAJES"); }},
    };
    for (const auto& p : pasos) {
        if (fallo || !op.ok()) break;
        // Leaves fallo false on purpose: cancelling at the parameters step skips the validation
        // and all later loads, yet the method returns true and the caller reads booAceptado.
        if (p.siAceptado && !booAceptado) break;
        paso = p.texto;
        try {
            // A step that returns false shows nothing here; one that throws is shown with its step
            // text. Either way the loop stops before the next step and the caller adds its own
            // general box.
            if (!p.accion()) fallo = true;
        } catch (const std::exception& e) {
            ui::MsgBox(paso + "\r\n" + e.what(), ui::vbInformation, "Inicializando Aplicación");
            fallo = true;
        }
    }
    return !fallo && op.ok();
}

bool clsMain::booComprobarFicheroDatos() {
    bool r = false;
    Operation op("Realizar Copia");
    op.step([&] {
        const auto& v = versionPrograma();
        std::string titulo = "Oskariko Valdo Konseria 110, 111 - 2009 (Test V." +
                             std::to_string(v.lngMayor) + "." + std::to_string(v.lngMenor);
        // The revision appears only above 0: 1, 2, 0 gives "1.2" and 1, 2, 3 gives "1.2.3". The
        // closing bracket is added afterwards for both.
        if (v.lngRevision > 0) titulo += "." + std::to_string(v.lngRevision);
        titulo += ")";
        const std::string nombre = objGestorParametros->strParametro("F_DATOS");
        std::string detalle;
        // A name of "-" or blanks counts as no file given, so the message goes out without a
        // detail; a name whose file does not exist is appended in brackets.
        if (text::Trim(nombre) == "-" || text::Trim(nombre).empty()) {
            r = false;
        } else if (!platform::fs::fileExists(nombre)) {
            detalle = " (" + nombre + ")";
            r = false;
        } else {
            r = true;
        }
        // This only shows the message; the caller records the same code 534 in the errors file
        // when false comes back.
        if (!r) ui::MsgBox(mensaje("534", "MEN") + detalle, ui::vbInformation, titulo);
    });
    return r && op.ok();
}

}  // namespace printdesk
}  // namespace korva
