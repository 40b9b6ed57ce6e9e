#pragma once
// This library's own collection test.
#include <string>

#include "platform/core/collection.h"

namespace korva::KVX_COL {

// Whether the collection holds an item under the key (trimmed and upper-cased): a trial item
// is added under it and removed again; a failed addition means present. A missing collection
// answers true. Shows nothing and leaves the collection as it was.
bool booExisteClave(const std::string& p_strClave, platform::Collection* p_col);

}  // namespace korva::KVX_COL
