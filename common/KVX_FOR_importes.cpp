// Amounts between their database, value and screen forms.
#include <charconv>
#include <cstdint>

#include "common/KVX_FOR.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"
#include "platform/ui/operation.h"

namespace korva::KVX_FOR {

using platform::Currency;
using platform::Operation;

namespace {
const char* const kTitulo = "Funciones generales de conversión de formatos:";

bool esDigito(char c) { return c >= '0' && c <= '9'; }

// Splits `p_strTexto` at the byte position `p_pos` (npos: no separator) into digits.
void partir(const std::string& p_strTexto, size_t p_pos, std::string& p_strEntero,
            std::string& p_strDecimal) {
    if (p_pos == std::string::npos) {
        p_strEntero = p_strTexto;
        p_strDecimal = "0";
    } else {
        const std::string strRelleno = "0" + p_strTexto + "0";
        p_strEntero = strRelleno.substr(0, p_pos + 1);
        p_strDecimal = strRelleno.substr(p_pos + 2);
    }
    p_strEntero = strEliminarCerosIzquierda(strEliminarCaracteresNoNumericos(p_strEntero));
    p_strDecimal = strEliminarCerosDerecha(strEliminarCaracteresNoNumericos(p_strDecimal));
}

int16_t decimalesMoneda(const std::string& p_strMoneda) { return p_strMoneda == "E" ? 2 : 0; }

// Ten to the power, as a whole number (at most 10^18).
int64_t potencia10(int32_t p_exponente) {
    if (p_exponente > 18) platform::raise(6, "Overflow");
    int64_t r = 1;
    for (int32_t i = 0; i < p_exponente; ++i) r *= 10;
    return r;
}

bool todoDigitos(const std::string& s) {
    for (char c : s)
        if (!esDigito(c)) return false;
    return true;
}

bool todoCeros(const std::string& s) {
    for (char c : s)
        if (c != '0') return false;
    return true;
}
}  // namespace

std::string strEliminarCerosDerecha(const std::string& p_strTexto) {
    std::string s = p_strTexto;
    Operation op(Operation::TituloDiferido{kTitulo, "strEliminarCerosDerecha"});
    op.step([&] {
        while (platform::text::Len(s) > 1 && s.back() == '0') s.pop_back();
    });
    return s;
}

std::string strEliminarCerosIzquierda(const std::string& p_strTexto) {
    std::string s = p_strTexto;
    Operation op(Operation::TituloDiferido{kTitulo, "strEliminarCerosIzquierda"});
    op.step([&] {
        size_t n = 0;
        while (s.size() - n > 1 && s[n] == '0') ++n;
        s.erase(0, n);
    });
    return s;
}

std::string strEliminarCaracteresNoNumericos(const std::string& p_strTexto) {
    std::string s;
    for (char c : p_strTexto)
        if (esDigito(c)) s += c;
    return s.empty() ? "0" : s;
}

std::string strCeroSiVacio(const std::string& p_strTexto) {
    std::string s = platform::text::Trim(p_strTexto);
    return s.empty() ? "0" : s;
}

std::string strIncorporarSeparadoresDeMiles(const std::string& p_strEntero,
                                            const std::string& p_strSeparador) {
    const std::string s = platform::text::Trim(p_strEntero);
    std::string r;
    Operation op(Operation::TituloDiferido{kTitulo, "strIncorporarSeparadoresDeMiles"});
    op.step([&] {
        const size_t n = s.size();
        for (size_t i = 0; i < n; ++i) {
            if (i > 0 && (n - i) % 3 == 0) r += p_strSeparador;
            r += s[i];
        }
    });
    return r;
}

double lngPotencia(int32_t p_lngBase, int16_t p_intExponente) {
    if (p_intExponente < 0) return 0;
    double r = 1;
    for (int16_t i = 0; i < p_intExponente; ++i) r *= p_lngBase;
    return r;
}

void voidTrocearNumero(const std::string& p_strNumero, const std::string& p_strSeparador,
                       std::string& p_strSigno, std::string& p_strEntero,
                       std::string& p_strDecimal) {
    p_strSigno = "+";
    p_strEntero = "0";
    p_strDecimal = "0";
    Operation op(Operation::TituloDiferido{kTitulo, "voidTrocearNumero"});
    op.step([&] {
        std::string s = platform::text::Trim(p_strNumero);
        if (s.empty()) return;
        if (s[0] == '+' || s[0] == '-') {
            p_strSigno = s.substr(0, 1);
            s = platform::text::Trim(s.substr(1));
        }
        const size_t pos = p_strSeparador.empty() ? std::string::npos : s.rfind(p_strSeparador);
        partir(s, pos, p_strEntero, p_strDecimal);
    });
}

std::string strRedondearDecimales(const std::string& p_strDecimales, int16_t p_intDecimales) {
    std::string r = "0";
    Operation op(Operation::TituloDiferido{kTitulo, "strRedondearDecimales"});
    op.step([&] {
        const int32_t n = p_intDecimales;
        const size_t L = p_strDecimales.size();
        // The value's n digits, worked as text: any number of decimals the text can hold.
        std::string valor;
        if (n >= 0 && L <= size_t(n)) {
            valor = p_strDecimales + std::string(size_t(n) - L, '0');
            if (valor.empty() || !todoDigitos(valor)) platform::raise(platform::err::TypeMismatch);
        } else {
            const size_t conservados = n < 1 ? 0 : size_t(n);
            valor = p_strDecimales.substr(0, conservados);
            if (!todoDigitos(valor)) platform::raise(platform::err::TypeMismatch);
            // The rest is at least half a unit of the last kept digit when it is all digits
            // and its first is 5 or more (a rest that is no number reads as less).
            const std::string resto = p_strDecimales.substr(conservados);
            if (!resto.empty() && todoDigitos(resto) && resto[0] >= '5') {
                size_t i = valor.size();
                while (i > 0 && valor[i - 1] == '9') valor[--i] = '0';
                if (i == 0)
                    valor.insert(valor.begin(), '1');
                else
                    ++valor[i - 1];
            }
        }
        // A negative number of decimals divides by lngPotencia(10, n), which is 0.
        if (n < 0) platform::raise(platform::err::DivisionByZero);
        // The value over ten to the n: its last n digits are the decimals.
        if (valor.size() > size_t(n)) {
            r = valor.substr(0, valor.size() - size_t(n));
            valor.erase(0, valor.size() - size_t(n));
        } else {
            valor.insert(0, size_t(n) - valor.size(), '0');
            r = "0";
        }
        r = strEliminarCerosIzquierda(r);
        while (!valor.empty() && valor.back() == '0') valor.pop_back();
        if (!valor.empty()) r += "." + valor;
    });
    return r;
}

Currency curCrearCurrency(const std::string& p_strSigno, const std::string& p_strEntero,
                          const std::string& p_strDecimal, const std::string& p_strMoneda) {
    Currency cur;
    Operation op(Operation::TituloDiferido{kTitulo, "curCrearCurrency"});
    const int16_t intDecimales = decimalesMoneda(p_strMoneda);
    op.step([&] {
        if (!p_strEntero.empty()) cur = Currency::parse(p_strEntero);
    });
    op.step([&] { cur += Currency::parse(strRedondearDecimales(p_strDecimal, intDecimales)); });
    op.step([&] {
        if (p_strSigno == "-") cur = -cur;
    });
    return cur;
}

std::string strFormalizarValorBaseDatos(const std::string& p_strNumero) {
    std::string r = "0";
    Operation op(Operation::TituloDiferido{kTitulo, "strFormalizarValorBaseDatos"});
    op.step([&] {
        std::string s = platform::text::Trim(p_strNumero);
        if (s.empty()) return;
        std::string strSigno;
        if (s[0] == '-' || s[0] == '+') {
            if (s[0] == '-') strSigno = "-";
            s = platform::text::Trim(s.substr(1));
        }
        if (s.empty()) return;
        size_t pos = std::string::npos;
        for (size_t i = s.size(); i-- > 0;) {
            if (!esDigito(s[i])) {
                // The separator is the whole character (a letter of several bytes too).
                while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
                pos = i;
                break;
            }
        }
        std::string strEntero, strDecimal;
        if (pos == std::string::npos) {
            partir(s, pos, strEntero, strDecimal);
        } else {
            // Drop the whole separator character before splitting at its first byte.
            size_t fin = pos + 1;
            while (fin < s.size() && (static_cast<unsigned char>(s[fin]) & 0xC0) == 0x80) ++fin;
            partir(s.substr(0, pos) + "." + s.substr(fin), pos, strEntero, strDecimal);
        }
        if (strDecimal != "0") {
            r = strSigno + strEntero + "." + strDecimal;
        } else if (strEntero != "0") {
            r = strSigno + strEntero;
        }
    });
    return r;
}

namespace {
// The value of a plain database amount (an optional sign, digits, and optionally a point and
// more digits; at most 14 whole digits besides leading zeros), rounded to `p_intDecimales`
// as the general reading rounds it: half a unit of the last kept digit or more goes up.
// False for any other text, which takes the general reading.
bool leerImporteSencillo(const std::string& p_strNumero, int16_t p_intDecimales, Currency& p_cur) {
    const size_t n = p_strNumero.size();
    size_t i = 0;
    bool negativo = false;
    if (i < n && (p_strNumero[i] == '-' || p_strNumero[i] == '+'))
        negativo = p_strNumero[i++] == '-';
    const size_t inicio = i;
    while (i < n && p_strNumero[i] == '0') ++i;
    int64_t entero = 0;
    int32_t cifras = 0;
    for (; i < n && esDigito(p_strNumero[i]); ++i) {
        if (++cifras > 14) return false;
        entero = entero * 10 + (p_strNumero[i] - '0');
    }
    if (i == inicio) return false;
    int64_t decimales = 0;
    if (i < n) {
        if (p_strNumero[i] != '.' || i + 1 == n) return false;
        const size_t primera = ++i;
        for (; i < n; ++i) {
            if (!esDigito(p_strNumero[i])) return false;
            const size_t posicion = i - primera;
            if (posicion < static_cast<size_t>(p_intDecimales))
                decimales = decimales * 10 + (p_strNumero[i] - '0');
            else if (posicion == static_cast<size_t>(p_intDecimales) && p_strNumero[i] >= '5')
                ++decimales;  // the first dropped digit decides
        }
        // Fewer digits than kept: the missing ones are zeros.
        const size_t leidas = i - primera;
        for (size_t k = leidas; k < static_cast<size_t>(p_intDecimales); ++k) decimales *= 10;
    }
    const int64_t raw =
        entero * Currency::kScale + decimales * (Currency::kScale / potencia10(p_intDecimales));
    p_cur = Currency::fromRaw(negativo ? -raw : raw);
    return true;
}
}  // namespace

Currency curBAS_VAL(const std::string& p_strNumero, const std::string& p_strMoneda) {
    if (Currency cur; leerImporteSencillo(p_strNumero, decimalesMoneda(p_strMoneda), cur))
        return cur;
    Operation op(Operation::TituloDiferido{kTitulo, "curBAS_VAL"});
    std::string strSigno, strEntero, strDecimal;
    op.step([&] {
        voidTrocearNumero(strFormalizarValorBaseDatos(p_strNumero), ".", strSigno, strEntero,
                          strDecimal);
    });
    Currency cur;
    bool booHecho = false;
    op.step([&] {
        cur = curCrearCurrency(strSigno, strEntero, strDecimal, p_strMoneda);
        booHecho = true;
    });
    return booHecho ? cur : Currency();
}

std::string strCurrencyVAL_BAS(Currency p_curValor, const std::string& p_strMoneda) {
    std::string r = "0";
    Operation op(Operation::TituloDiferido{kTitulo, "strCurrencyVAL_BAS"});
    op.step([&] {
        const Currency cur = curBAS_VAL(p_curValor.toString(), p_strMoneda);
        r = strFormalizarValorBaseDatos(cur.toString());
    });
    return r;
}

namespace {
// The screen form of an amount already rounded to the currency's decimals, written straight
// from the value: what StrValorPantalla gives for its sign, whole digits and decimal digits.
std::string pantallaDeRedondeado(Currency p_curValor, const std::string& p_strMoneda) {
    static_assert(Currency::kScale == 10000, "four decimal digits");
    const int64_t raw = p_curValor.raw();
    const uint64_t absoluto =
        raw < 0 ? uint64_t{0} - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw);
    const uint64_t escala = static_cast<uint64_t>(Currency::kScale);
    const uint64_t entero = absoluto / escala;
    const uint64_t fraccion = absoluto % escala;
    const bool conDecimales = p_strMoneda != "P";
    // Nothing shows for a value whose shown digits are all zeros.
    if (entero == 0 && (!conDecimales || fraccion == 0)) return {};
    char digitos[24];
    const auto fin = std::to_chars(digitos, digitos + sizeof digitos, entero).ptr;
    const size_t n = static_cast<size_t>(fin - digitos);
    std::string r;
    r.reserve(n + n / 3 + 4);
    if (raw < 0) r += '-';
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) r += '.';
        r += digitos[i];
    }
    if (conDecimales) {
        // Two decimals: the first two of the four, cut.
        r += ',';
        r += static_cast<char>('0' + fraccion / 1000);
        r += static_cast<char>('0' + fraccion / 100 % 10);
    }
    return r;
}
}  // namespace

std::string strCurrencyVAL_PAN(Currency p_curValor, const std::string& p_strMoneda) {
    std::string r;
    Operation op(Operation::TituloDiferido{kTitulo, "strCurrencyVAL_PAN"});
    op.step([&] {
        r = pantallaDeRedondeado(curBAS_VAL(p_curValor.toString(), p_strMoneda), p_strMoneda);
    });
    return r;
}

std::string strCurrencyBAS_PAN(const std::string& p_strNumero, const std::string& p_strMoneda) {
    std::string r;
    Operation op(Operation::TituloDiferido{kTitulo, "strCurrencyBAS_PAN"});
    // The amount is read once: rounded to the currency it needs no second reading.
    op.step([&] { r = pantallaDeRedondeado(curBAS_VAL(p_strNumero, p_strMoneda), p_strMoneda); });
    return r;
}

std::string StrValorPantalla(const std::string& p_strSigno, const std::string& p_strEntero,
                             const std::string& p_strDecimal, int16_t p_intDecimales,
                             bool p_booSeparadorMiles) {
    std::string r;
    Operation op(Operation::TituloDiferido{kTitulo, "StrValorPantalla"});
    op.step([&] {
        const std::string strSigno = p_strSigno == "-" ? "-" : "";
        std::string strEntero = strEliminarCerosIzquierda(strCeroSiVacio(p_strEntero));
        const std::string strAgrupado =
            p_booSeparadorMiles ? strIncorporarSeparadoresDeMiles(strEntero, ".") : strEntero;
        if (p_intDecimales < 1) {
            if (!todoCeros(strEntero)) r = strSigno + strAgrupado;
            return;
        }
        std::string strDecimal = strEliminarCerosDerecha(strCeroSiVacio(p_strDecimal));
        if (todoCeros(strEntero) && todoCeros(strDecimal)) return;
        const size_t n = static_cast<size_t>(p_intDecimales);
        if (strDecimal.size() > n) strDecimal.resize(n);
        strDecimal += std::string(n - strDecimal.size(), '0');
        r = strSigno + strAgrupado + "," + strDecimal;
    });
    return r;
}

}  // namespace korva::KVX_FOR
