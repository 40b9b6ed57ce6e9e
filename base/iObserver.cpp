#include "base/iObserver.h"

namespace korva::inline base {

void iObserver::obsUpdate(const platform::Variant&) {}

}  // namespace korva
