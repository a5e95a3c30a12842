// Field, value-list and custom edits of a rich edit: which fields and user
// text fields an edit object changes, which source frames they replace and
// the frames written for them.
#pragma once

#include "rich/rich_view.h"

#include "json/json.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kolo::rich {

struct FieldEdit {
  const FieldRow* row;
  std::vector<std::string> values;  // empty: the field is removed
};

struct CustomEdit {
  std::string name;
  std::vector<std::string> values;  // empty: the field is removed
};

// The row of the field table with exactly that name, or null.
const FieldRow* find_field(std::string_view name);

// The TXXX description or frame ID that names the row in messages.
std::string_view field_target(const FieldRow& row);

// Plain field members, then `__values`, against the rich view of the same tag;
// members equal to what the tag holds record nothing.
lib::Result<std::vector<FieldEdit>> collect_field_edits(const json::Value& edits, const json::Value& view);

// The `__custom` member against the tag's TXXX frames.
lib::Result<std::vector<CustomEdit>> collect_custom_edits(const lib::Id3Tag& tag, const json::Value& edits);

// Refuses a field edit whose frames carry flags.
lib::Status check_unflagged(const lib::Id3Tag& tag, const std::vector<FieldEdit>& edits);

// True when a rebuilt tag drops the frame for an edit of the row: every frame
// of the field, except COMM frames whose description is not blank.
lib::Result<bool> replaced_by_field(const FieldRow& row, const lib::Id3Frame& frame);

// Appends the one frame that carries the values of the row (joined by NUL).
void append_field_frame(std::vector<uint8_t>& body, const FieldRow& row, const std::vector<std::string>& values,
                        unsigned version);

// Appends a TXXX frame with that description and the values joined by NUL.
void append_user_text_frame(std::vector<uint8_t>& body, std::string_view description,
                            const std::vector<std::string>& values, unsigned version);

}  // namespace kolo::rich
