/*
 * Relies on Add throwing for a key already in use and on a new item landing last, where Remove
 * takes it out again.
 */
#include "checks/KVX_COL.h"

#include "platform/text/text.h"

namespace korva::KVX_COL {

bool booExisteClave(const std::string& p_strClave, platform::Collection* p_col) {
    if (!p_col) return true;
    try {
        p_col->Add(std::string(), platform::text::UCase(platform::text::Trim(p_strClave)));
    } catch (const std::exception&) {
        return true;
    }
    p_col->Remove(p_col->Count());
    return false;
}

}  // namespace korva::KVX_COL
