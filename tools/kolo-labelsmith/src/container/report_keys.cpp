#include "container/report_keys.h"

#include "id3/id3_tag.h"
#include "legacy/legacy_review.h"
#include "media/value_rules.h"
#include "rich/rich_view.h"

#include <algorithm>
#include <iterator>

#include <string>
#include <utility>

namespace kolo::container {

void remove_swapping_last(json::Value& object, std::string_view key) {
  if (!object.is_object() || !object.contains(key)) return;
  json::Value out = json::Value::object();
  auto last = std::prev(object.end());
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (it.key() == key) {
      if (it != last) out[last.key()] = *last;
    } else if (it != last) {
      out[it.key()] = *it;
    }
  }
  object = std::move(out);
}

void mark_report_read_only(json::Value& report) {
  report["writableFields"] = json::Value::array();
  report["multiWritableFields"] = json::Value::array();
  report["customWritable"] = false;
  report["lyricsWritable"] = false;
  report["chaptersWritable"] = false;
  if (report.contains("artwork") && report["artwork"].is_array()) {
    for (auto& element : report["artwork"]) element["readOnly"] = true;
  }
}

bool unchanged(const json::Value& report, std::string_view key, const json::Value& value) {
  const std::string name(key);
  return json::exact_equal(value, report.contains(name) ? report[name] : json::Value(nullptr));
}

media::Result<TagReport> tag_report(std::span<const uint8_t> tag) {
  if (auto parsed = lib::parse_id3_tag(tag)) return TagReport{rich::inspect(*parsed), false};
  auto reviewed = legacy::review(tag);
  if (!reviewed) return reviewed.failure();
  return TagReport{std::move(*reviewed), true};
}

bool same_frames(const lib::Id3Tag& a, const lib::Id3Tag& b) {
  return std::equal(a.frames.begin(), a.frames.end(), b.frames.begin(), b.frames.end(),
                    [](const lib::Id3Frame& x, const lib::Id3Frame& y) { return x.raw == y.raw; });
}

namespace {

bool is_value_field(const std::string& name) {
  static constexpr const char* kFields[] = {"title",    "artist",    "album",    "genre",    "albumArtist", "composer",
                                            "conductor", "lyricist", "publisher", "language", "grouping",    "subtitle"};
  return std::any_of(std::begin(kFields), std::end(kFields), [&](const char* f) { return name == f; });
}

bool custom_listed(const json::Value& custom, const std::string& name, const json::Value& values) {
  return std::any_of(custom.begin(), custom.end(), [&](const json::Value& c) {
    return c.value("key", json::Value(nullptr)) == json::Value(name) &&
           json::exact_equal(c.value("values", json::Value(nullptr)), values);
  });
}

}  // namespace

media::Result<bool> member_changes(const json::Value& report, const std::string& key, const json::Value& value,
                                   const MemberTexts& texts) {
  if (key == "__values" || key == "__custom") {
    if (!value.is_object()) return media::fail("Value edits must be objects");
    bool changed = false;
    for (auto it = value.begin(); it != value.end(); ++it) {
      if (auto values = media::parse_values(*it); !values) return values.failure();
      if (key == "__values") {
        if (!is_value_field(it.key())) return media::fail(texts.unknown_value_field);
        changed = changed || !json::exact_equal(*it, report["multiple"].value(it.key(), json::Value(nullptr)));
        continue;
      }
      if (auto s = media::check_custom_name(it.key()); !s) return s.failure();
      changed = changed || !custom_listed(report["custom"], it.key(), *it);
    }
    return changed;
  }
  if (key == "__artwork") return !unchanged(report, "artwork", value);
  if (key == "__lyrics") {
    if (!value.is_array()) return media::fail("Lyrics edits must be an array");
    return !unchanged(report, "lyrics", value);
  }
  if (key == "__chapters") {
    if (!value.is_array()) return media::fail("Chapter edits must be an array");
    return !unchanged(report, "chapters", value);
  }
  if (key == "__chapterRepair") return true;
  if (!report["fields"].contains(key) || !value.is_string()) return media::fail(texts.unknown_field);
  return value != report["fields"][key];
}

}  // namespace kolo::container
