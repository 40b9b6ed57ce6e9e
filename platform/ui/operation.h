#pragma once
// The boundary of an operation that "shows its failure and reports false": each step runs,
// a run-time failure in a step shows a box (its description, OK, the information icon, the
// operation's title) and marks the operation failed.
#include <string>
#include <utility>

#include "platform/core/runtime_error.h"

namespace korva::platform {

class Operation {
public:
    explicit Operation(std::string title) : m_title(std::move(title)) {}
    // The boxes show the failure's description followed by p_strCola (the "en module.routine."
    // line with which some routines sign their failures).
    Operation(std::string title, std::string p_strCola)
        : m_title(std::move(title)), m_cola(std::move(p_strCola)) {}
    // The title `prefix` followed by `name`, both texts that outlive the operation; it is only
    // put together when it is shown or asked for.
    Operation(const char* prefix, const char* name) : m_prefix(prefix), m_name(name) {}

    // Runs the step; a failure is shown and remembered, and the next step still runs.
    template <class F>
    void step(F&& f) {
        try {
            std::forward<F>(f)();
        } catch (const RuntimeError& e) {
            fail(e.description());
        } catch (const std::exception& e) {
            fail(e.what());
        }
    }
    // Runs the step only while no earlier step failed.
    template <class F>
    void stepIfOk(F&& f) {
        if (m_ok) step(std::forward<F>(f));
    }
    // Shows a failure of the operation's own.
    void fail(const std::string& description);
    // Marks the operation failed without a box (the failure was shown elsewhere).
    void failSilently() { m_ok = false; }

    bool ok() const { return m_ok; }
    const std::string& title() const {
        if (m_prefix) {
            m_title = std::string(m_prefix) + m_name;
            m_prefix = nullptr;
        }
        return m_title;
    }

private:
    mutable std::string m_title;
    std::string m_cola;
    mutable const char* m_prefix = nullptr;
    const char* m_name = nullptr;
    bool m_ok = true;
};

// Runs a getter as one operation under `title`: its result, or `fallback` when it failed (the
// failure was shown).
template <class T, class F>
T askOr(const std::string& title, T fallback, F&& f) {
    T result = fallback;
    Operation op(title);
    op.step([&] { result = std::forward<F>(f)(); });
    return op.ok() ? result : fallback;
}

// Runs f and swallows any run-time failure (the accessors and small routines whose failure
// the user need not see); returns whether it ran through.
template <class F>
bool silently(F&& f) {
    try {
        std::forward<F>(f)();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace korva::platform
