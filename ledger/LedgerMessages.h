#pragma once
// How the record engine shows what it meets: a failure's description, or a text of its
// own, in an information box titled with the operation's own title; a few texts go into a
// plain box. Each operation then goes on with its next step.
#include <exception>
#include <string>
#include <utility>

namespace korva {
inline namespace ledger {

// Line break inside the engine's message texts.
inline constexpr const char* kCrLf = "\r\n";

// An information box with the text, titled `title` (the application's title when empty).
void showInfo(const std::string& text, const std::string& title = {});
// A plain box: OK button, no icon, the application's title.
void showPlain(const std::string& text);
// The description of a caught failure in an information box titled `title`.
void showFailure(const std::exception& failure, const std::string& title);

// Runs `step`; a run-time failure in it is shown titled `title` and gives false.
template <class F>
bool guarded(const char* title, F&& step) {
    try {
        std::forward<F>(step)();
        return true;
    } catch (const std::exception& e) {
        showFailure(e, title);
        return false;
    }
}

// Runs `step` and ignores any run-time failure in it (the getters and small routines whose
// failure nobody is told of); false when it failed.
template <class F>
bool quietly(F&& step) {
    try {
        std::forward<F>(step)();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace ledger
}  // namespace korva
