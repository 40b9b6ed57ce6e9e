/*
 * Models one field of a fixed-position record: its layout, its place, and how its value is
 * generated, read, stored, verified and described. booAsignarPropiedades must fill the layout
 * first and booAgregar_LngIni_Campos then places the field, since the reading, writing and
 * checking methods rely on both. Generation by any lookup ends in appendFileValue, and
 * verification goes through revisar, whose findings are handed to a callback. Many operations run
 * inside guarded, which turns a failure into a false result, so several keep a separate flag for
 * refusals that are not failures.
 */
#include "ledger/ClsCampo.h"

#include <limits>

#include "ledger/LedgerMessages.h"
#include "ledger/ModFunction.h"
#include "ledger/RecordText.h"
#include "ledger/clsInformeErrores.h"
#include "platform/core/convert.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"

namespace korva {
inline namespace ledger {

namespace text = platform::text;
using ledger::guarded;
using ledger::quietly;
using ledger::showFailure;
using ledger::showInfo;
using platform::Collection;
using platform::Variant;

namespace {

// Strips spaces only, not tabs. The result points into the caller's text, which must outlive it; a
// text of spaces alone gives an empty view.
std::string_view trimmedView(std::string_view s) {
    size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(' ');
    return s.substr(b, e - b + 1);
}

bool isAscii(std::string_view s) {
    for (char c : s) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

// Whether the text, trimmed and in capitals, is `expected`.
bool equalsTrimmedUpper(std::string_view found, const std::string& expected) {
    std::string_view f = trimmedView(found);
    // Letters outside ASCII need the full UCase, which builds a new string. The loop below spares
    // that for the common case. Both paths need `expected` to be trimmed and in capitals already.
    if (!isAscii(f)) return text::UCase(f) == expected;
    if (f.size() != expected.size()) return false;
    for (size_t i = 0; i < f.size(); ++i) {
        char c = f[i];
        // In ASCII a small letter lies 32 above its capital: 'a' is 97 and becomes 65, 'A'.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        if (c != expected[i]) return false;
    }
    return true;
}

std::string mandatoryText(const std::string& name) {
    return "El campo " + name + "es obligatorio. No tiene valor";
}

std::string flag(bool value) { return value ? "S" : " "; }

}  // namespace

// The comparison is exact, so "mac" or "MAC " gives Other, with which booCargar_Maestro loads
// nothing and still reports success.
MasterMode masterModeOf(const std::string& word) {
    if (word == "MAC") return MasterMode::Mac;
    if (word == "MAO") return MasterMode::Mao;
    if (word == "MAP") return MasterMode::Map;
    return MasterMode::Other;
}

// --- Layout and positions -----------------------------------------------------------------

std::string ClsCampo::strRecuperarPropiedad(Collection& p_Datos, const std::string& p_strColumna,
                                            const std::string& p_strFormato,
                                            const std::string& p_strTabla) const {
    // Keys are looked up trimmed and in capitals, so the collection must be keyed by column names
    // in capitals.
    const Variant* v = p_Datos.Find(text::UCase(text::Trim(p_strColumna)));
    if (!v) {
        showInfo("No se pudo recuperar la propiedad '" + p_strColumna + "' del formato '" +
                 p_strFormato + "' de la tabla '" + p_strTabla + "'.");
        return {};
    }
    std::string value;
    // A null, or a value that cannot be turned into text, gives the empty text without a message;
    // only a column that is absent is reported.
    quietly([&] { value = v->isNull() ? std::string() : v->toString(); });
    return value;
}

bool ClsCampo::booAsignarPropiedades(Collection& p_Datos, const std::string& p_strFormato,
                                     const std::string& p_strTablaBD) {
    auto column = [&](const char* name) {
        return strRecuperarPropiedad(p_Datos, name, p_strFormato, p_strTablaBD);
    };
    auto upper = [&](const char* name) { return text::UCase(text::Trim(column(name))); };
    // Turns false only when the counter or the length fails to convert. An absent column shows its
    // message and counts as empty text, but does not change this result.
    bool ok = true;
    m_strNombreCampo = upper("NOMBRE");
    m_strTipoCampo = upper("TIPO_DATO");
    m_strCampoCiego = upper("VAL_DEF");
    m_strCampoDescripcion = column("DESCRIPCION");
    m_strObjeto = upper("OBJETO");
    m_strPropiedad = upper("PROPIEDAD");
    m_strTipoVisor = upper("TIPO_VISOR");
    // Cleared first, so a text that is not numeric or a failed conversion leaves 0. The counter
    // lookups take 0 as a field without a counter.
    m_lngContador = 0;
    std::string counter = text::Trim(column("CONTADOR"));
    if (platform::isNumericText(counter)) {
        // Each conversion has its own guard so that a bad number does not stop the remaining
        // properties from being assigned.
        ok &= guarded("Asignar Propiedades",
                      [&] { m_lngContador = platform::toLong(platform::Val(counter)); });
    }
    m_intLongCampo = 0;
    std::string length = text::Trim(column("LONGITUD"));
    if (platform::isNumericText(length)) {
        ok &= guarded("Asignar Propiedades",
                      [&] { m_intLongCampo = platform::toInteger(platform::Val(length)); });
    }
    // "s" and " S " count as well, since the column is trimmed and put in capitals first; anything
    // else, including an absent column, means no.
    m_booDefineTipo = upper("DEFINE_REG") == "S";
    m_booObligatorio = upper("OBLIGATORIO") == "S";
    // Comes after the assignments so that it works from the new type and length, not those of an
    // earlier layout. It runs even when a number failed to convert.
    deriveTypeData();
    return ok;
}

// Places the fields in a chain: p_lngInicial comes in as this field's start and goes out as the
// start of the next, so fields must be passed in record order.
bool ClsCampo::booAgregar_LngIni_Campos(bool p_booTrue, int32_t& p_lngInicial,
                                        int32_t p_lngLongitudFila) {
    bool ok = true;
    bool ran = guarded("lngPosicionInicial", [&] {
        m_booEnTabla = p_booTrue;
        m_lngInicial = p_lngInicial;
        m_lngLongitudFila = 0;
        if (p_booTrue) {
            m_lngLongitudFila = p_lngLongitudFila;
            if (p_lngLongitudFila == 0) {
                // The result becomes false, but the start still moves on, so the fields after this
                // one get their places.
                showInfo("La longitud de la fila no puede ser 0 en un campo de una tabla.",
                         "Establecer posiciones iniciales");
                ok = false;
            }
        }
        // Added in 64 bits so that the limit can be tested before narrowing. A start of 11 and a
        // real length of 5 give 16. On overflow p_lngInicial keeps its old value, although this
        // field's own start is already set.
        int64_t next = static_cast<int64_t>(p_lngInicial) + m_lngLongReal;
        if (next > std::numeric_limits<int32_t>::max()) platform::raise(platform::err::Overflow);
        p_lngInicial = static_cast<int32_t>(next);
    });
    return ran && ok;
}

namespace {
int32_t positionOrZero(int64_t position, const char* title) {
    if (position > std::numeric_limits<int32_t>::max()) {
        ledger::showInfo(platform::errorDescription(platform::err::Overflow), title);
        // Positions count from 1, so 0 can stand for no position.
        return 0;
    }
    return static_cast<int32_t>(position);
}
void showRowMissing() {
    ledger::showInfo("Debe especificar el número de la fila del campo que desea recuperar.",
                     "Posición Inicial");
}
}  // namespace

int32_t ClsCampo::lngPosicionInicial(int32_t p_lngFila) const {
    // Only a field of a table needs a row, and rows count from 1. Other fields accept any row
    // number here.
    if (m_booEnTabla && p_lngFila < 1) {
        showRowMissing();
        return 0;
    }
    return positionOrZero(startIn(p_lngFila), "lngPosicionInicial");
}

int32_t ClsCampo::lngPosicionFinal(int32_t p_lngFila) const {
    if (m_booEnTabla && p_lngFila < 1) {
        showRowMissing();
        return 0;
    }
    // The result is the position just after the field's last character: a start of 11 and a real
    // length of 5 give 16. ObtenerDatosCampo and strLineaInforme subtract 1 to show the last
    // character itself.
    return positionOrZero(startIn(p_lngFila) + m_lngLongReal, "lngPosicionFinal");
}

bool ClsCampo::booCumpleObligatorio(std::string_view p_strValor) const {
    // Only an empty text counts as missing; nothing is trimmed here, so a value of spaces would
    // pass.
    return !m_booObligatorio || !p_strValor.empty();
}

bool ClsCampo::identifies(const RecordText& record) const {
    // A record belongs to this type when the field's text matches the default value, whatever its
    // case or outer spaces. The default value was trimmed and put in capitals by
    // booAsignarPropiedades, as the comparison requires.
    return equalsTrimmedUpper(strExtraerValor(record, 0), m_strCampoCiego);
}

void ClsCampo::ObtenerAtributosTipoVisor(Collection& p_colAtributos) const {
    std::string viewer = text::UCase(text::Trim(m_strTipoVisor));
    // A word counts only when a comma follows it: "FILLER,OCULTO," gives two words, and text after
    // the last comma is left out. Each pass cuts the text behind the comma found, so the loop
    // ends.
    for (int32_t p = text::InStr(viewer, ","); p > 0; p = text::InStr(viewer, ",")) {
        if (p > 1) {
            std::string word = text::Trim(text::Left(viewer, p - 1));
            if (!word.empty()) {
                try {
                    // The word is also its own key, which is what lets booTieneAtributo find it by
                    // name. A word the collection refuses is reported and the reading goes on with
                    // the next.
                    p_colAtributos.Add(word, word);
                } catch (const platform::RuntimeError& e) {
                    showInfo(e.description() + ledger::kCrLf + m_strNombreCampo + "(" +
                                 m_strTipoVisor + "|" + word + ")",
                             "Obtener Atributos Tipo Visor");
                }
            }
        }
        viewer = text::Trim(text::Mid(viewer, p + 1));
    }
}

bool ClsCampo::booTieneAtributo(Collection& p_colAtributos,
                                const std::string& p_strAtributo) const {
    return p_colAtributos.Exists(p_strAtributo);
}

bool ClsCampo::booImportable() const {
    // Starts as false so that a failure while reading the attributes makes the field not
    // importable.
    bool importable = false;
    guarded("booImportable", [&] {
        Collection attributes;
        ObtenerAtributosTipoVisor(attributes);
        // One of the three words is enough to exclude the field.
        bool hidden = booTieneAtributo(attributes, "FILLER");
        hidden |= booTieneAtributo(attributes, "OCULTO");
        hidden |= booTieneAtributo(attributes, "IMPORTACION_OCULTO");
        importable = !hidden;
    });
    return importable;
}

// --- Generation -----------------------------------------------------------------------------

void ClsCampo::appendFileValue(std::string& out, Collection* values, int32_t position,
                               LookupMode mode, int32_t* next, bool* unwritable) const {
    // The default value is the starting point, and a successful lookup replaces it. A failed one
    // leaves it in force, so there is a value to write in either case.
    std::string_view value = defaultValue();
    // Must live as long as `value`, which may be a view of it; inside readText it would be gone
    // before appendFileForm uses it.
    std::string converted;  // a value that is not held as text, as text
    bool failed = false;
    auto readText = [&](const Variant& v) {
        // Text held by the collection is viewed in place, without a copy, so the collection must
        // not change before the value is appended.
        if (const std::string* s = v.stringPtr()) {
            value = *s;
        } else if (quietly([&] { converted = v.toString(); })) {
            value = converted;
        } else {
            failed = true;
        }
    };
    switch (mode) {
        case LookupMode::Mac:
            // A field without a counter keeps its default value and is not a failure.
            if (m_lngContador != 0) {
                // With `next` the search goes through FindNear, which receives the caller's
                // position variable; without it, a plain search by key is made.
                const Variant* v = next ? values->FindNear(m_claveContador, *next)
                                        : values->Find(m_strClaveContador);
                if (v)
                    readText(*v);
                else
                    failed = true;
            }
            break;
        case LookupMode::Mao:
            // One of the two names is enough to try the lookup; only when both are empty does the
            // default value stand without one.
            if (!m_strObjeto.empty() || !m_strPropiedad.empty()) {
                try {
                    converted =
                        values->Item(m_strObjeto).toCollection()->Item(m_strPropiedad).toString();
                    // Assigned only once the whole chain has succeeded, so an exception on the way
                    // leaves the default value untouched.
                    value = converted;
                } catch (const std::exception& e) {
                    showFailure(e, "Valor Fichero");
                    failed = true;
                }
            }
            break;
        case LookupMode::Col:
            // Positions count from 1. One outside the collection keeps the default value and is
            // not marked as a failure, unlike an unknown counter or property.
            if (position >= 1 && position <= values->Count()) readText(values->Item(position));
            break;
        case LookupMode::Row:
            // An empty collection means the default value, without a message; a missing name in a
            // filled one is a failure.
            if (values->Count() >= 1) {
                try {
                    converted = values->Item(m_strNombreCampo).toString();
                    value = converted;
                } catch (const std::exception& e) {
                    showFailure(e, "Valor Fichero");
                    failed = true;
                }
            }
            break;
        case LookupMode::Vac:
            break;
    }
    // Tests the final value, so a default value is enough to satisfy a mandatory field. Vac is
    // exempt. In the Mac, Mao and Row modes the failure set here also brings up the lookup message
    // below.
    if (mode != LookupMode::Vac && m_booObligatorio && value.empty()) {
        showInfo(mandatoryText(m_strNombreCampo), "Carga Maestro");
        failed = true;
    }
    if (failed) {
        switch (mode) {
            case LookupMode::Mac:
                showInfo("No se encuentra el contador '" + std::to_string(m_lngContador) +
                             "' en el objeto '" + m_strObjeto + "'.",
                         "Valor Fichero");
                break;
            case LookupMode::Mao:
                showInfo("No se encuentra la propiedad '" + m_strPropiedad + "' en el objeto '" +
                             m_strObjeto + "'.",
                         "Valor Fichero");
                break;
            case LookupMode::Row:
                showInfo("No se encuentra el Campo '" + m_strNombreCampo + "' en el objeto '" +
                             m_strObjeto + "'.",
                         "Valor Fichero");
                break;
            default:
                break;
        }
    }
    // Reached after a failure too: the field still adds its text, so the fields that follow are
    // not pulled forward in the record. Callers learn of lookup failures only through the
    // messages, as nothing is returned.
    appendFileForm(value, out, unwritable);
}

std::string ClsCampo::strValorFichero_PorObjetoyPropiedad(Collection& p_Datos,
                                                          bool* unwritable) const {
    std::string out;
    // The position 0 is a filler: only the Col mode reads it.
    appendFileValue(out, &p_Datos, 0, LookupMode::Mao, nullptr, unwritable);
    return out;
}

std::string ClsCampo::strValorFichero_PorContador(Collection& p_Datos, bool* unwritable) const {
    std::string out;
    appendFileValue(out, &p_Datos, 0, LookupMode::Mac, nullptr, unwritable);
    return out;
}

std::string ClsCampo::strValorFichero_Col(Collection& p_Datos, int16_t p_intPosicion,
                                          bool* unwritable) const {
    std::string out;
    appendFileValue(out, &p_Datos, p_intPosicion, LookupMode::Col, nullptr, unwritable);
    return out;
}

std::string ClsCampo::strValorFichero_ValDefect(bool* unwritable) const {
    std::string out;
    // The null collection is allowed because Vac is the one mode that does not touch it. The same
    // holds for appendDefault.
    appendFileValue(out, nullptr, 0, LookupMode::Vac, nullptr, unwritable);
    return out;
}

std::string ClsCampo::strValorFichero_PorNombre(Collection& p_Datos, bool* unwritable) const {
    std::string out;
    appendFileValue(out, &p_Datos, 0, LookupMode::Row, nullptr, unwritable);
    return out;
}

void ClsCampo::appendByCounter(std::string& record, Collection& p_Datos, int32_t& next,
                               bool* unwritable) const {
    // Passing the address of `next` lets one variable of the caller serve a whole run of fields,
    // each search being given what the one before left in it.
    appendFileValue(record, &p_Datos, 0, LookupMode::Mac, &next, unwritable);
}

void ClsCampo::appendByPosition(std::string& record, Collection& p_Datos, int16_t p_intPosicion,
                                bool* unwritable) const {
    appendFileValue(record, &p_Datos, p_intPosicion, LookupMode::Col, nullptr, unwritable);
}

void ClsCampo::appendDefault(std::string& record, bool* unwritable) const {
    appendFileValue(record, nullptr, 0, LookupMode::Vac, nullptr, unwritable);
}

void ClsCampo::appendByObjectAndProperty(std::string& record, Collection& p_Datos,
                                         bool* unwritable) const {
    appendFileValue(record, &p_Datos, 0, LookupMode::Mao, nullptr, unwritable);
}

// --- Reading and writing a record ----------------------------------------------------------

std::string ClsCampo::strExtraerValor(const std::string& p_strRegistro, int16_t p_intFila) const {
    // The inner call gives a view, which is copied into a string before the temporary RecordText
    // goes.
    return std::string(strExtraerValor(RecordText(p_strRegistro), p_intFila));
}

void ClsCampo::writeFileText(std::string& record, const std::string& fileText, int32_t row) const {
    int64_t start = startIn(row);
    // A field without a valid place must not be written: the part before it would have a negative
    // length.
    if (start < 1) platform::raise(platform::err::InvalidProcedureCall);
    RecordText rt(record);
    // Built apart because the pieces are still being read from `record`. With a start of 4 and a
    // real length of 3, "abcdefgh" keeps "abc", takes the new text, and goes on from position 7
    // with "gh". A new text of another length would shift every field behind it.
    std::string rebuilt(rt.mid(1, start - 1));
    rebuilt += fileText;
    rebuilt += rt.mid(start + m_lngLongReal, std::numeric_limits<int32_t>::max());
    record = std::move(rebuilt);
}

bool ClsCampo::BooAsignarValor(std::string& p_strRegistro, const std::string& p_strValor,
                               int16_t p_intFila) const {
    // Set only at the very end, because leaving the guarded block early for an unwritable value is
    // not a failure and guarded alone would not tell the two apart.
    bool ok = false;
    guarded("Asignar Valor", [&] {
        bool unwritable = false;
        std::string fileText = strFormatearValorFichero(p_strValor, &unwritable);
        // Checked before the record is touched, so a refused value leaves it as it was.
        if (unwritable) return;
        writeFileText(p_strRegistro, fileText, p_intFila);
        ok = true;
    });
    return ok;
}

void ClsCampo::AgregarObjetoMaestro(Collection& p_Datos) const {
    // Added only when absent, so that the fields sharing an object put their properties into one
    // collection.
    if (!m_strObjeto.empty() && !p_Datos.Exists(m_strObjeto)) {
        p_Datos.Add(Collection::make(), m_strObjeto);
    }
}

bool ClsCampo::booCargar_Maestro(const RecordText& p_Registro, int32_t p_lngFila,
                                 Collection& p_Datos, MasterMode p_Modo) const {
    return guarded("Carga Maestro", [&] {
        switch (p_Modo) {
            case MasterMode::Mac:
                // Fields without a counter are skipped and the call still succeeds.
                if (m_lngContador != 0) {
                    p_Datos.AddText(strExtraerValor(p_Registro, p_lngFila), m_claveContador);
                }
                break;
            case MasterMode::Mao:
                if (!m_strObjeto.empty() && !m_strPropiedad.empty()) {
                    // Must come first: the next statement expects the object's collection to be
                    // there. The value is then stored in that shared collection under the
                    // property's name.
                    AgregarObjetoMaestro(p_Datos);
                    p_Datos.Item(m_strObjeto)
                        .toCollection()
                        ->Add(std::string(strExtraerValor(p_Registro, p_lngFila)), m_strPropiedad);
                }
                break;
            case MasterMode::Map:
                if (!m_strObjeto.empty() && !m_strPropiedad.empty()) {
                    // Each field gives an item of its own, added without a key, so the same object
                    // and property may appear several times, once for each row of a table for
                    // instance.
                    auto item = Collection::make();
                    item->Add(m_strObjeto, "OBJETO");
                    item->Add(m_strPropiedad, "PROPIEDAD");
                    item->Add(std::string(strExtraerValor(p_Registro, p_lngFila)), "VALOR");
                    p_Datos.Add(item);
                }
                break;
            case MasterMode::Other:
                break;
        }
    });
}

bool ClsCampo::booCargarContador(const RecordText& p_Registro, Collection& p_Datos) const {
    // Reads row 0 and, unlike the Mac mode, does not test for a counter of 0; choosing fields that
    // have one is up to the caller.
    return guarded("Carga Maestro",
                   [&] { p_Datos.AddTextUnique(strExtraerValor(p_Registro, 0), m_claveContador); });
}

bool ClsCampo::booCargar_Maestro(const std::string& p_strRegistro, int16_t p_intFila,
                                 Collection& p_Datos, const std::string& p_strMaestro) const {
    return booCargar_Maestro(RecordText(p_strRegistro), p_intFila, p_Datos,
                             masterModeOf(p_strMaestro));
}

bool ClsCampo::booLlenarColeccion(const RecordText& p_Registro, int32_t p_lngFila,
                                  Collection& p_Datos) const {
    bool ok = false;
    guarded("Llenar_COL", [&] {
        std::string_view value = strExtraerValor(p_Registro, p_lngFila);
        // A missing mandatory value adds nothing and gives false, so the caller must not count on
        // one entry per field after that.
        if (!booCumpleObligatorio(value)) {
            showInfo(mandatoryText(m_strNombreCampo), "Carga Maestro");
            return;
        }
        // Copied into a string, since the view points into the record and the collection may
        // outlive it.
        p_Datos.Add(std::string(value));
        ok = true;
    });
    return ok;
}

bool ClsCampo::booLlenarColeccion(const std::string& p_strRegistro, int16_t p_intFila,
                                  Collection& p_Datos) const {
    return booLlenarColeccion(RecordText(p_strRegistro), p_intFila, p_Datos);
}

bool ClsCampo::booFTO_CamposValoresCOL(const RecordText& p_Registro, int32_t p_lngFila,
                                       Collection& p_Datos) const {
    bool ok = false;
    guarded("FTO CamposValoresCOL", [&] {
        std::string name = m_strNombreCampo;
        // The row number keeps the rows of a table apart: IMPORTE in row 3 becomes "IMPORTE3",
        // while row 0 leaves the name alone.
        if (p_lngFila != 0) name += std::to_string(p_lngFila);
        std::string_view value = strExtraerValor(p_Registro, p_lngFila);
        if (!booCumpleObligatorio(value)) {
            showInfo(mandatoryText(m_strNombreCampo), "Carga Maestro Campos Valores");
            return;
        }
        auto item = Collection::make();
        item->Add(name, "CAMPO");
        item->Add(std::string(value), "VALOR");
        p_Datos.Add(item);
        ok = true;
    });
    return ok;
}

bool ClsCampo::booFTO_CamposValoresCOL(const std::string& p_strRegistro, int16_t p_intFila,
                                       Collection& p_Datos) const {
    return booFTO_CamposValoresCOL(RecordText(p_strRegistro), p_intFila, p_Datos);
}

// --- Verification ---------------------------------------------------------------------------

void ClsCampo::noteFinding(int32_t row, Collection& errors, clsInformeErrores* report,
                           const std::string& errorText, int32_t code, const std::string& noteText,
                           const std::string& found) const {
    // The error text goes to the collection in every case; the report is optional and gets the
    // shorter note along with the value found.
    errors.Add(errorText);
    if (report) report->AgregarNota(*this, row, found, code, noteText, "@");
}

template <class Hallazgo>
void ClsCampo::revisar(const RecordText& p_Registro, int32_t p_lngFila, bool p_booValidarNum,
                       Hallazgo&& hallazgo) const {
    const std::string_view found = strExtraerValor(p_Registro, p_lngFila);
    // The texts of a finding are only made for a field that has one: each finding gives the
    // routine that makes its error text.
    auto position = [&] { return std::to_string(startIn(p_lngFila)); };
    // The checks go on after this finding, so one field can give several. The codes are 1 for a
    // missing value, 2 for wrong content and 3 for a wrong prefix or suffix.
    if (!booCumpleObligatorio(found)) {
        hallazgo(
            [&] {
                return "El campo " + m_strNombreCampo + "es obligatorio." + " " + "No tiene valor.";
            },
            1, "Falta dato obligatorio", found);
    }
    const std::string& prefix = strPrefijo();
    const std::string& suffix = strSufijo();
    // The value between the prefix and the suffix: the whole text of a field without either,
    // which never holds more characters than the field's length.
    std::string_view valuePart = found;
    std::string valueText;
    // The byte count is tried first because it is cheap and characters never outnumber bytes.
    // text::Len is needed only when the bytes exceed the length, as accented letters can make them
    // do.
    const bool plain = m_booSinMarcas || (prefix.empty() && suffix.empty() && m_intLongCampo >= 0 &&
                                          (found.size() <= static_cast<size_t>(m_intLongCampo) ||
                                           text::Len(found) <= m_intLongCampo));
    if (!plain) {
        int32_t prefixLength = static_cast<int32_t>(prefix.size());
        std::string prefixFound = text::Left(found, prefixLength);
        std::string suffixFound = suffix.empty()
                                      ? std::string()
                                      : text::Right(found, static_cast<int32_t>(suffix.size()));
        // With the prefix "AB", a length of 3 and the suffix "C", the text "AB123C" splits into
        // "AB", "123" and "C". A negative length is taken as 0, which leaves the value empty.
        valueText = text::Mid(found, prefixLength + 1, m_intLongCampo < 0 ? 0 : m_intLongCampo);
        valuePart = valueText;
        // A marker of the type that the text does not hold where it should.
        auto marca = [&](const std::string& p_strHallada, const std::string& p_strEsperada,
                         const char* p_strError, const char* p_strNota) {
            // An empty marker matches itself, so a field with only a prefix gets no finding for
            // its suffix.
            if (p_strHallada == p_strEsperada) return;
            hallazgo([&] { return m_strNombreCampo + p_strError + " " + position(); }, 3, p_strNota,
                     valuePart);
        };
        marca(prefixFound, prefix, "El prefijo de campo no es correcto ",
              "El prefijo del campo no es correcto");
        marca(suffixFound, suffix, "El sufijo de campo no es correcto ",
              "El sufijo del campo no es correcto");
    }
    static const std::string signedText = "Contenido Erroneo en un Campo numérico con signo";
    static const std::string dec3Text = "Contenido Erroneo en un Campo numérico con 3 decimales";
    switch (fieldClass()) {
        case FieldClass::Num:
            // Fields whose type is exactly "NUM" are checked only when the caller asks for it;
            // other types of this class are checked in any case. booSinHallazgos repeats this
            // condition and must be changed along with it.
            if ((p_booValidarNum || m_strTipoCampo != "NUM") && !booSoloDigitos(valuePart)) {
                hallazgo(
                    [&] {
                        return m_strNombreCampo + "Contenido Alfanumerico en un Campo numérico " +
                               " " + position();
                    },
                    2, "Contenido incorrecto en campo numérico", valuePart);
            }
            break;
        case FieldClass::NumSigned:
        case FieldClass::NumN: {
            // The two signed classes differ in the rule applied but share the wording of the
            // finding.
            bool valid = fieldClass() == FieldClass::NumN ? booEsNumeroN(valuePart)
                                                          : booEsNumeroConSigno(valuePart);
            if (!valid) {
                hallazgo([&] { return m_strNombreCampo + signedText + " " + position(); }, 2,
                         "Contenido incorrecto en campo numérico con signo", valuePart);
            }
            break;
        }
        case FieldClass::Dec3Signed:
            if (!booEsDecimalConSigno(valuePart, 3)) {
                hallazgo([&] { return m_strNombreCampo + dec3Text + " " + position(); }, 2,
                         "Contenido incorrecto en campo numérico con 3 decimales", valuePart);
            }
            break;
        case FieldClass::Dec3:
            // The error text is the same as for the signed class; only the note tells that no sign
            // is allowed.
            if (!booEsDecimalSinSigno(valuePart, 3)) {
                hallazgo([&] { return m_strNombreCampo + dec3Text + " " + position(); }, 2,
                         "Contenido incorrecto en campo numérico con 3 decimales sin signo",
                         valuePart);
            }
            break;
        default:
            break;
    }
}

bool ClsCampo::booVerificarRegistro(const RecordText& p_Registro, int32_t p_lngFila,
                                    Collection& p_Errores, clsInformeErrores* p_objInforme,
                                    bool p_booValidarNum) const {
    // `ok` records findings and `ran` records failures of the check itself; the field is correct
    // only when neither went wrong.
    bool ok = true;
    bool ran = guarded("Verificar Registro_Campo", [&] {
        revisar(p_Registro, p_lngFila, p_booValidarNum,
                [&](auto&& errorText, int32_t code, const char* noteText, std::string_view noted) {
                    ok = false;
                    // Here the error text is really made, by calling the routine that revisar
                    // passed. The value is copied because it may be a view of the record or of a
                    // local text of revisar.
                    noteFinding(p_lngFila, p_Errores, p_objInforme, errorText(), code, noteText,
                                std::string(noted));
                });
    });
    return ran && ok;
}

bool ClsCampo::booSinHallazgos(const RecordText& p_Registro, int32_t p_lngFila,
                               bool p_booValidarNum) const {
    // A field of a type outside the table shows its message whenever its class is asked: its
    // verification alone does so.
    if (!m_booTipoConocido) return false;
    // A text field whose text is its value can only lack its mandatory value; a numeric one
    // of class "FTO_NUM" may also hold other characters than digits.
    if (m_booSinMarcas && m_clase == FieldClass::Txt)
        return booCumpleObligatorio(strExtraerValor(p_Registro, p_lngFila));
    if (m_booSinMarcas && m_clase == FieldClass::Num) {
        const std::string_view texto = strExtraerValor(p_Registro, p_lngFila);
        // Gives the same answer as revisar for this class, without its marker tests, which cannot
        // find anything in a field without markers.
        return booCumpleObligatorio(texto) &&
               ((!p_booValidarNum && m_strTipoCampo == "NUM") || booSoloDigitos(texto));
    }
    bool limpio = true;
    // The general case runs the same checks, but the callback ignores its arguments, so error
    // texts are never built. A false result can also mean a failure or an unknown type, so
    // booVerificarRegistro is needed to learn the cause.
    const bool ran = quietly([&] {
        revisar(p_Registro, p_lngFila, p_booValidarNum,
                [&](auto&&, int32_t, const char*, std::string_view) { limpio = false; });
    });
    return ran && limpio;
}

bool ClsCampo::booVerificarRegistro(const std::string& p_strRegistro, int32_t p_lngFila,
                                    Collection& p_Errores, clsInformeErrores* p_objInforme,
                                    bool p_booValidarNum) const {
    return booVerificarRegistro(RecordText(p_strRegistro), p_lngFila, p_Errores, p_objInforme,
                                p_booValidarNum);
}

// --- Descriptions ---------------------------------------------------------------------------

std::string ClsCampo::ObtenerDatosCampo(int16_t p_intNumCampo, int16_t p_intFila,
                                        Collection& p_Datos) const {
    // Asked once and reused, so a missing row number shows its message a single time.
    int32_t start = lngPosicionInicial(p_intFila);
    // Readers depend on the order, since the entries have no keys: the field number is entry 1,
    // the start entry 2, and so on to the viewer type at entry 12.
    p_Datos.Add(p_intNumCampo);
    p_Datos.Add(start);
    // Last character of the field: a start of 11 and a real length of 5 give 15.
    p_Datos.Add(static_cast<int32_t>(start + m_lngLongReal - 1));
    p_Datos.Add(m_intLongCampo);
    p_Datos.Add(m_strTipoCampo);
    p_Datos.Add(strValorDefecto());
    p_Datos.Add(m_strNombreCampo);
    p_Datos.Add(m_strCampoDescripcion);
    p_Datos.Add(m_booObligatorio);
    p_Datos.Add(m_booDefineTipo);
    // The length stands here a second time, after entry 4; dropping it would move the viewer type
    // from entry 12 to 11.
    p_Datos.Add(m_intLongCampo);
    p_Datos.Add(m_strTipoVisor);
    // The returned text is empty in every case; the data leaves through p_Datos.
    return {};
}

void ClsCampo::PropiedadesGrid(Collection& p_Lista) const {
    guarded("Propiedades Grid", [&] {
        const std::string tab = "\t";
        // Builds one row of eleven columns parted by tabs, in an order the grid must share. A
        // field without a counter shows a dash instead of 0.
        std::string row = (m_lngContador == 0 ? std::string("-") : std::to_string(m_lngContador));
        row += tab + m_strNombreCampo + tab + m_strTipoCampo + tab + std::to_string(m_intLongCampo);
        row += tab + m_strCampoCiego + tab + flag(m_booDefineTipo) + tab + m_strCampoDescripcion;
        row += tab + flag(m_booObligatorio) + tab + m_strObjeto + tab + m_strPropiedad;
        row += tab + m_strTipoVisor;
        p_Lista.Add(row);
    });
}

std::string ClsCampo::strResumenPropiedades() const {
    std::string line;
    guarded("Resumen Propiedades", [&] {
        using ModFunction::strColumnaTexto;
        std::string counter = std::to_string(m_lngContador);
        // The counter appears twice, before the name and after the length, and the type is cut to
        // its first letter. If a piece fails, the line stays empty, as it is assigned only when
        // complete.
        line = strColumnaTexto(3, counter, true) + strColumnaTexto(18, m_strNombreCampo, true) +
               text::Left(m_strTipoCampo, 1) + " " +
               strColumnaTexto(2, std::to_string(m_intLongCampo), true) +
               strColumnaTexto(3, counter, true) + strColumnaTexto(6, m_strCampoCiego, true) +
               strColumnaTexto(32, m_strCampoDescripcion, true) +
               strColumnaTexto(15, m_strObjeto, true) + strColumnaTexto(18, m_strPropiedad, true);
    });
    return line;
}

std::string ClsCampo::strLineaInforme(int16_t p_intNumCampo, int16_t p_intFila) const {
    using ModFunction::strAjustarNumero;
    using ModFunction::strAjustarTexto;
    // A table field asked for without a row shows the message and goes on with a start of 0, so
    // the line is still made.
    int32_t start = lngPosicionInicial(p_intFila);
    return strAjustarNumero(p_intNumCampo, 5) + " " + strAjustarNumero(start, 5) + " " +
           strAjustarNumero(start + m_lngLongReal - 1, 5) + " " +
           strAjustarNumero(m_intLongCampo, 5) + " " + strAjustarNumero(m_lngContador, 5) + " " +
           strAjustarTexto(5, m_strTipoCampo, true) + strAjustarTexto(10, strValorDefecto(), true) +
           strAjustarTexto(40, m_strNombreCampo, true);
}

void ClsCampo::ObtenerInforme(int16_t p_intFila, Collection& p_Datos, int16_t p_intNumCampo) const {
    // strLineaInforme has no guard of its own; a failure in it is caught here and no line is
    // added.
    guarded("Obtener Informe", [&] { p_Datos.Add(strLineaInforme(p_intNumCampo, p_intFila)); });
}

bool ClsCampo::booLstbox_Maestro(Collection& p_Datos, Collection& p_colLst,
                                 std::string& p_strObjeto) const {
    return guarded("Carga de Listbox", [&] {
        if (m_strObjeto.empty() || m_strPropiedad.empty()) return;
        // p_strObjeto carries the last object shown from one call to the next, so the heading
        // appears once per group. Fields of one object must therefore come together: the order A,
        // A, B gives two headings, A, B, A gives three.
        if (m_strObjeto != p_strObjeto) {
            p_colLst.Add(" ");
            p_colLst.Add("    Objeto: " + m_strObjeto);
            p_colLst.Add(" ");
            p_strObjeto = m_strObjeto;
        }
        if (p_Datos.Count() == 0) {
            showInfo("La colección esta incompleta ,faltan datos", "Carga de Listbox");
            return;
        }
        auto values = p_Datos.Item(m_strObjeto).toCollection();
        p_colLst.Add("    Propiedad  " + m_strPropiedad + " " +
                     values->Item(m_strPropiedad).toString());
        // Takes the first entry off the object's shared collection, so the listing uses up
        // p_Datos. Fields must come in the order in which their values were loaded, or the entry
        // removed is not the one just shown.
        values->Remove(1);
    });
}

}  // namespace ledger
}  // namespace korva
