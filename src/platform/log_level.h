#pragma once
// The levels of the engine log, shared by the log and the records of a run.
namespace sk {

enum class LogLevel { Info, Warning, Error };

inline const char* LogLevelName(LogLevel l) {
    switch (l) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        default: return "error";
    }
}

}  // namespace sk
