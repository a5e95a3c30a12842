// The automation commands every console tool answers before its own:
// "capabilities" and "data encode|decode|stats FILE|-", with "--format".
#pragma once

#include <cstdio>
#include <optional>
#include <span>
#include <string_view>

namespace kolo::automation {

struct Streams {
  std::FILE* in = stdin;
  std::FILE* out = stdout;
  std::FILE* err = stderr;
};

// `arguments` are the words after the program name, as the system gave them.
// Returns the exit status when the command line was an automation command
// (its output already printed), or nullopt when the tool must handle it.
std::optional<int> run_command(std::span<const std::string_view> arguments,
                               std::string_view tool_name, std::string_view tool_version,
                               const Streams& streams = {});

// The same over main's own argc and argv (argv[0] is the program).
std::optional<int> run_command(int argc, const char* const* argv, std::string_view tool_name,
                               std::string_view tool_version);

}  // namespace kolo::automation
