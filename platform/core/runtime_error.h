#pragma once
// The run-time failures (RuntimeError, raise, the failure numbers), which the variants and
// collections of this component raise; they live in platform/runtime, below the text
// functions that raise them too.
#include "platform/runtime/runtime_error.h"
