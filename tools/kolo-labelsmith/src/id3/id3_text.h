// ID3 text in its four encodings: decoding, the trimming decoder, the encoder
// of new frames and the descriptor/text split of comment and lyric payloads.
#pragma once

#include "stream/result.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kolo::lib {

using media::fail;
using media::Failure;
using media::Result;
using media::Status;

using Bytes = std::span<const uint8_t>;

// Encoding bytes: 0 Latin-1, 1 UTF-16 with a byte order mark, 2 UTF-16
// big-endian without one, 3 UTF-8.
// The text as UTF-8 with every trailing U+0000 removed, or a failure text.
Result<std::string> decode_id3_text(Bytes bytes, uint8_t encoding);

// decode_id3_text, then Unicode white space trimmed at both ends.
Result<std::string> decode_id3_value(Bytes bytes, uint8_t encoding);

// Payload bytes with the encoding byte first and no terminator: UTF-8 for
// version 4, UTF-16 little-endian with FF FE for any other version.
std::vector<uint8_t> encode_id3_text(std::string_view text, unsigned version);

// A COMM or USLT payload split after its encoding and language bytes; both
// parts are still encoded and point into the payload.
struct CommentParts {
  Bytes descriptor;
  Bytes text;
};
Result<CommentParts> parse_comment(Bytes payload);

// 2 for the UTF-16 encodings, 1 otherwise: the width of a text terminator.
inline size_t terminator_width(uint8_t encoding) { return encoding == 1 || encoding == 2 ? 2 : 1; }

// True when the bytes start with FF FE or FE FF.
inline bool has_byte_order_mark(Bytes bytes) {
  return bytes.size() >= 2 &&
         ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF));
}

}  // namespace kolo::lib
