// The update system's own test package: a small JSON array of bounded whole
// numbers.
#pragma once

#include <string>
#include <string_view>

namespace kolo::update_feed {

inline constexpr size_t kTestPackageMaxBytes = 65536;

struct TestPackageCheck {
  std::string error;  // empty when the bytes are a valid package
  int numberCount = 0;
};

// The content rules, after the size rule: array, 1 to 256 elements, each a
// whole number from -1,000,000 to 1,000,000.
TestPackageCheck checkTestUpdatePackage(std::string_view bytes);

}  // namespace kolo::update_feed
