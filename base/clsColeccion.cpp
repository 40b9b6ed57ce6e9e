/*
 * Forwards access by key and by position to a platform collection that is made by the first Add or
 * the first walk over the items. Reads and removals test the pointer instead, so they give their
 * default or do nothing while there is none. Calls wrapped in silently leave that default in place
 * when they fail.
 */
#include "base/clsColeccion.h"

#include "base/FuncionesBasicas.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace base {

using platform::silently;

platform::Collection& clsColeccion::items() {
    if (!m_colItems) m_colItems = platform::Collection::make();
    return *m_colItems;
}

void clsColeccion::Add(const platform::Variant& p_varItem, const std::string& p_strClave) {
    silently([&] {
        // A key of spaces counts as blank, so several such items can stand side by side.
        if (FuncionesBasicas::booStrVacio(p_strClave)) {
            items().Add(p_varItem);
        } else {
            items().Add(p_varItem, p_strClave);
        }
    });
}

platform::Collection::iterator clsColeccion::begin() { return items().begin(); }
platform::Collection::iterator clsColeccion::end() { return items().end(); }

void clsColeccion::Remove(const platform::Variant& p_varClave) {
    if (!m_colItems) return;
    silently([&] {
        // The variant's type decides: the text "2" removes the item with that key, the number 2
        // the second item.
        if (const std::string* key = p_varClave.stringPtr()) {
            m_colItems->Remove(*key);
        } else {
            m_colItems->Remove(p_varClave.toLong());
        }
    });
}

platform::Variant clsColeccion::Item(const platform::Variant& p_varClave) const {
    platform::Variant item;
    if (m_colItems) silently([&] { item = m_colItems->Item(p_varClave); });
    return item;
}

std::string clsColeccion::strClave(int32_t p_lngIndice) const {
    std::string key;
    if (m_colItems) silently([&] { key = m_colItems->Key(p_lngIndice); });
    return key;
}

int32_t clsColeccion::lngIndice(const std::string& p_strClave) const {
    // Positions start at 1, so 0 cannot be mistaken for an item.
    return m_colItems ? m_colItems->IndexOf(p_strClave) : 0;
}

int32_t clsColeccion::lngCount() const { return m_colItems ? m_colItems->Count() : 0; }

void clsColeccion::Clear() { FuncionesBasicas::lngBorrarColeccion(m_colItems); }

}  // namespace base
}  // namespace korva
