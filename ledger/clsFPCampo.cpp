/*
 * Moves one field between its settings section, its members and a fixed-width record. Saving and
 * loading build the section name from the same two parts, so both must be given the same format
 * section and number. Reading a record cuts the raw text; writing one looks a value up by field
 * name, then fills or cuts it to the field's length. The type text decides how values are
 * normalised, validated and filled, and one digit scan serves both validation and output. Failures
 * inside guarded steps come back as false or as an empty text.
 */
#include "ledger/clsFPCampo.h"

#include "ledger/LedgerMessages.h"
#include "ledger/UserFormatSettings.h"
#include "platform/core/convert.h"
#include "platform/text/text.h"

namespace korva {
inline namespace ledger {

namespace text = platform::text;
using ledger::guarded;
using ledger::readSetting;
using ledger::writeSetting;
using ledger::yesNo;
using platform::Collection;

std::string clsFPCampo::strClaveCampoINI(const std::string& p_strClaveFormato,
                                         int32_t p_lngNumero) {
    // Format section "Formato01" and number 2 give "Formato01_Campo02".
    return p_strClaveFormato + "_Campo" + platform::zeroPad(p_lngNumero, 2);
}

bool clsFPCampo::booGuardar(const std::string& p_strFichero, const std::string& p_strClaveFormato,
                            int32_t p_lngNumero) const {
    // All keys are written in one guarded step: if a write raises, the later keys are not written
    // and the earlier ones stay in the file.
    return guarded("Guardar campo de formato personalizado", [&] {
        const std::string section = strClaveCampoINI(p_strClaveFormato, p_lngNumero);
        auto put = [&](const char* key, const std::string& value) {
            writeSetting(p_strFichero, section, key, value);
        };
        put("NOMBRE", strNombre);
        put("OBLIGATORIO", yesNo(booObligatorio));
        put("CLAVE", yesNo(booClave));
        put("DES_CAS", strDescripcionCAS);
        put("DES_EUS", strDescripcionEUS);
        put("TIPO", strTipo);
        put("P_INICIAL", std::to_string(lngPosicionInicial));
        put("LONGITUD", std::to_string(lnglongitud));
        put("LMAX", std::to_string(lngLongitudMaxima));
        put("VDEF", strValorDefecto);
        put("IMPORTABLE", yesNo(booImportable));
        put("MODIFICABLE", yesNo(booModificable));
        put("TAG", strTag);
        put("CONTADOR", std::to_string(lngContador));
    });
}

bool clsFPCampo::booCargar(const std::string& p_strFichero, const std::string& p_strClaveFormatoINI,
                           int32_t p_lngNumero) {
    const char* title = "Cargar campo de formato personalizado";
    const std::string section = strClaveCampoINI(p_strClaveFormatoINI, p_lngNumero);
    auto get = [&](const char* key, const char* defaultValue) {
        return readSetting(p_strFichero, section, key, defaultValue);
    };
    bool ok = true;
    auto number = [&](const char* key, int32_t& member) {
        // Each number has its own guard, so a bad one makes the load false while the other keys
        // are still read. The member then keeps its earlier value, because the assignment is not
        // reached. An absent key reads as "0" and passes.
        ok &= guarded(title, [&] { member = ledger::wholeNumber(get(key, "0")); });
    };
    strNombre = get("NOMBRE", "");
    booObligatorio = get("OBLIGATORIO", "N") == "S";
    booClave = get("CLAVE", "N") == "S";
    strDescripcionCAS = get("DES_CAS", "");
    strDescripcionEUS = get("DES_EUS", "@");
    strTipo = get("TIPO", "TXT");
    number("P_INICIAL", lngPosicionInicial);
    number("LONGITUD", lnglongitud);
    number("LMAX", lngLongitudMaxima);
    strValorDefecto = get("VDEF", "");
    // Absent flags mean yes here, whereas a newly built field starts with booImportable false. A
    // present value must be exactly "S" to count as yes.
    booImportable = get("IMPORTABLE", "S") == "S";
    booModificable = get("MODIFICABLE", "S") == "S";
    strTag = get("TAG", "");
    // The counter skips the whole-number check: Val takes the leading number, so "2abc" gives 2,
    // and "x" gives 0 without failing.
    ok &=
        guarded(title, [&] { lngContador = platform::toLong(platform::Val(get("CONTADOR", ""))); });
    // Needs strTipo already read, since the type picks the form: " cab " becomes "CAB" in a TXT
    // field and "0045" becomes "45" in a NUM one.
    strValorDefecto = strValorClave(strValorDefecto);
    return ok;
}

std::string clsFPCampo::strExtraerValor(const std::string& p_strRegistro) const {
    std::string value;
    guarded(("Extraer Valor del Campo '" + strNombre + "'.").c_str(), [&] {
        // The record has to reach the first position, but may end inside the field: position 5 and
        // length 4 give "EF" from "ABCDEF" and nothing from "ABCD".
        if (lnglongitud > 0 && lngPosicionInicial > 0 &&
            text::Len(p_strRegistro) >= lngPosicionInicial) {
            value = text::Mid(p_strRegistro, lngPosicionInicial, lnglongitud);
        }
    });
    return value;
}

// Brings different spellings of a key to one form, so that "007" and "7" are equal as NUM, and
// "cab" and "CAB" as TXT.
std::string clsFPCampo::strValorClave(const std::string& p_strValor) const {
    if (strTipo == "NUM") return text::Trim(platform::numberToString(platform::Val(p_strValor)));
    if (strTipo == "TXT") return text::UCase(text::Trim(p_strValor));
    return {};
}

bool clsFPCampo::booComprobarValorNumerico(const std::string& p_strValor, std::string& p_strDigitos,
                                           bool& p_booTodoCeros) const {
    p_strDigitos.clear();
    p_booTodoCeros = true;
    for (char c : p_strValor) {
        // Stops at the first character that is not a digit, blanks and signs included, and leaves
        // the digits before it in p_strDigitos: "12A4" gives false and "12". The zeros flag covers
        // only the part scanned, so an empty text returns true with the flag still set.
        if (c < '0' || c > '9') return false;
        p_strDigitos += c;
        if (c != '0') p_booTodoCeros = false;
    }
    return true;
}

bool clsFPCampo::booValidar(const std::string& p_strValor, bool& p_booErrorObligatorio,
                            bool& p_booErrorTipo) const {
    p_booErrorTipo = false;
    p_booErrorObligatorio = false;
    // Stays false for a type other than NUM and TXT, so such a field passes validation even when
    // mandatory.
    bool empty = false;
    if (strTipo == "NUM") {
        std::string digits;
        bool allZeros = true;
        p_booErrorTipo = !booComprobarValorNumerico(p_strValor, digits, allZeros);
        // Zeros alone count as a missing number. A value that starts with a non-digit also counts
        // as missing, since no digit was seen: in a mandatory field " -123" sets both errors,
        // "00000" only the mandatory one.
        empty = allZeros;
    } else if (strTipo == "TXT") {
        empty = p_strValor.empty();
    }
    p_booErrorObligatorio = booObligatorio && empty;
    return !p_booErrorTipo && !p_booErrorObligatorio;
}

std::string clsFPCampo::strValorColeccion(Collection& p_colValores,
                                          const std::string& p_strNombre) const {
    std::string value;
    // A name without a value is no failure: the result stays empty and the caller fills the field.
    ledger::quietly([&] {
        if (const platform::Variant* v = p_colValores.Find(text::Trim(p_strNombre)))
            value = v->toString();
    });
    return value;
}

std::string clsFPCampo::strObtenerValorSalida(Collection& p_colValores) const {
    std::string value;
    bool ok = guarded("Obtener Valor Salida", [&] {
        value = text::Trim(strValorColeccion(p_colValores, strNombre));
        bool number = strTipo == "NUM";
        if (number) {
            std::string digits;
            bool allZeros = true;
            if (!booComprobarValorNumerico(value, digits, allZeros)) {
                ledger::showInfo("Intenta asignar un valor no numérico '" + value + "' al campo '" +
                                     strNombre + "'." + ledger::kCrLf +
                                     "El valor que será asignado será: '" + digits + "'",
                                 "Fichero con Formato Personalizado");
                // The digits before the offending character go on to be filled: "12A4" in a field
                // of 5 becomes "00012".
                value = digits;
            }
        }
        // Leaves only the lambda, so a field of another type gives its trimmed value back, neither
        // filled nor cut.
        if (!number && strTipo != "TXT") return;
        int32_t missing = lnglongitud - text::Len(value);
        if (missing < 0) {
            // A number keeps its right end and a text its left: "1234567" in 5 gives "34567",
            // "abcdef" in 4 gives "abcd". A negative length is taken as 0.
            value = number ? text::Right(value, lnglongitud < 0 ? 0 : lnglongitud)
                           : text::Left(value, lnglongitud < 0 ? 0 : lnglongitud);
        } else if (missing > 0) {
            value = number ? std::string(static_cast<size_t>(missing), '0') + value
                           : value + text::Space(missing);
        }
    });
    return ok ? value : std::string();
}

void clsFPCampo::ObtenerDatosCampo(Collection& p_colValores) const {
    // The items carry no keys, so readers depend on this order. The length stands both third and
    // tenth.
    guarded("Obtener Datos Campo", [&] {
        p_colValores.Add(lngPosicionInicial);
        p_colValores.Add(lngPosicionFinal());
        p_colValores.Add(lnglongitud);
        p_colValores.Add(strTipo);
        p_colValores.Add(strValorDefecto);
        p_colValores.Add(strNombre);
        p_colValores.Add(strDescripcionCAS);
        p_colValores.Add(booObligatorio);
        p_colValores.Add(booClave);
        p_colValores.Add(lnglongitud);
        p_colValores.Add(booImportable ? "" : "IMPORTACION_OCULTO");
    });
}

}  // namespace ledger
}  // namespace korva
