#include "app/cli.h"

namespace sk {
int RunCli(int, char**) { return 0; }
}  // namespace sk
