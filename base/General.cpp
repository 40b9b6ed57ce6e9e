/*
 * Splits text into a collection and answers small questions about ranges, keys and process
 * windows. booDescomponerCadena gathers characters and hands each finished part to
 * booAgregarParte, whose result decides whether the gathered text is cleared or carried into the
 * next part. Both do their work in a platform::Operation and return its ok().
 */
#include "base/General.h"

#include "base/WinApiGetWinHandle.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace base {

namespace text = platform::text;

bool General::booIsAppRunning(int32_t p_hInstanceShell) {
    return WinApiGetWinHandle::lngGetWinHandle(p_hInstanceShell) != 0;
}

int32_t General::lngGetWinHandle(int32_t p_hInstanceShell) {
    return WinApiGetWinHandle::lngGetWinHandle(p_hInstanceShell);
}

bool General::booBetween(int16_t p_intValor, int16_t p_intInicio, int16_t p_intFinal) {
    return p_intInicio <= p_intValor && p_intValor <= p_intFinal;
}

bool General::booExisteClave(const platform::CollectionPtr& p_Col, const std::string& p_strClave) {
    // A null pointer has to be answered before the call below dereferences it.
    if (!p_Col) return true;
    return p_Col->Exists(p_strClave);
}

bool General::booAgregarParte(const std::string& p_strParte, bool p_booAgregarPartesVacias,
                              bool p_booUtilizarValorComoClave, platform::Collection& p_Partes) {
    platform::Operation op("Agregar Parte");
    std::string part = text::Trim(p_strParte);
    // A skipped empty part counts as success, so the caller clears its text and goes on.
    if (part.empty() && !p_booAgregarPartesVacias) return true;
    op.step([&] {
        if (p_booUtilizarValorComoClave) {
            p_Partes.Add(part, part);
        } else {
            p_Partes.Add(part);
        }
    });
    return op.ok();
}

bool General::booDescomponerCadena(const std::string& p_strCadena, platform::Collection& p_Partes,
                                   const std::string& p_strSeparador, bool p_booAgregarPartesVacias,
                                   bool p_booUtilizarValorComoClave) {
    platform::Operation op("Descomponer Cadena");
    op.step([&] {
        while (p_Partes.Count() > 0) p_Partes.Remove(1);
        bool empties = p_booUtilizarValorComoClave ? false : p_booAgregarPartesVacias;
        std::string gathered;
        // After a failure gathered keeps its text: "a;a;b" with keys gives a and ab, because the
        // second a is refused as a duplicate key.
        auto addPart = [&] {
            if (booAgregarParte(gathered, empties, p_booUtilizarValorComoClave, p_Partes)) {
                gathered.clear();
            } else {
                op.failSilently();
            }
        };
        for (std::string ch : text::Chars(p_strCadena)) {
            // Comes before the separator test, so a tab as separator never matches, while a blank
            // also splits at tabs and line ends.
            if (ch.size() == 1 &&
                (ch[0] == 0 || ch[0] == 9 || ch[0] == 10 || ch[0] == 13 || ch[0] == 27))
                ch = " ";
            if (ch == p_strSeparador) {
                addPart();
            } else {
                gathered += ch;
            }
        }
        // The text after the last separator is still waiting here; for "a;b;" it is an empty part.
        addPart();
    });
    return op.ok();
}

}  // namespace base
}  // namespace korva
