#include "index/text_rules.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kolo::index {
namespace {

// Path order compared, on every pair, with the order of the component lists.
TEST(PathOrder, EqualsTheOrderOfComponentLists) {
  const std::string_view paths[] = {
      "",      "/",     ".",      "/a",      "/a/",     "a",       "/a/b",   "/a//b", "/a/./b",
      "/a/b/c", "/a b",  "/a-b/c", "/ab",     "/a/bc",   "/b",      "/b/a",   "./a",   "a/.",
      "/a/..", "/A",    "/\xC3\xA9", "/a/b.mp3", "/a/b/c.mp3", "/a/b c.mp3",
  };
  for (const auto a : paths) {
    for (const auto b : paths) {
      const auto x = path_components(a), y = path_components(b);
      EXPECT_EQ(path_less(a, b), std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end()))
          << "\"" << a << "\" < \"" << b << "\"";
    }
  }
}

}  // namespace
}  // namespace kolo::index
