// Frames that mix text in the frame's own encoding with fields of fixed form
// (languages, dates, binary data, Latin-1 texts): their texts are written
// again in a target encoding and every other field is copied byte for byte.
#pragma once

#include "compat/text_values.h"

namespace kolo::compat {

// True for APIC, COMM, USLT, USER, WXXX, GEOB, SYLT, OWNE and COMR.
bool is_structured_frame(std::string_view id);

// The frame's body with its texts in the target encoding; the identifier is kept.
Result<std::vector<uint8_t>> reencode_structured(const lib::Id3Frame& frame, uint8_t target_encoding);

}  // namespace kolo::compat
