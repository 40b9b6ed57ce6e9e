// clsZR480: the record format check, the record kind conditions and the loading of a
// return's records into its objects, with the checks of its box records.
#include <cmath>

#include "catalog/clsgestorObjetos.h"
#include "common/FCC_PAN.h"
#include "ledger/clsProcesadorFicheros.h"
#include "platform/core/convert.h"
#include "platform/core/currency.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "printdesk/ClsGestorErrores.h"
#include "printdesk/clsZR480.h"

namespace korva {
// Checks the records of one return and loads their values into its objects. Format and conditions
// are tested over the whole record list, whereas loading consumes the list from the front,
// splitting R records into fields and P records into a box type, a box number and a value. Both
// kinds end in the same assignment, which converts the text to the property's memory type and
// stores it in the object of that name. Findings reach the caller's error collection with the
// return's reference; those on box types and amount ceilings wait in a local list until loading
// ends. The methods return false when a check fails or a step raises an error.
inline namespace printdesk {

namespace text = platform::text;
using platform::Collection;
using platform::Currency;
using platform::Operation;
using platform::Variant;

namespace {

struct LongitudPartida {
    const char* tipo;
    int32_t longitud;
};
// The length of the value text of every box type; a mismatch is a warning.
constexpr LongitudPartida kLongitudes[] = {
    {"P00IM", 16}, {"P00N0", 15}, {"P00P2", 6}, {"P00P3", 7},  {"P00D2", 14},
    {"P00D3", 15}, {"P00MR", 1},  {"P00EP", 7}, {"P00TX", 40}, {"P00FE", 10},
};

// The box number as two digits at least.
std::string dosCifras(const std::string& p_strPartida) {
    // Passing through a number drops leading zeros first, so "007" becomes "07".
    return platform::zeroPad(static_cast<int64_t>(platform::Val(p_strPartida)), 2);
}

}  // namespace

// Goes on after a bad record, so one pass reports the findings of the whole list.
bool clsZR480::booComprobarFormatoRegistros(Collection& p_colRegistros, Collection& p_colErrores,
                                            const std::string& p_strReferencia) {
    bool r = true;
    Operation op("Comprobar formato registros");
    for (int32_t i = 1; i <= p_colRegistros.Count(); ++i) {
        op.step([&] {
            // A list for each record keeps the notes of one from being reported again with the
            // next.
            Collection notas;
            if (clsProcesadorFicheros->booVerificarRegistro(p_colRegistros.Item(i).toString(),
                                                            notas, true))
                return;
            // Set before the notes are copied, so a rejected record fails the check even when it
            // brings no note.
            r = false;
            for (int32_t n = 1; n <= notas.Count(); ++n)
                anotar(p_colErrores, "050", "GRV", notas.Item(n).toString(), p_strReferencia);
        });
    }
    return r && op.ok();
}

// Two conditions are built here and judged by booComprobarCondicion: the first record must be an
// R01, and the list must hold exactly one R05, wherever it stands.
bool clsZR480::booComprobarCondicionesRegistros(Collection& p_colRegistros,
                                                Collection& p_colErrores,
                                                const std::string& p_strReferencia) {
    bool r = false;
    Operation op("Comprobar condiciones registros");
    op.step([&] {
        Collection condiciones;
        // A position of 1 asks for that place in the list; the 0 given for R05 asks for a count
        // instead.
        if (AnadirCondicion("R01", 1, 1, mensaje("051", "GRV"), condiciones))
            AnadirCondicion("R05", 0, 1, mensaje("124", "GRV"), condiciones);
        r = booComprobarCondicion(p_colRegistros, condiciones, p_strReferencia, p_colErrores);
    });
    return r && op.ok();
}

// Packs a condition as type, position, count and message. booComprobarCondicion reads these by
// index from 1 to 4, so the order here and there must change together.
bool clsZR480::AnadirCondicion(const std::string& p_strTipoRegistro, int16_t p_intPosicion,
                               int16_t p_intNumero, const std::string& p_strMensaje,
                               Collection& p_colCondiciones) {
    Operation op("Añadir Condición");
    op.step([&] {
        auto c = Collection::make();
        c->Add(Variant(p_strTipoRegistro));
        c->Add(Variant(p_intPosicion));
        c->Add(Variant(p_intNumero));
        c->Add(Variant(p_strMensaje));
        p_colCondiciones.Add(Variant(c));
    });
    return op.ok();
}

// Tests each condition in one of two ways, by place or by count, and keeps going after a failure
// so that the others are reported too.
bool clsZR480::booComprobarCondicion(Collection& p_colRegistros, Collection& p_colCondiciones,
                                     const std::string& p_strReferencia, Collection& p_colErrores) {
    bool r = true;
    Operation op("Añadir Condición");
    for (int32_t i = 1; i <= p_colCondiciones.Count(); ++i) {
        op.step([&] {
            auto c = p_colCondiciones.Item(i).toCollection();
            const std::string tipo = c->Item(1).toString();
            const int32_t posicion = c->Item(2).toLong();
            const int32_t numero = c->Item(3).toLong();
            bool cumple;
            // With a position above 0 the count is ignored: ("R01", 1, 1) looks only at the first
            // record.
            if (posicion > 0) {
                // The count is tested first so that Item is not asked for a place past the end; an
                // empty list therefore fails the condition.
                cumple = posicion <= p_colRegistros.Count() &&
                         tipoRegistro(p_colRegistros.Item(posicion).toString()) == tipo;
            } else {
                int32_t n = 0;
                for (int32_t k = 1; k <= p_colRegistros.Count(); ++k)
                    if (tipoRegistro(p_colRegistros.Item(k).toString()) == tipo) ++n;
                // The match is exact: for ("R05", 0, 1) both no R05 and two of them fail.
                cumple = n == numero;
            }
            if (cumple) return;
            r = false;
            anotar(p_colErrores, "125", "GRV", mensaje("125", "GRV") + c->Item(4).toString(),
                   p_strReferencia);
        });
    }
    return r && op.ok();
}

// Empties p_colRegistros as it loads. The first failure stops the loop and leaves the later
// records in the list, while an amount over its ceiling lets loading continue and turns into a
// failure at the end. The objects must already be in p_colDeclaracion, because values are assigned
// to them by name.
bool clsZR480::booCargarDeclaracion(Collection& p_colRegistros, Collection& p_colDeclaracion,
                                    Collection& p_colErrores, const std::string& p_strReferencia) {
    bool fallo = false;
    bool errorPartida = false;
    bool topePartida = false;
    // Gathers the type and ceiling findings across records; they are written together after the
    // loop.
    Collection hallazgos;
    Operation op("Cargar Declaración");
    auto& go = *clsGestorObjetos;
    while (p_colRegistros.Count() > 0 && !fallo && op.ok()) {
        op.step([&] {
            const std::string registro = p_colRegistros.Item(1).toString();
            const std::string tipo = tipoRegistro(registro);
            if (text::Left(tipo, 1) == "R") {
                Collection campos;
                clsProcesadorFicheros->booFTO_MAP(registro, campos);
                // Takes fields from the front until none is left or one can't be assigned; values
                // assigned before the failure stay in the objects.
                while (campos.Count() > 0 && !fallo) {
                    auto campo = campos.Item(1).toCollection();
                    if (!booAsignarFIC_MEM(go, campo->Item("OBJETO").toString(),
                                           campo->Item("PROPIEDAD").toString(),
                                           campo->Item("VALOR").toString(), p_colDeclaracion))
                        fallo = true;
                    campos.Remove(1);
                }
            } else if (text::Left(tipo, 1) == "P") {
                Collection partes;
                clsProcesadorFicheros->booFTO_COL(registro, partes);
                const std::string tipoPartida =
                    partes.Count() >= 1 ? partes.Item(1).toString() : "";
                const std::string partida = partes.Count() >= 2 ? partes.Item(2).toString() : "";
                std::string valor;
                // The value may come in several parts, which are joined unchanged: a "+" and 15
                // digits make the 16 characters that kLongitudes gives for P00IM.
                for (int32_t k = 3; k <= partes.Count(); ++k) valor += partes.Item(k).toString();
                std::string objeto, propiedad;
                const int32_t numero = platform::toLong(platform::Val(partida));
                // The box number decides which object and property receive the value; a number
                // without an object is reported at once and ends the loading.
                if (!go.booObtenerObjetoyPropiedadPorPartida(numero, objeto, propiedad) ||
                    objeto.empty()) {
                    anotar(p_colErrores, "158", "GRV",
                           text::Trim(mensaje("125", "GRV")) + text::Trim(mensaje("158", "GRV")) +
                               dosCifras(partida),
                           p_strReferencia);
                    fallo = true;
                } else {
                    const std::string externo = text::Trim(go.strTipoExterno(objeto, propiedad));
                    // A wrong length is noted inside the call and doesn't make it return false;
                    // only an error during the check does.
                    if (!booValidarLongitudPartidas(valor, tipoPartida, partida, p_strReferencia,
                                                    p_colErrores)) {
                        errorPartida = true;
                        fallo = true;
                    }
                    // Must come after the length check, since the inserted point makes a 16
                    // character amount 17 long, and before the ceiling check, which reads the
                    // amount with its decimals.
                    valor = strConvertirValorFIC(tipoPartida, valor);
                    // A wrong type ends the loading only after this record, whose ceiling check
                    // and assignment still run.
                    if (!booValidarTipoPartidas(tipoPartida, partida, externo, hallazgos)) {
                        errorPartida = true;
                        fallo = true;
                    }
                    // Only the flag is set, so later boxes are still read and several amounts over
                    // their ceiling can be reported in one run.
                    if (!booValidarTopesImportes(go, objeto, propiedad, partida, valor, tipoPartida,
                                                 hallazgos))
                        topePartida = true;
                    if (!booAsignarFIC_MEM(go, objeto, propiedad, valor, p_colDeclaracion))
                        fallo = true;
                }
            }
            // Comes last in the step, so a record that raised an error stays in the list; the
            // op.ok() in the loop condition then keeps it from being read again without end.
            p_colRegistros.Remove(1);
        });
    }
    if (errorPartida || topePartida) {
        op.step([&] {
            for (int32_t i = 1; i <= hallazgos.Count(); ++i)
                anotar(p_colErrores, "125", "GRV",
                       text::Trim(mensaje("125", "GRV")) + " " + hallazgos.Item(i).toString(),
                       p_strReferencia);
        });
        // This is where an exceeded ceiling, which did not stop the loop, makes the load fail.
        fallo = true;
    }
    return !fallo && op.ok();
}

namespace {

// A file value converted to the property's memory type.
bool convertir(const std::string& p_strTipo, const std::string& p_strValor, Variant& p_varValor) {
    if (p_strTipo == "CUR") {
        // The decimal point set by strConvertirValorFIC becomes a comma before the amount is
        // parsed with two decimals.
        p_varValor = FCC::curPAN_MEM(text::Replace(p_strValor, ".", ","), 2);
    } else if (p_strTipo == "STR") {
        p_varValor = text::Trim(p_strValor);
    } else if (p_strTipo == "LNG") {
        int32_t n = 0;
        Operation op("PAN->MEM (long)");
        op.step([&] {
            const double v = platform::roundHalfEven(platform::Val(p_strValor), 0);
            // The range is tested before the cast, because casting a double outside the int32_t
            // range is undefined in C++.
            if (v > 2147483647.0 || v < -2147483648.0)
                throw platform::RuntimeError(6, "Desbordamiento");
            n = static_cast<int32_t>(v);
        });
        // After an overflow the value is 0 and the conversion still counts as done.
        p_varValor = op.ok() ? n : 0;
    } else if (p_strTipo == "BOO") {
        const std::string v = text::UCase(text::Trim(p_strValor));
        // An S or X in either case means true; other text, empty included, means false.
        p_varValor = v == "S" || v == "X";
    } else {
        return false;
    }
    return true;
}

}  // namespace

// Shared last step of R fields and P boxes. A property whose memory type convertir doesn't know
// shows a message box and returns false with nothing assigned.
bool clsZR480::booAsignarFIC_MEM(korva::clsgestorObjetos& p_GestorObjetos,
                                 const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                 const std::string& p_strValor, Collection& p_colDeclaracion) {
    bool r = false;
    Operation op("Asignar FIC_MEM");
    op.step([&] {
        const std::string tipo = p_GestorObjetos.strTipoMemoria(p_strObjeto, p_strPropiedad);
        Variant valor;
        if (!convertir(tipo, p_strValor, valor)) {
            platform::ui::MsgBox("La propiedad '" + p_strPropiedad + "' del objeto '" +
                                     p_strObjeto + "' tiene un tipo desconocido '" + tipo + "'.",
                                 platform::ui::vbInformation, "Asignar FIC_DEC");
            return;
        }
        auto objeto = p_colDeclaracion.Item(p_strObjeto).toCollection();
        p_GestorObjetos.AsignarValor(p_strObjeto, p_strPropiedad, valor, *objeto);
        // Reached only when the object was found and the value assigned, so an error on the way
        // returns false.
        r = true;
    });
    return r && op.ok();
}

bool clsZR480::booValidarLongitudPartidas(const std::string& p_strValor,
                                          const std::string& p_strTipo,
                                          const std::string& p_strPartida,
                                          const std::string& p_strReferencia,
                                          Collection& p_colErrores) {
    Operation op("Validar longitud Partidas");
    op.step([&] {
        int32_t esperada = 0;
        std::string gravedad;
        for (const auto& l : kLongitudes)
            if (p_strTipo == l.tipo) {
                esperada = l.longitud;
                gravedad = "AVI";
            }
        if (text::Len(p_strValor) == esperada) return;
        // The finding names the box, its type and the expected length, for example "12
        // (P00IM-16)".
        anotar(p_colErrores, "213", gravedad,
               text::Trim(mensaje("213", gravedad)) + " " + p_strPartida + " (" + p_strTipo + "-" +
                   std::to_string(esperada) + ")",
               p_strReferencia);
    });
    return op.ok();
}

std::string clsZR480::strConvertirValorFIC(const std::string& p_strTipo,
                                           const std::string& p_strValor) {
    std::string r = p_strValor;
    Operation op("Convertir valor FIC");
    op.step([&] {
        if (text::UCase(text::Trim(p_strTipo)) != "P00IM") return;
        const int32_t n = text::Len(p_strValor);
        // The last two characters are the decimals: "150000" becomes "1500.00" and "50" becomes
        // ".50".
        r = n >= 2 ? text::Left(p_strValor, n - 2) + "." + text::Right(p_strValor, 2)
                   : "." + p_strValor;
    });
    return op.ok() ? r : p_strValor;
}

// Compares the type written in the record with the property's external type, character for
// character. The finding goes to the list of booCargarDeclaracion, not straight to the errors.
bool clsZR480::booValidarTipoPartidas(const std::string& p_strTipo, const std::string& p_strPartida,
                                      const std::string& p_strTipoExterno,
                                      Collection& p_colHallazgos) {
    bool r = true;
    Operation op("Validar Tipo Partidas");
    op.step([&] {
        if (p_strTipo == p_strTipoExterno) return;
        p_colHallazgos.Add(
            Variant(text::Trim(mensaje("207", "GRV")) + dosCifras(p_strPartida) + " " + p_strTipo));
        r = false;
    });
    return r && op.ok();
}

bool clsZR480::booValidarTopesImportes(korva::clsgestorObjetos& p_GestorObjetos,
                                       const std::string& p_strObjeto,
                                       const std::string& p_strPropiedad,
                                       const std::string& p_strPartida,
                                       const std::string& p_strValor, const std::string& p_strTipo,
                                       Collection& p_colHallazgos) {
    bool r = true;
    Operation op("Validar Topes Importes");
    op.step([&] {
        if (text::UCase(text::Trim(p_strTipo)) != "P00IM") return;
        const int32_t longitud = p_GestorObjetos.lngLongitudExterna(p_strObjeto, p_strPropiedad);
        // The ceiling is the largest amount that fits the external length, two places being
        // decimals: a length of 5 gives 999.99. The max keeps a length under 2 from becoming a
        // huge unsigned count of nines.
        const Currency tope = Currency::parse(
            std::string(static_cast<size_t>(std::max(longitud - 2, 0)), '9') + ".99");
        Currency importe = FCC::curPAN_MEM(text::Replace(p_strValor, ".", ","), 2);
        // The sign is dropped so that negative amounts meet the same ceiling; an amount equal to
        // it passes.
        if (importe < Currency()) importe = -importe;
        if (importe > tope) {
            p_colHallazgos.Add(
                Variant(text::Trim(mensaje("159", "GRV")) + dosCifras(p_strPartida)));
            r = false;
        }
    });
    return r && op.ok();
}

}  // namespace printdesk
}  // namespace korva
