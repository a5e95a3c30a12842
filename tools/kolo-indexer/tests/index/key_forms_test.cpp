#include "index/key_forms.h"

#include <gtest/gtest.h>

namespace kolo::index {
namespace {

TEST(KeyForms, NormalizeKeepsAsciiLettersAndDigitsOnly) {
  const std::pair<const char*, const char*> cases[] = {
      {"The Beatles - Let It Be!", "the beatles let it be"},
      {"Bj\xC3\xB6rk", "bj rk"},
      {"Beyonc\xC3\xA9", "beyonc"},
      {"  ABC__def  ", "abc def"},
      {"---", ""},
      {"\xC3\xA9\xE2\x82\xAC", ""},
      {"Track 07", "track 07"},
  };
  for (const auto& [input, expected] : cases) EXPECT_EQ(normalize_key(input), expected) << input;
}

// A byte that begins no well-formed character separates words and never
// swallows the bytes after it.
TEST(KeyForms, InvalidUtf8IsOneSeparatorAndKeepsWhatFollows) {
  const std::pair<std::string, const char*> cases[] = {
      {"venue \xff standard", "venue standard"},
      {"ab\xC3", "ab"},                   // truncated two-byte form at the end
      {"ab\xC3XY", "ab xy"},              // lead byte followed by ASCII
      {"ab\xE2\x82yz", "ab yz"},          // truncated three-byte form
      {"ab\xF0\x9F\x8Eyz", "ab yz"},      // truncated four-byte form
      {"\xC0\xAF" "etc", "etc"},             // overlong "/"
      {"a\xE0\x80\xAF" "b", "a b"},          // overlong three-byte form
      {"a\xED\xA0\x80" "b", "a b"},          // surrogate
      {"a\xF4\x90\x80\x80" "b", "a b"},      // above U+10FFFF
      {"a\x80\x80" "b", "a b"},              // stray continuation bytes
      {std::string("x\xF0", 2), "x"},
  };
  for (const auto& [input, expected] : cases) EXPECT_EQ(normalize_key(input), expected) << input;
}

TEST(KeyForms, SortedWordKeyDropsRepeats) {
  EXPECT_EQ(sorted_word_key("be let it the beatles let"), "be beatles it let the");
  EXPECT_EQ(sorted_word_key("b ba a"), "a b ba");
}

TEST(KeyForms, WordPairsOnlyForTwoToEightDistinctWords) {
  EXPECT_EQ(word_pair_keys("b a c"), (std::vector<std::string>{"a b", "a c", "b c"}));
  EXPECT_TRUE(word_pair_keys("a a").empty());
  EXPECT_TRUE(word_pair_keys("a b c d e f g h i").empty());
  EXPECT_EQ(word_pair_keys("a b c d e f g h").size(), 28u);
}

}  // namespace
}  // namespace kolo::index
