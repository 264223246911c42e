#pragma once
// A field of a trace line as callers write it, for Trace::Emit(kind, {{"op", "damage"}, ...}).
// A list of these is read in place, where a TraceFields built from the same braces allocates
// for every pair; a string value is kept as a view and copied into the line's own string, so a
// line that is built again and again reuses its strings too.
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/trace/trace.h"

namespace sk {

struct TraceField {
    std::string_view key;
    TraceFields value;      // unless isText
    std::string_view text;  // a string value (it must outlive the Emit call, as temporaries do)
    bool isText = false;

    // Templates, so that a braced value ({x, y, z}) can only make a TraceFields.
    template <class S>
        requires std::is_convertible_v<const S&, std::string_view> TraceField(std::string_view k, const S& s)
            : key(k), text(s), isText(true) {}
        TraceField(std::string_view k, TraceFields v) : key(k), value(std::move(v)) {}
        template <class T>
            requires(!std::is_convertible_v<const T&, std::string_view> &&
                     !std::is_same_v<std::remove_cvref_t<T>, TraceFields>)
        TraceField(std::string_view k, const T& v) : key(k), value(v) {}
};

}  // namespace sk
