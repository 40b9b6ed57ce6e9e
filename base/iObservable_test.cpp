/*
 * Checks that the two base classes can be used as they stand without any effect, and that calls
 * made through an iObservable reference reach the overrides of a derived class and its observer.
 */
#include "base/iObservable.h"

#include <gtest/gtest.h>

namespace korva {
namespace {

TEST(iObservable, TheLibrarysOwnClassesDoNothing) {
    iObservable observable;
    auto observer = std::make_shared<iObserver>();
    observable.addObserver(observer, "A");
    observable.addObserver(observer, "B");
    EXPECT_EQ(observable.countObserver(), 0);
    observable.setChanged();
    EXPECT_FALSE(observable.hasChanged());
    observable.notifyObservers();
    observer->obsUpdate();
}

// A class taking part in the arrangement overrides the members.
class Counter : public iObserver {
public:
    void obsUpdate(const platform::Variant& p_varDatos) override { total += p_varDatos.toLong(); }
    int32_t total = 0;
};

// Holds a single observer and ignores the key, so a second addObserver would replace the first.
class Subject : public iObservable {
public:
    void addObserver(std::shared_ptr<iObserver> p_obs, const std::string&) override {
        m_observer = std::move(p_obs);
    }
    void notifyObservers(const platform::Variant& p_varDatos) override {
        if (m_observer) m_observer->obsUpdate(p_varDatos);
    }

private:
    std::shared_ptr<iObserver> m_observer;
};

TEST(iObservable, ImplementationsReceiveTheCalls) {
    auto counter = std::make_shared<Counter>();
    Subject subject;
    iObservable& observable = subject;
    observable.addObserver(counter, "K");
    observable.notifyObservers(int32_t{5});
    // The omitted datum is the int32_t 0 declared in iObservable; Subject's override has no
    // default, so this call needs the base reference. The total is 5 + 0 = 5.
    observable.notifyObservers();
    EXPECT_EQ(counter->total, 5);
}

}  // namespace
}  // namespace korva
