// Terminated ID3 text, TXXX user text frames and frame writing shared by the
// rich view, the rich edit, lyrics and provider lookup.
#pragma once

#include "id3/id3_tag.h"

#include <string>
#include <string_view>
#include <vector>

namespace kolo::rich {

using lib::Bytes;
using lib::Result;

struct TerminatedText {
  Bytes text;       // before the terminator
  Bytes remaining;  // after it
};

// Splits at the first all-zero unit (2 bytes for encodings 1 and 2, else 1).
Result<TerminatedText> read_terminated_text(Bytes bytes, uint8_t encoding);

struct UserText {
  std::string description;
  std::string value;  // the values joined by U+0000
};

// Reads a TXXX frame's payload; the caller has checked the frame ID.
Result<UserText> read_user_text(const lib::Id3Frame& frame);

// A joined value split at every U+0000; empty pieces, a final one included, are kept.
std::vector<std::string> split_nul(std::string_view joined);

// Appends one unflagged frame: ID, size (syncsafe for version 4, else
// big-endian), two zero flag bytes, content.
void write_frame(std::vector<uint8_t>& body, std::string_view id, Bytes content, unsigned version);

}  // namespace kolo::rich
