#include "bounded_json/bounded_json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const uint8_t* bytes(std::string_view s) { return reinterpret_cast<const uint8_t*>(s.data()); }

struct Scan {
  NativeStatus status;
  std::string value;  // the raw value text on Ok
};

Scan scan(std::string_view doc, std::string_view name) {
  uint64_t offset = 99, length = 99;
  Scan out{kolo_json_scan_tokens(bytes(doc), doc.size(), bytes(name), name.size(), &offset, &length),
           {}};
  if (out.status.kind == KOLO_STATUS_OK) out.value = std::string(doc.substr(offset, length));
  return out;
}

std::string nested_arrays(int levels, std::string_view inner) {
  return "{\"a\":" + std::string(levels, '[') + std::string(inner) + std::string(levels, ']') + "}";
}

TEST(JsonScanTokens, FindsTheRawValueOfTopLevelMembers) {
  struct Case {
    std::string doc, name, value;
  };
  const Case cases[] = {
      {R"({"a":1,"b":"x y"})", "b", R"("x y")"},
      {R"( { "a" : {"k":[1,2]} , "b":2 } )", "a", R"({"k":[1,2]})"},
      {R"({"a":1,"a":[true]})", "a", "[true]"},
      {R"({"\u00e9":-0.5e+3})", "\xC3\xA9", "-0.5e+3"},
      {R"({"a\"b":null})", "a\"b", "null"},
      {R"({"":false})", "", "false"},
      {nested_arrays(31, "7"), "a", std::string(31, '[') + "7" + std::string(31, ']')},
      {nested_arrays(32, ""), "a", std::string(32, '[') + std::string(32, ']')},
  };
  for (const auto& c : cases) {
    auto r = scan(c.doc, c.name);
    ASSERT_EQ(r.status.kind, KOLO_STATUS_OK) << c.doc;
    EXPECT_EQ(r.value, c.value) << c.doc;
  }
}

TEST(JsonScanTokens, NestedAndMissingMembersAreNotFound) {
  EXPECT_EQ(scan(R"({"o":{"a":1}})", "a").status.kind, KOLO_STATUS_NOT_FOUND);
  EXPECT_EQ(scan("{}", "a").status.kind, KOLO_STATUS_NOT_FOUND);
  EXPECT_EQ(scan(R"({"ab":1})", "a").status.kind, KOLO_STATUS_NOT_FOUND);
  EXPECT_EQ(scan(R"({"a":1})", "ab").status.kind, KOLO_STATUS_NOT_FOUND);
}

TEST(JsonScanTokens, GrammarFaultsAreMalformedAtTheFault) {
  struct Case {
    std::string doc;
    uint64_t position;
  };
  const Case cases[] = {
      {"", 0},
      {"  \n", 3},
      {"[1]", 0},
      {"{\"a\":01}", 6},
      {"{\"a\":+1}", 5},
      {"{\"a\":.5}", 5},
      {"{\"a\":1.}", 7},
      {"{\"a\":1e}", 7},
      {"{\"a\":True}", 5},
      {"{\"a\":tru", 8},
      {"{\"a\":[1,]}", 8},
      {"{\"a\":1,}", 7},
      {"{\"a\" 1}", 5},
      {"{a:1}", 1},
      {"{\"a\":\"x\ty\"}", 7},
      {"{\"a\":\"\\x\"}", 7},
      {"{\"a\":\"\\ude00\"}", 8},
      {"{\"a\":\"\\ud83dx\"}", 8},
      {"{\"a\":\"\\ud83d\\u0041\"}", 8},
      {"{\"a\":\"\\u12g4\"}", 8},
      {"{\"a\":\"abc", 9},
      {"{\"a\":1", 6},
      {"{\"a\":1\x0B}", 6},
      {"{\"a\":\"\xC3\"}", 6},
  };
  for (const auto& c : cases) {
    auto r = scan(c.doc, "a");
    EXPECT_EQ(r.status.kind, KOLO_STATUS_MALFORMED) << c.doc;
    EXPECT_EQ(r.status.position, c.position) << c.doc;
  }
}

TEST(JsonScanTokens, DepthThirtyThreeIsTooLarge) {
  const std::string doc = nested_arrays(32, "1");
  auto r = scan(doc, "a");
  EXPECT_EQ(r.status.kind, KOLO_STATUS_TOO_LARGE);
  EXPECT_EQ(r.status.expected, 32u);
  EXPECT_EQ(r.status.actual, 33u);
  EXPECT_EQ(r.status.position, 5u + 32u);
}

TEST(JsonScanTokens, TrailingDataIsTrailingInput) {
  const std::string doc = "{\"a\":1}\n{\"b\":2}";
  auto r = scan(doc, "a");
  EXPECT_EQ(r.status.kind, KOLO_STATUS_TRAILING_INPUT);
  EXPECT_EQ(r.status.position, 8u);
  EXPECT_EQ(r.status.actual, 8u);
  EXPECT_EQ(r.status.expected, doc.size());
  EXPECT_EQ(scan("{\"a\":1} \r\n\t", "a").status.kind, KOLO_STATUS_OK);
}

TEST(JsonScanTokens, ArgumentChecksComeFirst) {
  uint64_t offset = 0, length = 0;
  const std::string big(KOLO_JSON_MAX_DOCUMENT + 1, ' ');
  auto r = kolo_json_scan_tokens(bytes("{}"), 2, bytes("a"), 1, nullptr, &length);
  EXPECT_EQ(r.kind, KOLO_STATUS_INVALID_ARGUMENT);
  r = kolo_json_scan_tokens(bytes(big), big.size(), nullptr, 5, &offset, &length);
  EXPECT_EQ(r.kind, KOLO_STATUS_TOO_LARGE);
  EXPECT_EQ(r.expected, 1048576u);
  EXPECT_EQ(r.actual, big.size());
  r = kolo_json_scan_tokens(nullptr, 3, bytes("a"), 1, &offset, &length);
  EXPECT_EQ(r.kind, KOLO_STATUS_INVALID_ARGUMENT);
  EXPECT_EQ(r.actual, 3u);
  r = kolo_json_scan_tokens(bytes("{}"), 2, nullptr, 4, &offset, &length);
  EXPECT_EQ(r.kind, KOLO_STATUS_INVALID_ARGUMENT);
  EXPECT_EQ(r.actual, 4u);
  r = kolo_json_scan_tokens(bytes("{}"), 2, nullptr, 0, &offset, &length);
  EXPECT_EQ(r.kind, KOLO_STATUS_NOT_FOUND);
  r = kolo_json_scan_tokens(bytes("{\"a\xFF\":1}"), 8, bytes("a"), 1, &offset, &length);
  EXPECT_EQ(r.kind, KOLO_STATUS_MALFORMED);
  EXPECT_EQ(r.position, 3u);
}

struct Decoded {
  NativeStatus status;
  std::vector<uint8_t> buffer;
  uint64_t length = 77;
};

Decoded decode(std::string_view token, uint64_t capacity) {
  Decoded d;
  d.buffer.assign(capacity + 1, 0xEE);
  d.status = kolo_json_decode_token(bytes(token), token.size(), capacity ? d.buffer.data() : nullptr,
                                    capacity, &d.length);
  return d;
}

TEST(JsonDecodeToken, DecodesEscapesToUtf8) {
  struct Case {
    std::string token, text;
  };
  const Case cases[] = {
      {R"("")", ""},
      {R"("plain é")", "plain \xC3\xA9"},
      {R"("\"\\\/\b\f\n\r\t")", "\"\\/\b\f\n\r\t"},
      {R"("\u0041\u00E9\u20ac")", "A\xC3\xA9\xE2\x82\xAC"},
      {R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"},
      {R"("\u0000")", std::string(1, '\0')},
  };
  for (const auto& c : cases) {
    auto size = decode(c.token, 0);
    ASSERT_EQ(size.status.kind, KOLO_STATUS_OK) << c.token;
    ASSERT_EQ(size.length, c.text.size()) << c.token;
    auto full = decode(c.token, size.length);
    ASSERT_EQ(full.status.kind, KOLO_STATUS_OK) << c.token;
    EXPECT_EQ(std::string(full.buffer.begin(), full.buffer.begin() + full.length), c.text);
    EXPECT_EQ(full.buffer[full.length], 0xEE) << "no terminator written";
    EXPECT_EQ(kolo::bounded_json::decode_string(c.token), c.text);
  }
}

TEST(JsonDecodeToken, Refusals) {
  struct Case {
    std::string token;
    uint32_t kind;
    uint64_t position;
  };
  const Case cases[] = {
      {"", KOLO_STATUS_MALFORMED, 0},
      {"abc", KOLO_STATUS_MALFORMED, 0},
      {"\"a\tb\"", KOLO_STATUS_MALFORMED, 2},
      {"\"\\ude00\"", KOLO_STATUS_MALFORMED, 3},
      {"\"\\ud83d\"", KOLO_STATUS_MALFORMED, 3},
      {"\"abc", KOLO_STATUS_MALFORMED, 4},
      {"\"\\u12", KOLO_STATUS_MALFORMED, 5},
      {"\"ab\xE2\x82\"", KOLO_STATUS_MALFORMED, 3},
      {"\"ab\" ", KOLO_STATUS_TRAILING_INPUT, 4},
      {"\"a\"\"b\"", KOLO_STATUS_TRAILING_INPUT, 3},
  };
  for (const auto& c : cases) {
    auto d = decode(c.token, 16);
    EXPECT_EQ(d.status.kind, c.kind) << c.token;
    EXPECT_EQ(d.status.position, c.position) << c.token;
    EXPECT_EQ(d.length, 77u) << c.token;
    EXPECT_FALSE(kolo::bounded_json::decode_string(c.token)) << c.token;
  }
  auto trailing = decode("\"ab\" ", 16);
  EXPECT_EQ(trailing.status.expected, 5u);
  EXPECT_EQ(trailing.status.actual, 4u);
}

TEST(JsonDecodeToken, CallerBufferRules) {
  auto small = decode(R"("abc")", 2);
  EXPECT_EQ(small.status.kind, KOLO_STATUS_BUFFER_TOO_SMALL);
  EXPECT_EQ(small.status.expected, 3u);
  EXPECT_EQ(small.status.actual, 2u);
  EXPECT_EQ(small.buffer[0], 0xEE);

  uint64_t length = 0;
  auto r = kolo_json_decode_token(bytes("\"a\""), 3, nullptr, 4, &length);
  EXPECT_EQ(r.kind, KOLO_STATUS_INVALID_ARGUMENT);
  EXPECT_EQ(r.actual, 4u);
  r = kolo_json_decode_token(bytes("\"a\""), 3, nullptr, 0, nullptr);
  EXPECT_EQ(r.kind, KOLO_STATUS_INVALID_ARGUMENT);
  uint8_t b[4];
  r = kolo_json_decode_token(bytes("\"a\""), 3, b, uint64_t{1} << 63, &length);
  EXPECT_EQ(r.kind, KOLO_STATUS_INVALID_ARGUMENT);
  EXPECT_EQ(r.actual, uint64_t{1} << 63);
}

TEST(JsonCollectMembers, WantedMembersInFirstOrderWithTheLastValue) {
  const std::string doc = R"({"b":1,"x":{"a":9},"a":"s","b":[2]})";
  const std::string_view wanted[] = {"a", "b", "c"};
  std::vector<kolo::bounded_json::Member> members;
  auto status = kolo::bounded_json::collect_members(doc, wanted, members);
  ASSERT_EQ(status.kind, KOLO_STATUS_OK);
  ASSERT_EQ(members.size(), 2u);
  EXPECT_EQ(members[0].name, "b");
  EXPECT_EQ(doc.substr(members[0].start, members[0].length), "[2]");
  EXPECT_EQ(members[1].name, "a");
  EXPECT_EQ(doc.substr(members[1].start, members[1].length), "\"s\"");
}

TEST(JsonCollectMembers, TrailingDataIsMalformedHere) {
  const std::string_view wanted[] = {"a"};
  std::vector<kolo::bounded_json::Member> members;
  auto status = kolo::bounded_json::collect_members("{\"a\":1} x", wanted, members);
  EXPECT_EQ(status.kind, KOLO_STATUS_MALFORMED);
  EXPECT_EQ(status.position, 8u);
  EXPECT_TRUE(members.empty());
}

}  // namespace
