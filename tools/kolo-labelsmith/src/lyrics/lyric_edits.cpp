#include "lyrics/lyric_edits.h"

#include "chapters/chapter_frames.h"
#include "lyrics/lyric_records.h"
#include "rich/new_frames.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace kolo::lyrics {
namespace {

using chapters::is_unsigned_integer;
using chapters::member;
using json::Value;
using lib::fail;
using lib::Result;
using lib::Status;

constexpr const char* kDuplicate = "Duplicate lyric language/description";

constexpr std::array<std::string_view, 6> kPlainMembers = {"kind", "language", "description",
                                                           "sourceIndex", "readOnly", "text"};
constexpr std::array<std::string_view, 8> kSynchronizedMembers = {
    "kind", "language", "description", "sourceIndex", "readOnly", "timestampFormat", "contentType", "cues"};

Status string_member_failure(std::string_view name) {
  return fail("Lyrics " + std::string(name) + " must be a string");
}

// The member as a string, or the string-member message.
Result<std::string_view> string_member(const Value& record, std::string_view name) {
  const Value& value = member(record, name);
  if (!value.is_string()) return string_member_failure(name).failure();
  return std::string_view(value.get_ref<const std::string&>());
}

// The identities kept so far, compared byte for byte.
class Identities {
 public:
  // False when the identity was already there.
  bool add(const Value& record) {
    auto key = std::array<std::string, 3>{member(record, "kind").get<std::string>(),
                                          member(record, "language").get<std::string>(),
                                          member(record, "description").get<std::string>()};
    if (std::find(kept_.begin(), kept_.end(), key) != kept_.end()) return false;
    kept_.push_back(std::move(key));
    return true;
  }

 private:
  std::vector<std::array<std::string, 3>> kept_;
};

void append_encoded(std::vector<uint8_t>& content, std::string_view text, unsigned version, bool terminated) {
  rich::append_text(content, text, version);
  if (terminated) rich::append_terminator(content, version);
}

Status append_cues(std::vector<uint8_t>& content, const Value& cues, unsigned version) {
  if (!cues.is_array()) return fail("Lyrics cues must be an array");
  if (cues.size() > kMaxCues) return fail("At most 4096 lyrics cues are supported");
  uint64_t previous = 0;
  size_t total = 0;
  for (const Value& cue : cues) {
    if (!cue.is_object() || cue.size() != 2 || !cue.contains("time") || !cue.contains("text")) {
      return fail("Each cue requires only time and text");
    }
    const Value& time = cue["time"];
    if (!is_unsigned_integer(time) || time.get<uint64_t>() > UINT32_MAX) {
      return fail("Lyrics time must be a 32-bit unsigned integer");
    }
    const uint64_t at = time.get<uint64_t>();
    if (at < previous) return fail("Lyrics cues must be chronological");
    auto text = string_member(cue, "text");
    if (!text) return text.failure();
    if (auto bound = check_bound(*text, kMaxText); !bound) return bound;
    total += text->size();
    if (total > kMaxText) return fail("Lyrics exceed 65536 text bytes");
    append_encoded(content, *text, version, true);
    content.insert(content.end(), {static_cast<uint8_t>(at >> 24), static_cast<uint8_t>(at >> 16),
                                   static_cast<uint8_t>(at >> 8), static_cast<uint8_t>(at)});
    previous = at;
  }
  return {};
}

// A new or changed record as a frame (steps: kind, members, language,
// description, then the timing and text of its kind).
Result<LyricFrame> build_frame(const Value& x, unsigned version) {
  if (!x.is_object()) return fail("Lyrics records must be objects");
  auto kind = string_member(x, "kind");
  if (!kind) return kind.failure();
  const bool synchronized = *kind == "synchronized";
  if (!synchronized && *kind != "plain") return fail("Unknown lyrics kind");
  for (const auto& [name, value] : x.items()) {
    const bool allowed =
        synchronized ? std::find(kSynchronizedMembers.begin(), kSynchronizedMembers.end(), name) !=
                           kSynchronizedMembers.end()
                     : std::find(kPlainMembers.begin(), kPlainMembers.end(), name) != kPlainMembers.end();
    if (!allowed || (name == "readOnly" && value != false)) {
      return fail("Unknown or protected lyrics record properties");
    }
  }
  auto language = string_member(x, "language");
  if (!language) return language.failure();
  if (!is_language_code(*language)) return fail(kLanguageMessage);
  auto description = string_member(x, "description");
  if (!description) return description.failure();
  if (auto bound = check_bound(*description, kMaxDescription); !bound) return bound.failure();

  LyricFrame frame{synchronized ? "SYLT" : "USLT", {}};
  auto& content = frame.content;
  content.reserve(16 + description->size());
  content.push_back(rich::new_text_encoding(version));
  content.insert(content.end(), language->begin(), language->end());
  if (synchronized) {
    const Value& format = member(x, "timestampFormat");
    if (!format.is_number_integer() || format.get<int64_t>() != 2) {
      return fail("New or edited lyrics require millisecond timestamps");
    }
    const Value& type = member(x, "contentType");
    if (!is_unsigned_integer(type) || type.get<uint64_t>() > (version == 3 ? 6u : 8u)) {
      return fail("Invalid lyrics content type");
    }
    content.push_back(2);
    content.push_back(static_cast<uint8_t>(type.get<uint64_t>()));
  }
  append_encoded(content, *description, version, true);
  if (synchronized) {
    if (auto cues = append_cues(content, member(x, "cues"), version); !cues) return cues.failure();
    return frame;
  }
  auto text = string_member(x, "text");
  if (!text) return text.failure();
  if (auto bound = check_bound(*text, kMaxText); !bound) return bound.failure();
  append_encoded(content, *text, version, false);
  return frame;
}

bool same_identity_if_any(const Value& a, const Value& b) {
  return has_identity(a) && has_identity(b) && same_identity(a, b);
}

const Value* find_current(const Value& current, uint64_t index) {
  for (const Value& record : current) {
    const Value& own = member(record, "sourceIndex");
    if (is_unsigned_integer(own) && own.get<uint64_t>() == index) return &record;
  }
  return nullptr;
}

bool unchanged_copy(const Value& current, const Value& edit_list) {
  if (edit_list.size() != current.size()) return false;
  for (size_t i = 0; i < current.size(); ++i) {
    if (!json::exact_equal(edit_list[i], current[i])) return false;
  }
  return true;
}

}  // namespace

Result<LyricEditPlan> apply_edits(unsigned version, const Value& current, bool writable, const Value& edit_list) {
  if (!edit_list.is_array()) return fail("__lyrics must be an array");
  if (unchanged_copy(current, edit_list)) return LyricEditPlan{};
  if (!writable || edit_list.size() > kMaxLyricRecords) {
    return fail("At most 64 lyrics records may be edited; original preserved");
  }
  const bool opaque_present =
      std::any_of(current.begin(), current.end(), [](const Value& r) { return !has_identity(r); });

  LyricEditPlan plan;
  std::set<uint64_t> seen;
  Identities kept;
  std::vector<bool> unchanged(edit_list.size(), false);
  for (size_t i = 0; i < edit_list.size(); ++i) {
    const Value& x = edit_list[i];
    const Value* replaced = nullptr;
    if (x.is_object() && x.contains("sourceIndex")) {
      const Value& index = x["sourceIndex"];
      if (!is_unsigned_integer(index)) return fail("Invalid lyric source index");
      if (!seen.insert(index.get<uint64_t>()).second) return fail("Repeated lyric source index");
      replaced = find_current(current, index.get<uint64_t>());
      if (replaced == nullptr) return fail("Unknown lyric source index");
      if (json::exact_equal(x, *replaced)) {
        unchanged[i] = true;
        if (has_identity(x) && !kept.add(x) && member(x, "readOnly") != true) return fail(kDuplicate);
        continue;
      }
      if (member(*replaced, "readOnly") == true) return fail("Protected lyric record cannot be edited");
    }
    if (opaque_present && (replaced == nullptr || !same_identity_if_any(x, *replaced))) {
      return fail("Opaque lyric records prevent adding or renaming records; their identities cannot be verified");
    }
    auto frame = build_frame(x, version);
    if (!frame) return frame.failure();
    if (!kept.add(x)) return fail(kDuplicate);
    if (replaced != nullptr) plan.removed.insert(member(*replaced, "sourceIndex").get<uint64_t>());
    plan.frames.push_back(std::move(*frame));
  }

  // A new record may repeat the identity of a read-only record kept unchanged
  // later in the list; the walk above cannot see that.
  for (size_t i = 0; i < edit_list.size(); ++i) {
    if (unchanged[i]) continue;
    for (size_t j = 0; j < edit_list.size(); ++j) {
      if (j != i && same_identity_if_any(edit_list[i], edit_list[j]) &&
          !json::exact_equal(edit_list[i], edit_list[j])) {
        return fail(kDuplicate);
      }
    }
  }

  for (const Value& record : current) {
    const Value& index = member(record, "sourceIndex");
    if (!is_unsigned_integer(index) || seen.count(index.get<uint64_t>()) != 0) continue;
    if (member(record, "readOnly") == true) return fail("Protected lyric record cannot be removed");
    plan.removed.insert(index.get<uint64_t>());
  }
  return plan;
}

Result<LyricEditPlan> apply_tag_edits(const lib::Id3Tag& tag, const Value& edit_list) {
  const Value report = inspect_records(tag);
  const Value& writable = member(report, "writable");
  return apply_edits(tag.version, member(report, "records"), writable.is_boolean() && writable.get<bool>(),
                     edit_list);
}

}  // namespace kolo::lyrics
