#pragma once
// The engine log and its captured lines.
#include <string>
#include <string_view>

#include "platform/log_level.h"

namespace sk {

struct LogLine {
    LogLevel level;
    std::string text;
};

// The engine log of the current world: captured, traced, printed with --verbose.
struct Log {
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);
};

}  // namespace sk
