#include "local_control_wire.h"

#include "automation/structured.h"
#include "media_operations/local_control.h"

namespace kolo::local_control {
namespace {

constexpr std::string_view kEncodeFailure =
    R"({"status":"error","message":"Cannot encode structured response","statusCode":500})";

MessageRead refused(std::string_view message) { return {ReadState::Refused, message, false, {}}; }

bool asciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Empty when the converter refuses the input.
std::string convert(std::string_view input, ReplyFormat format) {
  return kolo::automation::convert_structured(
             input, static_cast<kolo::automation::StructuredFormat>(static_cast<uint32_t>(format)))
      .value_or(std::string());
}

}  // namespace

MessageRead readMessage(std::span<const uint8_t> buffer, uint64_t limit) {
  kolo_local_frame_result r{};
  if (!kolo_local_frame_parse(buffer.data(), buffer.size(), limit, &r)) return refused("Command too large");
  switch (r.status) {
    case KOLO_FRAME_WAIT:
      return {};
    case KOLO_FRAME_OVER_LIMIT:
      return refused("Command too large");
    case KOLO_FRAME_BAD_HEADER:
      return refused("Invalid structured frame length");
    case KOLO_FRAME_SURPLUS:
      return refused("One command per connection is required");
    default:
      break;
  }
  const std::string_view all(reinterpret_cast<const char*>(buffer.data()), buffer.size());
  return {ReadState::Complete, {}, r.framed != 0, all.substr(r.offset, r.length)};
}

std::optional<std::string> commandJsonText(std::string_view body, uint64_t limit) {
  std::string_view trimmed = body;
  while (!trimmed.empty() && asciiSpace(trimmed.front())) trimmed.remove_prefix(1);
  if (!trimmed.starts_with("GCF")) return std::string(body);
  std::string json = convert(body, ReplyFormat::Json);
  if (json.empty() || json.size() > limit) return std::nullopt;
  return json;
}

std::string replyPayload(std::string_view compactJson, ReplyFormat format) {
  std::string payload = convert(compactJson, format);
  return payload.empty() ? std::string(kEncodeFailure) : payload;
}

std::string framedReply(std::string_view payload) {
  return "KOLO-DATA " + std::to_string(payload.size()) + "\n" + std::string(payload);
}

}  // namespace kolo::local_control
