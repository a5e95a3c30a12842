// The DSDIFF report and editing: the ID3 chunk, the native text policy, moved
// sound data and the DST index, written and read back.
#pragma once

#include "dff/dff_native.h"

namespace kolo::dff {

struct DffShift {
  uint64_t position = 0;
  uint64_t old_length = 0;
  uint64_t new_length = 0;
  bool operator==(const DffShift&) const = default;
};

Result<Json> inspect(const DffLayout& layout);
Result<Json> edit(const media::CallerStream& stream, const Json* edits);

bool native_differs(const Json& report, const Json& native_text);
bool has_multiple_title_artist(const Json& view);
bool has_other_fields(const Json& view);
bool sound_data_moves(const std::vector<DffChunk>& sound, const std::vector<DffShift>& shifts);
Result<uint64_t> relocate_position(const std::vector<DffShift>& shifts, uint64_t position);
Result<DffRewrite> build_id3_rewrite(const media::CallerStream& stream, const DffLayout& layout,
                                     std::span<const uint8_t> tag);

}  // namespace kolo::dff
