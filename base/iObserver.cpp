#include "base/iObserver.h"

namespace korva {
inline namespace base {

void iObserver::obsUpdate(const platform::Variant&) {}

}  // namespace base
}  // namespace korva
