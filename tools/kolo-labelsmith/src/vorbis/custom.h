// Custom (non-standard) comment names: the naming rule, applying edits and
// listing them in reports.
#pragma once

#include "json/json.h"
#include "stream/result.h"
#include "vorbis/comment_set.h"

#include <string_view>
#include <vector>

namespace kolo::vorbis {

media::Status check_custom_name(std::string_view name);
// Applies a `__custom` object in document order; changes `set` in place.
media::Status apply_custom_edits(CommentSet& set, const json::Value& edits);
// key, value, values (at most 64), readOnly; at most 512 distinct names.
json::Value custom_fields(const std::vector<Comment>& comments);

}  // namespace kolo::vorbis
