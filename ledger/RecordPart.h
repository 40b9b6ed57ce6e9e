#pragma once
// What a record format is made of: plain fields (ClsCampo) and repeated groups (clsTabla).
// A format keeps both in one keyed collection and asks each part what it is.
#include <string>

#include "platform/core/variant.h"

namespace korva {

class RecordPart : public platform::Object {
public:
    // "CAMPO" for a field, "TABLA" for a repeated group.
    virtual std::string strTipoObjeto() const = 0;
    virtual bool isGroup() const = 0;
};

}  // namespace korva
