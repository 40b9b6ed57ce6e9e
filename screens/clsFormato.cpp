/*
 * Turns one row of the format table into the members of a clsFormato. The generic kind, read
 * first, decides which columns are looked at and which lengths or decimals are fixed by the code.
 * Each column is read in a step of its own, so a missing one is reported and the others still
 * load. Members that the kind does not read keep their earlier value, so the defaults hold only on
 * a newly made object.
 */
#include "screens/clsFormato.h"

#include "common/FCC_BAS.h"
#include "platform/core/variant.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace screens {

namespace text = platform::text;

namespace {

// A flag column: "S" or "X" yes, "N" or empty no, otherwise the text read as a Boolean; a
// text that reads as neither is no.
bool booValorSN(const std::string& p_strValor) {
    // Case and outer blanks do not count: " s " is yes.
    const std::string strValor = text::UCase(text::Trim(p_strValor));
    if (strValor == "S" || strValor == "X") return true;
    if (strValor == "N" || strValor.empty()) return false;
    bool booValor = false;
    // Reached by texts such as "1", which gives yes, or "0", which gives no. "SI" cannot be
    // converted; the error is swallowed and the answer stays no.
    platform::silently([&] { booValor = platform::Variant(p_strValor).toBool(); });
    return booValor;
}

}  // namespace

bool clsFormato::booCargar(platform::Collection& p_colValores) {
    platform::Operation op("Cargar");
    auto texto = [&](const char* p_strColumna) {
        return p_colValores.Item(p_strColumna).toString();
    };
    // When the column is missing, the step fails before the assignment and the member keeps its
    // value.
    auto flag = [&](const char* p_strColumna, bool& p_booMiembro) {
        op.step([&] { p_booMiembro = booValorSN(texto(p_strColumna)); });
    };
    auto numero = [&](const char* p_strColumna, int32_t& p_lngMiembro) {
        op.step([&] { p_lngMiembro = FCC::lngBAS_MEM(texto(p_strColumna), 20); });
    };
    // Trimmed and in upper case because clsGestorPantallas uses this name as the key of the
    // format.
    op.step([&] { strFormato = text::UCase(text::Trim(texto("FORMATO"))); });
    op.step([&] { strFormatoGenerico = text::UCase(text::Trim(texto("FORMATO_GENERICO"))); });
    // A date or a time has a fixed length; a LONGITUD in the row is ignored.
    if (strFormatoGenerico == "FECHA") {
        lngLongitud = 10;
    } else if (strFormatoGenerico == "HORA") {
        lngLongitud = 8;
    } else if (strFormatoGenerico == "IMPORTE") {
        flag("SEPARADORES_MILES", booSeparadoresMiles);
        flag("SIGNO", booSigno);
        flag("PUNTO_COMA", booPuntoComa);
        numero("LONGITUD", lngLongitud);
        // An amount without a length gets 21 places. Its decimals are 2 even when DECIMALES says
        // 4.
        if (lngLongitud == 0) lngLongitud = 21;
        lngDecimales = 2;
        flag("MOSTRAR_CERO", booMostrarCero);
    } else if (strFormatoGenerico == "NUMERO") {
        flag("SIGNO", booSigno);
        flag("SEPARADORES_MILES", booSeparadoresMiles);
        numero("LONGITUD", lngLongitud);
        flag("PUNTO_COMA", booPuntoComa);
        flag("MOSTRAR_CERO", booMostrarCero);
        numero("DECIMALES", lngDecimales);
    } else if (strFormatoGenerico == "CODIGO") {
        flag("CEROS_DERECHA", booCerosDER);
        flag("CEROS_IZQUIERDA", booCerosIZQ);
        numero("LONGITUD", lngLongitud);
        flag("MOSTRAR_CERO", booMostrarCero);
        numero("DECIMALES", lngDecimales);
    } else if (strFormatoGenerico == "TEXTO") {
        flag("MAYUSCULAS", booMayusculas);
        lngLongitud = 0;
        flag("CUALQUIER_CARACTER", booCualquierCaracter);
        // With any character allowed, the narrower options are not stored: CUALQUIER_CARACTER "S"
        // with DIGITOS "S" shows the message and leaves booDigitos false. The message alone does
        // not make the load fail.
        op.step([&] {
            if (!booCualquierCaracter) {
                booAlfabeticos = booValorSN(texto("ALFABETICOS"));
                booDigitos = booValorSN(texto("DIGITOS"));
                booEspacios = booValorSN(texto("ESPACIOS"));
                strOtrosCaracteres = text::Trim(texto("OTROS_CARACTERES"));
            } else if (booValorSN(texto("ALFABETICOS")) || booValorSN(texto("DIGITOS")) ||
                       booValorSN(texto("ESPACIOS")) ||
                       !text::Trim(texto("OTROS_CARACTERES")).empty()) {
                platform::ui::MsgBox(
                    "Error al cargar el formato de pantalla '" + strFormato + "'\r\n" +
                        "En un campo del tipo '" + strFormatoGenerico +
                        "' si ha marcado la opción 'Cualquier Caracter', no puede utilizar "
                        "ninguna de las siguientes opciones: 'Alfabetico', 'Digitos', "
                        "'Espacios', 'Otros Caracteres'.",
                    platform::ui::vbInformation, "Cargar Formato");
            }
        });
        // Not trimmed, unlike OTROS_CARACTERES, so a blank among the forbidden characters is kept.
        op.step([&] { strProhibidos = texto("PROHIBIDOS"); });
    } else {
        // An unknown kind is reported but does not fail the operation: the format stays with its
        // names and defaults.
        platform::ui::MsgBox("Formato Genérico desconocido: '" + strFormatoGenerico + "'",
                             platform::ui::vbInformation, "Cargar Formatos");
    }
    // A negative length becomes 0, so LONGITUD "-3" of a NUMERO ends as 0.
    if (lngLongitud < 0) lngLongitud = 0;
    return op.ok();
}

}  // namespace screens
}  // namespace korva
