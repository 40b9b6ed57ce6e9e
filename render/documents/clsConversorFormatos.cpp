// The format conversions: XRP data into print records, and into an XML print-record file.
#include "render/documents/clsConversorFormatos.h"

#include <functional>
#include <memory>

#include "common/KVX_FIC.h"
#include "platform/core/convert.h"
#include "platform/core/date.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "render/B_FUN_IMAGEN.h"
#include "render/documents/clsParserXML.h"
#include "render/documents/documentos_comun.h"
#include "render/model/clsCampoImpresion.h"

namespace korva {
// Being inline, its members can also be named directly through korva.
inline namespace render {

namespace text = platform::text;
using B_FUN_IMAGEN::AgregarLogError;
using platform::Collection;
using platform::CollectionPtr;
using platform::Variant;

namespace {

// A missing column reads as empty text instead of raising a failure, so callers cannot tell it
// from a blank one.
std::string col(Collection& row, const std::string& name) {
    const Variant* v = row.Find(name);
    return v ? v->toString() : std::string();
}

// The counter as a plain number, the way the mapping rows are keyed.
std::string counterKey(const std::string& counter) {
    // Leading zeros and decimals disappear: 0012 becomes 12. Both would otherwise miss the key of
    // the mapping row.
    return std::to_string(static_cast<int64_t>(platform::Val(counter)));
}

// The origin written with each log entry of the conversion steps.
constexpr const char* kOrigen = "booXRP_to_RIM";

// One conversion into print records: where they go, the definitions loaded so far and the
// error flag, which once set lets no later step run.
struct Conversion {
    // Keeps references to the caller's two pointers, so the object must not outlive the call that
    // created it. Through the reference to the errors, a collection assigned while logging reaches
    // the caller.
    Conversion(const CollectionPtr& p_colRegsRIM, CollectionPtr& p_colErrores)
        : registros(p_colRegsRIM),
          errores(p_colErrores),
          erroresCarga(p_colErrores ? p_colErrores : Collection::make()) {}

    // Runs a step while no earlier one failed; a run-time failure is logged and sets the flag.
    template <class F>
    void paso(F&& f) {
        // Steps can therefore be listed one after another without checks between them, and each
        // may rely on what the earlier ones loaded.
        if (error) return;
        try {
            f();
        } catch (const std::exception& e) {
            AgregarLogError(platform::failureText(e), kOrigen, errores, true);
            error = true;
        }
    }
    // Puts a record out, into the caller's collection or as a line of the file.
    void emitir(const std::string& p_strTipo, Collection& p_colPropiedades) {
        // Without a records collection the file handle is used, so the output must have been
        // opened before the first record. A refused record sets the flag without adding a message
        // here.
        const bool hecho =
            registros ? B_FUN_IMAGEN::booGenerarRegistro(nullptr, p_strTipo, p_colPropiedades,
                                                         registros.get())
                      : B_FUN_IMAGEN::booGenerarRegistro(salida.get(), p_strTipo, p_colPropiedades);
        if (!hecho) error = true;
    }
    // For failures found by a check rather than by an exception; the last argument of the log call
    // is false here and true where an exception was caught.
    void registrar(const std::string& p_strMensaje) {
        AgregarLogError(p_strMensaje, kOrigen, errores, false);
        error = true;
    }

    // Null selects output to a file; the choice holds for the whole conversion.
    const CollectionPtr& registros;
    CollectionPtr& errores;
    // Where the definition loads report; a collection of their own when the caller gave none.
    CollectionPtr erroresCarga;
    // Set by the steps and not cleared again; its final state decides the result of the
    // conversion.
    bool error = false;
    // Stays null when records go to a collection or when an earlier step failed, which is how the
    // closing step knows there is nothing to close.
    std::unique_ptr<B_FUN_IMAGEN::PrintFileHandle> salida;
    // Each stays null until its load step has run; the pages are converted only after all five are
    // present.
    CollectionPtr xrp, docs, pags, cpos, fxml;
    // Taken from the document's row and then used to select the XML mapping, so the documents must
    // load first.
    std::string tipoXML;
    // The value of a field counter in the return's data; false when it is not there.
    std::function<bool(const std::string&, std::string&)> buscarValor;
};

// A null result is the failure signal. No message is added here, since the reader is handed the
// error collection itself.
void LeerXRP(Conversion& c, const std::string& p_strFicXRP) {
    clsParserXML lector;
    c.xrp = lector.colObtenerDatosXRP(p_strFicXRP, c.errores);
    if (!c.xrp) c.error = true;
}

// A definition file's rows of one document, or of one XML record type.
CollectionPtr cargarDefinicion(Conversion& c, const std::string& p_strFichero,
                               const char* p_strAgrupar, const char* p_strClave,
                               const char* p_strFiltro, const std::string& p_strValor) {
    // The flag after the key column is true only when a key column is named. Only the XML mapping
    // names one; the other loads pass an empty text.
    CollectionPtr r = KVX_FIC::colCargarFicheroGenerico(p_strFichero, ";", p_strAgrupar, true,
                                                        p_strClave, *p_strClave != '\0',
                                                        p_strFiltro, p_strValor, *c.erroresCarga);
    // Null alone counts as a failed load. A load that finds no rows passes here, so callers that
    // need a certain number of rows check the count themselves.
    if (!r) c.registrar("Error al cargar " + p_strFichero);
    return r;
}

// The document's one row, and the XML record type that it names.
void CargarDocumentos(Conversion& c, const std::string& p_strFichero,
                      const std::string& p_strModelo) {
    c.docs = cargarDefinicion(c, p_strFichero, "", "", "ID_DOCUMENTO", p_strModelo);
    if (!c.docs) return;
    // No row means that the model is unknown, and several would leave the XML record type
    // ambiguous.
    if (c.docs->Count() != 1) {
        c.registrar("Error en la carga del fichero de documentos: Se cargaron " +
                    std::to_string(c.docs->Count()) + " documentos.");
        return;
    }
    // Items count from 1. Trimming and upper-casing matter because this text becomes the filter
    // value for the mapping file.
    c.tipoXML = text::UCase(text::Trim(col(*c.docs->Item(1).toCollection(), "RP_ASOCIADO")));
}

// The rows stay ungrouped, in a plain sequence that the conversion walks. A document without pages
// is no error here: it yields just its DOC record.
void CargarPaginas(Conversion& c, const std::string& p_strFichero, const std::string& p_strModelo) {
    c.pags = cargarDefinicion(c, p_strFichero, "", "", "ID_DOCUMENTO", p_strModelo);
}

// The fields, grouped by page.
void CargarCampos(Conversion& c, const std::string& p_strFichero, const std::string& p_strModelo) {
    // Each group is later fetched with the key K_ followed by the page's ID_PAGINA.
    c.cpos = cargarDefinicion(c, p_strFichero, "ID_PAGINA", "", "ID_DOCUMENTO", p_strModelo);
}

// The XML names of the record type, keyed by field counter: one group.
void CargarMapaXML(Conversion& c, const std::string& p_strFichero) {
    c.fxml = cargarDefinicion(c, p_strFichero, "TIPO_REG", "CONTADOR", "TIPO_REG", c.tipoXML);
    // A null result has already been logged by the load, so only the count is checked here. Since
    // the rows are both filtered and grouped by TIPO_REG, a count of 0 means that the type has no
    // mapping.
    if (c.fxml && c.fxml->Count() != 1)
        c.registrar("Error en la carga del fichero de formato XML: Se cargaron " +
                    std::to_string(c.fxml->Count()) + " formatos XML.");
}

// Without a records collection, the output file (a new temporary one when none is named).
void AbrirSalida(Conversion& c, std::string& p_strFicRIM) {
    // Opening comes after all the loads, so a bad definition file does not leave an empty output
    // file behind.
    if (c.registros) return;
    // Written into the caller's own variable, which is how the caller learns the path of the
    // temporary file.
    if (p_strFicRIM.empty()) p_strFicRIM = KVX_FIC::strNombreFicheroTemporal("KVO");
    c.salida = std::make_unique<B_FUN_IMAGEN::PrintFileHandle>(
        p_strFicRIM, B_FUN_IMAGEN::PrintFileHandle::Write);
}

// Puts out the DOC record, which comes before every page record. The properties start from the DOC
// template and are filled by name.
void EmitirDocumento(Conversion& c, const std::string& p_strCodigoAplicacion,
                     const std::string& p_strVersionAplicacion) {
    CollectionPtr doc = B_FUN_IMAGEN::colPropiedadesDOC();
    const auto v = B_FUN_IMAGEN::libraryVersion();
    // Read once for both date and time; two readings around midnight could pair the old date with
    // the new time.
    const platform::Date ahora = platform::now();
    B_FUN_IMAGEN::strPropiedadObjeto(*doc, "CODIGO_APLICACION", p_strCodigoAplicacion);
    B_FUN_IMAGEN::strPropiedadObjeto(*doc, "VERSION_APLICACION", p_strVersionAplicacion);
    B_FUN_IMAGEN::strPropiedadObjeto(
        *doc, "VERSION_LIBRERIA",
        std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.revision));
    // In these patterns mm is the month and nn the minutes.
    B_FUN_IMAGEN::strPropiedadObjeto(*doc, "FECHA", platform::formatDate(ahora, "yyyy/mm/dd"));
    B_FUN_IMAGEN::strPropiedadObjeto(*doc, "HORA", platform::formatDate(ahora, "hh:nn:ss"));
    c.emitir("DOC", *doc);
}

// The CAM records of a page's fields whose value, adjusted for printing, is not blank. A
// field whose value is missing sets p_booFaltaDato.
CollectionPtr camposPagina(Conversion& c, Collection& p_colFilas, bool& p_booFaltaDato) {
    // The records are gathered instead of put out, because the page record goes first and must
    // state how many fields follow.
    auto buffer = Collection::make();
    for (Variant& f : p_colFilas) {
        Collection& fila = *f.toCollection();
        CollectionPtr cam = B_FUN_IMAGEN::colPropiedadesCAM();
        B_FUN_IMAGEN::strPropiedadObjeto(*cam, "PX", col(fila, "PX"));
        B_FUN_IMAGEN::strPropiedadObjeto(*cam, "PY", col(fila, "PY"));
        B_FUN_IMAGEN::strPropiedadObjeto(*cam, "TIPO", col(fila, "TIPO"));
        const std::string contador = col(fila, "CONTADORPARTIDA");
        std::string valor;
        // The walk goes on after a missing value, so all the missing fields of the page get
        // reported. The empty value then makes this field drop out below.
        if (!c.buscarValor(contador, valor)) p_booFaltaDato = true;
        if (!valor.empty()) {
            clsCampoImpresion campo;
            campo.booAsignarPropiedades(&fila, true);
            auto datos = Collection::make();
            // The value is offered under the field's counter as written in the row, without the
            // normalising that the mapping lookup applies.
            datos->Add(valor, "K_" + contador);
            valor = campo.strValor(*datos);
        }
        // Tested after the adjustment, so a value that the field's own rules turn into blanks is
        // left out too and does not count in NUM_CAMPOS.
        if (text::Trim(valor).empty()) continue;
        B_FUN_IMAGEN::strPropiedadObjeto(*cam, "VALOR", valor);
        buffer->Add(cam);
    }
    return buffer;
}

// One page: its PAG record, then its CAM records; after an error nothing more is put out.
void ConvertirPagina(Conversion& c, Collection& p_colPagina, const std::string& p_strLengua,
                     bool& p_booFaltaDato) {
    const std::string idPagina = col(p_colPagina, "ID_PAGINA");
    CollectionPtr filas;
    try {
        // Item raises a failure when the page has no group, so a page without any field rows stops
        // the conversion. The log then gets two entries: the failure itself and the message naming
        // the page.
        filas = c.cpos->Item("K_" + idPagina).toCollection();
    } catch (const std::exception& e) {
        AgregarLogError(platform::failureText(e), kOrigen, c.errores, true);
        c.registrar("No se pudo recuperar los campos de la página '" + idPagina + "'.");
        return;
    }
    CollectionPtr buffer;
    try {
        // Done before the page record is built, so a failure here leaves no PAG record without its
        // fields.
        buffer = camposPagina(c, *filas, p_booFaltaDato);
    } catch (const std::exception& e) {
        AgregarLogError(platform::failureText(e), kOrigen, c.errores, true);
        c.error = true;
    }
    // Also true when an earlier page failed. The fields have been evaluated by then, so their
    // missing values are still logged and flagged although nothing is put out.
    if (c.error) return;
    // The suffix is CAS or EUS, so each page row carries one background file and one description
    // per language. This one column supplies both the page code and the preprinted file name.
    const std::string fondo = col(p_colPagina, "FIC_" + p_strLengua);
    CollectionPtr pag = B_FUN_IMAGEN::colPropiedadesPAG();
    B_FUN_IMAGEN::strPropiedadObjeto(*pag, "COD_PAGINA",
                                     KVX_FIC::strExtraerNombreSinExtension(fondo));
    B_FUN_IMAGEN::strPropiedadObjeto(*pag, "PREIMPRESO_WMF",
                                     KVX_FIC::strExtraerNombreFichero(fondo));
    // Counts the records that really follow, not the rows of the definition.
    B_FUN_IMAGEN::strPropiedadObjeto(*pag, "NUM_CAMPOS", std::to_string(buffer->Count()));
    B_FUN_IMAGEN::strPropiedadObjeto(*pag, "NUM_HOJA", col(p_colPagina, "NUM_HOJA"));
    B_FUN_IMAGEN::strPropiedadObjeto(*pag, "DESCRIPCION", col(p_colPagina, "DES_" + p_strLengua));
    B_FUN_IMAGEN::strPropiedadObjeto(*pag, "ORIENTACION", col(p_colPagina, "ORIENTACION"));
    c.emitir("PAG", *pag);
    for (Variant& cam : *buffer) {
        // If the PAG record or a CAM record was refused, the remaining ones are held back.
        if (c.error) break;
        c.emitir("CAM", *cam.toCollection());
    }
}

// The pages in order, the first only when not online; pages after an error are still walked.
void ConvertirPaginas(Conversion& c, bool p_booOnline, const std::string& p_strLengua,
                      bool& p_booFaltaDato) {
    int32_t numero = 0;
    for (Variant& p : *c.pags) {
        ++numero;
        // When not online, the second page already ends the walk, whatever the result of the
        // first.
        if (!p_booOnline && numero > 1) break;
        ConvertirPagina(c, *p.toCollection(), p_strLengua, p_booFaltaDato);
    }
}

// The output file is closed whatever happened after it was opened.
void CerrarSalida(Conversion& c) {
    // Called directly and not as a step, since a step would be skipped after an error and leave
    // the file open.
    if (!c.salida) return;
    try {
        c.salida->close();
    } catch (const std::exception& e) {
        AgregarLogError(platform::failureText(e), kOrigen, c.errores, true);
        // A file that cannot be closed makes the whole conversion fail, even if every record was
        // accepted.
        c.error = true;
    }
}

}  // namespace

// Goes from counter to mapping row, from there to the XML name, and from that name to the entry in
// the return's data. A break anywhere along this path gives the same outcome: an empty value, a
// log entry and false.
bool clsConversorFormatos::booObtenerValorXRP(const std::string& p_strContador,
                                              Collection& p_colFXML, Collection& p_colXRP,
                                              const std::string& p_strIdioma,
                                              std::string& p_strValor,
                                              CollectionPtr& p_colErrores) {
    p_strValor.clear();
    std::string nombre;
    bool encontrado = false;
    try {
        // For counter 0012 the key looked up is K_12.
        if (const Variant* fila = p_colFXML.Find("K_" + counterKey(p_strContador))) {
            Collection& f = *fila->toCollection();
            nombre = col(f, "NOMBRE_TRAMANET");
            // A field marked S exists once per language, with the language in front of its name:
            // NOM becomes E_NOM for language E, and C_NOM when no language is given.
            if (text::UCase(text::Trim(col(f, "BILING"))) == "S")
                nombre = (p_strIdioma.empty() ? std::string("C") : p_strIdioma) + "_" + nombre;
            if (!nombre.empty())
                if (const Variant* campo = p_colXRP.Find(nombre)) {
                    // An entry without VALOR raises a failure, which the handler below turns into
                    // a value not found.
                    p_strValor = campo->toCollection()->Item("VALOR").toString();
                    encontrado = true;
                }
        }
    } catch (const std::exception&) {
        // The exception's own text is not logged; the general message below stands for it.
        encontrado = false;
        p_strValor.clear();
    }
    if (encontrado) return true;
    std::string mensaje =
        "Campo de impresión no encontrado. Código Númerico del campo: " + p_strContador + ".";
    // The name appears only if the mapping row was reached, which tells a missing mapping apart
    // from missing data. It includes the language prefix.
    if (!nombre.empty()) mensaje += " Código XML: '" + nombre + "'.";
    AgregarLogError(mensaje, "booObtenerValorXRP", p_colErrores, false);
    // The box is shown once for each missing field, so a run without a user needs
    // booOmitirMsgCampoNoEncontrado set.
    if (!booOmitirMsgCampoNoEncontrado)
        platform::ui::MsgBox(mensaje, platform::ui::vbOKOnly | platform::ui::vbInformation);
    return false;
}

// Loads the return's data and the definitions, then puts out one DOC record followed by each
// page's PAG and CAM records.
bool clsConversorFormatos::booXRP_to_RIM(
    const std::string& p_strFicXRP, const std::string& p_strFic_DOCS,
    const std::string& p_strFic_PAGS, const std::string& p_strFic_CPOS,
    const std::string& p_strFic_FXML, std::string& p_strFicRIM,
    const std::string& p_strCodigoAplicacion, const std::string& p_strVersionAplicacion,
    const std::string& p_strModelo, const std::string& p_strIdioma, bool p_booOnline,
    const CollectionPtr& p_colRegsRIM, CollectionPtr& p_colErrores,
    bool& p_booErrorFaltaAlgunDato) {
    // Only an exact E selects the Basque columns; anything else, including an empty text or a
    // lower-case e, takes the Spanish ones.
    const std::string lengua = p_strIdioma == "E" ? "EUS" : "CAS";
    p_booErrorFaltaAlgunDato = false;
    Conversion c(p_colRegsRIM, p_colErrores);
    // The order matters: the documents give the type that the XML mapping needs, the output opens
    // after the loads, and the DOC record needs an open output.
    c.paso([&] { LeerXRP(c, p_strFicXRP); });
    c.paso([&] { CargarDocumentos(c, p_strFic_DOCS, p_strModelo); });
    c.paso([&] { CargarPaginas(c, p_strFic_PAGS, p_strModelo); });
    c.paso([&] { CargarCampos(c, p_strFic_CPOS, p_strModelo); });
    c.paso([&] { CargarMapaXML(c, p_strFic_FXML); });
    c.paso([&] { AbrirSalida(c, p_strFicRIM); });
    c.paso([&] { EmitirDocumento(c, p_strCodigoAplicacion, p_strVersionAplicacion); });
    if (!c.error) {
        // Item 1 is the single group whose presence the mapping step has checked. Reaching it
        // depends on the error flag being clear.
        Collection& mapa = *c.fxml->Item(1).toCollection();
        // Captures this call's locals by reference, so it may be used only while this call runs,
        // as the page conversion does.
        c.buscarValor = [&](const std::string& p_strContador, std::string& p_strValor) {
            return booObtenerValorXRP(p_strContador, mapa, *c.xrp, p_strIdioma, p_strValor,
                                      p_colErrores);
        };
        ConvertirPaginas(c, p_booOnline, lengua, p_booErrorFaltaAlgunDato);
    }
    CerrarSalida(c);
    // Missing values do not make the result false; they are told only through
    // p_booErrorFaltaAlgunDato, so callers must look at both.
    return !c.error;
}

// Wraps each record in a numbered element inside a fixed envelope, keeping the order of the
// collection. ORDEN starts at 1, so the DOC record of a conversion gets 1 and the first page 2.
bool clsConversorFormatos::booGenerarFicRIM_XML(const std::string& p_strFichero,
                                                Collection& p_colRegsRIM,
                                                CollectionPtr& p_colErrores) {
    try {
        B_FUN_IMAGEN::PrintFileHandle f(p_strFichero, B_FUN_IMAGEN::PrintFileHandle::Write);
        f.writeLine("<IMPRESOS>");
        f.writeLine("<REG NAME='1'>");
        int32_t n = 0;
        for (Variant& r : p_colRegsRIM)
            f.writeLine("<SUBREG ORDEN='" + std::to_string(++n) + "'>" + r.toString() +
                        "</SUBREG>");
        f.writeLine("</REG>");
        f.writeLine("</IMPRESOS>");
        // Closed inside the try so that a failure on closing is also reported and returns false.
        f.close();
        return true;
    } catch (const std::exception& e) {
        // The caller may pass no collection; one is made so that the message is not lost.
        if (!p_colErrores) p_colErrores = Collection::make();
        p_colErrores->Add("Error de ejecución: booGenerarFicRIM_XML: " + platform::failureText(e));
        return false;
    }
}

// Converts through a collection in memory and writes the XML file only at the end.
bool clsConversorFormatos::booGenerarXML_RIM(
    const std::string& p_strFicXRP, const std::string& p_strCarpetaFicherosDefinicion,
    const std::string& p_strFicResultado, const std::string& p_strCodigoAplicacion,
    const std::string& p_strVersionAplicacion, const std::string& p_strModelo,
    const std::string& p_strIdioma, CollectionPtr& p_colInforme, bool& p_booFaltaAlgunDato) {
    p_booFaltaAlgunDato = false;
    bool error = false;
    try {
        if (!p_colInforme) p_colInforme = Collection::make();
        const std::string docs =
            KVX_FIC::strComponerRuta(p_strCarpetaFicherosDefinicion, "DOCS.TXT");
        const std::string pags =
            KVX_FIC::strComponerRuta(p_strCarpetaFicherosDefinicion, "PAGS.TXT");
        const std::string cpos =
            KVX_FIC::strComponerRuta(p_strCarpetaFicherosDefinicion, "CPOS.TXT");
        const std::string fxml =
            KVX_FIC::strComponerRuta(p_strCarpetaFicherosDefinicion, "FXML.TXT");
        // The loop does not stop at the first missing file, so the report lists all of them at
        // once.
        for (const std::string& f : {p_strFicXRP, docs, pags, cpos, fxml})
            if (!KVX_FIC::booExisteFichero(f)) {
                p_colInforme->Add("No se encuentra: " + f);
                error = true;
            }
        auto registros = Collection::make();
        // Needed only as an argument: with a records collection given, no file is opened and this
        // text stays empty.
        std::string sinFichero;
        // Online is passed as true, so all the pages are converted.
        if (!error &&
            !booXRP_to_RIM(p_strFicXRP, docs, pags, cpos, fxml, sinFichero, p_strCodigoAplicacion,
                           p_strVersionAplicacion, p_strModelo, p_strIdioma, true, registros,
                           p_colInforme, p_booFaltaAlgunDato))
            error = true;
        // Reached only after a complete conversion, so a failed one leaves an existing result file
        // untouched.
        if (!error && !booGenerarFicRIM_XML(p_strFicResultado, *registros, p_colInforme))
            error = true;
    } catch (const std::exception& e) {
        AgregarLogError(platform::failureText(e), "booGenerarXML_RIM", p_colInforme, true);
        error = true;
    }
    return !error;
}

}  // namespace render
}  // namespace korva
