/*
 * Turns a fraction into percentage text, cutting decimals: 0.756 gives 75%.
 */
#include "core/loading_progress.h"

namespace sk {

std::string LoadingProgressText(float fraction) {
    return "Loading progress: " + std::to_string(static_cast<int>(fraction * 100.0f)) + "%";
}

}  // namespace sk
