#include "automation/structured_convert.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Received {
  int calls = 0;
  std::string bytes;
};

int32_t keep(const uint8_t* data, uint64_t length, void* host) {
  auto* r = static_cast<Received*>(host);
  ++r->calls;
  r->bytes.assign(reinterpret_cast<const char*>(data), static_cast<size_t>(length));
  return 0;
}

struct Converted {
  bool ok;
  Received received;
};

Converted convert(std::string_view input, int32_t format) {
  Converted c{};
  c.ok = kolo_structured_convert(reinterpret_cast<const uint8_t*>(input.data()), input.size(), format,
                                 keep, &c.received);
  return c;
}

TEST(StructuredConvert, ConvertsInEachFormat) {
  const std::string compact = R"({"b":1,"a":"x","c":-3})";
  struct Case { std::string input; int32_t format; std::string output; };
  const Case cases[] = {
      {compact, 0, compact},
      {" {\n \"b\" : 1, \"a\":\"x\",\"c\":-3 }\n", 0, compact},
      {compact, 1, "GCF profile=generic\nb=1\na=x\nc=-3\n"},
      {compact, 2, compact},  // GCF is longer here
      {R"([{"k":"a"},{"k":"b"},{"k":"c"},{"k":"d"}])", 2, "GCF profile=generic\n## [4]{k}\na\nb\nc\nd\n"},
      {"GCF profile=generic\nb=1\na=x\n", 0, R"({"b":1,"a":"x"})"},
      {R"({"f":2.0})", 2, R"({"f":2.0})"},
  };
  for (const auto& c : cases) {
    const auto r = convert(c.input, c.format);
    EXPECT_TRUE(r.ok) << c.input;
    EXPECT_EQ(r.received.calls, 1);
    EXPECT_EQ(r.received.bytes, c.output) << c.input;
  }
}

TEST(StructuredConvert, FailuresNeverCallBack) {
  struct Case { std::string input; int32_t format; };
  const Case cases[] = {
      {"{}", 3}, {"{}", -1}, {"{", 0}, {R"({"f":2.0})", 1},
      {"GCF profile=generic delta=x\na=1", 0},
  };
  for (const auto& c : cases) {
    const auto r = convert(c.input, c.format);
    EXPECT_FALSE(r.ok) << c.input << " " << c.format;
    EXPECT_EQ(r.received.calls, 0);
  }
  Received received;
  const uint8_t doc[] = {'{', '}'};
  EXPECT_FALSE(kolo_structured_convert(doc, 0, 0, keep, &received));
  EXPECT_FALSE(kolo_structured_convert(nullptr, 2, 0, keep, &received));
  EXPECT_FALSE(kolo_structured_convert(doc, 2, 0, nullptr, &received));
  EXPECT_FALSE(kolo_structured_convert(doc, 67108865, 0, keep, &received));  // refused before reading
  EXPECT_EQ(received.calls, 0);
}

TEST(StructuredConvert, AcceptsTheLargestInput) {
  // A comment fills the document up to the limit and leaves the empty object.
  std::string body = "GCF profile=generic\n# ";
  body.resize(67108864, 'x');
  const auto r = convert(body, 0);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.received.bytes, "{}");
}

}  // namespace
