// The field's definition: filling it from a row of the fields table, and its dump line.
#include "render/model/clsCampoImpresion.h"

#include "platform/core/convert.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"

namespace korva {
// Turns one row of the fields table into the members of a printable field, and gives those members
// back as a tab-separated line. Each column is read in a step of its own, so a failed read leaves
// the other members filled. Short kind codes are changed here to the three-letter names that the
// printing code compares against. The numeric columns go through the same number parser that the
// list definitions use.
inline namespace render {

namespace text = platform::text;
namespace ui = platform::ui;

int32_t lngNumeroDefinicion(const std::string& p_strTexto) {
    return platform::toLong(platform::Val(p_strTexto));
}

namespace {
// Maps "T", "N", "%", "Q", "I", "$" and "B" to the stored kinds. Another code still yields "TXT",
// so the caller must look at known to tell a real text field from the fallback.
std::string kindOf(const std::string& tipo, bool& known) {
    known = true;
    if (tipo == "T") return "TXT";
    if (tipo == "N" || tipo == "%" || tipo == "Q") return "NUM";
    if (tipo == "I" || tipo == "$") return "IMP";
    if (tipo == "B") return "BMP";
    if (tipo == "TXT" || tipo == "NUM" || tipo == "BMP" || tipo == "IMP") return tipo;
    known = false;
    return "TXT";
}
}  // namespace

bool clsCampoImpresion::booAsignarPropiedades(platform::Collection* p_colPropiedades,
                                              bool p_booSilencioso) {
    if (!p_colPropiedades) return false;
    platform::Collection& row = *p_colPropiedades;
    bool ok = true;
    // Each column is read on its own: a missing one is shown (unless silent) and the
    // others are still read.
    auto column = [&](auto&& read) {
        // In silent mode a failed read changes neither ok nor the member, which keeps the value it
        // had before the call.
        try {
            read();
        } catch (const std::exception& e) {
            if (!p_booSilencioso) {
                ui::MsgBox(e.what(), ui::vbInformation, "Asignar Propiedades");
                ok = false;
            }
        }
    };
    auto ut = [&](const char* name) { return text::UCase(text::Trim(row.Item(name).toString())); };
    column([&] { lngPx = lngNumeroDefinicion(row.Item("PX").toString()); });
    column([&] { lngPy = lngNumeroDefinicion(row.Item("PY").toString()); });
    column([&] { lngLongitud = lngNumeroDefinicion(row.Item("NUM").toString()); });
    column([&] { lngContador = lngNumeroDefinicion(row.Item("CONTADORPARTIDA").toString()); });
    column([&] { strTag = ut("TAG"); });
    column([&] { strVital = ut("VITAL"); });
    column([&] {
        std::string a = ut("ALINEACION");
        // An unknown or blank alignment becomes left, so strAlineacion holds one of the three
        // letters after a successful read.
        strAlineacion = (a == "I" || a == "D" || a == "C") ? a : "I";
    });
    column([&] {
        std::string t = ut("TABLA");
        booTabla = t == "S" || t == "X";
    });
    column([&] {
        std::string t = ut("TIPO");
        bool known = true;
        strTipo = kindOf(t, known);
        // This box ignores p_booSilencioso: a wrong kind is reported in both modes and makes the
        // result false, with strTipo already set to "TXT".
        if (!known) {
            ui::MsgBox(
                "Error en el campo TIPO de la tabla de Definición de impresos: Valor "
                "incorrecto '" +
                    t + "'.",
                ui::vbOKOnly);
            ok = false;
        }
    });
    strObjeto.clear();
    strPropiedad.clear();
    strDescripcion.clear();
    column([&] { strLST_ID = ut("LST_ID"); });
    column([&] { strLST_Tipo = ut("LST_TIPO"); });
    return ok;
}

std::string clsCampoImpresion::strPropiedadesGrid() const {
    return strDescripcion + "\t" + std::to_string(lngPx) + "\t" + std::to_string(lngPy) + "\t" +
           std::to_string(lngContador) + "\t" + (booVital() ? "S" : "N");
}

}  // namespace render
}  // namespace korva
