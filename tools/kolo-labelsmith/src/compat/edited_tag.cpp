#include "compat/edited_tag.h"

#include "chapters/chapter_relocation.h"
#include "rich/rich_edit.h"

namespace kolo::compat {

lib::Result<lib::Id3Tag> edited_tag(const lib::Id3Tag& original, const json::Value& edits) {
  auto rewritten = rich::apply_edits(original, edits);
  if (!rewritten) return rewritten.failure();
  if (auto moved = chapters::relocate_offsets(original, *rewritten); !moved) return moved.failure();
  return lib::parse_id3_tag(*rewritten);
}

}  // namespace kolo::compat
