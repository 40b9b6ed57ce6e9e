// The filing XML format definition and the lines of its sections.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <utility>
#include <vector>

#include "common/FCC.h"
#include "common/KVX_BAS.h"
#include "markup/clsCampo_XML.h"
#include "markup/clsGestor_XML_p.h"
#include "platform/core/convert.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/codepage.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"

namespace korva {
// Turns the definition table into one element list per section, and those lists into tagged lines.
// booCargarFormato fills m_colFormato, so it has to run before a section is generated.
// booGenerarSeccion then takes the grouped elements from seccionPreparada, gets each value from
// strValorElemento and appends the escaped result to the caller's lines. The groupings stay in
// m_secciones between calls and point into the elements of m_colFormato. The markup_xml helpers do
// the escaping and the raw appending to files.
inline namespace markup {

namespace text = platform::text;
namespace ui = platform::ui;
using platform::Collection;
using platform::CollectionPtr;
using platform::Operation;

namespace markup_xml {

namespace {

// Appends the text with each character for which `p_booEntidad` holds written as its entity;
// the runs between them are copied whole.
template <typename Prueba>
void escribirCon(std::string& p_salida, std::string_view p_strTexto, Prueba p_booEntidad) {
    // The start of the whole text goes to the test along with the current position, so the test
    // can look back past the current run without reading before the text.
    const char* const ini = p_strTexto.data();
    const char* p = ini;
    const char* const fin = p + p_strTexto.size();
    while (p < fin) {
        const char* q = p;
        while (q < fin && !p_booEntidad(q, ini)) ++q;
        p_salida.append(p, static_cast<size_t>(q - p));
        if (q == fin) break;
        switch (*q) {
            case '&':
                p_salida.append("&amp;");
                break;
            case '<':
                p_salida.append("&lt;");
                break;
            case '>':
                p_salida.append("&gt;");
                break;
            case '\'':
                p_salida.append("&apos;");
                break;
            // Whatever else the test picks out is written as a double quote, so a new test that
            // accepts a further character needs its own case above.
            default:
                p_salida.append("&quot;");
                break;
        }
        p = q + 1;
    }
}

}  // namespace

// "a>b" stays as it is, while "a]]>b" becomes "a]]&gt;b". The distance check comes first, so the
// two characters looked back at are within the text.
void escaparEn(std::string& p_salida, std::string_view p_strTexto) {
    escribirCon(p_salida, p_strTexto, [](const char* c, const char* ini) {
        if (*c == '&' || *c == '<') return true;
        // ">" only where it would close a "]]" run: "]]>" may not stand in content.
        return *c == '>' && c - ini >= 2 && c[-1] == ']' && c[-2] == ']';
    });
}

// Only the quote that delimits the attribute is replaced; the other kind may stand as it is.
// p_chrComilla has to be one of the two XML quotes, because escribirCon has no entity for another
// character.
void escaparAtributoEn(std::string& p_salida, std::string_view p_strTexto, char p_chrComilla) {
    escribirCon(p_salida, p_strTexto, [p_chrComilla](const char* c, const char*) {
        return *c == '&' || *c == '<' || *c == p_chrComilla;
    });
}

std::string inicio(const std::string& p_strNombre) { return "<" + p_strNombre + ">"; }
std::string fin(const std::string& p_strNombre) { return "</" + p_strNombre + ">"; }
// The value is escaped for the single quote because that is the delimiter written here. The tag
// and attribute names go in unescaped and must already be valid XML names.
std::string inicio(const std::string& p_strNombre, const std::string& p_strAtributo,
                   const std::string& p_strValor) {
    std::string out = "<" + p_strNombre + " " + p_strAtributo + "='";
    escaparAtributoEn(out, p_strValor, '\'');
    return out + "'>";
}


// A single write may take fewer bytes than asked, so the loop goes on from where it stopped. Empty
// input succeeds without a write; after a false result, part of the bytes may already be in the
// file.
bool escribirTodo(int p_fd, std::string_view p_strBytes) {
    const char* p = p_strBytes.data();
    size_t resto = p_strBytes.size();
    while (resto > 0) {
        const ssize_t n = ::write(p_fd, p, resto);
        // A signal arrived before anything was written, so the same bytes are tried again.
        if (n < 0 && errno == EINTR) continue;
        // Zero counts as a failure too; otherwise the loop could turn forever without progress.
        if (n <= 0) return false;
        p += n;
        resto -= static_cast<size_t>(n);
    }
    return true;
}

// Creates the file when it is missing and keeps what it holds otherwise. The caller owns the
// descriptor and has to close it.
int abrirParaAnexar(const std::string& p_strFichero) {
    const int fd = ::open(p_strFichero.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) platform::raise(platform::err::PathFileAccessError);
    return fd;
}

void anexar(const std::string& p_strFichero, std::string_view p_strBytes) {
    const int fd = abrirParaAnexar(p_strFichero);
    bool escrito = escribirTodo(fd, p_strBytes);
    // Some file systems report a failed write only on closing, so this result counts as well. The
    // descriptor is closed before the error is raised, so a failed write does not leak it.
    if (::close(fd) != 0) escrito = false;
    if (!escrito) platform::raise(platform::err::DeviceIOError);
}

}  // namespace markup_xml

namespace {

std::string columna(const Collection& p_colFila, const char* p_strColumna) {
    return p_colFila.Item(std::string(p_strColumna)).toString();
}

// Names and flags of the definition are compared in this form, so " s " in the table equals "S".
std::string normal(const std::string& s) { return text::UCase(text::Trim(s)); }
bool esS(const std::string& s) { return normal(s) == "S"; }

// One element from a definition row, member by member; a failing member is shown and the
// others still taken.
std::shared_ptr<clsCampo_XML> elemento(const Collection& p_colFila) {
    auto campo = std::make_shared<clsCampo_XML>();
    Operation op("Agregar Elemento Formato");
    op.step([&] { campo->strNombre = normal(columna(p_colFila, "NOMBRE")); });
    op.step([&] { campo->lngContador = FCC::lngPAN_MEM(columna(p_colFila, "CONTADOR")); });
    // Trimmed but not put in upper case, because this text goes into the file literally. The
    // marker "V" tested in strValorElemento must therefore be a capital in the table.
    op.step([&] { campo->strVDefecto = text::Trim(columna(p_colFila, "VALOR")); });
    op.step([&] { campo->strObjeto = normal(columna(p_colFila, "OBJETO")); });
    op.step([&] { campo->strPropiedad = normal(columna(p_colFila, "PROPIEDAD")); });
    op.step([&] { campo->booTratable = esS(columna(p_colFila, "TRATABLE")); });
    op.step([&] { campo->booImprimible = esS(columna(p_colFila, "IMPRIMIBLE")); });
    op.step([&] { campo->strFTO_XML = normal(columna(p_colFila, "TIPO_DATO")); });
    op.step([&] { campo->lngLongitud = FCC::lngPAN_MEM(columna(p_colFila, "LONGITUD")); });
    op.step([&] { campo->strTabla = normal(columna(p_colFila, "TABLA")); });
    op.step([&] { campo->strFormatoNombre = normal(columna(p_colFila, "FTO")); });
    op.step([&] { campo->booBiling = esS(columna(p_colFila, "BILING")); });
    // The reverse of the other flags: an empty GENERABLE means yes, while an empty TRATABLE or
    // IMPRIMIBLE means no.
    op.step([&] { campo->booGenerable = normal(columna(p_colFila, "GENERABLE")) != "N"; });
    return campo;
}

}  // namespace

bool clsGestor_XML::booCargarFormato(platform::db::Database& p_Dtb, const std::string& p_strTabla) {
    // The old definition goes before the query runs, so a failed load leaves an empty definition,
    // not the previous one.
    m_colFormato = Collection::make();
    m_secciones.clear();
    auto filas =
        KVX_BAS::colConsultaDAO(p_Dtb, "SELECT * FROM [" + p_strTabla + "] ORDER BY [ORDEN]");
    if (!filas) {
        ui::MsgBox("Error al cargar el formato XML.", ui::vbInformation);
        return false;
    }
    Operation op("booCargarFormato");
    std::string actual;
    CollectionPtr lista = Collection::make();
    for (int32_t i = 1; i <= filas->Count(); ++i) {
        op.step([&] {
            const Collection& fila = *filas->Item(i).toCollection();
            const std::string seccion = normal(columna(fila, "TIPO_REG"));
            // Sections are cut where TIPO_REG changes: rows A, A, B store A with two elements when
            // B arrives. Rows with an empty TIPO_REG gather in a list that is dropped when the
            // next name comes, since it has no key to be stored under.
            if (seccion != actual) {
                // The run that ends is stored; one refused (its section came before) is lost,
                // and the new run begins all the same.
                CollectionPtr terminada = std::exchange(lista, Collection::make());
                const std::string nombre = std::exchange(actual, seccion);
                if (!nombre.empty()) op.step([&] { m_colFormato->Add(terminada, nombre); });
            }
            lista->Add(elemento(fila));
        });
    }
    // No change of section follows the last run, so it is stored here.
    if (!actual.empty()) op.step([&] { m_colFormato->Add(lista, actual); });
    return op.ok();
}

// The reference stays valid while other sections are added, since a std::map does not move its
// entries. It ends when booCargarFormato clears the map.
const clsGestor_XML::SeccionPreparada& clsGestor_XML::seccionPreparada(
    const std::string& p_strSeccion) {
    CollectionPtr elementos = m_colFormato->Item(p_strSeccion).toCollection();
    SeccionPreparada& s = m_secciones[p_strSeccion];
    if (s.elementos == elementos && s.cuenta == elementos->Count()) return s;
    // Emptied first, with the list and count set last: if grouping fails halfway, the entry holds
    // no list and the next call builds it again.
    s = {};
    for (int32_t i = 1; i <= elementos->Count(); ++i) {
        const auto* campo = elementos->Item(i).as<clsCampo_XML>().get();
        auto it = std::find_if(s.partes.begin(), s.partes.end(),
                               [&](const ParteSeccion& p) { return *p.tabla == campo->strTabla; });
        if (it == s.partes.end()) {
            // Parts follow the first appearance of their table, the common one (empty table)
            // included: elements with tables "", T, "", T give a common part with the first and
            // third and a part T with the second and fourth.
            s.partes.push_back({&campo->strTabla, {}, {}});
            it = std::prev(s.partes.end());
        }
        it->campos.push_back(campo);
        it->claves.push_back("K_" + std::to_string(campo->lngContador));
    }
    s.elementos = std::move(elementos);
    s.cuenta = s.elementos->Count();
    return s;
}

// The order of the tests is the precedence: a default value wins over the names computed here, and
// those win over the data. "V" gives an empty value even when the data holds one.
std::string clsGestor_XML::strValorElemento(const clsCampo_XML& p_campo, Collection* p_colFila,
                                            const std::string& p_strHash,
                                            const std::string& p_strClave) {
    if (p_campo.strVDefecto == "V") return {};
    if (!p_campo.strVDefecto.empty()) return p_campo.strVDefecto;
    if (p_campo.strNombre == "FCREAC") return platform::formatDate(platform::now(), "yyyymmdd");
    if (p_campo.strNombre == "HCREAC") return platform::formatDate(platform::now(), "hhnnss");
    if (p_campo.strNombre == "HASH") return p_strHash;
    const platform::Variant* valor = p_colFila ? p_colFila->Find(p_strClave) : nullptr;
    if (valor) return valor->toString();
    // A missing value does not fail the section: with or without the box, the element is written
    // empty. A value that is found but empty raises no box.
    if (!booDesarrollo)
        ui::MsgBox("Elemento no tratado:" + p_campo.strNombre, ui::vbInformation,
                   "Generar Sección");
    return {};
}

bool clsGestor_XML::booGenerarSeccion(const std::string& p_strSeccion,
                                      const std::string& p_strEtiqueta, Collection* p_colDatos,
                                      Collection* p_colTablas, bool p_booFormaDatos,
                                      const std::string& p_strHash, Lineas& p_salida) {
    // The section is built at the end of the lines and taken back when it cannot be built.
    std::string& out = p_salida.texto;
    const size_t antes = out.size();
    Operation op("Generar sección");
    bool escrita = false;
    op.step([&] {
        const SeccionPreparada& seccion = seccionPreparada(p_strSeccion);
        p_salida.linea(markup_xml::inicio(p_strEtiqueta));
        std::string nombre;
        for (const ParteSeccion& parte : seccion.partes) {
            const std::string* tabla = parte.tabla;
            std::vector<Collection*> filas;
            // Declared outside the branch so that the list outlives the plain row pointers taken
            // from it into filas.
            CollectionPtr lista;
            if (tabla->empty()) {
                filas.push_back(p_colDatos);
            } else {
                const platform::Variant* hallada =
                    p_colTablas ? p_colTablas->Find(*tabla) : nullptr;
                // A table that is absent fails the whole section, while one that is present
                // without rows just adds no lines. The return leaves only this step; the lines
                // already added are taken back below.
                if (!hallada) {
                    ui::MsgBox(
                        "No se pudo recuperar la lista de datos de la tabla '" + *tabla + "'.",
                        ui::vbInformation);
                    return;
                }
                lista = hallada->toCollection();
                for (int32_t r = 1; r <= lista->Count(); ++r)
                    filas.push_back(lista->Item(r).toCollection().get());
            }
            // Rows are the outer loop, so all elements of row 1 come before those of row 2.
            for (size_t r = 0; r < filas.size(); ++r) {
                for (size_t k = 0; k < parte.campos.size(); ++k) {
                    const clsCampo_XML* campo = parte.campos[k];
                    if (!campo->booGenerable) continue;
                    nombre = campo->strNombre;
                    if (!tabla->empty()) {
                        // Elements of a table carry their row number, counted from 1: CAMPO in the
                        // third row becomes CAMPO3 when it has no name format.
                        const int32_t numero = static_cast<int32_t>(r + 1);
                        nombre += campo->strFormatoNombre.empty()
                                      ? std::to_string(numero)
                                      : platform::formatNumber(static_cast<double>(numero),
                                                               campo->strFormatoNombre);
                    }
                    const std::string valor =
                        strValorElemento(*campo, filas[r], p_strHash, parte.claves[k]);
                    // True for an empty value and for one of spaces only; both give a self-closed
                    // element.
                    const bool vacio = valor.find_first_not_of(' ') == std::string::npos;
                    if (p_booFormaDatos) {
                        out += "<CMP ID='";
                        markup_xml::escaparAtributoEn(out, nombre, '\'');
                        // The quote around IMP is left open here and closed by the start of the
                        // PRC text, so the two lines belong together: IMP='S' PRC='N'.
                        out += campo->booImprimible ? "' IMP='S" : "' IMP='N";
                        out += campo->booTratable ? "' PRC='S'" : "' PRC='N'";
                        if (vacio) {
                            out += " />";
                        } else {
                            out += '>';
                            markup_xml::escaparEn(out, valor);
                            out += "</CMP>";
                        }
                    } else if (vacio) {
                        // Here the name is the tag itself and is not escaped, unlike in the CMP
                        // form, where it is an attribute value.
                        out += '<';
                        out += nombre;
                        out += " />";
                    } else {
                        out += '<';
                        out += nombre;
                        out += '>';
                        markup_xml::escaparEn(out, valor);
                        out += "</";
                        out += nombre;
                        out += '>';
                    }
                    out += "\r\n";
                }
            }
        }
        p_salida.linea(markup_xml::fin(p_strEtiqueta));
        escrita = true;
    });
    // escrita turns true only after the end tag, so an early return and a failed step both end
    // here. Cutting back to the earlier length removes this section's lines and keeps those before
    // it.
    if (!escrita) out.resize(antes);
    return escrita;
}

}  // namespace markup
}  // namespace korva
