#include "compat/frame_conversion.h"

#include "compat/structured_frames.h"
#include "rich/user_text.h"

#include <algorithm>

namespace kolo::compat {
namespace {

constexpr std::string_view kCopied =
    "AENC ENCR ETCO GRID MCDI MLLT PCNT POPM POSS PRIV RBUF RVRB SYTC UFID "
    "WCOM WCOP WOAF WOAR WOAS WORS WPAY WPUB";
constexpr std::string_view kV23Text =
    "TALB TBPM TCOM TCON TCOP TDAT TDLY TENC TEXT TFLT TIME TIT1 TIT2 TIT3 TKEY TLAN TLEN TMED TOAL "
    "TOFN TOLY TOPE TORY TOWN TPE1 TPE2 TPE3 TPE4 TPOS TPUB TRCK TRDA TRSN TRSO TSIZ TSRC TSSE TYER";
constexpr std::string_view kV24Text =
    "TALB TBPM TCOM TCON TCOP TDEN TDLY TDOR TDRC TDRL TDTG TENC TEXT TFLT TIPL TIT1 TIT2 TIT3 TKEY "
    "TLAN TLEN TMCL TMED TMOO TOAL TOFN TOLY TOPE TOWN TPE1 TPE2 TPE3 TPE4 TPOS TPRO TPUB TRCK TRSN "
    "TRSO TSOA TSOP TSOT TSRC TSSE TSST";
constexpr std::string_view kSlashCredits = "TCOM TEXT TOLY TOPE TPE1";

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool all_digits(std::string_view s) { return !s.empty() && std::all_of(s.begin(), s.end(), is_digit); }
bool four_digits(std::string_view s) { return s.size() == 4 && all_digits(s); }

// The value of a digit run, or nullopt once it passes `limit`.
std::optional<unsigned> bounded_number(std::string_view digits, unsigned limit) {
  unsigned value = 0;
  for (char c : digits) {
    value = value * 10 + static_cast<unsigned>(c - '0');
    if (value > limit) return std::nullopt;
  }
  return value;
}

std::string_view mapped_id(std::string_view id, uint8_t source, uint8_t target) {
  if (source == 3 && target == 4) {
    if (id == "TYER") return "TDRC";
    if (id == "TORY") return "TDOR";
    if (id == "IPLS") return "TIPL";
  }
  if (source == 4 && target == 3) {
    if (id == "TDRC") return "TYER";
    if (id == "TDOR") return "TORY";
    if (id == "TIPL") return "IPLS";
  }
  return id;
}

std::string joined(const std::vector<std::string>& values, std::string_view separator) {
  std::string out;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out += separator;
    out += values[i];
  }
  return out;
}

Result<std::vector<ConvertedFrame>> one_text_frame(std::string_view id, uint8_t encoding,
                                                   const std::vector<std::string>& values) {
  auto body = text_frame_body(encoding, joined(values, std::string_view("\0", 1)));
  if (!body) return body.failure();
  return std::vector<ConvertedFrame>{{std::string(id), std::move(*body)}};
}

bool any_slash(const std::vector<std::string>& values) {
  return std::any_of(values.begin(), values.end(), [](const std::string& v) { return v.find('/') != v.npos; });
}

std::vector<std::string> split_at_slashes(const std::vector<std::string>& values) {
  std::vector<std::string> out;
  for (const auto& value : values) {
    size_t start = 0;
    while (true) {
      const size_t slash = value.find('/', start);
      out.push_back(value.substr(start, slash - start));
      if (slash == std::string::npos) break;
      start = slash + 1;
    }
  }
  return out;
}

Result<std::vector<ConvertedFrame>> convert_text(const lib::Id3Frame& frame, uint8_t source, uint8_t target,
                                                 uint8_t encoding, std::string_view decision) {
  const std::string_view id = frame.id;
  const std::string_view out_id = mapped_id(id, source, target);
  if (!in_frame_list(target == 3 ? kV23Text : kV24Text, out_id)) {
    return lib::fail("Frame has no supported representation in the target version");
  }
  const Bytes body = frame.body();
  if (body.empty()) return lib::fail("Missing encoding");
  auto split = split_text_values(body.subspan(1), body[0]);
  if (!split) return split.failure();
  std::vector<std::string> values = std::move(*split);
  const bool slash_credit = in_frame_list(kSlashCredits, id);

  if (source == 3 && target == 4 && slash_credit && any_slash(values)) {
    if (decision == "split") {
      values = split_at_slashes(values);
    } else if (decision != "literal") {
      return lib::fail("Legacy slash-separated credits are ambiguous; choose literal text or separate entries");
    }
  }
  if (source == 3 && id == "TCON" && !(decision == "literal" && target == 4)) {
    std::vector<std::string> genres;
    for (const auto& value : values) {
      auto parsed = parse_v23_genres(value);
      if (!parsed) return parsed.failure();
      genres.insert(genres.end(), parsed->begin(), parsed->end());
    }
    values = std::move(genres);
  }
  if (target == 4 && source == 3 && (id == "TYER" || id == "TORY")) {
    if (values.size() != 1 || !four_digits(values[0])) {
      return lib::fail("Legacy year is not a single four-digit year");
    }
  }
  if (target == 3) {
    if (id == "TDRC") {
      if (values.size() > 1 && decision != "first" && decision != "reduce") {
        return lib::fail("Multiple recording timestamps require an archive or first-value decision");
      }
      auto parts = split_recording_time(values[0], decision == "reduce");
      if (!parts) return parts.failure();
      static constexpr std::string_view kParts[] = {"TYER", "TDAT", "TIME"};
      std::vector<ConvertedFrame> frames;
      for (size_t i = 0; i < parts->size(); ++i) {
        auto one = one_text_frame(kParts[i], encoding, {(*parts)[i]});
        if (!one) return one.failure();
        frames.push_back(std::move(one->front()));
      }
      return frames;
    }
    if (id == "TDOR") {
      const std::string& first = values[0];
      if (values.size() == 1 && four_digits(first)) return one_text_frame("TORY", encoding, values);
      if (decision == "reduce" && first.size() >= 4 && all_digits(std::string_view(first).substr(0, 4))) {
        return one_text_frame("TORY", encoding, {first.substr(0, 4)});
      }
      return lib::fail("ID3v2.3 retains only the original release year");
    }
    if (values.size() > 1) {
      if (decision == "first") {
        values.resize(1);
      } else if (slash_credit && !any_slash(values)) {
        values = {joined(values, "/")};
      } else if (id != "TCON") {
        return lib::fail("ID3v2.3 cannot represent this ordered value list");
      }
    }
    if (id == "TCON") {
      auto genre = join_v23_genres(values);
      if (!genre) return genre.failure();
      values = {std::move(*genre)};
    }
  }
  return one_text_frame(out_id, encoding, values);
}

Result<std::vector<ConvertedFrame>> convert_custom(const lib::Id3Frame& frame, uint8_t target, uint8_t encoding,
                                                   std::string_view decision) {
  const Bytes body = frame.body();
  if (body.empty()) return lib::fail("Missing encoding");
  const uint8_t source_encoding = body[0];
  auto split = rich::read_terminated_text(body.subspan(1), source_encoding);
  if (!split) return split.failure();
  auto values = decode_text_values(split->remaining, source_encoding, split->text);
  if (!values) return values.failure();
  auto description = decode_text_value(split->text, source_encoding, split->text);
  if (!description) return description.failure();
  if (target == 3 && values->size() > 1) {
    if (decision != "first") return lib::fail("ID3v2.3 custom text supports only one value");
    values->resize(1);
  }
  auto head = encode_terminated_text(*description, encoding);
  if (!head) return head.failure();
  auto text = encode_text(joined(*values, std::string_view("\0", 1)), encoding);
  if (!text) return text.failure();
  std::vector<uint8_t> out{encoding};
  out.insert(out.end(), head->begin(), head->end());
  out.insert(out.end(), text->begin(), text->end());
  return std::vector<ConvertedFrame>{{"TXXX", std::move(out)}};
}

Result<std::vector<ConvertedFrame>> convert_credits(const lib::Id3Frame& frame, uint8_t source, uint8_t target,
                                                    uint8_t encoding) {
  const std::string_view id = frame.id;
  if (id == "TMCL" && target == 3) return lib::fail("Musician credits have no distinct ID3v2.3 frame");
  if ((id == "IPLS" && source != 3) || (id != "IPLS" && source != 4)) {
    return lib::fail("Credit frame is not native to the source version");
  }
  const Bytes body = frame.body();
  if (body.empty()) return lib::fail("Missing encoding");
  auto values = split_text_values(body.subspan(1), body[0]);
  if (!values) return values.failure();
  if (values->size() % 2 != 0) return lib::fail("Involved-person entries must be role/name pairs");
  return one_text_frame(mapped_id(id, source, target), encoding, *values);
}

}  // namespace

Result<std::vector<ConvertedFrame>> convert_frame(const lib::Id3Frame& frame, uint8_t source_version,
                                                  uint8_t target_version, uint8_t target_encoding,
                                                  std::string_view decision) {
  if (frame.flagged()) return lib::fail("Frame flags require an explicit archive or discard decision");
  const Bytes body = frame.body();
  if (in_frame_list(kCopied, frame.id)) {
    return std::vector<ConvertedFrame>{{frame.id, std::vector<uint8_t>(body.begin(), body.end())}};
  }
  if (is_structured_frame(frame.id)) {
    auto rewritten = reencode_structured(frame, target_encoding);
    if (!rewritten) return rewritten.failure();
    return std::vector<ConvertedFrame>{{frame.id, std::move(*rewritten)}};
  }
  if (frame.id == "TXXX") return convert_custom(frame, target_version, target_encoding, decision);
  if (in_frame_list("IPLS TIPL TMCL", frame.id)) {
    return convert_credits(frame, source_version, target_version, target_encoding);
  }
  return convert_text(frame, source_version, target_version, target_encoding, decision);
}

namespace {

bool valid_reference(std::string_view ref) {
  if (ref == "RX" || ref == "CR") return true;
  if (!ref.empty() && ref.front() == '+') ref.remove_prefix(1);
  return all_digits(ref) && bounded_number(ref, 255).has_value();
}

bool is_reference_value(std::string_view value) {
  return value == "RX" || value == "CR" || (all_digits(value) && bounded_number(value, 255).has_value());
}

// "(" and the text after a doubled bracket.
std::string escaped_bracket(std::string_view text) {
  std::string out(1, '(');
  out.append(text.substr(2));
  return out;
}

}  // namespace

Result<std::vector<std::string>> parse_v23_genres(std::string_view text) {
  if (text.starts_with("((")) return std::vector<std::string>{escaped_bracket(text)};
  std::vector<std::string> values;
  if (text.empty()) values.emplace_back();
  while (!text.empty()) {
    if (text.starts_with("((")) {
      values.push_back(escaped_bracket(text));
      break;
    }
    if (text.front() != '(') {
      values.emplace_back(text);
      break;
    }
    const size_t close = text.find(')');
    if (close == std::string_view::npos || !valid_reference(text.substr(1, close - 1))) {
      return lib::fail("Ambiguous legacy genre reference");
    }
    values.emplace_back(text.substr(1, close - 1));
    text.remove_prefix(close + 1);
  }
  return values;
}

Result<std::string> join_v23_genres(const std::vector<std::string>& values) {
  std::string out;
  bool free_text = false;
  for (const auto& value : values) {
    if (free_text) return lib::fail("ID3v2.3 cannot retain multiple free-form genres in this order");
    if (is_reference_value(value)) {
      out.push_back('(');
      out += value;
      out.push_back(')');
    } else {
      if (value.starts_with("(")) out += "(";
      out += value;
      free_text = true;
    }
  }
  return out;
}

bool valid_year_date(std::string_view year, std::string_view day_month) {
  if (!four_digits(year) || !four_digits(day_month)) return false;
  const unsigned y = *bounded_number(year, 9999);
  const unsigned day = *bounded_number(day_month.substr(0, 2), 99);
  const unsigned month = *bounded_number(day_month.substr(2, 2), 99);
  if (month < 1 || month > 12) return false;
  static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  const unsigned length = month == 2 && leap ? 29 : kDays[month - 1];
  return day >= 1 && day <= length;
}

bool valid_time(std::string_view hour_minute) {
  if (!four_digits(hour_minute)) return false;
  return *bounded_number(hour_minute.substr(0, 2), 99) <= 23 && *bounded_number(hour_minute.substr(2, 2), 99) <= 59;
}

Result<std::vector<std::string>> split_recording_time(std::string_view text, bool reduce) {
  if (text.size() < 4 || !all_digits(text.substr(0, 4))) return lib::fail("Invalid recording timestamp");
  std::vector<std::string> parts{std::string(text.substr(0, 4))};
  auto digit_at = [&](size_t position) { return is_digit(text[position - 1]); };
  bool complete = text.size() == 4;
  if (!complete && text.size() >= 10 && text[4] == '-' && text[7] == '-' && digit_at(6) && digit_at(7) &&
      digit_at(9) && digit_at(10)) {
    std::string day_month{text[8], text[9], text[5], text[6]};
    if (valid_year_date(parts[0], day_month)) {
      parts.push_back(std::move(day_month));
      complete = text.size() == 10;
      if (!complete && text.size() >= 16 && text[10] == 'T' && text[13] == ':' && digit_at(12) && digit_at(13) &&
          digit_at(15) && digit_at(16)) {
        std::string time{text[11], text[12], text[14], text[15]};
        if (valid_time(time)) {
          parts.push_back(std::move(time));
          complete = text.size() == 16;
        }
      }
    }
  }
  if (!complete && !reduce) return lib::fail("ID3v2.3 cannot retain this timestamp's complete precision");
  return parts;
}

std::optional<std::string> duplicate_key(std::string_view id, Bytes frame_bytes) {
  if (id == "TXXX") {
    if (frame_bytes.size() <= 10) return std::nullopt;
    const uint8_t encoding = frame_bytes[10];
    auto split = rich::read_terminated_text(frame_bytes.subspan(11), encoding);
    if (!split) return std::nullopt;
    auto description = decode_text_value(split->text, encoding, split->text);
    if (!description) return std::nullopt;
    return "TXXX:" + *description;
  }
  if (id == "IPLS" || id.starts_with("T")) return std::string(id);
  return std::nullopt;
}

}  // namespace kolo::compat
