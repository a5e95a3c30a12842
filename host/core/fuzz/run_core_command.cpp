// Commands on a small event: every reply is one JSON object with a known
// status code, whatever the names and parameters. Input: lines; "+name"
// starts a command, "key=value" adds a parameter to it.
#include "dispatch/dispatcher.h"
#include "history/operator_history.h"
#include "json/json.h"
#include "native/utf8.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void check(const kolo::core::OperationResult& result) {
  const int code = result.statusCode;
  if (code != 200 && code != 400 && code != 404 && code != 500) std::abort();
  if (result.json.empty() || result.json.front() != '{' || result.json.back() != '}') std::abort();
  if (kolo::native::utf8_valid(result.json) && !kolo::json::read_document(result.json)) std::abort();
}

void run(kolo::core::OperationRequest& request, kolo::core::EventState& state,
         kolo::core::OperatorHistory& history) {
  // The probe writes files and the folder scans walk the disk; they have
  // tests of their own.
  const std::string& name = request.operation;
  if (name != "performance_probe" && name != "scan_folder" && name != "replace_library_from_folder") {
    check(kolo::core::runCoreCommand(request, state, &history));
  }
  request = {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kolo::core::EventState state;
  for (const char* path : {"/m/a.mp3", "/m/b.cdg", "/m/c.zip"}) {
    kolo::core::SongRecord song;
    song.path = path;
    state.upsertSong(song);
  }
  kolo::core::OperatorHistory history;
  kolo::core::OperationRequest request;
  bool pending = false;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  int commands = 0;
  while (!input.empty() && commands < 32) {
    const size_t end = input.find('\n');
    const std::string_view line = input.substr(0, end);
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    if (!line.empty() && line.front() == '+') {
      if (pending) run(request, state, history), ++commands;
      request.operation = std::string(line.substr(1));
      pending = true;
    } else {
      const size_t eq = line.find('=');
      request.parameters[std::string(line.substr(0, eq))] =
          eq == std::string_view::npos ? std::string() : std::string(line.substr(eq + 1));
    }
  }
  if (pending) run(request, state, history);
  return 0;
}
