/*
 * Keeps trimmed texts by language code in a collection made by the first Add; until then the reads
 * give 0 or "".
 */
#include "base/clsTextoIdioma.h"

#include "platform/text/text.h"

namespace korva {
inline namespace base {

void clsTextoIdioma::Add(const std::string& p_strIdioma, const std::string& p_strTexto) {
    if (!m_colTextos) m_colTextos = platform::Collection::make();
    // Nothing here catches a failure of the collection's Add, so a repeated code is turned away
    // first.
    if (m_colTextos->Exists(p_strIdioma)) return;
    m_colTextos->Add(platform::text::Trim(p_strTexto), p_strIdioma);
}

int16_t clsTextoIdioma::intCount() const {
    return m_colTextos ? static_cast<int16_t>(m_colTextos->Count()) : int16_t{0};
}

std::string clsTextoIdioma::strTexto(const std::string& p_strIdioma) const {
    if (!m_colTextos) return {};
    const platform::Variant* text = m_colTextos->Find(p_strIdioma);
    return text ? text->toString() : std::string();
}

}  // namespace base
}  // namespace korva
