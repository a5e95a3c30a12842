#include "media/generic_tag.h"

#include "media/text.h"
#include "vorbis/key_table.h"

#include <algorithm>

namespace kolo::media {

std::vector<std::string> GenericTag::texts(std::string_view key) const {
  std::vector<std::string> out;
  for (const auto& item : items) {
    if (item.key == key && item.is_text) out.push_back(item.text);
  }
  return out;
}

void GenericTag::remove(std::string_view key) {
  std::erase_if(items, [&](const TagItem& item) { return item.key == key; });
}

const GenericTag* MediaFile::reported_tag() const {
  for (const auto& tag : tags) {
    if (tag.type == primary_tag_type(kind)) return &tag;
  }
  return tags.empty() ? nullptr : &tags.front();
}

GenericTag* MediaFile::primary_tag() {
  for (auto& tag : tags) {
    if (tag.type == primary_tag_type(kind)) return &tag;
  }
  return nullptr;
}

TagPicture to_tag_picture(const vorbis::Picture& p) {
  return TagPicture{lossy_utf8(p.mime), p.type, lossy_utf8(p.description), p.data};
}

GenericTag tag_from_comments(const vorbis::CommentSet& set) {
  GenericTag tag{"VorbisComments", {}, {}};
  for (const auto& c : set.comments) {
    auto key = vorbis::key_for_name(c.name);
    tag.items.push_back({key ? std::string(*key) : lossy_utf8(c.name), lossy_utf8(c.value), true});
  }
  for (const auto& p : set.pictures) tag.pictures.push_back(to_tag_picture(p));
  return tag;
}

}  // namespace kolo::media
