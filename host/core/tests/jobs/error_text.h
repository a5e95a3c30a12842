// The text of the exception a call throws, or empty when it throws none.
#pragma once

#include <exception>
#include <string>

namespace kolo::core::test {

template <typename F>
std::string errorOf(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}

}  // namespace kolo::core::test
