// Writes an item list into an MP4 file in place of the old one: the boxes
// around it and the chunk offsets of the tracks follow the change of size.
#pragma once

#include "mp4/atoms.h"

namespace kolo::ilst {

// The ilst box for `items`, every item written as it stands (equal
// identifiers are not joined, so a read-back gives the same list).
Bytes render_item_list(const ItemList& items);
Status write_item_list(const media::CallerStream& stream, const ItemList& items);

}  // namespace kolo::ilst
