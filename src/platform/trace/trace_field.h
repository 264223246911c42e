#pragma once
// A field of a trace line as callers write it, for Trace::Emit(kind, {{"op", "damage"}, ...}):
// a list of these is read in place, where a TraceFields built from the same braces allocates
// for every pair.
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/trace/trace.h"

namespace sk {

struct TraceField {
    std::string_view key;
    TraceFields value;
};

}  // namespace sk
