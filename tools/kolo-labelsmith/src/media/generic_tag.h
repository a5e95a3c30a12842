// The format-neutral tag model of the generic media path: items under
// generic item keys, in tag order, plus pictures.
#pragma once

#include "media/file_kind.h"
#include "media/value_rules.h"
#include "vorbis/comment_set.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kolo::media {

struct TagItem {
  std::string key;
  std::string text;       // valid UTF-8 when `is_text`
  bool is_text = true;    // false for binary data or a locator
  bool operator==(const TagItem&) const = default;
};

struct TagPicture {
  std::string mime;
  uint32_t type = 0;      // 0-20, or the number an undefined type carries
  std::string description;
  Bytes data;
  bool operator==(const TagPicture&) const = default;
};

struct GenericTag {
  std::string type;       // "Id3v2", "Id3v1", "RiffInfo", "VorbisComments", ...
  std::vector<TagItem> items;
  std::vector<TagPicture> pictures;

  std::vector<std::string> texts(std::string_view key) const;
  void remove(std::string_view key);
};

// What the reader found in a file: its kind and every tag in file order.
struct MediaFile {
  FileKind kind;
  std::vector<GenericTag> tags;
  std::optional<vorbis::CommentSet> comments;  // Vorbis kinds only

  // The tag of the primary type, else the first, else none.
  const GenericTag* reported_tag() const;
  GenericTag* primary_tag();
};

// Items for the comments that the key table knows; unknown names keep their
// own name as key.
GenericTag tag_from_comments(const vorbis::CommentSet& set);
TagPicture to_tag_picture(const vorbis::Picture& picture);

}  // namespace kolo::media
