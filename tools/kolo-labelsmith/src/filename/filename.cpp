#include "filename/filename.h"

#include "providers/providers.h"
#include "smart_names/smart_names.h"
#include "text/unicode_text.h"

#include <algorithm>
#include <array>
#include <set>

namespace kolo::filename {
namespace {

constexpr size_t kMaxTemplateBytes = 512;
constexpr size_t kMaxValueBytes = 65536;
constexpr size_t kMaxExpandedBytes = 4096;
constexpr size_t kMaxNameBytes = 240;

constexpr std::array<std::string_view, 30> kExtensions = {
    "mp3", "flac", "m4a", "m4b", "mp4", "aac", "wav",  "wave", "aif", "aiff",
    "aifc", "ogg", "oga", "opus", "spx", "ape", "mpc", "mp+",  "wv",  "wma",
    "asf", "caf", "dsf", "dff", "mp2", "ac3", "eac3", "ec3", "tta", "tak"};

struct Placeholder {
  std::string_view code;
  std::string_view long_names[2];
  std::string_view field;
};
constexpr Placeholder kPlaceholders[] = {
    {"a", {"artist", {}}, "artist"},   {"t", {"title", {}}, "title"},
    {"l", {"album", {}}, "album"},     {"y", {"year", {}}, "year"},
    {"n", {"track", "tracknumber"}, "track"},
    {"g", {"genre", {}}, "genre"},     {"c", {"comment", {}}, "comment"},
    {"p", {"provider", "karaokeprovider"}, "karaokeProvider"},
};

std::string ascii_lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : char(c); });
  return out;
}

bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

const Value* member(const Value& object, std::string_view key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

std::string_view strip_trailing_dots_and_spaces(std::string_view s) {
  while (!s.empty() && (s.back() == '.' || s.back() == ' ')) s.remove_suffix(1);
  return s;
}

struct Expansion {
  std::string text;
  bool had_placeholder = false;
  std::set<std::string> missing;  // ordered by bytes
};

void append_field(Expansion& out, const Value& fields, std::string_view field) {
  out.had_placeholder = true;
  const Value* entry = member(fields, field);
  std::string_view value;
  if (entry && entry->is_string()) value = entry->get_ref<const std::string&>();
  if (value.size() > kMaxValueBytes || value.find('\0') != std::string_view::npos) {
    throw Refusal("Metadata value exceeds filename input bounds");
  }
  if (field == "track") value = value.substr(0, value.find('/'));
  value = text::trim_white_space(value);
  if (value.empty()) {
    out.missing.emplace(field);
    return;
  }
  if (field == "karaokeProvider") {
    const auto code = parse_provider_code(value);
    if (!code) throw Refusal("Karaoke provider must be 1\u20133 ASCII letters or digits");
    out.text += *code;
  } else {
    out.text += value;
  }
  if (out.text.size() > kMaxExpandedBytes) {
    throw Refusal("Generated filename is too long. Choose shorter fields or a shorter format");
  }
}

Expansion expand(std::string_view tmpl, const Value& fields) {
  Expansion out;
  size_t i = 0;
  while (i < tmpl.size()) {
    const char c = tmpl[i];
    if (c == '$') {
      throw Refusal(
          "Winamp functions are not supported. Brackets are literal characters, not optional groups");
    }
    if (c != '%') {
      out.text += c;
      ++i;
      continue;
    }
    if (i + 1 < tmpl.size() && tmpl[i + 1] == '%') {
      out.text += '%';
      i += 2;
      continue;
    }
    const auto close = tmpl.find('%', i + 1);
    if (close != std::string_view::npos) {
      const auto name = tmpl.substr(i + 1, close - i - 1);
      if (name.size() >= 2 && std::all_of(name.begin(), name.end(), is_ascii_letter)) {
        const auto field = placeholder_field(name);
        if (!field) throw Refusal("Unknown filename placeholder: %" + std::string(name) + "%");
        append_field(out, fields, *field);
        i = close + 1;
        continue;
      }
    }
    if (i + 1 == tmpl.size()) throw Refusal("Use %% for a literal percent sign");
    // The code is one character, which may take several bytes.
    size_t len = 1;
    while (i + 1 + len < tmpl.size() && (static_cast<unsigned char>(tmpl[i + 1 + len]) & 0xC0) == 0x80) ++len;
    const auto code = tmpl.substr(i + 1, len);
    const auto field = code.size() == 1 ? placeholder_field(code) : std::nullopt;
    if (!field) throw Refusal("Unknown filename placeholder: %" + std::string(code));
    append_field(out, fields, *field);
    i += 2;
  }
  return out;
}

std::string finish(std::string_view expanded, std::string_view suffix) {
  const std::string sanitized = sanitize_characters(expanded);
  std::string_view stem = strip_trailing_dots_and_spaces(text::trim_white_space(sanitized));
  if (ascii_lower(stem).ends_with(suffix)) {
    stem.remove_suffix(suffix.size());
    stem = strip_trailing_dots_and_spaces(text::trim_white_space(stem));
  }
  if (stem.empty() || stem == "." || stem == "..") throw Refusal("The format produces an empty filename");
  std::string name = text::is_reserved_device_name(stem) ? "_" : "";
  name.append(stem).append(suffix);
  if (name.size() > kMaxNameBytes) {
    throw Refusal("Generated filename exceeds 240 UTF-8 bytes. Choose shorter fields or a shorter format");
  }
  return name;
}

}  // namespace

std::optional<std::string_view> placeholder_field(std::string_view name) {
  for (const auto& p : kPlaceholders) {
    if (name == p.code || name == p.long_names[0] || (!p.long_names[1].empty() && name == p.long_names[1])) {
      return p.field;
    }
  }
  return std::nullopt;
}

std::string sanitize_characters(std::string_view input) {
  std::u32string chars = text::to_chars(input);
  std::replace_if(chars.begin(), chars.end(), text::is_unsafe_filename_char, U'_');
  return text::to_utf8(chars);
}

std::optional<std::string> parse_provider_code(std::string_view input) {
  return providers::normalize_code(input);
}

Value apply_request(const Value& request) {
  const Value* action = member(request, "action");
  if (action && action->is_string() && action->get_ref<const std::string&>() == "smart") {
    return smart_names::apply_rules(request);
  }
  const Value* tmpl_value = member(request, "template");
  if (!tmpl_value || !tmpl_value->is_string()) throw Refusal("Provide a filename format");
  const std::string& tmpl = tmpl_value->get_ref<const std::string&>();
  if (tmpl.empty() || tmpl.size() > kMaxTemplateBytes || text::has_control(tmpl)) {
    throw Refusal("Filename formats must contain 1\u2013512 UTF-8 bytes and no control characters");
  }
  const Value* extension_value = member(request, "extension");
  const std::string extension = ascii_lower(extension_value && extension_value->is_string()
                                                ? extension_value->get_ref<const std::string&>()
                                                : std::string("mp3"));
  if (std::find(kExtensions.begin(), kExtensions.end(), extension) == kExtensions.end()) {
    throw Refusal("Unsupported audio extension");
  }
  const Value* fields = member(request, "fields");
  if (!fields || !fields->is_object()) throw Refusal("Provide metadata fields");

  const Expansion expanded = expand(tmpl, *fields);
  if (!expanded.had_placeholder) throw Refusal("Include at least one field, such as %a or %t");
  if (!expanded.missing.empty()) {
    std::string message = "Fill these fields before saving: ";
    bool first = true;
    for (const auto& key : expanded.missing) {
      message += (first ? "" : ", ") + key;
      first = false;
    }
    throw Refusal(message);
  }
  Value report = Value::object();
  report["ok"] = true;
  report["filename"] = finish(expanded.text, "." + extension);
  return report;
}

}  // namespace kolo::filename
