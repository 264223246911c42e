/*
 * Installs the frontend, then returns RunCli's result as the exit status.
 */
#include "app/cli.h"
#include "frontend/frontend_commands.h"

int main(int argc, char** argv) {
    sk::InstallFrontend();
    return sk::RunCli(argc, argv);
}
