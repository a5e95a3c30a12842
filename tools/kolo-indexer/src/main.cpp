// kolo_indexer: the automation commands first, then the indexer's own commands.
#include "automation/front_end.h"
#include "indexer/command_line.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (auto handled = kolo::automation::run_command(argc, argv, "kolo-indexer", "0.1.0")) {
    return *handled;
  }
  return kolo::indexer::run_command_line(std::vector<std::string>(argv, argv + argc));
}
