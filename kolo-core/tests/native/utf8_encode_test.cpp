#include "native/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace kolo::native {
namespace {

TEST(Utf8Encode, EachLengthAtItsBounds) {
  struct Case {
    uint32_t code_point;
    std::string bytes;
  };
  const Case cases[] = {
      {0x00, std::string(1, '\0')},
      {0x41, "A"},
      {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},
      {0xE9, "\xC3\xA9"},
      {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},
      {0xFFFD, "\xEF\xBF\xBD"},
      {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"},
      {0x1F3A4, "\xF0\x9F\x8E\xA4"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
  };
  for (const auto& c : cases) {
    std::string out = "x";
    utf8_append(out, c.code_point);
    EXPECT_EQ(out, "x" + c.bytes) << std::hex << c.code_point;
    EXPECT_TRUE(utf8_valid(c.bytes)) << std::hex << c.code_point;
  }
}

}  // namespace
}  // namespace kolo::native
