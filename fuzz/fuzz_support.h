#pragma once
// What every fuzz target shares: a scratch folder of the target's own, in which every file
// an input leads to is written (the temporary, Windows, system and data folders all lie in
// it), and a fresh scripted message sink per input, so no box ever waits for an answer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/messagebox.h"

namespace korva::fuzz {

// Prepares the process for the target on its first call (scratch folder, environment,
// offscreen Qt application when `withQt`); afterwards empties the work folder and installs a
// fresh scripted sink, which it returns.
platform::ui::ScriptedSink& begin(const char* target, bool withQt = false);

// The scratch folder of the target and its work folder, emptied by every `begin`.
const std::string& scratch();
const std::string& work();

// Writes bytes into a file of the work folder (folders made) and returns its path.
std::string write(const std::string& relative, std::string_view bytes);

// The input as a text.
inline std::string_view bytesOf(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The staged program folder the targets read their reference databases from (built by the
// normal build: build/stage, or $KORVA_STAGE_DIR).
std::string stage();

// The source tree (for the reference rows kept as SQL text).
std::string source();

}  // namespace korva::fuzz
