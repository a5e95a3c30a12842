// The MP4 editor: inspects the item list and applies an edit document,
// writing only when something changed and verifying the written list.
#pragma once

#include "json/json.h"
#include "mp4/atoms.h"

#include <optional>

namespace kolo::ilst {

Result<json::Value> edit(const media::CallerStream& stream, const std::optional<json::Value>& edits);

// Replaces every item of `ident` by one item holding `texts`, appended at
// the end; an empty list only removes.
void set_texts(ItemList& items, const Mp4Ident& ident, const std::vector<std::string>& texts);

}  // namespace kolo::ilst
