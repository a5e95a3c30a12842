#include "json/json.h"

#include <cstdio>

#include "native/utf8.h"

#include <string_view>
#include <unordered_map>

namespace kolo::json {
namespace {

// Objects up to this size are searched member by member; larger ones by hash.
constexpr size_t kSmallObject = 16;

bool is_integer(const Value& v) { return v.is_number_integer(); }

bool integers_equal(const Value& a, const Value& b) {
  if (a.is_number_unsigned() == b.is_number_unsigned()) return a == b;
  const Value& s = a.is_number_unsigned() ? b : a;  // the signed one
  const Value& u = a.is_number_unsigned() ? a : b;
  const auto sv = s.get<int64_t>();
  return sv >= 0 && static_cast<uint64_t>(sv) == u.get<uint64_t>();
}

}  // namespace

bool exact_equal(const Value& a, const Value& b) {
  if (is_integer(a) && is_integer(b)) return integers_equal(a, b);
  if (a.type() != b.type()) return false;
  switch (a.type()) {
    case Value::value_t::array: {
      if (a.size() != b.size()) return false;
      for (size_t i = 0; i < a.size(); ++i) {
        if (!exact_equal(a[i], b[i])) return false;
      }
      return true;
    }
    case Value::value_t::object: {
      if (a.size() != b.size()) return false;
      if (a.size() <= kSmallObject) {
        for (const auto& [key, value] : a.items()) {
          auto it = b.find(key);
          if (it == b.end() || !exact_equal(value, *it)) return false;
        }
        return true;
      }
      std::unordered_map<std::string_view, const Value*> members;
      for (const auto& [key, value] : b.items()) members.emplace(key, &value);
      for (const auto& [key, value] : a.items()) {
        auto it = members.find(key);
        if (it == members.end() || !exact_equal(value, *it->second)) return false;
      }
      return true;
    }
    default:
      return a == b;
  }
}

Value& MemberSlots::slot(std::string key, bool& repeated) {
  auto& members = static_cast<Value::object_t::Container&>(object_->get_ref<Value::object_t&>());
  repeated = true;
  if (index_.empty() && members.size() < kSmallObject) {
    for (auto& member : members) {
      if (member.first == key) return member.second;
    }
  } else {
    if (index_.empty()) {
      for (size_t i = 0; i < members.size(); ++i) index_.emplace(members[i].first, i);
    }
    if (auto it = index_.find(key); it != index_.end()) return members[it->second].second;
    index_.emplace(key, members.size());
  }
  repeated = false;
  members.emplace_back(std::move(key), Value());
  return members.back().second;
}

std::string valid_utf8(std::string_view text) {
  std::string out;
  while (!text.empty()) {
    const size_t valid = native::utf8_valid_prefix(text);
    out.append(text.substr(0, valid));
    if (valid == text.size()) break;
    out += "\xEF\xBF\xBD";
    text.remove_prefix(valid + 1);
  }
  return out;
}

std::string dump_compact(const Value& value) {
  return value.dump(-1, ' ', false, nlohmann::detail::error_handler_t::strict);
}

void append_quoted(std::string& out, std::string_view text) {
  out += '"';
  for (char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\f': out += "\\f"; break;
      case '\r': out += "\\r"; break;
      default:
        if (static_cast<uint8_t>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(static_cast<uint8_t>(c)));
          out += buf;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

}  // namespace kolo::json
