#include "compat/compat_review.h"

#include "compat/frame_archive.h"
#include "compat/frame_conversion.h"
#include "rich/rich_view.h"
#include "rich/user_text.h"
#include "text/unicode_text.h"

#include <algorithm>
#include <map>
#include <set>

namespace kolo::compat {
namespace {

using json::Value;

constexpr size_t kMaxPage = 128;
constexpr size_t kReviewTextChars = 65536;
constexpr std::string_view kPlanDecisions[] = {"first", "literal", "split", "reduce", "archive", "drop"};

struct Plan {
  uint8_t version = 4;
  std::string encoding_name;
  uint8_t encoding = 3;
  size_t page = 0;
  std::map<size_t, std::string> resolutions;
};

bool canonical_index(const std::string& key, size_t frame_count, size_t& index) {
  if (key.empty() || key.size() > 6 || !std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return false;
  }
  if (key.size() > 1 && key[0] == '0') return false;
  index = std::stoul(key);
  return index < frame_count;
}

Result<Plan> read_plan(const Value& plan, size_t frame_count) {
  for (const auto& item : plan.items()) {
    const std::string& key = item.key();
    if (key != "version" && key != "encoding" && key != "page" && key != "resolutions") {
      return lib::fail("Unknown compatibility option");
    }
  }
  Plan out;
  const auto version = plan.find("version");
  if (version == plan.end() || !version->is_number_integer() || (*version != 3 && *version != 4)) {
    return lib::fail("Choose ID3v2.3 or ID3v2.4");
  }
  out.version = version->get<uint8_t>();
  const auto encoding = plan.find("encoding");
  if (encoding != plan.end() && !encoding->is_string()) return lib::fail("Encoding must be a string");
  const auto page = plan.find("page");
  if (page != plan.end()) {
    if (!page->is_number_integer() || *page < 0 || *page > kMaxPage) {
      return lib::fail("Page must be an integer from 0 to 128");
    }
    out.page = page->get<size_t>();
  }
  out.encoding_name = encoding != plan.end() ? encoding->get<std::string>() : out.version == 3 ? "utf16" : "utf8";
  if (out.encoding_name == "utf16") {
    out.encoding = 1;
  } else if (out.encoding_name == "latin1") {
    out.encoding = 0;
  } else if (out.encoding_name == "utf8" && out.version == 4) {
    out.encoding = 3;
  } else {
    return lib::fail("Choose UTF-16 or Latin-1 for v2.3; UTF-8 is available in v2.4");
  }
  const auto resolutions = plan.find("resolutions");
  if (resolutions == plan.end()) return out;
  if (!resolutions->is_object()) return lib::fail("Resolutions must be an object");
  for (const auto& item : resolutions->items()) {
    size_t index = 0;
    const bool known_decision =
        item.value().is_string() && std::find(std::begin(kPlanDecisions), std::end(kPlanDecisions),
                                              item.value().get_ref<const std::string&>()) != std::end(kPlanDecisions);
    if (!canonical_index(item.key(), frame_count, index) || !known_decision) {
      return lib::fail("Invalid frame resolution");
    }
    out.resolutions[index] = item.value().get<std::string>();
  }
  return out;
}

std::string_view decision_note(std::string_view decision) {
  if (decision == "first") return "Only the first value is retained; later values are discarded";
  if (decision == "literal") return "Legacy separators/references retained as literal text";
  if (decision == "split") return "Every legacy slash is interpreted as a value separator";
  if (decision == "reduce") return "Only the first timestamp is retained at the target version's supported precision";
  if (decision == "archive") return "Original bytes retained privately; other players cannot use this archived field";
  if (decision == "drop") return "Explicitly discarded";
  return "";
}

std::string joined_lines(const std::vector<std::string>& values) {
  std::string out;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out.push_back('\n');
    out += values[i];
  }
  return out;
}

// What the frame holds as text, or nothing when it is not text or does not decode.
std::optional<std::string> decoded_text(const lib::Id3Frame& frame) {
  const Bytes body = frame.body();
  if (body.empty()) return std::nullopt;
  const uint8_t encoding = body[0];
  if (frame.id == "TXXX") {
    auto split = rich::read_terminated_text(body.subspan(1), encoding);
    if (!split) return std::nullopt;
    auto values = decode_text_values(split->remaining, encoding, split->text);
    auto description = decode_text_value(split->text, encoding, split->text);
    if (!values || !description) return std::nullopt;
    return *description + "\n" + joined_lines(*values);
  }
  if (frame.id.starts_with("T") || frame.id == "IPLS") {
    auto values = split_text_values(body.subspan(1), encoding);
    if (!values) return std::nullopt;
    return joined_lines(*values);
  }
  if ((frame.id == "COMM" || frame.id == "USLT") && body.size() >= 4) {
    auto split = rich::read_terminated_text(body.subspan(4), encoding);
    if (!split) return std::nullopt;
    auto description = decode_text_value(split->text, encoding, split->text);
    auto text = decode_text_value(split->remaining, encoding, split->text);
    if (!description || !text) return std::nullopt;
    return *description + "\n" + *text;
  }
  return std::nullopt;
}

struct ReviewText {
  std::string text;
  bool limited = false;
};

ReviewText review_text(const lib::Id3Frame& frame) {
  auto text = decoded_text(frame);
  if (!text) return {std::to_string(frame.body().size()) + " encoded bytes; original raw frame", false};
  const std::u32string chars = text::to_chars(*text);
  if (chars.size() <= kReviewTextChars) return {std::move(*text), false};
  return {text::to_utf8(std::u32string_view(chars).substr(0, kReviewTextChars)), true};
}

// The TDRC that stands for TYER, TDAT and TIME of an ID3v2.3 tag.
struct DateMerge {
  size_t year_index = 0;
  std::set<size_t> folded;
  std::vector<uint8_t> body;
};

std::optional<DateMerge> plan_date_merge(const lib::Id3Tag& tag, const Plan& plan) {
  if (tag.version != 3 || plan.version != 4) return std::nullopt;
  const auto year = find_single_text(tag.frames, "TYER");
  const auto date = find_single_text(tag.frames, "TDAT");
  if (!year || !date || !valid_year_date(year->second, date->second)) return std::nullopt;
  const auto time = find_single_text(tag.frames, "TIME");
  if (time && !valid_time(time->second)) return std::nullopt;
  DateMerge merge;
  merge.year_index = year->first;
  merge.folded = {date->first};
  if (time) merge.folded.insert(time->first);
  if (plan.resolutions.contains(year->first) ||
      std::any_of(merge.folded.begin(), merge.folded.end(), [&](size_t i) { return plan.resolutions.contains(i); })) {
    return std::nullopt;
  }
  std::string merged = year->second + "-" + date->second.substr(2, 2) + "-" + date->second.substr(0, 2);
  if (time) merged += "T" + time->second.substr(0, 2) + ":" + time->second.substr(2, 2);
  merge.body = *text_frame_body(plan.encoding, merged);
  return merge;
}

struct Written {
  std::string id;
  std::vector<uint8_t> bytes;
};

// Builds the report while the frames are walked; only one page of issues
// and changes is kept.
class Walk {
 public:
  Walk(const lib::Id3Tag& tag, const Plan& plan) : tag_(tag), plan_(plan) {}

  Result<ReviewResult> run();

 private:
  bool on_page(size_t position) const {
    return position >= plan_.page * kReviewPageSize && position < (plan_.page + 1) * kReviewPageSize;
  }
  void add_change(Value change) {
    if (on_page(change_count_++)) changes_.push_back(std::move(change));
  }

  Result<std::vector<Written>> convert(const lib::Id3Frame& frame, std::string_view decision) const;
  bool duplicates_written(const std::vector<Written>& frames) const;
  Value choices(const lib::Id3Frame& frame) const;

  const lib::Id3Tag& tag_;
  const Plan& plan_;
  std::set<std::string> keys_;
  std::vector<uint8_t> body_;
  Value issues_ = Value::array();
  Value changes_ = Value::array();
  size_t issue_count_ = 0;
  size_t change_count_ = 0;
};

Result<std::vector<Written>> Walk::convert(const lib::Id3Frame& frame, std::string_view decision) const {
  auto converted = convert_frame(frame, tag_.version, plan_.version, plan_.encoding, decision);
  if (!converted) return converted.failure();
  std::vector<Written> out;
  for (auto& f : *converted) out.push_back({f.id, frame_bytes(f.id, f.body, 0, plan_.version)});
  return out;
}

bool Walk::duplicates_written(const std::vector<Written>& frames) const {
  return std::any_of(frames.begin(), frames.end(), [&](const Written& w) {
    const auto key = duplicate_key(w.id, w.bytes);
    return key && keys_.contains(*key);
  });
}

Value Walk::choices(const lib::Id3Frame& frame) const {
  Value out = Value::array({"archive", "drop"});
  const bool upgrade = tag_.version == 3 && plan_.version == 4;
  const std::string_view id = frame.id;
  const bool eligible[] = {id.starts_with("T"),
                           upgrade && in_frame_list("TCON TCOM TEXT TOLY TOPE TPE1", id),
                           upgrade && in_frame_list("TCOM TEXT TOLY TOPE TPE1", id),
                           plan_.version == 3 && (id == "TDRC" || id == "TDOR")};
  const std::string_view decisions[] = {"first", "literal", "split", "reduce"};
  for (size_t i = 0; i < 4; ++i) {
    if (!eligible[i]) continue;
    auto trial = convert(frame, decisions[i]);
    if (trial && !duplicates_written(*trial)) out.push_back(decisions[i]);
  }
  return out;
}

Result<ReviewResult> Walk::run() {
  const auto merge = plan_date_merge(tag_, plan_);
  size_t limited_conversions = 0, archives = 0, discarded = 0, restored = 0;
  for (size_t index = 0; index < tag_.frames.size(); ++index) {
    const lib::Id3Frame& frame = tag_.frames[index];
    const auto found = plan_.resolutions.find(index);
    const std::string decision = found != plan_.resolutions.end() ? found->second : "auto";
    const ReviewText text = review_text(frame);
    if (text.limited && decision != "drop" && decision != "archive") ++limited_conversions;
    if (merge && merge->folded.contains(index)) {
      add_change({{"index", index},
                  {"frame", frame.id},
                  {"action", "merge"},
                  {"note", "Date/time combined into TDRC; content retained"}});
      continue;
    }
    std::string note(decision_note(decision));
    Result<std::vector<Written>> written = std::vector<Written>{};
    if (decision == "drop") {
      ++discarded;
    } else if (decision == "archive") {
      written = std::vector<Written>{{"PRIV", archive_frame(frame, tag_.version, plan_.version)}};
      ++archives;
    } else if (auto original = restore_archived_frame(frame, plan_.version)) {
      if (original->id == "CHAP" || original->id == "CTOC") {
        written = lib::fail("Chapter archive restoration requires explicit timing, offset and TOC review");
      } else {
        note = "Original frame restored from private archive; original encoding retained";
        ++restored;
        written = std::vector<Written>{{original->id, original->raw}};
      }
    } else if (merge && index == merge->year_index) {
      written = std::vector<Written>{{"TDRC", frame_bytes("TDRC", merge->body, 0, plan_.version)}};
    } else {
      written = convert(frame, decision);
    }
    if (written && duplicates_written(*written)) written = lib::fail("Conversion would produce a duplicate text frame");

    Value output = Value::array();
    if (!written) {
      if (on_page(issue_count_++)) {
        issues_.push_back({{"index", index},
                           {"frame", frame.id},
                           {"reason", written.error()},
                           {"choices", choices(frame)},
                           {"selected", decision},
                           {"text", text.text},
                           {"reviewLimited", text.limited},
                           {"bytes", frame.body().size()}});
      }
    } else {
      for (auto& w : *written) {
        if (auto key = duplicate_key(w.id, w.bytes)) keys_.insert(std::move(*key));
        body_.insert(body_.end(), w.bytes.begin(), w.bytes.end());
        output.push_back(w.id);
      }
    }
    add_change({{"index", index},
                {"frame", frame.id},
                {"output", std::move(output)},
                {"action", decision},
                {"note", note},
                {"text", text.text},
                {"reviewLimited", text.limited},
                {"bytes", frame.body().size()}});
    if (body_.size() > lib::kMaxId3Size) {
      return lib::fail("Converted ID3 tag exceeds 16 MiB; choose a smaller representation or review individual archives");
    }
  }

  ReviewResult result;
  const bool ready = issue_count_ == 0;
  Value target = nullptr;
  if (ready) {
    auto wrapped = wrap_tag(plan_.version, body_);
    if (!wrapped) return wrapped.failure();
    auto converted = lib::parse_id3_tag(*wrapped);
    if (!converted) return converted.failure();
    target = rich::inspect(*converted);
    result.tag = std::move(*wrapped);
  }
  Value& r = result.report;
  r = Value::object();
  r["ok"] = true;
  r["ready"] = ready;
  r["sourceVersion"] = tag_.version;
  r["targetVersion"] = plan_.version;
  r["encoding"] = plan_.encoding_name;
  r["encodingScope"] = "Converted text only; opaque and restored frames retain their original bytes";
  r["frameCount"] = tag_.frames.size();
  r["unresolved"] = issue_count_;
  r["limitedConversions"] = limited_conversions;
  r["archives"] = archives;
  r["discarded"] = discarded;
  r["restored"] = restored;
  r["issueCount"] = issue_count_;
  r["page"] = plan_.page;
  r["pageSize"] = kReviewPageSize;
  r["issues"] = std::move(issues_);
  r["changeCount"] = change_count_;
  r["changes"] = std::move(changes_);
  r["target"] = std::move(target);
  return result;
}

}  // namespace

Result<ReviewResult> review_plan(const lib::Id3Tag& tag, const json::Value& plan) {
  auto read = read_plan(plan, tag.frames.size());
  if (!read) return read.failure();
  return Walk(tag, *read).run();
}

}  // namespace kolo::compat
