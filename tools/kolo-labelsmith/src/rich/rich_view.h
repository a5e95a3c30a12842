// The rich view: the JSON description of a leading ID3 tag that the workbench
// edits from (fields, value lists, pictures, user text, raw frames, lyric and
// chapter inspections, and warnings about what is preserved and why).
#pragma once

#include "id3/id3_tag.h"

#include "json/json.h"

#include <array>
#include <string_view>

namespace kolo::rich {

struct FieldRow {
  std::string_view name;
  std::string_view frame;        // also the field's identifier in warnings
  std::string_view description;  // TXXX description for the two user-text rows
  bool multi_value_candidate;
};

// The 22 neutral fields in their fixed order.
extern const std::array<FieldRow, 22> kFieldTable;

// True when the frame belongs to that row of the field table.
bool frame_matches_field(const FieldRow& row, const lib::Id3Frame& frame);

// The rich view of a parsed tag; it does not fail on any parsed tag.
json::Value inspect(const lib::Id3Tag& tag);

// The multi-value test of one candidate over the unshortened value arrays.
bool is_multi_writable(const FieldRow& row, const lib::Id3Tag& tag, const json::Value& multiple);

}  // namespace kolo::rich
