#include "base/iObserver.h"

namespace korva {

void iObserver::obsUpdate(const platform::Variant&) {}

}  // namespace korva
