#include "rich/field_edits.h"

#include "media/edit_document.h"
#include "media/text.h"
#include "rich/new_frames.h"
#include "rich/user_text.h"
#include "text/unicode_text.h"

#include <algorithm>
#include <optional>

namespace kolo::rich {
namespace {

using json::Value;
using lib::fail;
using lib::Result;
using lib::Status;

constexpr size_t kMaxFieldBytes = 65536;
constexpr size_t kMaxCustomEdits = 128;

bool is_special_member(std::string_view name) {
  return name == "__values" || name == "__custom" || name == "__lyrics" || name == "__artwork" ||
         name == "__chapters" || name == "__chapterRepair";
}

const Value& view_member(const Value& view, const char* section, const std::string& name) {
  static const Value null_value;
  const auto it = view.find(section);
  if (it == view.end() || !it->is_object()) return null_value;
  const auto entry = it->find(name);
  return entry == it->end() ? null_value : *entry;
}

bool multi_writable(const Value& view, const std::string& name) {
  const auto it = view.find("multiWritableFields");
  return it != view.end() && it->is_array() && std::find(it->begin(), it->end(), Value(name)) != it->end();
}

std::string joined(const std::vector<std::string>& values) {
  std::string out;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out.push_back('\0');
    out += values[i];
  }
  return out;
}

Status plain_fields(const Value& edits, const Value& view, std::vector<FieldEdit>& out) {
  for (const auto& [name, value] : edits.items()) {
    if (is_special_member(name)) continue;
    const FieldRow* row = find_field(name);
    if (row == nullptr) return fail("Unknown metadata field: " + name);
    if (!value.is_string()) return fail("Metadata fields must be strings");
    const auto& text = value.get_ref<const std::string&>();
    if (text.size() > kMaxFieldBytes || text.find('\0') != std::string::npos) return fail("Invalid metadata text");
    const std::string_view trimmed = text::trim_white_space(text);
    const Value& current = view_member(view, "fields", name);
    if (current.is_string() && (current == text || current == trimmed)) continue;
    out.push_back({row, trimmed.empty() ? std::vector<std::string>{} : std::vector<std::string>{std::string(trimmed)}});
  }
  return {};
}

// A changed list replaces a plain edit of the same field, whatever the order
// of the members.
Status value_lists(const Value& edits, const Value& view, std::vector<FieldEdit>& out) {
  auto lists = media::object_member(edits, "__values", "__values must be an object");
  if (!lists) return lists.failure();
  if (*lists == nullptr) return {};
  for (const auto& [name, value] : (*lists)->items()) {
    auto values = media::parse_values(value);
    if (!values) return values.failure();
    const FieldRow* row = find_field(name);
    if (row == nullptr || !multi_writable(view, name)) {
      return fail(name + ": multiple-value editing unavailable for this tag");
    }
    if (json::exact_equal(view_member(view, "multiple", name), value)) continue;
    std::erase_if(out, [&](const FieldEdit& edit) { return edit.row == row; });
    out.push_back({row, std::move(*values)});
  }
  return {};
}

// The tag's user text frames, read once; null where a frame is flagged or unreadable.
std::vector<std::optional<UserText>> user_texts(const lib::Id3Tag& tag) {
  std::vector<std::optional<UserText>> out;
  for (const auto& frame : tag.frames) {
    if (frame.id != "TXXX") continue;
    auto user = frame.flagged() ? Result<UserText>(fail("")) : read_user_text(frame);
    out.push_back(user ? std::optional<UserText>(std::move(*user)) : std::nullopt);
  }
  return out;
}

}  // namespace

const FieldRow* find_field(std::string_view name) {
  const auto it = std::find_if(kFieldTable.begin(), kFieldTable.end(), [&](const FieldRow& row) { return row.name == name; });
  return it == kFieldTable.end() ? nullptr : &*it;
}

std::string_view field_target(const FieldRow& row) { return row.description.empty() ? row.frame : row.description; }

Result<std::vector<FieldEdit>> collect_field_edits(const Value& edits, const Value& view) {
  std::vector<FieldEdit> out;
  if (auto s = plain_fields(edits, view, out); !s) return s.failure();
  if (auto s = value_lists(edits, view, out); !s) return s.failure();
  return out;
}

Result<std::vector<CustomEdit>> collect_custom_edits(const lib::Id3Tag& tag, const Value& edits) {
  auto custom = media::object_member(edits, "__custom", "__custom must be an object");
  if (!custom) return custom.failure();
  std::vector<CustomEdit> out;
  if (*custom == nullptr) return out;
  if ((*custom)->size() > kMaxCustomEdits) return fail("At most 128 custom edits are supported");
  std::optional<std::vector<std::optional<UserText>>> frames;
  for (const auto& [name, value] : (*custom)->items()) {
    if (auto s = media::check_custom_name(name); !s) return s.failure();
    if (media::ascii_iequal(name, "barcode") || media::ascii_iequal(name, "catalognumber")) {
      return fail("Use the dedicated field for catalog/barcode");
    }
    auto values = media::parse_values(value);
    if (!values) return values.failure();
    if (tag.version == 3 && values->size() > 1) {
      return fail("ID3v2.3 custom fields support one value; explicit conversion is required for lists");
    }
    if (!frames) frames = user_texts(tag);
    std::vector<std::string> current;
    for (const auto& user : *frames) {
      if (!user) return fail("Opaque/flagged user text prevents custom editing; original preserved");
      if (user->description != name) continue;
      for (auto& piece : split_nul(user->value)) current.push_back(std::move(piece));
    }
    if (current != *values) out.push_back({name, std::move(*values)});
  }
  return out;
}

Status check_unflagged(const lib::Id3Tag& tag, const std::vector<FieldEdit>& edits) {
  for (const FieldEdit& edit : edits) {
    const bool user_text = !edit.row->description.empty();
    for (const auto& frame : tag.frames) {
      if (!frame.flagged()) continue;
      if ((user_text && frame.id == "TXXX") || frame_matches_field(*edit.row, frame)) {
        return fail("Flagged " + std::string(field_target(*edit.row)) + " cannot be edited");
      }
    }
  }
  return {};
}

Result<bool> replaced_by_field(const FieldRow& row, const lib::Id3Frame& frame) {
  if (!frame_matches_field(row, frame)) return false;
  if (frame.id != "COMM") return true;
  const lib::Bytes body = frame.body();
  auto parts = lib::parse_comment(body);
  if (!parts) return parts.failure();
  auto description = lib::decode_id3_value(parts->descriptor, body[0]);
  if (!description) return description.failure();
  return description->empty();
}

void append_field_frame(std::vector<uint8_t>& body, const FieldRow& row, const std::vector<std::string>& values,
                        unsigned version) {
  if (!row.description.empty()) {
    append_user_text_frame(body, row.description, values, version);
    return;
  }
  const std::string text = joined(values);
  if (row.name == "comment") {
    std::vector<uint8_t> content{new_text_encoding(version), 'e', 'n', 'g'};
    append_text(content, "", version);
    append_terminator(content, version);
    append_text(content, text, version);
    write_frame(body, "COMM", content, version);
    return;
  }
  const std::string_view id = row.name == "year" && version == 3 ? "TYER" : row.frame;
  write_frame(body, id, lib::encode_id3_text(text, version), version);
}

void append_user_text_frame(std::vector<uint8_t>& body, std::string_view description,
                            const std::vector<std::string>& values, unsigned version) {
  std::vector<uint8_t> content{new_text_encoding(version)};
  append_text(content, description, version);
  append_terminator(content, version);
  append_text(content, joined(values), version);
  write_frame(body, "TXXX", content, version);
}

}  // namespace kolo::rich
