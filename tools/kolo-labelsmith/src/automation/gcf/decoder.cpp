#include "automation/gcf/gcf.h"
#include "automation/gcf/text.h"
#include "native/utf8.h"

#include <charconv>
#include <cstdint>
#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kolo::automation::gcf {
namespace {

using json::Value;

// Deep enough for any document the JSON reader accepts; shallow enough for the stack.
constexpr int kMaxDepth = 256;

struct Line {
  size_t indent;          // leading spaces
  std::string_view text;  // after them
  std::string_view raw;
};

struct Field {
  std::string name;
  std::optional<Value> constant;
};


[[noreturn]] void fail(std::string message) { throw DecodeError{std::move(message)}; }

std::string count_mismatch(uint64_t declared, uint64_t got) {
  return "count_mismatch: declared " + std::to_string(declared) + ", got " + std::to_string(got);
}

bool all_digits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

std::string_view trim_blanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// A bare or quoted key at the start of `text`; `rest` receives what follows.
std::optional<std::string> read_key(std::string_view text, std::string_view& rest) {
  if (text.starts_with('"')) {
    size_t end = 0;
    std::string key = read_quoted(text, end);
    rest = text.substr(end);
    return key;
  }
  auto word = [](char c) {
    return c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  };
  size_t n = 0;
  while (n < text.size() && word(text[n])) ++n;
  if (n == 0 || !is_bare_key(text.substr(0, n))) return std::nullopt;
  rest = text.substr(n);
  return std::string(text.substr(0, n));
}

void check_index(std::string_view id, size_t position) {
  if (all_digits(id) && id != std::to_string(position)) {
    fail("invalid_item_id: expected @" + std::to_string(position) + ", got @" + std::string(id));
  }
}

// A field list: names in order, constants, and the number of cells a row carries.
struct Table {
  std::vector<Field> fields;
  std::unordered_map<std::string_view, size_t> index;  // into `fields`, built once complete
  size_t width = 0;
};

// Smallest number of bytes a scalar takes as compact JSON.
uint64_t json_cost(const Value& scalar) {
  if (scalar.is_string()) return scalar.get_ref<const std::string&>().size() + 2;
  if (scalar.is_null() || scalar.is_boolean()) return 4;
  return 1;
}

class Decoder {
 public:
  Decoder(std::vector<Line> lines, uint64_t max_json_bytes)
      : lines_(std::move(lines)), max_json_bytes_(max_json_bytes) {}

  Value root() {
    if (lines_.empty()) return Value::object();
    const std::string_view first = lines_[0].text;
    if (first.starts_with('=')) {
      if (lines_.size() > 1) fail("trailing_characters: extra lines after root scalar");
      return scalar(first.substr(1));
    }
    if (first.starts_with("## [")) {
      Value v = section(first.substr(3), 0);
      if (pos_ < lines_.size()) fail("count_mismatch: declared count is fewer than the rows present");
      return v;
    }
    return members(0);
  }

 private:
  const Line* current() const { return pos_ < lines_.size() ? &lines_[pos_] : nullptr; }

  // Nested containers count against the depth bound while they are read.
  struct Nest {
    explicit Nest(int& depth) : depth_(depth) {
      if (++depth_ > kMaxDepth) fail("invalid_depth: more than 256 nested levels");
    }
    ~Nest() { --depth_; }
    int& depth_;
  };

  // Keeps a lower bound of the value's compact JSON size, so that a small text
  // that would expand past the limit (repeated field names, constants) stops early.
  void cost(uint64_t bytes) {
    produced_ += bytes;
    if (produced_ > max_json_bytes_) fail("Decoded input exceeds byte limit");
  }

  Value scalar(std::string_view token) {
    Value v = read_scalar(trim_spaces(token));
    cost(json_cost(v));
    return v;
  }

  [[noreturn]] void bad_member_line(const Line& line) {
    if (line.text.find('|') != line.text.npos) {
      fail("orphan_inline_attachment: " + std::string(line.raw));
    }
    fail("invalid_line: unexpected content in object body: " + std::string(line.raw));
  }

  Value members(int level) {
    Nest nest(depth_);
    cost(2);
    Value object = Value::object();
    json::MemberSlots slots(object);
    const size_t width = static_cast<size_t>(level) * 2;
    while (const Line* line = current()) {
      if (line->indent < width) break;
      if (line->indent > width) fail("invalid_indent: indentation increases by more than one level");
      const bool header = line->text.starts_with("## ");
      std::string_view rest;
      auto key = read_key(header ? line->text.substr(3) : line->text, rest);
      if (!key) bad_member_line(*line);
      cost(key->size() + 3);
      bool repeated = false;
      Value& slot = slots.slot(*key, repeated);
      if (repeated) fail("duplicate_key: " + *key);
      if (header && rest.empty()) {
        ++pos_;
        slot = members(level + 1);
      } else if (header && rest.starts_with(" [")) {
        slot = section(rest.substr(1), level);
      } else if (!header && rest.starts_with('=')) {
        ++pos_;
        slot = scalar(rest.substr(1));
      } else if (!header && rest.starts_with('[') && scalar_list_header(rest)) {
        slot = section(rest, level);
      } else {
        bad_member_line(*line);
      }
    }
    return object;
  }

  static bool scalar_list_header(std::string_view text) {
    const size_t close = text.find(']');
    return close != text.npos && text.substr(close + 1).starts_with(':');
  }

  // A "[N]..." header at the current line; its content stands at `content`.
  Value section(std::string_view text, int content) {
    const size_t close = text.find(']');
    if (close == text.npos) fail("invalid_count");
    std::string_view count_text = text.substr(1, close - 1);
    const bool keyed = count_text.ends_with(':');
    if (keyed) count_text.remove_suffix(1);
    if (count_text == "?") fail("invalid_count: deferred counts [?] are not supported");
    uint64_t count = 0;
    if (!all_digits(count_text) ||
        std::from_chars(count_text.data(), count_text.data() + count_text.size(), count).ec !=
            std::errc()) {
      fail("invalid_count");
    }
    const std::string_view rest = text.substr(close + 1);
    ++pos_;
    if (keyed) {
      if (!rest.starts_with('{')) fail("keyed_map: missing field declaration");
      if (count == 0) fail("keyed_map: zero count [0:] is invalid (an empty object uses Section 7.7)");
      const Table table = field_list(rest);
      if (table.fields.size() < 2) fail("keyed_map: header must declare at least two fields");
      return rows(table, count, content, true);
    }
    if (rest.empty()) {
      if (count == 0) {
        cost(2);
        return Value::array();
      }
      return items(count, content);
    }
    if (rest.starts_with(':')) return scalar_list(count, trim_spaces(rest.substr(1)));
    if (rest.starts_with('{')) return rows(field_list(rest), count, content, false);
    fail("invalid field declaration");
  }

  Value scalar_list(uint64_t count, std::string_view list) {
    cost(2);
    Value array = Value::array();
    if (!list.empty()) {
      for (auto token : split_outside_quotes(list, ',')) array.push_back(scalar(token));
    }
    if (array.size() != count) fail(count_mismatch(count, array.size()));
    return array;
  }

  Value items(uint64_t count, int level) {
    Nest nest(depth_);
    cost(2);
    Value array = Value::array();
    const size_t width = static_cast<size_t>(level) * 2;
    while (const Line* line = current()) {
      if (line->indent < width) break;
      if (line->indent > width) fail("invalid_indent: indentation increases by more than one level");
      const std::string_view text = line->text;
      const size_t space = text.find(' ');
      if (!text.starts_with('@') || space == text.npos) break;
      check_index(text.substr(1, space - 1), array.size());
      const std::string_view rest = text.substr(space + 1);
      if (rest.starts_with('=')) {
        ++pos_;
        array.push_back(scalar(rest.substr(1)));
      } else if (rest == "{}") {
        ++pos_;
        array.push_back(members(level + 1));
      } else if (rest.starts_with('[')) {
        array.push_back(section(rest, level + 1));
      } else {
        break;
      }
    }
    if (array.size() != count) fail(count_mismatch(count, array.size()));
    return array;
  }

  static Field field_entry(std::string_view entry) {
    entry = trim_blanks(entry);
    if (entry.empty()) fail("malformed_header_field: empty field entry");
    Field field;
    std::optional<std::string_view> constant;
    if (entry.starts_with('"')) {
      size_t end = 0;
      try {
        field.name = read_quoted(entry, end);
      } catch (const DecodeError& e) {
        if (e.message == "unterminated_quote") fail("unterminated_quote: field name");
        throw;
      }
      const std::string_view tail = trim_blanks(entry.substr(end));
      if (tail.starts_with('=')) constant = trim_blanks(tail.substr(1));
      else if (!tail.empty()) fail("malformed_header_field: unexpected characters after quoted field name");
    } else {
      const size_t eq = entry.find('=');
      const std::string_view name = trim_blanks(entry.substr(0, eq));
      if (eq != entry.npos) constant = trim_blanks(entry.substr(eq + 1));
      if (name.empty()) fail("malformed_header_field: empty field name");
      if (name.starts_with('@')) {
        fail("invalid field name: " + std::string(name) +
             " (an @ key column is valid only in a grouped section)");
      }
      if (!is_bare_key(name)) fail("invalid field name: " + std::string(name));
      field.name = std::string(name);
    }
    if (constant) {
      if (constant->empty()) {
        fail("invalid_const_value: empty constant value (the empty string is always quoted)");
      }
      if (*constant == "^") fail("invalid_const_value: attachment marker is not a scalar");
      if (*constant == "~") fail("invalid_const_value: absent marker ~ is not valid in a field declaration");
      field.constant = read_scalar(*constant);
    }
    return field;
  }

  static Table field_list(std::string_view text) {
    // text[0] is '{'; the list ends at the last '}' outside quotes, since a bare
    // constant may itself hold a '}'.
    size_t close = text.npos;
    bool quoted = false;
    for (size_t i = 1; i < text.size(); ++i) {
      if (quoted) {
        if (text[i] == '\\') ++i;
        else if (text[i] == '"') quoted = false;
      } else if (text[i] == '"') {
        quoted = true;
      } else if (text[i] == '}') {
        close = i;
      }
    }
    if (quoted) fail("unterminated_quote: field name");
    if (close == text.npos) fail("invalid field declaration");
    const std::string_view after = trim_blanks(text.substr(close + 1));
    if (after.starts_with("group=")) fail("malformed_header_field: grouped sections are not supported");
    if (!after.empty()) {
      fail("malformed_header_field: unexpected content after field declaration: " + std::string(after));
    }
    Table table;
    std::unordered_set<std::string> names;
    for (auto entry : split_outside_quotes(text.substr(1, close - 1), ',')) {
      Field field = field_entry(entry);
      if (!names.insert(field.name).second) fail("duplicate_field_name: " + field.name);
      table.width += !field.constant;
      table.fields.push_back(std::move(field));
    }
    if (table.width == 0) {
      fail("no_bare_column: every field is constant; a row must carry at least one per-record column");
    }
    for (size_t f = 0; f < table.fields.size(); ++f) table.index.emplace(table.fields[f].name, f);
    return table;
  }

  Value rows(const Table& table, uint64_t count, int level, bool keyed) {
    Nest nest(depth_);
    cost(2);
    Value result = keyed ? Value::object() : Value::array();
    std::optional<json::MemberSlots> names;
    if (keyed) names.emplace(result);
    const size_t indent = static_cast<size_t>(level) * 2;
    uint64_t read = 0;
    while (read < count) {
      const Line* line = current();
      if (!line || line->indent != indent || line->text.starts_with("## ") ||
          line->text.starts_with("##!")) {
        break;
      }
      ++pos_;
      std::string_view text = line->text;
      if (const size_t space = text.find(' '); text.starts_with('@') && space != text.npos) {
        check_index(text.substr(1, space - 1), read);
        text.remove_prefix(space + 1);
      }
      Value row = row_object(table, text, level);
      if (keyed) {
        add_member(*names, table.fields.front().name, std::move(row));
        produced_ -= table.fields.front().name.size() + 3;  // the key column is no member in JSON
      }
      else result.push_back(std::move(row));
      ++read;
    }
    if (read != count) fail(count_mismatch(count, read));
    return result;
  }

  Value row_object(const Table& table, std::string_view text, int level) {
    Nest nest(depth_);
    const auto cells = split_outside_quotes(text, '|');
    if (cells.size() != table.width) {
      fail("row_width_mismatch: expected " + std::to_string(table.width) + " fields, got " +
           std::to_string(cells.size()));
    }
    cost(2);
    Value row = Value::object();
    // Fields are distinct, so members are appended without a lookup.
    auto& members = static_cast<Value::object_t::Container&>(row.get_ref<Value::object_t&>());
    std::unordered_map<size_t, size_t> pending;  // field -> member position awaiting an attachment
    size_t cell = 0;
    for (size_t f = 0; f < table.fields.size(); ++f) {
      const Field& field = table.fields[f];
      if (field.constant) {
        cost(field.name.size() + 3 + json_cost(*field.constant));
        members.emplace_back(field.name, *field.constant);
        continue;
      }
      const std::string_view token = trim_spaces(cells[cell++]);
      if (token == "~") continue;
      if (token.starts_with("^{") && token.ends_with('}')) {
        fail("missing inline schema for field: " + field.name);
      }
      cost(field.name.size() + 3);
      if (token == "^") {
        pending.emplace(f, members.size());
        members.emplace_back(field.name, nullptr);  // holds the place until the attachment
      } else {
        members.emplace_back(field.name, scalar(token));
      }
    }
    attachments(table, pending, members, level);
    return row;
  }

  // Attachment lines stand one level below their row; their content one more.
  void attachments(const Table& table, std::unordered_map<size_t, size_t>& pending,
                   Value::object_t::Container& row_members, int level) {
    std::unordered_set<size_t> filled;
    const size_t width = static_cast<size_t>(level + 1) * 2;
    while (const Line* line = current()) {
      if (line->indent != width || !line->text.starts_with('.')) break;
      std::string_view rest;
      auto key = read_key(line->text.substr(1), rest);
      if (!key) fail("invalid_line: unexpected content in object body: " + std::string(line->raw));
      const auto field = table.index.find(*key);
      if (field != table.index.end() && filled.contains(field->second)) {
        fail("duplicate_attachment: " + *key);
      }
      const auto slot = field == table.index.end() ? pending.end() : pending.find(field->second);
      if (slot == pending.end()) fail("orphan_attachment: " + *key);
      Value& target = row_members[slot->second].second;
      if (rest == " {}") {
        ++pos_;
        target = members(level + 2);
      } else if (rest.starts_with(" [")) {
        target = section(rest.substr(1), level + 2);
      } else {
        fail("invalid_line: unexpected content in object body: " + std::string(line->raw));
      }
      filled.insert(field->second);
      pending.erase(slot);
    }
    if (!pending.empty()) {
      size_t first = table.fields.size();
      for (const auto& [f, _] : pending) first = std::min(first, f);
      fail("missing_attachment: " + table.fields[first].name);
    }
  }

  static void add_member(json::MemberSlots& names, const std::string& key_field, Value row) {
    auto it = row.find(key_field);
    if (it == row.end() || it->is_array() || it->is_object()) {
      fail("keyed_map: row missing key column " + key_field);
    }
    std::string name = it->is_string() ? it->get<std::string>() : json::dump_compact(*it);
    row.erase(it);
    bool repeated = false;
    Value& slot = names.slot(name, repeated);
    if (repeated) fail("keyed_map: duplicate member key " + name);
    slot = std::move(row);
  }

  std::vector<Line> lines_;
  size_t pos_ = 0;
  int depth_ = 0;
  uint64_t max_json_bytes_;
  uint64_t produced_ = 0;
};

void check_header(std::string_view header) {
  if (header.size() <= 3 || !header.starts_with("GCF ")) {
    fail("missing_header: first line does not begin with GCF");
  }
  std::unordered_set<std::string_view> names;
  std::optional<std::string_view> profile;
  for (auto field : split_words(header.substr(4))) {
    const size_t eq = field.find('=');
    if (eq == field.npos) fail("malformed_header_field: " + std::string(field));
    const std::string_view name = field.substr(0, eq);
    if (!names.insert(name).second) fail("duplicate_header_field: " + std::string(name));
    if (name == "profile") profile = field.substr(eq + 1);
  }
  if (!profile) fail("malformed_header_field: profile is missing");
  if (*profile != "generic") fail("malformed_header_field: unsupported profile " + std::string(*profile));
}

std::vector<Line> body_lines(std::string_view body) {
  std::vector<Line> lines;
  while (!body.empty()) {
    const size_t nl = body.find('\n');
    std::string_view raw = body.substr(0, nl);
    body = nl == body.npos ? std::string_view() : body.substr(nl + 1);
    if (raw.ends_with('\r')) raw.remove_suffix(1);
    size_t lead = 0;
    bool tab = false;
    while (lead < raw.size() && (raw[lead] == ' ' || raw[lead] == '\t')) tab |= raw[lead++] == '\t';
    const std::string_view text = raw.substr(lead);
    if (text.empty() || text.starts_with("# ")) continue;
    if (tab) fail("tab_indentation: tabs in leading whitespace");
    if (text.starts_with("##! ")) fail("invalid_line: count summary lines are not supported");
    lines.push_back(Line{lead, text, raw});
  }
  return lines;
}

}  // namespace

json::Outcome<Value> decode(std::string_view text, uint64_t max_json_bytes) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  if (text.empty()) return json::Outcome<Value>::failure("missing_header: empty input");
  if (!native::utf8_valid(text)) return json::Outcome<Value>::failure("invalid_utf8: text is not UTF-8");
  try {
    const size_t nl = text.find('\n');
    std::string_view header = text.substr(0, nl);
    if (header.ends_with('\r')) header.remove_suffix(1);
    check_header(header);
    Decoder decoder(body_lines(nl == text.npos ? std::string_view() : text.substr(nl + 1)),
                    max_json_bytes);
    return json::Outcome<Value>::success(decoder.root());
  } catch (const DecodeError& e) {
    return json::Outcome<Value>::failure(json::valid_utf8(e.message));  // may quote part of a character
  }
}

}  // namespace kolo::automation::gcf
