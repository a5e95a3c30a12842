// Editing the Information chunk of CAF files.
#pragma once

#include "caf/caf_fields.h"

namespace kolo::caf {

Result<Json> edit(const media::CallerStream& stream, const Json* edits);
Result<std::string> join_values(const std::vector<std::string>& values);
void set_entry(CafInfo& info, std::string_view key, std::string_view text);

}  // namespace kolo::caf
