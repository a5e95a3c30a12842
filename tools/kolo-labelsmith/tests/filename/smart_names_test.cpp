#include "filename/filename.h"
#include "smart_names/smart_names.h"

#include <gtest/gtest.h>

namespace kolo::smart_names {
namespace {

std::string run(const Value& request) {
  try {
    return filename::apply_request(request)["filename"].get<std::string>();
  } catch (const filename::Refusal& r) {
    return std::string("!") + r.what();
  }
}

Value smart(std::string name, Value rules) {
  return Value{{"action", "smart"}, {"name", std::move(name)}, {"rules", std::move(rules)}};
}

TEST(SmartNames, Rules) {
  struct Case { Value request; std::string expected; };
  Value numbered = smart("Song.mp3", Value{{"numberSide", "prefix"}, {"numberWidth", 2}, {"numberSeparator", " - "}});
  numbered["index"] = 4;
  Value unpadded = numbered;
  unpadded["rules"]["numberWidth"] = 0;
  Value wide = smart("Song.mp3", Value{{"numberSide", "suffix"}, {"numberStart", 90909}});
  Value templated = smart("old.FLAC", Value{{"template", "%a - %t"}});
  templated["fields"] = Value{{"artist", "A"}, {"title", "T"}};
  const Case cases[] = {
      {smart("01_First.mp3", Value{{"find", "^[0-9]+_"}, {"regex", true}, {"prefix", "Ready - "}}), "Ready - First.mp3"},
      {smart("a.b.mp3", Value::object()), "a.b.mp3"},
      {smart("x.mp+", Value::object()), "x.mp+"},
      {smart("abcde.mp3", Value{{"removeAt", 0}, {"removeCount", 2}}), "cde.mp3"},
      {smart("abcde.mp3", Value{{"removeAt", 1}, {"removeCount", 2}}), "cde.mp3"},
      {smart("abcde.mp3", Value{{"removeAt", 9}, {"removeCount", 2}}), "abcde.mp3"},
      {smart("__Song--.mp3", Value{{"trimChars", "_-"}, {"trimSide", "end"}}), "__Song.mp3"},
      {smart(" a  b\u3000.mp3", Value{{"cleanSpacing", true}}), "a b.mp3"},
      {smart("abc.mp3", Value{{"insert", "X"}, {"insertAt", 1}}), "Xabc.mp3"},
      {smart("abc.mp3", Value{{"insert", "X"}, {"insertAt", 3}}), "abXc.mp3"},
      {smart("abc.mp3", Value{{"insert", "X"}, {"insertAt", 1025}}), "abcX.mp3"},
      {smart("rock-n-roll o'neil.mp3", Value{{"case", "title"}}), "Rock-N-Roll O'neil.mp3"},
      {smart("stra\xC3\x9F" "e.mp3", Value{{"case", "upper"}}), "STRASSE.mp3"},
      {smart("\xCE\x9F\xCE\xA3.mp3", Value{{"case", "lower"}}), "\xCE\xBF\xCF\x82.mp3"},
      {numbered, "05 - Song.mp3"},
      {unpadded, "5 - Song.mp3"},
      {wide, "Song90909.mp3"},
      {smart("Song.mp3", Value{{"numberSide", "none"}, {"numberStart", "x"}}), "Song.mp3"},
      {templated, "A - T.FLAC"},
      {smart("COM10.mp3", Value::object()), "COM10.mp3"},
  };
  for (const auto& c : cases) EXPECT_EQ(run(c.request), c.expected) << c.request.dump();
}

TEST(SmartNames, Refusals) {
  Value index_too_big = smart("a.mp3", Value{{"numberSide", "prefix"}});
  index_too_big["index"] = 128;
  struct Case { Value request; std::string message; };
  const Case cases[] = {
      {Value{{"action", "smart"}}, "Provide the original filename"},
      {smart("a/b.mp3", Value::object()), "Provide one bounded local filename"},
      {smart(std::string(1025, 'a'), Value::object()), "Provide one bounded local filename"},
      {smart("Track", Value::object()), "An audio extension is required"},
      {smart("Track.", Value::object()), "An audio extension is required"},
      {smart(".mp3", Value::object()), "An audio extension is required"},
      {smart("a.abcdefghi", Value::object()), "Invalid extension"},
      {smart("a.mp-3", Value::object()), "Invalid extension"},
      {smart("a.m\xC3\xA9", Value::object()), "Invalid extension"},
      {Value{{"action", "smart"}, {"name", "a.mp3"}}, "Provide smart filename rules"},
      {smart("a.mp3", Value{{"Prefix", "x"}}), "Unknown smart filename rule"},
      {smart("a.mp3", Value{{"prefix", 1}}), "prefix must be text"},
      {smart("a.mp3", Value{{"prefix", "a\x01"}}), "prefix must contain at most 512 UTF-8 bytes and no controls"},
      {smart("abcde.mp3", Value{{"removeFirst", 3}, {"removeLast", 3}}),
       "Name is empty, hidden, has unsafe characters, or starts/ends with a space or dot. Adjust the rules"},
      {smart("a.mp3", Value{{"removeFirst", 1.5}}), "removeFirst must be a whole nonnegative number"},
      {smart("a.mp3", Value{{"removeFirst", -1}}), "removeFirst must be a whole nonnegative number"},
      {smart("a.mp3", Value{{"removeFirst", 1025}}), "removeFirst exceeds 1024"},
      {smart("a.mp3", Value{{"trimSide", "middle"}}), "Choose a trim edge"},
      {smart("a.mp3", Value{{"case", "Title"}}), "Choose a case rule"},
      {smart("a.mp3", Value{{"cleanSpacing", "yes"}}), "cleanSpacing must be true or false"},
      {index_too_big, "index exceeds 127"},
      {smart("a.mp3", Value{{"numberSide", "prefix"}, {"numberStart", 1000000}}), "numberStart exceeds 999999"},
      {smart("a.mp3", Value{{"numberSide", "left"}}), "Choose numbering prefix or suffix"},
      {smart("CON.mp3", Value::object()), "Name is reserved on Windows"},
      {smart("x.mp3", Value{{"prefix", "con."}}), "Name is reserved on Windows"},
      {smart("LPT3.mp3", Value::object()), "Name is reserved on Windows"},
      {smart("a.mp3", Value{{"template", "%t"}}), "Provide metadata fields"},
      {smart("a.mp3", Value{{"suffix", "?"}}),
       "Name is empty, hidden, has unsafe characters, or starts/ends with a space or dot. Adjust the rules"},
      {smart("a.mp3", Value{{"prefix", std::string(512, 'p')}, {"suffix", std::string(512, 's')}}),
       "Filename exceeds 240 UTF-8 bytes"},
  };
  for (const auto& c : cases) EXPECT_EQ(run(c.request), "!" + c.message) << c.request.dump();
}

TEST(SmartNames, FinalNameLength) {
  EXPECT_EQ(run(smart(std::string(236, 'x') + ".mp3", Value::object())).size(), 240u);
  EXPECT_EQ(run(smart(std::string(237, 'x') + ".mp3", Value::object())), "!Filename exceeds 240 UTF-8 bytes");
}

TEST(FindReplace, Matching) {
  struct Case { std::string name; Value rules; std::string expected; };
  const Case cases[] = {
      {"Aardvark", Value{{"find", "a"}, {"replace", "b"}}, "bbrdvbrk"},
      {"Aardvark", Value{{"find", "a"}, {"replace", "b"}, {"matchCase", true}}, "Abrdvbrk"},
      {"Aardvark", Value{{"find", "a"}, {"replace", "b"}, {"firstOnly", true}}, "bardvark"},
      {"a.b.c", Value{{"find", "."}, {"replace", "_"}}, "a_b_c"},
      {"01_First", Value{{"find", "^([0-9]+)_(.*)$"}, {"replace", "$2 ($1)"}, {"regex", true}}, "First (01)"},
      {"01_First", Value{{"find", "(?P<n>[0-9]+)_"}, {"replace", "${n}-$$"}, {"regex", true}}, "01-$First"},
      {"ab", Value{{"find", "$1"}, {"replace", "x"}}, "ab"},
      {"a$1b", Value{{"find", "$1"}, {"replace", "$2"}}, "a$2b"},
      {"ab", Value{{"find", "()"}, {"replace", "X"}, {"regex", true}}, "XaXbX"},
      {"baaac", Value{{"find", "a*"}, {"replace", "X"}, {"regex", true}}, "XbXcX"},
      {"\xC3\xA9t\xC3\xA9", Value{{"find", "\xC3\x89"}, {"replace", "e"}}, "ete"},
      {"same", Value{{"find", ""}, {"replace", 5}}, "same"},
      {"none", Value{{"find", "z"}, {"firstOnly", "yes"}}, "none"},
  };
  for (const auto& c : cases) EXPECT_EQ(find_replace(c.name, c.rules), c.expected) << c.rules.dump();
}

TEST(FindReplace, Refusals) {
  auto refusal = [](std::string name, Value rules) -> std::string {
    try {
      find_replace(name, rules);
    } catch (const filename::Refusal& r) {
      return r.what();
    }
    return "";
  };
  EXPECT_TRUE(refusal("a", Value{{"find", "("}, {"regex", true}}).starts_with("Invalid or oversized pattern: "));
  EXPECT_TRUE(refusal("a", Value{{"find", std::string(65, '(') + "a" + std::string(65, ')')}, {"regex", true}})
                  .starts_with("Invalid or oversized pattern: "));
  EXPECT_TRUE(refusal("a", Value{{"find", "a{1000}{1000}"}, {"regex", true}}).starts_with("Invalid or oversized pattern: "));
  EXPECT_EQ(refusal("ab", Value{{"find", "(a)(b)"}, {"replace", "$3"}, {"regex", true}}), "Unknown regex capture: 3");
  EXPECT_EQ(refusal("ab", Value{{"find", "(a)(b)"}, {"replace", "${title}"}, {"regex", true}}), "Unknown regex capture: title");
  EXPECT_EQ(refusal("ab", Value{{"find", "a"}, {"replace", "x$"}, {"regex", true}}), "Use $1, ${name}, or $$ in regex replacement text");
  EXPECT_EQ(refusal("ab", Value{{"find", "a"}, {"replace", "$-"}, {"regex", true}}), "Use $1, ${name}, or $$ in regex replacement text");
  EXPECT_EQ(refusal("ab", Value{{"find", "a"}, {"replace", "${}"}, {"regex", true}}), "Use $1, ${name}, or $$ in regex replacement text");
  EXPECT_EQ(refusal("aa", Value{{"find", "a"}, {"firstOnly", "yes"}}), "firstOnly must be true or false");
  const std::string long_name(4095, 'x');
  EXPECT_EQ(refusal(long_name + "a", Value{{"find", "a"}, {"replace", "yy"}}), "Replacement produces an oversized filename");
  EXPECT_EQ(refusal(long_name + "a", Value{{"find", "a"}, {"replace", "y"}}), "");
  EXPECT_EQ(refusal("a" + long_name, Value{{"find", "a"}, {"replace", "yy"}}), "Intermediate filename exceeds 4,096 UTF-8 bytes");
}

TEST(FindReplace, HostilePatternStaysLinear) {
  // Catastrophic for a backtracking engine; RE2 answers at once.
  const std::string name = std::string(4000, 'a') + "!";
  EXPECT_EQ(find_replace(name, Value{{"find", "(a+)+$"}, {"replace", "x"}, {"regex", true}}), name);
}

}  // namespace
}  // namespace kolo::smart_names
