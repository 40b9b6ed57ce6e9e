/*
 * Turns rows of property definitions, whose columns are read as text, into typed answers, and uses
 * them to create an object's default values and to write its values as screen text, file text or
 * numbered boxes. Rows enter Propiedades through booCargarPropiedad; filas() reads them together
 * into m_Filas and does so again when the collection or its count changes. Methods take the ready
 * reading where there is one and otherwise read the columns by name, inside an Operation or askOr
 * that deals with failures. The rows must be loaded before values are asked for.
 */
#include "catalog/clsDefinicionObjeto.h"

#include <cmath>
#include <exception>
#include <string_view>
#include <utility>

#include "common/FCC.h"
#include "common/FCC_BAS.h"
#include "platform/core/convert.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"

namespace korva {
// Inline, so the class can be named korva::clsDefinicionObjeto without the inner namespace.
inline namespace catalog {

using platform::Collection;
using platform::CollectionPtr;
using platform::Currency;
using platform::Operation;
using platform::Variant;
namespace text = platform::text;
namespace ui = platform::ui;

namespace {

// Codes and flags are compared after this, so a column holding " s " counts as "S".
std::string upperTrim(const std::string& s) { return text::UCase(text::Trim(s)); }

// A column that must hold a 32-bit whole number; an empty text is a type mismatch.
int32_t requiredLong(const std::string& s) { return Variant(s).toLong(); }

bool isZero(const Variant& v) { return v.isNumeric() && v.toDouble() == 0.0; }

// Only tells the user; the callers then return the empty text they started with.
void showUnknownKind(const std::string& property, const std::string& object,
                     const std::string& kind, const char* title) {
    ui::MsgBox("La propiedad '" + property + "' del objeto '" + object +
                   "' tiene un tipo desconocido '" + kind + "'",
               ui::vbInformation, title);
}

// "DD-MM-YYYY" as "YYYY-MM-DD" or "YYYYMMDD".
std::string yearFirst(const std::string& ddmmyyyy, const std::string& separator) {
    // Positions count from 1: in "31-12-2008" the year starts at 7 and the month at 4, giving
    // "2008-12-31" with "-" and "20081231" with an empty separator.
    return text::Mid(ddmmyyyy, 7, 4) + separator + text::Mid(ddmmyyyy, 4, 2) + separator +
           text::Left(ddmmyyyy, 2);
}

// A file amount is never left blank: where the formatting answers an empty text, "0" is written.
std::string fileAmount(Currency amount, int32_t decimals) {
    std::string s = FCC::strCurrencyMEM_FIC(amount, decimals);
    return s.empty() ? "0" : s;
}

// Trim of the value's text; a text value is read where it is.
std::string textoSinEspacios(const Variant& v) {
    if (const std::string* s = v.stringPtr()) return text::Trim(*s);
    return text::Trim(v.toString());
}

// The screen text of an amount: nothing for zero, as strCurrencyMEM_PAN answers it, without
// going through the amount's formatting.
std::string importePAN(const Variant& v, int16_t decimales) {
    const Currency amount = v.toCurrency();
    if (amount == Currency()) return {};
    return FCC::strCurrencyMEM_PAN(amount, true, decimales, false);
}

// A code of `digitos` digits (at least 1): a whole number filled with zeros on the left, the
// sign before them, as formatNumber with a pattern of that many zeros writes it; any other
// value through formatNumber itself.
std::string codigoPAN(const Variant& v, int32_t digitos) {
    // Held in 64 bits so that negating the lowest 32-bit number below does not overflow.
    int64_t n = 0;
    if (v.type() == platform::VarType::Long)
        n = v.toLong();
    else if (v.type() == platform::VarType::Integer)
        n = v.toInteger();
    else
        return platform::formatNumber(v.toDouble(), text::String(digitos, "0"));
    // With 3 digits, 7 becomes "007", -7 becomes "-007" and 1234 stays "1234": the sign is not
    // counted as a digit and longer numbers are not cut.
    const std::string cifras = std::to_string(n < 0 ? -n : n);
    std::string result;
    if (n < 0) result += '-';
    if (static_cast<int64_t>(cifras.size()) < digitos)
        result.append(static_cast<size_t>(digitos) - cifras.size(), '0');
    result += cifras;
    return result;
}

using Tipo = clsDefinicionObjeto::Formato::Tipo;

// Expects the kind already trimmed and in upper case. Kinds written alike share one Tipo, and an
// unlisted kind becomes Otro, for which the conversions below have no text.
Tipo tipoDe(const std::string& kind) {
    if (kind == "IMPORTE") return Tipo::Importe;
    if (kind == "ENTERO_EDIT") return Tipo::EnteroEdit;
    if (kind == "FECHA") return Tipo::Fecha;
    if (kind == "REAL" || kind == "PORCENTAJE") return Tipo::Real;
    if (kind == "TEXTO" || kind == "EPIGRAFE" || kind == "MARCA") return Tipo::Texto;
    if (kind == "LOGICO") return Tipo::Logico;
    if (kind == "CODIGO") return Tipo::Codigo;
    if (kind == "ENTERO") return Tipo::Entero;
    return Tipo::Otro;
}

// The screen text of a value of a known kind; the decimals and the length are asked for only
// by the kinds that use them.
template <class Decimales, class Numero>
std::string textoPAN(Tipo tipo, const Variant& v, const std::string& idioma,
                     Decimales&& decimales, Numero&& numero) {
    switch (tipo) {
        case Tipo::Importe:
            return importePAN(v, 2);
        case Tipo::EnteroEdit:
            return importePAN(v, 0);
        // The language is looked at only when the date came back with text; language E puts the
        // year first, so "31-12-2008" is shown as "2008-12-31".
        case Tipo::Fecha: {
            std::string result = FCC::strValidarFecha(v.toString());
            if (!result.empty() && upperTrim(idioma) == "E") result = yearFirst(result, "-");
            return result;
        }
        case Tipo::Real:
            return FCC::strCurrencyMEM_PAN(v.toCurrency(), false,
                                           static_cast<int16_t>(decimales()), false);
        case Tipo::Texto:
            return textoSinEspacios(v);
        case Tipo::Logico:
            return v.toBool() ? "X" : "";
        // Zeros are added only to a numeric value with a positive length: a Long 5 with length 3
        // shows "005". A length of 0, which is also lngNumero's answer when NUM cannot be read,
        // leaves the trimmed text.
        case Tipo::Codigo: {
            int32_t num = numero();
            return v.isNumeric() && num > 0 ? codigoPAN(v, num) : textoSinEspacios(v);
        }
        // A zero shows as a blank field here, whereas textoFIC writes the number out.
        case Tipo::Entero:
            return isZero(v) ? "" : textoSinEspacios(v);
        case Tipo::Otro:
            break;
    }
    return {};
}

// The file text of a value of a known kind; the decimals are asked for only by the kinds that
// use them.
template <class Decimales>
std::string textoFIC(Tipo tipo, const Variant& v, Decimales&& decimales) {
    switch (tipo) {
        case Tipo::Importe:
            return fileAmount(v.toCurrency(), 2);
        case Tipo::EnteroEdit:
            return fileAmount(v.toCurrency(), 0);
        // The empty separator gives eight digits in a row, and a date that strValidarFecha answers
        // with an empty text stays empty instead of becoming bare pieces.
        case Tipo::Fecha: {
            std::string date = FCC::strValidarFecha(v.toString());
            return date.empty() ? "" : yearFirst(date, "");
        }
        case Tipo::Real:
            return fileAmount(v.toCurrency(), decimales());
        case Tipo::Texto:
            return textoSinEspacios(v);
        case Tipo::Logico:
            return v.toBool() ? "X" : "";
        case Tipo::Entero:
        // Codes go to the file without the leading zeros the screen gives them, and an empty value
        // is written as "0".
        case Tipo::Codigo: {
            std::string result = textoSinEspacios(v);
            if (result.empty()) result = "0";
            return result;
        }
        case Tipo::Otro:
            break;
    }
    return {};
}

// The cast is needed where char is signed: bytes from 0x80 up would be negative there and pass the
// comparison.
bool isAscii(const std::string& s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// Works on plain byte ranges, so the result does not depend on the locale.
char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

// Whether a collection finds an item with the key `stored` by the key `name`: the same text,
// or ASCII texts that differ only in letter case.
bool sameKey(const std::string& stored, const std::string& name) {
    // Equal sizes are settled first, which lets the loop below index both texts with one counter.
    if (stored.size() != name.size()) return false;
    if (stored == name) return true;
    if (!isAscii(stored) || !isAscii(name)) return false;
    for (size_t i = 0; i < name.size(); ++i)
        if (lowerAscii(stored[i]) != lowerAscii(name[i])) return false;
    return true;
}

// The value of a property, looked for first at a position; the position is left where the
// value stands. A missing value is the collection's failure.
const Variant& valorEn(Collection& valores, const std::string& propiedad, int32_t& posicion) {
    // Positions count from 1 and are checked against Count before Key is asked. A stale position,
    // or one of 0, just falls through to the search by name.
    if (!propiedad.empty() && posicion >= 1 && posicion <= valores.Count() &&
        sameKey(valores.Key(posicion), propiedad))
        return valores.Item(posicion);
    // Item comes before IndexOf, so a missing value raises while the position still holds its old
    // number.
    const Variant& v = valores.Item(propiedad);
    posicion = valores.IndexOf(propiedad);
    return v;
}

// Whether a reading runs through where a getter doing it would show a failure.
template <class F>
bool leido(F&& f) {
    // Assignments made before the failure stay in place, so callers whose result must be complete
    // assign the deciding field last.
    try {
        std::forward<F>(f)();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

// The collection exists from the start, so an object with no rows loaded counts 0 properties
// instead of meeting a null pointer.
clsDefinicionObjeto::clsDefinicionObjeto() : Propiedades(Collection::make()) {}

// These are the memory types for which varValorDefecto has a typed default. The comparison is
// exact, so the text must already be trimmed and in upper case, as strTipoMemoria gives it.
bool clsDefinicionObjeto::booTipoTratable(const std::string& p_strTipoMemoria) {
    return p_strTipoMemoria == "LNG" || p_strTipoMemoria == "CUR" || p_strTipoMemoria == "BOO" ||
           p_strTipoMemoria == "STR";
}

// The stored type must match exactly: an Integer value is refused for "LNG" even though it is a
// whole number. A memory type not listed here accepts any value.
bool clsDefinicionObjeto::booTipoAdmitido(const std::string& p_strTipoMemoria,
                                          const Variant& p_valor) {
    using platform::VarType;
    if (p_strTipoMemoria == "CUR") return p_valor.type() == VarType::Currency;
    if (p_strTipoMemoria == "BOO") return p_valor.type() == VarType::Boolean;
    if (p_strTipoMemoria == "STR") return p_valor.type() == VarType::String;
    if (p_strTipoMemoria == "LNG") return p_valor.type() == VarType::Long;
    return true;
}

// Two lookups in a row: the property finds its row in Propiedades, then the column finds its text
// inside that row. The text comes back untrimmed, and a failure in either lookup goes out to the
// caller.
std::string clsDefinicionObjeto::columna(const std::string& p_strPropiedad,
                                         const char* p_columna) const {
    return Propiedades->Item(p_strPropiedad).toCollection()->Item(p_columna).toString();
}

// Rows are stored under their CAMPO text as written, and the later readings by name look them up
// by that key. A failure makes the answer false.
bool clsDefinicionObjeto::booCargarPropiedad(const CollectionPtr& p_Propiedad) {
    Operation op("Cargar Propiedad");
    op.step([&] {
        std::string campo = p_Propiedad->Item("CAMPO").toString();
        // Raised before Add, so a row without a name never enters the collection.
        if (campo.empty()) platform::raise(platform::err::InvalidProcedureCall);
        Propiedades->Add(p_Propiedad, campo);
    });
    return op.ok();
}

// The leer methods let a failure out to the caller, so filas() and formato() can try them inside
// leido; the public getters wrap the same readings in askOr.
std::string clsDefinicionObjeto::leerTipoDato(const std::string& p_strPropiedad) const {
    return upperTrim(columna(p_strPropiedad, "TIPO_DATO"));
}

// An empty column counts as 0 decimals, checked before the number is read.
int32_t clsDefinicionObjeto::leerDecimales(const std::string& p_strPropiedad) const {
    std::string s = text::Trim(columna(p_strPropiedad, "DECIMALES"));
    return s.empty() ? 0 : platform::toInteger(platform::Val(s));
}

// Unlike the decimals, an empty NUM is a failure here and not a 0.
int32_t clsDefinicionObjeto::leerNumero(const std::string& p_strPropiedad) const {
    return requiredLong(columna(p_strPropiedad, "NUM"));
}

// Falls back to 0 when the column cannot be read, a length that textoPAN takes as "add no zeros".
int32_t clsDefinicionObjeto::lngNumero(const std::string& p_strPropiedad) {
    return platform::askOr("Longitud del campo", 0, [&] { return leerNumero(p_strPropiedad); });
}

int32_t clsDefinicionObjeto::lngLongitudExterna(const std::string& p_strPropiedad) {
    return platform::askOr("Longitud externa del campo", 0,
                           [&] { return requiredLong(columna(p_strPropiedad, "LON_EXT")); });
}

int32_t clsDefinicionObjeto::lngLongitudSalida(const std::string& p_strPropiedad) {
    return platform::askOr("Longitud salida del campo", 0,
                           [&] { return requiredLong(columna(p_strPropiedad, "LON_SAL")); });
}

int32_t clsDefinicionObjeto::lngContador(const std::string& p_strPropiedad) {
    return platform::askOr("Contador", 0,
                           [&] { return requiredLong(columna(p_strPropiedad, "CONTADOR")); });
}

int32_t clsDefinicionObjeto::lngContadorAlternativo(const std::string& p_strPropiedad) {
    return platform::askOr("Contador", 0, [&] {
        return requiredLong(columna(p_strPropiedad, "CONTADOR_ALTERNATIVO"));
    });
}

// The ready reading is found by the name as stored or by its trimmed upper-case form; another
// spelling, or a row that could not be read, goes to the collection by name.
std::string clsDefinicionObjeto::strTipoMemoria(const std::string& p_strPropiedad) {
    if (const Fila* f = fila(p_strPropiedad)) return f->tipoMemoria;
    return platform::askOr("Tipo Memoria", std::string(),
                           [&] { return upperTrim(columna(p_strPropiedad, "TIPO")); });
}

std::string clsDefinicionObjeto::strTipoDato(const std::string& p_strPropiedad) {
    return platform::askOr("Tipo Dato", std::string(), [&] { return leerTipoDato(p_strPropiedad); });
}

std::string clsDefinicionObjeto::strTipoExterno(const std::string& p_strPropiedad) {
    // A row can be ready while this one column was not readable; the optional is then empty and
    // the column is read again below, where askOr handles the failure.
    if (const Fila* f = fila(p_strPropiedad); f && f->tipoExterno) return *f->tipoExterno;
    return platform::askOr("Tipo Externo", std::string(),
                           [&] { return upperTrim(columna(p_strPropiedad, "TIPO_EXT")); });
}

std::string clsDefinicionObjeto::strTipoSalida(const std::string& p_strPropiedad) {
    return platform::askOr("Tipo Salida", std::string(),
                           [&] { return upperTrim(columna(p_strPropiedad, "TIPO_SAL")); });
}

std::string clsDefinicionObjeto::strModalidad(const std::string& p_strPropiedad) {
    return platform::askOr("Modalidad", std::string(),
                           [&] { return upperTrim(columna(p_strPropiedad, "MODALIDAD")); });
}

std::string clsDefinicionObjeto::strTag(const std::string& p_strPropiedad) {
    return platform::askOr("Tag", std::string(),
                           [&] { return upperTrim(columna(p_strPropiedad, "TAG")); });
}

// Positions count from 1. The name comes back trimmed and in upper case, so it can differ from the
// key the row was stored under; the collection is then searched with that form.
std::string clsDefinicionObjeto::strPropiedad(int16_t p_intNdx) {
    return platform::askOr("Propiedad", std::string(), [&] {
        return upperTrim(Propiedades->Item(p_intNdx).toCollection()->Item("CAMPO").toString());
    });
}

bool clsDefinicionObjeto::booObligatorio(const std::string& p_strPropiedad) {
    if (const Fila* f = fila(p_strPropiedad); f && f->obligatorio) return *f->obligatorio;
    return platform::askOr("Obligatorio", false, [&] {
        // Only "S" means required; an empty column or any other mark means optional.
        return upperTrim(columna(p_strPropiedad, "OBLIGATORIO")) == "S";
    });
}

bool clsDefinicionObjeto::booAdmiteNegativo(const std::string& p_strPropiedad) {
    return platform::askOr("Admite Negativo", false,
                           [&] { return upperTrim(columna(p_strPropiedad, "ADMITE_NEG")) == "S"; });
}

// This column is marked with "X", not with the "S" of the other yes/no columns.
bool clsDefinicionObjeto::booSubPartida(const std::string& p_strPropiedad) {
    return platform::askOr("SubPartida", false,
                           [&] { return upperTrim(columna(p_strPropiedad, "SUBPARTIDA")) == "X"; });
}

// Language E, in either case and with spaces around it, takes DES_EUS; any other language, an
// empty one included, takes DES_CAS.
std::string clsDefinicionObjeto::strDescripcion(const std::string& p_strPropiedad,
                                                const std::string& p_strIdioma) {
    return platform::askOr("Descripcion", std::string(), [&] {
        return columna(p_strPropiedad, upperTrim(p_strIdioma) == "E" ? "DES_EUS" : "DES_CAS");
    });
}

// An empty PARTIDA answers 0, which booObtenerTablaPartidas treats as having no box, whereas a
// text that is not a number is a failure.
int32_t clsDefinicionObjeto::lngPartida(const std::string& p_strPropiedad) {
    return platform::askOr("Partida", 0, [&] {
        std::string s = text::Trim(columna(p_strPropiedad, "PARTIDA"));
        return s.empty() ? 0 : requiredLong(s);
    });
}

int32_t clsDefinicionObjeto::intDecimales(const std::string& p_strPropiedad) {
    return platform::askOr("Decimales", 0, [&] { return leerDecimales(p_strPropiedad); });
}

// The type of the result follows the memory type: for LNG, "12" gives the number 12 and an empty
// column gives 0. With an unknown memory type, or when the columns cannot be read, the answer is
// an empty string.
Variant clsDefinicionObjeto::varValorDefecto(const std::string& p_strPropiedad) {
    Variant result = std::string();
    Operation op("Valor por defecto");
    std::string valor, tipo;
    op.step([&] {
        valor = text::Trim(columna(p_strPropiedad, "VAL_DEF"));
        tipo = strTipoMemoria(p_strPropiedad);
    });
    if (!op.ok()) return result;
    // For CUR and LNG the typed zero is assigned before the text is converted, so a failed
    // conversion leaves a zero of the right type and not a string.
    op.step([&] {
        if (tipo == "CUR") {
            result = Currency();
            if (!valor.empty())
                result = FCC::curBAS_MEM(valor, static_cast<int16_t>(intDecimales(p_strPropiedad)));
        } else if (tipo == "LNG") {
            result = int32_t{0};
            if (!valor.empty()) result = platform::toLong(platform::Val(valor));
        } else if (tipo == "BOO") {
            // Compared without changing case: the column must hold a capital "S" for the default
            // to be true.
            result = valor == "S";
        } else if (tipo == "STR") {
            result = valor;
        }
    });
    return result;
}

// The reading is reused while Propiedades is the same collection with the same count, so rows are
// taken as unchanged once loaded. The returned reference and the pointers from fila() hold only
// until the next rebuild.
const std::vector<clsDefinicionObjeto::Fila>& clsDefinicionObjeto::filas() {
    const Collection* propiedades = Propiedades.get();
    // A null Propiedades counts as having no rows, so the list comes out empty.
    const int32_t cuenta = propiedades ? propiedades->Count() : 0;
    if (m_Filas.propiedades == propiedades && m_Filas.cuenta == cuenta) return m_Filas.lista;
    m_Filas = Filas{};
    m_Filas.propiedades = propiedades;
    m_Filas.cuenta = cuenta;
    // Sized once before the loop because porNombre keeps pointers to the elements; growing the
    // vector afterwards would leave them dangling.
    m_Filas.lista.resize(static_cast<size_t>(cuenta));
    for (int32_t i = 1; i <= cuenta; ++i) {
        Fila& f = m_Filas.lista[static_cast<size_t>(i - 1)];
        // strPropiedad reaches the rows by a 16-bit position.
        if (i > INT16_MAX) continue;
        // A row counts as read only when its name, its memory type and its box number were all
        // obtained. Otherwise leida stays false and the methods read it by name, meeting the
        // failure in their own handling.
        f.leida = leido([&] {
            const CollectionPtr fila = propiedades->Item(i).toCollection();
            if (!fila) platform::raise(platform::err::TypeMismatch);
            f.campo = fila->Item("CAMPO").toString();
            f.propiedad = upperTrim(f.campo);
            // Both spellings of the name must lead back to this very row. If another row answers
            // to one of them, a reading kept here could differ from what a search by name gives.
            auto esLaFila = [&](const std::string& p_strNombre) {
                const Variant* v = propiedades->Find(p_strNombre);
                return v && v->toCollection() == fila;
            };
            if (!esLaFila(f.campo) || !esLaFila(f.propiedad))
                platform::raise(platform::err::InvalidProcedureCall);
            f.tipoMemoria = upperTrim(columna(f.campo, "TIPO"));
            const std::string partida = text::Trim(columna(f.campo, "PARTIDA"));
            f.partida = partida.empty() ? 0 : requiredLong(partida);
        });
        // Skipping here also keeps the row out of porNombre, so fila() answers null for it.
        if (!f.leida) continue;
        f.clave.emplace(f.campo);
        // varValorDefecto's reading, where it runs through.
        leido([&] {
            const std::string valor = text::Trim(columna(f.campo, "VAL_DEF"));
            // A CUR default with text is left out, since it needs the decimals and FCC's
            // conversion; booCrearObjeto gets that one from varValorDefecto.
            if (f.tipoMemoria == "LNG")
                f.defecto =
                    Variant(valor.empty() ? int32_t{0} : platform::toLong(platform::Val(valor)));
            else if (f.tipoMemoria == "BOO")
                f.defecto = Variant(valor == "S");
            else if (f.tipoMemoria == "STR")
                f.defecto = Variant(valor);
            else if (f.tipoMemoria == "CUR" && valor.empty())
                f.defecto = Variant(Currency());
        });
        // The kind is stored last: if the decimals of a REAL cannot be read, tipoDato stays empty
        // and booObtenerTablaPartidas takes the reading by name.
        leido([&] {
            std::string kind = leerTipoDato(f.campo);
            if (kind == "REAL" || kind == "PORCENTAJE") f.decimales = leerDecimales(f.campo);
            f.tipoDato = std::move(kind);
        });
        leido([&] { f.tipoExterno = upperTrim(columna(f.campo, "TIPO_EXT")); });
        leido([&] { f.obligatorio = upperTrim(columna(f.campo, "OBLIGATORIO")) == "S"; });
        // emplace keeps the entry that is already there, so a name stored in trimmed upper case is
        // entered once and the second call changes nothing.
        m_Filas.porNombre.emplace(f.campo, &f);
        m_Filas.porNombre.emplace(f.propiedad, &f);
    }
    return m_Filas.lista;
}

// Calls filas() first so that the index matches the rows now loaded. Null means no ready reading
// under that exact text, not that the property does not exist.
const clsDefinicionObjeto::Fila* clsDefinicionObjeto::fila(const std::string& p_strPropiedad) {
    filas();
    const auto it = m_Filas.porNombre.find(p_strPropiedad);
    return it == m_Filas.porNombre.end() ? nullptr : it->second;
}

// Empties the object and refills it with one default per property, keyed by the name as stored and
// in the order of the rows.
bool clsDefinicionObjeto::booCrearObjeto(Collection& p_Objeto) {
    Operation op("Crear Objeto");
    op.step([&] {
        while (p_Objeto.Count() > 0) p_Objeto.Remove(1);
    });
    const std::vector<Fila>& lista = filas();
    for (int32_t i = 1; i <= static_cast<int32_t>(lista.size()); ++i) {
        const Fila& f = lista[static_cast<size_t>(i - 1)];
        op.step([&] {
            // The ready default is added directly; a row without one is read again by name below.
            if (f.leida && f.defecto) {
                p_Objeto.Add(*f.defecto, *f.clave);
                return;
            }
            std::string campo = Propiedades->Item(i).toCollection()->Item("CAMPO").toString();
            std::string tipo = strTipoMemoria(campo);
            if (!booTipoTratable(tipo)) {
                ui::MsgBox("Propiedad de tipo desconocido '" + tipo + "'", ui::vbInformation,
                           "Crear Objeto");
                // Leaving the step this way is not a failure: the property is missing from the
                // object, yet the method can still answer true.
                return;
            }
            p_Objeto.Add(varValorDefecto(campo), campo);
        });
    }
    return op.ok();
}

// Gives the names as stored, not in upper case. A row whose name cannot be read is left out
// without stopping the others.
void clsDefinicionObjeto::ObtenerListaPropiedades(Collection& p_Lista) {
    platform::silently([&] { p_Lista.Clear(); });
    // Asked for just before the loop, so the list has as many elements as Propiedades->Count() and
    // the index below stays in range.
    const std::vector<Fila>& lista = filas();
    for (int32_t i = 1; i <= Propiedades->Count(); ++i) {
        const Fila& f = lista[static_cast<size_t>(i - 1)];
        platform::silently([&] {
            if (f.leida)
                p_Lista.Add(f.campo);
            else
                p_Lista.Add(Propiedades->Item(i).toCollection()->Item("CAMPO").toString());
        });
    }
}

// Reads once what writing a property needs, for callers that write the same property many times.
// The result does not follow later changes to the rows.
clsDefinicionObjeto::Formato clsDefinicionObjeto::formato(const std::string& p_strPropiedad) const {
    Formato f;
    std::string kind;
    if (!leido([&] { kind = leerTipoDato(p_strPropiedad); })) return f;
    f.tipo = tipoDe(kind);
    if (f.tipo == Tipo::Otro) return f;
    // Only a Real needs decimals and only a Codigo needs a length; for other kinds the reading is
    // skipped and counts as done.
    const bool decimales = f.tipo != Tipo::Real ||
                           leido([&] { f.decimales = leerDecimales(p_strPropiedad); });
    const bool numero =
        f.tipo != Tipo::Codigo || leido([&] { f.numero = leerNumero(p_strPropiedad); });
    // The file text never uses the length, so a CODIGO with an empty NUM still gets fic true while
    // pan is false.
    f.pan = decimales && numero;
    f.fic = decimales;
    return f;
}

// Looks up the value first and the definition after it, so a missing value fails before any column
// is read. On failure or an unknown kind the text is empty.
std::string clsDefinicionObjeto::strValorPAN(const std::string& p_strPropiedad,
                                             Collection& p_Valores,
                                             const std::string& p_strIdioma) {
    std::string result;
    Operation op("Valor PAN");
    op.step([&] {
        const Variant& v = p_Valores.Item(p_strPropiedad);
        std::string kind = strTipoDato(p_strPropiedad);
        const Tipo tipo = tipoDe(kind);
        if (tipo == Tipo::Otro) {
            showUnknownKind(p_strPropiedad, strNombre, kind, "Valor PAN");
            return;
        }
        result = textoPAN(
            tipo, v, p_strIdioma, [&] { return intDecimales(p_strPropiedad); },
            [&] { return lngNumero(p_strPropiedad); });
    });
    return result;
}

// Writes from a prepared Formato without touching the definition columns. The caller keeps
// p_posicion between calls: when the next collection holds the property at the same place, valorEn
// finds it without a search.
std::string clsDefinicionObjeto::strValorPAN(const Formato& p_Formato,
                                             const std::string& p_strPropiedad,
                                             Collection& p_Valores,
                                             const std::string& p_strIdioma,
                                             int32_t& p_posicion) {
    // Without a complete format the reading by name is used, which also handles the failure that
    // formato() passed over.
    if (!p_Formato.pan) return strValorPAN(p_strPropiedad, p_Valores, p_strIdioma);
    std::string result;
    Operation op(Operation::TituloDiferido{"Valor PAN", ""});
    op.step([&] {
        const Variant& v = valorEn(p_Valores, p_strPropiedad, p_posicion);
        result = textoPAN(
            p_Formato.tipo, v, p_strIdioma, [&] { return p_Formato.decimales; },
            [&] { return p_Formato.numero; });
    });
    return result;
}

// Same steps as strValorPAN, but with no language, as the file has a single date order.
std::string clsDefinicionObjeto::strValorFIC(const std::string& p_strPropiedad,
                                             Collection& p_Valores) {
    std::string result;
    Operation op("Valor FIC");
    op.step([&] {
        const Variant& v = p_Valores.Item(p_strPropiedad);
        std::string kind = strTipoDato(p_strPropiedad);
        const Tipo tipo = tipoDe(kind);
        if (tipo == Tipo::Otro) {
            showUnknownKind(p_strPropiedad, strNombre, kind, "Valor FIC");
            return;
        }
        result = textoFIC(tipo, v, [&] { return intDecimales(p_strPropiedad); });
    });
    return result;
}

std::string clsDefinicionObjeto::strValorFIC(const Formato& p_Formato,
                                             const std::string& p_strPropiedad,
                                             Collection& p_Valores, int32_t& p_posicion) {
    // Tests fic and not pan, so a missing code length does not force the slower reading here.
    if (!p_Formato.fic) return strValorFIC(p_strPropiedad, p_Valores);
    std::string result;
    Operation op("Valor FIC");
    op.step([&] {
        const Variant& v = valorEn(p_Valores, p_strPropiedad, p_posicion);
        result = textoFIC(p_Formato.tipo, v, [&] { return p_Formato.decimales; });
    });
    return result;
}

// Passes the kind and the decimals as functions, so they are read inside the shared method's step
// and the decimals only for the kinds that scale by them.
std::string clsDefinicionObjeto::strValorTablaPartidas(const std::string& p_strPropiedad,
                                                       Collection& p_Valores, bool p_booTexto) {
    return valorTablaPartidas(
        p_strPropiedad, [&] { return strTipoDato(p_strPropiedad); },
        [&] { return intDecimales(p_strPropiedad); }, p_Valores, p_booTexto);
}

// Writes a value as it goes into a numbered box. An empty text matters:
// booAgregarItemTablaPartidas adds nothing for it, so zeros and unchecked marks leave no item.
std::string clsDefinicionObjeto::valorTablaPartidas(const std::string& p_strPropiedad,
                                                    const std::function<std::string()>& p_kind,
                                                    const std::function<int32_t()>& p_decimales,
                                                    Collection& p_Valores, bool p_booTexto) {
    std::string result;
    Operation op("Valor Tabla Partidas");
    op.step([&] {
        const Variant& v = p_Valores.Item(p_strPropiedad);
        const std::string kind = p_kind();
        if (kind == "IMPORTE") {
            std::string s = FCC::strCurrencyMEM_FIC(v.toCurrency(), 2);
            result = s.empty() ? "" : FCC::strQuitarPuntoDecimal(s);
        } else if (kind == "ENTERO_EDIT") {
            result = FCC::strCurrencyMEM_FIC(v.toCurrency(), 0);
        } else if (kind == "FECHA") {
            // Dates are written only for the table with texts; without p_booTexto they come out
            // empty and add no box.
            result = p_booTexto ? FCC::strFecha_ddmmaaaa_aaaammdd(v.toString()) : "";
        } else if (kind == "REAL" || kind == "PORCENTAJE") {
            // The decimals are moved into the whole part: 12.5 with 2 decimals is 12.5 * 100 =
            // 1250, written "1250". A zero leaves the text empty.
            if (!isZero(v)) {
                double scaled = v.toDouble() * std::pow(10.0, p_decimales());
                result = platform::roundHalfAway(Currency::fromDouble(scaled), 0).toString();
            }
        } else if (kind == "TEXTO") {
            result = text::Trim(v.toString());
        } else if (kind == "LOGICO") {
            // A true mark is "1" in the boxes, not the "X" of the screen and the file.
            result = v.toBool() ? "1" : "";
        } else if (kind == "ENTERO" || kind == "CODIGO") {
            result = isZero(v) ? "" : text::Trim(v.toString());
        } else {
            showUnknownKind(p_strPropiedad, strNombre, kind, "Valor Tabla Partidas");
        }
    });
    return result;
}

// Shared loop of the two MAC methods: p_valor decides how a value is written, and the counter
// column decides its key. A property with counter 7 is added as "K_7", and one with counter 0 is
// left out.
bool clsDefinicionObjeto::booMAC(Collection& p_Valores, Collection& p_MAC, bool p_booAlternativo,
                                 const std::string& p_strTitulo,
                                 const std::function<std::string(const std::string&)>& p_valor) {
    Operation op(p_strTitulo);
    int32_t count = 0;
    // If the count cannot be read it stays 0, so the loop does not run and the failed step makes
    // the answer false.
    op.step([&] { count = Propiedades->Count(); });
    for (int32_t i = 1; i <= count; ++i) {
        op.step([&] {
            std::string campo = strPropiedad(static_cast<int16_t>(i));
            int32_t contador =
                p_booAlternativo ? lngContadorAlternativo(campo) : lngContador(campo);
            if (contador != 0) p_MAC.Add(p_valor(campo), "K_" + std::to_string(contador));
        });
    }
    return op.ok();
}

// Fills the collection with screen texts; the lambda holds references to the arguments, which is
// fine because booMAC calls it before returning.
bool clsDefinicionObjeto::booObtenerMAC_IMP(Collection& p_ValoresObjeto, Collection& p_MAC_IMP,
                                            bool p_booUtilizarContadorAlternativo,
                                            const std::string& p_strIdioma) {
    return booMAC(
        p_ValoresObjeto, p_MAC_IMP, p_booUtilizarContadorAlternativo, "Obtener MAC",
        [&](const std::string& campo) { return strValorPAN(campo, p_ValoresObjeto, p_strIdioma); });
}

// The same collection with file texts, so an amount or code that is blank on screen arrives here
// as "0".
bool clsDefinicionObjeto::booObtenerMAC_FIC(Collection& p_ValoresObjeto, Collection& p_MAC_FIC,
                                            bool p_booUtilizarContadorAlternativo) {
    return booMAC(p_ValoresObjeto, p_MAC_FIC, p_booUtilizarContadorAlternativo, "Obtener MAC FIC",
                  [&](const std::string& campo) { return strValorFIC(campo, p_ValoresObjeto); });
}

// Builds one item per property that has a box number and a text to show. Without p_booTexto, the
// properties with memory type STR are left out.
bool clsDefinicionObjeto::booObtenerTablaPartidas(Collection& p_ValoresObjeto,
                                                  Collection& p_TablaPartidas, bool p_booTexto) {
    Operation op("Obtener Tabla de Partidas");
    // Kept apart from op because booAgregarItemTablaPartidas has its own Operation and reports a
    // failed Add through its answer, not by raising here.
    bool ok = true;
    int32_t count = 0;
    op.step([&] { count = Propiedades->Count(); });
    const std::vector<Fila>& lista = filas();
    for (int32_t i = 1; i <= count; ++i) {
        // Null marks a row that has no ready reading and must go through the getters at the end of
        // the step.
        const Fila* f = i <= static_cast<int32_t>(lista.size()) && lista[size_t(i - 1)].leida
                            ? &lista[static_cast<size_t>(i - 1)]
                            : nullptr;
        // A row without a box number adds nothing.
        if (f && f->partida <= 0) continue;
        op.step([&] {
            if (f) {
                if (!p_booTexto && f->tipoMemoria == "STR") return;
                // With the kind at hand no column is read again; without it strValorTablaPartidas
                // repeats the reading, so that its failure is dealt with there.
                const std::string valor =
                    f->tipoDato ? valorTablaPartidas(
                                      f->propiedad, [&] { return *f->tipoDato; },
                                      [&] { return f->decimales; }, p_ValoresObjeto, p_booTexto)
                                : strValorTablaPartidas(f->propiedad, p_ValoresObjeto, p_booTexto);
                if (!booAgregarItemTablaPartidas(f->partida, valor, p_TablaPartidas)) ok = false;
                return;
            }
            // Applies the same two exclusions as above, box number and text type, but through the
            // getters, for a row that could not be read beforehand.
            std::string campo = strPropiedad(static_cast<int16_t>(i));
            int32_t partida = lngPartida(campo);
            if (partida <= 0 || (!p_booTexto && strTipoMemoria(campo) == "STR")) return;
            std::string valor = strValorTablaPartidas(campo, p_ValoresObjeto, p_booTexto);
            if (!booAgregarItemTablaPartidas(partida, valor, p_TablaPartidas)) ok = false;
        });
    }
    return op.ok() && ok;
}

// Having nothing to add, whether a box number below 1 or an empty text, counts as success.
bool clsDefinicionObjeto::booAgregarItemTablaPartidas(int32_t p_lngPartida,
                                                      const std::string& p_strValor,
                                                      Collection& p_colTablaPartidas) {
    if (p_lngPartida < 1 || p_strValor.empty()) return true;
    Operation op("booAgregarItemTablaPartidas");
    op.step([&] {
        // A fresh collection for each box: box 27 with "1250" becomes an item with PARTIDA "27"
        // and VALOR "1250", stored under "K_27".
        auto item = Collection::make();
        item->Add(std::to_string(p_lngPartida), "PARTIDA");
        item->Add(p_strValor, "VALOR");
        p_colTablaPartidas.Add(item, "K_" + std::to_string(p_lngPartida));
    });
    return op.ok();
}

}  // namespace catalog
}  // namespace korva
