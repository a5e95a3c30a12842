#include "provider/provider_code.h"
#include "white_space/white_space.h"

#include <gtest/gtest.h>

namespace {

using kolo::white_space::trim;

TEST(WhiteSpace, TrimsUtf8ByTheUnicodeSet) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {" \t\r\na b\x0B\x0C ", "a b"},
      {"\xC2\xA0x\xC2\x85", "x"},
      {"\xE3\x80\x80x\xE2\x80\x8A\xE2\x80\xA9", "x"},
      {"\xE2\x80\x8Bx", "\xE2\x80\x8Bx"},  // zero width space is not white space
      {"x\xC2", "x\xC2"},                  // a cut character stops the trim
      {"\xE1\x9A\x80", ""},
  };
  for (auto [text, trimmed] : cases) EXPECT_EQ(trim(text), trimmed);
  EXPECT_EQ(trim(std::u16string_view(u"\u3000\u2028 ab\u00A0\u205F")), u"ab");
  EXPECT_EQ(trim(std::u16string_view(u"\u200Bab")), u"\u200Bab");
}

TEST(ProviderCode, ParseCode) {
  const std::pair<std::string_view, const char*> cases[] = {
      {"sc", "SC"}, {" Sf\xC2\xA0", "SF"}, {"mre", "MRE"}, {"a1", "A1"},
      {"", nullptr}, {"   ", nullptr}, {"abcd", nullptr}, {"ab-", nullptr}, {"\xC3\xA9", nullptr},
  };
  for (auto [text, code] : cases) {
    auto parsed = kolo::provider::parse_code(text);
    if (code) {
      ASSERT_TRUE(parsed) << text;
      EXPECT_EQ(*parsed, code);
    } else {
      EXPECT_FALSE(parsed) << text;
    }
  }
}

}  // namespace
