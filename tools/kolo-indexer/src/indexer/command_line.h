// The indexer's own commands, run after the automation front end declined.
#pragma once

#include <string>
#include <vector>

namespace kolo::indexer {

// `args` holds every argument, the program path first; returns the exit status.
int run_command_line(const std::vector<std::string>& args);

// "Error: " and the quoted message, as the program's last line on failure.
std::string failure_line(const std::string& message);

}  // namespace kolo::indexer
