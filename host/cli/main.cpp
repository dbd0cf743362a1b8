/*
 * Hands the command line to HostCommands and returns its exit status.
 */
#include "host/cli/HostCommands.h"

int main(int argc, char** argv) { return host::HostCommands::Main(argc, argv); }
