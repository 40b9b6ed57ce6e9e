// clsZR480: the values of a return that no record of the data file carries: those of the
// barcode record, the texts of the printed pages and the values of the filing file.
#include <algorithm>
#include <functional>
#include <memory>

#include "catalog/clsgestorObjetos.h"
#include "common/FCC.h"
#include "platform/core/convert.h"
#include "platform/core/date.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"
#include "platform/ui/operation.h"
#include "printdesk/FuncionesBasicas.h"
#include "printdesk/ValoresDeclaracion.h"
#include "printdesk/clsGestorMensajes.h"
#include "printdesk/clsGestorParametros.h"
#include "printdesk/clsReferencia.h"
#include "printdesk/clsZR480.h"

namespace korva {
inline namespace printdesk {

namespace text = platform::text;
using platform::Collection;
using platform::Currency;
using platform::Operation;
using platform::Variant;

namespace {

// The period of a return: the message that names it (or a text of its own) and its code.
struct Periodo {
    std::string strCodigoMensaje;
    std::string strTexto;
    std::string strCodigo;
};

Periodo periodo(const std::string& p_strModelo, double p_dblNumero) {
    static const char* const kMensuales[] = {"E", "F", "M", "B", "Y", "J",
                                             "U", "G", "S", "O", "N", "D"};
    Periodo r;
    const int32_t ultimo = p_strModelo == "110" ? 4 : 12;
    for (int32_t n = 1; n <= ultimo; ++n) {
        if (p_dblNumero != n) continue;
        if (ultimo == 4) {
            r.strCodigoMensaje = std::to_string(127 + n);
            r.strCodigo = std::to_string(n);
        } else {
            r.strCodigoMensaje = std::to_string(179 + n);
            r.strCodigo = kMensuales[n - 1];
        }
        return r;
    }
    // A period that the form does not have: no name, its number as the code.
    r.strTexto = std::string(16, '-');
    r.strCodigo = platform::numberToString(p_dblNumero);
    return r;
}

// The nearest 64-bit whole number, a half going to the even neighbour.
int64_t enteroLargo(double p_dblValor) {
    const double redondeado = platform::roundHalfEven(p_dblValor);
    if (!(redondeado >= -9223372036854775808.0 && redondeado < 9223372036854775808.0))
        platform::raise(platform::err::Overflow);
    return static_cast<int64_t>(redondeado);
}

// What the steps of one computation read and hand on to the later steps.
struct Calculo {
    Calculo(clsZR480& p_objDeclaracion, ValoresDeclaracion p_valores,
            std::function<std::string(const std::string&)> p_fnTexto, int16_t p_intNumeroProceso,
            bool p_booInternet, bool p_booKvo)
        : zr(p_objDeclaracion),
          v(p_valores),
          texto(std::move(p_fnTexto)),
          intNumeroProceso(p_intNumeroProceso),
          booInternet(p_booInternet),
          booKvo(p_booKvo) {}

    clsZR480& zr;
    ValoresDeclaracion v;
    // The text of a message of the messages table.
    std::function<std::string(const std::string&)> texto;
    const int16_t intNumeroProceso;
    const bool booInternet;
    const bool booKvo;
    const VersionPrograma& programa = versionPrograma();
    std::string version, sello;
    std::unique_ptr<clsReferencia> referencia;
    Currency aPagar;
    bool hayPago = false;
    std::string codigoPeriodo;
    std::string entidad, sucursal, dc, cuenta, importeTexto;
    bool banco = false;
};

constexpr const char* kBanco[] = {"ENTIDAD", "SUCURSAL", "DC", "CUENTA"};

// The program's version text, kept for the filing file.
void GuardarVersion(Calculo& c) {
    c.version = FuncionesBasicas::strVersionPrograma(&servicio(c.zr.clsGestorParametros), "2007");
    c.v.asignar("OTROS", "VERSION", Variant(c.version));
}

// A new seal, kept for the filing file's sheet.
void CrearSello(Calculo& c) {
    c.referencia = std::make_unique<clsReferencia>();
    c.sello = c.referencia->strValor();
    c.v.asignar("DEC110", "SELLO", Variant(c.sello));
}

void LeerImporteAPagar(Calculo& c) {
    c.aPagar = c.v.importe("DEC110", "DEUDA_TRIB");
    c.hayPago = c.aPagar > Currency();
}

// The barcode's kind of entry, its dates of payment and the amount.
void GuardarEntradaCodigoBarras(Calculo& c) {
    c.v.asignar("OTROS", "PDF_TIPO_ENTRADA",
                Variant(std::string(!c.hayPago ? "D" : (c.booInternet ? "R" : "F"))));
    const platform::Date hoy = platform::now();
    c.v.asignar("OTROS", "PDF_FEC_INGRESO_8", Variant(platform::formatDate(hoy, "yyyymmdd")));
    c.v.asignar("OTROS", "PDF_FEC_INGRESO_6", Variant(platform::formatDate(hoy, "yymmdd")));
    c.v.asignar("OTROS", "PDF_RESULTADO", Variant(c.aPagar));
}

// "3" for a payment, "1" for none or for a deferred one.
void GuardarTipoOperacion(Calculo& c) {
    std::string operacion = c.hayPago ? "3" : "1";
    const bool aplazamiento = c.v.marca("OTROS", "APLAZAM");
    if (c.hayPago && aplazamiento) operacion = "1";
    c.v.asignar("OTROS", "PDF_TIPO_OPERACION", Variant(operacion));
}

void GuardarOrigenes(Calculo& c) {
    c.v.asignar("OTROS", "PDF_ORIGEN_PDF", Variant(std::string(c.booKvo ? "1" : "2")));
    c.v.asignar("OTROS", "PDF_ORIGEN_GRAB", Variant(std::string(c.booInternet ? "2" : "1")));
    c.v.asignar("OTROS", "DAT_PDF", Variant(std::string(c.booInternet ? "" : "P")));
    c.v.asignar("OTROS", "LEID_PDF", Variant(std::string(c.booInternet ? "" : "S")));
}

// The origin label: "C" (blanks kept) or "I".
void GuardarEtiqueta(Calculo& c) {
    std::string etiqueta = servicio(c.zr.clsGestorParametros).strParametro("TIPO_ORIGEN");
    if (text::UCase(text::Trim(etiqueta)) != "C") etiqueta = "I";
    c.v.asignar("OTROS", "ETIQUETA", Variant(text::UCase(etiqueta)));
}

void GuardarEjercicio(Calculo& c) {
    const int32_t ejercicio = c.v.entero("DEC110", "EJERCICIO");
    c.v.asignar("OTROS", "PDF_EJERCICIO_GF",
                Variant(text::Mid(platform::zeroPad(ejercicio, 4), 3, 2)));
}

void GuardarCaja(Calculo& c) {
    c.v.asignar("OTROS", "PDF_CAJA", Variant(std::string(c.booInternet ? "INTERNET" : "")));
}

// A telephone is a number of as many digits as it has: 64 bits, kept as its digits.
void GuardarTelefono(Calculo& c) {
    const std::string telefono = c.v.texto("DECLARANTE", "TELEFONO");
    int64_t numero = 0;
    if (!telefono.empty()) numero = enteroLargo(platform::Val(telefono));
    c.v.asignar("OTROS", "TELEFONO_PDF", Variant(std::to_string(numero)));
}

void GuardarFechaImpresion(Calculo& c) {
    c.v.asignar("OTROS", "IMP_FECHA",
                Variant(c.v.texto("OTROS", "DIA") + " " + c.v.texto("OTROS", "MES") + " " +
                        c.v.texto("OTROS", "ANYO")));
}

// The period's text and code.
void GuardarPeriodo(Calculo& c) {
    Periodo p =
        periodo(c.v.texto("OTROS", "MODELO"), platform::Val(c.v.texto("DEC110", "PERIODO")));
    if (text::Trim(p.strTexto).empty() && !p.strCodigoMensaje.empty())
        p.strTexto = c.texto(p.strCodigoMensaje);
    c.codigoPeriodo = p.strCodigo;
    c.v.asignar("OTROS", "IMP_LIT_PERIODO", Variant(p.strTexto));
    c.v.asignar("OTROS", "PERIODO_PDF", Variant(p.strCodigo));
}

void GuardarTextoAplazamientoDeuda(Calculo& c) {
    std::string aparte;
    if (c.v.marca("OTROS", "APLAZAM")) aparte = c.texto("204");
    if (c.v.marca("OTROS", "DEUDA")) aparte = c.texto("205");
    c.v.asignar("OTROS", "IMP_LIT_APLA_DEUDA", Variant(aparte));
}

void GuardarTextoComplementaria(Calculo& c) {
    c.v.asignar("OTROS", "DEC_COMPLEMENTARIA",
                Variant(c.v.marca("OTROS", "COMPLEM") ? c.texto("206") : std::string()));
}

// A language that is neither Spanish nor Basque becomes Spanish.
void ComprobarIdioma(Calculo& c) {
    const std::string idioma = c.v.texto("DEC110", "IDIOMA");
    if (idioma != "C" && idioma != "E") c.v.asignar("DEC110", "IDIOMA", Variant("C"));
}

void GuardarVersionesPDF(Calculo& c) {
    c.v.asignar("OTROS", "PDF_VERSION", Variant(c.programa.lngMayor));
    c.v.asignar("OTROS", "PDF_SUBVERSION", Variant(c.programa.lngMenor));
}

// Filing only: the address's rest, the language and the seal of the filing file.
void GuardarElementosXML(Calculo& c) {
    if (!c.booInternet) return;
    c.v.asignar("XMLIMP", "XML_ELEM",
                Variant(c.v.texto("DECLARANTE", "LETRA") + " " + c.v.texto("DECLARANTE", "PISO") +
                        " " + c.v.texto("DECLARANTE", "MANO")));
    c.v.asignar("XMLIMP", "XML_IDIOMA", Variant("B"));
    c.v.asignar("XMLIMP", "XML_SELLOHOJA", Variant(c.sello));
}

// Filing only: the placeholders of the filing file's variables.
void AsignarVariablesXML(Calculo& c) {
    if (!c.booInternet) return;
    c.zr.clsGestorObjetos->booAsignarVariablesXML("XMLIMP", c.intNumeroProceso,
                                                  c.v.objeto("XMLIMP"));
}

// Filing only: the bank account, present when its four values are not all zero.
void LeerCuentaBancaria(Calculo& c) {
    if (!c.booInternet) return;
    c.entidad = c.v.texto("DECLARANTE", "ENTIDAD");
    c.sucursal = c.v.texto("DECLARANTE", "SUCURSAL");
    c.dc = c.v.texto("DECLARANTE", "DC");
    c.cuenta = c.v.texto("DECLARANTE", "CUENTA");
    c.banco = platform::Val(c.entidad) + platform::Val(c.sucursal) + platform::Val(c.dc) +
                  platform::Val(c.cuenta) >
              0;
}

// Filing only: the result, the payment form and the total; nothing to pay keeps no account.
void GuardarResultadoXML(Calculo& c) {
    if (!c.booInternet) return;
    int32_t resultado = 2;
    int32_t formaPago = 3;
    if (!c.hayPago) {
        c.banco = false;
    } else {
        resultado = 3;
        formaPago = c.banco ? 2 : 1;
    }
    c.importeTexto = korva::FCC::strCurrencyMEM_PAN(c.aPagar, true, 2, true);
    c.v.asignar("OTROS", "XML_RDO_XML", Variant(resultado));
    c.v.asignar("XMLIMP", "XML_FP", Variant(formaPago));
    c.v.asignar("OTROS", "XML_IMP_TOT", Variant(c.importeTexto));
}

// Only a filing with an account keeps it, each value padded with zeros in front up to the
// catalog's length (a longer value keeps every character); any other run empties it.
void GuardarCuentaBancaria(Calculo& c) {
    if (!c.booInternet || !c.banco) {
        for (const char* p : kBanco) c.v.asignar("DECLARANTE", p, Variant(std::string()));
        c.v.asignar("OTROS", "DOMIC", Variant("0"));
        return;
    }
    std::string pie;
    for (const char* p : kBanco) {
        const std::string valor = c.v.texto("DECLARANTE", p);
        const std::string relleno = text::PadLeft(
            valor, std::max(c.zr.clsGestorObjetos->lngNumero("DECLARANTE", p), text::Len(valor)),
            '0');
        c.v.asignar("DECLARANTE", p, Variant(relleno));
        pie += (pie.empty() ? "" : "-") + relleno;
    }
    c.v.asignar("OTROS", "PIE_PAG", Variant(pie));
    c.v.asignar("OTROS", "DOMIC", Variant("1"));
}

// How a filed amount is paid: the account as read, or the payment letter's text.
void GuardarFormaPago(Calculo& c) {
    if (!c.booInternet || !c.hayPago) return;
    c.v.asignar("XMLIMP", "XML_FORMA_PAGO",
                Variant(c.banco ? c.entidad + "-" + c.sucursal + "-" + c.dc + "-" + c.cuenta
                                : c.texto("202")));
}

// The filing file's header.
void GuardarCabeceraXML(Calculo& c) {
    c.v.asignar("XMLIMP", "XML_MODELO", Variant(c.v.texto("OTROS", "MODELO")));
    c.v.asignar("XMLIMP", "XML_EJERCICIO", Variant(c.v.entero("DEC110", "EJERCICIO")));
    c.v.asignar("XMLIMP", "XML_PERIODO", Variant(c.v.texto("OTROS", "IMP_LIT_PERIODO")));
    c.v.asignar("XMLIMP", "XML_NIF", Variant(c.v.texto("DECLARANTE", "NIF")));
    c.v.asignar("XMLIMP", "XML_NOMBRE", Variant(c.v.texto("DECLARANTE", "NOMBRE")));
    c.v.asignar("XMLIMP", "XML_COD_PERIODO", Variant(c.codigoPeriodo));
}

void GuardarOrigenXML(Calculo& c) {
    const std::string modelo = c.v.texto("XMLIMP", "XML_MODELO");
    const std::string ejercicio = std::to_string(c.v.entero("XMLIMP", "XML_EJERCICIO"));
    c.v.asignar("XMLIMP", "XML_ORIGEN", Variant("ZRQ" + modelo + text::Right(ejercicio, 2)));
}

// The program's version, the result (filing only), the activity and the version text.
void GuardarValoresXML(Calculo& c) {
    c.v.asignar("XMLIMP", "XML_VERSIONORIGEN",
                Variant("V" + platform::zeroPad(c.programa.lngMayor, 2) +
                        platform::zeroPad(c.programa.lngMenor, 2)));
    c.v.asignar("XMLIMP", "XML_TIPO_RESULTADO",
                Variant(std::string(c.booInternet && c.hayPago ? "I" : "")));
    c.v.asignar("XMLIMP", "XML_RESULTADO", Variant(c.booInternet ? c.importeTexto : std::string()));
    c.v.asignar("XMLIMP", "XML_EPIGRAFE",
                Variant(c.v.texto("DECLARANTE", "ACT_CLA") + c.v.texto("DECLARANTE", "ACT_EPI")));
    c.v.asignar("XMLIMP", "XML_VERSION", Variant(c.version));
}

// The steps in their order; a failing one is shown and the next still runs.
using PasoCalculo = void (*)(Calculo&);
constexpr PasoCalculo kPasosCalculo[] = {
    GuardarVersion,
    CrearSello,
    // The barcode record.
    LeerImporteAPagar,
    GuardarEntradaCodigoBarras,
    GuardarTipoOperacion,
    GuardarOrigenes,
    GuardarEtiqueta,
    GuardarEjercicio,
    GuardarCaja,
    GuardarTelefono,
    // The texts of the printed pages.
    GuardarFechaImpresion,
    GuardarPeriodo,
    GuardarTextoAplazamientoDeuda,
    GuardarTextoComplementaria,
    ComprobarIdioma,
    GuardarVersionesPDF,
    // The filing values and the bank account, which only a filing keeps.
    GuardarElementosXML,
    AsignarVariablesXML,
    LeerCuentaBancaria,
    GuardarResultadoXML,
    GuardarCuentaBancaria,
    GuardarFormaPago,
    // The filing file's header and the return's own values.
    GuardarCabeceraXML,
    GuardarOrigenXML,
    GuardarValoresXML,
};

}  // namespace

bool clsZR480::booCompletarDatosDeclaracion(Collection& p_colValores) {
    Operation op("Completar Declaración");
    if (!clsGestorObjetos) {
        op.step([] { platform::raise(platform::err::ObjectVariableNotSet); });
        return false;
    }
    ValoresDeclaracion v(*clsGestorObjetos, p_colValores);
    op.step([&] {
        // The model of the return also names the document of the print definitions.
        v.asignar("OTROS", "MODELO", Variant(text::Trim(v.texto("DEC110", "MODELO"))));
    });
    op.step([&] {
        auto marcada = [&](const char* p) {
            return text::UCase(text::Trim(v.texto("DEC110", p))) == "S";
        };
        v.asignar("OTROS", "APLAZAM", Variant(marcada("APLAZAMIENTO")));
        v.asignar("OTROS", "DEUDA", Variant(marcada("DEUDA")));
        v.asignar("OTROS", "COMPLEM", Variant(marcada("COMPLEMENTARIA")));
    });
    return op.ok();
}

bool clsZR480::booObtenerValoresCalculados(Collection& p_colValores, bool p_booInternet,
                                           bool p_booKvo) {
    Operation op("Obtener Valores Calculados");
    if (!clsGestorObjetos) {
        op.step([] { platform::raise(platform::err::ObjectVariableNotSet); });
        return false;
    }
    Calculo c(
        *this, ValoresDeclaracion(*clsGestorObjetos, p_colValores),
        [this](const std::string& p_strCodigo) { return mensaje(p_strCodigo, "MEN"); },
        m_intNumeroDeclaracionProceso, p_booInternet, p_booKvo);
    for (PasoCalculo paso : kPasosCalculo) op.step([&] { paso(c); });
    // The seal reference serves this return only.
    c.referencia.reset();
    return op.ok();
}

bool clsZR480::AgregarElemento(const std::string& p_strTexto, Collection& p_colElementos) {
    bool r = false;
    platform::silently([&] {
        const std::string elemento = text::UCase(text::Trim(p_strTexto));
        if (p_colElementos.Exists(elemento)) return;
        p_colElementos.Add(Variant(elemento), elemento);
        r = true;
    });
    return r;
}

}  // namespace printdesk
}  // namespace korva
