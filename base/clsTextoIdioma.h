#pragma once
// One text in several languages, each under its language code (codes without regard to
// case).
#include <cstdint>
#include <string>

#include "platform/core/collection.h"

namespace korva {
inline namespace base {

class clsTextoIdioma {
public:
    // Stores the text, trimmed, under the code; a code that has a text keeps its first one.
    void Add(const std::string& p_strIdioma, const std::string& p_strTexto);
    int16_t intCount() const;
    // The text of the code; "" when it has none.
    std::string strTexto(const std::string& p_strIdioma) const;

private:
    platform::CollectionPtr m_colTextos;  // made with the first text
};

}  // namespace base
}  // namespace korva
