/*
 * Keeps one record format in memory, saves it to and loads it from a numbered section of a
 * settings file, and uses it to cut up, recognise and validate text records. Loading rebuilds the
 * field list and then derives the field numbers, the record length and the key-field index, and
 * recognition depends on that index. Code that changes the list or a field's key flag must
 * therefore call GenerarDatosCalculados again. Saving, loading, validating and extracting treat
 * the fields one by one, so a failing field does not stop the rest.
 */
#include "ledger/clsFPFormato.h"

#include "ledger/LedgerMessages.h"
#include "ledger/UserFormatSettings.h"
#include "ledger/clsFPCampo.h"
#include "platform/core/convert.h"

namespace korva {
inline namespace ledger {

using ledger::guarded;
using platform::Collection;

namespace {
std::shared_ptr<clsFPCampo> fieldOf(const platform::Variant& item) { return item.as<clsFPCampo>(); }
}  // namespace

// Number 7 gives "Formato07" and 12 gives "Formato12". The current lngNumero decides, so it must
// be set before a section name is built.
std::string clsFPFormato::strClaveFormatoINI() const {
    return "Formato" + platform::zeroPad(lngNumero, 2);
}

bool clsFPFormato::booGuardar(const std::string& p_strFichero, int32_t p_lngNumero) {
    const char* title = "Guardar Formato Personalizado";
    bool ok = guarded(title, [&] {
        // Set first because strClaveFormatoINI reads it. The format keeps the new number even if a
        // later write fails.
        lngNumero = p_lngNumero;
        const std::string section = strClaveFormatoINI();
        ledger::writeSetting(p_strFichero, section, "NOMBRE", strNombre);
        ledger::writeSetting(p_strFichero, section, "DES_CAS", strDescripcionCAS);
        ledger::writeSetting(p_strFichero, section, "DES_EUS", strDescripcionEUS);
        // booCargar reads this count back to know how many fields to look for.
        ledger::writeSetting(p_strFichero, section, "NUM_CAMPOS",
                             std::to_string(colCampos->Count()));
    });
    for (int32_t i = 1; i <= colCampos->Count(); ++i) {
        // The right side of &= runs before ok is read, so a false set inside the lambda survives
        // even when guarded itself returns true.
        ok &= guarded(title, [&] {
            if (!fieldOf(colCampos->Item(i))->booGuardar(p_strFichero, strClaveFormatoINI(), i)) {
                ok = false;
            }
        });
    }
    return ok;
}

bool clsFPFormato::booGuardarCampo(const std::string& p_strFichero,
                                   const clsFPCampo& p_objCampo) const {
    // Kept apart from the result of guarded, because the field can return false without raising an
    // error. The field is written under its own lngNumero, so that number must already be its
    // place in the format.
    bool ok = false;
    guarded("Guardar Campo", [&] {
        ok = p_objCampo.booGuardar(p_strFichero, strClaveFormatoINI(), p_objCampo.lngNumero);
    });
    return ok;
}

bool clsFPFormato::booCargar(const std::string& p_strFichero, int32_t p_lngNumero) {
    const char* title = "Cargar Formato Personalizado";
    lngNumero = p_lngNumero;
    const std::string section = strClaveFormatoINI();
    // A new collection replaces the old one instead of emptying it, so a holder of the previous
    // pointer keeps the previous fields.
    colCampos = Collection::make();
    strNombre = ledger::readSetting(p_strFichero, section, "NOMBRE", "");
    strDescripcionCAS = ledger::readSetting(p_strFichero, section, "DES_CAS", "");
    strDescripcionEUS = ledger::readSetting(p_strFichero, section, "DES_EUS", "@");
    int32_t count = 0;
    // If the conversion raises an error, count stays 0, the loop below is skipped and the load
    // returns false.
    bool ok = guarded(title, [&] {
        count = ledger::wholeNumber(ledger::readSetting(p_strFichero, section, "NUM_CAMPOS", "0"));
    });
    for (int32_t m = 1; m <= count; ++m) {
        auto field = std::make_shared<clsFPCampo>();
        if (!field->booCargar(p_strFichero, section, m)) {
            // A field that cannot be read is left out and turns the result false, but the
            // remaining ones are still tried.
            ok = false;
            continue;
        }
        ok &= guarded(title, [&] { colCampos->Add(field, field->strNombre); });
    }
    // Runs after a partial load too, so the numbers, the length and the key index match the fields
    // that did get in.
    GenerarDatosCalculados();
    return ok;
}

void clsFPFormato::ObtenerValores(const std::string& p_strRegistro, Collection& p_colValores,
                                  bool p_booRecuperarNoImportables,
                                  bool p_booRecuperarConNombre) const {
    if (!guarded("Obtener Valores", [&] { p_colValores.Clear(); })) return;
    for (auto& item : *colCampos) {
        guarded("Obtener Valores", [&] {
            auto field = fieldOf(item);
            std::string value;
            if (field->booImportable || p_booRecuperarNoImportables) {
                // A non-importable field that is not asked for skips this and goes on with an
                // empty text, so it can still have an entry in the result.
                value = field->strExtraerValor(p_strRegistro);
            }
            if (p_booRecuperarConNombre) {
                p_colValores.Add(value, field->strNombre);
            } else if (field->lngContador > 0) {
                p_colValores.Add(value, "K_" + std::to_string(field->lngContador));
            }
        });
    }
}

bool clsFPFormato::booIdentificarRegistro(const std::string& p_strRegistro) const {
    bool identified = false;
    bool ran = guarded("Identificar Registro", [&] {
        for (int32_t i = 1; i <= m_colCamposClave.Count(); ++i) {
            auto field = fieldOf(m_colCamposClave.Item(i));
            // Both sides pass through strValorClave so that they are compared in the same form.
            // The first key field that differs settles the answer.
            if (field->strValorClave(field->strValorDefecto) !=
                field->strValorClave(field->strExtraerValor(p_strRegistro))) {
                identified = false;
                return;
            }
            identified = true;
        }
    });
    return ran && identified;
}

void clsFPFormato::GenerarDatosCalculados() {
    guarded("Crear Indice Campos Clave", [&] {
        // Both results are reset first, since the loop only raises the length and only adds to the
        // index.
        m_lngLongitud = 0;
        m_colCamposClave.Clear();
        int32_t i = 0;
        for (auto& item : *colCampos) {
            auto field = fieldOf(item);
            field->lngNumero = ++i;
            // The length is the furthest end, not the end of the last field: ends at 10, 25 and 18
            // give 25.
            if (field->lngPosicionFinal() > m_lngLongitud)
                m_lngLongitud = field->lngPosicionFinal();
            if (field->booClave) m_colCamposClave.Add(field, field->strNombre);
        }
    });
}

bool clsFPFormato::booValidar(Collection& p_colDatos, Collection& p_colErrores,
                              bool p_booValidarCamposNoImportables,
                              bool p_booValidarCamposObligatorios) const {
    const std::string title = "Validar Registro Tipo '" + strNombre + "'.";
    bool ok = true;
    for (auto& item : *colCampos) {
        ok &= guarded(title.c_str(), [&] {
            auto field = fieldOf(item);
            if (!field->booImportable && !p_booValidarCamposNoImportables) return;
            // The data must be keyed by field name, as ObtenerValores does when
            // p_booRecuperarConNombre is true.
            std::string value = p_colDatos.Item(field->strNombre).toString();
            bool mandatoryMissing = false;
            bool notNumeric = false;
            if (field->booValidar(value, mandatoryMissing, notNumeric)) return;
            // A rejected field makes the result false whether or not a text is added;
            // p_booValidarCamposObligatorios governs only the message for a missing mandatory
            // value.
            ok = false;
            if (mandatoryMissing && p_booValidarCamposObligatorios) {
                p_colErrores.Add("Campo obligatorio vacío: '" + field->strNombre + "'.");
            }
            if (notNumeric) {
                p_colErrores.Add("El campo '" + field->strNombre +
                                 "' es númerico, pero tiene contenido alfanumérico: '" + value +
                                 "'.");
            }
        });
    }
    return ok;
}

void clsFPFormato::ObtenerDatosFormato(Collection& p_colDatos) const {
    guarded("Obtener datos Formato", [&] {
        int32_t i = 0;
        for (auto& item : *colCampos) {
            // A row starts with the format name and the field's position, and the field appends
            // its own data. p_colDatos is not emptied, so rows of several formats can be gathered
            // in it.
            auto row = Collection::make();
            row->Add(strNombre);
            row->Add(++i);
            fieldOf(item)->ObtenerDatosCampo(*row);
            p_colDatos.Add(row);
        }
    });
}

}  // namespace ledger
}  // namespace korva
