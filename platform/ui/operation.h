#pragma once
// The boundary of an operation that "shows its failure and reports false": each step runs,
// a run-time failure in a step shows a box (its description, OK, the information icon, the
// operation's title) and marks the operation failed. A failure that shows no box (a silent
// step, an operation failed silently while no box came up during it) leaves a line in the
// trace log with the place of the call.
#include <cstdint>
#include <exception>
#include <source_location>
#include <string>
#include <utility>

#include "platform/runtime/runtime_error.h"
#include "platform/trace/trace.h"

namespace korva::platform {

namespace ui {
uint64_t boxesShown();
}

// A failure as the trace log tells it: the run-time failure's number and description, or
// the exception's own text.
std::string describeFailure(const std::exception& e);
// The text a box shows for a failure: the run-time failure's description or the text.
std::string failureText(const std::exception& e);

class Operation {
public:
    explicit Operation(std::string title) : m_title(std::move(title)), m_boxes(ui::boxesShown()) {}
    // The boxes show the failure's description followed by p_strCola (the "en module.routine."
    // line with which some routines sign their failures).
    Operation(std::string title, std::string p_strCola)
        : m_title(std::move(title)), m_cola(std::move(p_strCola)), m_boxes(ui::boxesShown()) {}
    // The title `prefix` followed by `name`, both texts that outlive the operation; it is only
    // put together when it is shown or asked for. A type of its own, so that two literals
    // still mean a title and its tail.
    struct TituloDiferido {
        const char* prefix;
        const char* name;
    };
    explicit Operation(TituloDiferido t)
        : m_prefix(t.prefix), m_name(t.name), m_boxes(ui::boxesShown()) {}

    // Runs the step; a failure is shown and remembered, and the next step still runs.
    template <class F>
    void step(F&& f, const std::source_location& where = std::source_location::current()) {
        try {
            std::forward<F>(f)();
        } catch (const std::exception& e) {
            trace::write("step of \"" + title() + "\" failed: " + describeFailure(e), where);
            fail(failureText(e));
        }
    }
    // Runs the step only while no earlier step failed.
    template <class F>
    void stepIfOk(F&& f, const std::source_location& where = std::source_location::current()) {
        if (m_ok) step(std::forward<F>(f), where);
    }
    // Shows a failure of the operation's own.
    void fail(const std::string& description);
    // Marks the operation failed without a box of its own: the failure was shown elsewhere.
    // When no box at all came up while the operation ran, the log says so with the place.
    void failSilently(const std::source_location& where = std::source_location::current()) {
        if (ui::boxesShown() == m_boxes)
            trace::write("\"" + title() + "\" failed without a box", where);
        m_ok = false;
    }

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
    // The boxes this thread had shown when the operation began.
    uint64_t m_boxes = 0;
    bool m_ok = true;
};

// Runs a getter as one operation under `title`: its result, or `fallback` when it failed (the
// failure was shown).
template <class T, class F>
T askOr(const std::string& title, T fallback, F&& f,
        const std::source_location& where = std::source_location::current()) {
    T result = fallback;
    Operation op(title);
    op.step([&] { result = std::forward<F>(f)(); }, where);
    return op.ok() ? result : fallback;
}

// Runs f and swallows any run-time failure (the accessors and small routines whose failure
// the user need not see), leaving its line in the trace log; returns whether it ran
// through.
template <class F>
bool silently(F&& f, const std::source_location& where = std::source_location::current()) {
    try {
        std::forward<F>(f)();
        return true;
    } catch (const std::exception& e) {
        trace::write("silent step failed: " + describeFailure(e), where);
        return false;
    }
}

// Writes the line of an exception that a catch block swallows.
inline void swallowed(const std::exception& e,
                      const std::source_location& where = std::source_location::current()) {
    trace::write("exception swallowed: " + describeFailure(e), where);
}
// The same inside a catch (...) block, for the exception being handled.
void swallowed(const std::source_location& where = std::source_location::current());

}  // namespace korva::platform
