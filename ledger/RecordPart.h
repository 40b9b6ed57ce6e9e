#pragma once
// What a record format is made of: plain fields (ClsCampo) and repeated groups (clsTabla).
// A format keeps both in one keyed collection and asks each part what it is.
#include <string>

#include "platform/core/variant.h"

namespace korva {
inline namespace ledger {

class RecordPart : public platform::Object {
public:
    // "CAMPO" for a field, "TABLA" for a repeated group.
    virtual std::string strTipoObjeto() const = 0;
    // A repeated group rather than a field: asked of every part for every record read, so
    // kept beside the part rather than asked of it.
    bool isGroup() const { return m_esGrupo; }

protected:
    explicit RecordPart(bool esGrupo) : m_esGrupo(esGrupo) {}

private:
    bool m_esGrupo;
};

}  // namespace ledger
}  // namespace korva
