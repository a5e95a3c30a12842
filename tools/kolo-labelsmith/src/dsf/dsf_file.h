// DSF files: the three fixed chunks, the trailing ID3v2 tag they point at, and
// the report of that tag.
#pragma once

#include "media/value_rules.h"
#include "stream/caller_stream.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kolo::dsf {

using media::Json;
using media::Result;

struct DsfChunks {
  std::vector<uint8_t> metadata;  // from the metadata pointer to the end
  std::vector<std::string> warnings;
  uint64_t physical_size = 0;
  uint64_t metadata_offset = 0;  // the pointer, or where a new tag would go
  uint64_t tag_length = 0;
  bool read_only = false;
};

Result<DsfChunks> read_chunks(const media::CallerStream& stream);
Result<Json> inspect(const DsfChunks& chunks);
Result<Json> edit(const media::CallerStream& stream, const Json* edits);

}  // namespace kolo::dsf
