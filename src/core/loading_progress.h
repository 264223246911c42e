#pragma once
// The text a loading bar shows beside it, shared by the menu's start-up loading and the
// "Loading" screen.
#include <string>

namespace sk {

// Shows "Loading progress: N%" for a progress or fill in 0..1 (N truncated).
std::string LoadingProgressText(float fraction);

}  // namespace sk
