// Report edits shared by the containers whose reports extend the rich view.
#pragma once

#include "json/json.h"

#include <string_view>

namespace kolo::container {

// Removes `key`; the member that is last at that moment takes its place.
void remove_swapping_last(json::Value& object, std::string_view key);

// Clears every writable list and flag of a read-only report and marks each
// element of `artwork` read only.
void mark_report_read_only(json::Value& report);

// True when the edit value equals the report's member (an absent one is null).
bool unchanged(const json::Value& report, std::string_view key, const json::Value& value);

}  // namespace kolo::container
