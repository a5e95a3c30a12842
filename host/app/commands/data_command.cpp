#include "commands/data_command.h"

#include "automation/structured.h"
#include "input/input_file.h"
#include "json/json.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace kolo::qtquick {
namespace {

using automation::StructuredFormat;

constexpr std::string_view kFormatMessage = "--format requires json, gcf or auto";
constexpr std::string_view kUsage = "Usage: data encode|decode|stats FILE|- [--format json|gcf|auto]";
constexpr std::string_view kInvalidInput = "Invalid or oversized JSON/generic GCF input";
// One byte past the limit, so the converter sees oversized input and refuses it.
constexpr uint64_t kReadCap = automation::kStructuredByteLimit + 1;

constexpr std::array<std::string_view, 28> kRuntimeControlCommands = {
    "state",          "checkpoint",        "pause",         "resume",
    "stop",           "quit",              "singers",       "queue",
    "playback",       "activity",          "diagnostic_snapshot", "smoke_progress",
    "force_checkpoint", "graceful_quit",   "render_status", "playback_liveness",
    "failure_bundle", "singer_add",        "singer_rename", "singer_delete",
    "singer_state",   "singer_clear_queue", "singer_move",  "queue_activate",
    "queue_remove",   "queue_move",        "queue_clear",   "queue_to_singer"};

struct Failure {
  std::string_view message;
  int status;
};

// Empty when the converter refuses the input.
std::string convert(std::string_view input, StructuredFormat format) {
  return automation::convert_structured(input, format).value_or(std::string());
}

json::Value capabilitiesDocument(std::string_view tool, std::string_view version,
                                 RuntimeControlMembers members) {
  // Members are added in ascending key order, which the writer keeps.
  json::Value doc = json::Value::object();
  doc["commands"] = json::Value::array({"capabilities", "data encode", "data decode", "data stats"});
  doc["dataCommandsReadOnly"] = true;
  doc["fileMutationPolicy"] = "Media changes require the existing reviewed, verified publication flow";
  doc["formats"] = json::Value::array({"json", "gcf", "auto"});
  doc["maximumBytes"] = automation::kStructuredByteLimit;
  if (members == RuntimeControlMembers::Included) {
    doc["runtimeControl"] =
        "Authenticated local-user socket; scripts/kolo-local-control capabilities lists availability";
    json::Value names = json::Value::array();
    for (const auto name : kRuntimeControlCommands) names.push_back(std::string(name));
    doc["runtimeControlCommands"] = std::move(names);
  }
  doc["schemaVersion"] = 1;
  doc["tool"] = std::string(tool);
  doc["version"] = std::string(version);
  return doc;
}

// Files and pipes alike, as the console tools read them.
std::string readInput(const std::string& name) {
  auto bytes = name == "-" ? input::read_descriptor(STDIN_FILENO, "stdin", kReadCap) : input::read_stream(name, kReadCap);
  if (!bytes) throw Failure{"Cannot read structured input", 1};
  return std::move(*bytes);
}

// True when every byte was written; a full pipe is waited on.
bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t done = ::write(fd, bytes.data(), bytes.size());
    if (done > 0) {
      bytes.remove_prefix(static_cast<size_t>(done));
    } else if (done < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd ready{fd, POLLOUT, 0};
      ::poll(&ready, 1, -1);
    } else if (done == 0 || errno != EINTR) {
      return false;
    }
  }
  return true;
}

// `converted` is the input already converted with `format`; it is reused
// rather than converted again.
json::Value statisticsDocument(std::string_view input, const std::string& converted, StructuredFormat format) {
  const size_t jsonBytes =
      format == StructuredFormat::Json ? converted.size() : convert(input, StructuredFormat::Json).size();
  const std::string gcf = format == StructuredFormat::Gcf ? converted : convert(input, StructuredFormat::Gcf);
  if (gcf.empty()) throw Failure{"Input cannot round-trip as GCF", 1};
  json::Value doc = json::Value::object();
  doc["gcfBytes"] = gcf.size();
  doc["jsonBytes"] = jsonBytes;
  doc["schemaVersion"] = 1;
  doc["selected"] = gcf.size() < jsonBytes ? "gcf" : "json";
  return doc;
}

std::string written(const json::Value& doc, StructuredFormat format) {
  std::string out = convert(json::dump_compact(doc), format);
  if (out.empty()) throw Failure{"Cannot encode selected format", 1};
  return out;
}

// The output of a recognised command line, or a Failure.
std::string answer(int argc, const char* const* argv, std::string_view tool, std::string_view version,
                   RuntimeControlMembers members) {
  // Arguments stay bytes: a file name need not be UTF-8.
  std::vector<std::string> args(argv + 2, argv + argc);
  const bool capabilities = std::string_view(argv[1]) == "capabilities";
  std::string action = argv[1];
  if (!capabilities) {
    action.clear();
    if (!args.empty()) {
      action = args.front();
      args.erase(args.begin());
    }
  }
  StructuredFormat format = action == "encode" ? StructuredFormat::Gcf : StructuredFormat::Json;
  for (auto it = args.begin(); it != args.end(); ++it) {
    if (*it != "--format") continue;
    if (it + 1 == args.end()) throw Failure{kFormatMessage, 2};
    const auto chosen = automation::format_from_word(*(it + 1));
    if (!chosen) throw Failure{kFormatMessage, 2};
    format = *chosen;
    args.erase(it, it + 2);  // only the first pair
    break;
  }

  if (capabilities) {
    if (!args.empty()) throw Failure{"capabilities accepts only --format", 2};
    return written(capabilitiesDocument(tool, version, members), format);
  }
  if ((action != "encode" && action != "decode" && action != "stats") || args.size() != 1) {
    throw Failure{kUsage, 2};
  }
  const std::string input = readInput(args.front());
  std::string converted = convert(input, format);
  if (converted.empty()) throw Failure{kInvalidInput, 1};
  if (action != "stats") return converted;
  return written(statisticsDocument(input, converted, format), format);
}

}  // namespace

DataCommandResult runDataCommand(int argc, const char* const* argv, std::string_view toolName,
                                 std::string_view version, RuntimeControlMembers members) {
  if (argc < 2 || (std::string_view(argv[1]) != "data" && std::string_view(argv[1]) != "capabilities")) {
    return {};
  }
  // A reader that went away must give "Cannot write stdout", not end the process.
  std::signal(SIGPIPE, SIG_IGN);
  try {
    const std::string output = answer(argc, argv, toolName, version, members);
    if (!writeAll(STDOUT_FILENO, output) || (output.back() != '\n' && !writeAll(STDOUT_FILENO, "\n"))) {
      return writeDataCommandError("Cannot write stdout", 1);
    }
    return {true, 0};
  } catch (const Failure& failure) {
    return writeDataCommandError(failure.message, failure.status);
  }
}

DataCommandResult writeDataCommandError(std::string_view message, int status) {
  json::Value reply = json::Value::object();
  reply["message"] = json::valid_utf8(message);
  reply["schemaVersion"] = 1;
  reply["status"] = "error";
  writeAll(STDERR_FILENO, json::dump_compact(reply) + "\n");
  return {true, status};
}

std::span<const std::string_view> runtimeControlCommandNames() { return kRuntimeControlCommands; }

}  // namespace kolo::qtquick
