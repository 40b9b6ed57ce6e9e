// The records of a print file: property lists, pages kept in memory, and the writing,
// splitting, reading, indexing, loading and appending of records.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <span>

#include "common/KVX_FIC.h"
#include "platform/core/convert.h"
#include "platform/runtime/runtime_error.h"
#include "platform/fs/files.h"
#include "platform/text/codepage.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "render/B_FUN_IMAGEN.h"

namespace korva::B_FUN_IMAGEN {

namespace text = platform::text;
namespace ui = platform::ui;
using platform::Collection;
using platform::CollectionPtr;
using platform::Variant;

namespace {

// Keys of the two members a page is made of. The maker, the writer and the loader share them, and
// a page that lacks one makes member() fail.
const char* const kCampos = "CAMPOS";
const char* const kPropiedades = "PROPIEDADES";

// Whether a name is its own key: ASCII without blanks at its ends, which the list finds
// without regard to case as it finds the name upper-cased.
bool esSuClave(const std::string& name) {
    // The test for an empty name comes first because front() and back() need at least one
    // character. A name turned down here is still usable: the caller sends it through keyOf.
    if (name.empty() || name.front() == ' ' || name.back() == ' ') return false;
    return std::none_of(name.begin(), name.end(),
                        [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// Whether a name is its key as it is, already trimmed and upper-cased (the names of the
// standard lists are).
bool isKeyAsItIs(const std::string& name) {
    // "PX" passes and serves as its own key; "px" or " PX" does not, and keyOf then makes "PX" of
    // it.
    return esSuClave(name) &&
           std::none_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

std::string keyOf(const std::string& name) {
    return isKeyAsItIs(name) ? name : text::UCase(text::Trim(name));
}

// The keys of a property record, prepared once: every field of every page has one.
const Collection::PreparedKey& claveNombre() {
    // Built at the first call and shared by the later ones, so the reference stays good for the
    // rest of the run.
    static const Collection::PreparedKey k("PROPIEDAD");
    return k;
}
const Collection::PreparedKey& claveDescripcion() {
    static const Collection::PreparedKey k("DESCRIPCION_PROPIEDAD");
    return k;
}
const Collection::PreparedKey& claveValor() {
    static const Collection::PreparedKey k("VALOR");
    return k;
}

void inform(const std::string& message, const std::string& title = {}) {
    ui::MsgBox(message, ui::vbOKOnly | ui::vbInformation, title);
}

[[noreturn]] void ioFailure(const std::string& path) {
    // errno is copied before anything else runs, since later calls may overwrite it. A code of 0
    // means that no reason was left, and the message falls back to the general text.
    const int code = errno;
    if (code == ENOENT) platform::raise(platform::err::FileNotFound);
    if (code == EACCES || code == EPERM) platform::raise(platform::err::PermissionDenied);
    if (code == ENOSPC) platform::raise(platform::err::DiskFull);
    platform::raise(platform::err::DeviceIOError,
                    path + ": " + (code ? std::strerror(code) : "error de lectura o escritura"));
}

// The property record of a list; none when it is missing.
Collection* findRecord(Collection& list, const std::string& name) {
    // "valor" goes straight to Find; " valor " has blanks at its ends and is first turned into
    // "VALOR".
    Variant* found = esSuClave(name) ? list.Find(name) : list.Find(keyOf(name));
    if (!found || !found->isObject()) return nullptr;
    // The pointer is borrowed from the list, which goes on owning the record: use it only while
    // the record stays there.
    return found->toCollection().get();
}

// The page's member, or the run-time failure of a missing key.
CollectionPtr member(Collection& page, const char* name) { return page.Item(name).toCollection(); }

// Reads a whole number the way the loader reads NUM_CAMPOS: its leading number, halves to
// the even number.
int64_t leadingWhole(const std::string& value) {
    // "2.5" gives 2 and "3.5" gives 4.
    return static_cast<int64_t>(platform::roundHalfEven(platform::Val(value)));
}

}  // namespace

// --- PrintFileHandle ---

PrintFileHandle::PrintFileHandle(const std::string& path, Mode mode) : m_path(path) {
    // Binary modes leave line ends as they are and make positions plain byte counts. "wb" empties
    // a file that exists, while "ab" keeps it and puts each write at its end.
    const char* how = mode == Read ? "rb" : mode == Write ? "wb" : "ab";
    if (path.empty()) platform::raise(platform::err::BadFileName);
    // Cleared so that ioFailure sees the code of this open and not one left by an earlier call.
    errno = 0;
    m_file = std::fopen(path.c_str(), how);
    if (!m_file) ioFailure(path);
}

PrintFileHandle::~PrintFileHandle() {
    // A failing fclose goes unreported here. A caller that must learn of it calls close() first,
    // which leaves m_file null and nothing to do in the destructor.
    if (m_file) std::fclose(m_file);
}

bool PrintFileHandle::atEnd() {
    // A closed handle counts as ended, which stops a reading loop.
    if (!m_file) return true;
    // The C library marks the end only after a read has run into it, hence the look one byte
    // ahead. The byte is pushed back, so position() and readLine() still start at it.
    const int c = std::fgetc(m_file);
    if (c == EOF) {
        // EOF stands for both the end and a failed read; without this test a broken read would
        // pass for a complete file.
        if (std::ferror(m_file)) ioFailure(m_path);
        return true;
    }
    std::ungetc(c, m_file);
    return false;
}

std::string PrintFileHandle::readLine() {
    if (!m_file) platform::raise(platform::err::BadFileName);
    std::string bytes;
    int c;
    while ((c = std::fgetc(m_file)) != EOF && c != '\n') bytes.push_back(static_cast<char>(c));
    // A failed read ends the caller's loop with a failure instead of giving the same line
    // again and again.
    if (std::ferror(m_file)) ioFailure(m_path);
    // A last line without a line feed is still given; error 62 needs EOF with no byte read. An
    // empty line is not the end: it stops at its line feed and gives "".
    if (c == EOF && bytes.empty())
        platform::raise(62, "Se ha leído más allá del final del archivo");
    // Takes off the carriage return of a "\r\n" pair, so lines that end in a bare line feed read
    // the same way.
    if (!bytes.empty() && bytes.back() == '\r') bytes.pop_back();
    return text::fromAnsi(bytes);
}

int64_t PrintFileHandle::position() const {
    if (!m_file) return 0;
    // Positions count from 1: the first byte, at offset 0, has position 1. That leaves 0 to mean a
    // closed handle, and seek() takes the 1 off again.
    return static_cast<int64_t>(ftello(m_file)) + 1;
}

void PrintFileHandle::seek(int64_t position) {
    if (!m_file || position < 1) platform::raise(platform::err::BadFileName);
    if (fseeko(m_file, static_cast<off_t>(position - 1), SEEK_SET) != 0) ioFailure(m_path);
}

void PrintFileHandle::writeLine(const std::string& line) {
    if (!m_file) platform::raise(platform::err::BadFileName);
    const std::string bytes = text::toAnsi(line) + "\r\n";
    errno = 0;
    // Flushing after each line makes a full disk show at the record being written, where the
    // caller can still answer for it, instead of at some later write or at close().
    if (std::fwrite(bytes.data(), 1, bytes.size(), m_file) != bytes.size() ||
        std::fflush(m_file) != 0)
        ioFailure(m_path);
}

void PrintFileHandle::close() {
    if (!m_file) return;
    // m_file is cleared before fclose because the stream is gone even when fclose fails; otherwise
    // the destructor would close it a second time.
    std::FILE* file = m_file;
    m_file = nullptr;
    errno = 0;
    if (std::fclose(file) != 0) ioFailure(m_path);
}

// --- property lists ---

void AgregarPropiedad(Collection& p_colPropiedades, const std::string& p_strPropiedad,
                      const std::string& p_strDescripcion, const std::string& p_strValor) {
    platform::Operation op("AgregarPropiedad");
    op.step([&] {
        auto record = Collection::make();
        record->Add(p_strPropiedad, claveNombre());
        record->Add(p_strDescripcion, claveDescripcion());
        record->Add(p_strValor, claveValor());
        // The key is normalised but the stored name is not: "alfa" is found under "ALFA" and
        // written as "alfa". A second property with the same key makes this Add fail, so the first
        // value stays; the failure is reported here and the caller is not told.
        p_colPropiedades.Add(record, keyOf(p_strPropiedad));
    });
}

namespace {
using Names = std::span<const std::pair<const char*, const char*>>;
// A property list of the names in order, each with its value: the one given, or empty.
CollectionPtr propertyList(Names names, const std::string* values = nullptr) {
    // When values are given there must be one for each name, matched by position. The order of the
    // list is the order in which recordText writes it.
    auto list = Collection::make();
    for (size_t i = 0; i < names.size(); ++i)
        AgregarPropiedad(*list, names[i].first, names[i].second, values ? values[i] : "");
    return list;
}
CollectionPtr standardList(std::initializer_list<std::pair<const char*, const char*>> names) {
    // The span only looks at the caller's braced list, which lasts until the call is over, so it
    // must not be kept.
    return propertyList(Names(names.begin(), names.size()));
}
}  // namespace

CollectionPtr colPropiedadesDOC() {
    return standardList({{"CODIGO_APLICACION", "Código de la aplicación"},
                         {"VERSION_APLICACION", "Versión de la aplicación"},
                         {"VERSION_LIBRERIA", "Versión de la librería de impresión"},
                         {"TIPO_EJEMPLAR", "Tipo ejemplar: (I)nt,(A)dmón,(B)orr"},
                         {"REFERENCIA", "Referencia de la declaración"},
                         {"FECHA", "Fecha de generación"},
                         {"HORA", "Hora de generación"}});
}

CollectionPtr colPropiedadesPAG() {
    // booAgregarPagina fills in NUM_CAMPOS. ESPECIAL has to stay in the list even when empty,
    // because colCargarIndicePaginas fails on a PAG record that lacks it.
    return standardList({{"COD_PAGINA", "Código de la página"},
                         {"PREIMPRESO_WMF", "Archivo WMF"},
                         {"NUM_CAMPOS", "Número de campos impresos"},
                         {"NUM_HOJA", "Número de Hoja"},
                         {"DESCRIPCION", "Descripción"},
                         {"GRUPO", "Grupo"},
                         {"ID_CONTENIDO", "ID Contenido"},
                         {"ORIENTACION", "Orientacion"},
                         {"ESPECIAL", "Especial"}});
}

namespace {
// The properties of a field, in order.
constexpr std::pair<const char*, const char*> kPropiedadesCAM[] = {
    {"PX", "Posición X"}, {"PY", "Posición Y"}, {"VALOR", "Valor"}, {"TIPO", "Tipo (TXT,BMP)"}};
}  // namespace

CollectionPtr colPropiedadesCAM() { return propertyList(kPropiedadesCAM); }

CollectionPtr colNuevaPagina() {
    // The page starts with no fields and with its properties present but empty, so AgregarCampo
    // and strPropiedadPagina can work on it at once.
    auto page = Collection::make();
    page->Add(Collection::make(), kCampos);
    page->Add(colPropiedadesPAG(), kPropiedades);
    return page;
}

std::string strPropiedadObjeto(Collection& p_colPropiedades, const std::string& p_strPropiedad) {
    std::string value;
    Collection* record = findRecord(p_colPropiedades, p_strPropiedad);
    // A missing property shows a message and gives "", the same result as a property whose value
    // is empty.
    if (!record) {
        inform("No se encontró la propiedad '" + p_strPropiedad + "'.");
        return value;
    }
    platform::silently([&] { value = record->Item(claveValor().key()).toString(); });
    return value;
}

void strPropiedadObjeto(Collection& p_colPropiedades, const std::string& p_strPropiedad,
                        const std::string& p_strValor) {
    Collection* record = findRecord(p_colPropiedades, p_strPropiedad);
    if (!record) {
        inform("No se encontró la propiedad '" + p_strPropiedad + "'.");
        return;
    }
    platform::silently([&] {
        const std::string& valor = claveValor().key();
        // The value is removed and added again because Add does not replace a key already there.
        // The record itself stays where it is, so the property keeps its place in the written
        // text.
        if (record->Exists(valor)) record->Remove(valor);
        record->Add(p_strValor, claveValor());
    });
}

namespace {
CollectionPtr pageProperties(Collection& page) {
    Variant* found = page.Find(kPropiedades);
    CollectionPtr list;
    // A member that is not a list leaves the pointer null and gets the same message as a missing
    // one.
    if (found) platform::silently([&] { list = found->toCollection(); });
    if (!list) inform("No se encontró la lista de propiedades de la página.");
    return list;
}
}  // namespace

std::string strPropiedadPagina(Collection& p_colPagina, const std::string& p_strPropiedad) {
    CollectionPtr list = pageProperties(p_colPagina);
    return list ? strPropiedadObjeto(*list, p_strPropiedad) : std::string();
}

void strPropiedadPagina(Collection& p_colPagina, const std::string& p_strPropiedad,
                        const std::string& p_strValor) {
    if (CollectionPtr list = pageProperties(p_colPagina))
        strPropiedadObjeto(*list, p_strPropiedad, p_strValor);
}

void AgregarCampo(Collection& p_colPagina, int32_t p_lngX, int32_t p_lngY,
                  const std::string& p_strValor, const std::string& p_strTipo) {
    platform::Operation op("AgregarCampo");
    op.step([&] {
        CollectionPtr fields = member(p_colPagina, kCampos);
        // The field's property list made with its values, as colPropiedadesCAM and a value
        // given to each of its properties leave it.
        const std::string valores[] = {std::to_string(p_lngX), std::to_string(p_lngY),
                                       p_strValor, p_strTipo};
        // Names and values are paired by position. A property added to kPropiedadesCAM without its
        // value here would make propertyList read past the array, so that must not compile.
        static_assert(std::size(valores) == std::size(kPropiedadesCAM));
        fields->Add(propertyList(kPropiedadesCAM, valores));
    });
}

// --- writing records ---

std::string recordText(const std::string& p_strTipo, Collection& p_colPropiedades) {
    // PX 1000 and PY 2000 give "CAM: PX='1000' PY='2000'"; an empty list gives just "CAM:".
    std::string record = p_strTipo + ":";
    for (auto& item : p_colPropiedades) {
        CollectionPtr property = item.toCollection();
        std::string value = property->Item(claveValor().key()).toString();
        // An apostrophe would close the value early and a line end would cut the record in two, so
        // each such character becomes one blank: "D'Ar\r\nte" is written as "D Ar  te" and stays
        // so when read back. Double quotes can remain, since the reader closes a value only at the
        // kind of quote that opened it.
        for (char& c : value)
            if (c == '\'' || c == '\r' || c == '\n') c = ' ';
        const Variant& name = property->Item(claveNombre().key());
        record += ' ';
        if (const std::string* s = name.stringPtr())
            record += *s;
        else
            record += name.toString();
        record += "='";
        record += value;
        record += '\'';
    }
    return record;
}

bool booGenerarRegistro(PrintFileHandle* p_intFichero, const std::string& p_strTipo,
                        Collection& p_colPropiedades, Collection* p_colDestino) {
    platform::Operation op("booGenerarRegistro");
    std::string record;
    op.step([&] { record = recordText(p_strTipo, p_colPropiedades); });
    // Runs only when the text was made, so no half-made record goes out. The collection wins when
    // both destinations are given; with neither the step fails.
    op.stepIfOk([&] {
        if (p_colDestino)
            p_colDestino->Add(record);
        else if (p_intFichero)
            p_intFichero->writeLine(record);
        else
            platform::raise(platform::err::ObjectVariableNotSet);
    });
    return op.ok();
}

bool booIniciarFicheroDOC(PrintFileHandlePtr& p_intFichero, const std::string& p_strFichero,
                          Collection& p_colDOC) {
    platform::Operation op("booIniciarFicheroDOC");
    // The caller's old handle is let go before the open, so a failed open leaves it null. When
    // only the DOC record fails, the result is false but the open handle stays with the caller.
    p_intFichero.reset();
    op.step([&] {
        p_intFichero = std::make_shared<PrintFileHandle>(p_strFichero, PrintFileHandle::Write);
    });
    bool written = false;
    if (op.ok()) written = booGenerarRegistro(p_intFichero.get(), "DOC", p_colDOC);
    return op.ok() && written;
}

bool booAgregarPagina(PrintFileHandle& p_intFichero, Collection& p_colPagina) {
    platform::Operation op("booAgregarPagina");
    CollectionPtr fields, properties;
    op.step([&] {
        fields = member(p_colPagina, kCampos);
        properties = member(p_colPagina, kPropiedades);
    });
    if (!op.ok()) return false;
    bool ok = true;
    // The count goes in before the PAG record is written, since colCargarPagina compares it with
    // the CAM records it finds. It also changes the caller's page.
    op.step(
        [&] { strPropiedadObjeto(*properties, "NUM_CAMPOS", std::to_string(fields->Count())); });
    // Nothing more is written after a failed PAG: its CAM records would be read as fields of the
    // page before.
    if (!booGenerarRegistro(&p_intFichero, "PAG", *properties)) return false;
    for (auto& item : *fields) {
        // Starts false for each field, so a step that fails before writing counts as unwritten.
        // One lost field makes the result false, yet the rest are still tried.
        bool written = false;
        op.step([&] { written = booGenerarRegistro(&p_intFichero, "CAM", *item.toCollection()); });
        if (!written) ok = false;
    }
    return op.ok() && ok;
}

// --- reading records ---

bool booDescomponerRegistroImpresion(const std::string& p_strLinea, std::string& p_strTipo,
                                     std::string& p_strValores) {
    // Both results are emptied first, so a line that is no record leaves no values of an earlier
    // one behind.
    p_strTipo.clear();
    p_strValores.clear();
    // Only the first colon divides the line: "doc:a:b" gives the type "DOC" and the values "a:b".
    const size_t colon = p_strLinea.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    p_strTipo = text::UCase(text::Trim(p_strLinea.substr(0, colon)));
    p_strValores = p_strLinea.substr(colon + 1);
    return true;
}

CollectionPtr colObtenerValoresRegistro(const std::string& p_strValores) {
    platform::Operation op("colObtenerValoresRegistro");
    auto list = Collection::make();
    op.step([&] {
        std::string name, value;
        char quote = 0;  // the quote that opened the value being read; 0 while reading a name
        for (char c : p_strValores) {
            if (!quote) {
                // In " PX='1000'" the name collects " PX" until "=" trims it to "PX"; the
                // apostrophe opens the value, 1000 collects, and the next apostrophe stores the
                // pair. A blank between pairs falls into the next name and is trimmed there.
                if (c == '=')
                    name = text::UCase(text::Trim(name));
                else if (c == '\'' || c == '"')
                    quote = c;
                else
                    name.push_back(c);
            } else if (c == quote) {
                // The text carries no descriptions, so the name fills that place too. A repeated
                // name is reported inside AgregarPropiedad and leaves this operation ok, so the
                // list still comes back.
                AgregarPropiedad(*list, name, name, value);
                name.clear();
                value.clear();
                quote = 0;
            } else {
                // Whatever is not the opening quote belongs to the value, "=" and the other quote
                // included. A value still open when the text ends is dropped.
                value.push_back(c);
            }
        }
    });
    return op.ok() ? list : nullptr;
}

CollectionPtr colCargarIndicePaginas(const std::string& p_strFichero, CollectionPtr& p_colDOC) {
    platform::Operation op("colCargarIndicePaginas");
    p_colDOC.reset();
    auto index = Collection::make();
    std::unique_ptr<PrintFileHandle> file;
    op.step([&] { file = std::make_unique<PrintFileHandle>(p_strFichero, PrintFileHandle::Read); });
    while (file) {
        int64_t position = 0;
        std::string line;
        bool read = false;
        op.step([&] {
            if (file->atEnd()) return;
            // Taken before the line is read, so SEEK marks the first byte of the PAG line and a
            // later seek() reads that same record again.
            position = file->position();
            line = file->readLine();
            read = true;
        });
        // The end, or a file that cannot be read further (the failure ends the index).
        if (!read) break;
        std::string type, values;
        if (!booDescomponerRegistroImpresion(line, type, values)) continue;
        if (type == "PAG") {
            CollectionPtr entry = colObtenerValoresRegistro(values);
            if (!entry) {
                inform("Error al cargar '" + line + "'.");
                continue;
            }
            op.step([&] {
                AgregarPropiedad(*entry, "SEEK", "", std::to_string(position));
                // The comparison is exact: "noimprimible" does not leave the page out. Without
                // ESPECIAL the step fails; reading goes on, but the result is null.
                if (entry->Item("ESPECIAL").toCollection()->Item("VALOR").toString() !=
                    "NOIMPRIMIBLE")
                    index->Add(entry);
            });
        } else if (type == "DOC") {
            // A later DOC record replaces an earlier one, and the caller keeps it even when the
            // index comes back null.
            CollectionPtr doc = colObtenerValoresRegistro(values);
            if (doc) p_colDOC = doc;
        }
    }
    if (file) op.step([&] { file->close(); });
    return op.ok() ? index : nullptr;
}

CollectionPtr colCargarPagina_PorIndice(const std::string& p_strFichero, Collection& p_colIndice) {
    platform::Operation op("colCargarPagina_PorIndice");
    CollectionPtr page;
    op.step([&] {
        // The position belongs to the file the index was made from; with another file it would
        // point at unrelated bytes.
        const int64_t position =
            std::stoll(p_colIndice.Item("SEEK").toCollection()->Item("VALOR").toString());
        PrintFileHandle file(p_strFichero, PrintFileHandle::Read);
        file.seek(position);
        page = colCargarPagina(file);
        file.close();
    });
    return op.ok() ? page : nullptr;
}

CollectionPtr colCargarPagina(PrintFileHandle& p_intFichero) {
    platform::Operation op("colCargarPagina");
    CollectionPtr page = colNuevaPagina();
    CollectionPtr fields;
    CollectionPtr properties;
    op.step([&] {
        // The list made by colNuevaPagina gives way to the one read from the file. Its absence is
        // also what makes the member() call after the loop fail when no PAG record was found.
        page->Remove(kPropiedades);
        fields = member(*page, kCampos);
        bool ended = false;
        while (!ended && !p_intFichero.atEnd()) {
            const int64_t position = p_intFichero.position();
            const std::string line = p_intFichero.readLine();
            std::string type, values;
            if (!booDescomponerRegistroImpresion(line, type, values)) continue;
            if (type != "PAG" && type != "CAM") continue;
            CollectionPtr list = colObtenerValoresRegistro(values);
            // A record skipped here is not lost from sight: a missing CAM shows up in the count
            // check below.
            if (!list) continue;
            if (type == "PAG") {
                if (!properties) {
                    properties = list;
                    page->Add(list, kPropiedades);
                } else {
                    // The second PAG opens the next page. Going back to its start lets the next
                    // call begin with it, so repeated calls on one handle give the pages in turn.
                    p_intFichero.seek(position);
                    ended = true;
                }
            } else {
                fields->Add(list);
            }
        }
        // Past the last page there is no PAG record to read.
        member(*page, kPropiedades);
    });
    if (!op.ok()) return nullptr;
    // Catches pages with fields missing or left over: NUM_CAMPOS 2 with 3 CAM records read gives
    // the message and no page.
    const int64_t expected = leadingWhole(strPropiedadObjeto(*properties, "NUM_CAMPOS"));
    if (expected != fields->Count()) {
        inform("Error al cargar la página, se esperaba cargar " + std::to_string(expected) +
               ", pero se cargaron " + std::to_string(fields->Count()) + ".");
        return nullptr;
    }
    return page;
}

// --- appending ---

namespace {

// A copy of a picture that a copied CAM record names, beside the target; "" when the
// record names no picture file.
std::string copyPicture(Collection& field, const std::string& targetFolder) {
    Collection* kind = findRecord(field, "TIPO");
    Collection* value = findRecord(field, "VALOR");
    if (!kind || !value) return {};
    if (keyOf(kind->Item("VALOR").toString()) != "BMP") return {};
    const std::string source = value->Item("VALOR").toString();
    if (!platform::fs::fileExists(source)) return {};
    std::string extension = KVX_FIC::strExtraerExtension(source);
    std::string copy = platform::fs::createNumberedFile(
        targetFolder, "A", 7, extension.empty() ? "" : "." + extension, 1, 9999999);
    // Raising here ends the caller's step before its writeLine, so the record is not written with
    // a path that has no copy behind it.
    if (copy.empty()) platform::raise(platform::err::FileAlreadyExists);
    platform::fs::FileCopy(source, copy);
    return copy;
}

std::string folderOf(const std::string& path) {
    // "/a/b.txt" gives "/a", "/b.txt" gives "/" and "b.txt" gives ".".
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

bool booAgregarFicImpresion(const std::string& p_strOrigen, const std::string& p_strDestino) {
    platform::Operation op("booAgregarFicImpresion");
    std::unique_ptr<PrintFileHandle> target, source;
    op.step([&] {
        // A file appended to itself would grow for ever as it is read.
        std::error_code ec;
        // Compares the files and not the spelling of their paths, so "/x/./A" and "/x/A" are the
        // same. With the error code passed in, a target that does not exist yet gives false
        // instead of throwing, and the append then creates it.
        if (std::filesystem::equivalent(p_strOrigen, p_strDestino, ec))
            platform::raise(platform::err::PathFileAccessError,
                            "No se puede agregar un fichero de impresión a sí mismo.");
        target = std::make_unique<PrintFileHandle>(p_strDestino, PrintFileHandle::Append);
        source = std::make_unique<PrintFileHandle>(p_strOrigen, PrintFileHandle::Read);
    });
    if (!op.ok()) return false;
    const std::string targetFolder = folderOf(p_strDestino);
    for (;;) {
        std::string line;
        bool read = false;
        op.step([&] {
            if (source->atEnd()) return;
            line = source->readLine();
            read = true;
        });
        if (!read) break;  // the end, or a source that cannot be read further
        std::string type, values;
        // The target has its own DOC record, so the source's is left out, as are lines that are no
        // records.
        if (!booDescomponerRegistroImpresion(line, type, values) || type == "DOC") continue;
        op.step([&] {
            if (type == "CAM") {
                CollectionPtr field = colObtenerValoresRegistro(values);
                if (field) {
                    const std::string copy = copyPicture(*field, targetFolder);
                    if (!copy.empty()) {
                        // The record is made anew only when a picture was copied; otherwise the
                        // line goes out as it was read.
                        strPropiedadObjeto(*field, "VALOR", copy);
                        line = recordText("CAM", *field);
                    }
                }
            }
            target->writeLine(line);
        });
    }
    // Each close has its own step, so a failure in the first does not skip the second.
    op.step([&] { source->close(); });
    op.step([&] { target->close(); });
    return op.ok();
}

}  // namespace korva::B_FUN_IMAGEN
