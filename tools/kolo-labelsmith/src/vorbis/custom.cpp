#include "vorbis/custom.h"

#include "media/text.h"
#include "media/value_rules.h"
#include "vorbis/key_table.h"

#include <algorithm>
#include <set>

namespace kolo::vorbis {
namespace {

constexpr const char* kReservedName = "Invalid/reserved Vorbis custom name; use its dedicated field";

std::vector<std::string> values_named(const std::vector<Comment>& comments, std::string_view name) {
  std::vector<std::string> out;
  for (const auto& c : comments) {
    if (media::ascii_iequal(c.name, name)) out.push_back(c.value);
  }
  return out;
}

json::Value text_array(const std::vector<std::string>& texts, size_t limit) {
  json::Value out = json::Value::array();
  for (size_t i = 0; i < texts.size() && i < limit; ++i) out.push_back(media::lossy_utf8(texts[i]));
  return out;
}

}  // namespace

media::Status check_custom_name(std::string_view name) {
  if (auto general = media::check_custom_name(name); !general) return general;
  const bool bytes_ok = std::all_of(name.begin(), name.end(), [](char c) {
    return c >= 0x20 && c <= 0x7D && c != '=';
  });
  const std::string lowered = media::ascii_lower(name);
  if (!bytes_ok || key_for_name(name) || lowered == "coverart" || lowered == "coverartmime" ||
      lowered == "metadata_block_picture" || lowered.starts_with("rating:")) {
    return media::fail(kReservedName);
  }
  return {};
}

media::Status apply_custom_edits(CommentSet& set, const json::Value& edits) {
  if (edits.size() > 128) return media::fail("At most 128 custom edits are supported");
  std::set<std::string> seen;
  for (const auto& entry : edits.items()) {
    const std::string& name = entry.key();
    const json::Value& value = entry.value();
    if (auto r = check_custom_name(name); !r) return r;
    if (!seen.insert(media::ascii_lower(name)).second) return media::fail("Duplicate custom names");
    auto values = media::parse_values(value);
    if (!values) return values.failure();
    if (values_named(set.comments, name) == *values) continue;
    std::erase_if(set.comments, [&](const Comment& c) { return media::ascii_iequal(c.name, name); });
    for (auto& v : *values) set.comments.push_back({name, v});
  }
  return {};
}

json::Value custom_fields(const std::vector<Comment>& comments) {
  json::Value out = json::Value::array();
  std::set<std::string> listed;
  for (const auto& c : comments) {
    if (key_for_name(c.name) || listed.size() >= 512) continue;
    if (!listed.insert(media::ascii_lower(c.name)).second) continue;
    const auto values = values_named(comments, c.name);
    json::Value all = json::Value::array();
    for (const auto& v : values) all.push_back(media::lossy_utf8(v));
    const bool read_only = !check_custom_name(c.name) || !media::parse_values(all);
    json::Value entry = json::Value::object();
    entry["key"] = media::lossy_utf8(c.name);
    entry["value"] = media::lossy_utf8(values.front());
    entry["values"] = text_array(values, 64);
    entry["readOnly"] = read_only;
    out.push_back(std::move(entry));
  }
  return out;
}

}  // namespace kolo::vorbis
