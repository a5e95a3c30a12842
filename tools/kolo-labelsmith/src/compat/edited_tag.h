// The leading tag as an edit document will leave it: the rich edits applied,
// chapter byte offsets moved by the change of tag size, and the new bytes
// read back. Reviews of a pending save run against this tag.
#pragma once

#include "id3/id3_tag.h"

#include "json/json.h"

namespace kolo::compat {

lib::Result<lib::Id3Tag> edited_tag(const lib::Id3Tag& original, const json::Value& edits);

}  // namespace kolo::compat
