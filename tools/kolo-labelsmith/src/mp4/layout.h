// Where the item list sits in an MP4 file: moov, udta, meta and ilst, each
// present or not, with the exact header form of each box.
#pragma once

#include "mp4/atoms.h"

#include <optional>

namespace kolo::ilst {

struct BoxRef {
  uint64_t start = 0;
  uint64_t payload = 0;  // after the header (and after a full box's version word for meta)
  uint64_t end = 0;
  uint32_t header = 8;   // 8, or 16 for a 64-bit size
  bool to_end = false;   // stored size 0
};

struct ItemListPath {
  uint64_t file_size = 0;
  std::optional<BoxRef> moov, udta, meta, ilst;
  bool fragmented = false;  // a top-level moof exists
};

Result<ItemListPath> locate_item_list(const media::CallerStream& stream);

}  // namespace kolo::ilst
