#include "automation/gcf/gcf.h"
#include "automation/gcf/text.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_set>
#include <vector>

namespace kolo::automation::gcf {
namespace {

using json::Value;

bool is_scalar(const Value& v) { return !v.is_array() && !v.is_object(); }

bool all_scalars(const Value& array) {
  for (const auto& item : array) {
    if (!is_scalar(item)) return false;
  }
  return true;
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

// Keys of the object items in order of first appearance; empty unless every
// item is an object.
std::vector<std::string> union_of_keys(const Value& container) {
  std::vector<std::string> fields;
  std::unordered_set<std::string_view> seen;
  for (const auto& item : container) {
    if (!item.is_object()) return {};
    for (const auto& [key, _] : item.items()) {
      if (seen.insert(key).second) fields.push_back(key);
    }
  }
  return fields;
}

bool is_keyed_map(const Value& object, const std::vector<std::string>& fields) {
  if (object.size() < 2 || fields.empty()) return false;
  for (const auto& f : fields) {
    if (f.find('>') == f.npos) return true;
  }
  return false;
}

std::string key_column_name(const std::vector<std::string>& fields) {
  for (size_t underscores = 0;; ++underscores) {
    std::string name(underscores, '_');
    name += "key";
    if (std::find(fields.begin(), fields.end(), name) == fields.end()) return name;
  }
}

std::string scalar_token(const Value& v) {
  std::string token;
  append_scalar(token, v);
  return token;
}

class Encoder {
 public:
  std::string out;

  void root(const Value& v) {
    if (is_scalar(v)) {
      out += '=';
      append_scalar(out, v);
      out += '\n';
    } else if (v.is_array()) {
      container("## ", v, 0, 0, true);
    } else if (is_keyed_map(v, union_of_keys(v))) {
      container("## ", v, 0, 0, false);
    } else {
      members(v, 0);
    }
  }

 private:
  void indent(int level) { out.append(static_cast<size_t>(level) * 2, ' '); }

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
    out += '\n';
  }

  void members(const Value& object, int level) {
    for (const auto& [key, value] : object.items()) member(key, value, level);
  }

  void member(const std::string& key, const Value& value, int level) {
    indent(level);
    if (is_scalar(value)) {
      append_key(out, key);
      out += '=';
      append_scalar(out, value);
      out += '\n';
      return;
    }
    if (value.is_array() && !value.empty() && all_scalars(value)) {
      append_key(out, key);
      scalar_list(value);
      return;
    }
    out += "## ";
    append_key(out, key);
    if (value.is_object() && !is_keyed_map(value, union_of_keys(value))) {
      out += '\n';
      members(value, level + 1);
      return;
    }
    out += ' ';
    body(value, level, true);
  }

  // Writes `prefix` (already indented) and the rest of a container's header line.
  void container(std::string_view prefix, const Value& v, int level, int content, bool constants) {
    indent(level);
    out += prefix;
    body(v, content, constants);
  }

  // The header line after its prefix, then the lines of the container.
  void body(const Value& v, int content, bool constants) {
    if (v.is_object()) {
      auto fields = union_of_keys(v);
      if (is_keyed_map(v, fields)) return keyed_map(v, std::move(fields), content);
      out += "{}\n";
      return members(v, content);
    }
    if (v.empty()) {
      out += "[0]\n";
      return;
    }
    if (all_scalars(v)) return scalar_list(v);
    if (auto fields = union_of_keys(v); !fields.empty()) {
      return table(v, fields, content, constants && v.size() > 1);
    }
    out += '[';
    out += std::to_string(v.size());
    out += "]\n";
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
        out += '\n';
      } else {
        container(prefix, item, content, content + 1, false);
      }
    }
  }

  void field_list(const std::vector<std::string>& fields, const std::vector<std::string>& constants) {
    out += '{';
    for (size_t i = 0; i < fields.size(); ++i) {
      if (i) out += ',';
      append_key(out, fields[i]);
      if (!constants.empty() && !constants[i].empty()) {
        out += '=';
        out += constants[i];
      }
    }
    out += "}\n";
  }

  // Tokens of the fields that hold one scalar token in every row ("" otherwise).
  static std::vector<std::string> constant_tokens(const Value& rows,
                                                  const std::vector<std::string>& fields) {
    std::vector<std::string> tokens(fields.size());
    size_t constant = 0;
    for (size_t f = 0; f < fields.size(); ++f) {
      bool same = true;
      std::string token;
      for (const auto& row : rows) {
        auto it = row.find(fields[f]);
        if (it == row.end() || !is_scalar(*it)) {
          same = false;
          break;
        }
        std::string t = scalar_token(*it);
        if (&row == &rows.front()) token = std::move(t);
        else if (t != token) {
          same = false;
          break;
        }
      }
      if (same) {
        tokens[f] = std::move(token);
        ++constant;
      }
    }
    if (constant == fields.size()) tokens.back().clear();  // a row keeps one cell
    return tokens;
  }

  void table(const Value& rows, const std::vector<std::string>& fields, int row_level,
             bool constants) {
    out += '[';
    out += std::to_string(rows.size());
    out += "]";
    const auto tokens = constants ? constant_tokens(rows, fields) : std::vector<std::string>{};
    field_list(fields, tokens);
    size_t index = 0;
    for (const auto& row : rows) {
      table_row(index++, nullptr, row, fields, tokens, row_level);
    }
  }

  void keyed_map(const Value& object, std::vector<std::string> fields, int row_level) {
    out += '[';
    out += std::to_string(object.size());
    out += ":]";
    fields.insert(fields.begin(), key_column_name(fields));
    field_list(fields, {});
    size_t index = 0;
    for (const auto& [name, row] : object.items()) {
      table_row(index++, &name, row, fields, {}, row_level);
    }
  }

  // One row; `name` fills the first field of a keyed map.
  void table_row(size_t index, const std::string* name, const Value& row,
                 const std::vector<std::string>& fields, const std::vector<std::string>& constants,
                 int level) {
    std::string cells;
    std::vector<std::pair<const std::string*, const Value*>> attachments;
    bool first = true;
    for (size_t f = 0; f < fields.size(); ++f) {
      if (!constants.empty() && !constants[f].empty()) continue;
      if (!first) cells += '|';
      first = false;
      if (name && f == 0) {
        append_scalar(cells, Value(*name));
        continue;
      }
      auto it = row.find(fields[f]);
      if (it == row.end()) {
        cells += '~';
      } else if (is_scalar(*it)) {
        append_scalar(cells, *it);
      } else {
        cells += '^';
        attachments.emplace_back(&fields[f], &*it);
      }
    }
    indent(level);
    if (!attachments.empty()) {
      out += '@';
      out += std::to_string(index);
      out += ' ';
    }
    out += cells;
    out += '\n';
    for (const auto& [key, value] : attachments) {
      std::string prefix = ".";
      append_key(prefix, *key);
      prefix += ' ';
      container(prefix, *value, level + 1, level + 2, false);
    }
  }
};

}  // namespace

json::Outcome<std::string> encode(const Value& value) {
  if (auto bad = first_out_of_range(value)) {
    return json::Outcome<std::string>::failure(out_of_range_message(std::to_string(*bad)));
  }
  Encoder encoder;
  encoder.out = "GCF profile=generic\n";
  encoder.root(value);
  return json::Outcome<std::string>::success(std::move(encoder.out));
}

}  // namespace kolo::automation::gcf
