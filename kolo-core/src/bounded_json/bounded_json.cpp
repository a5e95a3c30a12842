#include "bounded_json/bounded_json.h"

#include "native/entry.h"
#include "native/utf8.h"

#include <algorithm>

namespace kolo::bounded_json {
namespace {

using namespace kolo::native;

constexpr uint64_t kMaxDocument = KOLO_JSON_MAX_DOCUMENT;
constexpr uint64_t kMaxDepth = KOLO_JSON_MAX_DEPTH;

struct Scanner {
  std::string_view text;
  size_t pos = 0;
  NativeStatus fault = ok();

  bool at_end() const { return pos >= text.size(); }
  uint8_t peek() const { return static_cast<uint8_t>(text[pos]); }
  bool fail(NativeStatus s) {
    fault = s;
    return false;
  }
  bool fail_at(size_t position) { return fail(malformed(position)); }
  bool fail_at_end() { return fail(malformed(text.size())); }
  void skip_space() {
    while (!at_end()) {
      const uint8_t c = peek();
      if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
      ++pos;
    }
  }
};

// Value of four hexadecimal digits at `position`, or -1.
int32_t parse_hex4(std::string_view text, size_t position) {
  if (position > text.size() || text.size() - position < 4) return -1;
  int32_t value = 0;
  for (size_t i = position; i < position + 4; ++i) {
    const char c = text[i];
    int32_t digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return -1;
    }
    value = value * 16 + digit;
  }
  return value;
}

struct NullSink {
  void byte(uint8_t) {}
};
struct CountSink {
  uint64_t count = 0;
  void byte(uint8_t) { ++count; }
};
struct StringSink {
  std::string& out;
  void byte(uint8_t c) { out.push_back(static_cast<char>(c)); }
};
struct BufferSink {
  uint8_t* next;
  void byte(uint8_t c) { *next++ = c; }
};
// Compares decoded bytes with a wanted name without storing them.
struct CompareSink {
  std::string_view want;
  size_t matched = 0;
  bool differs = false;
  void byte(uint8_t c) {
    if (!differs && matched < want.size() && static_cast<uint8_t>(want[matched]) == c) {
      ++matched;
    } else {
      differs = true;
    }
  }
  bool equal() const { return !differs && matched == want.size(); }
};

template <class Sink>
void put_code_point(Sink& sink, uint32_t cp) {
  char bytes[4];
  const size_t count = native::utf8_encode(cp, bytes);
  for (size_t i = 0; i < count; ++i) sink.byte(static_cast<uint8_t>(bytes[i]));
}

// One \u escape whose backslash is at s.pos; moves past it (and its partner).
template <class Sink>
bool scan_unicode_escape(Scanner& s, Sink& sink) {
  const size_t digits = s.pos + 2;
  const int32_t unit = parse_hex4(s.text, digits);
  if (unit < 0) return s.text.size() - digits < 4 ? s.fail_at_end() : s.fail_at(digits);
  if (unit >= 0xDC00 && unit <= 0xDFFF) return s.fail_at(digits);
  if (unit < 0xD800 || unit > 0xDBFF) {
    put_code_point(sink, static_cast<uint32_t>(unit));
    s.pos = digits + 4;
    return true;
  }
  const size_t next = digits + 4;
  if (s.text.size() - next < 6 || s.text[next] != '\\' || s.text[next + 1] != 'u') {
    return s.fail_at(digits);
  }
  const int32_t low = parse_hex4(s.text, next + 2);
  if (low < 0xDC00 || low > 0xDFFF) return s.fail_at(digits);
  put_code_point(sink, 0x10000 + ((static_cast<uint32_t>(unit) - 0xD800) << 10) +
                           (static_cast<uint32_t>(low) - 0xDC00));
  s.pos = next + 6;
  return true;
}

// One string token starting at the quote under s.pos; decoded bytes go to `sink`.
template <class Sink>
bool scan_string(Scanner& s, Sink& sink) {
  ++s.pos;
  for (;;) {
    if (s.at_end()) return s.fail_at_end();
    const uint8_t c = s.peek();
    if (c == '"') {
      ++s.pos;
      return true;
    }
    if (c < 0x20) return s.fail_at(s.pos);
    if (c != '\\') {
      sink.byte(c);
      ++s.pos;
      continue;
    }
    if (s.pos + 1 >= s.text.size()) return s.fail_at_end();
    uint8_t simple;
    switch (s.text[s.pos + 1]) {
      case '"': simple = '"'; break;
      case '\\': simple = '\\'; break;
      case '/': simple = '/'; break;
      case 'b': simple = '\b'; break;
      case 'f': simple = '\f'; break;
      case 'n': simple = '\n'; break;
      case 'r': simple = '\r'; break;
      case 't': simple = '\t'; break;
      case 'u':
        if (!scan_unicode_escape(s, sink)) return false;
        continue;
      default:
        return s.fail_at(s.pos + 1);
    }
    sink.byte(simple);
    s.pos += 2;
  }
}

bool skip_value(Scanner& s, uint64_t depth);

bool is_digit(const Scanner& s) { return !s.at_end() && s.peek() >= '0' && s.peek() <= '9'; }

bool require_digits(Scanner& s) {
  if (s.at_end()) return s.fail_at_end();
  if (!is_digit(s)) return s.fail_at(s.pos);
  while (is_digit(s)) ++s.pos;
  return true;
}

bool skip_number(Scanner& s) {
  if (s.peek() == '-') ++s.pos;
  if (s.at_end()) return s.fail_at_end();
  if (s.peek() == '0') {
    ++s.pos;
  } else if (!require_digits(s)) {
    return false;
  }
  if (!s.at_end() && s.peek() == '.') {
    ++s.pos;
    if (!require_digits(s)) return false;
  }
  if (!s.at_end() && (s.peek() == 'e' || s.peek() == 'E')) {
    ++s.pos;
    if (!s.at_end() && (s.peek() == '+' || s.peek() == '-')) ++s.pos;
    if (!require_digits(s)) return false;
  }
  return true;
}

bool skip_literal(Scanner& s, std::string_view word) {
  for (char expected : word) {
    if (s.at_end()) return s.fail_at_end();
    if (s.text[s.pos] != expected) return s.fail_at(s.pos);
    ++s.pos;
  }
  return true;
}

// Checks one object at s.pos ("{"). `handler` supplies a sink for each member
// name and is told each member's value range.
template <class Handler>
bool scan_object(Scanner& s, uint64_t depth, Handler& handler) {
  ++s.pos;
  s.skip_space();
  if (!s.at_end() && s.peek() == '}') {
    ++s.pos;
    return true;
  }
  for (;;) {
    if (s.at_end()) return s.fail_at_end();
    if (s.peek() != '"') return s.fail_at(s.pos);
    auto sink = handler.name_sink();
    if (!scan_string(s, sink)) return false;
    s.skip_space();
    if (s.at_end()) return s.fail_at_end();
    if (s.peek() != ':') return s.fail_at(s.pos);
    ++s.pos;
    s.skip_space();
    const size_t start = s.pos;
    if (!skip_value(s, depth + 1)) return false;
    handler.member(sink, start, s.pos);
    s.skip_space();
    if (s.at_end()) return s.fail_at_end();
    const uint8_t c = s.peek();
    ++s.pos;
    if (c == '}') return true;
    if (c != ',') return s.fail_at(s.pos - 1);
    s.skip_space();
  }
}

struct SkipHandler {
  NullSink name_sink() { return {}; }
  void member(NullSink&, size_t, size_t) {}
};

bool skip_array(Scanner& s, uint64_t depth) {
  ++s.pos;
  s.skip_space();
  if (!s.at_end() && s.peek() == ']') {
    ++s.pos;
    return true;
  }
  for (;;) {
    if (!skip_value(s, depth + 1)) return false;
    s.skip_space();
    if (s.at_end()) return s.fail_at_end();
    const uint8_t c = s.peek();
    ++s.pos;
    if (c == ']') return true;
    if (c != ',') return s.fail_at(s.pos - 1);
    s.skip_space();
  }
}

bool skip_value(Scanner& s, uint64_t depth) {
  if (depth > kMaxDepth) return s.fail(too_large(kMaxDepth, depth, s.pos));
  if (s.at_end()) return s.fail_at_end();
  const uint8_t c = s.peek();
  switch (c) {
    case '{': {
      SkipHandler skip;
      return scan_object(s, depth, skip);
    }
    case '[': return skip_array(s, depth);
    case '"': {
      NullSink sink;
      return scan_string(s, sink);
    }
    case 't': return skip_literal(s, "true");
    case 'f': return skip_literal(s, "false");
    case 'n': return skip_literal(s, "null");
    default:
      if (c == '-' || (c >= '0' && c <= '9')) return skip_number(s);
      return s.fail_at(s.pos);
  }
}

// Size limit and UTF-8 check shared by every document entry; then positions
// the scanner on the top-level "{".
bool open_object(Scanner& s) {
  if (s.text.size() > kMaxDocument) return s.fail(too_large(kMaxDocument, s.text.size()));
  const size_t valid = utf8_valid_prefix(s.text);
  if (valid != s.text.size()) return s.fail_at(valid);
  s.skip_space();
  if (s.at_end()) return s.fail_at_end();
  if (s.peek() != '{') return s.fail_at(s.pos);
  return true;
}

struct SoughtHandler {
  std::string_view name;
  bool found = false;
  size_t start = 0, end = 0;
  CompareSink name_sink() const { return CompareSink{name}; }
  void member(const CompareSink& sink, size_t value_start, size_t value_end) {
    if (!sink.equal()) return;
    found = true;
    start = value_start;
    end = value_end;
  }
};

struct CollectHandler {
  std::span<const std::string_view> wanted;
  std::vector<Member>& members;
  std::string name;
  StringSink name_sink() {
    name.clear();
    return StringSink{name};
  }
  void member(const StringSink&, size_t start, size_t end) {
    if (std::find(wanted.begin(), wanted.end(), name) == wanted.end()) return;
    auto known = std::find_if(members.begin(), members.end(),
                              [&](const Member& m) { return m.name == name; });
    if (known == members.end()) {
      members.push_back(Member{name, start, end - start});
    } else {
      known->start = start;
      known->length = end - start;
    }
  }
};

void decode_string_into(std::string_view token, uint8_t* buffer) {
  Scanner s{token};
  BufferSink sink{buffer};
  if (!scan_string(s, sink)) invariant_broken();
}

}  // namespace

NativeStatus collect_members(std::string_view document, std::span<const std::string_view> wanted,
                             std::vector<Member>& members) {
  members.clear();
  Scanner s{document};
  CollectHandler handler{wanted, members, {}};
  if (!open_object(s) || !scan_object(s, 0, handler)) {
    members.clear();
    return s.fault;
  }
  s.skip_space();
  if (!s.at_end()) {
    members.clear();
    return malformed(s.pos);
  }
  return ok();
}

std::optional<std::string> decode_string(std::string_view token) {
  if (token.size() < 2 || token.front() != '"' || !utf8_valid(token)) return std::nullopt;
  Scanner s{token};
  std::string out;
  StringSink sink{out};
  if (!scan_string(s, sink) || s.pos != token.size()) return std::nullopt;
  return out;
}

}  // namespace kolo::bounded_json

using namespace kolo::native;
using kolo::bounded_json::Scanner;

extern "C" NativeStatus kolo_json_scan_tokens(const uint8_t* document, uint64_t document_length,
                                              const uint8_t* name, uint64_t name_length,
                                              uint64_t* value_offset_out,
                                              uint64_t* value_length_out) {
  if (!value_offset_out || !value_length_out) return invalid_argument();
  if (document_length > KOLO_JSON_MAX_DOCUMENT) {
    return too_large(KOLO_JSON_MAX_DOCUMENT, document_length);
  }
  auto doc = text_view(document, document_length);
  if (!doc) return invalid_argument(document_length);
  if (name_length > KOLO_JSON_MAX_DOCUMENT) return too_large(KOLO_JSON_MAX_DOCUMENT, name_length);
  auto sought = text_view(name, name_length);
  if (!sought) return invalid_argument(name_length);

  Scanner s{*doc};
  kolo::bounded_json::SoughtHandler handler{*sought};
  if (!kolo::bounded_json::open_object(s) || !kolo::bounded_json::scan_object(s, 0, handler)) {
    return s.fault;
  }
  s.skip_space();
  if (!s.at_end()) return trailing_input(s.pos, doc->size());
  if (!handler.found) return not_found();
  *value_offset_out = handler.start;
  *value_length_out = handler.end - handler.start;
  return ok();
}

extern "C" NativeStatus kolo_json_decode_token(const uint8_t* token, uint64_t token_length,
                                               uint8_t* buffer, uint64_t capacity,
                                               uint64_t* decoded_length_out) {
  if (!decoded_length_out || (capacity & kTopBit)) return invalid_argument(capacity);
  if (token_length > KOLO_JSON_MAX_DOCUMENT) {
    return too_large(KOLO_JSON_MAX_DOCUMENT, token_length);
  }
  auto text = text_view(token, token_length);
  if (!text) return invalid_argument(token_length);
  const size_t valid = kolo::native::utf8_valid_prefix(*text);
  if (valid != text->size()) return malformed(valid);
  if (text->empty() || text->front() != '"') return malformed(0);

  Scanner s{*text};
  kolo::bounded_json::CountSink count;
  if (!kolo::bounded_json::scan_string(s, count)) return s.fault;
  if (s.pos != text->size()) return trailing_input(s.pos, text->size());
  if (!buffer) {
    if (capacity != 0) return invalid_argument(capacity);
    *decoded_length_out = count.count;
    return ok();
  }
  if (count.count > capacity) return buffer_too_small(count.count, capacity);
  kolo::bounded_json::decode_string_into(*text, buffer);
  *decoded_length_out = count.count;
  return ok();
}
