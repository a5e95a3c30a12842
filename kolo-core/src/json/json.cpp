#include "json/json.h"

namespace kolo::json {
namespace {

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
      for (const auto& [key, value] : a.items()) {
        auto it = b.find(key);
        if (it == b.end() || !exact_equal(value, *it)) return false;
      }
      return true;
    }
    default:
      return a == b;
  }
}

std::string dump_compact(const Value& value) {
  return value.dump(-1, ' ', false, nlohmann::detail::error_handler_t::strict);
}

}  // namespace kolo::json
