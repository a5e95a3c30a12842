// The text chunks of an AIFF file (NAME, AUTH, "(c) ", ANNO) as a tag.
#pragma once

#include "media/generic_tag.h"
#include "stream/caller_stream.h"

#include <optional>

namespace kolo::media {

// None when the file holds no text chunk.
Result<std::optional<GenericTag>> read_aiff_text(const CallerStream& stream);

}  // namespace kolo::media
