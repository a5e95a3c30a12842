// Bytes of one local control exchange, without Qt: which message the bytes
// received so far hold, the command text as JSON (GCF converted), and the
// reply payload of a framed request.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kolo::local_control {

enum class ReadState { Incomplete, Refused, Complete };

struct MessageRead {
  ReadState state = ReadState::Incomplete;
  // For Refused: the error message, sent as a plain line.
  std::string_view refusal;
  bool framed = false;
  // For Complete: the plain line without white space at its ends, or the frame body.
  std::string_view body;
};

MessageRead readMessage(std::span<const uint8_t> buffer, uint64_t limit);

// The body as JSON text: GCF (after leading white space) converted, anything
// else unchanged. Empty when GCF does not convert or converts to more than
// `limit` bytes.
std::optional<std::string> commandJsonText(std::string_view body, uint64_t limit);

enum class ReplyFormat { Json = 0, Gcf = 1, Auto = 2 };

// The compact JSON reply in the chosen format, or the 500 error reply when it
// cannot be converted.
std::string replyPayload(std::string_view compactJson, ReplyFormat format);

// "KOLO-DATA <n>\n" and the payload, without a line feed after it.
std::string framedReply(std::string_view payload);

}  // namespace kolo::local_control
