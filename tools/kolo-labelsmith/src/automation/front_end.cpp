#include "automation/front_end.h"

#include "automation/structured.h"
#include "input/input_file.h"
#include "native/utf8.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace kolo::automation {
namespace {

using json::Value;

constexpr std::string_view kUsage = "Usage: data encode|decode|stats FILE|- [--format json|gcf|auto]";
constexpr std::string_view kFormatMessage = "--format requires json, gcf or auto";

struct Failure {
  std::string message;
};

Value capabilities(std::string_view tool, std::string_view version) {
  Value commands = Value::array({"capabilities", "data encode", "data decode", "data stats"});
  if (tool == "kolo-indexer") {
    for (auto c : {"build", "watch", "search", "bench"}) commands.push_back(c);
  } else {
    for (auto c : {"inspect", "compatibility", "id3v1", "legacy"}) commands.push_back(c);
  }
  Value report = Value::object();
  report["schemaVersion"] = 1u;
  report["tool"] = std::string(tool);
  report["version"] = std::string(version);
  report["formats"] = Value::array({"json", "gcf", "auto"});
  report["commands"] = std::move(commands);
  report["maximumBytes"] = kStructuredByteLimit;
  report["dataCommandsReadOnly"] = true;
  report["mediaCommandsReadOnly"] = true;
  return report;
}

// At most one byte more than the limit, so oversize input is noticed unread.
std::string read_input(std::string_view path, std::FILE* in) {
  const uint64_t count = kStructuredByteLimit + 1;
  auto bytes = path == "-" ? input::read_descriptor(fileno(in), "stdin", count)
                           : input::read_stream(std::string(path), count);
  if (!bytes) throw Failure{bytes.error()};
  return std::move(*bytes);
}

std::string written(const Value& value, StructuredFormat format) {
  auto out = write_structured(value, format);
  if (!out) throw Failure{std::move(out.error)};
  return std::move(*out.value);
}

std::string run(std::vector<std::string_view> args, std::string_view tool, std::string_view version,
                const Streams& streams) {
  const bool data = args.front() == "data";
  args.erase(args.begin());
  std::string_view subcommand;
  if (data) {
    if (args.empty() || !native::utf8_valid(args.front())) throw Failure{std::string(kUsage)};
    subcommand = args.front();
    args.erase(args.begin());
  }
  StructuredFormat format = subcommand == "encode" ? StructuredFormat::Gcf : StructuredFormat::Json;
  for (auto it = args.begin(); it != args.end(); ++it) {
    if (*it != "--format") continue;
    const auto chosen = it + 1 == args.end() ? std::nullopt : format_from_word(*(it + 1));
    if (!chosen) throw Failure{std::string(kFormatMessage)};
    format = *chosen;
    args.erase(it, it + 2);
    break;
  }
  if (!data) {
    if (!args.empty()) throw Failure{"capabilities accepts only --format"};
    return written(capabilities(tool, version), format);
  }
  if (args.size() != 1 ||
      (subcommand != "encode" && subcommand != "decode" && subcommand != "stats")) {
    throw Failure{std::string(kUsage)};
  }
  const std::string bytes = read_input(args.front(), streams.in);
  auto document = read_structured(bytes, kStructuredByteLimit);
  if (!document) throw Failure{std::move(document.error)};
  if (subcommand != "stats") return written(*document.value, format);

  const size_t json_bytes = written(*document.value, StructuredFormat::Json).size();
  const size_t gcf_bytes = written(*document.value, StructuredFormat::Gcf).size();
  Value report = Value::object();
  report["schemaVersion"] = 1u;
  report["jsonBytes"] = json_bytes;
  report["gcfBytes"] = gcf_bytes;
  report["selected"] = gcf_bytes < json_bytes ? "gcf" : "json";
  return written(report, format);
}

void print(std::FILE* stream, std::string text) {
  if (text.empty() || text.back() != '\n') text += '\n';
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), stream) != text.size() || std::fflush(stream) != 0) {
    throw Failure{std::string("Cannot write stdout: ") + std::strerror(errno)};
  }
}

}  // namespace

std::optional<int> run_command(std::span<const std::string_view> arguments, std::string_view tool_name,
                               std::string_view tool_version, const Streams& streams) {
  if (arguments.empty() || (arguments.front() != "data" && arguments.front() != "capabilities")) {
    return std::nullopt;
  }
  try {
    print(streams.out, run({arguments.begin(), arguments.end()}, tool_name, tool_version, streams));
    return 0;
  } catch (const Failure& failure) {
    Value report = Value::object();
    report["schemaVersion"] = 1u;
    report["status"] = "error";
    report["message"] = failure.message;
    // Messages may quote input; never let a stray byte stop the report.
    std::string line = report.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), streams.err);
    std::fflush(streams.err);
    return 1;
  }
}

std::optional<int> run_command(int argc, const char* const* argv, std::string_view tool_name,
                               std::string_view tool_version) {
  std::vector<std::string_view> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  return run_command(arguments, tool_name, tool_version);
}

}  // namespace kolo::automation
