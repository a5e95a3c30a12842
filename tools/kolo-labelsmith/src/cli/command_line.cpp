#include "cli/command_line.h"

#include "compat/compat_review.h"
#include "id3/id3_tag.h"
#include "id3v1/id3v1_plan.h"
#include "input/input_file.h"
#include "legacy/legacy_plan.h"
#include "legacy/legacy_review.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace kolo::cli {
namespace {

using json::Value;

constexpr std::string_view kUsage =
    "Usage: kolo-labelsmith inspect <file.mp3>\n"
    "       kolo-labelsmith compatibility <file.mp3> <plan.json>\n"
    "       kolo-labelsmith id3v1 <file.mp3> [plan.json]\n"
    "       kolo-labelsmith legacy <file.mp3> [plan.json]\n"
    "Plans accept JSON/GCF; --format json|gcf|auto selects report output.\n"
    "Reviews are read-only; exit 2 means unresolved choices.";

constexpr uint64_t kCompatibilityPlanLimit = 33554432;
constexpr uint64_t kLegacyPlanLimit = 33554432;
constexpr uint64_t kId3v1PlanLimit = 524288;

// A failure that ends the command with its message on standard error.
struct Failure {
  std::string message;
};

template <class T>
T value_or_fail(media::Result<T> result) {
  if (!result) throw Failure{result.error()};
  return std::move(*result);
}

enum class Command { Inspect, Compatibility, Id3v1, Legacy };

struct Request {
  Command command;
  std::string media;
  std::optional<std::string> plan;
  automation::StructuredFormat format = automation::StructuredFormat::Json;
};

Request parse_arguments(std::span<const std::string_view> arguments) {
  std::vector<std::string_view> words(arguments.begin(), arguments.end());
  Request request{};
  for (size_t i = 0; i < words.size(); ++i) {
    if (words[i] != "--format") continue;
    const auto format = i + 1 < words.size() ? automation::format_from_word(words[i + 1]) : std::nullopt;
    if (!format) throw Failure{"--format requires json, gcf or auto"};
    request.format = *format;
    words.erase(words.begin() + static_cast<long>(i), words.begin() + static_cast<long>(i) + 2);
    break;
  }
  if (words.size() < 2) throw Failure{std::string(kUsage)};
  const std::string_view command = words[0];
  size_t most = 3;
  if (command == "inspect") {
    request.command = Command::Inspect;
    most = 2;
  } else if (command == "compatibility") {
    request.command = Command::Compatibility;
    if (words.size() < 3) throw Failure{std::string(kUsage)};
  } else if (command == "id3v1") {
    request.command = Command::Id3v1;
  } else if (command == "legacy") {
    request.command = Command::Legacy;
  } else {
    throw Failure{std::string(kUsage)};
  }
  if (words.size() > most) throw Failure{std::string(kUsage)};
  request.media = std::string(words[1]);
  if (words.size() == 3) request.plan = std::string(words[2]);
  return request;
}

// The leading tag: the header's declared size, fewer bytes if the file ends first.
std::vector<uint8_t> read_leading_tag(const input::RegularFile& file, bool legacy) {
  std::vector<uint8_t> bytes = value_or_fail(file.read(0, 10));
  const uint32_t size = value_or_fail(legacy ? legacy::parse_header(bytes) : lib::parse_id3_header(bytes));
  if (size > bytes.size()) {
    const std::vector<uint8_t> rest = value_or_fail(file.read(bytes.size(), size - bytes.size()));
    bytes.insert(bytes.end(), rest.begin(), rest.end());
  }
  return bytes;
}

std::vector<uint8_t> read_trailer(const input::RegularFile& file) {
  return value_or_fail(file.read(file.size() > 128 ? file.size() - 128 : 0, 128));
}

Value read_plan(const std::string& path, Command command) {
  const uint64_t limit = command == Command::Id3v1    ? kId3v1PlanLimit
                         : command == Command::Legacy ? kLegacyPlanLimit
                                                      : kCompatibilityPlanLimit;
  const std::string bytes = value_or_fail(input::read_stream(path, limit + 1));
  if (bytes.size() > limit) {
    throw Failure{command == Command::Id3v1    ? "ID3v1 plan exceeds 512 KiB"
                  : command == Command::Legacy ? "Legacy plan exceeds 32 MiB"
                                               : "Compatibility plan exceeds 32 MiB"};
  }
  auto plan = automation::read_structured(bytes, automation::kStructuredByteLimit);
  if (!plan) throw Failure{plan.error};
  if (!plan.value->is_object()) {
    throw Failure{command == Command::Compatibility ? "Plan must be a JSON object" : "Plan must be an object"};
  }
  return std::move(*plan.value);
}

Value basic_fields(const lib::Id3Tag& tag) {
  Value fields = Value::object();
  for (const auto& [name, text] : tag.fields) fields[name] = text;
  return fields;
}

int exit_code(Command command, const Value& report) {
  if (command == Command::Inspect) return kExitDone;
  const auto ready = report.find("ready");
  const bool absent = ready == report.end();
  const bool is_true = !absent && *ready == true;
  if (command == Command::Compatibility) return is_true ? kExitDone : kExitUnresolved;
  return absent || is_true ? kExitDone : kExitUnresolved;
}

int run_request(const Request& request, std::FILE* out) {
  const input::RegularFile media = value_or_fail(input::RegularFile::open(request.media));
  std::vector<uint8_t> bytes = request.command == Command::Id3v1
                                   ? read_trailer(media)
                                   : read_leading_tag(media, request.command == Command::Legacy);
  std::optional<lib::Id3Tag> tag;
  if (request.command == Command::Inspect || request.command == Command::Compatibility) {
    tag = value_or_fail(lib::parse_id3_tag(bytes));
  }
  const std::optional<Value> plan =
      request.plan ? std::optional<Value>(read_plan(*request.plan, request.command)) : std::nullopt;
  Value report;
  switch (request.command) {
    case Command::Inspect:
      report = basic_fields(*tag);
      break;
    case Command::Compatibility:
      report = value_or_fail(compat::review_plan(*tag, *plan)).report;
      break;
    case Command::Legacy:
      report = plan ? value_or_fail(legacy::apply_plan(bytes, *plan)).report : value_or_fail(legacy::review(bytes));
      break;
    case Command::Id3v1:
      report = plan ? value_or_fail(id3v1::apply_plan(bytes, *plan)).report : value_or_fail(id3v1::review(bytes));
      break;
  }
  if (auto failed = print_report(report, request.format, out)) throw Failure{*failed};
  return exit_code(request.command, report);
}

}  // namespace

std::optional<std::string> print_report(const Value& report, automation::StructuredFormat format, std::FILE* out) {
  auto text = automation::write_structured(report, format);
  if (!text) return text.error;
  text.value->push_back('\n');
  if (std::fwrite(text.value->data(), 1, text.value->size(), out) != text.value->size() || std::fflush(out) != 0) {
    return std::string("Cannot write stdout: ") + std::strerror(errno);
  }
  return std::nullopt;
}

int run(std::span<const std::string_view> arguments, const automation::Streams& streams) {
  if (auto handled = automation::run_command(arguments, "KoloLabelsmith", "0.20.0", streams)) return *handled;
  try {
    return run_request(parse_arguments(arguments), streams.out);
  } catch (const Failure& failure) {
    const std::string line = "Kolo Labelsmith: " + failure.message + "\n";
    std::fwrite(line.data(), 1, line.size(), streams.err);
    return kExitFailed;
  }
}

}  // namespace kolo::cli
