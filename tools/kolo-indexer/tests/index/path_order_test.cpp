#include "index/text_rules.h"
#include "index/tracks.h"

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

// Absolute paths already in normal form are taken as they are; those that
// only look so are still normalised.
TEST(PathOrder, NearlyNormalPathsAreResolved) {
  const std::pair<const char*, const char*> cases[] = {
      {"/a/b.mp3", "/a/b.mp3"}, {"/a//b", "/a/b"}, {"/a/b/", "/a/b"},  {"/a/.", "/a"},
      {"/a/./b", "/a/b"},       {"/a/..", "/"},    {"/a/..b", "/a/..b"}, {"/a/.b", "/a/.b"},
      {"/", "/"},               {"//", "/"},       {"/...", "/..."},
  };
  for (const auto& [path, expected] : cases) {
    auto resolved = resolve_index_path("/root", path);
    ASSERT_TRUE(resolved) << path;
    EXPECT_EQ(*resolved, expected) << path;
  }
}

}  // namespace
}  // namespace kolo::index
