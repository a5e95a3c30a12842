#include "lrc/lrc_request.h"

#include "automation/structured.h"
#include "lrc/lrc.h"
#include "native/entry.h"

namespace kolo::lrc {
namespace {

constexpr uint64_t kRequestLimit = 2097152;

Value handle(const uint8_t* request, uint64_t length) {
  const auto span = request ? native::view(request, length) : std::nullopt;
  if (!span || length > kRequestLimit) return entry::failure_report("Invalid LRC request span");
  auto document = automation::read_structured(*span, kRequestLimit);
  if (!document) return entry::failure_report(document.error);
  const Value& doc = *document.value;
  if (!doc.is_object()) return entry::failure_report("LRC request must be an object");
  const auto action = doc.find("action");
  const bool named = action != doc.end() && action->is_string();
  try {
    if (named && *action == "parse" && doc.size() == 2) {
      const auto text = doc.find("text");
      if (text == doc.end() || !text->is_string()) return entry::failure_report("LRC text must be a string");
      return parse(text->get_ref<const std::string&>());
    }
    if (named && *action == "format" && doc.size() == 3) {
      Value reply = Value::object();
      reply["ok"] = true;
      reply["text"] = emit(doc);
      return reply;
    }
  } catch (const Refusal& refusal) {
    return entry::failure_report(refusal.what());
  }
  return entry::failure_report("Use only action/text for parse, or action/cues/metadata for format");
}

}  // namespace
}  // namespace kolo::lrc

extern "C" void kolo_lrc_request(const uint8_t* request, uint64_t request_length, TagResultCallback callback,
                                 void* host_data) {
  if (callback == nullptr) return;
  const auto report = kolo::entry::contained_report("LRC processing failed",
                                                    [&] { return kolo::lrc::handle(request, request_length); });
  kolo::entry::answer(callback, host_data, report);
}
