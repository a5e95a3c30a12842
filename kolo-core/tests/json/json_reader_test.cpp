#include "json/json.h"

#include <gtest/gtest.h>

#include <string>

namespace kolo::json {
namespace {

std::string nested_arrays(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(JsonReadDocument, NestingStopsAtTheLevelPastTheBound) {
  EXPECT_TRUE(read_document(nested_arrays(127)));
  const auto deep = read_document(nested_arrays(128));
  ASSERT_FALSE(deep);
  EXPECT_EQ(deep.error, "nesting exceeds 127 levels at line 1 column 128");

  // Brackets inside strings are not levels.
  std::string in_string = "[\"";
  in_string.append(200, '[');
  in_string += "\"]";
  EXPECT_TRUE(read_document(in_string));

  std::string mixed;
  for (int i = 0; i < 128; ++i) mixed += "{\"k\":";
  mixed += '1';
  mixed.append(128, '}');
  const auto deep_objects = read_document(mixed);
  ASSERT_FALSE(deep_objects);
  EXPECT_NE(deep_objects.error.find("nesting exceeds 127 levels at line 1 column 636"),
            std::string::npos)
      << deep_objects.error;
}

TEST(JsonReadDocument, RefusesWhatStrictJsonRefuses) {
  struct Case { std::string text; std::string position; };
  const Case cases[] = {
      {"\xEF\xBB\xBF{}", " at line 1 column 1"},                  // byte-order mark
      {"\xC2\xA0{}", " at line 1 column 1"},                      // U+00A0 is not JSON space
      {"{}\n\x0B", " at line 2 column 1"},                        // vertical tab after the value
      {"{\n  \"a\": tru\n}", " at line 2 column "},
      {"", " at line 1 column 1"},
      {"[1e999]", " at line 1 column "},                          // beyond the float range
      {"{} {}", " at line 1 column "},
      {std::string("1 \0\0", 4), " at line 1 column 3"},                 // a zero byte ends nothing
      {std::string("[1,\0]", 5), " at line 1 column "},
  };
  for (const auto& c : cases) {
    const auto r = read_document(c.text);
    ASSERT_FALSE(r) << c.text;
    EXPECT_NE(r.error.find(c.position), std::string::npos) << c.text << " -> " << r.error;
    EXPECT_EQ(r.error.find("json.exception"), std::string::npos) << r.error;
  }
}

TEST(JsonReadDocument, MessagesStayValidUtf8) {
  // The reader stops inside the two-byte character and quotes what it read.
  const auto r = read_document("[tru\xC3\xA9]");
  ASSERT_FALSE(r);
  EXPECT_TRUE(Value::accept(Value(r.error).dump())) << r.error;
  EXPECT_NE(r.error.find("\xEF\xBF\xBD"), std::string::npos) << r.error;
  EXPECT_EQ(valid_utf8("a\xC3(\xE2\x82\xAC\xFF"), "a\xEF\xBF\xBD(\xE2\x82\xAC\xEF\xBF\xBD");
}

TEST(JsonReadDocument, NumberKindsAndRepeatedKeys) {
  const auto r = read_document(
      " {\"u\":18446744073709551615,\"s\":-9223372036854775808,\"f\":18446744073709551616,"
      "\"a\":1,\"b\":2,\"a\":3,\"g\":2.0}\r\n\t");
  ASSERT_TRUE(r) << r.error;
  const Value& v = *r.value;
  EXPECT_TRUE(v["u"].is_number_unsigned());
  EXPECT_TRUE(v["s"].is_number_integer() && !v["s"].is_number_unsigned());
  EXPECT_TRUE(v["f"].is_number_float());
  EXPECT_TRUE(v["g"].is_number_float());
  EXPECT_EQ(dump_compact(v),
            "{\"u\":18446744073709551615,\"s\":-9223372036854775808,\"f\":1.8446744073709552e+19,"
            "\"a\":3,\"b\":2,\"g\":2.0}");
}

}  // namespace
}  // namespace kolo::json
