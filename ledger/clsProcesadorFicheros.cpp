/*
 * Holds a set of record formats and uses them to build, identify, split, check and correct text
 * records. booFormatos_Cargar fills the set from a database table; the same format objects then
 * sit in m_colFormatos, keyed by name, and in m_formatos, a typed list that identification walks
 * in order. Methods that take a record use the format named by the caller or, without a name, the
 * first one that claims the record. Const methods also update remembered state (looked-up names,
 * the last parsed record, the last clean verification), so calls on one object must not overlap.
 */
#include "ledger/clsProcesadorFicheros.h"

#include "ledger/ClsFormato.h"
#include "ledger/LedgerMessages.h"
#include "ledger/ModFunction.h"
#include "ledger/RecordText.h"
#include "ledger/clsInformeErrores.h"
#include "ledger/clsTabla.h"
#include "platform/core/convert.h"
#include "platform/db/sql.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"

namespace korva {
inline namespace ledger {

namespace text = platform::text;
using ledger::guarded;
using ledger::kCrLf;
using ledger::quietly;
using ledger::showFailure;
using ledger::showInfo;
using platform::Collection;
using platform::Currency;
using platform::Variant;

namespace {
const char* const kNotInAnyFormat = "El registro no pertenece a ninguno de los formatos posibles.";

std::string missingDescription() {
    return platform::errorDescription(platform::err::InvalidProcedureCall);
}

// A record type as the formats are named: without blanks at its ends, in capitals. A name
// that already is one (as the callers pass them) is taken as it is.
std::string formatName(const std::string& type) {
    // The shortcut holds only for ASCII text without small letters and without a blank at either
    // end; one byte from 0x80 up is enough to take the full conversion. "A1" comes back unchanged,
    // " a1" becomes "A1", and an empty name stays empty.
    bool asItIs = !type.empty() && type.front() != ' ' && type.back() != ' ';
    for (size_t i = 0; asItIs && i < type.size(); ++i) {
        const auto c = static_cast<unsigned char>(type[i]);
        asItIs = c < 0x80 && !(c >= 'a' && c <= 'z');
    }
    return asItIs ? type : text::UCase(text::Trim(type));
}

// A column that is absent, one that is null and one whose value cannot be turned into text all
// give "", so callers cannot tell these cases apart.
std::string columnText(Collection& row, const char* column) {
    const Variant* v = row.Find(column);
    std::string s;
    if (v) quietly([&] { s = v->isNull() ? std::string() : v->toString(); });
    return s;
}
}  // namespace

clsProcesadorFicheros::clsProcesadorFicheros() = default;
clsProcesadorFicheros::~clsProcesadorFicheros() = default;

// Rebuilds the typed list after m_colFormatos has changed. The verification mark and the
// remembered names hold plain pointers to formats, so both are dropped before the list lets go of
// objects that may then cease to exist. Items that are not formats are passed over.
void clsProcesadorFicheros::syncFormats() {
    m_formatoVerificado = nullptr;
    m_formatosBuscados.clear();
    m_formatos.clear();
    for (auto& item : m_colFormatos) {
        if (auto f = std::dynamic_pointer_cast<ClsFormato>(item.toObject()))
            m_formatos.push_back(f);
    }
}

const ClsFormato* clsProcesadorFicheros::findFormat(const std::string& name) const {
    const Variant* v = m_colFormatos.Find(name);
    return v ? dynamic_cast<const ClsFormato*>(v->toObject().get()) : nullptr;
}

// Remembers the outcome of up to 16 name lookups, including names that were not found. Names are
// compared byte by byte, so two spellings take two places. The pointers do not keep a format
// alive: whatever removes or adds a format has to clear the list.
const ClsFormato* clsProcesadorFicheros::findFormatAgain(const std::string& name) const {
    constexpr size_t kRemembered = 16;
    // The name asked for last first: the steps of one record ask for the same one in turn.
    if (m_ultimoBuscado < m_formatosBuscados.size() &&
        text::SameBytes(name, m_formatosBuscados[m_ultimoBuscado].name))
        return m_formatosBuscados[m_ultimoBuscado].format;
    for (size_t i = 0; i < m_formatosBuscados.size(); ++i) {
        if (text::SameBytes(name, m_formatosBuscados[i].name)) {
            m_ultimoBuscado = i;
            return m_formatosBuscados[i].format;
        }
    }
    const ClsFormato* found = findFormat(name);
    // When the list is full the entry that came in first goes, however often it was used. Erasing
    // shifts the other entries, which is why m_ultimoBuscado is set again after the new one is
    // added.
    if (m_formatosBuscados.size() == kRemembered)
        m_formatosBuscados.erase(m_formatosBuscados.begin());
    m_formatosBuscados.push_back({name, found});
    m_ultimoBuscado = m_formatosBuscados.size() - 1;
    return found;
}

// Gives a format that the caller may modify, so everything remembered about formats is dropped in
// advance, even when the name turns out to be unknown.
ClsFormato* clsProcesadorFicheros::findFormat(const std::string& name) {
    m_formatoVerificado = nullptr;  // the format may change
    m_formatosBuscados.clear();
    // as_const selects the const overload, which does the lookup; without it this method would
    // call itself without end.
    return const_cast<ClsFormato*>(std::as_const(*this).findFormat(name));
}

// Raises an error for an unknown name instead of returning null, so it is called inside guarded,
// where the error ends the block and the caller's default result stands.
const ClsFormato& clsProcesadorFicheros::formatNamed(const std::string& name) const {
    const ClsFormato* f = findFormatAgain(name);
    if (!f) platform::raise(platform::err::InvalidProcedureCall);
    return *f;
}

// Keeps one parsed record, so that several steps on the same text parse it once. The reference
// returned always belongs to the same object: asking for another text reassigns it, and references
// obtained earlier then describe the new text.
const RecordText& clsProcesadorFicheros::registro(const std::string& p_strRegistro) const {
    if (!m_registro) {
        m_strRegistro = p_strRegistro;
        m_registro = std::make_unique<RecordText>(m_strRegistro);
    } else if (!text::SameBytes(m_strRegistro, p_strRegistro)) {
        m_strRegistro = p_strRegistro;
        m_registro->assign(m_strRegistro);
    }
    return *m_registro;
}

// The first format that recognises the record wins, so the order of m_formatos matters when two
// formats could claim the same text. An error raised by one format ends the search, and the result
// is null just as when none matches.
const ClsFormato* clsProcesadorFicheros::objFormato(const RecordText& p_Registro) const {
    const ClsFormato* found = nullptr;
    guarded("objFormato", [&] {
        for (const auto& f : m_formatos) {
            if (f->booIdentificarRegistro(p_Registro)) {
                found = f.get();
                return;
            }
        }
    });
    return found;
}

// --- Layouts ------------------------------------------------------------------------------

Variant clsProcesadorFicheros::strNombreFormato(int16_t p_intFormato) const {
    // Numbers start at 1: with three formats 1 to 3 give a name, and 0, 4 or a negative number
    // give an empty Variant without a message.
    if (p_intFormato < 1 || p_intFormato > static_cast<int32_t>(m_formatos.size())) return {};
    return m_formatos[static_cast<size_t>(p_intFormato - 1)]->strNombre();
}

// The name is looked up as it is passed, without the trimming and capitals that record generation
// applies. An unknown format shows a message and gives 0; the methods for counters and table rows
// below work the same way.
int32_t clsProcesadorFicheros::lngLongitudCampo(const std::string& p_strFormato,
                                                const std::string& p_strTabla,
                                                const std::string& p_strCampo) const {
    const ClsFormato* f = findFormat(p_strFormato);
    if (!f) {
        showInfo(missingDescription(), "Longitud Campo");
        return 0;
    }
    return f->lngLongitudCampo(p_strTabla, p_strCampo);
}

int32_t clsProcesadorFicheros::lngContadorCampo(const std::string& p_strFormato,
                                                const std::string& p_strCampo) const {
    const ClsFormato* f = findFormat(p_strFormato);
    if (!f) {
        showInfo(missingDescription(), "Contador Campo");
        return 0;
    }
    return f->lngContadorCampo(p_strCampo);
}

int32_t clsProcesadorFicheros::lngNumFilasTabla(const std::string& p_strFormato,
                                                const std::string& p_strTabla) const {
    if (p_strFormato.empty()) {
        showInfo("Nombre de Formato vácio", "Número Filas Tabla");
        return 0;
    }
    const ClsFormato* f = findFormat(p_strFormato);
    if (!f) {
        showInfo(missingDescription(), "Número Filas Tabla ");
        return 0;
    }
    return f->lngNumFilasTabla(p_strTabla);
}

bool clsProcesadorFicheros::booFormat_Con_Sin_Tabla(Collection& p_Datos) const {
    bool ok = true;
    bool ran = guarded("Formatos", [&] {
        p_Datos.Clear();
        // The &= still calls every format after one has returned false, so p_Datos receives the
        // contribution of all of them. Without any formats the result is true.
        for (const auto& f : m_formatos) ok &= f->booExiste_Si_No_Tabla(p_Datos);
    });
    return ran && ok;
}

// Replaces all formats with those described in a table: one query lists the record types, then one
// query per type brings its fields in order. A type that fails does not stop the others, so one
// run reports the problems of all. On false the formats read so far stay in place, and the object
// should not be taken as empty.
bool clsProcesadorFicheros::booFormatos_Cargar(const RowQuery& p_Consulta,
                                               const std::string& p_strTablaBD) {
    m_colFormatos.Clear();
    // Run right after the clearing, so that the typed list and the remembered pointers do not keep
    // pointing at the previous formats.
    syncFormats();
    bool failed = false;
    bool loaded = guarded("Carga Formatos", [&] {
        const std::string table = platform::db::sqlName(p_strTablaBD);
        const std::string sqlTypes =
            "SELECT DISTINCT [TIPO_REG] FROM " + table + " ORDER BY [TIPO_REG]";
        platform::CollectionPtr types = p_Consulta(sqlTypes);
        if (!types) {
            showInfo("Error al recuperar los formatos de la tabla '" + p_strTablaBD + "'." + kCrLf +
                     sqlTypes);
            failed = true;
            return;
        }
        for (auto& typeRow : *types) {
            bool ran = guarded("Carga Formatos", [&] {
                std::string type = columnText(*typeRow.toCollection(), "TIPO_REG");
                // A blank or repeated type is skipped and does not by itself make the load fail.
                if (!booAgregarFormato(type)) return;
                // booAgregarFormato appends to m_formatos when it returns true, so the last
                // element is the format just created.
                ClsFormato& format = *m_formatos.back();
                std::string sqlFields = "SELECT * FROM " + table + "  WHERE [TIPO_REG]=";
                sqlFields += platform::db::sqlText(type);
                sqlFields += " ORDER BY [ORDEN]";
                platform::CollectionPtr rows = p_Consulta(sqlFields);
                if (!rows) {
                    showInfo("Error al recuperar los campos del formato '" + type + "'." + kCrLf +
                             sqlFields);
                    failed = true;
                    return;
                }
                // Name of the group that is still taking fields; empty while rows go straight into
                // the format. A "TAB" row opens a group, and the rows after it belong to that
                // group until AgregarCampoTabla sets remaining to 0. With TAB, F1, F2, F3 and
                // remaining 0 after F2, F3 becomes a plain field of the format.
                std::string openGroup;
                for (auto& item : *rows) {
                    Collection& row = *item.toCollection();
                    std::string counter = text::UCase(text::Trim(columnText(row, "CONTADOR")));
                    if (counter == "TAB") {
                        auto group = std::make_shared<clsTabla>();
                        group->AsignarPropiedades(row);
                        format.AgregarTabla(group);
                        openGroup = group->strNombre();
                    } else if (!openGroup.empty()) {
                        // Starts at 1, so the group stays open unless the call reports that
                        // nothing is left to come.
                        int16_t remaining = 1;
                        format.AgregarCampoTabla(openGroup, row, type, p_strTablaBD, remaining);
                        if (remaining == 0) openGroup.clear();
                    } else {
                        format.booAgregarCampo(row, type, p_strTablaBD);
                    }
                }
                // The rows ran out before the group was complete, so the layout of this type
                // cannot be relied on and the whole load counts as failed.
                if (!openGroup.empty()) {
                    showInfo("No se cargó correctamente la tabla '" + openGroup +
                             "' del formato '" + type + "'.");
                    failed = true;
                }
            });
            // An error raised while reading one type is caught by the inner guard, so it has to be
            // carried over to the overall result here.
            if (!ran) failed = true;
        }
    });
    if (!loaded) failed = true;
    if (failed) return false;
    // This pass waits until every format has all its fields and runs only when nothing failed; the
    // first format that returns false ends it.
    for (const auto& f : m_formatos) {
        if (!f->booAgregar_LngIni_Campos()) return false;
    }
    return true;
}

// Adds an empty format and returns whether it was added. A blank name is refused silently, a name
// already in use with a message.
bool clsProcesadorFicheros::booAgregarFormato(const std::string& p_strFormato) {
    if (text::Trim(p_strFormato).empty()) return false;
    bool added = false;
    guarded("Error del Formato", [&] {
        auto format = std::make_shared<ClsFormato>();
        format->strNombre(p_strFormato);
        // The name is read back from the format, so the check and the key use the form in which
        // the format itself keeps it.
        if (m_colFormatos.Exists(format->strNombre())) {
            showInfo("Ya hay un formato con el mismo código", "Error del Formato");
            return;
        }
        m_colFormatos.Add(format, format->strNombre());
        // The list may remember this very name as not found, and that answer would hide the new
        // format. The verification mark can stay, because no existing format changes.
        m_formatosBuscados.clear();
        m_formatos.push_back(format);
        added = true;
    });
    return added;
}

bool clsProcesadorFicheros::booBorrarFormato(const std::string& p_strFormato) {
    if (!m_colFormatos.Exists(p_strFormato)) {
        showInfo("No existe " + p_strFormato + "' en la Colección de Formatos",
                 "Error del Formato");
        return false;
    }
    m_colFormatos.Remove(p_strFormato);
    // The typed list still holds the removed format until it is rebuilt; without this step
    // identification would go on matching it.
    syncFormats();
    return true;
}

// Renames a format without changing its place. The new name is trimmed and put in capitals before
// the check, so renaming "A" to " a " is refused because "A" is already taken.
bool clsProcesadorFicheros::booModificarFormato(const std::string& p_strViejo,
                                                const std::string& p_strNuevo) {
    std::string newName = text::UCase(text::Trim(p_strNuevo));
    ClsFormato* format = findFormat(p_strViejo);
    if (!format || m_colFormatos.Exists(newName)) {
        showInfo(format ? platform::errorDescription(platform::err::KeyAlreadyAssociated)
                        : missingDescription(),
                 "Modificar Formato");
        showInfo("El Formato " + newName + " definido existe", "Error del Formato");
        return false;
    }
    // Keeps the object alive through the swap of keys and gives the collection a shared pointer to
    // store.
    std::shared_ptr<platform::Object> held = m_colFormatos.Item(p_strViejo).toObject();
    format->strNombre(newName);
    // Inserting before the old entry and only then removing it keeps the position, which decides
    // which format is tried first when a record is identified.
    m_colFormatos.AddBefore(held, newName, p_strViejo);
    m_colFormatos.Remove(p_strViejo);
    syncFormats();
    return true;
}

void clsProcesadorFicheros::ColeccionFormato(Collection& p_Datos) const {
    guarded("Formatos", [&] {
        p_Datos.Clear();
        for (const auto& f : m_formatos) p_Datos.Add(f->strNombre());
    });
}

bool clsProcesadorFicheros::booGridCampos_Formato(const std::string& p_strFormato,
                                                  Collection& p_Lista) const {
    bool ok = false;
    guarded("Grid Campos", [&] { ok = formatNamed(p_strFormato).booGridCampos(p_Lista); });
    return ok;
}

void clsProcesadorFicheros::ResumenFormatos(Collection& p_Lista) const {
    p_Lista.Clear();
    // The list is emptied once above and not per format, because the rows of all formats are
    // gathered in it.
    for (const auto& f : m_formatos) booGridCampos_Formato(f->strNombre(), p_Lista);
}

void clsProcesadorFicheros::InsertarCampoVacio(const std::string& p_strFormato,
                                               const std::string& p_strCampo) {
    // This call picks the overload for modification, as the object is not const here, so the
    // remembered pointers are dropped before the format gets its new field.
    ClsFormato* f = findFormat(p_strFormato);
    if (!f) {
        showInfo(missingDescription(), "Insertar Campo Vacio");
        ledger::showPlain("No se encuentra el formato '" + p_strFormato + "'");
        return;
    }
    f->AgregarCampoVacio(p_strCampo);
}

bool clsProcesadorFicheros::booLstbox_Maestro_For(const std::string& p_strFor,
                                                  Collection& p_Maestro,
                                                  Collection& p_colList) const {
    bool ok = false;
    guarded("Listbox_MAO",
            [&] { ok = formatNamed(p_strFor).booLstbox_Maestro_For(p_Maestro, p_colList); });
    return ok;
}

// The data comes back through p_Datos; the return value is an empty Variant in every case, also
// after an error.
platform::Variant clsProcesadorFicheros::ObtenerDatosFormato(const std::string& p_strFormato,
                                                             Collection& p_Datos) const {
    guarded("Obtener Datos Formato",
            [&] { formatNamed(p_strFormato).ObtenerDatosFormato(p_Datos); });
    return {};
}

void clsProcesadorFicheros::ListaTiposDeCampo(Collection& p_Col) {
    ClsCampo::ObtenerListaTipos(p_Col);
}

// --- Value conversions --------------------------------------------------------------------

std::string clsProcesadorFicheros::strCUR_FIC(Currency p_curValor, int16_t p_intDecimal,
                                              const std::string& p_strSeparadorDecimales, bool) {
    std::string out;
    guarded("strCUR_FIC", [&] {
        bool negative = p_curValor < Currency();
        int64_t raw = p_curValor.raw();
        // Negating the smallest 64-bit value would overflow, so one is added before the negation
        // and again afterwards as unsigned. For raw -5 that is -(-4) = 4, then 5.
        uint64_t magnitude =
            negative ? static_cast<uint64_t>(-(raw + 1)) + 1 : static_cast<uint64_t>(raw);
        int32_t decimals = p_intDecimal < 0 ? 0 : p_intDecimal;
        std::string whole;
        std::string fraction;
        if (decimals <= 4) {
            // The raw amount counts ten-thousandths, so up to four decimals are reached by
            // rounding digits away. For 12.3456 with two decimals the raw value is 123456 and the
            // scale 100: (123456 + 50) / 100 = 1235, which splits into "12" and "35".
            uint64_t scale = 1;
            for (int32_t i = decimals; i < 4; ++i) scale *= 10;
            uint64_t rounded = (magnitude + scale / 2) / scale;  // half away from zero
            uint64_t unit = 1;
            for (int32_t i = 0; i < decimals; ++i) unit *= 10;
            whole = std::to_string(rounded / unit);
            // The padding keeps leading zeros of the fraction: a remainder of 5 with two decimals
            // has to read "05".
            fraction = platform::zeroPad(static_cast<int64_t>(rounded % unit), decimals);
            if (decimals == 0) fraction.clear();
        } else {
            // Beyond four decimals there is nothing to round, and zeros fill the rest: 12.3456
            // with six decimals gives "12" and "345600".
            whole = std::to_string(magnitude / 10000);
            fraction = platform::zeroPad(static_cast<int64_t>(magnitude % 10000), 4) +
                       std::string(static_cast<size_t>(decimals - 4), '0');
        }
        // Only the first character of the separator is used, and a point when none is given.
        std::string separator =
            p_strSeparadorDecimales.empty() ? "." : text::Left(p_strSeparadorDecimales, 1);
        out = (negative ? "-" : "") + whole + separator + fraction;
    });
    return out;
}

std::string clsProcesadorFicheros::strLNG_FIC(int32_t p_lngValor) {
    return std::to_string(p_lngValor);
}

std::string clsProcesadorFicheros::strBOO_FIC_SN(bool p_booValor) { return p_booValor ? "S" : "N"; }

std::string clsProcesadorFicheros::strBOO_FIC_X(bool p_booValor) { return p_booValor ? "X" : " "; }

// --- Generation ----------------------------------------------------------------------------

std::string clsProcesadorFicheros::buildRecord(const std::string& type, Collection& values,
                                               GenerationMode mode, const char* lookupTitle,
                                               bool needsValues) const {
    // All the generating methods below end here and differ in the mode, the message title and
    // whether values are required. An empty string is the result of every failure: no values, an
    // unknown format, a value that cannot be written or a record of the wrong length.
    std::string name = formatName(type);
    if (needsValues && values.Count() == 0) {
        showInfo("Intenta generar un registro del tipo '" + name + "' sin datos.",
                 "Generar Registro");
        return {};
    }
    const ClsFormato* format = findFormatAgain(name);
    if (!format) {
        showInfo(missingDescription(), lookupTitle);
        showInfo("No se encuentra el formato '" + name + "'.", "Generar registro");
        return {};
    }
    bool unwritable = false;
    // The format reports through the flag that some value could not be written; the text built so
    // far is then thrown away rather than returned incomplete.
    std::string record = format->strConstruirRegistro(values, mode, &unwritable);
    if (unwritable) return {};
    // The length is counted in characters. For pure ASCII the byte count is the same and saves the
    // slower count; "año" has four bytes in UTF-8 but three characters.
    const int32_t length = text::AsciiRunEnd(record, 0) == record.size()
                               ? static_cast<int32_t>(record.size())
                               : text::Len(record);
    // A record of another length than its format would shift fields for whoever reads it, so it is
    // dropped, here without a message.
    if (length != format->lnglongitud()) return {};
    return record;
}

std::string clsProcesadorFicheros::strGenerarRegistro(const std::string& p_strRegistro,
                                                      Collection& p_Datos) const {
    return strMAC_FTO(p_strRegistro, p_Datos);
}

std::string clsProcesadorFicheros::strGenerarRegistroValDefecto(
    const std::string& p_strTipo) const {
    return strMAVAC_FTO(p_strTipo);
}

// The only generation that may run without values, hence the empty collection and the last
// argument false, which skips the check that would refuse it.
std::string clsProcesadorFicheros::strMAVAC_FTO(const std::string& p_strTipo) const {
    Collection none;
    return buildRecord(p_strTipo, none, GenerationMode::Vac, "MAC_FTO", false);
}

std::string clsProcesadorFicheros::strMAO_FTO(const std::string& p_strTipo,
                                              Collection& p_Datos) const {
    return buildRecord(p_strTipo, p_Datos, GenerationMode::Mao, "MAC_FTO", true);
}

std::string clsProcesadorFicheros::strMAC_FTO(const std::string& p_strTipo,
                                              Collection& p_Datos) const {
    return buildRecord(p_strTipo, p_Datos, GenerationMode::Mac, "MAC_FTO", true);
}

std::string clsProcesadorFicheros::strCOL_FTO(const std::string& p_strTipo,
                                              Collection& p_Datos) const {
    return buildRecord(p_strTipo, p_Datos, GenerationMode::Col, "strCOL_FTO", true);
}

// --- Identification and splitting ------------------------------------------------------------

std::string clsProcesadorFicheros::strFormato(const std::string& p_strReg) const {
    const ClsFormato* f = objFormato(registro(p_strReg));
    return f ? f->strNombre() : std::string();
}

bool clsProcesadorFicheros::booFTO_COL(const std::string& p_strRegistro,
                                       Collection& p_Datos) const {
    bool ok = false;
    guarded("FTO_COL", [&] {
        // Emptied before anything can fail, so earlier data never survives a record that cannot be
        // split. A record that no format claims gives false and an empty collection.
        p_Datos.Clear();
        RecordText record(p_strRegistro);
        if (const ClsFormato* f = objFormato(record))
            ok = f->booObtenerValorCampoTabla(record, p_Datos);
    });
    return ok;
}

bool clsProcesadorFicheros::booDescomponerRegistroDatos(const std::string& p_strRegistro,
                                                        Collection& p_Datos) const {
    bool ok = false;
    quietly([&] { ok = booFTO_COL(p_strRegistro, p_Datos); });
    return ok;
}

bool clsProcesadorFicheros::booFTO_CamposValoresCOL(const std::string& p_strRegistro,
                                                    Collection& p_Datos,
                                                    const std::string& p_strFormato) const {
    bool ok = false;
    guarded("FTO_Campos ValoresCOL", [&] {
        RecordText record(p_strRegistro);
        // With a name given the record is not identified at all; the named format reads it
        // whatever it contains. Unlike booFTO_COL, this method does not empty p_Datos itself.
        const ClsFormato* f =
            p_strFormato.empty() ? objFormato(record) : &formatNamed(p_strFormato);
        if (f) ok = f->booFTO_CamposValoresCOL(record, p_Datos);
    });
    return ok;
}

// p_strFormato works both ways: a name selects the format, while a blank one asks for
// identification and receives the name found.
bool clsProcesadorFicheros::booFTO_MAO(const std::string& p_strRegistro, Collection& p_Datos,
                                       std::string& p_strFormato) const {
    bool ok = false;
    guarded("FTO_MAO", [&] {
        p_Datos.Clear();
        RecordText record(p_strRegistro);
        const ClsFormato* f = nullptr;
        if (!text::Trim(p_strFormato).empty()) {
            f = &formatNamed(p_strFormato);
        } else if ((f = objFormato(record))) {
            // Written before the loading starts, so the caller learns the format even when loading
            // then returns false.
            p_strFormato = f->strNombre();
        }
        if (f) ok = f->booCargar_Maestro(record, p_Datos, MasterMode::Mao);
    });
    return ok;
}

bool clsProcesadorFicheros::booFTO_MAC(const std::string& p_strRegistro, Collection& p_Datos,
                                       std::string& p_strFormato) const {
    bool ok = false;
    guarded("FTO_MAC", [&] {
        p_Datos.Clear();
        const RecordText& record = registro(p_strRegistro);
        const ClsFormato* f = nullptr;
        // Only an empty name asks for identification here; a name made of blanks is looked up as
        // it stands, whereas booFTO_MAO treats it as missing.
        if (!p_strFormato.empty()) {
            f = &formatNamed(p_strFormato);
        } else if ((f = objFormato(record))) {
            p_strFormato = f->strNombre();
        }
        if (f) ok = f->booCargar_Maestro(record, p_Datos, MasterMode::Mac);
    });
    return ok;
}

bool clsProcesadorFicheros::booFTO_MAP(const std::string& p_strRegistro,
                                       Collection& p_Datos) const {
    bool ok = false;
    guarded("FTO_MAO", [&] {
        p_Datos.Clear();
        RecordText record(p_strRegistro);
        if (const ClsFormato* f = objFormato(record)) {
            ok = f->booCargar_Maestro(record, p_Datos, MasterMode::Map);
        }
    });
    return ok;
}

// The base of the typed extractions below. An empty result can mean an empty field, a record no
// format claims or an error, so the typed versions cannot tell these apart either.
std::string clsProcesadorFicheros::strFTO_ExtraerCampo(const std::string& p_strRegistro,
                                                       const std::string& p_strNombre,
                                                       const std::string& p_strTabla,
                                                       int16_t p_intNumFila,
                                                       const std::string& p_strFormato) const {
    std::string value;
    guarded("FTO_ExtraerCampo", [&] {
        // The temporary RecordText lives only for this statement, which is enough: what is kept is
        // a pointer to a format, not to the parsed text.
        const ClsFormato* f = p_strFormato.empty() ? objFormato(RecordText(p_strRegistro))
                                                   : &formatNamed(p_strFormato);
        if (f) value = f->strExtraerCampo(p_strRegistro, p_strNombre, p_strTabla, p_intNumFila);
    });
    return value;
}

// Changes the record in place. The format is identified from the text as it is before the change,
// so assigning a field that helps to identify the record does not affect which format does the
// writing.
bool clsProcesadorFicheros::booFTO_AsignarValor(std::string& p_strRegistro,
                                                const std::string& p_strValor,
                                                const std::string& p_strNombreCampo,
                                                const std::string& p_strTabla, int16_t p_intNumFila,
                                                const std::string& p_strFormato) const {
    bool ok = false;
    guarded("FTO_AsignarValor", [&] {
        const ClsFormato* f = p_strFormato.empty() ? objFormato(RecordText(p_strRegistro))
                                                   : &formatNamed(p_strFormato);
        if (f) {
            ok = f->BooAsignarValor(p_strRegistro, p_strValor, p_strNombreCampo, p_strTabla,
                                    p_intNumFila);
        }
    });
    return ok;
}

namespace {
// Lets a blank field count as zero, where the number checks and parsers would otherwise receive an
// empty text.
std::string numberOrZero(std::string t) { return t.empty() ? std::string("0") : t; }
}  // namespace

int32_t clsProcesadorFicheros::lngFTO_ExtraerCampo(const std::string& p_strRegistro,
                                                   const std::string& p_strNombre,
                                                   const std::string& p_strTabla,
                                                   int16_t p_intNumFila) const {
    int32_t value = 0;
    guarded("FTO_ExtraerCampo", [&] {
        std::string t = numberOrZero(
            text::Trim(strFTO_ExtraerCampo(p_strRegistro, p_strNombre, p_strTabla, p_intNumFila)));
        // Text that is not a number raises here and leaves the result at 0. A field " 0042 " is
        // trimmed to "0042" and gives 42, a blank one becomes "0" and passes.
        if (!platform::isNumericText(t)) platform::raise(platform::err::TypeMismatch);
        value = platform::toLong(platform::Val(t));
    });
    return value;
}

// Reads both forms of flag that strBOO_FIC_SN and strBOO_FIC_X write. Small letters count as well;
// "N", a blank or a field that could not be extracted gives false.
bool clsProcesadorFicheros::booFTO_ExtraerCampo(const std::string& p_strRegistro,
                                                const std::string& p_strNombre,
                                                const std::string& p_strTabla,
                                                int16_t p_intNumFila) const {
    std::string t = text::UCase(
        text::Trim(strFTO_ExtraerCampo(p_strRegistro, p_strNombre, p_strTabla, p_intNumFila)));
    return t == "X" || t == "S";
}

Currency clsProcesadorFicheros::curFTO_ExtraerCampo(const std::string& p_strRegistro,
                                                    const std::string& p_strNombre,
                                                    const std::string& p_strTabla,
                                                    int16_t p_intNumFila,
                                                    Currency p_booImporte) const {
    Currency value;
    guarded("FTO_ExtraerCampo", [&] {
        std::string t = numberOrZero(
            text::Trim(strFTO_ExtraerCampo(p_strRegistro, p_strNombre, p_strTabla, p_intNumFila)));
        Currency amount = Currency::parse(t);
        // p_booImporte serves as a switch: any value but zero says that the field holds hundredths
        // without a decimal point. "12345" parses to raw 123450000, and dividing by 100 gives
        // 1234500, that is 123.45.
        if (p_booImporte != Currency()) amount = Currency::fromRaw(amount.raw() / 100);
        value = amount;
    });
    return value;
}

Currency clsProcesadorFicheros::curFTO_ExtraerCampoDecimal(const std::string& p_strRegistro,
                                                           const std::string& p_strNombre,
                                                           const std::string& p_strTabla,
                                                           int16_t p_intNumFila) const {
    Currency value;
    guarded("FTO_ExtraerCampo", [&] {
        std::string t =
            text::Trim(strFTO_ExtraerCampo(p_strRegistro, p_strNombre, p_strTabla, p_intNumFila));
        // A blank field counts as zero, already with its three decimals so that the steps below
        // leave it unchanged.
        if (t.empty()) t = "+0.000";
        size_t point = t.rfind('.');
        if (point == std::string::npos) {
            t += ".000";
        } else {
            size_t decimals = t.size() - point - 1;
            // Brings the text to exactly three decimals by cutting or padding, never by rounding:
            // "12.34567" becomes "12.345" and "12.5" becomes "12.500". Without a point, "12" has
            // become "12.000" above.
            t = decimals >= 3 ? t.substr(0, point + 4) : t + std::string(3 - decimals, '0');
        }
        value = Currency::parse(t);
    });
    return value;
}

// --- Verification and correction ---------------------------------------------------------------

bool clsProcesadorFicheros::booVerificarRegistro(const std::string& p_strRegistro,
                                                 Collection& p_Errores,
                                                 bool p_booValidarNum) const {
    return booFTO_Validar(p_strRegistro, p_Errores, p_booValidarNum);
}

bool clsProcesadorFicheros::booFTO_Validar(const std::string& p_strRegistro, Collection& p_Errores,
                                           bool p_booValidarNum) const {
    // Receives the format name that the extended version reports and this one has no use for.
    std::string format;
    return booFTO_Validar_Extendida(p_strRegistro, p_Errores, format, p_booValidarNum);
}

bool clsProcesadorFicheros::booFTO_Validar_Extendida(const std::string& p_strRegistro,
                                                     Collection& p_Errores,
                                                     std::string& p_strFormato,
                                                     bool p_booValidarNum) const {
    bool ok = false;
    guarded("FTO_Validar", [&] {
        // Any name passed in is ignored and cleared, so after a failed identification the caller
        // finds an empty name. Findings are added to p_Errores, which is not emptied here.
        p_strFormato.clear();
        const RecordText& record = registro(p_strRegistro);
        const ClsFormato* f = objFormato(record);
        if (!f) {
            p_Errores.Add(kNotInAnyFormat);
            return;
        }
        // Set before the verification, so the name is known also for a record with findings.
        p_strFormato = f->strNombre();
        ok = f->booVerificarRegistro(record, p_Errores, nullptr, p_booValidarNum);
    });
    return ok;
}

bool clsProcesadorFicheros::booVerificarRegistro_Extendida(const std::string& p_strRegistro,
                                                           Collection& p_Errores,
                                                           std::string& p_strFormato) const {
    if (p_strFormato.empty())
        return booFTO_Validar_Extendida(p_strRegistro, p_Errores, p_strFormato, true);
    // correctFormatErrors may just have verified this record and found nothing. When both the
    // bytes and the format are the same, its outcome is taken over and p_Errores stays as it is.
    if (m_formatoVerificado && text::SameBytes(m_strVerificado, p_strRegistro) &&
        findFormatAgain(p_strFormato) == m_formatoVerificado) {
        // The mark serves one call only; asking again about the same record runs the full
        // verification.
        m_formatoVerificado = nullptr;
        return true;
    }
    bool ok = false;
    std::string title = "booVerificarRegistro_Extendida: '" + p_strFormato + "'";
    guarded(title.c_str(), [&] {
        ok = formatNamed(p_strFormato)
                 .booVerificarRegistro(registro(p_strRegistro), p_Errores, nullptr, true);
    });
    return ok;
}

bool clsProcesadorFicheros::booFTO_VerificarRegistro(const std::string& p_strRegistro,
                                                     Collection& p_Errores,
                                                     const std::string& p_strFormato) const {
    bool ok = false;
    guarded("FTO_VerificarRegistro", [&] {
        ok =
            formatNamed(p_strFormato).booVerificarRegistro(p_strRegistro, p_Errores, nullptr, true);
    });
    // Comes after the findings of the format itself, and also when the name is unknown or an error
    // ended the check.
    if (!ok) p_Errores.Add(kNotInAnyFormat);
    return ok;
}

// Works on a copy and leaves the caller's record alone. An empty result says that the correction
// could not be carried out.
std::string clsProcesadorFicheros::strCorregirErroresFormato(
    const std::string& p_strRegistro, const std::string& p_strFormato,
    Collection& p_colModificaciones) const {
    std::string result = p_strRegistro;
    if (!correctFormatErrors(result, p_strFormato, p_colModificaciones)) result.clear();
    return result;
}

// Corrects the record in place and marks it as verified when there was nothing to find. True means
// that the process ran to its end, not that the record is now correct: a missing mandatory value
// is noted but not filled in.
bool clsProcesadorFicheros::correctFormatErrors(std::string& p_strRegistro,
                                                const std::string& p_strFormato,
                                                Collection& p_colModificaciones) const {
    bool done = false;
    // Dropped first, so that an unknown format or an error further on cannot leave a mark from an
    // earlier record.
    m_formatoVerificado = nullptr;
    guarded("strCorregirErroresFormato", [&] {
        const ClsFormato& format = formatNamed(p_strFormato);
        // A record whose verification finds nothing is left as it is, with no report made;
        // verifying it again with the same format finds nothing either.
        if (format.booSinHallazgos(registro(p_strRegistro), true)) {
            // A copy of the text is kept because the caller's string may change afterwards; the
            // later comparison would then fail, as it has to.
            m_strVerificado = p_strRegistro;
            m_formatoVerificado = &format;
            done = true;
            return;
        }
        // The report is created on first need and reused for later records; Inicializar below
        // clears what the previous one left.
        if (!m_informe) m_informe = std::make_unique<clsInformeErrores>();
        clsInformeErrores& report = *m_informe;
        report.Inicializar(format.strNombre(), p_strRegistro);
        Collection findings;
        const bool limpio =
            format.booVerificarRegistro(registro(p_strRegistro), findings, &report, true);
        // All three conditions are needed, as the mark promises a verification with no findings at
        // all. It cannot coincide with the replacement below, since a corrected field always has a
        // note.
        if (limpio && findings.Count() == 0 && report.colNotas->Count() == 0) {
            m_strVerificado = p_strRegistro;
            m_formatoVerificado = &format;
        }
        // Without any correction the caller's record and p_colModificaciones both stay as they
        // were.
        if (report.lngCorregidos() >= 1) {
            p_strRegistro = report.strRegistroCorregido;
            report.InformeModificaciones(p_colModificaciones);
        }
        done = true;
    });
    return done;
}

}  // namespace ledger
}  // namespace korva
