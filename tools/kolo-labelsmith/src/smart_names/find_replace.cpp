// Find and replace: literal text or a user's regular expression. RE2 matches in
// linear time, so a hostile pattern cannot hang a batch rename.
#include "filename/filename.h"
#include "smart_names/smart_names.h"

#include <re2/re2.h>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace kolo::smart_names {
namespace {

using filename::Refusal;

constexpr int64_t kPatternMemory = 2 * 1024 * 1024;
constexpr int64_t kMatchCacheMemory = 2 * 1024 * 1024;
constexpr int kMaxNesting = 64;
constexpr size_t kMaxOutput = 4096;

bool is_name_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}
bool all_digits(std::string_view s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// Depth of groups and repetitions, which RE2 does not bound itself.
std::optional<std::string> nesting_error(std::string_view pattern) {
  int depth = 0;
  bool in_class = false;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '\\') {
      ++i;
    } else if (in_class) {
      in_class = c != ']';
    } else if (c == '[') {
      in_class = true;
      if (i + 1 < pattern.size() && pattern[i + 1] == ']') ++i;  // "[]...]" keeps the "]"
    } else if (c == '(') {
      if (++depth > kMaxNesting) return "nesting depth exceeds 64";
    } else if (c == ')') {
      --depth;
    }
  }
  return std::nullopt;
}

struct Reference {
  size_t length;     // bytes of the reference including "$"
  std::string name;  // empty for "$$"
};

// The reference that starts at text[i] == '$', or nullopt when malformed.
std::optional<Reference> read_reference(std::string_view text, size_t i) {
  if (i + 1 >= text.size()) return std::nullopt;
  if (text[i + 1] == '$') return Reference{2, ""};
  if (text[i + 1] == '{') {
    size_t end = i + 2;
    while (end < text.size() && is_name_char(text[end])) ++end;
    if (end == i + 2 || end >= text.size() || text[end] != '}') return std::nullopt;
    return Reference{end + 1 - i, std::string(text.substr(i + 2, end - i - 2))};
  }
  size_t end = i + 1;
  while (end < text.size() && is_name_char(text[end])) ++end;
  if (end == i + 1) return std::nullopt;
  return Reference{end - i, std::string(text.substr(i + 1, end - i - 1))};
}

std::string expand(std::string_view replacement, const std::vector<re2::StringPiece>& groups,
                   const std::map<std::string, int>& named) {
  std::string out;
  for (size_t i = 0; i < replacement.size();) {
    if (replacement[i] != '$') {
      out += replacement[i++];
      continue;
    }
    const auto ref = read_reference(replacement, i);  // already checked
    i += ref->length;
    if (ref->name.empty()) {
      out += '$';
      continue;
    }
    const size_t group = all_digits(ref->name) ? std::stoul(ref->name) : named.at(ref->name);
    out.append(groups[group].data() ? groups[group].data() : "", groups[group].size());
  }
  return out;
}

size_t utf8_char_length(unsigned char lead) {
  return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

}  // namespace

void check_replacement(std::string_view replacement, const std::vector<std::string>& group_names,
                       size_t group_count) {
  for (size_t i = 0; i < replacement.size();) {
    if (replacement[i] != '$') {
      ++i;
      continue;
    }
    const auto ref = read_reference(replacement, i);
    if (!ref) throw Refusal("Use $1, ${name}, or $$ in regex replacement text");
    i += ref->length;
    if (ref->name.empty()) continue;
    const bool known = all_digits(ref->name)
                           ? ref->name.size() < 10 && std::stoul(ref->name) < group_count
                           : std::find(group_names.begin(), group_names.end(), ref->name) != group_names.end();
    if (!known) throw Refusal("Unknown regex capture: " + ref->name);
  }
}

std::string find_replace(std::string_view name, const Value& rules) {
  const std::string find = read_text_rule(rules, "find");
  if (find.empty()) return std::string(name);
  const std::string replace = read_text_rule(rules, "replace");
  const bool regex = read_flag_rule(rules, "regex");
  const std::string pattern = regex ? find : RE2::QuoteMeta(find);
  const bool match_case = read_flag_rule(rules, "matchCase");

  if (const auto error = nesting_error(pattern)) throw Refusal("Invalid or oversized pattern: " + *error);
  RE2::Options options;
  options.set_log_errors(false);
  options.set_case_sensitive(match_case);
  options.set_max_mem(kPatternMemory + kMatchCacheMemory);
  const RE2 re(pattern, options);
  if (!re.ok()) throw Refusal("Invalid or oversized pattern: " + re.error());

  const int group_count = re.NumberOfCapturingGroups() + 1;
  std::map<std::string, int> named(re.NamedCapturingGroups().begin(), re.NamedCapturingGroups().end());
  if (regex) {
    std::vector<std::string> names;
    for (const auto& [group_name, index] : named) names.push_back(group_name);
    check_replacement(replace, names, static_cast<size_t>(group_count));
  }

  std::string out;
  std::vector<re2::StringPiece> groups(static_cast<size_t>(group_count));
  const re2::StringPiece text(name.data(), name.size());
  size_t pos = 0, copied = 0;
  std::optional<size_t> last_end;
  while (pos <= name.size()) {
    if (!re.Match(text, pos, name.size(), RE2::UNANCHORED, groups.data(), group_count)) break;
    const size_t start = static_cast<size_t>(groups[0].data() - name.data());
    const size_t end = start + groups[0].size();
    if (start == end && last_end == start) {
      if (start >= name.size()) break;
      pos = start + utf8_char_length(static_cast<unsigned char>(name[start]));
      continue;
    }
    out.append(name.substr(copied, start - copied));
    out += regex ? expand(replace, groups, named) : replace;
    if (out.size() > kMaxOutput) throw Refusal("Replacement produces an oversized filename");
    copied = end;
    last_end = end;
    pos = end;
    if (read_flag_rule(rules, "firstOnly")) break;
  }
  out.append(name.substr(copied));
  check_intermediate_length(out);
  return out;
}

}  // namespace kolo::smart_names
