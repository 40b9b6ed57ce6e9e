// clsZR480: the values of a return that no record of the data file carries: those of the
// barcode record, the texts of the printed pages and the values of the filing file.
#include <algorithm>
#include <memory>

#include "catalog/clsgestorObjetos.h"
#include "common/FCC.h"
#include "platform/core/convert.h"
#include "platform/core/date.h"
#include "platform/core/runtime_error.h"
#include "platform/text/text.h"
#include "platform/ui/operation.h"
#include "printdesk/FuncionesBasicas.h"
#include "printdesk/ValoresDeclaracion.h"
#include "printdesk/clsGestorMensajes.h"
#include "printdesk/clsGestorParametros.h"
#include "printdesk/clsReferencia.h"
#include "printdesk/clsZR480.h"

namespace korva::inline printdesk {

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
    ValoresDeclaracion v(*clsGestorObjetos, p_colValores);
    auto texto = [&](const std::string& p_strCodigo) { return mensaje(p_strCodigo, "MEN"); };
    const VersionPrograma& programa = versionPrograma();

    // 1-2. The version text and a new seal.
    std::string version, sello;
    op.step([&] {
        version = FuncionesBasicas::strVersionPrograma(&servicio(clsGestorParametros), "2007");
        v.asignar("OTROS", "VERSION", Variant(version));
    });
    std::unique_ptr<clsReferencia> referencia;
    op.step([&] {
        referencia = std::make_unique<clsReferencia>();
        sello = referencia->strValor();
        v.asignar("DEC110", "SELLO", Variant(sello));
    });

    // 3-6. The amount to pay and the barcode's kind of entry and operation.
    Currency aPagar;
    bool hayPago = false;
    op.step([&] {
        aPagar = v.importe("DEC110", "DEUDA_TRIB");
        hayPago = aPagar > Currency();
    });
    op.step([&] {
        v.asignar("OTROS", "PDF_TIPO_ENTRADA",
                  Variant(std::string(!hayPago ? "D" : (p_booInternet ? "R" : "F"))));
        const platform::Date hoy = platform::now();
        v.asignar("OTROS", "PDF_FEC_INGRESO_8", Variant(platform::formatDate(hoy, "yyyymmdd")));
        v.asignar("OTROS", "PDF_FEC_INGRESO_6", Variant(platform::formatDate(hoy, "yymmdd")));
        v.asignar("OTROS", "PDF_RESULTADO", Variant(aPagar));
    });
    bool aplazamiento = false;
    op.step([&] {
        std::string operacion = hayPago ? "3" : "1";
        aplazamiento = v.marca("OTROS", "APLAZAM");
        if (hayPago && aplazamiento) operacion = "1";
        v.asignar("OTROS", "PDF_TIPO_OPERACION", Variant(operacion));
    });
    op.step([&] {
        v.asignar("OTROS", "PDF_ORIGEN_PDF", Variant(std::string(p_booKvo ? "1" : "2")));
        v.asignar("OTROS", "PDF_ORIGEN_GRAB", Variant(std::string(p_booInternet ? "2" : "1")));
        v.asignar("OTROS", "DAT_PDF", Variant(std::string(p_booInternet ? "" : "P")));
        v.asignar("OTROS", "LEID_PDF", Variant(std::string(p_booInternet ? "" : "S")));
    });

    // 7. The origin label: "C" (blanks kept) or "I".
    op.step([&] {
        std::string etiqueta = servicio(clsGestorParametros).strParametro("TIPO_ORIGEN");
        if (text::UCase(text::Trim(etiqueta)) != "C") etiqueta = "I";
        v.asignar("OTROS", "ETIQUETA", Variant(text::UCase(etiqueta)));
    });

    // 8-9. Exercise, office, telephone and signature date.
    op.step([&] {
        const int32_t ejercicio = v.entero("DEC110", "EJERCICIO");
        v.asignar("OTROS", "PDF_EJERCICIO_GF",
                  Variant(text::Mid(platform::zeroPad(ejercicio, 4), 3, 2)));
    });
    op.step([&] {
        v.asignar("OTROS", "PDF_CAJA", Variant(std::string(p_booInternet ? "INTERNET" : "")));
    });
    op.step([&] {
        // A telephone is a number of as many digits as it has: 64 bits, kept as its digits.
        const std::string telefono = v.texto("DECLARANTE", "TELEFONO");
        int64_t numero = 0;
        if (!telefono.empty()) numero = enteroLargo(platform::Val(telefono));
        v.asignar("OTROS", "TELEFONO_PDF", Variant(std::to_string(numero)));
    });
    op.step([&] {
        v.asignar("OTROS", "IMP_FECHA",
                  Variant(v.texto("OTROS", "DIA") + " " + v.texto("OTROS", "MES") + " " +
                          v.texto("OTROS", "ANYO")));
    });

    // 10. The period's text and code.
    std::string codigoPeriodo;
    op.step([&] {
        Periodo p =
            periodo(v.texto("OTROS", "MODELO"), platform::Val(v.texto("DEC110", "PERIODO")));
        if (text::Trim(p.strTexto).empty() && !p.strCodigoMensaje.empty())
            p.strTexto = texto(p.strCodigoMensaje);
        codigoPeriodo = p.strCodigo;
        v.asignar("OTROS", "IMP_LIT_PERIODO", Variant(p.strTexto));
        v.asignar("OTROS", "PERIODO_PDF", Variant(p.strCodigo));
    });

    // 11-13. The texts of deferral, debt and supplementary return; the return's language.
    op.step([&] {
        std::string aparte;
        if (v.marca("OTROS", "APLAZAM")) aparte = texto("204");
        if (v.marca("OTROS", "DEUDA")) aparte = texto("205");
        v.asignar("OTROS", "IMP_LIT_APLA_DEUDA", Variant(aparte));
    });
    op.step([&] {
        v.asignar("OTROS", "DEC_COMPLEMENTARIA",
                  Variant(v.marca("OTROS", "COMPLEM") ? texto("206") : std::string()));
    });
    op.step([&] {
        const std::string idioma = v.texto("DEC110", "IDIOMA");
        if (idioma != "C" && idioma != "E") v.asignar("DEC110", "IDIOMA", Variant("C"));
    });

    // 14. The program's version numbers.
    op.step([&] {
        v.asignar("OTROS", "PDF_VERSION", Variant(programa.lngMayor));
        v.asignar("OTROS", "PDF_SUBVERSION", Variant(programa.lngMenor));
    });

    // 15-16. The filing values and the bank account, which only a filing keeps.
    std::string entidad, sucursal, dc, cuenta, importeTexto;
    bool banco = false;
    const char* const kBanco[] = {"ENTIDAD", "SUCURSAL", "DC", "CUENTA"};
    auto vaciarBanco = [&] {
        for (const char* p : kBanco) v.asignar("DECLARANTE", p, Variant(std::string()));
        v.asignar("OTROS", "DOMIC", Variant("0"));
    };
    if (p_booInternet) {
        op.step([&] {
            v.asignar("XMLIMP", "XML_ELEM",
                      Variant(v.texto("DECLARANTE", "LETRA") + " " + v.texto("DECLARANTE", "PISO") +
                              " " + v.texto("DECLARANTE", "MANO")));
            v.asignar("XMLIMP", "XML_IDIOMA", Variant("B"));
            v.asignar("XMLIMP", "XML_SELLOHOJA", Variant(sello));
        });
        op.step([&] {
            clsGestorObjetos->booAsignarVariablesXML("XMLIMP", m_intNumeroDeclaracionProceso,
                                                     v.objeto("XMLIMP"));
        });
        op.step([&] {
            entidad = v.texto("DECLARANTE", "ENTIDAD");
            sucursal = v.texto("DECLARANTE", "SUCURSAL");
            dc = v.texto("DECLARANTE", "DC");
            cuenta = v.texto("DECLARANTE", "CUENTA");
            banco = platform::Val(entidad) + platform::Val(sucursal) + platform::Val(dc) +
                        platform::Val(cuenta) >
                    0;
        });
        op.step([&] {
            int32_t resultado = 2;
            int32_t formaPago = 3;
            if (!hayPago) {
                banco = false;
            } else {
                resultado = 3;
                formaPago = banco ? 2 : 1;
            }
            importeTexto = korva::FCC::strCurrencyMEM_PAN(aPagar, true, 2, true);
            v.asignar("OTROS", "XML_RDO_XML", Variant(resultado));
            v.asignar("XMLIMP", "XML_FP", Variant(formaPago));
            v.asignar("OTROS", "XML_IMP_TOT", Variant(importeTexto));
        });
        op.step([&] {
            if (!banco) {
                vaciarBanco();
                return;
            }
            std::string pie;
            for (const char* p : kBanco) {
                // Zeros in front up to the catalog's length; a longer value keeps every
                // character.
                const std::string valor = v.texto("DECLARANTE", p);
                const std::string relleno = text::PadLeft(
                    valor, std::max(clsGestorObjetos->lngNumero("DECLARANTE", p), text::Len(valor)),
                    '0');
                v.asignar("DECLARANTE", p, Variant(relleno));
                pie += (pie.empty() ? "" : "-") + relleno;
            }
            v.asignar("OTROS", "PIE_PAG", Variant(pie));
            v.asignar("OTROS", "DOMIC", Variant("1"));
        });
    } else {
        op.step(vaciarBanco);
    }

    // 17. How the amount is paid.
    op.step([&] {
        if (!p_booInternet || !hayPago) return;
        v.asignar(
            "XMLIMP", "XML_FORMA_PAGO",
            Variant(banco ? entidad + "-" + sucursal + "-" + dc + "-" + cuenta : texto("202")));
    });

    // 18. The filing file's header and the return's own values.
    op.step([&] {
        v.asignar("XMLIMP", "XML_MODELO", Variant(v.texto("OTROS", "MODELO")));
        v.asignar("XMLIMP", "XML_EJERCICIO", Variant(v.entero("DEC110", "EJERCICIO")));
        v.asignar("XMLIMP", "XML_PERIODO", Variant(v.texto("OTROS", "IMP_LIT_PERIODO")));
        v.asignar("XMLIMP", "XML_NIF", Variant(v.texto("DECLARANTE", "NIF")));
        v.asignar("XMLIMP", "XML_NOMBRE", Variant(v.texto("DECLARANTE", "NOMBRE")));
        v.asignar("XMLIMP", "XML_COD_PERIODO", Variant(codigoPeriodo));
    });
    op.step([&] {
        const std::string modelo = v.texto("XMLIMP", "XML_MODELO");
        const std::string ejercicio = std::to_string(v.entero("XMLIMP", "XML_EJERCICIO"));
        v.asignar("XMLIMP", "XML_ORIGEN", Variant("ZRQ" + modelo + text::Right(ejercicio, 2)));
    });
    op.step([&] {
        v.asignar("XMLIMP", "XML_VERSIONORIGEN",
                  Variant("V" + platform::zeroPad(programa.lngMayor, 2) +
                          platform::zeroPad(programa.lngMenor, 2)));
        v.asignar("XMLIMP", "XML_TIPO_RESULTADO",
                  Variant(std::string(p_booInternet && hayPago ? "I" : "")));
        v.asignar("XMLIMP", "XML_RESULTADO", Variant(p_booInternet ? importeTexto : std::string()));
        v.asignar("XMLIMP", "XML_EPIGRAFE",
                  Variant(v.texto("DECLARANTE", "ACT_CLA") + v.texto("DECLARANTE", "ACT_EPI")));
        v.asignar("XMLIMP", "XML_VERSION", Variant(version));
    });

    // 19. The seal reference serves this return only.
    referencia.reset();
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

}  // namespace korva::printdesk
