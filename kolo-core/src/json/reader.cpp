#include "json/json.h"

#include <optional>
#include <string>
#include <vector>

namespace kolo::json {
namespace {

// Builds the value and stops at the first level past kMaxNesting.
class BoundedBuilder {
 public:
  explicit BoundedBuilder(Value& root) : root_(root) {}

  bool null() { return add(Value(nullptr)); }
  bool boolean(bool v) { return add(Value(v)); }
  bool number_integer(Value::number_integer_t v) { return add(Value(v)); }
  bool number_unsigned(Value::number_unsigned_t v) { return add(Value(v)); }
  bool number_float(Value::number_float_t v, const std::string&) { return add(Value(v)); }
  bool string(std::string& v) { return add(Value(std::move(v))); }
  bool binary(Value::binary_t&) { return false; }  // never produced by the text reader

  bool start_object(std::size_t) { return open(Value::object()); }
  bool start_array(std::size_t) { return open(Value::array()); }
  bool key(std::string& k) {
    key_ = std::move(k);
    return true;
  }
  bool end_object() { return close(); }
  bool end_array() { return close(); }

  bool parse_error(std::size_t byte, const std::string&, const nlohmann::detail::exception& e) {
    error_byte_ = byte;
    description_ = describe(e.what());
    return false;
  }

  bool too_deep() const { return too_deep_; }
  std::size_t error_byte() const { return error_byte_; }
  const std::string& description() const { return description_; }

 private:
  // nlohmann prefixes "[json.exception.x.n] " and, for syntax errors, its own position.
  static std::string describe(std::string_view what) {
    if (auto end = what.find("] "); what.starts_with("[json.exception.") && end != what.npos) {
      what.remove_prefix(end + 2);
    }
    if (what.starts_with("parse error")) {
      if (auto colon = what.find(": "); colon != what.npos) what.remove_prefix(colon + 2);
    }
    return valid_utf8(what);  // the quoted input may end inside a character
  }

  Value* place(Value&& v) {
    if (stack_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    Open& parent = stack_.back();
    if (!parent.members) {
      parent.value->push_back(std::move(v));
      return &parent.value->back();
    }
    bool repeated = false;
    Value& slot = parent.members->slot(std::move(key_), repeated);
    slot = std::move(v);
    return &slot;
  }
  bool add(Value&& v) {
    place(std::move(v));
    return true;
  }
  bool open(Value&& container) {
    if (stack_.size() >= static_cast<std::size_t>(kMaxNesting)) {
      too_deep_ = true;
      return false;
    }
    const bool object = container.is_object();
    Value* placed = place(std::move(container));
    stack_.push_back(Open{placed, object ? std::optional<MemberSlots>(MemberSlots(*placed)) : std::nullopt});
    return true;
  }
  bool close() {
    stack_.pop_back();
    return true;
  }

  // A container being read; objects keep their key index while open.
  struct Open {
    Value* value;
    std::optional<MemberSlots> members;
  };

  Value& root_;
  std::vector<Open> stack_;
  std::string key_;
  bool too_deep_ = false;
  std::size_t error_byte_ = 0;
  std::string description_;
};

// Offset of the first bracket that opens level kMaxNesting + 1. Only called when
// the reader stopped there, so the text before it is a valid prefix.
std::size_t first_too_deep_bracket(std::string_view text) {
  int depth = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      if (c == '\\') ++i;
      else if (c == '"') in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxNesting) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return text.size();
}

// 1-based line and column (in bytes) of the byte at `offset`.
std::string at_position(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  const std::string_view before = text.substr(0, offset);
  std::size_t line = 1;
  for (char c : before) line += c == '\n';
  const std::size_t line_start = before.rfind('\n') == before.npos ? 0 : before.rfind('\n') + 1;
  return " at line " + std::to_string(line) + " column " + std::to_string(offset - line_start + 1);
}

}  // namespace

Outcome<Value> read_document(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) {
    return Outcome<Value>::failure("syntax error: a byte-order mark is not allowed" +
                                   at_position(text, 0));
  }
  Value root;
  BoundedBuilder builder(root);
  if (Value::sax_parse(text, &builder)) {
    // The underlying reader takes a zero byte for the end of the input.
    if (const size_t zero = text.find('\0'); zero != text.npos) {
      return Outcome<Value>::failure("syntax error: unexpected character U+0000; expected end of input" +
                                     at_position(text, zero));
    }
    return Outcome<Value>::success(std::move(root));
  }
  if (builder.too_deep()) {
    return Outcome<Value>::failure("nesting exceeds " + std::to_string(kMaxNesting) + " levels" +
                                   at_position(text, first_too_deep_bracket(text)));
  }
  // The reader counts the failing character itself, so its count is 1-based.
  const std::size_t byte = builder.error_byte();
  return Outcome<Value>::failure(builder.description() +
                                 at_position(text, byte == 0 ? 0 : byte - 1));
}

}  // namespace kolo::json
