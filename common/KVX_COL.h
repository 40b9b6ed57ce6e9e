#pragma once
// Collection helpers shared by the components.
#include "platform/core/collection.h"

namespace korva::KVX_COL {

// Empties the collection by removing its first item until none is left; the collection
// itself stays, empty. An absent collection is left alone; failures are ignored.
void VaciarColeccion(platform::Collection* p_col);
void VaciarColeccion(const platform::CollectionPtr& p_col);

}  // namespace korva::KVX_COL
