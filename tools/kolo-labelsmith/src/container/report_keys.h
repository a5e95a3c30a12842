// Report edits shared by the containers whose reports extend the rich view.
#pragma once

#include "id3/id3_tag.h"
#include "json/json.h"
#include "stream/result.h"

#include <span>
#include <string>

#include <string_view>

namespace kolo::container {

// Removes `key`; the member that is last at that moment takes its place.
void remove_swapping_last(json::Value& object, std::string_view key);

// Clears every writable list and flag of a read-only report and marks each
// element of `artwork` read only.
void mark_report_read_only(json::Value& report);

// True when the edit value equals the report's member (an absent one is null).
bool unchanged(const json::Value& report, std::string_view key, const json::Value& value);

// The report of a stored ID3v2 tag: the rich view, or, for a tag the strict
// reader refuses, the legacy review (then `legacy` is true).
struct TagReport {
  json::Value report;
  bool legacy = false;
};
media::Result<TagReport> tag_report(std::span<const uint8_t> tag);

// True when both tags hold the same frames, byte for byte, in the same order.
bool same_frames(const lib::Id3Tag& a, const lib::Id3Tag& b);

// The failure texts that differ between the containers.
struct MemberTexts {
  const char* unknown_value_field;
  const char* unknown_field;
};

// Checks one member of a tag edit document against the report (the twelve
// value-list fields, custom names, pictures, lyrics, chapters and fields);
// true when it would change something.
media::Result<bool> member_changes(const json::Value& report, const std::string& key, const json::Value& value,
                                   const MemberTexts& texts);

}  // namespace kolo::container
