#include "update_feed/update_test_package.h"

#include "json/json.h"

#include <cmath>

namespace kolo::update_feed {

TestPackageCheck checkTestUpdatePackage(std::string_view bytes) {
  TestPackageCheck check;
  auto document = kolo::json::read_document(bytes);
  if (!document || !document.value->is_array()) {
    check.error = "Test payload must be a JSON array";
    return check;
  }
  const kolo::json::Value& numbers = *document.value;
  if (numbers.empty() || numbers.size() > 256) {
    check.error = "Test payload must contain 1 to 256 numbers";
    return check;
  }
  for (const kolo::json::Value& number : numbers) {
    if (!number.is_number()) {
      check.error = "Test payload values must be integers";
      return check;
    }
    const double value = number.get<double>();
    if (std::trunc(value) != value || value < -1000000 || value > 1000000) {
      check.error = "Test payload values must be bounded integers";
      return check;
    }
  }
  check.numberCount = static_cast<int>(numbers.size());
  return check;
}

}  // namespace kolo::update_feed
