#include "catalog/clsDefinicionObjeto.h"

#include <cmath>

#include "common/FCC.h"
#include "common/FCC_BAS.h"
#include "platform/core/convert.h"
#include "platform/core/runtime_error.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"

namespace korva {

using platform::Collection;
using platform::CollectionPtr;
using platform::Currency;
using platform::Operation;
using platform::Variant;
namespace text = platform::text;
namespace ui = platform::ui;

namespace {

std::string upperTrim(const std::string& s) { return text::UCase(text::Trim(s)); }

// A column that must hold a 32-bit whole number; an empty text is a type mismatch.
int32_t requiredLong(const std::string& s) { return Variant(s).toLong(); }

bool isZero(const Variant& v) { return v.isNumeric() && v.toDouble() == 0.0; }

void showUnknownKind(const std::string& property, const std::string& object,
                     const std::string& kind, const char* title) {
    ui::MsgBox("La propiedad '" + property + "' del objeto '" + object +
                   "' tiene un tipo desconocido '" + kind + "'",
               ui::vbInformation, title);
}

// "DD-MM-YYYY" as "YYYY-MM-DD" or "YYYYMMDD".
std::string yearFirst(const std::string& ddmmyyyy, const std::string& separator) {
    return text::Mid(ddmmyyyy, 7, 4) + separator + text::Mid(ddmmyyyy, 4, 2) + separator +
           text::Left(ddmmyyyy, 2);
}

std::string fileAmount(Currency amount, int32_t decimals) {
    std::string s = FCC::strCurrencyMEM_FIC(amount, decimals);
    return s.empty() ? "0" : s;
}

}  // namespace

clsDefinicionObjeto::clsDefinicionObjeto() : Propiedades(Collection::make()) {}

bool clsDefinicionObjeto::booTipoTratable(const std::string& p_strTipoMemoria) {
    return p_strTipoMemoria == "LNG" || p_strTipoMemoria == "CUR" || p_strTipoMemoria == "BOO" ||
           p_strTipoMemoria == "STR";
}

bool clsDefinicionObjeto::booTipoAdmitido(const std::string& p_strTipoMemoria,
                                          const Variant& p_valor) {
    using platform::VarType;
    if (p_strTipoMemoria == "CUR") return p_valor.type() == VarType::Currency;
    if (p_strTipoMemoria == "BOO") return p_valor.type() == VarType::Boolean;
    if (p_strTipoMemoria == "STR") return p_valor.type() == VarType::String;
    if (p_strTipoMemoria == "LNG") return p_valor.type() == VarType::Long;
    return true;
}

std::string clsDefinicionObjeto::columna(const std::string& p_strPropiedad,
                                         const char* p_columna) const {
    return Propiedades->Item(p_strPropiedad).toCollection()->Item(p_columna).toString();
}

bool clsDefinicionObjeto::booCargarPropiedad(const CollectionPtr& p_Propiedad) {
    Operation op("Cargar Propiedad");
    op.step([&] {
        std::string campo = p_Propiedad->Item("CAMPO").toString();
        if (campo.empty()) platform::raise(platform::err::InvalidProcedureCall);
        Propiedades->Add(p_Propiedad, campo);
    });
    return op.ok();
}

int32_t clsDefinicionObjeto::lngNumero(const std::string& p_strPropiedad) {
    return platform::askOr("Longitud del campo", 0,
                           [&] { return requiredLong(columna(p_strPropiedad, "NUM")); });
}

int32_t clsDefinicionObjeto::lngLongitudExterna(const std::string& p_strPropiedad) {
    return platform::askOr("Longitud externa del campo", 0,
                           [&] { return requiredLong(columna(p_strPropiedad, "LON_EXT")); });
}

int32_t clsDefinicionObjeto::lngLongitudSalida(const std::string& p_strPropiedad) {
    return platform::askOr("Longitud salida del campo", 0,
                           [&] { return requiredLong(columna(p_strPropiedad, "LON_SAL")); });
}

int32_t clsDefinicionObjeto::lngContador(const std::string& p_strPropiedad) {
    return platform::askOr("Contador", 0,
                           [&] { return requiredLong(columna(p_strPropiedad, "CONTADOR")); });
}

int32_t clsDefinicionObjeto::lngContadorAlternativo(const std::string& p_strPropiedad) {
    return platform::askOr("Contador", 0, [&] {
        return requiredLong(columna(p_strPropiedad, "CONTADOR_ALTERNATIVO"));
    });
}

std::string clsDefinicionObjeto::strTipoMemoria(const std::string& p_strPropiedad) {
    return platform::askOr("Tipo Memoria", std::string(),
                           [&] { return upperTrim(columna(p_strPropiedad, "TIPO")); });
}

std::string clsDefinicionObjeto::strTipoDato(const std::string& p_strPropiedad) {
    return platform::askOr("Tipo Dato", std::string(),
                           [&] { return upperTrim(columna(p_strPropiedad, "TIPO_DATO")); });
}

std::string clsDefinicionObjeto::strTipoExterno(const std::string& p_strPropiedad) {
    return platform::askOr("Tipo Externo", std::string(),
                           [&] { return upperTrim(columna(p_strPropiedad, "TIPO_EXT")); });
}

std::string clsDefinicionObjeto::strTipoSalida(const std::string& p_strPropiedad) {
    return platform::askOr("Tipo Salida", std::string(),
                           [&] { return upperTrim(columna(p_strPropiedad, "TIPO_SAL")); });
}

std::string clsDefinicionObjeto::strModalidad(const std::string& p_strPropiedad) {
    return platform::askOr("Modalidad", std::string(),
                           [&] { return upperTrim(columna(p_strPropiedad, "MODALIDAD")); });
}

std::string clsDefinicionObjeto::strTag(const std::string& p_strPropiedad) {
    return platform::askOr("Tag", std::string(),
                           [&] { return upperTrim(columna(p_strPropiedad, "TAG")); });
}

std::string clsDefinicionObjeto::strPropiedad(int16_t p_intNdx) {
    return platform::askOr("Propiedad", std::string(), [&] {
        return upperTrim(Propiedades->Item(p_intNdx).toCollection()->Item("CAMPO").toString());
    });
}

bool clsDefinicionObjeto::booObligatorio(const std::string& p_strPropiedad) {
    return platform::askOr("Obligatorio", false, [&] {
        return upperTrim(columna(p_strPropiedad, "OBLIGATORIO")) == "S";
    });
}

bool clsDefinicionObjeto::booAdmiteNegativo(const std::string& p_strPropiedad) {
    return platform::askOr("Admite Negativo", false,
                           [&] { return upperTrim(columna(p_strPropiedad, "ADMITE_NEG")) == "S"; });
}

bool clsDefinicionObjeto::booSubPartida(const std::string& p_strPropiedad) {
    return platform::askOr("SubPartida", false,
                           [&] { return upperTrim(columna(p_strPropiedad, "SUBPARTIDA")) == "X"; });
}

std::string clsDefinicionObjeto::strDescripcion(const std::string& p_strPropiedad,
                                                const std::string& p_strIdioma) {
    return platform::askOr("Descripcion", std::string(), [&] {
        return columna(p_strPropiedad, upperTrim(p_strIdioma) == "E" ? "DES_EUS" : "DES_CAS");
    });
}

int32_t clsDefinicionObjeto::lngPartida(const std::string& p_strPropiedad) {
    return platform::askOr("Partida", 0, [&] {
        std::string s = text::Trim(columna(p_strPropiedad, "PARTIDA"));
        return s.empty() ? 0 : requiredLong(s);
    });
}

int32_t clsDefinicionObjeto::intDecimales(const std::string& p_strPropiedad) {
    return platform::askOr("Decimales", 0, [&]() -> int32_t {
        std::string s = text::Trim(columna(p_strPropiedad, "DECIMALES"));
        return s.empty() ? 0 : platform::toInteger(platform::Val(s));
    });
}

Variant clsDefinicionObjeto::varValorDefecto(const std::string& p_strPropiedad) {
    Variant result = std::string();
    Operation op("Valor por defecto");
    std::string valor, tipo;
    op.step([&] {
        valor = text::Trim(columna(p_strPropiedad, "VAL_DEF"));
        tipo = strTipoMemoria(p_strPropiedad);
    });
    if (!op.ok()) return result;
    op.step([&] {
        if (tipo == "CUR") {
            result = Currency();
            if (!valor.empty())
                result = FCC::curBAS_MEM(valor, static_cast<int16_t>(intDecimales(p_strPropiedad)));
        } else if (tipo == "LNG") {
            result = int32_t{0};
            if (!valor.empty()) result = platform::toLong(platform::Val(valor));
        } else if (tipo == "BOO") {
            result = valor == "S";
        } else if (tipo == "STR") {
            result = valor;
        }
    });
    return result;
}

bool clsDefinicionObjeto::booCrearObjeto(Collection& p_Objeto) {
    Operation op("Crear Objeto");
    op.step([&] {
        while (p_Objeto.Count() > 0) p_Objeto.Remove(1);
    });
    for (int32_t i = 1; i <= Propiedades->Count(); ++i) {
        op.step([&] {
            std::string campo = Propiedades->Item(i).toCollection()->Item("CAMPO").toString();
            std::string tipo = strTipoMemoria(campo);
            if (!booTipoTratable(tipo)) {
                ui::MsgBox("Propiedad de tipo desconocido '" + tipo + "'", ui::vbInformation,
                           "Crear Objeto");
                return;
            }
            p_Objeto.Add(varValorDefecto(campo), campo);
        });
    }
    return op.ok();
}

void clsDefinicionObjeto::ObtenerListaPropiedades(Collection& p_Lista) {
    platform::silently([&] { p_Lista.Clear(); });
    for (int32_t i = 1; i <= Propiedades->Count(); ++i) {
        platform::silently(
            [&] { p_Lista.Add(Propiedades->Item(i).toCollection()->Item("CAMPO").toString()); });
    }
}

std::string clsDefinicionObjeto::strValorPAN(const std::string& p_strPropiedad,
                                             Collection& p_Valores,
                                             const std::string& p_strIdioma) {
    std::string result;
    Operation op("Valor PAN");
    op.step([&] {
        const Variant& v = p_Valores.Item(p_strPropiedad);
        std::string kind = strTipoDato(p_strPropiedad);
        if (kind == "IMPORTE") {
            result = FCC::strCurrencyMEM_PAN(v.toCurrency(), true, 2, false);
        } else if (kind == "ENTERO_EDIT") {
            result = FCC::strCurrencyMEM_PAN(v.toCurrency(), true, 0, false);
        } else if (kind == "FECHA") {
            result = FCC::strValidarFecha(v.toString());
            if (!result.empty() && upperTrim(p_strIdioma) == "E") result = yearFirst(result, "-");
        } else if (kind == "REAL" || kind == "PORCENTAJE") {
            result = FCC::strCurrencyMEM_PAN(
                v.toCurrency(), false, static_cast<int16_t>(intDecimales(p_strPropiedad)), false);
        } else if (kind == "TEXTO" || kind == "EPIGRAFE" || kind == "MARCA") {
            result = text::Trim(v.toString());
        } else if (kind == "LOGICO") {
            result = v.toBool() ? "X" : "";
        } else if (kind == "CODIGO") {
            int32_t num = lngNumero(p_strPropiedad);
            result = v.isNumeric() && num > 0
                         ? platform::formatNumber(v.toDouble(), text::String(num, "0"))
                         : text::Trim(v.toString());
        } else if (kind == "ENTERO") {
            result = isZero(v) ? "" : text::Trim(v.toString());
        } else {
            showUnknownKind(p_strPropiedad, strNombre, kind, "Valor PAN");
        }
    });
    return result;
}

std::string clsDefinicionObjeto::strValorFIC(const std::string& p_strPropiedad,
                                             Collection& p_Valores) {
    std::string result;
    Operation op("Valor FIC");
    op.step([&] {
        const Variant& v = p_Valores.Item(p_strPropiedad);
        std::string kind = strTipoDato(p_strPropiedad);
        if (kind == "IMPORTE") {
            result = fileAmount(v.toCurrency(), 2);
        } else if (kind == "ENTERO_EDIT") {
            result = fileAmount(v.toCurrency(), 0);
        } else if (kind == "FECHA") {
            std::string date = FCC::strValidarFecha(v.toString());
            result = date.empty() ? "" : yearFirst(date, "");
        } else if (kind == "REAL" || kind == "PORCENTAJE") {
            result = fileAmount(v.toCurrency(), intDecimales(p_strPropiedad));
        } else if (kind == "TEXTO" || kind == "EPIGRAFE" || kind == "MARCA") {
            result = text::Trim(v.toString());
        } else if (kind == "LOGICO") {
            result = v.toBool() ? "X" : "";
        } else if (kind == "ENTERO" || kind == "CODIGO") {
            result = text::Trim(v.toString());
            if (result.empty()) result = "0";
        } else {
            showUnknownKind(p_strPropiedad, strNombre, kind, "Valor FIC");
        }
    });
    return result;
}

std::string clsDefinicionObjeto::strValorTablaPartidas(const std::string& p_strPropiedad,
                                                       Collection& p_Valores, bool p_booTexto) {
    std::string result;
    Operation op("Valor Tabla Partidas");
    op.step([&] {
        const Variant& v = p_Valores.Item(p_strPropiedad);
        std::string kind = strTipoDato(p_strPropiedad);
        if (kind == "IMPORTE") {
            std::string s = FCC::strCurrencyMEM_FIC(v.toCurrency(), 2);
            result = s.empty() ? "" : FCC::strQuitarPuntoDecimal(s);
        } else if (kind == "ENTERO_EDIT") {
            result = FCC::strCurrencyMEM_FIC(v.toCurrency(), 0);
        } else if (kind == "FECHA") {
            result = p_booTexto ? FCC::strFecha_ddmmaaaa_aaaammdd(v.toString()) : "";
        } else if (kind == "REAL" || kind == "PORCENTAJE") {
            if (!isZero(v)) {
                double scaled = v.toDouble() * std::pow(10.0, intDecimales(p_strPropiedad));
                result = platform::roundHalfAway(Currency::fromDouble(scaled), 0).toString();
            }
        } else if (kind == "TEXTO") {
            result = text::Trim(v.toString());
        } else if (kind == "LOGICO") {
            result = v.toBool() ? "1" : "";
        } else if (kind == "ENTERO" || kind == "CODIGO") {
            result = isZero(v) ? "" : text::Trim(v.toString());
        } else {
            showUnknownKind(p_strPropiedad, strNombre, kind, "Valor Tabla Partidas");
        }
    });
    return result;
}

bool clsDefinicionObjeto::booMAC(Collection& p_Valores, Collection& p_MAC, bool p_booAlternativo,
                                 const std::string& p_strTitulo,
                                 const std::function<std::string(const std::string&)>& p_valor) {
    Operation op(p_strTitulo);
    int32_t count = 0;
    op.step([&] { count = Propiedades->Count(); });
    for (int32_t i = 1; i <= count; ++i) {
        op.step([&] {
            std::string campo = strPropiedad(static_cast<int16_t>(i));
            int32_t contador =
                p_booAlternativo ? lngContadorAlternativo(campo) : lngContador(campo);
            if (contador != 0) p_MAC.Add(p_valor(campo), "K_" + std::to_string(contador));
        });
    }
    return op.ok();
}

bool clsDefinicionObjeto::booObtenerMAC_IMP(Collection& p_ValoresObjeto, Collection& p_MAC_IMP,
                                            bool p_booUtilizarContadorAlternativo,
                                            const std::string& p_strIdioma) {
    return booMAC(
        p_ValoresObjeto, p_MAC_IMP, p_booUtilizarContadorAlternativo, "Obtener MAC",
        [&](const std::string& campo) { return strValorPAN(campo, p_ValoresObjeto, p_strIdioma); });
}

bool clsDefinicionObjeto::booObtenerMAC_FIC(Collection& p_ValoresObjeto, Collection& p_MAC_FIC,
                                            bool p_booUtilizarContadorAlternativo) {
    return booMAC(p_ValoresObjeto, p_MAC_FIC, p_booUtilizarContadorAlternativo, "Obtener MAC FIC",
                  [&](const std::string& campo) { return strValorFIC(campo, p_ValoresObjeto); });
}

bool clsDefinicionObjeto::booObtenerTablaPartidas(Collection& p_ValoresObjeto,
                                                  Collection& p_TablaPartidas, bool p_booTexto) {
    Operation op("Obtener Tabla de Partidas");
    bool ok = true;
    int32_t count = 0;
    op.step([&] { count = Propiedades->Count(); });
    for (int32_t i = 1; i <= count; ++i) {
        op.step([&] {
            std::string campo = strPropiedad(static_cast<int16_t>(i));
            int32_t partida = lngPartida(campo);
            if (partida <= 0 || (!p_booTexto && strTipoMemoria(campo) == "STR")) return;
            std::string valor = strValorTablaPartidas(campo, p_ValoresObjeto, p_booTexto);
            if (!booAgregarItemTablaPartidas(partida, valor, p_TablaPartidas)) ok = false;
        });
    }
    return op.ok() && ok;
}

bool clsDefinicionObjeto::booAgregarItemTablaPartidas(int32_t p_lngPartida,
                                                      const std::string& p_strValor,
                                                      Collection& p_colTablaPartidas) {
    if (p_lngPartida < 1 || p_strValor.empty()) return true;
    Operation op("booAgregarItemTablaPartidas");
    op.step([&] {
        auto item = Collection::make();
        item->Add(std::to_string(p_lngPartida), "PARTIDA");
        item->Add(p_strValor, "VALOR");
        p_colTablaPartidas.Add(item, "K_" + std::to_string(p_lngPartida));
    });
    return op.ok();
}

}  // namespace korva
