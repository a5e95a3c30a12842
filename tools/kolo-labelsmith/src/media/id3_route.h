// Reading and writing the tags of files whose primary tag is ID3v2 (MPEG,
// ADTS AAC, WAV, AIFF) through the audio tag reader.
#pragma once

#include "media/generic_tag.h"
#include "stream/caller_stream.h"

namespace kolo::media {

// Every tag of the file in file order: ID3v2 first, then ID3v1 or RIFF INFO.
Result<std::vector<GenericTag>> read_id3_route_tags(const CallerStream& stream, FileKind kind);
// Writes the primary ID3v2 tag: frames of the keys whose values changed
// between `before` and `after` are replaced, every other frame is kept.
Status write_id3_route_tag(const CallerStream& stream, FileKind kind, const GenericTag& before,
                           const GenericTag& after);

}  // namespace kolo::media
