#include "automation/structured.h"

#include <gtest/gtest.h>

#include <string>

namespace kolo::automation {
namespace {

using json::Value;

constexpr uint64_t kLimit = kStructuredByteLimit;

std::string read_error(std::string_view text, uint64_t limit = kLimit) {
  auto r = read_structured(text, limit);
  EXPECT_FALSE(r) << text;
  return r.error;
}

Value read_ok(std::string_view text) {
  auto r = read_structured(text, kLimit);
  EXPECT_TRUE(r) << text << " -> " << r.error;
  return r ? *r.value : Value();
}

TEST(ReadStructured, ChoosesGcfOrJsonByTheText) {
  EXPECT_EQ(json::dump_compact(read_ok("  \n GCF profile=generic\na=1\n")), "{\"a\":1}");
  EXPECT_EQ(json::dump_compact(read_ok("\xE3\x80\x80GCF other=1 profile=generic\r\n=2")), "2");
  EXPECT_EQ(json::dump_compact(read_ok(" {\"a\":1,\"a\":2} ")), "{\"a\":2}");
  EXPECT_EQ(json::dump_compact(read_ok("{\"b\":1,\"a\":2,\"b\":3}")), "{\"b\":3,\"a\":2}");
  // "GC" alone is too short for the GCF test and is read (and refused) as JSON.
  EXPECT_NE(read_error("GC").find(" at line 1 column "), std::string::npos);
  EXPECT_NE(read_error("\xC2\xA0{}").find(" at line 1 column 1"), std::string::npos);
  EXPECT_NE(read_error("\xEF\xBB\xBF{}").find(" at line 1 column 1"), std::string::npos);
}

TEST(ReadStructured, RefusesIncompleteSnapshots) {
  for (const char* header : {"GCF profile=generic delta=true", "GCFX profile=generic",
                             "GCF profile=full", "GCF", "GCF profile=generic session=1",
                             "GCF profile=generic base_root=x", "GCF profile=generic new_root=x",
                             "GCF profile=generic unchanged=a", "GCF profile=genericX"}) {
    EXPECT_EQ(read_error(std::string(header) + "\na=1"), "Expected a complete generic GCF snapshot")
        << header;
  }
  EXPECT_EQ(read_error("GCF profile=generic\n## [3]: a,b"), "count_mismatch: declared 3, got 2");
}

TEST(ReadStructured, LimitsAndEncoding) {
  EXPECT_EQ(read_error("[1]", 2), "Structured input exceeds byte limit");
  EXPECT_TRUE(read_structured("[1]", 3));
  EXPECT_EQ(read_error("GCF profile=generic\nabc=1", 8), "Structured input exceeds byte limit");
  // The GCF text fits the limit but its JSON form (61 bytes) does not.
  const std::string gcf = "GCF profile=generic\n## [4]{abcdef}\n1\n2\n3\n4\n";
  EXPECT_EQ(read_error(gcf, gcf.size()), "Decoded input exceeds byte limit");
  EXPECT_EQ(read_error("[\"a\xC3\"]"), "invalid UTF-8 sequence of 1 byte(s) at byte 3");
  EXPECT_EQ(read_error("[\"\xE2\x82\"]"), "invalid UTF-8 sequence of 2 byte(s) at byte 2");
}

TEST(ReadStructured, NestingBoundHoldsForBothFormats) {
  auto gcf_lists = [](int depth) {
    std::string text = "GCF profile=generic\n## [1]\n";
    for (int level = 1; level < depth - 1; ++level) {
      text += std::string(static_cast<size_t>(level - 1) * 2, ' ') + "@0 [1]\n";
    }
    text += std::string(static_cast<size_t>(depth - 2) * 2, ' ') + "@0 [0]\n";
    return text;
  };
  const std::string json127 = std::string(127, '[') + std::string(127, ']');
  const std::string json128 = std::string(128, '[') + std::string(128, ']');
  EXPECT_EQ(json::dump_compact(read_ok(gcf_lists(127))), json127);
  EXPECT_TRUE(read_structured(json127, kLimit));
  const std::string json_error = read_error(json128);
  EXPECT_EQ(json_error, "nesting exceeds 127 levels at line 1 column 128");
  EXPECT_EQ(read_error(gcf_lists(128)), json_error);
}

TEST(WriteStructured, FormatsAndFallbacks) {
  const Value doc = Value::parse(R"({"title":"Song","rows":[{"id":1,"n":"x"},{"id":2,"n":"y"}]})");
  EXPECT_EQ(*write_structured(doc, StructuredFormat::Json).value, json::dump_compact(doc));
  const std::string gcf = *write_structured(doc, StructuredFormat::Gcf).value;
  EXPECT_EQ(gcf, "GCF profile=generic\ntitle=Song\n## rows [2]{id,n}\n1|x\n2|y\n");
  EXPECT_EQ(*write_structured(doc, StructuredFormat::Auto).value, gcf);

  const Value whole_float = Value::parse("{\"f\":2.0}");
  EXPECT_EQ(write_structured(whole_float, StructuredFormat::Gcf).error,
            "GCF output cannot round-trip exactly");
  EXPECT_EQ(*write_structured(whole_float, StructuredFormat::Auto).value, "{\"f\":2.0}");

  const Value huge = Value(uint64_t{18446744073709551615u});
  EXPECT_EQ(write_structured(huge, StructuredFormat::Gcf).error.substr(0, 13), "out_of_range:");
  EXPECT_EQ(*write_structured(huge, StructuredFormat::Auto).value, "18446744073709551615");

  // "=123456789012" after the header is longer than the JSON "123456789012": JSON wins.
  EXPECT_EQ(*write_structured(Value(123456789012u), StructuredFormat::Auto).value, "123456789012");
  // Equal lengths (57 bytes each) also keep the JSON.
  const Value tie = Value::parse(R"(["a","b","c","d","e","f","g","h","i","j","k","l","m","n"])");
  ASSERT_EQ(json::dump_compact(tie).size(), write_structured(tie, StructuredFormat::Gcf).value->size());
  EXPECT_EQ(*write_structured(tie, StructuredFormat::Auto).value, json::dump_compact(tie));

  EXPECT_EQ(write_structured(doc, static_cast<StructuredFormat>(3)).error, "Unknown structured format");
}

TEST(WriteStructured, MemberOrderDoesNotFailTheCheck) {
  // Row members come back in field order, which differs from the second row's own order.
  const Value doc = Value::parse(R"({"rows":[{"a":1,"b":2},{"b":3,"a":4}]})");
  auto gcf = write_structured(doc, StructuredFormat::Gcf);
  ASSERT_TRUE(gcf) << gcf.error;
  EXPECT_EQ(*gcf.value, "GCF profile=generic\n## rows [2]{a,b}\n1|2\n4|3\n");
}

TEST(WriteStructured, JsonSurvivesTheTripThroughGcf) {
  const std::string original =
      R"({"z":1,"a":-2,"f":0.25,"big":9223372036854775807,"s":"x|y","l":[true,false,null],)"
      R"("t":[{"k":"v","n":{"deep":[1]}},{"k":"v"}],"m":{"one":{"x":1},"two":{"x":2}}})";
  const Value v = read_ok(original);
  const auto gcf = write_structured(v, StructuredFormat::Gcf);
  ASSERT_TRUE(gcf) << gcf.error;
  const Value back = read_ok(*gcf.value);
  EXPECT_EQ(*write_structured(back, StructuredFormat::Json).value, original);
}

}  // namespace
}  // namespace kolo::automation

namespace kolo::automation {
namespace {

TEST(StructuredLimits, SmallGcfThatExpandsPastTheLimitStopsEarly) {
  // 100 constant fields of 1,000 bytes each, copied into 100,000 rows: about
  // 10 GB as JSON from 300 KB of text.
  std::string text = "GCF profile=generic\n## [100000]{";
  for (int f = 0; f < 100; ++f) {
    text += 'c';
    text += std::to_string(f);
    text += '=';
    text.append(1000, 'x');
    text += ',';
  }
  text += "v}\n";
  for (int r = 0; r < 100000; ++r) text += "1\n";
  EXPECT_EQ(read_structured(text, kStructuredByteLimit).error, "Decoded input exceeds byte limit");
}

TEST(StructuredLimits, DecodedSizeIsMeasuredExactlyAtTheLimit) {
  // A keyed map whose long key column never appears in the JSON form.
  std::string gcf = "GCF profile=generic\n## [100:]{";
  gcf.append(40, 'k');
  gcf += ",v}\n";
  for (int r = 0; r < 100; ++r) {
    gcf += 'r';
    gcf += std::to_string(r);
    gcf += "|1\n";
  }
  const auto unbounded = read_structured(gcf, kStructuredByteLimit);
  ASSERT_TRUE(unbounded) << unbounded.error;
  const size_t json_size = json::dump_compact(*unbounded.value).size();
  ASSERT_LT(gcf.size(), json_size);
  EXPECT_TRUE(read_structured(gcf, json_size)) << read_structured(gcf, json_size).error;
  EXPECT_EQ(read_structured(gcf, json_size - 1).error, "Decoded input exceeds byte limit");
}

TEST(StructuredLimits, SparseTableTooLargeForGcfFallsBackToJson) {
  // 20,000 rows that each hold a different key: as a table, 400 million cells.
  json::Value rows = json::Value::array();
  for (int i = 0; i < 20000; ++i) rows.push_back({{std::to_string(i), i}});
  EXPECT_EQ(write_structured(rows, StructuredFormat::Gcf).error, "GCF output cannot round-trip exactly");
  EXPECT_EQ(*write_structured(rows, StructuredFormat::Auto).value, json::dump_compact(rows));
}

TEST(StructuredLimits, WideObjectsRoundTrip) {
  // Member lookups must not grow with the object: 50,000 members each way.
  std::string text = "{";
  for (int i = 0; i < 50000; ++i) {
    text += i ? ",\"m" : "\"m";
    text += std::to_string(i);
    text += "\":";
    text += std::to_string(i);
  }
  text += ",\"m7\":-1}";
  const auto read = read_structured(text, kStructuredByteLimit);
  ASSERT_TRUE(read) << read.error;
  EXPECT_EQ(read.value->size(), 50000u);
  EXPECT_EQ((*read.value)["m7"], -1);
  const auto gcf = write_structured(*read.value, StructuredFormat::Gcf);
  ASSERT_TRUE(gcf) << gcf.error;
  const auto back = read_structured(*gcf.value, kStructuredByteLimit);
  ASSERT_TRUE(back) << back.error;
  EXPECT_TRUE(json::exact_equal(*back.value, *read.value));
}

}  // namespace
}  // namespace kolo::automation
