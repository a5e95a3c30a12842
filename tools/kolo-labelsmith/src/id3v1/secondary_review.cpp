#include "id3v1/secondary_review.h"

#include "compat/edited_tag.h"
#include "compat/text_values.h"

namespace kolo::id3v1 {
namespace {

using json::Value;

struct SourceRow {
  std::string_view field;
  std::string_view frames;
};

// In the order the plan handles the fields.
constexpr SourceRow kSources[] = {{"title", "TIT2"},      {"artist", "TPE1"}, {"album", "TALB"},
                                  {"year", "TDRC TYER"}, {"track", "TRCK"},  {"genre", "TCON"},
                                  {"comment", "COMM"}};

// The values of one frame that feed a field.
lib::Status collect_values(const lib::Id3Frame& frame, std::vector<std::string>& values) {
  const Bytes body = frame.body();
  if (frame.id == "COMM") {
    auto parts = lib::parse_comment(body);
    if (!parts) return parts.failure();
    auto description = compat::decode_text_value(parts->descriptor, body[0], parts->descriptor);
    if (!description) return description.failure();
    if (!description->empty()) return {};
    auto text = compat::decode_text_value(parts->text, body[0], parts->descriptor);
    if (!text) return text.failure();
    values.push_back(std::move(*text));
    return {};
  }
  if (body.empty()) return lib::fail("Missing encoding");
  auto split = compat::split_text_values(body.subspan(1), body[0]);
  if (!split) return split.failure();
  values.insert(values.end(), split->begin(), split->end());
  return {};
}

Result<Value> fields_from(const lib::Id3Tag& tag) {
  Value fields = Value::object();
  for (const auto& row : kSources) {
    std::vector<std::string> values;
    for (const auto& frame : tag.frames) {
      if (!compat::in_frame_list(row.frames, frame.id)) continue;
      if (frame.flagged()) return lib::fail("Flagged primary fields cannot be synchronized");
      if (auto read = collect_values(frame, values); !read) return read.failure();
    }
    fields[std::string(row.field)] = values;
  }
  return fields;
}

}  // namespace

Result<PlanResult> review_secondary(Bytes leading_tag, Bytes trailer, const Value& document) {
  Value edits = document;
  const auto found = edits.find("__id3v1");
  if (found == edits.end()) return lib::fail("Secondary-tag plan required");
  Value plan = std::move(*found);
  edits.erase("__id3v1");
  if (edits.contains("__id3")) return lib::fail("Save or clear ID3v2 conversion before secondary-tag review");
  auto original = lib::parse_id3_tag(leading_tag);
  if (!original) return original.failure();
  auto edited = compat::edited_tag(*original, edits);
  if (!edited) return edited.failure();
  if (!plan.is_object()) return lib::fail("Secondary-tag plan must be an object");
  if (plan.contains("fields")) return lib::fail("Draft review obtains fields from the actual leading tag");
  const auto action = plan.find("action");
  if (action != plan.end() && *action == "sync") {
    auto fields = fields_from(*edited);
    if (!fields) return fields.failure();
    plan["fields"] = std::move(*fields);
  }
  return apply_plan(trailer, plan);
}

}  // namespace kolo::id3v1
