#pragma once
// A progress object: told the progress of a long operation as a one-item collection holding
// the progress text (for example "25,00%"). Its code may process pending window messages
// and so let the user ask the operation to stop.
#include "platform/core/collection.h"

namespace korva {
inline namespace integrity {

class IControlProceso {
public:
    virtual ~IControlProceso() = default;
    virtual void ControlProceso(platform::Collection& p_colProgreso) = 0;
};

}  // namespace integrity
}  // namespace korva
