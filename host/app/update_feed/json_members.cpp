#include "update_feed/json_members.h"

#include <cmath>

namespace kolo::update_feed {

const kolo::json::Value* findMember(const kolo::json::Value& object, std::string_view name) {
  if (!object.is_object()) return nullptr;
  const auto it = object.find(std::string(name));
  return it == object.end() ? nullptr : &*it;
}

std::string textMember(const kolo::json::Value& object, std::string_view name) {
  const auto* value = findMember(object, name);
  return value && value->is_string() ? value->get<std::string>() : std::string();
}

double numberMember(const kolo::json::Value& object, std::string_view name) {
  const auto* value = findMember(object, name);
  return value && value->is_number() ? value->get<double>() : 0.0;
}

int32_t wholeMember(const kolo::json::Value& object, std::string_view name) {
  const auto* value = findMember(object, name);
  if (!value || !value->is_number()) return 0;
  if (value->is_number_integer()) {
    if (value->is_number_unsigned()) {
      const auto n = value->get<uint64_t>();
      return n <= INT32_MAX ? static_cast<int32_t>(n) : 0;
    }
    const auto n = value->get<int64_t>();
    return n >= INT32_MIN && n <= INT32_MAX ? static_cast<int32_t>(n) : 0;
  }
  const double n = value->get<double>();
  return std::trunc(n) == n && n >= INT32_MIN && n <= INT32_MAX ? static_cast<int32_t>(n) : 0;
}

std::string asciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

}  // namespace kolo::update_feed
