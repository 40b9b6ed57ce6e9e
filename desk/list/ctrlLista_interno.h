#pragma once
// What the list control's own source files share: the field kinds of its columns, the pad
// kinds of the printed listing, the row heights of its paging, the number formats and the
// step that shows the control's standard failure box, and the short names its files use.
// Included by ctrlLista*.cpp only.
#include <algorithm>
#include <cstdint>
#include <source_location>
#include <string>
#include <utility>

#include "desk/list/ctrlLista_textos.h"
#include "platform/core/collection.h"
#include "platform/core/convert.h"
#include "platform/core/variant.h"
#include "platform/db/database.h"
#include "platform/text/text.h"
#include "platform/ui/control.h"
#include "platform/ui/operation.h"

namespace korva::lista_interno {

// Field kinds of the list's columns.
enum : int16_t { kTexto = 0, kNumerico = 1, kFecha = 2, kImporte = 3, kPorcentaje = 4 };
// The kind strAjustar pads as a number, and the one the listing pads its texts with.
constexpr int16_t kAjusteNumero = 33;
constexpr int16_t kAjusteTexto = 31;

// The height of one row of the list and of its horizontal scroll bar, in twips.
constexpr int32_t kAltoFila = 225;
constexpr int32_t kAltoBarra = 250;

inline bool booCadenaVacia(const std::string& s) { return platform::text::Trim(s).empty(); }

// The amount and percentage patterns, written with the Spanish separators.
inline std::string strFormatoNumero(double valor, const std::string& patron) {
    return platform::formatNumber(valor, patron, ',', '.');
}
inline std::string strPatronPorcentaje(const std::string& tipo) {
    const std::string decimales = platform::text::Right(tipo, 1);
    const int n = decimales.empty() ? 0 : static_cast<int>(platform::Val(decimales));
    return "##,##0." + std::string(static_cast<size_t>(std::max(0, n)), '0');
}

inline int32_t lngRedondear(double v) { return platform::toLong(v); }

// Runs one step of a routine; a failure shows the control's standard box and the routine goes
// on with its next step.
template <class F>
void paso(const char* rutina, F&& f,
          const std::source_location& where = std::source_location::current()) {
    platform::Operation(kTituloError, strFirma("ctrlLista", rutina))
        .step(std::forward<F>(f), where);
}

}  // namespace korva::lista_interno

// The names every source file of the control writes unqualified.
namespace korva {
inline namespace desk {
using platform::Collection;
using platform::CollectionPtr;
using platform::Variant;
namespace db = platform::db;
namespace ui = platform::ui;
namespace txt = platform::text;
using namespace lista_interno;
}  // namespace desk
}  // namespace korva
