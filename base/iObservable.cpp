/*
 * Gives the members of iObservable bodies that ignore their arguments and store nothing, so a
 * derived class that overrides only some of them keeps these results for the rest.
 */
#include "base/iObservable.h"

namespace korva {
inline namespace base {

void iObservable::addObserver(std::shared_ptr<iObserver>, const std::string&) {}
void iObservable::deleteObserver(std::shared_ptr<iObserver>, const std::string&) {}
void iObservable::deleteObservers() {}
int16_t iObservable::countObserver() const { return 0; }
void iObservable::setChanged() {}
void iObservable::clearChanged() {}
bool iObservable::hasChanged() const { return false; }
void iObservable::notifyObservers(const platform::Variant&) {}

}  // namespace base
}  // namespace korva
