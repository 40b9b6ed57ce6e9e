/*
 * Sets up and releases the services that the document windows share through VARGLOBAL, and offers
 * those windows helpers built on them. booInicializar must succeed before the helpers that read
 * the database or look up objects, screens and messages are used; LiberarObjetosGlobales undoes
 * it. Rows are read by named connections, texts go in and out through the document's own
 * booBAS_MEM and booMEM_BAS, and errors are shown with the loaded messages. Work is wrapped in
 * Operation steps, so functions that return a result take failure from op.ok() as well as from
 * their own flags.
 */
#include "attached/documents/PRINCIPAL.h"

#include <memory>

#include "attached/documents/VARGLOBAL.h"
#include "attached/documents/base_documentos.h"
#include "attached/documents/clsDocumentoAdjunto.h"
#include "attached/documents/servicios_documento.h"
#include "attached/lists/F_LISTA.h"
#include "catalog/clsgestorObjetos.h"
#include "common/KVX_FIC.h"
#include "notices/clsGestorMensajes.h"
#include "platform/core/convert.h"
#include "platform/fs/folders.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"
#include "platform/ui/control.h"
#include "platform/ui/form.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "render/model/ClsProcesadorImpresion.h"
#include "screens/clsGestorPantallas.h"
#include "store/clsGestorConexSQL.h"
#include "store/clsInterfazAlmacDAO36.h"

namespace korva {
inline namespace attached {
namespace PRINCIPAL {

using attached::servicio;
using platform::Collection;
using platform::Operation;
using platform::Variant;
namespace text = platform::text;
namespace ui = platform::ui;

namespace {

// The order is what callers of clavesPersona see by index. The list must fill all
// kNumClavesPersona places: a shorter one would leave null pointers at the end, which the string
// keys below can't be made from.
constexpr const char* kClaves[kNumClavesPersona] = {"NIF", "NOM", "VIA", "NUM",   "PISO", "CPO",
                                                    "MUN", "PRO", "TEL", "EMAIL", "ESC",  "PTA"};

}  // namespace

// The array lives as long as the program and has no end mark, so a caller must stop at
// kNumClavesPersona.
const char* const* clavesPersona() { return kClaves; }

std::string strRutaBaseDatos(const std::string& p_strCarpetaDatos) {
    return base_documentos::strRuta(p_strCarpetaDatos);
}

// Builds the services in order of need: the database first, then messages, screens, objects,
// connections and printing. On failure it returns false and leaves what was already made in
// VARGLOBAL, for LiberarObjetosGlobales to release.
bool booInicializar(bool p_booPruebas, const std::string& p_strImpreso,
                    const std::string& p_strIdioma, const std::string& p_strCarpetaDatos) {
    attached::ServiciosAdjuntos& g = attached::VARGLOBAL();
    Operation op("Inicializar");
    bool booFallo = false;
    platform::db::DatabasePtr bd;
    platform::fs::FolderHandle carpeta;
    op.step([&] {
        // The user's own database, made or brought to the installation's definitions first,
        // opened through the folder that was checked; when it cannot be, the storage is made
        // but opens nothing.
        bd = base_documentos::objAbrir(p_strCarpetaDatos, p_strIdioma, &carpeta);
        if (!bd) booFallo = true;
    });
    if (!op.ok()) booFallo = true;
    // Each step runs only while the earlier ones went well; the storage object is made always.
    auto paso = [&](auto&& f) {
        // A step fails either by returning false or by ending in an error, and both set booFallo.
        // If the messages can't be loaded, for instance, the four steps after them are skipped.
        Operation p("Inicializar");
        p.step([&] {
            if (!f()) booFallo = true;
        });
        if (!p.ok()) booFallo = true;
    };
    paso([&] {
        g.objBD = std::make_shared<clsInterfazAlmacDAO36>();
        // Connected, shared and for reading and writing, to that very database: never opened
        // again by its path, which a link may have taken meanwhile.
        if (booFallo) return false;
        // Hands the open connection over, leaving bd empty. The later steps get at the database
        // through g.objBD, so this has to come before them.
        g.objBD->Dtb = std::move(bd);
        return true;
    });
    if (!booFallo)
        paso([&] {
            g.objGestorMensajes = std::make_shared<clsGestorMensajes>();
            return g.objGestorMensajes->booInicializar(carpeta, base_documentos::kNombre, "CON",
                                                       "CON");
        });
    if (!booFallo)
        paso([&] {
            g.objGestorPantallas = std::make_shared<clsGestorPantallas>();
            return g.objGestorPantallas->booCargarGestorPantallas(*g.objBD);
        });
    if (!booFallo)
        paso([&] {
            g.objGestorObjetos = std::make_shared<clsgestorObjetos>();
            return g.objGestorObjetos->booCargarGestorObjetos(servicio(g.objBD->Dtb), "OBJETOS");
        });
    if (!booFallo)
        paso([&] {
            g.objGestorConexSQL = std::make_shared<clsGestorConexSQL>();
            return g.objGestorConexSQL->booCargarConexiones(*g.objBD);
        });
    if (!booFallo)
        paso([&] {
            g.objProcesadorImpresion = std::make_shared<ClsProcesadorImpresion>();
            return g.objProcesadorImpresion->booIniciar(
                servicio(g.objBD->Dtb), p_strIdioma, p_strImpreso,
                KVX_FIC::strComponerRuta(platform::fs::programFolder(), kCarpetaImagenes),
                kAplicacion, 1, 0, p_booPruebas ? 1 : 0, "MI_DEFIMP_DOCUMENTOS",
                "MI_DEFIMP_PAGINAS", "MI_DEFIMP_CAMPOS", "MI_DEFIMP_LISTAS", "MI_MENSAJES_PROIMP");
        });
    return op.ok() && !booFallo;
}

// Each release stands alone, so a failing one does not keep the others from running. Resetting an
// empty pointer does nothing, which makes this usable after a set-up that stopped halfway, or
// twice in a row.
void LiberarObjetosGlobales() {
    attached::ServiciosAdjuntos& g = attached::VARGLOBAL();
    platform::silently([&] { g.objGestorPantallas.reset(); });
    platform::silently([&] { g.objGestorObjetos.reset(); });
    platform::silently([&] { g.objGestorConexSQL.reset(); });
    platform::silently([&] { g.objBD.reset(); });
    platform::silently([&] {
        // The temporary folders are removed through the processor itself, so this must come before
        // its pointer is reset.
        if (g.objProcesadorImpresion) g.objProcesadorImpresion->DestruirCarpetasTemporales();
    });
    platform::silently([&] { g.objProcesadorImpresion.reset(); });
    platform::silently([&] { g.objGestorMensajes.reset(); });
}

// Turns a named connection and the key values in p_Datos into a SELECT, runs it and copies the
// first row back into p_Datos. A false result alone can mean a failure or a missing row; a caller
// that must tell them apart passes p_booSinFila, which becomes true only when the query ran and
// found nothing.
bool booRecuperarDatosConexion(const std::string& p_strConexion, Collection& p_Datos,
                               bool* p_booSinFila) {
    attached::ServiciosAdjuntos& g = attached::VARGLOBAL();
    bool booOk = false;
    if (p_booSinFila) *p_booSinFila = false;
    Operation op("Recuperar datos conexion");
    op.step([&] {
        Collection colSQL;
        if (!servicio(g.objGestorConexSQL)
                 .booGenerarSELECT(p_strConexion, p_Datos, servicio(g.objGestorObjetos), colSQL))
            return;
        Collection colFilas;
        if (!servicio(g.objBD).booRecuperarDatosSQL(colSQL.Item(1).toString(), colFilas, false))
            return;
        if (colFilas.Count() == 0) {
            if (p_booSinFila) *p_booSinFila = true;
            return;
        }
        // Collections count from 1. Further rows, if there are any, are ignored.
        Collection& fila = *colFilas.Item(1).toCollection();
        g.objGestorConexSQL->booBAS_MEM(p_strConexion, fila, p_Datos, *g.objGestorObjetos);
        booOk = true;
    });
    return booOk && op.ok();
}

// Adds the missing keys with an empty text and leaves the existing values alone, so that later
// reads by key find something. A person holding just NIF and NOM gains the other ten keys, blank.
void InicializarDatosPersona(Collection& p_colDatos) {
    for (const char* clave : kClaves)
        platform::silently([&] {
            if (!p_colDatos.Exists(clave)) p_colDatos.Add(std::string(), clave);
        });
}

std::string strDescripcionPeriodo(const std::string& p_strOrden, const std::string& p_strIdioma) {
    std::string strResultado;
    Operation op("Descripción período");
    op.step([&] {
        std::string strCampo = p_strIdioma == "E" ? "TXTEUS" : "TXTCAS";
        // The text is turned into a number and back before it joins the SQL, so 05 is looked up as
        // 5 and an empty order as 0.
        std::string strOrden = platform::numberToString(platform::Val(p_strOrden));
        Collection colFilas;
        if (!servicio(attached::VARGLOBAL().objBD)
                 .booRecuperarDatosSQL(
                     "SELECT " + strCampo + " FROM LISTA_PERIODOS WHERE ORDEN = " + strOrden,
                     colFilas, false))
            return;
        // An order with no row gives an empty description, the same result as a failed query.
        if (colFilas.Count() > 0)
            strResultado = colFilas.Item(1).toCollection()->Item(1).toString();
    });
    return op.ok() ? strResultado : std::string();
}

// p_strTexto goes in as the current text and is replaced only when RecuperarValor succeeds;
// otherwise the caller keeps what it passed. p_booAlta turns false once the document has been
// read, since it then exists.
void RecuperarTexto(std::string& p_strTexto, const std::string& p_strObjeto,
                    const std::string& p_strPropiedad, clsDocumentoAdjunto& p_objDocumento,
                    bool& p_booAlta) {
    Operation op("Guardar Texto");
    auto colDatos = Collection::make();
    op.step([&] {
        if (p_objDocumento.booBAS_MEM(*colDatos)) p_booAlta = false;
    });
    op.step([&] {
        Variant valor = p_strTexto;
        Collection& objeto = *colDatos->Item(p_strObjeto).toCollection();
        if (servicio(attached::VARGLOBAL().objGestorObjetos)
                .RecuperarValor(p_strObjeto, p_strPropiedad, valor, objeto))
            p_strTexto = valor.toString();
    });
}

// Stores one property of the document: a new object is put under p_strObjeto, the text is assigned
// to it, and the whole is written through the connection. p_booAlta turns false only after a
// successful write, so a failed first save is tried again as a new record.
void GuardarTexto(const std::string& p_strTexto, const std::string& p_strConexion,
                  const std::string& p_strObjeto, const std::string& p_strPropiedad,
                  clsDocumentoAdjunto& p_objDocumento, const std::string& p_strIdioma,
                  bool& p_booAlta) {
    Operation op("Guardar Texto");
    auto colDatos = Collection::make();
    auto objeto = Collection::make();
    op.step([&] {
        p_objDocumento.booNuevo(*objeto);
        colDatos->Add(objeto, p_strObjeto);
    });
    op.step([&] {
        servicio(attached::VARGLOBAL().objGestorObjetos)
            .AsignarValor(p_strObjeto, p_strPropiedad, p_strTexto, *objeto);
    });
    op.step([&] {
        if (p_objDocumento.booMEM_BAS(*colDatos, p_strIdioma, p_strConexion, p_booAlta, false))
            p_booAlta = false;
    });
}

void RecuperarDatos(Collection& p_colContribuyente, ui::Form& p_frmVentana, int32_t& p_lngSecuencia,
                    clsDocumentoAdjunto& p_objDocumento, bool& p_booAlta,
                    const std::string& p_strIdioma) {
    Operation op("Recuperar Datos");
    bool booRectificacion = false, booRequerimiento = false, booRecurso = false;
    std::string strNif, strTitulo, strIdioma = p_strIdioma;
    op.step([&] {
        // The name of the calling window decides which kind of document the list offers; with
        // another name all three flags stay false. A window renamed without changing these texts
        // would lose its kind.
        const std::string strNombre = text::UCase(p_frmVentana.Name());
        booRectificacion = strNombre == "F_RECTIF";
        booRequerimiento = strNombre == "F_REQUER";
        booRecurso = strNombre == "F_RECURSO";
    });
    op.step([&] {
        // With no taxpayer data yet, the tax number stays empty and is passed to the list that
        // way.
        if (p_colContribuyente.Count() > 0) strNif = p_colContribuyente.Item("NIF").toString();
    });
    std::unique_ptr<attached::F_LISTA> frm;
    op.step([&] {
        strTitulo = p_frmVentana.Caption();
        frm = std::make_unique<attached::F_LISTA>();
        frm->Inicializar(booRectificacion, booRequerimiento, booRecurso, strNif, strTitulo,
                         strIdioma);
        frm->Show(ui::vbModal);
    });
    int32_t lngElegido = 0;
    op.step([&] {
        // The list window may not have been made if the step before failed; the choice then stays
        // 0.
        if (frm) lngElegido = frm->lngSecuencia;
    });
    // Written in every case, so a caller's earlier sequence is replaced by 0 when nothing was
    // chosen. The document and p_booAlta change only for a positive choice.
    p_lngSecuencia = lngElegido;
    if (p_lngSecuencia > 0) {
        op.step([&] {
            p_objDocumento.lngSecuencia = p_lngSecuencia;
            p_objDocumento.booPrimeraVez = false;
            p_booAlta = false;
        });
    }
    // Released last, because the chosen sequence is read from the window after it has closed.
    op.step([&] { frm.reset(); });
}

void MostrarValor(ui::Form& p_Form, const std::string& p_strPropiedad,
                  const std::string& p_strValor, const std::string& p_strPantalla,
                  const std::string& p_strObjeto, bool p_booForzar) {
    Operation op("Mostrar Valor");
    op.step([&] {
        ui::Control* control = nullptr;
        // A false result and a null control are treated alike, so the control can be used below
        // without another check.
        if (!servicio(attached::VARGLOBAL().objGestorPantallas)
                 .booObtenerReferenciaControl(p_Form, p_strPantalla, p_strObjeto, p_strPropiedad,
                                              control) ||
            !control)
            throw platform::RuntimeError(91, "No hay ningún control para '" + p_strPropiedad + "'");
        // Without p_booForzar a value already on the screen wins; a box holding only spaces counts
        // as empty and is filled.
        if (p_booForzar || text::Trim(control->Text()).empty()) control->setText(p_strValor);
    });
}

// Shows the first error of the collection only, and hands its field back in p_strCampo so that the
// caller can move the focus there. The result is true only for a question answered with yes; a
// plain message gives false even when it was shown without trouble.
bool booMostrarError(Collection& p_colErrores, const std::string& p_strObjeto,
                     const std::string& p_strIdioma, const std::string& p_strTitulo,
                     std::string& p_strCampo, bool p_booPregunta) {
    bool booSi = false;
    Operation op("Mostrar Error");
    platform::CollectionPtr error;
    op.step([&] { error = p_colErrores.Item(1).toCollection(); });
    auto dato = [&](const char* p_strClave) {
        // Each step that reads the error goes through here, so an empty collection ends in error
        // 91 instead of a null dereference.
        if (!error) throw platform::RuntimeError(91, "No hay ningún error que mostrar");
        return error->Item(p_strClave);
    };
    std::string strTexto;
    op.step([&] {
        strTexto = servicio(attached::VARGLOBAL().objGestorMensajes)
                       .strMensaje(dato("TIP").toString(), dato("COD").toLong(), p_strIdioma);
    });
    // When the error names a field, its description follows on a new line: the text, a colon, then
    // for example Importe garantizado. Without a field the message stands alone.
    op.step([&] {
        std::string strCampo = dato("CMP1").toString();
        if (!strCampo.empty())
            strTexto += ":\n" + servicio(attached::VARGLOBAL().objGestorObjetos)
                                    .strDescripcion(p_strObjeto, strCampo, p_strIdioma);
    });
    op.step([&] { p_strCampo = dato("CMP1").toString(); });
    op.step([&] {
        if (p_booPregunta)
            booSi = ui::MsgBox(strTexto, ui::vbYesNo | ui::vbQuestion, p_strTitulo) == ui::vbYes;
        else
            ui::MsgBox(strTexto, ui::vbOKOnly | ui::vbInformation, p_strTitulo);
    });
    return op.ok() && booSi;
}

}  // namespace PRINCIPAL
}  // namespace attached
}  // namespace korva
