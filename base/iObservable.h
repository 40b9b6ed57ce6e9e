#pragma once
// The observable of an observer arrangement: keeps observers under keys, is marked as
// changed and notifies its observers with a datum. This class only declares the members
// (countObserver gives 0, hasChanged false, the others do nothing); a class that takes
// part derives from it and overrides them.
#include <cstdint>
#include <memory>
#include <string>

#include "base/iObserver.h"

namespace korva {
inline namespace base {

class iObservable {
public:
    virtual ~iObservable() = default;
    virtual void addObserver(std::shared_ptr<iObserver> p_obs, const std::string& p_strClave);
    virtual void deleteObserver(std::shared_ptr<iObserver> p_obj, const std::string& p_strClave);
    virtual void deleteObservers();
    virtual int16_t countObserver() const;
    virtual void setChanged();
    virtual void clearChanged();
    virtual bool hasChanged() const;
    virtual void notifyObservers(const platform::Variant& p_varDatos = int32_t{0});
};

}  // namespace base
}  // namespace korva
