/*
 * Gives each level outcome its fixed text, and reads a value outside the enum as failed.
 */
#include "platform/observe/level_report.h"

namespace sk::observed {

const char* LevelOutcomeName(LevelOutcome o) {
    switch (o) {
        case LevelOutcome::Passed: return "passed";
        case LevelOutcome::Failed: return "failed";
        case LevelOutcome::TimeUp: return "time up";
    }
    return "failed";
}

}  // namespace sk::observed
