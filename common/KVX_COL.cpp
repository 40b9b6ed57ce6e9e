/*
 * Empties collections, looks up keys and replaces a keyed item in place. Lookups normalise the key
 * first, and emptying ignores failures, whereas the replacement shows them.
 */
#include "common/KVX_COL.h"

#include "platform/text/text.h"
#include "platform/ui/operation.h"

namespace korva::KVX_COL {

void VaciarColeccion(platform::Collection* p_col) {
    if (!p_col) return;
    // Stops at an item that cannot be removed, as the count would otherwise never reach 0.
    while (p_col->Count() > 0)
        if (!platform::silently([&] { p_col->Remove(1); })) break;
}

void VaciarColeccion(const platform::CollectionPtr& p_col) { VaciarColeccion(p_col.get()); }

bool booExisteItem(const std::string& p_strClave, const platform::Collection* p_col) {
    return p_col && p_col->Exists(platform::text::UCase(platform::text::Trim(p_strClave)));
}

bool booExisteItem(const std::string& p_strClave, const platform::CollectionPtr& p_col) {
    return booExisteItem(p_strClave, p_col.get());
}

// A missing collection answers true here but false in booExisteItem.
bool booExisteClave(const std::string& p_strClave, platform::Collection* p_col) {
    // What a trial item added under the key would find: the key taken. Looked up, so that no
    // failure is raised for an answer.
    return !p_col || booExisteItem(p_strClave, p_col);
}

void SustituirElementoConClave(platform::Collection& p_col, const std::string& p_strClave,
                               const std::string& p_strValor) {
    platform::Operation op("SustituirElementoConClave");
    // The marker holds the position while the key is free, because one key cannot be held by two
    // items at once. Replacing B in A, B, C goes: A, marker, B, C; then A, marker, C; then A, B,
    // marker, C; then A, B, C.
    const std::string marcador = "*#@_" + p_strClave + "_#*";
    op.step([&] { p_col.AddBefore(std::string(), marcador, p_strClave); });
    op.step([&] { p_col.Remove(p_strClave); });
    op.step([&] { p_col.AddBefore(p_strValor, p_strClave, marcador); });
    op.step([&] { p_col.Remove(marcador); });
}

}  // namespace korva::KVX_COL
