// Generic item keys of ID3v2 tags: the text frame (or user text description)
// each key is stored in.
#pragma once

#include <optional>
#include <string_view>

namespace kolo::media {

struct Id3KeyFrame {
  std::string_view key;
  std::string_view frame;        // a text frame ID, "TXXX", "COMM" or "USLT"
  std::string_view description;  // for TXXX
};

// Track and disc totals share their number's frame ("3/12").
std::optional<Id3KeyFrame> id3_frame_for_key(std::string_view key);
std::optional<std::string_view> id3_key_for_frame(std::string_view frame, std::string_view description);
bool tag_type_holds(std::string_view tag_type, std::string_view key);

}  // namespace kolo::media
