/*
 * Reads loosely typed values by key and sorts a column's data type code into families. The typed
 * readers share one chain: booTieneValor asks booExiste, which calls Propiedad and turns its
 * exception into false, so they need no error handling for absent values. The type tests look only
 * at m_strTipoDato and can be called in any order. The sort helper leaves the object's own state
 * alone and writes to the caller's collection.
 */
#include "desk/list/clsControlLista.h"

#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"

namespace korva {
inline namespace desk {

using platform::Collection;
using platform::Variant;
namespace ui = platform::ui;

Variant clsControlLista::Propiedad(const Variant& p_varClave) const {
    // Turns an unset collection into an exception that booExiste can catch; dereferencing the null
    // pointer could not be caught.
    if (!m_colPropiedades) platform::raise(91, "Object variable not set");
    return m_colPropiedades->Item(p_varClave);
}

// A key that holds Empty or Null still exists. On false, p_varValor keeps what it had.
bool clsControlLista::booExiste(const Variant& p_varClave, Variant* p_varValor) const {
    try {
        Variant v = Propiedad(p_varClave);
        if (p_varValor) *p_varValor = v;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool clsControlLista::booTieneValor(const Variant& p_varClave, Variant* p_varValor) const {
    Variant v;
    // booExiste has to come first, because it fills the v that the other two tests look at. An
    // empty string passes as a value.
    if (!booExiste(p_varClave, &v) || v.isEmpty() || v.isNull()) return false;
    if (p_varValor) *p_varValor = v;
    return true;
}

std::string clsControlLista::strPropiedad(const Variant& p_varClave) const {
    Variant v;
    return booTieneValor(p_varClave, &v) ? v.toString() : std::string();
}

int32_t clsControlLista::lngPropiedad(const Variant& p_varClave) const {
    Variant v;
    // The conversion happens outside the try in booExiste, so an error it raises reaches the
    // caller instead of becoming 0.
    return booTieneValor(p_varClave, &v) ? v.toLong() : 0;
}

int16_t clsControlLista::intPropiedad(const Variant& p_varClave) const {
    Variant v;
    return booTieneValor(p_varClave, &v) ? v.toInteger() : int16_t{0};
}

platform::Currency clsControlLista::curPropiedad(const Variant& p_varClave) const {
    Variant v;
    return booTieneValor(p_varClave, &v) ? v.toCurrency() : platform::Currency();
}

double clsControlLista::dblPropiedad(const Variant& p_varClave) const {
    Variant v;
    return booTieneValor(p_varClave, &v) ? v.toDouble() : 0.0;
}

bool clsControlLista::booTexto() const {
    return m_strTipoDato == "STR" || m_strTipoDato == "TXT" || m_strTipoDato == "TX";
}
bool clsControlLista::booNumericoEntero() const { return m_strTipoDato == "NE"; }
bool clsControlLista::booNumericoNum() const { return m_strTipoDato == "NUM"; }
bool clsControlLista::booNumericoLng() const { return m_strTipoDato == "LNG"; }
bool clsControlLista::booNumericoCur() const { return m_strTipoDato == "CUR"; }
bool clsControlLista::booNumericoDecimal() const { return m_strTipoDato == "ND"; }
bool clsControlLista::booNumericoDoble() const { return m_strTipoDato == "NB"; }
bool clsControlLista::booImporte() const { return m_strTipoDato == "IMP" || m_strTipoDato == "IM"; }
bool clsControlLista::booPorcentaje() const {
    // The code is "PR" plus exactly one character: "PR2" passes, "PR" and "PR10" do not.
    return platform::text::Len(m_strTipoDato) == 3 &&
           platform::text::Left(m_strTipoDato, 2) == "PR";
}
bool clsControlLista::booFecha() const { return m_strTipoDato == "FE"; }
bool clsControlLista::booBooleano() const { return m_strTipoDato == "BO"; }
// Percentages are not included, so a caller that wants them must also ask booPorcentaje.
bool clsControlLista::booNumerico() const {
    return booNumericoEntero() || booNumericoDecimal() || booNumericoDoble() || booImporte() ||
           booNumericoNum() || booNumericoLng() || booNumericoCur();
}

bool clsControlLista::booEstablecerOrden(const std::string& p_strCampo, Collection& p_colOrden,
                                         const std::string& p_strTipoOrden) {
    try {
        auto entrada = Collection::make();
        entrada->Add(p_strCampo, "CAMPO");
        entrada->Add(p_strTipoOrden, "TIPO_ORDEN");
        // The entry is appended only when complete, so a failure while building it leaves the
        // order unchanged.
        p_colOrden.Add(entrada);
        return true;
    } catch (const std::exception& e) {
        ui::MsgBox(e.what(), ui::vbInformation, "Establecer Orden");
        return false;
    }
}

}  // namespace desk
}  // namespace korva
