// clsReferencia: the seal text of a printed return.
#include "printdesk/clsReferencia.h"

#include <chrono>
#include <cmath>

#include "platform/core/date.h"
#include "platform/text/text.h"
#include "platform/ui/operation.h"
#include "printdesk/FuncionesBasicas.h"

namespace korva {
// Builds a seal by turning each part of the clock into a letter or a digit and then adding random
// filler up to the wanted length. Every choice goes through sorteo, which uses the source copied
// at construction or, without one, the object's own generator.
inline namespace printdesk {

namespace text = platform::text;

namespace {

clsReferencia::FuenteAleatoria& fuenteComun() {
    static clsReferencia::FuenteAleatoria f;
    return f;
}

int32_t entero(double p_dblValor) { return static_cast<int32_t>(std::floor(p_dblValor)); }

}  // namespace

// Objects already built keep the source they copied; only those constructed afterwards take this
// one.
void clsReferencia::fuenteAleatoria(FuenteAleatoria p_fuente) {
    fuenteComun() = std::move(p_fuente);
}

clsReferencia::clsReferencia() {
    platform::silently([&] {
        m_fuente = fuenteComun();
        m_generador.seed(static_cast<std::mt19937::result_type>(
            std::chrono::steady_clock::now().time_since_epoch().count()));
        m_intLongitud = 13;
        strPrefijo("KVO ");
    });
}

void clsReferencia::strPrefijo(const std::string& p_strPrefijo) {
    if (!p_strPrefijo.empty()) m_strPrefijo = Principal::strAjustarLongitud(p_strPrefijo, 4);
}

void clsReferencia::intLongitud(int16_t p_intLongitud) {
    if (p_intLongitud > 10) m_intLongitud = p_intLongitud;
}

double clsReferencia::sorteo() {
    if (m_fuente) return m_fuente();
    return std::uniform_real_distribution<double>(0.0, 1.0)(m_generador);
}

std::string clsReferencia::strCaracterFecha(int32_t p_lngNumero) {
    std::string r = "0";
    platform::silently([&] {
        // An odd draw gives a letter, an even one a digit. For 37, a draw of 0.55 gives 5, so "A"
        // + 15 = "P"; a draw of 0.42 gives 4, so "9" - 7 = "2".
        if (entero(sorteo() * 10) % 2 == 1)
            r = text::Chr(text::Asc("A") + p_lngNumero % 22);
        else
            r = text::Chr(text::Asc("9") - p_lngNumero % 10);
    });
    return r;
}

std::string clsReferencia::strCaracterRelleno() {
    std::string r = "0";
    platform::silently([&] {
        // The order of the draws matters to a scripted source: first a, then b, and a third inside
        // strCaracterFecha when b is at most 6. Draws 0.4675 and 0.385 give a = 467 and b = 8,
        // hence the digit "7".
        const int32_t a = entero(sorteo() * 1000);
        const int32_t b = entero(sorteo() * 100) % 10;
        if (b <= 6)
            r = strCaracterFecha(a);
        else
            r = text::Chr(text::Asc("0") + a % 10);
    });
    return r;
}

std::string clsReferencia::strValor() {
    std::string r;
    platform::silently([&] {
        // Read once, so all six parts belong to the same instant.
        const platform::Date ahora = platform::now();
        // The year takes the first draw and the second the last, although the seal joins them in
        // another order.
        const std::string anyo = strCaracterFecha(ahora.year());
        const std::string mes = strCaracterFecha(ahora.month());
        const std::string dia = strCaracterFecha(ahora.day());
        const std::string hora = strCaracterFecha(ahora.hour());
        const std::string minuto = strCaracterFecha(ahora.minute());
        const std::string segundo = strCaracterFecha(ahora.second());
        r = m_strPrefijo + segundo + hora + dia + mes + minuto + anyo;
        // Prefix and date fill 10 places, so the filler starts at the 11th: a length of 13 adds
        // three characters.
        for (int32_t i = 11; i <= m_intLongitud; ++i) r += strCaracterRelleno();
    });
    return r;
}

}  // namespace printdesk
}  // namespace korva
