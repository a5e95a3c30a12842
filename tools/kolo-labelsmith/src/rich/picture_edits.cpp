#include "rich/picture_edits.h"

#include "chapters/chapter_frames.h"
#include "media/value_rules.h"
#include "rich/new_frames.h"
#include "rich/user_text.h"

#include <algorithm>

namespace kolo::rich {
namespace {

using json::Value;
using lib::fail;

constexpr size_t kMaxPictures = 64;
constexpr uint64_t kMaxNewImageBytes = 16777216;

const Value& view_artwork(const Value& view) { return chapters::member(view, "artwork"); }

bool is_copied(const Value& entry, const Value& artwork) {
  if (!chapters::is_unsigned_integer(chapters::member(entry, "sourceIndex")) || !artwork.is_array()) return false;
  return std::any_of(artwork.begin(), artwork.end(), [&](const Value& e) { return json::exact_equal(e, entry); });
}

void append_apic(std::vector<uint8_t>& body, const media::CheckedPicture& picture, unsigned version) {
  std::vector<uint8_t> content;
  content.reserve(picture.mime.size() + picture.description.size() * 2 + picture.data.size() + 8);
  content.push_back(new_text_encoding(version));
  content.insert(content.end(), picture.mime.begin(), picture.mime.end());
  content.push_back(0);
  content.push_back(picture.type);
  append_text(content, picture.description, version);
  append_terminator(content, version);
  content.insert(content.end(), picture.data.begin(), picture.data.end());
  write_frame(body, "APIC", content, version);
}

}  // namespace

lib::Result<const Value*> picture_list(const Value& edits, const Value& view) {
  const auto it = edits.find("__artwork");
  if (it == edits.end() || json::exact_equal(*it, view_artwork(view))) return static_cast<const Value*>(nullptr);
  if (!it->is_array()) return fail("Artwork must be an array");
  if (it->size() > kMaxPictures) return fail("At most 64 pictures are supported");
  return &*it;
}

lib::Status append_pictures(std::vector<uint8_t>& body, const Value& list, const Value& view, const lib::Id3Tag& tag) {
  uint64_t new_bytes = 0;
  for (const Value& entry : list) {
    if (is_copied(entry, view_artwork(view))) {
      const uint64_t index = entry["sourceIndex"].get<uint64_t>();
      if (index >= tag.frames.size()) return fail("Unknown picture source");
      const auto& raw = tag.frames[index].raw;
      body.insert(body.end(), raw.begin(), raw.end());
      continue;
    }
    auto picture = media::check_picture(entry);
    if (!picture) return picture.failure();
    new_bytes += picture->data.size();
    if (new_bytes > kMaxNewImageBytes) return fail("Artwork exceeds 16 MiB");
    append_apic(body, *picture, tag.version);
  }
  return {};
}

}  // namespace kolo::rich
