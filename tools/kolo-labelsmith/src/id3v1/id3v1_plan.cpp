#include "id3v1/id3v1_plan.h"

#include "text/unicode_text.h"

#include <algorithm>
#include <array>
#include <string>

namespace kolo::id3v1 {
namespace {

using json::Value;

constexpr size_t kMaxSourceValues = 64;
constexpr size_t kMaxValueChars = 65536;

// In the order a sync handles them.
constexpr std::array<std::string_view, 7> kFields = {"title", "artist", "album", "year",
                                                     "track", "genre",  "comment"};

bool is_field(std::string_view name) { return std::find(kFields.begin(), kFields.end(), name) != kFields.end(); }

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool all_digits(std::string_view text) { return !text.empty() && std::all_of(text.begin(), text.end(), is_digit); }

const Value* member(const Value& object, std::string_view key) {
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

bool bounded_text(const std::string& text) {
  return text.find('\0') == std::string::npos && text::to_chars(text).size() <= kMaxValueChars;
}

Value preserve_or_remove(const Value& original, bool remove, Bytes trailer, std::vector<uint8_t>& bytes) {
  const bool present = original["present"].get<bool>();
  Value report = Value::object();
  report["ok"] = true;
  report["ready"] = true;
  report["action"] = remove ? "remove" : "preserve";
  report["original"] = original;
  report["target"] = remove ? *review({}) : original;
  report["removedBytes"] = remove && present ? kTrailerSize : 0;
  report["unresolved"] = 0;
  report["changes"] = Value::array();
  if (!remove && present) bytes.assign(trailer.begin(), trailer.end());
  return report;
}

Result<std::vector<std::string>> source_values(const Value& value) {
  std::vector<std::string> values;
  if (value.is_string()) {
    values.push_back(value.get<std::string>());
  } else if (!value.is_array() || value.size() > kMaxSourceValues) {
    return lib::fail("Fields must be strings or lists of at most 64 strings");
  } else {
    for (const auto& element : value) {
      if (!element.is_string()) return lib::fail("Field lists must contain strings");
      values.push_back(element.get<std::string>());
    }
  }
  for (const auto& text : values) {
    if (!bounded_text(text)) return lib::fail("ID3v1 source values exceed review bounds or contain NUL");
  }
  return values;
}

Result<std::vector<std::string>> field_choices(const Value* value, std::string_view field) {
  std::vector<std::string> choices;
  if (value == nullptr) return choices;
  if (!value->is_array()) return lib::fail("Resolution must be an array of choices");
  for (const auto& element : *value) {
    if (!element.is_string()) return lib::fail("Resolution choices must be strings");
    const std::string choice = element.get<std::string>();
    const bool known = choice == "first" || choice == "truncate" || choice == "year" || choice == "track";
    if (!known || std::find(choices.begin(), choices.end(), choice) != choices.end()) {
      return lib::fail("Unknown or duplicate ID3v1 resolution");
    }
    const bool applies = (choice == "year" && field == "year") || (choice == "track" && field == "track") ||
                         (choice == "truncate" && field != "year" && field != "track" && field != "genre") ||
                         choice == "first";
    if (!applies) return lib::fail("Resolution does not apply to this field");
    choices.push_back(choice);
  }
  return choices;
}

bool has(const std::vector<std::string>& choices, std::string_view choice) {
  return std::find(choices.begin(), choices.end(), choice) != choices.end();
}

// Latin-1 bytes of the text, or nullopt when a character lies above U+00FF.
std::optional<std::string> latin1_bytes(std::string_view text) {
  std::string out;
  for (char32_t c : text::to_chars(text)) {
    if (c > 0xFF) return std::nullopt;
    out.push_back(static_cast<char>(c));
  }
  return out;
}

struct FieldPlan {
  std::string_view name;
  std::string candidate;
  std::vector<std::string> choices;
  std::vector<std::string> reasons;
};

// Writes one field into the new trailer, or adds its reasons.
void place_field(FieldPlan& f, bool v11, std::array<uint8_t, kTrailerSize>& out) {
  const std::string& text = f.candidate;
  if (f.name == "year") {
    if (!text.empty() && !(text.size() == 4 && all_digits(text))) {
      f.reasons.push_back("Only a four-digit year fits; choose Year Only or an explicit replacement");
    } else {
      std::copy(text.begin(), text.end(), out.begin() + 93);
    }
    return;
  }
  if (f.name == "track") {
    if (text.empty()) return;
    unsigned value = 0;
    const bool digits = all_digits(text);
    for (char c : text) {
      if (!digits || value > 255) break;
      value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (!v11 || !digits || value < 1 || value > 255) {
      f.reasons.push_back("Track must be blank or 1\u2013255 in v1.1; choose Number Only or an explicit replacement");
    } else {
      out[126] = static_cast<uint8_t>(value);
    }
    return;
  }
  if (f.name == "genre") {
    if (auto code = genre_code(text)) {
      out[127] = *code;
    } else {
      f.reasons.push_back("Genre needs one recognized name/code (0\u2013191), or an explicit blank replacement");
    }
    return;
  }
  const bool comment = f.name == "comment";
  const size_t offset = f.name == "title" ? 3 : f.name == "artist" ? 33 : f.name == "album" ? 63 : 97;
  const size_t width = comment && v11 ? 28 : 30;
  if (!text.empty() && text.back() == ' ') {
    f.reasons.push_back(
        "Trailing spaces are ambiguous with padding; supply an explicit replacement without trailing spaces");
  }
  auto encoded = latin1_bytes(text);
  if (!encoded) {
    f.reasons.push_back("Latin-1 cannot represent this text; supply an explicit replacement or blank");
    return;
  }
  if (encoded->size() > width) {
    if (has(f.choices, "truncate")) {
      encoded->resize(width);
    } else {
      f.reasons.push_back("Text exceeds " + std::to_string(width) +
                          " bytes; choose Truncate or an explicit replacement");
    }
  }
  if (f.reasons.empty()) std::copy(encoded->begin(), encoded->end(), out.begin() + static_cast<long>(offset));
}

Result<PlanResult> sync(const Value& plan, const Value& original) {
  std::string version = "1.1";
  if (const Value* v = member(plan, "version")) {
    if (!v->is_string()) return lib::fail("Version must be a string");
    version = v->get<std::string>();
    if (version != "1.0" && version != "1.1") return lib::fail("ID3v1 version must be 1.0 or 1.1");
  }
  const Value* fields = member(plan, "fields");
  if (fields == nullptr) return lib::fail("Sync requires fields");
  const Value* overrides = member(plan, "overrides");
  const Value* resolutions = member(plan, "resolutions");
  static const Value kEmpty = Value::object();
  for (auto [value, message] : {std::pair{fields, "fields must be an object"},
                                std::pair{overrides, "overrides must be an object"},
                                std::pair{resolutions, "resolutions must be an object"}}) {
    if (value != nullptr && !value->is_object()) return lib::fail(message);
  }
  if (overrides == nullptr) overrides = &kEmpty;
  if (resolutions == nullptr) resolutions = &kEmpty;
  for (const Value* object : {fields, overrides, resolutions}) {
    for (const auto& item : object->items()) {
      if (!is_field(item.key())) return lib::fail("Unknown ID3v1 field");
    }
  }
  if (!std::all_of(kFields.begin(), kFields.end(), [&](std::string_view f) { return fields->contains(f); })) {
    return lib::fail("Sync requires all seven fields; omitted values must not silently clear trailers");
  }

  const bool v11 = version == "1.1";
  std::array<uint8_t, kTrailerSize> out{};
  out[0] = 'T';
  out[1] = 'A';
  out[2] = 'G';
  out[127] = kNoGenre;
  Value issues = Value::array();
  Value changes = Value::array();
  for (std::string_view name : kFields) {
    auto values = source_values(fields->at(name));
    if (!values) return values.failure();
    const Value* override_value = member(*overrides, name);
    if (override_value != nullptr) {
      if (!override_value->is_string()) return lib::fail("Overrides must be strings");
      if (!bounded_text(override_value->get_ref<const std::string&>())) return lib::fail("Invalid override value");
    }
    auto choices = field_choices(member(*resolutions, name), name);
    if (!choices) return choices.failure();

    FieldPlan f{name, {}, *choices, {}};
    if (override_value != nullptr) {
      f.candidate = override_value->get<std::string>();
    } else if (!values->empty()) {
      f.candidate = values->front();
      if (values->size() >= 2 && !has(f.choices, "first")) {
        f.reasons.push_back("Multiple values require First Value or an explicit replacement");
      }
    }
    if (has(f.choices, "year") && f.candidate.size() > 4 && all_digits(std::string_view(f.candidate).substr(0, 4)) &&
        f.candidate[4] == '-') {
      f.candidate.resize(4);
    }
    if (has(f.choices, "track")) {
      const size_t slash = f.candidate.find('/');
      if (slash != std::string::npos && all_digits(std::string_view(f.candidate).substr(slash + 1))) {
        f.candidate.resize(slash);
      }
    }
    place_field(f, v11, out);

    if (!f.reasons.empty()) {
      Value issue = Value::object();
      issue["field"] = std::string(name);
      issue["reasons"] = f.reasons;
      issues.push_back(std::move(issue));
    }
    Value change = Value::object();
    change["field"] = std::string(name);
    change["source"] = *values;
    change["override"] = override_value != nullptr ? *override_value : Value(nullptr);
    change["choices"] = f.choices;
    changes.push_back(std::move(change));
  }

  PlanResult result;
  const bool ready = issues.empty();
  Value& report = result.report;
  report = Value::object();
  report["ok"] = true;
  report["ready"] = ready;
  report["action"] = "sync";
  report["requestedVersion"] = version;
  report["original"] = original;
  report["target"] = ready ? *review(out) : Value(nullptr);
  report["removedBytes"] = original["present"].get<bool>() ? kTrailerSize : 0;
  report["unresolved"] = issues.size();
  report["issues"] = std::move(issues);
  report["changes"] = std::move(changes);
  if (ready) result.bytes.assign(out.begin(), out.end());
  return result;
}

}  // namespace

Result<PlanResult> apply_plan(Bytes trailer, const Value& plan) {
  auto original = review(trailer);
  if (!original) return original.failure();
  for (const auto& item : plan.items()) {
    const std::string& key = item.key();
    if (key != "action" && key != "version" && key != "fields" && key != "overrides" && key != "resolutions") {
      return lib::fail("Unknown ID3v1 request key: " + key);
    }
  }
  std::string action = "preserve";
  if (const Value* a = member(plan, "action")) {
    if (!a->is_string()) return lib::fail("Action must be a string");
    action = a->get<std::string>();
    if (action != "preserve" && action != "sync" && action != "remove") {
      return lib::fail("ID3v1 action must be preserve, sync or remove");
    }
  }
  if (action == "sync") return sync(plan, *original);
  if (plan.size() > (plan.contains("action") ? 1u : 0u)) return lib::fail("Preserve/remove accepts only its action");
  PlanResult result;
  result.report = preserve_or_remove(*original, action == "remove", trailer, result.bytes);
  return result;
}

}  // namespace kolo::id3v1
