// One frame of a parsed tag converted into the frames that stand for it in
// ID3v2.3 or ID3v2.4 under one plan decision, with the date, time and genre
// rules and the duplicate key the review checks written frames against.
#pragma once

#include "compat/text_values.h"

namespace kolo::compat {

struct ConvertedFrame {
  std::string id;
  std::vector<uint8_t> body;
};

// `decision` is "auto", "first", "literal", "split" or "reduce".
Result<std::vector<ConvertedFrame>> convert_frame(const lib::Id3Frame& frame, uint8_t source_version,
                                                  uint8_t target_version, uint8_t target_encoding,
                                                  std::string_view decision);

// An ID3v2.3 genre text such as "(17)(RX)Eurodance" to its values.
Result<std::vector<std::string>> parse_v23_genres(std::string_view text);

// Genre values to one ID3v2.3 text; free text may only come last.
Result<std::string> join_v23_genres(const std::vector<std::string>& values);

// A recording time to the texts of TYER and, when present, TDAT (day then
// month) and TIME; with `reduce` the precision ID3v2.3 cannot hold is cut.
Result<std::vector<std::string>> split_recording_time(std::string_view text, bool reduce);

bool valid_year_date(std::string_view year, std::string_view day_month);
bool valid_time(std::string_view hour_minute);

// The key two written frames must not share: "TXXX:" and the description,
// "IPLS", or the identifier of any other text frame.
std::optional<std::string> duplicate_key(std::string_view id, Bytes frame_bytes);

}  // namespace kolo::compat
