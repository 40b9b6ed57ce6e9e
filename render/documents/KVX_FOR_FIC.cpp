// Fixed-width record formats: building, recognising and cutting record lines, and the
// byte-range copy of a file.
#include "render/documents/KVX_FOR_FIC.h"

#include <cstdio>
#include <memory>

#include "common/KVX_FIC.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/codepage.h"
#include "platform/text/text.h"
#include "render/documents/documentos_comun.h"

namespace korva::KVX_FOR_FIC {

namespace text = platform::text;
using platform::Collection;
using platform::CollectionPtr;
using platform::Variant;

namespace {

// Null means nobody is watching. When set, it receives the byte count of each block that
// booExtraerCadenadeFichero has read, before that block is written or appended.
void (*g_observer)(int64_t) = nullptr;

// Runs f; a failure is shown under the title and the fallback returned.
template <class T, class F>
T guarded(const char* title, T fallback, F&& f) {
    try {
        return f();
    } catch (const std::exception& e) {
        documentos::informarFallo(e, title);
        return fallback;
    }
}

// Gets a nested collection without raising: a key that is absent or holds no object is reported
// with the given message and gives null, which callers must test for.
CollectionPtr member(Collection& c, const char* key, const char* missing) {
    const Variant* v = c.Find(key);
    if (!v || !v->isObject()) {
        documentos::inform(missing);
        return nullptr;
    }
    return v->toCollection();
}

// Signs, separators and letters are dropped, so "-12,50" becomes "1250".
std::string digitsOf(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c >= '0' && c <= '9') out += c;
    return out;
}

}  // namespace

void setBlockObserver(void (*observer)(int64_t)) { g_observer = observer; }

// A format is a collection with its name and its records, which booAgregarRegistro keys by record
// name.
CollectionPtr colNuevoFormato(const std::string& p_strNombre) {
    return guarded<CollectionPtr>("colNuevoFormato", nullptr, [&] {
        auto f = Collection::make();
        f->Add(documentos::clave(p_strNombre), "FTO_NOM");
        f->Add(Collection::make(), "FTO_REGS");
        return f;
    });
}

// A record keeps two lists. REG_CPOS has all its fields in line order; REG_CPOS_TIPO has only
// those whose fixed value tells this record from others.
CollectionPtr colNuevoRegistro(const std::string& p_strNombre) {
    return guarded<CollectionPtr>("colNuevoRegistro", nullptr, [&] {
        auto r = Collection::make();
        r->Add(documentos::clave(p_strNombre), "REG_NOM");
        r->Add(Collection::make(), "REG_CPOS");
        r->Add(Collection::make(), "REG_CPOS_TIPO");
        return r;
    });
}

// Builds a field and, if a record is given, adds it there. A length of 0 means free width: the
// value is neither padded nor cut, and reading takes the rest of the line. Null comes back when
// the field was built but the record refused it, so a non-null result means that every requested
// step worked.
CollectionPtr colNuevoCampo(const std::string& p_strNombre, const std::string& p_strTipo,
                            int32_t p_lngLongitud, const std::string& p_strValor,
                            bool p_booDefineTipo, const CollectionPtr& p_colRegistro) {
    auto campo = guarded<CollectionPtr>("colNuevoCampo", nullptr, [&] {
        auto c = Collection::make();
        c->Add(documentos::clave(p_strNombre), "CPO_NOM");
        c->Add(documentos::clave(p_strTipo), "CPO_TIP");
        c->Add(p_lngLongitud, "CPO_LON");
        c->Add(documentos::clave(p_strValor), "CPO_VAL");
        c->Add(p_booDefineTipo, "CPO_DEFINE_TIPO");
        return c;
    });
    if (campo && p_colRegistro && !booAgregarCampo(*p_colRegistro, campo)) return nullptr;
    return campo;
}

CollectionPtr colRegistrosFormato(Collection& p_colFormato) {
    return member(p_colFormato, "FTO_REGS",
                  "No se encontró la colección de registros del formato.");
}

CollectionPtr colCamposRegistro(Collection& p_colRegistro) {
    return member(p_colRegistro, "REG_CPOS", "No se encontró la colección de campos del registro.");
}

CollectionPtr colCamposTipoRegistro(Collection& p_colRegistro) {
    return member(p_colRegistro, "REG_CPOS_TIPO",
                  "No se encontró la colección de campos tipo del registro.");
}

CollectionPtr colRegistro(Collection& p_colFormato, const std::string& p_strNombre) {
    CollectionPtr regs = colRegistrosFormato(p_colFormato);
    if (!regs) return nullptr;
    try {
        // The name goes through the same clave call as in colNuevoRegistro, so that the lookup
        // uses the form in which it was stored.
        return regs->Item(documentos::clave(p_strNombre)).toCollection();
    } catch (const std::exception& e) {
        documentos::inform("Error al recuperar el registro '" + p_strNombre +
                           "' del formato. Error: " + platform::failureText(e));
        return nullptr;
    }
}

bool booAgregarRegistro(Collection& p_colFormato, const CollectionPtr& p_colRegistro) {
    CollectionPtr regs = colRegistrosFormato(p_colFormato);
    if (!regs) return false;
    return guarded("booAgregarRegistro", false, [&] {
        if (!p_colRegistro) platform::raise(platform::err::ObjectVariableNotSet);
        regs->Add(p_colRegistro, p_colRegistro->Item("REG_NOM").toString());
        return true;
    });
}

// Adds the field under its name, and a type field to both lists. The positions are later set
// through REG_CPOS but read through REG_CPOS_TIPO when recognising a line, so both lists must lead
// to the same field collection.
bool booAgregarCampo(Collection& p_colRegistro, const CollectionPtr& p_colCampo) {
    CollectionPtr campos = colCamposRegistro(p_colRegistro);
    if (!campos) return false;
    return guarded("booAgregarCampo", false, [&] {
        if (!p_colCampo) platform::raise(platform::err::ObjectVariableNotSet);
        const std::string nombre = p_colCampo->Item("CPO_NOM").toString();
        if (p_colCampo->Item("CPO_DEFINE_TIPO").toBool()) {
            // Fetched before anything is added: a record without this list fails here with its
            // fields unchanged.
            CollectionPtr tipo = p_colRegistro.Item("REG_CPOS_TIPO").toCollection();
            // Both or neither: a name already among the fields is refused before either.
            if (campos->Exists(nombre)) platform::raise(platform::err::KeyAlreadyAssociated);
            campos->Add(p_colCampo, nombre);
            tipo->Add(p_colCampo, nombre);
        } else {
            campos->Add(p_colCampo, nombre);
        }
        return true;
    });
}

// Fits a value to the field's width. Numbers keep their digits, filled with zeros on the left or
// cut to the last ones: with width 5 "12,3" gives "00123", with width 2 "123" gives "23". Other
// types are trimmed, then filled with spaces on the right or cut to the first characters: with
// width 4 "abcdef" gives "abcd".
std::string strValorCampo(Collection& p_colCampo, const std::string& p_strValor) {
    return guarded<std::string>("strValorCampo", {}, [&] {
        const int32_t w = p_colCampo.Item("CPO_LON").toLong();
        if (p_colCampo.Item("CPO_TIP").toString() == "NUM") {
            std::string d = digitsOf(p_strValor);
            if (w > 0) {
                // Only ASCII digits are left, so the byte size is the number of characters; the
                // text branch has to measure with text::Len.
                const int32_t n = static_cast<int32_t>(d.size());
                d = n > w ? d.substr(d.size() - static_cast<size_t>(w))
                          : std::string(static_cast<size_t>(w - n), '0') + d;
            }
            return d;
        }
        std::string t = text::Trim(p_strValor);
        if (w > 0) {
            const int32_t n = text::Len(t);
            t = n > w ? text::Left(t, w) : t + text::Space(w - n);
        }
        return t;
    });
}

// Joins the fields in list order. A type field writes its own fixed value, the others take theirs
// from p_colValores by field name.
std::string strGenerarRegistro(Collection& p_colRegistro, Collection& p_colValores) {
    CollectionPtr campos = colCamposRegistro(p_colRegistro);
    if (!campos) return {};
    std::string linea;
    try {
        for (Variant& v : *campos) {
            Collection& campo = *v.toCollection();
            std::string valor;
            if (campo.Item("CPO_DEFINE_TIPO").toBool()) {
                valor = campo.Item("CPO_VAL").toString();
            } else {
                const std::string nombre = campo.Item("CPO_NOM").toString();
                try {
                    valor = p_colValores.Item(nombre).toString();
                } catch (const std::exception& e) {
                    // A value that cannot be read is reported and stays empty, so a field with a
                    // width is still written as zeros or spaces and the fields after it keep their
                    // positions.
                    documentos::informarFallo(e, "strGenerarRegistro");
                    documentos::inform("No se pudo recuperar el valor del campo '" + nombre + "'.");
                }
            }
            linea += strValorCampo(campo, valor);
        }
    } catch (const std::exception& e) {
        documentos::informarFallo(e, "strGenerarRegistro");
    }
    return linea;
}

// Cuts a field out of a line by POS_INI and POS_FIN, which count from 1 and include both ends, so
// ObtenerValoresCalculados must have run on the format. A short line gives what it has: positions
// 4 to 8 of a line of 6 characters yield characters 4 to 6, and a field starting beyond the end
// yields an empty string.
std::string strExtraerCampoRegistro(const std::string& p_strLinea, Collection& p_colCampo) {
    return guarded<std::string>("strExtraerCampoRegistro", {}, [&] {
        const int32_t l = text::Len(p_strLinea);
        const int32_t ini = p_colCampo.Item("POS_INI").toLong();
        int32_t fin = p_colCampo.Item("POS_FIN").toLong();
        // The computed end of a field of length 0 lies one before its start, so the end of the
        // line is used in its place.
        if (p_colCampo.Item("CPO_LON").toLong() == 0) fin = l;
        if (ini > l) return std::string();
        if (fin > l) fin = l;
        if (fin < ini) return std::string();
        return text::Trim(text::Mid(p_strLinea, ini, fin - ini + 1));
    });
}

// The first record whose type fields all match gives its name. A record without type fields fits
// any line, so it belongs after the more specific ones. p_strTipo is left untouched when nothing
// matches.
bool booIdentificarRegistro(Collection& p_colFormato, const std::string& p_strLinea,
                            std::string& p_strTipo) {
    CollectionPtr regs = colRegistrosFormato(p_colFormato);
    if (!regs) return false;
    return guarded("booIdentificarRegistro", false, [&] {
        for (Variant& r : *regs) {
            Collection& reg = *r.toCollection();
            bool encaja = true;
            for (Variant& c : *reg.Item("REG_CPOS_TIPO").toCollection()) {
                Collection& campo = *c.toCollection();
                // The comparison is between texts, with the cut piece already trimmed: a stored
                // "1" does not match "01" in the line.
                if (strExtraerCampoRegistro(p_strLinea, campo) !=
                    campo.Item("CPO_VAL").toString()) {
                    encaja = false;
                    break;
                }
            }
            if (encaja) {
                p_strTipo = reg.Item("REG_NOM").toString();
                return true;
            }
        }
        return false;
    });
}

// Returns the values of all fields, type fields included, keyed by field name; like the
// recognition, it needs the computed positions.
CollectionPtr colValoresRegistro(const std::string& p_strLinea, Collection& p_colRegistro) {
    return guarded<CollectionPtr>("colValoresRegistro", nullptr, [&] {
        auto valores = Collection::make();
        for (Variant& c : *p_colRegistro.Item("REG_CPOS").toCollection()) {
            Collection& campo = *c.toCollection();
            valores->Add(strExtraerCampoRegistro(p_strLinea, campo),
                         campo.Item("CPO_NOM").toString());
        }
        return valores;
    });
}

// Lays the fields of each record end to end and stores where each begins and ends. Lengths 3 and 5
// give 1 to 3 and 4 to 8, with REG_LONGITUD 8. It has to run after the last field is added and
// before any line is read.
void ObtenerValoresCalculados(Collection& p_colFormato) {
    try {
        for (Variant& r : *p_colFormato.Item("FTO_REGS").toCollection()) {
            Collection& reg = *r.toCollection();
            int32_t pos = 1;
            int32_t fin = 0;
            for (Variant& c : *reg.Item("REG_CPOS").toCollection()) {
                Collection& campo = *c.toCollection();
                fin = pos + campo.Item("CPO_LON").toLong() - 1;
                campo.Add(pos, "POS_INI");
                campo.Add(fin, "POS_FIN");
                // A field of length 0 does not advance the position: after position 8 it gets
                // start 9 and end 8, and a following field would also start at 9. Since reading
                // such a field takes the rest of the line, it belongs last.
                pos = fin + 1;
            }
            reg.Add(fin, "REG_LONGITUD");
        }
    } catch (const std::exception& e) {
        documentos::informarFallo(e, "ObtenerValoresCalculados");
    }
}

// Copies p_lngLongitud bytes, starting at byte p_lngInicio counted from 1, into a file or into the
// string p_strDestino. For a file, p_strDestino is the path; if empty, it receives a temporary
// name that the caller gets back. A length of 0 or less succeeds with an empty result. On failure,
// blocks already copied stay in the destination.
bool booExtraerCadenadeFichero(const std::string& p_strOrigen, int64_t p_lngInicio,
                               int64_t p_lngLongitud, std::string& p_strDestino,
                               bool p_booAFichero) {
    // Both handles close themselves on every way out, including the raises below.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> origen(nullptr, &std::fclose);
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> destino(nullptr, &std::fclose);
    try {
        if (p_booAFichero) {
            if (p_strDestino.empty()) {
                p_strDestino = KVX_FIC::strNombreFicheroTemporal("KVO");
                if (p_strDestino.empty()) platform::raise(platform::err::PathFileAccessError);
            }
        } else {
            p_strDestino.clear();
        }
        // Opened before the destination is deleted, so a missing source leaves an existing
        // destination file alone.
        origen.reset(std::fopen(p_strOrigen.c_str(), "rb"));
        if (!origen) platform::raise(platform::err::FileNotFound);
        if (p_booAFichero) {
            KVX_FIC::booBorrarFichero(p_strDestino);
            destino.reset(std::fopen(p_strDestino.c_str(), "wb"));
            if (!destino) platform::raise(platform::err::PathFileAccessError);
        }
        // Seeking beyond the end of a file can succeed, so a start that is too large shows up only
        // as a short read in copiar.
        if (p_lngInicio < 1 ||
            std::fseek(origen.get(), static_cast<long>(p_lngInicio - 1), SEEK_SET) != 0)
            platform::raise(platform::err::InvalidProcedureCall);
        const int64_t longitud = p_lngLongitud > 0 ? p_lngLongitud : 0;
        std::string bloque;
        auto copiar = [&](int64_t n) {
            bloque.resize(static_cast<size_t>(n));
            // A short read is an error, so a caller that gets true has the full length.
            if (std::fread(bloque.data(), 1, bloque.size(), origen.get()) != bloque.size())
                platform::raise(platform::err::DeviceIOError,
                                "Se leyó más allá del final del fichero.");
            if (g_observer) g_observer(n);
            if (p_booAFichero) {
                if (std::fwrite(bloque.data(), 1, bloque.size(), destino.get()) != bloque.size())
                    platform::raise(platform::err::DeviceIOError);
            } else {
                // Only the text result is converted from the ANSI code page; a file receives the
                // bytes unchanged.
                p_strDestino += platform::text::fromAnsi(bloque);
            }
        };
        // Whole blocks first, then the remainder: a length of two and a half blocks makes two full
        // reads and one of half a block.
        for (int64_t i = 0; i < longitud / kBloqueCopia; ++i) copiar(kBloqueCopia);
        if (longitud % kBloqueCopia) copiar(longitud % kBloqueCopia);
        // Closed by hand because buffered bytes may fail to reach the disk only now, and the
        // automatic close would ignore that result. release() gives up the handle first, so it is
        // not closed twice.
        if (destino && std::fclose(destino.release()) != 0)
            platform::raise(platform::err::DeviceIOError);
        return true;
    } catch (const std::exception& e) {
        documentos::informarFallo(e, "booExtraerCadenadeFichero");
        return false;
    }
}

}  // namespace korva::KVX_FOR_FIC
