// kolo_labelsmith: the automation commands first, then the tool's own command line.
#include "cli/command_line.h"

#include <string_view>
#include <vector>

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  return kolo::cli::run(arguments);
}
