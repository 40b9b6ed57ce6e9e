#pragma once
// A keyed collection that also tells the key of the item at a position and the position
// of the item with a key. No member raises: a duplicate key adds nothing, a missing key or
// position reads as no value, "" or 0.
#include <cstdint>
#include <string>

#include "platform/core/collection.h"

namespace korva {
inline namespace base {

class clsColeccion {
public:
    ~clsColeccion() { Clear(); }

    // Adds at the end, under the key unless it is blank (keys without regard to case).
    void Add(const platform::Variant& p_varItem, const std::string& p_strClave = {});
    // The for-each walk over the items, in order.
    platform::Collection::iterator begin();
    platform::Collection::iterator end();
    // Removes the item with the key (a text) or at the position (a number).
    void Remove(const platform::Variant& p_varClave);
    // The item with the key or at the position; Empty when there is none.
    platform::Variant Item(const platform::Variant& p_varClave) const;
    // The key of the item at a position ("" for none).
    std::string strClave(int32_t p_lngIndice) const;
    // The position of the item with the key (0 when missing).
    int32_t lngIndice(const std::string& p_strClave) const;
    int32_t lngCount() const;
    void Clear();

private:
    platform::Collection& items();

    platform::CollectionPtr m_colItems;  // made on first use
};

}  // namespace base
}  // namespace korva
