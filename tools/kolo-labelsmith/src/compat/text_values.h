// Values of ID3 text payloads: one value with a byte order mark carried over
// from a reference, the terminator-separated value lists, text encoded again
// for a target encoding, and frames and tags written back as bytes.
#pragma once

#include "id3/id3_tag.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kolo::compat {

using lib::Bytes;
using lib::Result;

inline constexpr size_t kMaxTextValues = 65537;

// Decodes one value; with encoding 1 a value without its own byte order mark
// takes the mark that starts `reference`.
Result<std::string> decode_text_value(Bytes bytes, uint8_t encoding, Bytes reference);

// Splits a payload (after its encoding byte) at terminators; a terminator at
// the very end adds no empty value and an empty payload is one empty value.
Result<std::vector<std::string>> split_text_values(Bytes payload, uint8_t encoding);

// As split_text_values, with the byte order mark of `reference` put in front
// of a UTF-16 payload that has none.
Result<std::vector<std::string>> decode_text_values(Bytes payload, uint8_t encoding, Bytes reference);

// Encoding bytes 0 (Latin-1), 1 (UTF-16, always FF FE little-endian) and 3
// (UTF-8); encoding 2 is read but never written.
Result<std::vector<uint8_t>> encode_text(std::string_view text, uint8_t encoding);

// encode_text followed by the encoding's terminator.
Result<std::vector<uint8_t>> encode_terminated_text(std::string_view text, uint8_t encoding);

// The encoding byte and the values joined by U+0000, without a terminator.
Result<std::vector<uint8_t>> text_frame_body(uint8_t encoding, std::string_view text);

// One frame: identifier, size (syncsafe for version 4, else big-endian), flags, body.
std::vector<uint8_t> frame_bytes(std::string_view id, Bytes body, uint16_t flags, uint8_t version);

// A tag header without extended header, padding or footer around the frames.
Result<std::vector<uint8_t>> wrap_tag(uint8_t version, Bytes frames);

// The index and whole text of the one frame with this identifier; nothing
// when there is none, several, or it does not decode.
std::optional<std::pair<size_t, std::string>> find_single_text(const std::vector<lib::Id3Frame>& frames,
                                                                std::string_view id);

// True when the identifier is one of the white-space separated words of the list.
bool in_frame_list(std::string_view list, std::string_view id);

}  // namespace kolo::compat
