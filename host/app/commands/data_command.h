// The console commands answered before any window: "capabilities" and
// "data encode|decode|stats FILE|-", with "--format json|gcf|auto".
#pragma once

#include <span>
#include <string_view>

namespace kolo::qtquick {

struct DataCommandResult {
  bool handled = false;
  int exitStatus = 0;  // meaningless unless handled
};

// The workbench answers the same commands without the local-control members.
enum class RuntimeControlMembers { Included, Omitted };

// `argv` holds the process's raw byte arguments; argument 0 is ignored. Not
// handled unless argument 1 is exactly "data" or "capabilities". Reads only
// standard input or the named file, writes standard output and, on failure,
// one JSON line on standard error (status 2 for usage, 1 for input/output).
DataCommandResult runDataCommand(int argc, const char* const* argv, std::string_view toolName,
                                 std::string_view version,
                                 RuntimeControlMembers members = RuntimeControlMembers::Included);

// Writes {"message","schemaVersion":1,"status":"error"} and a newline to
// standard error; returns {handled, status}.
DataCommandResult writeDataCommandError(std::string_view message, int status);

// The local control command names, in the order the control server advertises them.
std::span<const std::string_view> runtimeControlCommandNames();

}  // namespace kolo::qtquick
