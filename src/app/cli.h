#pragma once
// The skirmish command line.

namespace sk {

// The `skirmish` command line; returns the process exit code.
int RunCli(int argc, char** argv);

}  // namespace sk
