#pragma once
// Collection helpers shared by the components.
#include <string>

#include "platform/core/collection.h"

namespace korva::KVX_COL {

// Empties the collection by removing its first item until none is left; the collection
// itself stays, empty. An absent collection is left alone; failures are ignored.
void VaciarColeccion(platform::Collection* p_col);
void VaciarColeccion(const platform::CollectionPtr& p_col);

// Whether the collection holds an item under the key, upper-cased and trimmed (false for no
// collection).
bool booExisteItem(const std::string& p_strClave, const platform::Collection* p_col);
bool booExisteItem(const std::string& p_strClave, const platform::CollectionPtr& p_col);

// Whether the collection holds an item under the key (trimmed and upper-cased), that is,
// whether an item added under it would be refused; an empty key is never held. A missing
// collection answers true. Shows nothing and leaves the collection as it was.
bool booExisteClave(const std::string& p_strClave, platform::Collection* p_col);

// Replaces the item under the key by the new value, keeping its place: a placeholder is put
// before it, the item removed, the value added before the placeholder and the placeholder
// removed. A failing step shows a box titled "SustituirElementoConClave" and the others
// still run.
void SustituirElementoConClave(platform::Collection& p_col, const std::string& p_strClave,
                               const std::string& p_strValor);

}  // namespace korva::KVX_COL
