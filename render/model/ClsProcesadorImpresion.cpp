// The print processor's set-up: creation, the initialiser, the loading of the definitions,
// its properties and queries, and the developer dumps.
#include "render/model/ClsProcesadorImpresion.h"

#include "common/KVX_BAS.h"
#include "common/KVX_FIC.h"
#include "common/clsGesMSG.h"
#include "platform/core/convert.h"
#include "platform/db/database.h"
#include "platform/print/printer.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "render/model/B_FUN_IMAGEN_codigos.h"
#include "render/model/F_IMAGENES.h"
#include "render/model/clsDocumentoImpresion.h"
#include "render/model/definiciones_sql.h"

namespace korva {
inline namespace render {

namespace text = platform::text;
namespace ui = platform::ui;
using platform::Collection;
using platform::CollectionPtr;

namespace {

// The box of a PDF document that cannot be begun in the language of the engine's messages
// (Basque for a language that begins with "E", as "EUS" of the attached documents does); a text
// the table lacks stays Spanish, and none is asked for with a box of its own.
void AplicarTextosFalloPdf(const clsGesMSG& p_objMensajes) {
    // Starts out with the default texts of PdfFailureTexts; the loop below only replaces those for
    // which the table gives something.
    platform::print::PdfFailureTexts textos;
    // Only the first letter counts: " eus" gives "E", while "CAS" or an empty language gives "C".
    const std::string idioma =
        text::UCase(text::Left(text::Trim(p_objMensajes.strIdioma), 1)) == "E" ? "E" : "C";
    const std::pair<const char*, std::string*> kTextos[] = {
        {"ARCHIVO_NO_ESCRIBIBLE", &textos.fileNotWritable},
        {"MODULO_PDF_AUSENTE", &textos.moduleMissing}};
    for (const auto& [codigo, destino] : kTextos) {
        // Each text has its own silent block, so a code missing from the table leaves that one
        // default in place and the next code is still looked up.
        platform::silently([&] {
            const std::string texto =
                p_objMensajes.colMensajes->Item(codigo).toCollection()->Item(idioma).toString();
            if (!text::Trim(texto).empty()) *destino = texto;
        });
    }
    platform::print::setPdfFailureTexts(textos);
}

}  // namespace

// The constructor and destructor are defined here because the header only forward-declares
// F_IMAGENES, and a unique_ptr needs the complete type to destroy it.
ClsProcesadorImpresion::ClsProcesadorImpresion() : m_objImagenes(std::make_unique<F_IMAGENES>()) {}

ClsProcesadorImpresion::~ClsProcesadorImpresion() {
    // An error that left a destructor would end the program, so the clean-up runs silently.
    // Resetting m_colPaginas drops only this processor's hold: the pages live on while another
    // processor shares the collection. The picture form is closed before it is destroyed.
    platform::silently([&] {
        m_colPaginas.reset();
        if (m_objImagenes) m_objImagenes->Cerrar();
        m_objImagenes.reset();
    });
}

std::string ClsProcesadorImpresion::strVersionAplicacion() const {
    // Version 3.7 gives "V0307"; the revision is left out and only decides booDesarrollo.
    return "V" + platform::zeroPad(m_lngAppMajor, 2) + platform::zeroPad(m_lngAppMinor, 2);
}

// Packs the arguments into an Arranque whose compartido stays false, so that booIniciarObjeto
// reads the definitions from the database instead of taking over another processor's.
bool ClsProcesadorImpresion::booIniciar(
    platform::db::Database& p_Dtb, const std::string& p_strIdioma,
    const std::string& p_strDocumento, const std::string& p_strCarpetaWMF,
    const std::string& p_strCodigoAplicacion, int32_t p_lngAppMajor, int32_t p_lngAppMinor,
    int32_t p_lngAppRevision, const std::string& p_strTablaImpresosDocumentos,
    const std::string& p_strTablaImpresosPaginas, const std::string& p_strTablaImpresosCampos,
    const std::string& p_strTablaImpresosListas, const std::string& p_strTablaMensajes) {
    bool ok = false;
    platform::Operation op("booIniciar");
    op.step([&] {
        strGrupo.clear();
        strIDContenido.clear();
        Arranque a;
        // Only the address is kept, here and later in m_objBaseDatos, so the database must outlive
        // the processor.
        a.dtb = &p_Dtb;
        a.idioma = p_strIdioma;
        a.documento = p_strDocumento;
        a.carpetaWMF = p_strCarpetaWMF;
        a.codigoAplicacion = p_strCodigoAplicacion;
        a.major = p_lngAppMajor;
        a.minor = p_lngAppMinor;
        a.revision = p_lngAppRevision;
        a.documentos = p_strTablaImpresosDocumentos;
        a.paginas = p_strTablaImpresosPaginas;
        a.campos = p_strTablaImpresosCampos;
        a.listas = p_strTablaImpresosListas;
        a.mensajes = p_strTablaMensajes;
        ok = booIniciarObjeto(a);
    });
    // Two results are joined: op.ok() tells whether the step itself ran without error, ok what
    // booIniciarObjeto answered.
    return op.ok() && ok;
}

// Runs in a fixed order: reset, pages, messages, picture folder, and last the plain settings. Each
// stepIfOk is skipped once something has failed, so a failed start may already have replaced the
// pages while the database, version and table names keep their former values.
bool ClsProcesadorImpresion::booIniciarObjeto(const Arranque& a) {
    platform::Operation op("booIniciarObjeto");
    op.step([&] {
        m_lngModoSalida = 0;
        strGrupo.clear();
        strIDContenido.clear();
        // Dropping the old message table makes a start that shares nothing load its own below, in
        // the language now asked for.
        m_objGesMensajes.reset();
    });
    if (!a.compartido) {
        op.stepIfOk([&] {
            if (!booCargarDefinicionImpresos(*a.dtb, a.idioma, a.documento, a.documentos, a.paginas,
                                             a.campos, a.listas)) {
                ui::MsgBox("Error en la carga de la definición de los impresos de '" +
                               a.dtb->Name() + "'.",
                           ui::vbInformation);
                op.failSilently();
            }
        });
    } else {
        // The pointers are shared, not the contents copied: a change to a page or to the message
        // table is seen by both processors.
        op.step([&] {
            m_colPaginas = a.colPaginas;
            m_colPaginasNormales = a.colPaginasNormales;
            m_colPaginasAnexo = a.colPaginasAnexo;
            m_objGesMensajes = a.mensajesCompartidos;
        });
    }
    op.stepIfOk([&] {
        // A table taken over from another processor is used as it is. If the other processor had
        // none, the table is loaded here even for a shared start.
        if (m_objGesMensajes) return;
        auto mensajes = std::make_shared<clsGesMSG>();
        mensajes->strTabla = a.mensajes;
        mensajes->strIdioma = a.idioma;
        m_objGesMensajes = mensajes;
        if (!mensajes->booCargar(*a.dtb)) {
            ui::MsgBox("No se pudo cargar el gestor de mensajes", ui::vbInformation);
            op.failSilently();
            return;
        }
        // Reached only after a fresh load; a processor with a shared table returns above and
        // leaves the PDF texts as they are.
        AplicarTextosFalloPdf(*mensajes);
    });
    op.stepIfOk([&] {
        if (!KVX_FIC::booExisteCarpeta(a.carpetaWMF)) {
            ui::MsgBox("No se encuentra la carpeta '" + a.carpetaWMF + "'.", ui::vbInformation);
            op.failSilently();
            return;
        }
        m_strCarpetaWMF = a.carpetaWMF;
    });
    // Stored only when every check has passed. The application code is normalised here, but
    // language and document are kept as the caller wrote them; booCargarDefinicionImpresos
    // normalises copies of its own.
    op.stepIfOk([&] {
        m_strCodigoAplicacion = text::UCase(text::Trim(a.codigoAplicacion));
        m_lngAppMajor = a.major;
        m_lngAppMinor = a.minor;
        m_lngAppRevision = a.revision;
        m_objBaseDatos = a.dtb;
        m_strTablaDocumentos = a.documentos;
        m_strTablaPaginas = a.paginas;
        m_strTablaCampos = a.campos;
        m_strTablaListas = a.listas;
        m_strTablaMensajes = a.mensajes;
        m_strIdioma = a.idioma;
        m_strDocumento = a.documento;
    });
    return op.ok();
}

// Loads in two passes: first the documents, then the pages of each one. A query that gives no
// collection fails the load, but one without rows does not: an unknown document code returns true
// with no pages.
bool ClsProcesadorImpresion::booCargarDefinicionImpresos(platform::db::Database& p_Dtb,
                                                         const std::string& p_strIdioma,
                                                         const std::string& p_strDocumento,
                                                         const std::string& p_strTablaDocumentos,
                                                         const std::string& p_strTablaPaginas,
                                                         const std::string& p_strTablaCampos,
                                                         const std::string& p_strTablaListas) {
    using definiciones::literal;
    using definiciones::tabla;
    platform::Operation op("booCargarDefinicionImpresos");
    // New collections are made rather than the old ones emptied, so processors that share the
    // earlier ones keep their pages.
    m_colDocumentos = Collection::make();
    m_colPaginas = Collection::make();
    m_colPaginasNormales = Collection::make();
    m_colPaginasAnexo = Collection::make();
    const std::string idioma = text::UCase(text::Trim(p_strIdioma));
    // Here the whole code must match, not just its first letter: "eus " selects DES_EUS and
    // FIC_EUS, while "CAS", an empty text or any other code selects the Spanish columns.
    const bool eus = idioma == "E" || idioma == "EUS";
    const std::string des = eus ? "DES_EUS" : "DES_CAS";
    const std::string fic = eus ? "FIC_EUS" : "FIC_CAS";
    const std::string documento = text::UCase(text::Trim(p_strDocumento));

    std::string sql = "SELECT ID_DOCUMENTO, " + des + " AS DESCRIPCION, MARCAS FROM " +
                      tabla(p_strTablaDocumentos);
    // Without a document code the condition is left out and every document of the table is loaded.
    if (!documento.empty()) sql += " WHERE ID_DOCUMENTO=" + literal(documento);
    CollectionPtr documentos;
    op.step([&] {
        documentos = KVX_BAS::colConsultaDAO(p_Dtb, sql);
        if (!documentos) op.failSilently();
    });
    // Must come before the loop, which dereferences documentos.
    if (!op.ok()) return false;
    for (auto& r : *documentos) {
        if (!op.ok()) break;
        op.step([&] {
            auto doc = std::make_shared<clsDocumentoImpresion>();
            if (!doc->booAsignarPopiedades(*r.toCollection())) {
                ui::MsgBox("Error al cargar los documentos.", ui::vbInformation);
                op.failSilently();
                return;
            }
            m_colDocumentos->Add(doc, doc->strCodigo);
        });
    }
    for (auto& d : *m_colDocumentos) {
        if (!op.ok()) break;
        op.step([&] {
            auto doc = d.as<clsDocumentoImpresion>();
            // ORDEN sets the loading order within a document, and with it the page numbers that
            // strCodigoPagina and strPaginaGrid take. Numbering runs on across documents: if the
            // first has three pages, the second one's first page is number 4.
            auto rows = KVX_BAS::colConsultaDAO(
                p_Dtb, "SELECT ID_DOCUMENTO, ID_PAGINA, MARCAS, NUM_HOJA, " + des +
                           " AS DESCRIPCION, " + fic +
                           " AS FICHERO, ORIENTACION, ANEXO, ESPECIAL, VITAL, TAG FROM " +
                           tabla(p_strTablaPaginas) +
                           " WHERE ID_DOCUMENTO=" + literal(doc->strCodigo) + " ORDER BY ORDEN");
            if (!rows) {
                op.failSilently();
                return;
            }
            while (op.ok() && rows->Count() > 0) {
                auto row = rows->Item(1).toCollection();
                // The row leaves the collection before the code is tested; otherwise the continue
                // below would meet the same first row again and the loop would not end. The
                // pointer in row keeps its data alive.
                rows->Remove(1);
                // A row with a null page code is passed over without failing the load.
                if (B_FUN_IMAGEN::booCodigoNulo(row->Item("ID_PAGINA").toString())) continue;
                auto pagina = std::make_shared<clsPaginaImpresion>();
                if (!pagina->booAsignarPropiedades(p_Dtb, doc, *row, p_strTablaListas,
                                                   p_strTablaCampos)) {
                    op.failSilently();
                    return;
                }
                // The same page object goes into two collections, this one and either the annex or
                // the normal one, so a change made through one shows in the other.
                m_colPaginas->Add(pagina, pagina->strCodigo);
                // Case and outer spaces are ignored: " a" marks an annex page, and anything else,
                // an empty mark included, a normal one.
                if (text::UCase(text::Trim(pagina->strAnexo)) == "A")
                    m_colPaginasAnexo->Add(pagina, pagina->strCodigo);
                else
                    m_colPaginasNormales->Add(pagina, pagina->strCodigo);
            }
        });
    }
    return op.ok();
}

void ClsProcesadorImpresion::strImpresora(const std::string& p_strImpresora) {
    m_strImpresora = text::Trim(p_strImpresora);
}

void ClsProcesadorImpresion::lngOrientacion(int32_t p_lngOrientacion) {
    // A refused code leaves the former orientation in place.
    if (p_lngOrientacion == 1 || p_lngOrientacion == 2)
        m_lngOrientacion = p_lngOrientacion;
    else
        ui::MsgBox(
            "Código de orientación de página incorrecto: " + std::to_string(p_lngOrientacion),
            ui::vbInformation);
}

void ClsProcesadorImpresion::TipoLetra(const std::string& p_strTipoLetra) {
    m_strTipoLetra = text::Trim(p_strTipoLetra);
}

std::string ClsProcesadorImpresion::strTipoLetra() const {
    // A blank typeface is stored as empty and reads back as "COURIER", which differs from the
    // "COURIER NEW" a new processor starts with.
    return m_strTipoLetra.empty() ? "COURIER" : m_strTipoLetra;
}

// An empty text sets the size to 0. A text that cannot be converted raises before the assignment,
// so the former size stays and no box is shown.
void ClsProcesadorImpresion::TamañoLetra(const std::string& p_strTamaño) {
    if (p_strTamaño.empty()) {
        m_dblTamañoLetra = 0;
        return;
    }
    platform::silently([&] { m_dblTamañoLetra = platform::Variant(p_strTamaño).toDouble(); });
}

// Follows the same rule as the letter size: empty gives 0, and an unreadable number keeps the
// previous count.
void ClsProcesadorImpresion::Copias(const std::string& p_strCopias) {
    if (p_strCopias.empty()) {
        m_lngCopias = 0;
        return;
    }
    platform::silently([&] { m_lngCopias = platform::Variant(p_strCopias).toLong(); });
}

int32_t ClsProcesadorImpresion::lngNumPaginas() const {
    return m_colPaginas ? m_colPaginas->Count() : 0;
}

// The code is looked up exactly as given, without the trimming and upper-casing of objPagina. An
// unknown page, or one whose fields cannot be had, counts as 0 without a box.
int32_t ClsProcesadorImpresion::lngNumCampos(const std::string& p_strCodigo) {
    int32_t n = 0;
    platform::silently([&] {
        auto* v = m_colPaginas ? m_colPaginas->Find(p_strCodigo) : nullptr;
        if (!v) return;
        if (auto campos = v->as<clsPaginaImpresion>()->colCampos(*this)) n = campos->Count();
    });
    return n;
}

std::string ClsProcesadorImpresion::strCodigoPagina(int16_t p_intPagina) const {
    std::string codigo;
    platform::silently([&] {
        // Page numbers start at 1; with three pages loaded, 0 and 4 both give an empty code,
        // silently.
        if (m_colPaginas && p_intPagina >= 1 && p_intPagina <= m_colPaginas->Count())
            codigo = m_colPaginas->Item(p_intPagina).as<clsPaginaImpresion>()->strCodigo;
    });
    return codigo;
}

// " p " finds page "P". The page returned is the loaded object itself, so changing it also changes
// it for the processors that share the collection.
clsPaginaImpresionPtr ClsProcesadorImpresion::objPagina(const std::string& p_strCodigo) {
    clsPaginaImpresionPtr pagina;
    platform::silently([&] {
        if (auto* v = m_colPaginas->Find(text::UCase(text::Trim(p_strCodigo))))
            pagina = v->as<clsPaginaImpresion>();
    });
    if (!pagina) ui::MsgBox("No se pudo recuperar la página '" + p_strCodigo + "'.", ui::vbOKOnly);
    return pagina;
}

CollectionPtr ClsProcesadorImpresion::colCamposPagina(const std::string& p_strCodigo) {
    CollectionPtr campos;
    platform::Operation op("colCamposPagina");
    op.step([&] {
        auto pagina = objPagina(p_strCodigo);
        // objPagina has already shown its box for a missing page, so this returns without a second
        // one; the box below is for a page that exists but gives no field list.
        if (!pagina) return;
        campos = pagina->colCampos(*this);
        if (!campos)
            ui::MsgBox(
                "No se pudo recuperar la lista de campos de la página '" + p_strCodigo + "'.",
                ui::vbInformation);
    });
    return op.ok() ? campos : nullptr;
}

// Does no range check of its own: a number without a page is left to fail inside askOr, which then
// gives the empty string.
std::string ClsProcesadorImpresion::strPaginaGrid(int16_t p_intPagina) {
    return platform::askOr<std::string>("Grid Página", "", [&] {
        return m_colPaginas->Item(static_cast<int32_t>(p_intPagina))
            .as<clsPaginaImpresion>()
            ->strPropiedadesGrid();
    });
}

// The page comes from this processor's collection, but p_objPi is the processor handed to it, and
// the two need not be the same.
std::string ClsProcesadorImpresion::strCamposGrid(ClsProcesadorImpresion& p_objPi,
                                                  const std::string& p_strPagina,
                                                  int32_t p_lngNumCampo) {
    return platform::askOr<std::string>("Grid Campos", "", [&] {
        return m_colPaginas->Item(p_strPagina)
            .as<clsPaginaImpresion>()
            ->strPropiedadesCampos(p_objPi, p_lngNumCampo);
    });
}

platform::db::Database& ClsProcesadorImpresion::objBaseDatos() const {
    // The pointer is set in the last step of booIniciarObjeto, so after a first start that failed
    // this still raises.
    if (!m_objBaseDatos) platform::raise(platform::err::ObjectVariableNotSet);
    return *m_objBaseDatos;
}

std::string ClsProcesadorImpresion::picEjemplarNoValido() const {
    // Without the picture form the answer is an empty string rather than an error; the development
    // picture below follows the same rule.
    return m_objImagenes ? m_objImagenes->picEjemplarNoValido() : std::string();
}

std::string ClsProcesadorImpresion::picEjemplarNoValidoDesarrollo() const {
    return m_objImagenes ? m_objImagenes->picEjemplarNoValidoDesarrollo() : std::string();
}

}  // namespace render
}  // namespace korva
