/*
 * Holds a list of record formats and uses it to split, validate and build fixed-width records.
 * Loading fills the list from a settings file, numbers it and, once everything has been read,
 * stores the path that the single-field writers need. Splitting first settles the format's name
 * and then hands the record to that format; building goes the other way, laying field values over
 * a blank record. Importing adds formats converted from the record engine to the same list. In
 * most loops each format or field has its own guard, so a failure turns the result false while the
 * rest are still handled.
 */
#include "ledger/clsFPFichero.h"

#include <algorithm>
#include <vector>

#include "ledger/ClsCampo.h"
#include "ledger/ClsFormato.h"
#include "ledger/LedgerMessages.h"
#include "ledger/UserFormatSettings.h"
#include "ledger/clsFPCampo.h"
#include "ledger/clsFPFormato.h"
#include "ledger/clsProcesadorFicheros.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"

namespace korva {
inline namespace ledger {

namespace text = platform::text;
using ledger::guarded;
using platform::Collection;
using platform::Variant;

namespace {
const char* const kGeneral = "General";

std::shared_ptr<clsFPFormato> formatOf(const Variant& item) { return item.as<clsFPFormato>(); }

// The user-defined field that stands for a field of the record engine.
std::shared_ptr<clsFPCampo> convertedField(const ClsCampo& source, const std::string& formatName) {
    auto field = std::make_shared<clsFPCampo>();
    field->strNombre = source.strNombreCampo();
    field->booClave = source.booDefineTipo();
    field->booObligatorio = source.booObligatorio();
    // The width really taken in the record, which can differ from the declared one: a "NE+" field
    // declared with 6 takes 10.
    field->lnglongitud = source.lngLongRealCampo();
    field->lngPosicionInicial = source.lngPosicionInicial(0);
    field->strDescripcionCAS = source.strCampoDescripcion();
    // A field that identifies the format is closed to changes, since another value there would
    // make the record belong elsewhere.
    field->booModificable = !source.booDefineTipo();
    field->booImportable = source.booImportable();
    field->strValorDefecto = source.strCampoCiego();
    field->strTag.clear();
    const std::string& type = source.strTipoCampo();
    if (type == "NUM" || type == "CENT") {
        field->strTipo = "NUM";
    } else if (type == "TXT") {
        field->strTipo = "TXT";
    } else {
        // The import goes on with the field as text, which keeps its place and width in the
        // record. The engine's type is not stored in the new field, so the message carries it.
        ledger::showPlain("Campo de tipo no convertible '" + type + "' , se asume TEXTO." +
                          ledger::kCrLf + " Formato: " + formatName + ledger::kCrLf +
                          " Campo: " + field->strNombre);
        field->strTipo = "TXT";
    }
    field->lngContador = source.lngContador();
    return field;
}
}  // namespace

bool clsFPFichero::booCargar(const std::string& p_strFichero) {
    const char* title = "Cargar Formato";
    // Starts from a new list, so formats of an earlier load do not mix with those read now.
    colFormatos = Collection::make();
    strDescripcionCAS = ledger::readSetting(p_strFichero, kGeneral, "DES_CAS", "");
    strDescripcionEUS = ledger::readSetting(p_strFichero, kGeneral, "DES_EUS", "");
    int32_t count = 0;
    // An absent NUM_FORMATOS reads as the empty text, which is not a number, so the load fails, as
    // it does for a missing file. An explicit 0 is valid and gives an empty list. When this step
    // fails, count stays 0 and the loop does not run.
    bool ok = guarded(title, [&] {
        count =
            ledger::wholeNumber(ledger::readSetting(p_strFichero, kGeneral, "NUM_FORMATOS", ""));
    });
    for (int32_t n = 1; n <= count; ++n) {
        auto format = std::make_shared<clsFPFormato>();
        // A format that does not load is left out, but the following ones are still read, so one
        // attempt can report several problems.
        if (!format->booCargar(p_strFichero, n)) {
            ok = false;
            continue;
        }
        // The name is the key and must be unique without regard to case: "a" after "A" raises,
        // which leaves one format in the list and makes the load false.
        ok &= guarded(title, [&] { colFormatos->Add(format, format->strNombre); });
    }
    if (!ok) return false;
    GenerarDatosCalculados();
    // Stored last, so strFichero names a file that was loaded in full.
    m_strFichero = p_strFichero;
    return true;
}

// Leaves m_strFichero alone: after saving under another path, single-field writes still go to the
// file that was loaded.
bool clsFPFichero::booGuardar(const std::string& p_strFichero) {
    const char* title = "Guardar Formato";
    bool ok = guarded(title, [&] {
        ledger::writeSetting(p_strFichero, kGeneral, "DES_CAS", strDescripcionCAS);
        ledger::writeSetting(p_strFichero, kGeneral, "DES_EUS", strDescripcionEUS);
        ledger::writeSetting(p_strFichero, kGeneral, "NUM_FORMATOS",
                             std::to_string(colFormatos->Count()));
    });
    // Sections are numbered by the present place in the list, so the order in memory becomes the
    // order of the next load.
    for (int32_t i = 1; i <= colFormatos->Count(); ++i) {
        // A false set inside the lambda is not lost: the right side of the compound assignment
        // runs before ok is read, so false combined with guarded's true stays false.
        ok &= guarded(title, [&] {
            if (!formatOf(colFormatos->Item(i))->booGuardar(p_strFichero, i)) ok = false;
        });
    }
    return ok;
}

bool clsFPFichero::booGuardarCampo(const std::string& p_strFormato, const std::string& p_strCampo) {
    const std::string title =
        "Guadar Campo: '" + p_strCampo + "' del Formato '" + p_strFormato + "'.";
    if (m_strFichero.empty()) {
        ledger::showInfo("No se puede guardar un campo sin haber cargado antes el fichero.", title);
        return false;
    }
    // The section to write is named from the format's and field's numbers, which can be out of
    // date once formats were added, removed or replaced, so they are worked out again first.
    GenerarDatosCalculados();
    bool ok = false;
    // guarded's result can be ignored because ok starts false: a name that is not found raises
    // before ok is assigned.
    guarded(title.c_str(), [&] {
        auto format = formatOf(colFormatos->Item(p_strFormato));
        auto field = format->colCampos->Item(p_strCampo).as<clsFPCampo>();
        ok = field->booGuardar(m_strFichero, format->strClaveFormatoINI(), field->lngNumero);
    });
    return ok;
}

bool clsFPFichero::booModificarCampo(const std::string& p_strFormato,
                                     const std::shared_ptr<clsFPCampo>& p_objCampo) {
    const char* title = "Modificar Campo";
    std::shared_ptr<clsFPFormato> format;
    if (!guarded(title, [&] { format = formatOf(colFormatos->Item(p_strFormato)); })) {
        ledger::showPlain("No se pudo hallar el formato '" + p_strFormato + "'.");
        return false;
    }
    const std::string name = p_objCampo->strNombre;
    // Item is called only to learn whether the name exists. A failed lookup shows guarded's
    // message first, then the one below that names field and format.
    if (!guarded(title, [&] { format->colCampos->Item(name); })) {
        ledger::showPlain("No se pudo encontrar el campo '" + name + "' del formato '" +
                          p_strFormato + "'.");
        return false;
    }
    bool ok = guarded(title, [&] {
        Collection& fields = *format->colCampos;
        const std::string parked = name + "_BORRAR";
        // A key cannot be held twice, so the new object goes in under a second key first. From A,
        // N, B the keys become A, N_BORRAR, N, B; then A, N_BORRAR, B; then A, N, N_BORRAR, B; and
        // at last A, N, B. The field order is kept throughout.
        fields.AddBefore(p_objCampo, parked, name);
        fields.Remove(name);
        fields.AddBefore(p_objCampo, name, parked);
        fields.Remove(parked);
    });
    // Comes before the write because a new object still has lngNumero 0, and because its position
    // or length can change the format's length. With no loaded file the replacement stays in
    // memory and counts as done.
    format->GenerarDatosCalculados();
    if (!m_strFichero.empty() && !format->booGuardarCampo(m_strFichero, *p_objCampo)) ok = false;
    return ok;
}

bool clsFPFichero::booFTO_MAC(const std::string& p_strRegistro, Collection& p_colValores,
                              std::string& p_strFormato, bool p_booValidar,
                              bool p_booRecuperarValoresNoImportables, Collection* p_colErrores) {
    return booRecuperarValoresRegistro(p_strRegistro, p_colValores, p_strFormato, p_booValidar,
                                       p_booRecuperarValoresNoImportables, p_colErrores, true);
}

bool clsFPFichero::booRecuperarValoresRegistro(const std::string& p_strRegistro,
                                               Collection& p_colValores, std::string& p_strFormato,
                                               bool p_booValidar,
                                               bool p_booRecuperarValoresNoImportables,
                                               Collection* p_colErrores, bool p_booPorContador) {
    const char* title = "Validar Registro";
    Collection ownErrors;
    // Messages are appended to the caller's collection; without one they go into a local that is
    // dropped on return.
    Collection& errors = p_colErrores ? *p_colErrores : ownErrors;
    // A name given by the caller skips the search, so the record's key fields are not compared
    // with that format.
    bool found = !p_strFormato.empty();
    bool ok = guarded(title, [&] {
        for (auto& item : *colFormatos) {
            // The first match wins, so the list order decides between formats whose keys both fit
            // the record.
            if (found) break;
            auto format = formatOf(item);
            if (format->booIdentificarRegistro(p_strRegistro)) {
                p_strFormato = format->strNombre;
                found = true;
            }
        }
    });
    // On this way out p_colValores is left as the caller passed it.
    if (!found) {
        errors.Add("El registro no pertenece a ninguno de los formatos posibles");
        return false;
    }
    std::shared_ptr<clsFPFormato> format;
    ok &= guarded(title, [&] { format = formatOf(colFormatos->Item(p_strFormato)); });
    // Reached without a format when the given name is not in the list.
    if (!format) return false;
    ok &= guarded(title, [&] {
        format->ObtenerValores(p_strRegistro, p_colValores, p_booRecuperarValoresNoImportables,
                               !p_booPorContador);
    });
    if (p_booValidar) {
        // Validation goes by field name, whatever keys the caller asked for.
        Collection byName;
        format->ObtenerValores(p_strRegistro, byName, p_booRecuperarValoresNoImportables, true);
        if (!format->booValidar(byName, errors, false, true)) ok = false;
    }
    return ok;
}

bool clsFPFichero::booImportarFormato(clsProcesadorFicheros& p_ProcesadorFicheros,
                                      Collection* p_colFormatos) {
    const char* title = "Importar Formato";
    const Collection& engineFormats = p_ProcesadorFicheros.colFormatos();
    // Gathers both ways of choosing into one list of names or numbers, so a single loop serves
    // them.
    std::vector<Variant> pending;
    if (p_colFormatos) {
        for (auto& item : *p_colFormatos) pending.push_back(item);
    } else {
        for (int32_t i = engineFormats.Count(); i >= 1; --i) pending.push_back(i);
    }
    bool ok = true;
    for (const Variant& entry : pending) {
        ok &= guarded(title, [&] {
            // A text entry is looked up as a name; any other is converted to a 1-based number.
            const Variant& held = entry.stringPtr() ? engineFormats.Item(*entry.stringPtr())
                                                    : engineFormats.Item(entry.toLong());
            auto source = held.as<ClsFormato>();
            if (source->booTieneTabla()) {
                ledger::showPlain("No se puede importar el formato '" + source->strNombre() +
                                  "' ya que contiene tablas.");
                // Leaves only this entry's step. A format with tables is skipped without making
                // the result false, unlike an entry that is not found.
                return;
            }
            auto format = std::make_shared<clsFPFormato>();
            format->strNombre = source->strNombre();
            const Collection& parts = source->colCampos();
            for (int32_t i = 1; i <= parts.Count(); ++i) {
                auto field = convertedField(*parts.Item(i).as<ClsCampo>(), format->strNombre);
                format->colCampos->Add(field, field->strNombre);
            }
            // Has to follow the loop above, since the format's length is worked out from its
            // fields.
            format->GenerarDatosCalculados();
            colFormatos->Add(format, format->strNombre);
        });
    }
    return ok;
}

std::string clsFPFichero::strGenerarRegistro(const std::string& p_strFormato,
                                             Collection& p_colValores) {
    const char* title = "Generar Registro";
    std::shared_ptr<clsFPFormato> format;
    if (!guarded(title, [&] { format = formatOf(colFormatos->Item(text::Trim(p_strFormato))); })) {
        return {};
    }
    // One element per character, so an accented letter takes one place in the record however many
    // bytes it has.
    std::vector<std::string> record = text::Chars(text::Space(format->lnglongitud()));
    bool ok = true;
    for (auto& item : *format->colCampos) {
        ok &= guarded(title, [&] {
            auto field = item.as<clsFPCampo>();
            // Positions start at 1; a 0 would wrap to a huge index in the unsigned subtraction
            // below.
            if (field->lngPosicionInicial <= 0)
                platform::raise(platform::err::InvalidProcedureCall);
            std::vector<std::string> value =
                text::Chars(field->strObtenerValorSalida(p_colValores));
            size_t start = static_cast<size_t>(field->lngPosicionInicial - 1);
            // NUM and TXT values already have the field's length; the limit matters for other
            // types, whose value comes unfilled and uncut. The loop also stops at the record's
            // end.
            size_t count = std::min<size_t>(static_cast<size_t>(std::max(field->lnglongitud, 0)),
                                            value.size());
            for (size_t i = 0; i < count && start + i < record.size(); ++i)
                record[start + i] = value[i];
        });
    }
    // One failing field voids the whole record, but only after the loop has given the other fields
    // their turn to report.
    if (!ok) return {};
    std::string out;
    for (const auto& c : record) out += c;
    return out;
}

void clsFPFichero::GenerarDatosCalculados() {
    guarded("Crear Indice Formatos", [&] {
        int32_t i = 0;
        for (auto& item : *colFormatos) {
            auto format = formatOf(item);
            // Numbers run from 1 in list order, so removing a format moves the later ones down by
            // one.
            format->lngNumero = ++i;
            format->GenerarDatosCalculados();
        }
    });
}

void clsFPFichero::ObtenerDatosFormato(const std::string& p_strFormato, Collection& p_colDatos) {
    guarded("Obtener datos Formato",
            [&] { formatOf(colFormatos->Item(p_strFormato))->ObtenerDatosFormato(p_colDatos); });
}

}  // namespace ledger
}  // namespace korva
