// JSON commands through the flat interface: a per-thread parameter batch, the
// command run under the handle's lock, and the per-thread reply.
#include "api/core_handle.h"
#include "dispatch/dispatcher.h"
#include "rejection/admission.h"

#include <cstring>

using namespace kolo::core;
using namespace kolo::core::api;

namespace {

constexpr const char* kInvalidCore = "Invalid Kolo core";
constexpr const char* kInvalidCoreReply = "{\"status\":\"error\",\"message\":\"Invalid Kolo core\"}";
constexpr const char* kBatchRejected = "API parameter batch rejected; clear parameters before retry";
constexpr const char* kNameTooLarge = "API operation name is too large";

void replaceReply(OperationResult& reply, std::string message) {
  reply = OperationResult();
  reply.statusCode = 400;
  reply.status = "error";
  reply.json = errorReplyJson(message);
  reply.message = std::move(message);
}

bool isLibraryReplacement(std::string_view name) {
  return name == "add_song" || name == "scan_folder" || name == "replace_library_from_folder";
}

}  // namespace

extern "C" {

void kolo_core_set_parameter(kolo_core* core, const char* name, const char* value) {
  if (name == nullptr || name[0] == '\0') return;
  guardedVoid(core, [&](kolo_core& c) {
    CoreRejectionCollector& rejections = threadBatchRejections(c);
    const auto admittedName = admitParameterText(name, kNameLimit, rejections);
    const auto admittedValue = admitParameterText(value, kValueLimit, rejections);
    if (!admittedName) {
      c.lastError = "API parameter key is too large";
    } else if (admittedValue) {
      threadBatch(c)[std::string(*admittedName)] = std::string(*admittedValue);
    } else {
      c.lastError = "API parameter value is too large";
    }
  });
}

void kolo_core_clear_parameters(kolo_core* core) {
  guardedVoid(core, [](kolo_core& c) {
    threadBatch(c).clear();
    threadBatchRejections(c) = CoreRejectionCollector();
  });
}

int kolo_core_execute(kolo_core* core, const char* operation) {
  if (operation == nullptr || operation[0] == '\0') return 0;
  return guarded(core, 0, [&](kolo_core& c) {
    const std::string_view name(operation, strnlen(operation, kNameLimit + 1));
    OperationResult& reply = threadReply(c);
    CoreRejectionCollector& rejections = threadBatchRejections(c);
    if (rejections.rejected != 0) {
      c.lastError = kBatchRejected;
      const std::string report = coreRejectionReportJson(rejections);
      replaceReply(reply, c.lastError);
      attachPrimitiveDiagnostics(reply, report);
      reply.rejections = rejections;
      return 0;
    }
    if (name.size() > kNameLimit) {
      c.lastError = kNameTooLarge;
      replaceReply(reply, c.lastError);
      return 0;
    }
    const OperationRequest request{std::string(name), threadBatch(c)};
    reply = runCoreCommand(request, c.state, c.history.get());
    const bool ok = reply.status == "ok";
    if (ok && isLibraryReplacement(name)) noteLibraryReplaced(c);
    c.lastError = ok ? std::string() : reply.message;
    return ok ? 1 : 0;
  });
}

int kolo_core_last_status(kolo_core* core) {
  if (core == nullptr) return 500;
  return guarded(core, 500, [](kolo_core& c) { return static_cast<int>(threadReply(c).statusCode); });
}

const char* kolo_core_last_message(kolo_core* core) {
  if (core == nullptr) return kInvalidCore;
  return guarded(core, "", [](kolo_core& c) { return threadText(threadReply(c).message); });
}

const char* kolo_core_last_reply(kolo_core* core) {
  if (core == nullptr) return kInvalidCoreReply;
  return guarded(core, "", [](kolo_core& c) { return threadText(threadReply(c).json); });
}

}  // extern "C"
