// kolo_labelsmith's own commands: inspect, compatibility, id3v1 and legacy
// reviews of one MP3 file, each with an optional plan, printed as JSON or GCF.
// The tool reads the media and plan files and never writes them.
#pragma once

#include "automation/front_end.h"
#include "automation/structured.h"

#include <span>
#include <string_view>

namespace kolo::cli {

inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUnresolved = 2;

// The whole command line after the program name, automation commands first.
// Returns the process exit code.
int run(std::span<const std::string_view> arguments, const automation::Streams& streams = {});

// Writes the report in the format, then one line feed; an error text on failure.
std::optional<std::string> print_report(const json::Value& report, automation::StructuredFormat format,
                                        std::FILE* out);

}  // namespace kolo::cli
