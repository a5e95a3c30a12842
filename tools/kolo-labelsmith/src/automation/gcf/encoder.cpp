#include "automation/gcf/gcf.h"
#include "automation/gcf/text.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kolo::automation::gcf {
namespace {

using json::Value;

// The decoder reads no deeper than this.
constexpr int kMaxDepth = 256;

struct BeyondLimits {};

bool is_scalar(const Value& v) { return !v.is_array() && !v.is_object(); }

bool all_scalars(const Value& array) {
  return std::all_of(array.begin(), array.end(), is_scalar);
}

// An unsigned integer the format cannot carry, if the value holds one.
std::optional<uint64_t> first_out_of_range(const Value& v) {
  if (v.is_number_unsigned() &&
      v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
    return v.get<uint64_t>();
  }
  if (v.is_array() || v.is_object()) {
    for (const auto& child : v) {
      if (auto bad = first_out_of_range(child)) return bad;
    }
  }
  return std::nullopt;
}

// Column names of a table or keyed map, in order of first appearance, with
// each name's position.
struct Columns {
  std::vector<std::string_view> names;
  std::unordered_map<std::string_view, size_t> index;

  void add(std::string_view name) {
    if (index.emplace(name, names.size()).second) names.push_back(name);
  }
};

// The keys of the items (array elements or member values), or nothing unless
// every item is an object.
Columns union_of_keys(const Value& container) {
  Columns columns;
  for (const auto& item : container) {
    if (!item.is_object()) return {};
    for (const auto& [key, _] : item.items()) columns.add(key);
  }
  return columns;
}

bool is_keyed_map(const Value& object, const Columns& columns) {
  if (object.size() < 2 || columns.names.empty()) return false;
  return std::any_of(columns.names.begin(), columns.names.end(),
                     [](std::string_view name) { return name.find('>') == name.npos; });
}

std::string key_column_name(const Columns& columns) {
  for (size_t underscores = 0;; ++underscores) {
    std::string name(underscores, '_');
    name += "key";
    if (!columns.index.contains(name)) return name;
  }
}

std::string scalar_token(const Value& v) {
  std::string token;
  append_scalar(token, v);
  return token;
}

// Tokens of the fields that hold the same scalar token in every row, "" for
// the others; one field always stays a per-row column.
std::vector<std::string> constant_tokens(const Value& rows, const Columns& columns) {
  const size_t n = columns.names.size();
  std::vector<std::string> tokens(n);
  std::vector<size_t> seen(n, 0);
  std::vector<bool> same(n, true);
  for (const auto& row : rows) {
    for (const auto& [key, value] : row.items()) {
      const size_t f = columns.index.at(key);
      if (!same[f]) continue;
      if (!is_scalar(value)) {
        same[f] = false;
        continue;
      }
      std::string token = scalar_token(value);
      if (seen[f]++ == 0) tokens[f] = std::move(token);
      else if (token != tokens[f]) same[f] = false;
    }
  }
  size_t constant = 0;
  for (size_t f = 0; f < n; ++f) {
    if (same[f] && seen[f] == rows.size()) ++constant;
    else tokens[f].clear();
  }
  if (constant == n) tokens.back().clear();
  return tokens;
}

class Encoder {
 public:
  explicit Encoder(uint64_t max_bytes) : max_bytes_(max_bytes) {}

  std::string out = "GCF profile=generic\n";

  void root(const Value& v) {
    if (is_scalar(v)) {
      out += '=';
      append_scalar(out, v);
      end_line();
    } else if (v.is_array() || is_keyed_map(v, union_of_keys(v))) {
      container("## ", v, 0, 0, true);
    } else {
      members(v, 0);
    }
  }

 private:
  struct Nest {
    explicit Nest(int& depth) : depth_(depth) {
      if (++depth_ > kMaxDepth) throw BeyondLimits{};
    }
    ~Nest() { --depth_; }
    int& depth_;
  };

  void indent(int level) { out.append(static_cast<size_t>(level) * 2, ' '); }

  void end_line() {
    out += '\n';
    if (out.size() > max_bytes_) throw BeyondLimits{};
  }

  void scalar_list(const Value& array) {
    out += '[';
    out += std::to_string(array.size());
    out += "]: ";
    bool first = true;
    for (const auto& item : array) {
      if (!first) out += ',';
      first = false;
      append_scalar(out, item);
    }
    end_line();
  }

  void members(const Value& object, int level) {
    Nest nest(depth_);
    for (const auto& [key, value] : object.items()) member(key, value, level);
  }

  void member(const std::string& key, const Value& value, int level) {
    indent(level);
    if (is_scalar(value)) {
      append_key(out, key);
      out += '=';
      append_scalar(out, value);
      return end_line();
    }
    if (value.is_array() && !value.empty() && all_scalars(value)) {
      append_key(out, key);
      return scalar_list(value);
    }
    out += "## ";
    append_key(out, key);
    if (value.is_object() && !is_keyed_map(value, union_of_keys(value))) {
      end_line();
      return members(value, level + 1);
    }
    out += ' ';
    body(value, level, true);
  }

  // An indented header line that starts with `prefix`, then the container's lines.
  void container(std::string_view prefix, const Value& v, int level, int content, bool constants) {
    indent(level);
    out += prefix;
    body(v, content, constants);
  }

  // The header line after its prefix, then the lines of the container.
  void body(const Value& v, int content, bool constants) {
    Nest nest(depth_);
    if (v.is_object()) {
      Columns columns = union_of_keys(v);
      if (is_keyed_map(v, columns)) return keyed_map(v, columns, content);
      out += "{}";
      end_line();
      return members(v, content);
    }
    if (v.empty()) {
      out += "[0]";
      return end_line();
    }
    if (all_scalars(v)) return scalar_list(v);
    if (Columns columns = union_of_keys(v); !columns.names.empty()) {
      const auto tokens = constants && v.size() > 1 ? constant_tokens(v, columns)
                                                    : std::vector<std::string>(columns.names.size());
      out += '[';
      out += std::to_string(v.size());
      out += ']';
      return rows(v, nullptr, columns, tokens, content);
    }
    out += '[';
    out += std::to_string(v.size());
    out += ']';
    end_line();
    size_t index = 0;
    for (const auto& item : v) {
      std::string prefix = "@";
      prefix += std::to_string(index++);
      prefix += ' ';
      if (is_scalar(item)) {
        indent(content);
        out += prefix;
        out += '=';
        append_scalar(out, item);
        end_line();
      } else {
        container(prefix, item, content, content + 1, false);
      }
    }
  }

  void keyed_map(const Value& object, const Columns& members, int row_level) {
    Columns columns;
    const std::string key_column = key_column_name(members);
    columns.add(key_column);
    for (auto name : members.names) columns.add(name);
    out += '[';
    out += std::to_string(object.size());
    out += ":]";
    std::vector<std::string> names;
    names.reserve(object.size());
    for (const auto& [name, _] : object.items()) names.push_back(name);
    rows(object, &names, columns, std::vector<std::string>(columns.names.size()), row_level);
  }

  // The field list, then one line per row (with `names` in the key column of a
  // keyed map), each followed by its attachments.
  void rows(const Value& rows, const std::vector<std::string>* names, const Columns& columns,
            const std::vector<std::string>& constants, int level) {
    out += '{';
    size_t width = 0;
    for (size_t f = 0; f < columns.names.size(); ++f) {
      if (f) out += ',';
      append_key(out, columns.names[f]);
      if (constants[f].empty()) {
        ++width;
      } else {
        out += '=';
        out += constants[f];
      }
    }
    out += '}';
    end_line();
    // Every cell takes at least one byte and a separator or line feed.
    if (rows.size() * width > (max_bytes_ - out.size()) / 2) throw BeyondLimits{};

    std::vector<const Value*> cells(columns.names.size(), nullptr);
    std::vector<size_t> attachments;
    size_t index = 0;
    for (const auto& row : rows) {
      std::fill(cells.begin(), cells.end(), nullptr);
      for (const auto& [key, value] : row.items()) cells[columns.index.at(key)] = &value;
      attachments.clear();
      std::string line;
      bool first = true;
      for (size_t f = 0; f < cells.size(); ++f) {
        if (!constants[f].empty()) continue;
        if (!first) line += '|';
        first = false;
        if (names && f == 0) {
          append_scalar(line, Value((*names)[index]));
        } else if (!cells[f]) {
          line += '~';
        } else if (is_scalar(*cells[f])) {
          append_scalar(line, *cells[f]);
        } else {
          line += '^';
          attachments.push_back(f);
        }
      }
      indent(level);
      if (!attachments.empty()) {
        out += '@';
        out += std::to_string(index);
        out += ' ';
      }
      out += line;
      end_line();
      for (size_t f : attachments) {
        std::string prefix = ".";
        append_key(prefix, columns.names[f]);
        prefix += ' ';
        container(prefix, *cells[f], level + 1, level + 2, false);
      }
      ++index;
    }
  }

  uint64_t max_bytes_;
  int depth_ = 0;
};

}  // namespace

json::Outcome<std::string> encode(const Value& value, uint64_t max_bytes) {
  if (auto bad = first_out_of_range(value)) {
    return json::Outcome<std::string>::failure(out_of_range_message(std::to_string(*bad)));
  }
  Encoder encoder(max_bytes);
  try {
    encoder.root(value);
  } catch (const BeyondLimits&) {
    return json::Outcome<std::string>::failure(std::string(kBeyondLimits));
  }
  return json::Outcome<std::string>::success(std::move(encoder.out));
}

}  // namespace kolo::automation::gcf
