/*
 * Provides services that work mostly on the slots of globals(): the databases, the error
 * catalogue, the message manager and the lists. Much of the work runs inside an Operation, whose
 * step catches a failure; the method then returns a neutral value or op.ok(). An expected negative
 * outcome is marked with failSilently, while raise is used for a state that should not occur.
 * Error lists pass from objPrimerError through booTextosError and intClaveError until each grave
 * finding is moved. The slots must be filled before these services are called and are emptied
 * together by LiberarObjetosGlobales.
 */
#include "desk/QM480_MAIN.h"

#include "catalog/clsgestorObjetos.h"
#include "checks/clsGesVal110.h"
#include "checks/clsGestorErrores.h"
#include "checks/clsListaErrores.h"
#include "checks/clsRegError.h"
#include "desk/VarGlobal.h"
#include "ledger/clsProcesadorFicheros.h"
#include "notices/clsGestorMensajes.h"
#include "platform/core/convert.h"
#include "platform/runtime/runtime_error.h"
#include "platform/db/sql.h"
#include "platform/print/pdf_names.h"
#include "platform/print/printer.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "platform/ui/qt_services.h"
#include "screens/clsGestorPantallas.h"
#include "store/clsGestorConexSQL.h"
#include "store/clsInterfazAlmacDAO36.h"
#include "vault/ClsConversionBD.h"

namespace korva::QM480_MAIN {

using platform::Collection;
using platform::Operation;
namespace ui = platform::ui;
namespace text = platform::text;

namespace {

// A function-local static is built on first use, so the observer can be set or asked at any time;
// an empty function means that nobody is watching.
std::function<void(const std::string&)>& observador() {
    static std::function<void(const std::string&)> f;
    return f;
}

// Empties one slot. The observer hears the name only when the slot holds an object, and before the
// reset, so the object still exists at that moment. Each slot has its own silently block, so a
// failure in one does not keep the following slots from being released.
template <class T>
void liberar(T& slot, const char* p_strNombre) {
    platform::silently([&] {
        if (slot && observador()) observador()(p_strNombre);
        slot.reset();
    });
}

// The bilingual lists, in loading order.
struct Lista {
    // The name is the list's key in the target collection. The next fields are the source table,
    // its code column, the columns for the Spanish and Basque texts and the sort column.
    const char *nombre, *tabla, *codigo, *cas, *eus, *orden;
    // With true, codes are taken as numbers: the province "07" is stored as "7" under the key
    // "K_7".
    bool numerico;
};
// LISTA_PERIODOS feeds four lists, and in some the two text columns carry other data. CODIGOS has
// the period code in both, while INI_PER and FIN_PER have the days in the Spanish one and a month
// in the Basque one. For "2T" with 30 days and final month 6, FIN_PER therefore gives DES_CAS "30"
// and DES_EUS "6".
const Lista kListas[] = {
    {"SIGLAS", "LISTA_SIGLAS", "CODIGO", "TXT_CAS", "TXT_EUS", "CODIGO", false},
    {"SECCIONES", "LISTA_SECCIONES", "CODIGO", "DES_CAS", "DES_EUS", "CODIGO", false},
    {"LISTA_EPIGRAFES_0", "CONSULTA_EPI_0", "CODIGO", "DES_CAS", "DES_EUS", "CODIGO", false},
    {"LISTA_EPIGRAFES_1", "CONSULTA_EPI_1", "CODIGO", "DES_CAS", "DES_EUS", "CODIGO", false},
    {"LISTA_EPIGRAFES_2", "CONSULTA_EPI_2", "CODIGO", "DES_CAS", "DES_EUS", "CODIGO", false},
    {"LISTA_EPIGRAFES_3", "CONSULTA_EPI_3", "CODIGO", "DES_CAS", "DES_EUS", "CODIGO", false},
    {"EPIGRAFES", "LISTA_EPIGRAFES", "CODIGO", "DES_CAS", "DES_EUS", "CODIGO", false},
    {"PROVINCIAS", "LISTA_PROVINCIAS", "CODIGO", "TXT_CAS", "TXT_EUS", "CODIGO", true},
    {"MESES", "LISTA_MESES", "CODIGO", "TXT_CAS", "TXT_EUS", "CODIGO", false},
    {"ERRORES", "LISTA_ERRORES", "CODIGO", "TXT_CAS", "TXT_EUS", "CODIGO", false},
    {"CODIGOS", "LISTA_PERIODOS", "ORDEN", "CODIGO", "CODIGO", "ORDEN", false},
    {"PERIODOS", "LISTA_PERIODOS", "ORDEN", "TXTCAS", "TXTEUS", "ORDEN", false},
    {"INI_PER", "LISTA_PERIODOS", "CODIGO", "DIAS", "MESINI", "MESINI", false},
    {"FIN_PER", "LISTA_PERIODOS", "CODIGO", "DIAS", "MESFIN", "MESFIN", false},
};

// The texts of one grave finding: error, field description and value, the empty ones left
// out. False (the catalogue has shown why) when a definition is missing.
bool booTextosError(const clsGestorErrores& p_objCatalogo, const clsRegError& p_objReg,
                    bool p_booEuskera, Collection& p_colTextos) {
    auto error = p_objCatalogo.objDefError(p_objReg.lngCodigo);
    if (!error) return false;
    const std::string& campo = p_objReg.objCampo->strNombre;
    std::string descripcion;
    // A blank field name or one the catalogue calls generic has no description to look up, so the
    // finding goes on without one instead of failing.
    if (!text::Trim(campo).empty() && !p_objCatalogo.booCampoGenerico(campo)) {
        auto def = p_objCatalogo.objDefCampo(p_objReg.strObjeto, campo);
        if (!def) return false;
        descripcion = p_booEuskera ? def->strDesEus : def->strDesCas;
    }
    // The order of this list is the order of the texts in the result. Since empty ones are
    // skipped, a position does not tell which text it holds: with no description, the value comes
    // second.
    for (const std::string& t : {p_booEuskera ? error->strDesEus : error->strDesCas, descripcion,
                                 p_objReg.objCampo->strValor})
        if (!t.empty()) p_colTextos.Add(t);
    return true;
}

}  // namespace

void ObservarLiberacion(std::function<void(const std::string&)> p_fnObservador) {
    observador() = std::move(p_fnObservador);
}

void LiberarObjetosGlobales() {
    VarGlobal& g = globals();
    // The order of these calls is what an observer sees. A second run finds the slots empty and
    // reports nothing.
    liberar(g.objGestorPantallas, "objGestorPantallas");
    liberar(g.objGestorObjetos, "objGestorObjetos");
    liberar(g.objGestorConexSQL, "objGestorConexSQL");
    liberar(g.objBDLectura, "objBDLectura");
    liberar(g.objBDEscritura, "objBDEscritura");
    liberar(g.colListas, "colListas");
    liberar(g.objGestorValidaciones, "objGestorValidaciones");
    liberar(g.objGestorErrores, "objGestorErrores");
    liberar(g.objGestorMensajes, "objGestorMensajes");
    liberar(g.objProcesadorFicheros, "objProcesadorFicheros");
    liberar(g.objConversorBD, "objConversorBD");
}

bool booExisteDeclaracion(const std::string& p_strNif, int32_t p_lngEjercicio,
                          const std::string& p_strPeriodo, int32_t p_lngContador,
                          bool p_booMismoContador) {
    bool exists = false;
    Operation op("Existe Declaración");
    op.step([&] {
        // The texts go through sqlText, which quotes them, so an id such as O'NEIL stays one
        // literal; the numbers are integers and are joined directly.
        std::string sql =
            "SELECT COUNT(*) FROM DECLARACION110 WHERE NIF = " + platform::db::sqlText(p_strNif) +
            " AND PERIODO = " + platform::db::sqlText(p_strPeriodo) +
            " AND EJERCICIO = " + std::to_string(p_lngEjercicio);
        // Counter 0 leaves the counter out, so any return of the id, period and exercise counts.
        // With counter 1 stored, asking for 1 finds it when the same counter is wanted and ignores
        // it otherwise; asking for 5 does the opposite.
        if (p_lngContador != 0)
            sql += std::string(" AND CONTADOR ") + (p_booMismoContador ? "= " : "<> ") +
                   std::to_string(p_lngContador);
        auto& bd = globals().objBDEscritura;
        if (!bd) platform::raise(platform::err::ObjectVariableNotSet);
        Collection rows;
        // A COUNT query yields one row even when nothing matches, so having no row is treated as
        // an error and not as a count of zero.
        if (!bd->booRecuperarDatosSQL(sql, rows, false) || rows.Count() == 0)
            platform::raise(platform::err::InvalidUseOfNull);
        std::string value = rows.Item(1).toCollection()->Item(1).toString();
        exists = !value.empty() && platform::Val(value) != 0;
    });
    // A failed step also answers false; the operation's box is what distinguishes it from a return
    // that is not there.
    return op.ok() && exists;
}

std::string strFormatearCodigoPostal(const std::string& p_strCodigoPostal) {
    std::string code = text::Trim(p_strCodigoPostal);
    // Blank input returns before the Operation starts, so it is neither padded nor reported.
    if (code.empty()) return code;
    Operation op("Formatear Código Postal");
    op.step([&] {
        // A single digit is taken as a province number and gets its leading zero first: "1"
        // becomes "01", and the right padding below makes it "01000".
        if (text::Len(code) == 1) code = "0" + code;
        int32_t length = text::Len(code);
        // Raising here leaves the trimmed code untouched, and that is what the method returns
        // after the box.
        if (length > 5) platform::raise(platform::err::InvalidProcedureCall);
        // Four characters lack the leading zero, so "1234" becomes "01234". Two or three are a
        // beginning to be filled up, so "123" becomes "12300".
        code = length >= 4 ? text::PadLeft(code, 5, '0') : text::PadRight(code, 5, '0');
    });
    return code;
}

void MostrarError(const clsListaErrores& p_objListaErrores, const std::string& p_strIdioma,
                  const std::string& p_strTitulo, std::string& p_strNombreCampo) {
    Operation op("Mostrar Error");
    op.step([&] {
        // Without a grave finding the first finding of any severity is shown, so that the
        // user always learns why the check stopped.
        auto registro = p_objListaErrores.objPrimerRegistro();
        // Returning here leaves the caller's field name as it was.
        if (!registro) return;
        // strMsgBox both builds the text and receives p_strNombreCampo to write the field into.
        // For a finding on the general field the name keeps its earlier value.
        const std::string texto = registro->strMsgBox(
            platform::required(globals().objGestorErrores), p_strIdioma, p_strNombreCampo);
        platform::ui::MsgBox(texto, platform::ui::vbExclamation | platform::ui::vbOKOnly,
                             p_strTitulo);
    });
}

bool booObtenerColeccion(clsListaErrores& p_objListaErrores, const std::string& p_strIdioma,
                         platform::Collection& p_colErrores) {
    Operation op("booObtenerColeccion");
    op.step([&] {
        const clsGestorErrores& catalogo = platform::required(globals().objGestorErrores);
        Collection& lista = platform::required(p_objListaErrores.colErrores);
        const bool euskera = p_strIdioma == "E";
        // The count is taken once, before anything is removed. Each completed turn removes one
        // finding, so n turns are exactly enough to empty the list; reading Count() again in the
        // loop condition would stop halfway.
        const int32_t n = lista.Count();
        for (int32_t i = 0; i < n; ++i) {
            // Only grave findings are moved; one of another severity ends the walk.
            if (!p_objListaErrores.booHayErroresGraves()) {
                // Marks the operation as failed without a box, so the method returns false while
                // the findings moved so far stay in p_colErrores.
                op.failSilently();
                return;
            }
            // The first grave finding is asked for again on each turn, because the previous one
            // has left the list. It comes in display order, which may differ from the order in the
            // collection.
            auto registro = p_objListaErrores.objPrimerError();
            auto textos = Collection::make();
            // The texts are completed before either collection changes, so a finding whose
            // definition is missing stays in the source list and adds nothing to the target.
            if (!registro || !booTextosError(catalogo, *registro, euskera, *textos)) {
                op.failSilently();
                return;
            }
            p_colErrores.Add(textos);
            // The list removes by position in registration order, which the display order does not
            // give, so the finding is looked up by object, field and code.
            const int32_t posicion =
                intClaveError(p_objListaErrores, registro->strObjeto, registro->objCampo->strNombre,
                              registro->lngCodigo);
            if (posicion < 1) platform::raise(platform::err::SubscriptOutOfRange);
            lista.Remove(posicion);
        }
    });
    return op.ok();
}

// The walk compares all three values exactly and stops at the first match, so of two findings with
// equal values the earlier one is returned. The result counts from 1, as Collection does, and can
// be passed to Remove as long as the list has not changed in between.
int32_t intClaveError(const clsListaErrores& p_objListaErrores, const std::string& p_strObjeto,
                      const std::string& p_strNombreCampo, int32_t p_lngCodigo) {
    int32_t posicion = -1;
    Operation op("Clave Error");
    op.step([&] {
        const Collection& lista = platform::required(p_objListaErrores.colErrores);
        for (int32_t i = 1; i <= lista.Count(); ++i) {
            // An item that is not a clsRegError gives null here and is passed over.
            auto registro = lista.Item(i).as<clsRegError>();
            if (registro && registro->strObjeto == p_strObjeto &&
                registro->objCampo->strNombre == p_strNombreCampo &&
                registro->lngCodigo == p_lngCodigo) {
                posicion = i;
                return;
            }
        }
    });
    return posicion;
}

bool booCargarListas() {
    VarGlobal& g = globals();
    // An existing collection is kept and added to; one is created only when the slot is empty.
    if (!g.colListas) g.colListas = Collection::make();
    return g.objBDLectura && booCargarListas(*g.objBDLectura, *g.colListas);
}

// Loading stops at the first list that fails, and the lists added before it stay in the
// collection, so after false the collection may be partly filled. An exception gives false too,
// through ran.
bool booCargarListas(clsInterfazAlmacDAO36& p_BDLectura, Collection& p_colListas) {
    bool ok = true;
    bool ran = platform::silently([&] {
        for (const auto& l : kListas) {
            ok = p_BDLectura.booAgregarLista(l.nombre, l.codigo, l.numerico, l.cas, l.eus, l.orden,
                                             l.tabla, p_colListas, false);
            if (!ok) break;
        }
    });
    return ran && ok;
}

bool booRecuperarDatosConexion(const std::string& p_strConexion, platform::Collection& p_colMEM,
                               clsGestorConexSQL& p_objGestorConexSQL,
                               clsgestorObjetos& p_objGestorObjetos,
                               clsInterfazAlmacDAO36* p_objBD) {
    Operation op("Recuperar datos conexion");
    op.step([&] {
        Collection statements, rows;
        // The key values are read from p_colMEM, so the caller must have set them before the call.
        if (!p_objGestorConexSQL.booGenerarSELECT(p_strConexion, p_colMEM, p_objGestorObjetos,
                                                  statements)) {
            op.failSilently();
            return;
        }
        // A given database takes precedence; the global slot is consulted only for null.
        clsInterfazAlmacDAO36* bd = p_objBD ? p_objBD : globals().objBDEscritura.get();
        if (!bd) platform::raise(platform::err::ObjectVariableNotSet);
        // The order of these tests matters: the statement count is checked before item 1 is read,
        // and the rows are counted only after the query has run. Only the first statement and its
        // first row are used.
        if (statements.Count() == 0 ||
            !bd->booRecuperarDatosSQL(statements.Item(1).toString(), rows, false) ||
            rows.Count() == 0) {
            op.failSilently();
            return;
        }
        auto row = rows.Item(1).toCollection();
        // The copy answers with a Variant, and an empty one counts as failure, so it is tested
        // before being turned into a bool.
        platform::Variant copied =
            p_objGestorConexSQL.booBAS_MEM(p_strConexion, *row, p_colMEM, p_objGestorObjetos);
        if (copied.isEmpty() || !copied.toBool()) op.failSilently();
    });
    return op.ok();
}

platform::Variant ObtenerMensaje(const std::string& p_strObjeto, int32_t p_lngCodigo,
                                 const std::string& p_strIdioma) {
    std::string texto;
    auto& mensajes = globals().objGestorMensajes;
    // Without a message manager no Operation is started, so a call before start-up or after the
    // release gives "" with no box.
    if (mensajes) {
        Operation op("Obtener Mensaje");
        op.step([&] { texto = mensajes->strMensaje(p_strObjeto, p_lngCodigo, p_strIdioma); });
        // Drops whatever was obtained before the failure, so the caller sees "" and not a partial
        // text.
        if (!op.ok()) texto.clear();
    }
    return platform::Variant(texto);
}

void AplicarIdiomaDialogos(const std::string& p_strIdioma) {
    // Case and outer blanks do not matter, so " e " selects Basque; everything else becomes "C".
    const std::string idioma = text::UCase(text::Trim(p_strIdioma)) == "E" ? "E" : "C";
    ui::ButtonCaptions botones;  // Spanish, for any text the message table lacks
    // Pairs each message number with the caption it fills. The pointers lead into botones, which
    // therefore has to outlive the loop.
    const std::pair<int32_t, std::string*> textos[] = {
        {1, &botones.ok},    {2, &botones.cancel}, {4, &botones.yes},   {5, &botones.no},
        {6, &botones.abort}, {7, &botones.retry},  {8, &botones.ignore},
    };
    for (const auto& [codigo, destino] : textos) {
        const std::string texto = ObtenerMensaje("CON", codigo, idioma).toString();
        // A blank text would leave a button without a caption, so the Spanish default stays. A
        // text that is not blank is stored as it came.
        if (!text::Trim(texto).empty()) *destino = texto;
    }
    // The captions are handed over as one set after the loop, replacing those of the language used
    // before.
    ui::setButtonCaptions(botones);
    platform::print::PdfDialogTexts pdf;  // Spanish, for any text the message table lacks
    const std::pair<int32_t, std::string*> textosPdf[] = {
        {9, &pdf.title}, {10, &pdf.fileType}, {11, &pdf.untitledName}};
    for (const auto& [codigo, destino] : textosPdf) {
        const std::string texto = ObtenerMensaje("CON", codigo, idioma).toString();
        if (!text::Trim(texto).empty()) *destino = texto;
    }
    platform::print::setPdfDialogTexts(pdf);
    // Message 13 goes in as the first name and 12 as the second. Unlike the texts above, they are
    // passed on even when empty.
    platform::print::setPdfNames(ObtenerMensaje("CON", 13, idioma).toString(),
                                 ObtenerMensaje("CON", 12, idioma).toString());
    // Qt ships no Basque for its own dialogs: Spanish stands in for it.
    if (idioma == "E" && ui::useQtTranslations("eu")) return;
    // Reached for Spanish and also when the Basque translations could not be loaded.
    ui::useQtTranslations("es");
}

}  // namespace korva::QM480_MAIN
