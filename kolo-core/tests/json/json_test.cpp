#include "json/json.h"

#include <gtest/gtest.h>

namespace kolo::json {
namespace {

TEST(JsonExactEqual, NumberKindsAndMemberOrder) {
  struct Case { const char* a; const char* b; bool equal; };
  const Case cases[] = {
      {"1", "1", true},
      {"1", "1.0", false},
      {"[1,2]", "[2,1]", false},
      {R"({"a":1,"b":2})", R"({"b":2,"a":1})", true},
      {R"({"a":1})", R"({"a":1,"b":2})", false},
      {R"({"a":[1.5,{"x":null}]})", R"({"a":[1.5,{"x":null}]})", true},
      {R"({"a":[1,{"x":null}]})", R"({"a":[1.0,{"x":null}]})", false},
      {"18446744073709551615", "18446744073709551615", true},
      {"-1", "18446744073709551615", false},
      {R"("a")", R"("a")", true},
      {"true", "1", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(exact_equal(Value::parse(c.a), Value::parse(c.b)), c.equal) << c.a << " vs " << c.b;
  }
}

TEST(JsonExactEqual, SignedAndUnsignedIntegersCompareByValue) {
  EXPECT_TRUE(exact_equal(Value(int64_t{7}), Value(uint64_t{7})));
  EXPECT_FALSE(exact_equal(Value(int64_t{-7}), Value(uint64_t{7})));
}

TEST(JsonDump, KeepsMemberOrder) {
  Value v = Value::object();
  v["zeta"] = 1;
  v["alpha"] = "é";
  EXPECT_EQ(dump_compact(v), "{\"zeta\":1,\"alpha\":\"é\"}");
}

}  // namespace
}  // namespace kolo::json
