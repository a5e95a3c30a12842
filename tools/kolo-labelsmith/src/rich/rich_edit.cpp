#include "rich/rich_edit.h"

#include "chapters/chapter_repair.h"
#include "lyrics/lyric_edits.h"
#include "rich/field_edits.h"
#include "rich/new_frames.h"
#include "rich/picture_edits.h"
#include "rich/rich_view.h"
#include "rich/user_text.h"

#include <algorithm>

namespace kolo::rich {
namespace {

using json::Value;
using lib::fail;
using lib::Result;

Result<chapters::ChapterEditPlan> chapter_plan(const lib::Id3Tag& tag, const Value& edits) {
  const auto chapters_member = edits.find("__chapters");
  const auto repair = edits.find("__chapterRepair");
  if (repair != edits.end()) {
    if (chapters_member == edits.end()) return fail("Chapter repair requires its complete approved target");
    return chapters::parse_repair_request(*repair, tag, *chapters_member);
  }
  if (chapters_member != edits.end()) return chapters::report(tag, *chapters_member);
  return chapters::ChapterEditPlan{};
}

Result<lyrics::LyricEditPlan> lyric_plan(const lib::Id3Tag& tag, const Value& edits) {
  const auto it = edits.find("__lyrics");
  if (it == edits.end()) return lyrics::LyricEditPlan{};
  return lyrics::apply_tag_edits(tag, *it);
}

struct Edits {
  std::vector<FieldEdit> fields;
  std::vector<CustomEdit> custom;
  const Value* pictures = nullptr;
  lyrics::LyricEditPlan lyrics;
  chapters::ChapterEditPlan chapters;
};

Result<bool> dropped(const lib::Id3Frame& frame, size_t index, const Edits& edits) {
  if (edits.lyrics.removed.count(index) != 0 || edits.chapters.dropped.count(index) != 0) return true;
  if (edits.pictures != nullptr && frame.id == "APIC") return true;
  if (frame.id == "TXXX" && !edits.custom.empty()) {
    auto user = read_user_text(frame);
    if (user && std::any_of(edits.custom.begin(), edits.custom.end(),
                            [&](const CustomEdit& c) { return c.name == user->description; })) {
      return true;
    }
  }
  for (const FieldEdit& edit : edits.fields) {
    auto replaced = replaced_by_field(*edit.row, frame);
    if (!replaced || *replaced) return replaced;
  }
  return false;
}

bool has_chapter_frames(const lib::Id3Tag& tag) {
  return std::any_of(tag.frames.begin(), tag.frames.end(),
                     [](const lib::Id3Frame& f) { return f.id == "CHAP" || f.id == "CTOC"; });
}

}  // namespace

Result<std::vector<uint8_t>> apply_edits(const lib::Id3Tag& tag, const Value& edit_object) {
  return apply_edits(tag, edit_object, inspect(tag));
}

Result<std::vector<uint8_t>> apply_edits(const lib::Id3Tag& tag, const Value& edit_object, const Value& view) {
  if (!edit_object.is_object()) return fail("Edits must be an object");
  Edits edits;
  auto fields = collect_field_edits(edit_object, view);
  if (!fields) return fields.failure();
  edits.fields = std::move(*fields);
  auto custom = collect_custom_edits(tag, edit_object);
  if (!custom) return custom.failure();
  edits.custom = std::move(*custom);
  if (auto s = check_unflagged(tag, edits.fields); !s) return s.failure();
  auto pictures = picture_list(edit_object, view);
  if (!pictures) return pictures.failure();
  edits.pictures = *pictures;
  auto lyric = lyric_plan(tag, edit_object);
  if (!lyric) return lyric.failure();
  edits.lyrics = std::move(*lyric);
  auto chapter = chapter_plan(tag, edit_object);
  if (!chapter) return chapter.failure();
  edits.chapters = std::move(*chapter);

  std::vector<uint8_t> out = start_tag();
  for (size_t i = 0; i < tag.frames.size(); ++i) {
    auto drop = dropped(tag.frames[i], i, edits);
    if (!drop) return drop.failure();
    if (!*drop) out.insert(out.end(), tag.frames[i].raw.begin(), tag.frames[i].raw.end());
  }
  for (const FieldEdit& edit : edits.fields) {
    if (!edit.values.empty()) append_field_frame(out, *edit.row, edit.values, tag.version);
  }
  for (const CustomEdit& edit : edits.custom) {
    if (!edit.values.empty()) append_user_text_frame(out, edit.name, edit.values, tag.version);
  }
  if (edits.pictures != nullptr) {
    if (auto s = append_pictures(out, *edits.pictures, view, tag); !s) return s.failure();
  }
  for (const auto& frame : edits.chapters.frames) write_frame(out, frame.id, frame.body, tag.version);
  for (const auto& frame : edits.lyrics.frames) write_frame(out, frame.id, frame.content, tag.version);
  // A tag that held chapters keeps at least its old size, so the audio behind
  // it, which chapter offsets point into, need not move towards the front.
  if (has_chapter_frames(tag) && tag.tag_size > kTagHeaderSize && out.size() < tag.tag_size) {
    out.resize(tag.tag_size, 0);
  }
  if (out.size() - kTagHeaderSize > kMaxRewrittenBody) return fail("Rewritten tag exceeds 16 MiB");
  finish_tag(out, tag.version);
  return out;
}

}  // namespace kolo::rich
