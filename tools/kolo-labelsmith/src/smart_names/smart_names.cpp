#include "smart_names/smart_names.h"

#include "filename/filename.h"
#include "text/unicode_text.h"

#include <unicode/uchar.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>

namespace kolo::smart_names {
namespace {

using filename::Refusal;

constexpr size_t kMaxNameInput = 1024;
constexpr size_t kMaxRuleText = 512;
constexpr size_t kMaxIntermediate = 4096;
constexpr size_t kMaxFilename = 240;

constexpr std::array<std::string_view, 24> kRuleKeys = {
    "template",   "find",       "replace",     "regex",       "matchCase",  "firstOnly",
    "removeFirst", "removeLast", "removeAt",   "removeCount", "removeChars", "trimChars",
    "trimSide",   "cleanSpacing", "case",      "insert",      "insertAt",   "prefix",
    "suffix",     "numberSide", "numberStart", "numberStep",  "numberWidth", "numberSeparator"};

const Value* member(const Value& object, std::string_view key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

bool contains(std::u32string_view set, char32_t c) { return set.find(c) != std::u32string_view::npos; }

std::u32string map_case(std::u32string_view chars, bool upper) {
  const auto utf8 = text::to_utf8(chars);
  auto s = icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
  if (upper) {
    s.toUpper(icu::Locale::getRoot());
  } else {
    s.toLower(icu::Locale::getRoot());
  }
  std::string out;
  s.toUTF8String(out);
  return text::to_chars(out);
}

bool is_alphanumeric(char32_t c) {
  const auto uc = static_cast<UChar32>(c);
  if (u_hasBinaryProperty(uc, UCHAR_ALPHABETIC)) return true;
  const auto type = u_charType(uc);
  return type == U_DECIMAL_DIGIT_NUMBER || type == U_LETTER_NUMBER || type == U_OTHER_NUMBER;
}

std::u32string title_case(std::u32string_view chars) {
  std::u32string out;
  for (size_t i = 0; i < chars.size(); ++i) {
    const bool word_start = i == 0 || (!is_alphanumeric(chars[i - 1]) && chars[i - 1] != U'\'');
    out += map_case(chars.substr(i, 1), word_start);
  }
  return out;
}

std::u32string apply_case(std::u32string chars, const Value& rules) {
  const auto rule = read_text_rule(rules, "case");
  if (rule.empty() || rule == "keep") return chars;
  if (rule == "lower") return map_case(chars, false);
  if (rule == "upper") return map_case(chars, true);
  if (rule == "title") return title_case(chars);
  throw Refusal("Choose a case rule");
}

std::u32string trim_chars(std::u32string chars, const Value& rules) {
  const auto set = text::to_chars(read_text_rule(rules, "trimChars"));
  const auto side = read_text_rule(rules, "trimSide");
  const bool both = side.empty() || side == "both";
  if (!both && side != "start" && side != "end") throw Refusal("Choose a trim edge");
  size_t begin = 0, end = chars.size();
  if (both || side == "start") {
    while (begin < end && contains(set, chars[begin])) ++begin;
  }
  if (both || side == "end") {
    while (end > begin && contains(set, chars[end - 1])) --end;
  }
  return chars.substr(begin, end - begin);
}

std::u32string clean_spacing(const std::u32string& chars) {
  std::u32string out;
  bool pending_space = false;
  for (char32_t c : chars) {
    if (text::is_white_space(c)) {
      pending_space = !out.empty();
      continue;
    }
    if (pending_space) out += U' ';
    pending_space = false;
    out += c;
  }
  return out;
}

std::u32string number_name(std::u32string chars, const Value& request, const Value& rules) {
  const auto side = read_text_rule(rules, "numberSide");
  if (side.empty() || side == "none") return chars;
  if (side != "prefix" && side != "suffix") throw Refusal("Choose numbering prefix or suffix");
  const uint64_t start = read_count_rule(rules, "numberStart", 1, 999999);
  const uint64_t step = read_count_rule(rules, "numberStep", 1, 999999);
  const uint64_t index = read_count_rule(request, "index", 0, 127);
  uint64_t number;
  if (__builtin_mul_overflow(index, step, &number) || __builtin_add_overflow(number, start, &number)) {
    throw Refusal("Numbering overflow");
  }
  const uint64_t width = read_count_rule(rules, "numberWidth", 2, 8);
  std::string digits = std::to_string(number);
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  const auto separator = text::to_chars(read_text_rule(rules, "numberSeparator"));
  const auto number_chars = text::to_chars(digits);
  chars = side == "prefix" ? number_chars + separator + chars : chars + separator + number_chars;
  check_intermediate_length(text::to_utf8(chars));
  return chars;
}

bool unsafe_final_name(const std::u32string& chars) {
  if (chars.empty()) return true;
  if (chars.front() == U'.' || chars.front() == U' ' || chars.back() == U'.' || chars.back() == U' ') return true;
  return std::any_of(chars.begin(), chars.end(), text::is_unsafe_filename_char);
}

}  // namespace

bool has_unknown_rule(const Value& rules) {
  for (const auto& [key, value] : rules.items()) {
    if (std::find(kRuleKeys.begin(), kRuleKeys.end(), key) == kRuleKeys.end()) return true;
  }
  return false;
}

std::string read_text_rule(const Value& rules, std::string_view key) {
  const Value* v = member(rules, key);
  if (!v) return {};
  if (!v->is_string()) throw Refusal(std::string(key) + " must be text");
  const auto& s = v->get_ref<const std::string&>();
  if (s.size() > kMaxRuleText || text::has_control(s)) {
    throw Refusal(std::string(key) + " must contain at most 512 UTF-8 bytes and no controls");
  }
  return s;
}

uint64_t read_count_rule(const Value& rules, std::string_view key, uint64_t fallback, uint64_t maximum) {
  const Value* v = member(rules, key);
  if (!v) return fallback;
  const bool whole = v->is_number_unsigned() || (v->is_number_integer() && v->get<int64_t>() >= 0);
  if (!whole) throw Refusal(std::string(key) + " must be a whole nonnegative number");
  const uint64_t n = v->get<uint64_t>();
  if (n > maximum) throw Refusal(std::string(key) + " exceeds " + std::to_string(maximum));
  return n;
}

bool read_flag_rule(const Value& rules, std::string_view key) {
  const Value* v = member(rules, key);
  if (!v) return false;
  if (!v->is_boolean()) throw Refusal(std::string(key) + " must be true or false");
  return v->get<bool>();
}

void check_intermediate_length(std::string_view name) {
  if (name.size() > kMaxIntermediate) throw Refusal("Intermediate filename exceeds 4,096 UTF-8 bytes");
}

Value apply_rules(const Value& request) {
  // 1. The request itself.
  const Value* name_value = member(request, "name");
  if (!name_value || !name_value->is_string()) throw Refusal("Provide the original filename");
  const std::string& name = name_value->get_ref<const std::string&>();
  if (name.size() > kMaxNameInput || text::has_control(name) || name.find_first_of("/\\") != std::string::npos) {
    throw Refusal("Provide one bounded local filename");
  }
  const auto dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == name.size()) {
    throw Refusal("An audio extension is required");
  }
  const std::string extension = name.substr(dot + 1);
  const bool extension_ok = extension.size() <= 8 && std::all_of(extension.begin(), extension.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+';
  });
  if (!extension_ok) throw Refusal("Invalid extension");
  const Value* rules_value = member(request, "rules");
  if (!rules_value || !rules_value->is_object()) throw Refusal("Provide smart filename rules");
  const Value& rules = *rules_value;
  if (has_unknown_rule(rules)) throw Refusal("Unknown smart filename rule");

  // 2. Template.
  std::string working = name.substr(0, dot);
  const auto tmpl = read_text_rule(rules, "template");
  if (!tmpl.empty()) {
    Value templated = Value::object();
    templated["template"] = tmpl;
    const Value* fields = member(request, "fields");
    templated["fields"] = fields ? *fields : Value(nullptr);
    templated["extension"] = extension;
    const auto built = filename::apply_request(templated)["filename"].get<std::string>();
    working = built.substr(0, built.rfind('.'));
  }

  // 3. Find and replace.
  working = find_replace(working, rules);
  std::u32string chars = text::to_chars(working);

  // 4. Remove from the ends.
  const uint64_t remove_first = read_count_rule(rules, "removeFirst", 0, 1024);
  const uint64_t remove_last = read_count_rule(rules, "removeLast", 0, 1024);
  if (remove_first + remove_last >= chars.size()) {
    chars.clear();
  } else {
    chars = chars.substr(remove_first, chars.size() - remove_first - remove_last);
  }

  // 5. Remove a run.
  const uint64_t remove_at = std::max<uint64_t>(read_count_rule(rules, "removeAt", 1, 1024), 1) - 1;
  const uint64_t remove_count = read_count_rule(rules, "removeCount", 0, 1024);
  if (remove_count > 0 && remove_at < chars.size()) chars.erase(remove_at, remove_count);

  // 6. Remove characters.
  const auto remove_chars = text::to_chars(read_text_rule(rules, "removeChars"));
  std::erase_if(chars, [&](char32_t c) { return contains(remove_chars, c); });

  // 7-9. Trim, spacing, case.
  chars = trim_chars(std::move(chars), rules);
  if (read_flag_rule(rules, "cleanSpacing")) chars = clean_spacing(chars);
  chars = apply_case(std::move(chars), rules);

  // 10. Insert.
  const auto insert = text::to_chars(read_text_rule(rules, "insert"));
  const uint64_t insert_at = std::max<uint64_t>(read_count_rule(rules, "insertAt", 1, 1025), 1) - 1;
  if (!insert.empty()) chars.insert(std::min<uint64_t>(insert_at, chars.size()), insert);

  // 11. Prefix and suffix.
  const auto prefix = text::to_chars(read_text_rule(rules, "prefix"));
  const auto suffix = text::to_chars(read_text_rule(rules, "suffix"));
  chars = prefix + chars + suffix;
  check_intermediate_length(text::to_utf8(chars));

  // 12. Numbering.
  chars = number_name(std::move(chars), request, rules);

  // 13. Final checks.
  if (unsafe_final_name(chars)) {
    throw Refusal(
        "Name is empty, hidden, has unsafe characters, or starts/ends with a space or dot. Adjust the rules");
  }
  const std::string final_name = text::to_utf8(chars);
  if (text::is_reserved_device_name(final_name)) throw Refusal("Name is reserved on Windows");
  std::string result = final_name + "." + extension;
  if (result.size() > kMaxFilename) throw Refusal("Filename exceeds 240 UTF-8 bytes");

  Value report = Value::object();
  report["ok"] = true;
  report["filename"] = std::move(result);
  return report;
}

}  // namespace kolo::smart_names
