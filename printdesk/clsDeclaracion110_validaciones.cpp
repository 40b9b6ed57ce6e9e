// clsDeclaracion110: the checks of one return in their order, and the checks of the
// declarant, the model and period, the bank account, online filing against deferral and the
// signature date and place.
#include "base/clsValBanco.h"
#include "base/clsValFecha.h"
#include "base/clsValNIF.h"
#include "base/clsValNumero.h"
#include "catalog/clsgestorObjetos.h"
#include "platform/core/convert.h"
#include "platform/text/text.h"
#include "platform/ui/operation.h"
#include "printdesk/ClsGestorErrores.h"
#include "printdesk/ValoresDeclaracion.h"
#include "printdesk/clsDeclaracion110.h"
#include "printdesk/clsGestorMensajes.h"
#include "printdesk/clsGestorParametros.h"

namespace korva {
// Runs a tax return held in a nested collection through a series of checks and notes what it finds
// in an error collection, so one pass can report several faults. booValidar takes the declarant's
// half and then the return's half; each half first requires its mandatory fields and stops if one
// is missing, otherwise its remaining checks run on past a failure. Values are read through
// ValoresDeclaracion, and findings go through AnotarGrave or AnotarHallazgo to clsGestorErrores.
// The serious findings noted here turn the result false, while the signature warnings leave it
// alone. The signature check also blanks fields of the return, so its place in the order matters
// to later readers of them.
inline namespace printdesk {

namespace text = platform::text;
using platform::Collection;
using platform::Currency;
using platform::Operation;
using platform::Variant;

namespace {

// A text as the pattern "00" or "0000" writes it when it is a number; other texts stay.
std::string formatoNumerico(const std::string& p_strTexto, const char* p_strPatron) {
    // With the pattern "00" a day "5" becomes "05"; a text that is no number passes through
    // unchanged, so the date check gets to see and refuse it.
    if (!platform::isNumericText(p_strTexto)) return p_strTexto;
    return platform::formatNumber(platform::Val(p_strTexto), p_strPatron);
}

// Takes a string because text::Chars yields each character as one; the size test turns away empty
// and multi-byte characters before the range test.
bool esDigito(const std::string& c) { return c.size() == 1 && c[0] >= '0' && c[0] <= '9'; }

}  // namespace

std::string clsDeclaracion110::strIdioma() const {
    return servicio(clsGestorParametros).strParametro("IDIOMA");
}

std::string clsDeclaracion110::strTextoMensaje(const std::string& p_strCodigo,
                                               const std::string& p_strTipo) const {
    return servicio(clsGestorMensajes).strMensaje(p_strCodigo, p_strTipo, strIdioma());
}

// Files the finding under m_intNumeroDeclaracionProceso, so that member must already hold the
// number of the return being checked when a check runs.
void clsDeclaracion110::AnotarHallazgo(const std::string& p_strCodigo, const std::string& p_strTipo,
                                       const std::string& p_strTexto,
                                       const std::string& p_strReferencia,
                                       Collection& p_colErrores) {
    servicio(clsGestorErrores)
        .booActualizarColeccionErrores(m_intNumeroDeclaracionProceso, p_strCodigo, p_strTipo,
                                       p_strTexto, p_strReferencia, p_colErrores);
}

// Puts p_strDetalle straight after the message text with no separator, so a caller that needs a
// space passes it, as the "030" finding does. It only notes the finding: the caller has to set its
// own result to false.
void clsDeclaracion110::AnotarGrave(const std::string& p_strCodigo,
                                    const std::string& p_strReferencia, Collection& p_colErrores,
                                    const std::string& p_strDetalle) {
    AnotarHallazgo(p_strCodigo, "GRV", strTextoMensaje(p_strCodigo, "GRV") + p_strDetalle,
                   p_strReferencia, p_colErrores);
}

bool clsDeclaracion110::booValidar(korva::clsgestorObjetos& p_GestorObjetos,
                                   Collection& p_colDeclaracion, Collection& p_colErrores) {
    // Both start false, so a half whose step does not reach its assignment counts as failed.
    bool declarante = false;
    bool declaracion = false;
    Operation op("Validar");
    op.step([&] {
        declarante = booValidarDeclarante(p_GestorObjetos, p_colDeclaracion, p_colErrores);
    });
    // Runs even when the declarant has failed, so the findings of both halves are gathered in one
    // pass.
    op.step([&] {
        declaracion = booValidarDeclaracion(p_GestorObjetos, p_colDeclaracion, p_colErrores);
    });
    return declarante && declaracion && op.ok();
}

// Asks the object manager for the property names of p_strObjeto and tests each against
// p_colObjeto, which must be the collection of that same section. A missing value gives one "095"
// finding that ends with the property's description in the current language, so three missing
// fields give three findings.
bool clsDeclaracion110::booValidarDatosObligatorios(korva::clsgestorObjetos& p_GestorObjetos,
                                                    Collection& p_colObjeto,
                                                    Collection& p_colErrores,
                                                    const std::string& p_strObjeto,
                                                    const std::string& p_strReferenciaDeclaracion) {
    bool r = true;
    Operation op("Validar Datos Obligatorios");
    Collection lista;
    op.step([&] { p_GestorObjetos.ObtenerListaPropiedades(p_strObjeto, lista); });
    // Collection positions start at 1, hence the bounds.
    for (int32_t i = 1; i <= lista.Count(); ++i) {
        // Each property has a step of its own, and the return inside the lambda ends only that
        // step: the loop goes on with the next property.
        op.step([&] {
            const std::string propiedad = lista.Item(i).toString();
            if (!p_GestorObjetos.booErrorDatoObligatorio(p_strObjeto, propiedad, p_colObjeto))
                return;
            // Set before the finding is noted, so the verdict does not depend on the noting.
            r = false;
            AnotarGrave("095", p_strReferenciaDeclaracion, p_colErrores,
                        p_GestorObjetos.strDescripcion(p_strObjeto, propiedad, strIdioma()));
        });
    }
    return r && op.ok();
}

// Works on the caller's Operation, so its two steps also count in the caller's op.ok(). The return
// must hold p_strSeccion as a nested collection, and the reference comes from "OTROS" whatever the
// section.
bool clsDeclaracion110::booObligatoriosSeccion(Operation& op,
                                               korva::clsgestorObjetos& p_GestorObjetos,
                                               Collection& p_colDeclaracion,
                                               Collection& p_colErrores,
                                               const std::string& p_strSeccion) {
    std::string referencia;
    op.step([&] {
        referencia =
            ValoresDeclaracion(p_GestorObjetos, p_colDeclaracion).texto("OTROS", "REFERENCIA");
    });
    // Stays false if the next step does not complete, which makes the callers stop instead of
    // checking incomplete data.
    bool obligatorios = false;
    op.step([&] {
        obligatorios = booValidarDatosObligatorios(
            p_GestorObjetos, *p_colDeclaracion.Item(p_strSeccion).toCollection(), p_colErrores,
            p_strSeccion, referencia);
    });
    return obligatorios;
}

bool clsDeclaracion110::booValidarDeclarante(korva::clsgestorObjetos& p_GestorObjetos,
                                             Collection& p_colDeclaracion,
                                             Collection& p_colErrores) {
    bool r = true;
    Operation op("Validar Declarante");
    // The checks below rely on the mandatory fields being filled in; with one missing, only the
    // "095" findings are reported for the declarant.
    if (!booObligatoriosSeccion(op, p_GestorObjetos, p_colDeclaracion, p_colErrores, "DECLARANTE"))
        return false;
    op.step([&] {
        if (!booValidarDatosDeclarante(p_GestorObjetos, p_colDeclaracion, p_colErrores)) r = false;
    });
    op.step([&] {
        if (!booValidarActividadPrincipal(p_GestorObjetos, p_colDeclaracion, p_colErrores))
            r = false;
    });
    return r && op.ok();
}

// Uses the mandatory fields of "DEC110" as a gate and then runs the whole table of checks. r can
// only go from true to false, so a later success cannot hide an earlier failure.
bool clsDeclaracion110::booValidarDeclaracion(korva::clsgestorObjetos& p_GestorObjetos,
                                              Collection& p_colDeclaracion,
                                              Collection& p_colErrores) {
    bool r = true;
    Operation op("Validar Declaración");
    if (!booObligatoriosSeccion(op, p_GestorObjetos, p_colDeclaracion, p_colErrores, "DEC110"))
        return false;
    using Comprobacion =
        bool (clsDeclaracion110::*)(korva::clsgestorObjetos&, Collection&, Collection&);
    // The table order is the running order. booValidarFechaLugar may blank the signature fields,
    // so the entries after it work on the return as it left them. A new check needs the same three
    // parameters and a bool result to fit the table.
    static constexpr Comprobacion kComprobaciones[] = {
        &clsDeclaracion110::booValidarEjercicioModeloPeriodo,
        &clsDeclaracion110::booValidarDomiciliacionBancaria,
        &clsDeclaracion110::booValidarFechaLugar,
        &clsDeclaracion110::booValidarPartidas,
        &clsDeclaracion110::booValidarTotalIngresoCuenta,
        &clsDeclaracion110::booValidarResultadoRegimenSimplificado,
        &clsDeclaracion110::booValidarResultadoCompensarIngresar,
        &clsDeclaracion110::booValidarAplazamientoInternet,
        &clsDeclaracion110::booValidarDeclaracionSinActividad,
        &clsDeclaracion110::booValidarTotalDeudaTributaria,
    };
    for (Comprobacion c : kComprobaciones) {
        // One step per check keeps them apart: a failed check does not keep the next from running.
        op.step([&] {
            if (!(this->*c)(p_GestorObjetos, p_colDeclaracion, p_colErrores)) r = false;
        });
    }
    return r && op.ok();
}

// Checks the model and the period in separate steps, so a return can get both "005" and "006".
bool clsDeclaracion110::booValidarEjercicioModeloPeriodo(korva::clsgestorObjetos& p_GestorObjetos,
                                                         Collection& p_colDeclaracion,
                                                         Collection& p_colErrores) {
    bool r = true;
    Operation op("Validar Ejercicio Modelo Periodo");
    ValoresDeclaracion v(p_GestorObjetos, p_colDeclaracion);
    std::string referencia;
    op.step([&] { referencia = v.texto("OTROS", "REFERENCIA"); });
    op.step([&] {
        const std::string modelo = v.texto("OTROS", "MODELO");
        // Leaves only this step; the period is still checked below.
        if (modelo == "110" || modelo == "111") return;
        r = false;
        AnotarGrave("005", referencia, p_colErrores);
    });
    op.step([&] {
        const double periodo = platform::Val(v.texto("DEC110", "PERIODO"));
        // Model "110" has periods 1 to 4, and any other model is held to 1 to 12. Period 5 is thus
        // refused for "110" and accepted for "111"; with an unknown model, period 13 gives "006"
        // on top of "005".
        const int32_t ultimo = v.texto("OTROS", "MODELO") == "110" ? 4 : 12;
        // The period is compared as a double, so a fraction such as 1.5 equals none of the whole
        // numbers and is refused instead of being rounded.
        for (int32_t p = 1; p <= ultimo; ++p)
            if (periodo == p) return;
        r = false;
        AnotarGrave("006", referencia, p_colErrores);
    });
    return r && op.ok();
}

bool clsDeclaracion110::booValidarDatosDeclarante(korva::clsgestorObjetos& p_GestorObjetos,
                                                  Collection& p_colDeclaracion,
                                                  Collection& p_colErrores) {
    bool r = true;
    Operation op("Validar Declarante");
    ValoresDeclaracion v(p_GestorObjetos, p_colDeclaracion);
    std::string referencia;
    op.step([&] { referencia = v.texto("OTROS", "REFERENCIA"); });
    // Declared outside the steps because the name check below asks it what kind of person the
    // number set in the first step belongs to. The two steps cannot change places.
    korva::clsValNIF nif;
    op.step([&] {
        const std::string valor = v.texto("DECLARANTE", "NIF");
        nif.strValor(valor);
        // A well-formed number is not enough: it must also be of one of the two kinds booPF or
        // booPJ reports.
        if (nif.booVal_Correcto() && (nif.booPF() || nif.booPJ())) return;
        r = false;
        AnotarGrave("010", referencia, p_colErrores, valor);
    });
    op.step([&] {
        // Only booPF numbers have the words of their name counted; the others skip this check.
        if (!nif.booPF()) return;
        const int16_t palabras = intObtenerNumeroPalabras(v.texto("DECLARANTE", "NOMBRE"));
        const bool extranjero = nif.booPFExtranjeroConNie() ||
                                nif.booPFExtranjeroConNieNoResidente() ||
                                nif.booPFExtranjeroSinNie();
        // The minimum is three words, or two for the three foreign kinds above. A name of two
        // words therefore gives "012" for a national and passes for a foreigner, while a single
        // word gives "013" for the foreigner.
        if (!extranjero && palabras < 3) {
            r = false;
            AnotarGrave("012", referencia, p_colErrores);
        } else if (extranjero && palabras < 2) {
            r = false;
            AnotarGrave("013", referencia, p_colErrores);
        }
    });
    return r && op.ok();
}

// Counts the changes from separator to word, so runs of separators count once: "AA, BB  CC" gives
// 3. Only the space and the comma separate; "AA-BB" is one word, and an empty text gives 0.
int16_t clsDeclaracion110::intObtenerNumeroPalabras(const std::string& p_strTexto) {
    int16_t r = 0;
    Operation op("Obtener Número de Palabras");
    op.step([&] {
        bool enPalabra = false;
        for (const std::string& c : text::Chars(p_strTexto)) {
            if (c == " " || c == ",") {
                enPalabra = false;
            } else if (!enPalabra) {
                enPalabra = true;
                ++r;
            }
        }
    });
    return r;
}

// Checks the class and the heading of the main activity independently, so both "023" and "030" can
// be noted.
bool clsDeclaracion110::booValidarActividadPrincipal(korva::clsgestorObjetos& p_GestorObjetos,
                                                     Collection& p_colDeclaracion,
                                                     Collection& p_colErrores) {
    bool r = true;
    Operation op("Validar Actividad Principal");
    ValoresDeclaracion v(p_GestorObjetos, p_colDeclaracion);
    std::string referencia, epigrafe, clase;
    op.step([&] {
        referencia = v.texto("OTROS", "REFERENCIA");
        epigrafe = v.texto("DECLARANTE", "ACT_EPI");
        clase = v.texto("DECLARANTE", "ACT_CLA");
    });
    op.step([&] {
        // The class is compared as text, so "01" is refused. With an empty heading the class is
        // not judged; the next step reports the heading itself with "030".
        if (epigrafe.empty() || clase == "0" || clase == "1" || clase == "2" || clase == "3")
            return;
        r = false;
        AnotarGrave("023", referencia, p_colErrores, clase);
    });
    op.step([&] {
        // Without separators allowed, "12.5" already fails here and is not broken down.
        bool valido = booAnalizarNumero(epigrafe, false);
        if (valido) {
            // A heading is a whole number of one to seven significant digits: a lone sign
            // passes the character test but is no heading.
            int16_t enteros = 0, decimales = 0;
            bool signo = false, separador = false;
            booDescomponerNumero(epigrafe, enteros, decimales, signo, separador);
            // A heading of four digits passes; "12345678" has eight and gives "030".
            valido = enteros >= 1 && enteros <= 7 && decimales == 0 && !separador;
        }
        if (valido) return;
        r = false;
        AnotarGrave("030", referencia, p_colErrores, " " + epigrafe);
    });
    return r && op.ok();
}

// Accepts one optional sign at the start and then digits, plus points and commas if
// p_booSeparadores is set. It tests characters, not the number's form: "+" alone passes, and with
// separators so does "1.,2", so callers must check the structure themselves. An empty text is
// refused.
bool clsDeclaracion110::booAnalizarNumero(const std::string& p_strTexto, bool p_booSeparadores) {
    bool r = false;
    Operation op("Analizar Número");
    op.step([&] {
        const auto caracteres = text::Chars(p_strTexto);
        if (caracteres.empty()) return;
        size_t desde = 0;
        // The first character must be a digit or a sign even when separators are allowed, so ".5"
        // is refused.
        if (!esDigito(caracteres[0])) {
            if (caracteres[0] != "+" && caracteres[0] != "-") return;
            desde = 1;
        }
        for (size_t i = desde; i < caracteres.size(); ++i) {
            const std::string& c = caracteres[i];
            if (esDigito(c)) continue;
            if (p_booSeparadores && (c == "." || c == ",")) continue;
            return;
        }
        // Reached only when no character was refused; each earlier return leaves r false.
        r = true;
    });
    return r;
}

// Returns its results through the four references. The two flags are only ever set to true here,
// so the caller must set them to false beforehand or an old value remains.
void clsDeclaracion110::booDescomponerNumero(const std::string& p_strTexto, int16_t& p_intEnteros,
                                             int16_t& p_intDecimales, bool& p_booSigno,
                                             bool& p_booSeparador) {
    Operation op("Descomponer Número");
    op.step([&] {
        if (text::InStr(p_strTexto, ".") > 0 || text::InStr(p_strTexto, ",") > 0)
            p_booSeparador = true;
        const std::string primero = text::Left(p_strTexto, 1);
        // A leading space counts as a sign position too.
        if (primero == "+" || primero == "-" || primero == " ") p_booSigno = true;
        korva::clsValNumero numero;
        numero.strValor(p_strTexto);
        p_intEnteros = numero.intNum_Enteros();
        p_intDecimales = numero.intNum_Decimales();
    });
}

bool clsDeclaracion110::booValidarDomiciliacionBancaria(korva::clsgestorObjetos& p_GestorObjetos,
                                                        Collection& p_colDeclaracion,
                                                        Collection& p_colErrores) {
    bool r = true;
    Operation op("Validar Datos Domiciliación Bancaria");
    ValoresDeclaracion v(p_GestorObjetos, p_colDeclaracion);
    std::string referencia, entidad, sucursal, dc, cuenta;
    op.step([&] {
        referencia = v.texto("OTROS", "REFERENCIA");
        entidad = v.texto("DECLARANTE", "ENTIDAD");
        sucursal = v.texto("DECLARANTE", "SUCURSAL");
        dc = v.texto("DECLARANTE", "DC");
        cuenta = v.texto("DECLARANTE", "CUENTA");
    });
    op.step([&] {
        const Currency suma =
            Currency::fromDouble(platform::Val(entidad) + platform::Val(sucursal) +
                                 platform::Val(dc) + platform::Val(cuenta));
        // A zero sum means that no account was given, which is allowed: four parts made of zeros
        // pass unchecked. One part other than zero, such as an entity "1234" on its own, is enough
        // to require a valid account.
        if (suma == Currency()) return;
        if (booValidarCuentaBancaria(entidad, sucursal, dc, cuenta)) return;
        r = false;
        AnotarGrave("027", referencia, p_colErrores);
    });
    return r && op.ok();
}

// Hands the four parts to clsValBanco before asking for its verdict. r starts false, so an account
// counts as valid only if booValidar is reached and says so; the caller then notes "027" for the
// rest.
bool clsDeclaracion110::booValidarCuentaBancaria(const std::string& p_strEntidad,
                                                 const std::string& p_strSucursal,
                                                 const std::string& p_strDC,
                                                 const std::string& p_strCuenta) {
    bool r = false;
    platform::silently([&] {
        korva::clsValBanco banco;
        banco.strEntidad(p_strEntidad);
        banco.strSucursal(p_strSucursal);
        banco.strDC(p_strDC);
        banco.strCuenta(p_strCuenta);
        r = banco.booValidar();
    });
    return r;
}

// Applies only when the parameter F_INTERNET has a value. Either mark, APLAZAM or DEUDA, then
// refuses the return, and both together still give a single "203".
bool clsDeclaracion110::booValidarAplazamientoInternet(korva::clsgestorObjetos& p_GestorObjetos,
                                                       Collection& p_colDeclaracion,
                                                       Collection& p_colErrores) {
    bool r = true;
    Operation op("Validar Datos Domiciliación Bancaria");
    ValoresDeclaracion v(p_GestorObjetos, p_colDeclaracion);
    std::string referencia;
    op.step([&] { referencia = v.texto("OTROS", "REFERENCIA"); });
    op.step([&] {
        if (servicio(clsGestorParametros).strParametro("F_INTERNET").empty()) return;
        const bool aplazamiento = v.marca("OTROS", "APLAZAM");
        const bool deuda = v.marca("OTROS", "DEUDA");
        if (!aplazamiento && !deuda) return;
        r = false;
        AnotarGrave("203", referencia, p_colErrores);
    });
    return r && op.ok();
}

// Turns the month of the signature, written as a number or as a name, into 1 to 12, and gives 0
// when it is neither. A numeric text is never looked up as a name: "03" gives 3, while "13" and
// "2.5" give 0.
int32_t clsDeclaracion110::lngMesFirma(const std::string& p_strMes) const {
    const std::string mes = text::Trim(p_strMes);
    if (platform::isNumericText(mes)) {
        const double n = platform::Val(mes);
        for (int32_t m = 1; m <= 12; ++m)
            if (n == m) return m;
        return 0;
    }
    // The month names are the texts of the messages "180" (January) to "191".
    const std::string buscado = text::FoldCaseAccent(mes);
    for (int32_t m = 1; m <= 12; ++m) {
        // The offset fits the message codes: month 1 gives "180" and month 12 gives "191".
        const std::string codigo = std::to_string(179 + m);
        // Both languages are tried whatever IDIOMA says, so a month name is accepted in either.
        for (const char* idioma : {"C", "E"})
            if (text::FoldCaseAccent(
                    servicio(clsGestorMensajes).strMensaje(codigo, "MEN", idioma)) == buscado)
                return m;
    }
    return 0;
}

// Its findings are warnings of type "AVI", so a missing or wrong signature does not make the
// result false; only op.ok() decides it. What it does change is the return itself, by blanking the
// signature fields.
bool clsDeclaracion110::booValidarFechaLugar(korva::clsgestorObjetos& p_GestorObjetos,
                                             Collection& p_colDeclaracion,
                                             Collection& p_colErrores) {
    Operation op("Validar Datos Domiciliación Bancaria");
    ValoresDeclaracion v(p_GestorObjetos, p_colDeclaracion);
    // These copies are taken before any blanking, so the date check below still judges the texts
    // as they were entered.
    std::string referencia, dia, mes, anyo, localidad;
    op.step([&] {
        referencia = v.texto("OTROS", "REFERENCIA");
        dia = v.texto("OTROS", "DIA");
        mes = v.texto("OTROS", "MES");
        anyo = v.texto("OTROS", "ANYO");
        localidad = v.texto("OTROS", "LOCALIDAD");
    });
    // Clears the four fields together, the place included, so that no partly filled signature is
    // left in the return.
    auto blanquear = [&] {
        for (const char* p : {"DIA", "MES", "ANYO", "LOCALIDAD"})
            v.asignar("OTROS", p, Variant(std::string()));
    };
    // Kept outside the steps because the last one needs it to decide on "026".
    bool falta = false;
    op.step([&] {
        for (const std::string* s : {&dia, &mes, &anyo, &localidad})
            if (text::Trim(*s).empty()) falta = true;
        if (falta) blanquear();
    });
    op.step([&] {
        // The date is the day, the month and the year of the signature; a month left blank is
        // reported as missing below, and the day and year are still checked.
        int32_t numeroMes = 1;
        if (!text::Trim(mes).empty()) numeroMes = lngMesFirma(mes);
        bool correcta = false;
        // A month that lngMesFirma did not recognise is 0; no date is built from it and "028"
        // follows.
        if (numeroMes > 0) {
            korva::clsValFecha fecha;
            fecha.Formato(korva::tipffDDMMAAAA);
            // Day "5", month 3 and year "2024" become "05/03/2024", matching the format set on the
            // line above.
            fecha.strValor(formatoNumerico(dia, "00") + "/" + platform::zeroPad(numeroMes, 2) +
                           "/" + formatoNumerico(anyo, "0000"));
            correcta = fecha.booVal_Correcto();
        }
        if (correcta) return;
        AnotarHallazgo("028", "AVI", strTextoMensaje("028", "AVI"), referencia, p_colErrores);
        // Needed for a signature that is complete but has a wrong date, which the first blanking
        // did not touch.
        blanquear();
    });
    // Comes after the date check, so "028" is noted before "026" when both apply. If only the
    // place is missing and the date is right, "026" is the only warning.
    op.step([&] {
        if (falta)
            AnotarHallazgo("026", "AVI", strTextoMensaje("026", "AVI"), referencia, p_colErrores);
    });
    // Both findings are warnings.
    return op.ok();
}

}  // namespace printdesk
}  // namespace korva
