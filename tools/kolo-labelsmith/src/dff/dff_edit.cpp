#include "dff/dff_edit.h"

#include "chapters/chapter_relocation.h"
#include "container/byte_io.h"
#include "container/report_keys.h"
#include "id3/id3_tag.h"
#include "legacy/legacy_tag.h"
#include "media/text.h"
#include "rich/rich_edit.h"
#include "rich/rich_view.h"
#include "stream/staged_rewrite.h"

#include <algorithm>

namespace kolo::dff {
namespace {

using media::fail;

constexpr uint64_t kMaxFile = uint64_t{1} << 32;
constexpr size_t kRawCap = 512;

bool is_id3_id(std::string_view id) { return id == "ID3 " || id == "id3 "; }

constexpr container::MemberTexts kMemberTexts{"Unknown DFF value field", "Unknown/invalid DFF field"};

struct Policy {
  std::string action = "sync";
  bool explicit_policy = false;
};

Result<Policy> read_policy(const Json& edits) {
  Policy policy;
  if (!edits.contains("__dff")) return policy;
  const Json& value = edits["__dff"];
  if (!value.is_object()) return fail("DFF policy must be an object");
  if (value.size() != 1 || !value.contains("native")) return fail("Unknown DFF policy key");
  if (!value["native"].is_string()) return fail("DFF policy needs a native action");
  policy.action = value["native"].get<std::string>();
  if (policy.action != "sync" && policy.action != "preserve" && policy.action != "remove") {
    return fail("Unknown DFF native policy");
  }
  policy.explicit_policy = true;
  return policy;
}

// "ID3", version, revision 0, flags 0, the syncsafe size, the frames.
Bytes serialise_tag(uint8_t version, const std::vector<Bytes>& frames) {
  Bytes body;
  for (const auto& f : frames) container::append(body, f);
  const auto size = static_cast<uint32_t>(body.size());
  Bytes out{'I', 'D', '3', version, 0, 0, static_cast<uint8_t>((size >> 21) & 0x7F),
            static_cast<uint8_t>((size >> 14) & 0x7F), static_cast<uint8_t>((size >> 7) & 0x7F),
            static_cast<uint8_t>(size & 0x7F)};
  container::append(out, body);
  return out;
}

Bytes text_frame(std::string_view id, std::string_view text) {
  const auto size = static_cast<uint32_t>(text.size() + 1);
  Bytes out(id.begin(), id.end());
  for (int shift : {21, 14, 7, 0}) out.push_back(static_cast<uint8_t>((size >> shift) & 0x7F));
  out.insert(out.end(), {0, 0, 3});
  out.insert(out.end(), text.begin(), text.end());
  return out;
}

std::vector<DffShift> shifts_of(const std::vector<DffRewrite>& rewrites) {
  std::vector<DffShift> out;
  for (const auto& r : rewrites) out.push_back({r.position, r.old_length, r.bytes.size()});
  return out;
}

void put_rewrite(std::vector<DffRewrite>& rewrites, DffRewrite rewrite) {
  auto it = std::find_if(rewrites.begin(), rewrites.end(),
                         [&](const DffRewrite& r) { return r.position == rewrite.position; });
  if (it != rewrites.end()) {
    *it = std::move(rewrite);
  } else {
    rewrites.push_back(std::move(rewrite));
  }
}

std::vector<chapters::Replacement> replacements_of(const std::vector<DffShift>& shifts) {
  std::vector<chapters::Replacement> out;
  for (const auto& s : shifts) out.push_back({s.position, s.old_length, s.new_length});
  return out;
}

// Moves chapter byte positions in the tag when sound data moves. The tag's own
// rewrite can change length (a stored tag with padding is written without it),
// so its shift is counted too before the positions are final.
Status relocate_chapters(const media::CallerStream& stream, const DffLayout& layout, const std::vector<DffChunk>& sound,
                         std::vector<DffRewrite>& rewrites, Bytes& tag, bool id3_in_list) {
  std::vector<chapters::SoundExtent> extents;
  for (const auto& c : sound) extents.push_back({c.position, c.size});
  const Bytes original = tag;
  std::vector<DffShift> shifts = shifts_of(rewrites);
  if (!sound_data_moves(sound, shifts)) return {};
  for (int round = 0; round < 3; ++round) {
    Bytes moved = original;
    const auto replacements = replacements_of(shifts);
    if (auto s = chapters::relocate_dff_offsets(moved, extents, replacements); !s) return s;
    if (moved != original || id3_in_list) {
      auto rewrite = build_id3_rewrite(stream, layout, moved);
      if (!rewrite) return rewrite.failure();
      put_rewrite(rewrites, std::move(*rewrite));
      id3_in_list = true;
    }
    tag = std::move(moved);
    const auto next = shifts_of(rewrites);
    if (next == shifts) return {};
    shifts = next;
  }
  return {};
}

Status relocate_index(const media::CallerStream& stream, const DffLayout& layout, const std::vector<DffShift>& shifts,
                      std::vector<DffRewrite>& rewrites) {
  if (!layout.dst_index) return {};
  const DffChunk& index = *layout.dst_index;
  auto payload = read_chunk_payload(stream, index.position, index.size);
  if (!payload) return payload.failure();
  const size_t n = std::min(layout.dst_frames.size(), payload->size() / 12);
  for (size_t i = 0; i < n; ++i) {
    auto moved = relocate_position(shifts, layout.dst_frames[i].position);
    if (!moved) return moved.failure();
    for (size_t b = 0; b < 8; ++b) (*payload)[12 * i + b] = static_cast<uint8_t>(*moved >> (8 * (7 - b)));
  }
  auto stored = read_chunk_payload(stream, index.position, index.size);
  if (!stored) return stored.failure();
  if (*payload != *stored) rewrites.push_back({encode_chunk(index.id_text(), *payload), index.position, index.span()});
  return {};
}

bool same_keys(const Json& a, const Json& b) {
  for (const char* key : {"fields", "multiple", "artwork", "custom", "chapters", "lyrics"}) {
    const Json left = a.value(key, Json(nullptr)), right = b.value(key, Json(nullptr));
    if (!json::exact_equal(left, right)) return false;
  }
  return true;
}

Result<Json> rich_view_of(std::span<const uint8_t> tag) {
  auto parsed = lib::parse_id3_tag(tag);
  if (!parsed) return parsed.failure();
  return rich::inspect(*parsed);
}

}  // namespace

bool native_differs(const Json& report, const Json& native_text) {
  for (const char* name : {"title", "artist"}) {
    const Json native = native_text.value(name, Json(""));
    if (!json::exact_equal(report["fields"].value(name, Json(nullptr)), native)) return true;
    const Json multiple = report["multiple"].value(name, Json(nullptr));
    if (multiple.is_array() && multiple.size() >= 2) return true;
  }
  return false;
}

bool has_multiple_title_artist(const Json& view) {
  for (const char* name : {"title", "artist"}) {
    const Json multiple = view["multiple"].value(name, Json(nullptr));
    if (multiple.is_array() && multiple.size() >= 2) return true;
  }
  return false;
}

bool has_other_fields(const Json& view) {
  for (const auto& [name, value] : view["fields"].items()) {
    if (name == "title" || name == "artist") continue;
    if (!value.is_string() || !value.get_ref<const std::string&>().empty()) return true;
  }
  return false;
}

Result<uint64_t> relocate_position(const std::vector<DffShift>& shifts, uint64_t position) {
  int64_t delta = 0;
  for (const auto& s : shifts) {
    if (s.position + s.old_length <= position) {
      delta += static_cast<int64_t>(s.new_length) - static_cast<int64_t>(s.old_length);
    }
  }
  const int64_t moved = static_cast<int64_t>(position) + delta;
  if (moved < 0 || static_cast<uint64_t>(moved) > kMaxFile) return fail("DFF relocated offset exceeds bounds");
  return static_cast<uint64_t>(moved);
}

bool sound_data_moves(const std::vector<DffChunk>& sound, const std::vector<DffShift>& shifts) {
  return std::any_of(sound.begin(), sound.end(), [&](const DffChunk& c) {
    auto moved = relocate_position(shifts, c.position + 12);
    return moved && *moved != c.position + 12;
  });
}

Result<DffRewrite> build_id3_rewrite(const media::CallerStream& stream, const DffLayout& layout,
                                     std::span<const uint8_t> tag) {
  Bytes bytes(tag.begin(), tag.end());
  if (!layout.id3_bytes.empty()) {
    auto stored = legacy::parse_header(layout.id3_bytes);
    if (!stored) return stored.failure();
    bytes.insert(bytes.end(), layout.id3_bytes.begin() + *stored, layout.id3_bytes.end());
  }
  if (!layout.id3_chunk) return DffRewrite{encode_chunk("ID3 ", bytes), layout.physical_size, 0};
  const DffChunk& id3 = *layout.id3_chunk;
  Bytes chunk = encode_chunk(id3.id_text(), bytes);
  if (!layout.id3_in_property) return DffRewrite{std::move(chunk), id3.position, id3.span()};
  const DffChunk& property = layout.property_chunk;
  auto payload = read_chunk_payload(stream, property.position, property.size);
  if (!payload) return payload.failure();
  const size_t before = static_cast<size_t>(id3.position - property.position - 12);
  const size_t after = static_cast<size_t>(before + id3.span());
  Bytes fresh(payload->begin(), payload->begin() + static_cast<std::ptrdiff_t>(before));
  container::append(fresh, chunk);
  fresh.insert(fresh.end(), payload->begin() + static_cast<std::ptrdiff_t>(after), payload->end());
  return DffRewrite{encode_chunk(property.id_text(), fresh), property.position, property.span()};
}

Result<Json> inspect(const DffLayout& layout) {
  auto tag = container::tag_report(layout.id3_bytes);
  if (!tag) return tag.failure();
  Json report = std::move(tag->report);
  const bool has_id3 = layout.id3_chunk.has_value();
  if (!has_id3) {
    for (const auto& [name, text] : layout.native_text.items()) {
      report["fields"][name] = text;
      report["multiple"][name] = text.get_ref<const std::string&>().empty() ? Json::array() : Json::array({text});
    }
  }
  const bool read_only = layout.read_only || tag->legacy;
  report["format"] = "Dff";
  report["tagType"] = has_id3 ? "Id3v2" : "DffNative";
  report["requiresConversion"] = false;
  report["sourceReadOnly"] = read_only;
  Json native = Json::object();
  native["fields"] = layout.native_text;
  native["present"] = !layout.native_text.empty();
  native["hasId3"] = has_id3;
  native["id3Location"] = layout.id3_in_property ? "PROP" : "root";
  native["policies"] = Json::array({"sync", "preserve", "remove"});
  report["nativeDff"] = std::move(native);
  container::remove_swapping_last(report, "audioOffset");

  Json& warnings = report["warnings"];
  for (const auto& w : layout.warnings) warnings.push_back(w);
  if (tag->legacy) warnings.push_back("Older/special DFF ID3 retained read only; container conversion review remains pending");
  if (std::any_of(layout.chunks.begin(), layout.chunks.end(), [](const DffChunk& c) { return c.id_text() == "COMT"; })) {
    warnings.push_back("Native dated/scoped DFF comments remain preserved; comment editing targets ID3");
  }
  for (const auto& [name, text] : layout.native_text.items()) {
    if (text != report["fields"].value(name, Json(nullptr))) {
      warnings.push_back("Native DFF " + name + " differs from primary ID3; retained for explicit review");
    }
  }
  Json& raw = report["raw"];
  for (const auto& [name, text] : layout.native_text.items()) {
    if (raw.size() >= kRawCap) break;
    raw.push_back(Json{{"key", "DIIN/" + name}, {"values", Json::array({text})}, {"readOnly", read_only}});
  }
  for (const auto& c : layout.chunks) {
    if (raw.size() >= kRawCap) break;
    if (is_id3_id(c.id_text())) continue;
    raw.push_back(Json{{"key", media::lossy_utf8(c.id_text())}, {"bytes", c.size}, {"readOnly", true}});
  }
  report["artworkWritable"] = !read_only;
  if (read_only) container::mark_report_read_only(report);
  return report;
}

Result<Json> edit(const media::CallerStream& stream, const Json* edits) {
  auto layout = read_chunks(stream);
  if (!layout) return layout.failure();
  auto report = inspect(*layout);
  if (!report || !edits) return report;
  if (!edits->is_object()) return fail("Edits must be an object");
  Json document = *edits;
  container::remove_swapping_last(document, "__dff");
  auto policy = read_policy(*edits);
  if (!policy) return policy.failure();
  const bool sync_needed = policy->explicit_policy && policy->action == "sync" && layout->native_container &&
                           native_differs(*report, layout->native_text);
  bool changed = sync_needed || (policy->action == "remove" && !layout->native_text.empty());
  for (auto it = document.begin(); it != document.end(); ++it) {
    auto member = container::member_changes(*report, it.key(), *it, kMemberTexts);
    if (!member) return member.failure();
    changed = changed || *member;
  }
  if (!changed) return report;
  if ((*report)["sourceReadOnly"] == true) return fail("DFF metadata is read only; unchanged copies preserve exact bytes");

  auto old_tag = lib::parse_id3_tag(layout->id3_bytes);
  if (!old_tag) return old_tag.failure();
  std::vector<Bytes> old_frames;
  for (const auto& f : old_tag->frames) old_frames.push_back(f.raw);
  if (!layout->id3_chunk) {
    for (const auto& [name, id] : {std::pair{"title", "TIT2"}, std::pair{"artist", "TPE1"}}) {
      const Json text = layout->native_text.value(name, Json(""));
      if (!text.get_ref<const std::string&>().empty()) old_frames.push_back(text_frame(id, text.get<std::string>()));
    }
  }
  auto source = lib::parse_id3_tag(serialise_tag(old_tag->version, old_frames));
  if (!source) return source.failure();
  auto applied = rich::apply_edits(*source, document);
  if (!applied) return applied.failure();
  Bytes new_tag = std::move(*applied);

  auto edited_view = rich_view_of(new_tag);
  if (!edited_view) return edited_view;
  std::vector<DffRewrite> rewrites;
  auto native = native_text(stream, *layout, *report, *edited_view, policy->action, policy->explicit_policy);
  if (!native) return native.failure();
  if (*native) rewrites.push_back(std::move(**native));

  auto reparsed = lib::parse_id3_tag(new_tag);
  if (!reparsed) return reparsed.failure();
  const bool frames_changed = !container::same_frames(*source, *reparsed);
  bool write_id3;
  const Json& view = *edited_view;
  const bool beyond = !view["artwork"].empty() || !view["custom"].empty() || !view["chapters"].empty() ||
                      !view["lyrics"].empty() || has_other_fields(view) || has_multiple_title_artist(view);
  if (layout->id3_chunk) {
    write_id3 = frames_changed;
  } else if (beyond) {
    write_id3 = true;
  } else if (policy->action == "sync") {
    write_id3 = layout->native_text.empty() && frames_changed;
  } else if (policy->action == "remove") {
    write_id3 = frames_changed || !layout->native_text.empty();
  } else {
    write_id3 = frames_changed;
  }
  if (write_id3) {
    auto rewrite = build_id3_rewrite(stream, *layout, new_tag);
    if (!rewrite) return rewrite.failure();
    rewrites.push_back(std::move(*rewrite));
  }
  if (rewrites.empty()) return report;

  std::vector<DffChunk> sound;
  std::copy_if(layout->chunks.begin(), layout->chunks.end(), std::back_inserter(sound),
               [](const DffChunk& c) { return c.id_text() == "DSD " || c.id_text() == "DST "; });
  if (!view["chapters"].empty()) {
    if (auto s = relocate_chapters(stream, *layout, sound, rewrites, new_tag, write_id3); !s) return s.failure();
  }
  auto expected = rich_view_of(new_tag);
  if (!expected) return expected;
  const auto shifts = shifts_of(rewrites);
  auto new_size = relocate_position(shifts, layout->physical_size);
  if (!new_size) return new_size.failure();
  if (auto s = relocate_index(stream, *layout, shifts, rewrites); !s) return s.failure();
  for (const auto& r : rewrites) {
    if (r.bytes.size() > kMaxPayload) return fail("DFF changed metadata exceeds the complete 16 MiB span budget");
  }

  std::stable_sort(rewrites.begin(), rewrites.end(),
                   [](const DffRewrite& a, const DffRewrite& b) { return a.position > b.position; });
  for (const auto& r : rewrites) {
    if (auto s = media::write_staged_spans(stream, r.position, r.old_length, r.bytes); !s) return s.failure();
  }
  Bytes form_size;
  container::put_be(form_size, *new_size - 12, 8);
  if (auto s = media::write_staged_spans(stream, 4, 8, form_size); !s) return s.failure();

  auto reread = read_chunks(stream);
  if (!reread) return reread.failure();
  auto final_report = inspect(*reread);
  if (!final_report) return final_report;
  if ((*final_report)["sourceReadOnly"] == true || reread->physical_size != *new_size ||
      !same_keys(*final_report, *expected)) {
    return fail("DFF complete metadata/index readback failed");
  }
  return final_report;
}

}  // namespace kolo::dff
