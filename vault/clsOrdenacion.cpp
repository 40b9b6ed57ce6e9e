/*
 * Sorts a collection of rows in place by one column, using a heap sort over 1-based positions.
 * Ordenar builds the heap and then repeatedly moves its root behind the shrinking heap, with Criba
 * restoring heap order after each move. Both rely on booComparar for the direction and on
 * SustituirElemento for writes, since a slot is changed by removing and reinserting its element.
 */
#include "vault/clsOrdenacion.h"

#include <cstdlib>

#include "platform/text/text.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace vault {

namespace text = platform::text;
using platform::Collection;
using platform::Variant;

namespace {

const std::string kTitulo = "Método de ordenación del montículo";

// The number at the start of an amount text, "," read as the decimal point; 0 when the
// text does not start with a number.
double importe(const std::string& p_strValor) {
    std::string t = text::Replace(text::Trim(p_strValor), ",", ".");
    return std::strtod(t.c_str(), nullptr);
}

}  // namespace

void clsOrdenacion::Ordenar(Collection& p_Col, const std::string& p_strTipo, int32_t p_intColumna,
                            bool p_booDescendente) {
    platform::Operation op(kTitulo + ":Ordenar");
    op.step([&] {
        // Positions above n/2 have no children, so sifting starts at n/2 and runs back to 1; with
        // n = 7 that is 3, 2, 1. With 0 or 1 rows neither loop runs.
        int32_t n = p_Col.Count();
        int32_t k = n / 2 + 1;
        while (k > 1) {
            --k;
            Criba(p_Col, k, n, p_strTipo, p_intColumna, p_booDescendente);
        }
        while (n > 1) {
            IntercambiarElementos(p_Col, 1, strClaveElemento(p_Col.Item(1)), n,
                                  strClaveElemento(p_Col.Item(n)));
            // Shrink before sifting, so the row just moved to position n keeps its final place.
            --n;
            Criba(p_Col, 1, n, p_strTipo, p_intColumna, p_booDescendente);
        }
    });
}

// Sifts the row at p_lngInicio down within positions 1 to p_lngTamano. Both subtrees below it must
// already be heaps, which is why Ordenar works backwards.
void clsOrdenacion::Criba(Collection& p_Col, int32_t p_lngInicio, int32_t p_lngTamano,
                          const std::string& p_strTipo, int32_t p_intColumna,
                          bool p_booDescendente) {
    platform::Operation op(kTitulo + ":Criba");
    op.step([&] {
        int32_t i = p_lngInicio;
        Variant x = p_Col.Item(i);
        SustituirElemento(p_Col, i, x, "");
        int32_t j = 2 * i;
        bool fin = false;
        while (j <= p_lngTamano && !fin) {
            // The bound matters when the last parent has one child: with size 6 and i = 3, j is 6
            // and position 7 is outside the heap.
            if (j < p_lngTamano && booComparar(p_Col.Item(j), p_Col.Item(j + 1), p_strTipo,
                                               p_intColumna, p_booDescendente))
                ++j;
            if (!booComparar(x, p_Col.Item(j), p_strTipo, p_intColumna, p_booDescendente)) {
                fin = true;
            } else {
                Variant hijo = p_Col.Item(j);
                SustituirElemento(p_Col, j, hijo, "");
                // The child now sits in both i and j until the next pass or the final write of x
                // overwrites j. Ascending, 3, 9, 5 becomes 9, 9, 5 and then 9, 3, 5.
                SustituirElemento(p_Col, i, hijo, "");
                i = j;
                j = 2 * i;
            }
        }
        SustituirElemento(p_Col, i, x, "");
    });
}

// True when A must come before B in the final order. Equal values give false, which ends a sift
// early; equal rows may change their relative order.
bool clsOrdenacion::booComparar(const Variant& p_FilaA, const Variant& p_FilaB,
                                const std::string& p_strTipo, int32_t p_intColumna,
                                bool p_booDescendente) {
    const std::string a = p_FilaA.toCollection()->Item(p_intColumna).toString();
    const std::string b = p_FilaB.toCollection()->Item(p_intColumna).toString();
    // The type decides the result: ascending, 9 precedes 10 as amounts, but "10" precedes "9" as
    // text.
    if (text::Left(text::UCase(p_strTipo), 2) == "IM") {
        const double x = importe(a), y = importe(b);
        return p_booDescendente ? x > y : x < y;
    }
    // By character code: upper case before lower case, accented letters after plain ones.
    const std::u32string x = text::ToU32(a), y = text::ToU32(b);
    return p_booDescendente ? x > y : x < y;
}

void clsOrdenacion::IntercambiarElementos(Collection& p_Col, int32_t p_i,
                                          const std::string& p_strClaveI, int32_t p_j,
                                          const std::string& p_strClaveJ) {
    platform::Operation op(kTitulo + ":IntercambiarElementos");
    op.step([&] {
        if (p_i == p_j) return;
        Variant a = p_Col.Item(p_i), b = p_Col.Item(p_j);
        SustituirElemento(p_Col, p_i, a, "");
        SustituirElemento(p_Col, p_j, b, "");
        SustituirElemento(p_Col, p_i, b, p_strClaveJ);
        SustituirElemento(p_Col, p_j, a, p_strClaveI);
    });
}

void clsOrdenacion::SustituirElemento(Collection& p_Col, int32_t p_lngPosicion,
                                      const Variant& p_Elemento, const std::string& p_strClave) {
    platform::Operation op(kTitulo + ":SustituirElemento");
    op.step([&] {
        const std::string clave = text::UCase(text::Trim(p_strClave));
        Variant elemento = p_Elemento;
        // Must be read before Remove: afterwards a last position has no element left to insert
        // before, so the row is appended instead.
        const bool ultima = p_lngPosicion == p_Col.Count();
        p_Col.Remove(p_lngPosicion);
        if (ultima)
            p_Col.Add(elemento, clave);
        else
            p_Col.AddBefore(elemento, clave, p_lngPosicion);
    });
}

std::string clsOrdenacion::strClaveElemento(const Variant&) const { return ""; }

}  // namespace vault
}  // namespace korva
