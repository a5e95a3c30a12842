// Private archive frames: a PRIV frame holding another frame's complete bytes
// and the version they were written for, so that a later conversion back to
// that version restores the frame byte for byte.
#pragma once

#include "compat/text_values.h"

namespace kolo::compat {

// The owner identifier, its terminating zero byte and the marker.
inline constexpr std::string_view kArchiveSignature = std::string_view("org.kolo.sonmill.id3.original\0KSM1", 34);

// The PRIV frame for `target_version` archiving `frame`; an archive frame is
// written again as it is, never nested.
std::vector<uint8_t> archive_frame(const lib::Id3Frame& frame, uint8_t archived_version, uint8_t target_version);

// The frame an archive frame holds, when it was archived from a tag of
// `target_version` and reads back as exactly one frame.
std::optional<lib::Id3Frame> restore_archived_frame(const lib::Id3Frame& frame, uint8_t target_version);

}  // namespace kolo::compat
