// Values of ID3 text payloads: one value with a byte order mark carried over
// from a reference, and the terminator-separated value lists.
#pragma once

#include "id3/id3_text.h"

#include <string>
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

}  // namespace kolo::compat
