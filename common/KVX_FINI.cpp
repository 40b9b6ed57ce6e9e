/*
 * Reads and writes single settings keys through platform::ini, with both procedures running their
 * work inside one wrapper that turns a thrown error into a message box, so the caller carries on
 * normally.
 */
#include "common/KVX_FINI.h"

#include <exception>

#include "platform/runtime/runtime_error.h"
#include "platform/ini/ini.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"

namespace korva::KVX_FINI {

namespace {
// Runs the procedure's work; a failure shows its description with no icon and the
// application's title.
template <class F>
void reported(F&& f) {
    try {
        f();
    } catch (const platform::RuntimeError& e) {
        platform::ui::MsgBox(e.description(), platform::ui::vbOKOnly);
    } catch (const std::exception& e) {
        platform::ui::MsgBox(e.what(), platform::ui::vbOKOnly);
    }
}
}  // namespace

std::string strLeerClaveINI(const platform::Variant& p_varFichero, const std::string& p_strSeccion,
                            const std::string& p_strClave, const std::string& p_strDefecto,
                            int32_t p_lngLongitudMaxima) {
    // Stays empty if the read throws, so a reported failure gives "" and not p_strDefecto.
    std::string result;
    reported([&] {
        // A negative length counts as 0, no limit; cast straight to size_t it would become a huge
        // number.
        const size_t maximo = p_lngLongitudMaxima > 0 ? size_t(p_lngLongitudMaxima) : 0;
        // toString() runs inside the wrapper too, so a Null file name is reported like a read
        // error.
        result = platform::text::Trim(platform::ini::readString(
            p_varFichero.toString(), p_strSeccion, p_strClave, p_strDefecto, maximo));
    });
    return result;
}

void EscribirClaveINI(const std::string& p_strFichero, const std::string& p_strSeccion,
                      const std::string& p_strClave, const std::string& p_strValor) {
    reported(
        [&] { platform::ini::writeString(p_strFichero, p_strSeccion, p_strClave, p_strValor); });
}

}  // namespace korva::KVX_FINI
