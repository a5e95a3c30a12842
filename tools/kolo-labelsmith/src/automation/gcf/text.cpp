#include "automation/gcf/text.h"

#include "native/utf8.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace kolo::automation::gcf {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
uint8_t byte_at(std::string_view s, size_t i) { return i < s.size() ? uint8_t(s[i]) : 0; }

// U+0080..U+009F, U+00A0, U+1680, U+2000..U+200A, U+2028, U+2029, U+202F,
// U+205F, U+3000 and U+FEFF: characters that a reader could mistake for space.
size_t forced_quote_length(std::string_view s, size_t i) {
  const uint8_t a = byte_at(s, i), b = byte_at(s, i + 1), c = byte_at(s, i + 2);
  if (a == 0xC2 && b >= 0x80 && b <= 0xA0) return 2;
  if (a == 0xE1 && b == 0x9A && c == 0x80) return 3;
  if (a == 0xE2 && b == 0x80 && ((c >= 0x80 && c <= 0x8A) || c == 0xA8 || c == 0xA9 || c == 0xAF)) {
    return 3;
  }
  if (a == 0xE2 && b == 0x81 && c == 0x9F) return 3;
  if (a == 0xE3 && b == 0x80 && c == 0x80) return 3;
  if (a == 0xEF && b == 0xBB && c == 0xBF) return 3;
  return 0;
}

// A "[" followed, before any "]", by a "]", optional white space and ":".
bool has_bracket_colon(std::string_view s) {
  bool open = false;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '[') {
      open = true;
    } else if (s[i] == ']' && open) {
      size_t j = i + 1;
      while (j < s.size() && (s[j] == ' ' || (s[j] >= '\t' && s[j] <= '\r'))) ++j;
      if (j < s.size() && s[j] == ':') return true;
      open = false;
    }
  }
  return false;
}

void append_float(std::string& out, double x) {
  if (x == 0) {
    out += '0';
    return;
  }
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
  std::string_view sci(buf, static_cast<size_t>(r.ptr - buf));
  if (sci.front() == '-') {
    out += '-';
    sci.remove_prefix(1);
  }
  const size_t e = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, e)) {
    if (c != '.') digits += c;
  }
  int exponent = 0;
  std::string_view exp_text = sci.substr(e + 1);
  if (exp_text.front() == '+') exp_text.remove_prefix(1);
  std::from_chars(exp_text.data(), exp_text.data() + exp_text.size(), exponent);

  const double magnitude = std::fabs(x);
  if (magnitude >= 1e-6 && magnitude < 9007199254740992.0) {
    const int point = exponent + 1;  // digits before the decimal point
    const int count = static_cast<int>(digits.size());
    if (point <= 0) {
      out += "0.";
      out.append(static_cast<size_t>(-point), '0');
      out += digits;
    } else if (point >= count) {
      out += digits;
      out.append(static_cast<size_t>(point - count), '0');
    } else {
      out.append(digits, 0, static_cast<size_t>(point));
      out += '.';
      out.append(digits, static_cast<size_t>(point));
    }
    return;
  }
  out += digits[0];
  if (digits.size() > 1) {
    out += '.';
    out.append(digits, 1);
  }
  out += exponent < 0 ? "e-" : "e+";
  out += std::to_string(exponent < 0 ? -exponent : exponent);
}

// A float literal the binary64 range cannot hold: too large becomes the
// integer 0, too small the float zero of its sign.
json::Value out_of_range_float(std::string_view token) {
  const bool negative = token.front() == '-';
  if (negative) token.remove_prefix(1);
  const size_t e = token.find_first_of("eE");
  const std::string_view mantissa = token.substr(0, e);
  long long exponent = 0;
  if (e != token.npos) {
    std::string_view exp_text = token.substr(e + 1);
    if (!exp_text.empty() && exp_text.front() == '+') exp_text.remove_prefix(1);
    if (std::from_chars(exp_text.data(), exp_text.data() + exp_text.size(), exponent).ec !=
        std::errc()) {
      exponent = exp_text.starts_with('-') ? -(1LL << 40) : (1LL << 40);
    }
  }
  const size_t point = std::min(mantissa.find('.'), mantissa.size());
  const size_t first = mantissa.find_first_of("123456789");
  // Decimal magnitude: the position of the first significant digit.
  long long position = first < point ? static_cast<long long>(point - first)
                                     : -static_cast<long long>(first - point - 1);
  if (position + exponent > 0) return json::Value(uint64_t{0});
  return json::Value(negative ? -0.0 : 0.0);
}

uint32_t hex4(std::string_view s) {
  uint32_t v = 0;
  for (char c : s) {
    v <<= 4;
    if (is_digit(c)) v |= uint32_t(c - '0');
    else if (c >= 'a' && c <= 'f') v |= uint32_t(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F') v |= uint32_t(c - 'A' + 10);
    else return UINT32_MAX;
  }
  return v;
}

[[noreturn]] void fail(std::string message) { throw DecodeError{std::move(message)}; }

}  // namespace

size_t space_length(std::string_view s, size_t i) {
  const uint8_t a = byte_at(s, i), b = byte_at(s, i + 1), c = byte_at(s, i + 2);
  if (a == ' ' || (a >= '\t' && a <= '\r')) return 1;
  if (a == 0xC2 && (b == 0x85 || b == 0xA0)) return 2;
  if (a == 0xE1 && b == 0x9A && c == 0x80) return 3;
  if (a == 0xE2 && b == 0x80 && ((c >= 0x80 && c <= 0x8A) || c == 0xA8 || c == 0xA9 || c == 0xAF)) {
    return 3;
  }
  if (a == 0xE2 && b == 0x81 && c == 0x9F) return 3;
  if (a == 0xE3 && b == 0x80 && c == 0x80) return 3;
  return 0;
}

std::vector<std::string_view> split_words(std::string_view text) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < text.size()) {
    if (size_t n = space_length(text, i)) {
      i += n;
      continue;
    }
    const size_t start = i;
    while (i < text.size() && space_length(text, i) == 0) ++i;
    words.push_back(text.substr(start, i - start));
  }
  return words;
}

std::string_view trim_spaces(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

bool is_number(std::string_view s) {
  size_t i = 0;
  auto digits = [&] {
    const size_t start = i;
    while (i < s.size() && is_digit(s[i])) ++i;
    return i > start;
  };
  if (i < s.size() && s[i] == '-') ++i;
  if (i >= s.size()) return false;
  if (s[i] == '0') {
    ++i;
  } else if (!digits()) {
    return false;
  }
  if (i < s.size() && s[i] == '.') {
    ++i;
    if (!digits()) return false;
  }
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (!digits()) return false;
  }
  return i == s.size();
}

bool is_bare_key(std::string_view key) {
  if (key.empty() || !(is_alpha(key[0]) || key[0] == '_')) return false;
  for (char c : key) {
    if (!(is_alpha(c) || is_digit(c) || c == '_')) return false;
  }
  return true;
}

bool needs_quotes(std::string_view s) {
  if (s.empty() || s == "-" || s == "^" || s == "~" || s == "true" || s == "false") return true;
  if (s.starts_with("^{") && s.ends_with('}')) return true;
  if (is_number(s)) return true;
  const char first = s[0];
  const char second = s.size() > 1 ? s[1] : '\0';
  const char third = s.size() > 2 ? s[2] : '\0';
  if ((first == '+' || first == '-') && (is_digit(second) || (second == '.' && is_digit(third)))) {
    return true;
  }
  if ((first == '.' || first == '0') && is_digit(second)) return true;
  if (first == ' ' || s.back() == ' ' || first == '#' || first == '.' || first == '@') return true;
  if (has_bracket_colon(s)) return true;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '"' || c == ',' || c == '\\' || c == '|' || uint8_t(c) < 0x20) return true;
    if (forced_quote_length(s, i)) return true;
  }
  return false;
}


void append_key(std::string& out, std::string_view key) {
  if (is_bare_key(key)) out += key;
  else json::append_quoted(out, key);
}

void append_scalar(std::string& out, const json::Value& v) {
  switch (v.type()) {
    case json::Value::value_t::null: out += '-'; break;
    case json::Value::value_t::boolean: out += v.get<bool>() ? "true" : "false"; break;
    case json::Value::value_t::number_unsigned: out += std::to_string(v.get<uint64_t>()); break;
    case json::Value::value_t::number_integer: out += std::to_string(v.get<int64_t>()); break;
    case json::Value::value_t::number_float: append_float(out, v.get<double>()); break;
    case json::Value::value_t::string: {
      const auto& s = v.get_ref<const std::string&>();
      if (needs_quotes(s)) json::append_quoted(out, s);
      else out += s;
      break;
    }
    default: break;  // containers are never scalar tokens
  }
}

std::string read_quoted(std::string_view text, size_t& end) {
  std::string out;
  size_t i = 1;
  auto read_hex = [&](std::string_view context_message_prefix) -> uint32_t {
    if (text.size() - i < 4) fail("invalid_escape: incomplete unicode");
    const std::string_view digits = text.substr(i, 4);
    const uint32_t v = hex4(digits);
    if (v == UINT32_MAX) fail(std::string(context_message_prefix) + std::string(digits));
    i += 4;
    return v;
  };
  while (true) {
    if (i >= text.size()) fail("unterminated_quote");
    const char c = text[i];
    if (c == '"') {
      end = i + 1;
      return out;
    }
    if (uint8_t(c) < 0x20) {
      char buf[48];
      std::snprintf(buf, sizeof buf, "invalid_escape: unescaped control U+%04x", unsigned(uint8_t(c)));
      fail(buf);
    }
    if (c != '\\') {
      out += c;
      ++i;
      continue;
    }
    if (++i >= text.size()) fail("unterminated_quote");
    const char e = text[i++];
    switch (e) {
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      case 'b': out += '\b'; break;
      case 't': out += '\t'; break;
      case 'n': out += '\n'; break;
      case 'f': out += '\f'; break;
      case 'r': out += '\r'; break;
      case 'u': {
        uint32_t cp = read_hex("invalid_escape: invalid unicode \\u");
        if (cp >= 0xDC00 && cp <= 0xDFFF) fail("invalid_surrogate: isolated low surrogate");
        if (cp >= 0xD800 && cp <= 0xDBFF) {
          if (!text.substr(i).starts_with("\\u")) fail("invalid_surrogate: isolated high surrogate");
          i += 2;
          const uint32_t low = read_hex("invalid_surrogate: invalid low surrogate \\u");
          if (low < 0xDC00 || low > 0xDFFF) fail("invalid_surrogate: expected low surrogate");
          cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        }
        native::utf8_append(out, cp);
        break;
      }
      default: {
        // Name the whole character after the backslash, not a lone byte of it.
        size_t len = 1;
        while (i - 1 + len < text.size() && (uint8_t(text[i - 1 + len]) & 0xC0) == 0x80) ++len;
        fail("invalid_escape: unknown \\" + std::string(text.substr(i - 1, len)));
      }
    }
  }
}

json::Value read_scalar(std::string_view token) {
  if (token.starts_with('"')) {
    size_t end = 0;
    std::string s = read_quoted(token, end);
    if (end != token.size()) fail("trailing_characters: after closing quote");
    return json::Value(std::move(s));
  }
  if (token == "-") return json::Value(nullptr);
  if (token == "true") return json::Value(true);
  if (token == "false") return json::Value(false);
  if (token == "~") fail("invalid_missing: ~ outside tabular row cell");
  if (token == "^") fail("invalid_attachment_marker: ^ outside tabular row cell");
  if (!is_number(token)) return json::Value(std::string(token));
  const char* first = token.data();
  const char* last = first + token.size();
  if (token.find_first_of(".eE") == token.npos) {
    int64_t v = 0;
    if (std::from_chars(first, last, v).ec != std::errc()) fail(out_of_range_message(token));
    if (v < 0) return json::Value(v);
    return json::Value(static_cast<uint64_t>(v));
  }
  double d = 0;
  const auto r = std::from_chars(first, last, d);
  if (r.ec == std::errc::result_out_of_range) return out_of_range_float(token);
  return json::Value(d);
}

std::vector<std::string_view> split_outside_quotes(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '\\') ++i;
      else if (c == '"') quoted = false;
    } else if (c == '"') {
      quoted = true;
    } else if (c == separator) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  parts.push_back(text.substr(start));
  return parts;
}

std::string out_of_range_message(std::string_view integer_text) {
  return "out_of_range: integer " + std::string(integer_text) +
         " is outside the canonical int64 domain [-9223372036854775808, 9223372036854775807]; "
         "model larger values as strings (SPEC 2.3.2)";
}

}  // namespace kolo::automation::gcf
