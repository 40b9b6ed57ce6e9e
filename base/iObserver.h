#pragma once
// The observer of an observer arrangement: receives the notifications of an iObservable.
// This class does nothing; a class that takes part derives from it and overrides.
#include "platform/core/variant.h"

namespace korva {
inline namespace base {

class iObserver {
public:
    virtual ~iObserver() = default;
    virtual void obsUpdate(const platform::Variant& p_varDatos = int32_t{0});
};

}  // namespace base
}  // namespace korva
