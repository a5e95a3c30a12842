#include "automation/gcf/gcf.h"

#include <gtest/gtest.h>

#include <string>

namespace kolo::automation::gcf {
namespace {

using json::Value;

const std::string kHeader = "GCF profile=generic\n";

std::string encoded(const Value& v) {
  auto r = encode(v);
  EXPECT_TRUE(r) << r.error;
  return r ? *r.value : std::string();
}

Value decoded(const std::string& text) {
  auto r = decode(text);
  EXPECT_TRUE(r) << text << " -> " << r.error;
  return r ? *r.value : Value();
}

std::string decode_error(const std::string& text) {
  auto r = decode(text);
  EXPECT_FALSE(r) << text;
  return r.error;
}

TEST(GcfEncode, GoldenLines) {
  struct Case { const char* json; const char* body; };
  const Case cases[] = {
      {R"({"title":"Song","tags":["a","b"],"meta":{"year":2024,"rating":4.5},)"
       R"("rows":[{"id":1,"name":"x"},{"id":2,"name":"y"}],"none":null,"empty":[]})",
       "title=Song\ntags[2]: a,b\n## meta\n  year=2024\n  rating=4.5\n## rows [2]{id,name}\n"
       "1|x\n2|y\nnone=-\n## empty [0]\n"},
      {R"([{"t":"x","v":1},{"t":"x","v":2}])", "## [2]{t=x,v}\n1\n2\n"},
      {R"([{"a":1},{"a":1}])", "## [2]{a}\n1\n1\n"},
      {R"({"alice":{"age":30},"bob":{"age":25}})", "## [2:]{key,age}\nalice|30\nbob|25\n"},
      {R"({"a":{"key":1},"b":{"key":2,"_key":3}})", "## [2:]{__key,key,_key}\na|1|~\nb|2|3\n"},
      {"null", "=-\n"},
      {"{}", ""},
      {"[]", "## [0]\n"},
      {"[1,\"x\",null]", "## [3]: 1,x,-\n"},
      {R"({"s":"123","b":"abc","c":"a,b","e":""})", "s=\"123\"\nb=abc\nc=\"a,b\"\ne=\"\"\n"},
      {R"({"first name":1,"first_name":2,"":3})", "\"first name\"=1\nfirst_name=2\n\"\"=3\n"},
      {R"({"rows":[{"a":1,"b":2},{"a":3}]})", "## rows [2]{a,b}\n1|2\n3|~\n"},
      {R"({"f":[2.0,0.5,-0.0,1e-7,1.5e20,0.000001,123.25,9007199254740992.0]})",
       "f[8]: 2,0.5,0,1e-7,1.5e+20,0.000001,123.25,9.007199254740992e+15\n"},
      {R"({"n":-5,"big":9223372036854775807})", "n=-5\nbig=9223372036854775807\n"},
      // Items, nested lists and attachments.
      {R"({"mix":[1,[2,3],{"a":1},[],{},[[1]]]})",
       "## mix [6]\n@0 =1\n@1 [2]: 2,3\n@2 {}\n  a=1\n@3 [0]\n@4 {}\n@5 [1]\n  @0 [1]: 1\n"},
      {R"({"rows":[{"id":1,"tags":["a"],"meta":{"x":1}},{"id":2,"tags":[],"meta":{}}]})",
       "## rows [2]{id,tags,meta}\n@0 1|^|^\n  .tags [1]: a\n  .meta {}\n    x=1\n"
       "@1 2|^|^\n  .tags [0]\n  .meta {}\n"},
      {R"([[{"a":1,"b":1},{"a":1,"b":1}]])", "## [1]\n@0 [2]{a,b}\n  1|1\n  1|1\n"},
      {R"({"m":{"p":{"x":"a>b"},"q":{"y":1}}})", "## m [2:]{key,x,y}\np|a>b|~\nq|~|1\n"},
      {R"({"m":{"p":{"a>b":1},"q":{"a>b":2}}})", "## m\n  ## p\n    \"a>b\"=1\n  ## q\n    \"a>b\"=2\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(encoded(Value::parse(c.json)), kHeader + c.body) << c.json;
  }
}

TEST(GcfEncode, StringQuotingRule) {
  const char* quoted[] = {"", "-", "^", "~", "true", "false", "^{x}", "12", "-1.5e3", "+1", "-.5",
                          ".5", "01", " a", "a ", "#a", ".a", "@a", "x[1]:", "a[b] :c", "a\"b",
                          "a,b", "a\\b", "a|b", "a\tb", "\xC2\x85", "a\xC2\xA0", "\xE2\x80\x8A", "\xE2\x80\xA8",
                          "\xE3\x80\x80", "\xEF\xBB\xBF"};
  for (const char* s : quoted) {
    const std::string text = encoded(Value::array({std::string(s), "z"}));
    EXPECT_EQ(text.substr(kHeader.size(), 8), "## [2]: ") << s;
    EXPECT_EQ(text[kHeader.size() + 8], '"') << s;
  }
  const char* bare[] = {"abc", "a b", "é", "1a", "a[1]", "x]:", "a=b", "1.2.3", "--x", "\x7F",
                        "\xE2\x80\x8B", "a#"};
  for (const char* s : bare) {
    EXPECT_EQ(encoded(Value::array({std::string(s), "z"})),
              kHeader + "## [2]: " + s + ",z\n")
        << s;
  }
  EXPECT_EQ(encoded(Value::array({"a\n\x1F\"\\", "z"})),
            kHeader + "## [2]: \"a\\n\\u001f\\\"\\\\\",z\n");
}

TEST(GcfEncode, RefusesUnsignedAboveSignedRange) {
  const auto r = encode(Value::parse(R"({"a":[18446744073709551615]})"));
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error,
            "out_of_range: integer 18446744073709551615 is outside the canonical int64 domain "
            "[-9223372036854775808, 9223372036854775807]; model larger values as strings (SPEC 2.3.2)");
}

TEST(GcfDecode, ReadsHandWrittenForms) {
  struct Case { const char* text; const char* json; };
  const Case cases[] = {
      {"GCF profile=generic", "{}"},
      {"GCF profile=generic\r\n=-\r\n\r\n", "null"},
      {"GCF profile=generic extra=1\n# a comment\n\n  # indented comment\na=1\n", R"({"a":1})"},
      {"GCF profile=generic\n=1e999", "0"},
      {"GCF profile=generic\n=-1e-999", "-0.0"},
      {"GCF profile=generic\n=-0", "0"},
      {"GCF profile=generic\n=\"\\u00e9\\ud83c\\udfb5\"", "\"é🎵\""},
      {"GCF profile=generic\n## [2]{\"a b\" = \"x,y\" , c}\n1\n2", R"([{"a b":"x,y","c":1},{"a b":"x,y","c":2}])"},
      {"GCF profile=generic\n## [2:]{name,v}\n\"1\"|~\n2|3", R"({"1":{},"2":{"v":3}})"},
      {"GCF profile=generic\nx[0]:\ny[2]: a, b", R"({"x":[],"y":["a","b"]})"},
      {"GCF profile=generic\n## l [2]\n@a =1\n@b =2", R"({"l":[1,2]})"},
      {"GCF profile=generic\n## [1]{a}\n@0 ^\n  .a [1]{b}\n    1", R"([{"a":[{"b":1}]}])"},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(json::exact_equal(decoded(c.text), Value::parse(c.json))) << c.text;
  }
  EXPECT_TRUE(decoded("GCF profile=generic\n=0.5").is_number_float());
  EXPECT_TRUE(decoded("GCF profile=generic\n=-0.0").is_number_float());
  EXPECT_TRUE(decoded("GCF profile=generic\n=-3").is_number_integer());
  EXPECT_TRUE(decoded("GCF profile=generic\n=3").is_number_unsigned());
}

TEST(GcfDecode, EveryFaultHasItsMessage) {
  struct Case { const char* body; const char* message; };
  const Case cases[] = {
      {"## [3]: a,b", "count_mismatch: declared 3, got 2"},
      {"## [2]:", "count_mismatch: declared 2, got 0"},
      {"## [1]\n@0 =1\n@1 =2", "count_mismatch: declared 1, got 2"},
      {"## [1]: a\nx=1", "count_mismatch: declared count is fewer than the rows present"},
      {"## t [2]{a}\n1", "count_mismatch: declared 2, got 1"},
      {"\ta=1", "tab_indentation: tabs in leading whitespace"},
      {"## o\n \tb=1", "tab_indentation: tabs in leading whitespace"},
      {"## o\n    b=1", "invalid_indent: indentation increases by more than one level"},
      {"## o\n   b=1", "invalid_indent: indentation increases by more than one level"},
      {"=1\na=2", "trailing_characters: extra lines after root scalar"},
      {"a=1\n??", "invalid_line: unexpected content in object body: ??"},
      {"a=1\nx|y", "orphan_inline_attachment: x|y"},
      {"a=1\na=2", "duplicate_key: a"},
      {"## [2", "invalid_count"},
      {"## [x]", "invalid_count"},
      {"## [2]x", "invalid field declaration"},
      {"## [1]{a!}\n1", "invalid field name: a!"},
      {"## [1]{@a,b}\n1", "invalid field name: @a (an @ key column is valid only in a grouped section)"},
      {"## [1]{a,a}\n1|2", "duplicate_field_name: a"},
      {"## [1]{a,}\n1", "malformed_header_field: empty field entry"},
      {"## [1]{=1,b}\n1", "malformed_header_field: empty field name"},
      {"## [1]{\"a}\n1", "unterminated_quote: field name"},
      {"## [1]{\"a\"x,b}\n1", "malformed_header_field: unexpected characters after quoted field name"},
      {"## [1]{a=,b}\n1", "invalid_const_value: empty constant value (the empty string is always quoted)"},
      {"## [1]{a=^,b}\n1", "invalid_const_value: attachment marker is not a scalar"},
      {"## [1]{a=~,b}\n1", "invalid_const_value: absent marker ~ is not valid in a field declaration"},
      {"## [1]{a=1}\n1", "no_bare_column: every field is constant; a row must carry at least one per-record column"},
      {"## [1]{a} x", "malformed_header_field: unexpected content after field declaration: x"},
      {"## [1]{a,b}\n1", "row_width_mismatch: expected 2 fields, got 1"},
      {"## [2]\n@0 =1\n@2 =2", "invalid_item_id: expected @1, got @2"},
      {"## [1:]", "keyed_map: missing field declaration"},
      {"## [0:]{k,v}", "keyed_map: zero count [0:] is invalid (an empty object uses Section 7.7)"},
      {"## [1:]{k}\na", "keyed_map: header must declare at least two fields"},
      {"## [1:]{k,v}\n~|1", "keyed_map: row missing key column k"},
      {"## [2:]{k,v}\na|1\na|2", "keyed_map: duplicate member key a"},
      {"## [1]{a}\n@0 ^", "missing_attachment: a"},
      {"## [1]{a}\n@0 ^\n  .a [0]\n  .a [0]", "duplicate_attachment: a"},
      {"## [1]{a,b}\n@0 ^|1\n  .a [0]\n  .b [0]", "orphan_attachment: b"},
      {"## [1]{a}\n^{1}", "missing inline schema for field: a"},
      {"a=~", "invalid_missing: ~ outside tabular row cell"},
      {"a[1]: ^", "invalid_attachment_marker: ^ outside tabular row cell"},
      {"a=\"x", "unterminated_quote"},
      {"a=\"x\"y", "trailing_characters: after closing quote"},
      {"a=\"\\q\"", "invalid_escape: unknown \\q"},
      {"a=\"\\u12\"", "invalid_escape: incomplete unicode"},
      {"a=\"\\u12zz\"", "invalid_escape: invalid unicode \\u12zz"},
      {"a=\"\x01\"", "invalid_escape: unescaped control U+0001"},
      {"a=\"\\ud800\"", "invalid_surrogate: isolated high surrogate"},
      {"a=\"\\ud800\\u0041\"", "invalid_surrogate: expected low surrogate"},
      {"a=\"\\ud800\\uzzzz\"", "invalid_surrogate: invalid low surrogate \\uzzzz"},
      {"a=\"\\udc00\"", "invalid_surrogate: isolated low surrogate"},
      {"a=9223372036854775808",
       "out_of_range: integer 9223372036854775808 is outside the canonical int64 domain "
       "[-9223372036854775808, 9223372036854775807]; model larger values as strings (SPEC 2.3.2)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decode_error(kHeader + c.body), c.message) << c.body;
  }
  const struct { const char* text; const char* message; } headers[] = {
      {"\r\n\n", "missing_header: empty input"},
      {"GCF", "missing_header: first line does not begin with GCF"},
      {"GCFX profile=generic", "missing_header: first line does not begin with GCF"},
      {"GCF profile=generic odd", "malformed_header_field: odd"},
      {"GCF profile=generic profile=generic", "duplicate_header_field: profile"},
  };
  for (const auto& c : headers) EXPECT_EQ(decode_error(c.text), c.message) << c.text;
}

TEST(GcfDecode, RefusesFormsItDoesNotRead) {
  for (const char* body : {"## [?]: a", "## [2]{a,b} group=a\n1|2", "##! 3\n## [3]: 1,2,3"}) {
    EXPECT_FALSE(decode(kHeader + body)) << body;
  }
}

TEST(GcfRoundTrip, EncoderOutputDecodesToTheSameValue) {
  const char* docs[] = {
      R"({"a":{"b":{"c":[{"x":[1,{"y":[[],{}]}],"z":"~"},{"x":"|","w":{"k":{"q":1},"l":{"q":2}}}]}}})",
      R"([{"a":{"p":{"x":1},"q":{"x":2}}},{"a":[{"b":1}]},{"c":"x"}])",
      R"({"k":{"p":{"x":[{"r":{"s":{"t":1},"u":{"t":2}}}]},"q":{}}})",
      R"([[[1,2],[3]],[],{"":{"":""}}])",
      R"({"s":"line\nbreak","u":"\u0000","v":"tab\t","q":"\"","w":" lead","e":"\u2028"})",
      R"({"n":[-9223372036854775808,0,-1,1.5,-2.25e-300,1.7976931348623157e308,5e-324]})",
      R"({"rows":[{"a":"x","b":"-"},{"a":"x","b":"~"},{"a":"x","b":null}]})",
      R"({"rows":[{"c":"a}b","d":"^{x","e":"^x"},{"c":"a}b","d":"^{x","e":"^x"}]})",
      R"([{"d":"^{x","e":"^x"},{"d":"^{y","e":"^y"}])",
  };
  for (const char* doc : docs) {
    const Value v = Value::parse(doc);
    const std::string text = encoded(v);
    EXPECT_TRUE(json::exact_equal(decoded(text), v)) << doc << "\n" << text;
  }
}

}  // namespace
}  // namespace kolo::automation::gcf
