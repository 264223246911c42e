#pragma once
// Script commands that steer the simulated SDKs and device:
//   ad fill|fail|nofill FORMAT [MESSAGE], ad close, ad hold on|off, ad failshow [MESSAGE],
//   ad delay load|watch SECONDS, analytics fail [MESSAGE],
//   android install|remove PACKAGE, android activity on|off
#include <string>
#include <vector>

namespace sk {

class World;

// Empty when the command is well formed, else what is wrong with it.
std::string CheckSdkCommand(const std::vector<std::string>& words);
void RunSdkCommand(World& world, const std::vector<std::string>& words);

}  // namespace sk
