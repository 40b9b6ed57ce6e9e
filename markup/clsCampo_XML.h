#pragma once
// One element of the filing XML format definition: its name, where its value comes from
// (a counter of the data collections or a fixed value), its flags and, for the elements of
// a data table, the table and the number format of the row number appended to its name.
#include <cstdint>
#include <string>

#include "platform/core/variant.h"

namespace korva {
inline namespace markup {

class clsCampo_XML : public platform::Object {
public:
    std::string strNombre;
    int32_t lngLongitud = 0;
    int32_t lngContador = 0;
    // "V": the element is always empty; any other text is the element's fixed value.
    std::string strVDefecto;
    std::string strObjeto;
    std::string strPropiedad;
    bool booImprimible = false;
    bool booTratable = false;
    std::string strFTO_XML;
    std::string strTabla;
    std::string strFormatoNombre;
    bool booGenerable = false;
    bool booBiling = false;

    // The element repeats with the rows of a data table.
    bool booCampoTabla() const { return !strTabla.empty(); }
};

}  // namespace markup
}  // namespace korva
