// Test driver: runs the console commands as the host would and exits with
// their status; 99 when the command line was not one of them. "--workbench"
// as the last argument answers as the workbench does.
#include "commands/data_command.h"

#include <cstring>

int main(int argc, char** argv) {
  auto members = kolo::qtquick::RuntimeControlMembers::Included;
  const char* tool = "Kolo";
  const char* version = "1.3.6";
  if (argc > 1 && std::strcmp(argv[argc - 1], "--workbench") == 0) {
    --argc;
    members = kolo::qtquick::RuntimeControlMembers::Omitted;
    tool = "KoloSonmill";
    version = "1.49.6";
  }
  const auto result = kolo::qtquick::runDataCommand(argc, argv, tool, version, members);
  return result.handled ? result.exitStatus : 99;
}
