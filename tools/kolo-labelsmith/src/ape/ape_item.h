// APEv2 items and their vocabulary: field keys, reserved keys, picture items,
// custom records and the values shown in reports.
#pragma once

#include "media/value_rules.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kolo::ape {

using media::Json;
using media::Result;
using media::Status;

enum class ValueKind : uint8_t { Text = 0, Binary = 1, Locator = 2 };

struct ApeItem {
  std::string key;    // as stored
  ValueKind kind = ValueKind::Text;
  std::string value;  // UTF-8 text for text and locator items, raw bytes for binary
  bool read_only = false;

  bool operator==(const ApeItem&) const = default;
};

struct ApeTag {
  std::vector<ApeItem> items;  // tag order
  bool read_only = false;

  bool operator==(const ApeTag&) const = default;
};

struct FieldKey {
  std::string_view field;
  std::string_view key;
  bool multi;
};

// The 22 neutral fields in report order with their item keys.
std::span<const FieldKey> field_keys();
std::string_view field_key(std::string_view field);
// The 21 picture item keys; the position is the picture type.
std::span<const std::string_view> picture_keys();
// The item key names the system knows, in their listed order.
std::span<const std::string_view> known_item_keys();
std::span<const std::string_view> forbidden_keys();

// Same length and equal after ASCII upper-case letters are lowered.
bool keys_equal(std::string_view a, std::string_view b);
bool is_reserved_key(std::string_view key);
// The position of a picture key, or nullopt.
std::optional<uint8_t> picture_type_of(std::string_view key);

struct ApePictureItem {
  std::string key;
  std::string raw;
  uint8_t picture_type = 0;
  Json record;
  bool read_only = false;
};

std::optional<ApePictureItem> read_picture_item(const ApeItem& item);
Json picture_records(std::span<const ApeItem> items);
Json custom_records(std::span<const ApeItem> items, bool tag_read_only, size_t max_count);
Json raw_records(std::span<const ApeItem> items, size_t max_count);

// Every value of a text or locator item (split at NUL); none for binary.
std::vector<std::string> split_values(const ApeItem& item);
// The values shown in reports: the first 64, each cut to 4096 characters.
std::vector<std::string> item_values(const ApeItem& item);

// A new item that is not read only, refused for keys the format forbids.
Result<ApeItem> create_item(std::string key, ValueKind kind, std::string value);
Status check_item_key(std::string_view key);

}  // namespace kolo::ape
