// What MP4 items mean to the tag library: the item of each neutral field,
// when an item may be rewritten, custom names, and the MP4 report.
#pragma once

#include "json/json.h"
#include "mp4/atoms.h"

#include <optional>
#include <string_view>

namespace kolo::ilst {

struct Mp4FieldRow {
  std::string_view field;
  std::string_view item;  // four-character code, "----:com.apple.iTunes:NAME", or empty
  bool multi;
};

extern const std::array<Mp4FieldRow, 22> kMp4Fields;

inline constexpr std::string_view kItunesMean = "com.apple.iTunes";

std::optional<Mp4Ident> field_ident(const Mp4FieldRow& row);
const Mp4FieldRow* find_mp4_field(std::string_view field);
bool is_known_ident(const Mp4Ident& ident);

bool field_editable(const ItemList& items, const Mp4FieldRow& row);
Result<std::vector<std::string>> atom_texts(const Mp4Item& item);
Result<Mp4Ident> parse_custom_ident(std::string_view name);
std::string type_name(const Mp4Value& value);
std::string mime_text(const Picture& picture);

// The decimal number and total carried by a trkn or disk value.
std::string number_text(const Mp4Item& item);

Result<json::Value> report(const ItemList& items);

}  // namespace kolo::ilst
