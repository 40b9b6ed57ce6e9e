#include "common/KVX_COL.h"

#include "platform/ui/operation.h"

namespace korva::KVX_COL {

void VaciarColeccion(platform::Collection* p_col) {
    if (!p_col) return;
    while (p_col->Count() > 0)
        if (!platform::silently([&] { p_col->Remove(1); })) break;
}

void VaciarColeccion(const platform::CollectionPtr& p_col) { VaciarColeccion(p_col.get()); }

}  // namespace korva::KVX_COL
