#include "vorbis/custom.h"

#include <gtest/gtest.h>

namespace {

using kolo::json::Value;
using kolo::vorbis::Comment;
using kolo::vorbis::CommentSet;

CommentSet sample() {
  return CommentSet{"v", {{"TITLE", "x"}, {"MYTAG", "a"}, {"ARTIST", "y"}, {"mytag", "b"}}, {}};
}

TEST(VorbisCustomEdits, ValuesCompareWithoutCaseAndReplaceAtTheEnd) {
  struct Case {
    const char* name;
    Value edits;
    std::vector<Comment> expected;
  };
  const Case cases[] = {
      {"same values keep names and order", {{"MyTag", {"a", "b"}}}, sample().comments},
      {"new order moves to the end",
       {{"MyTag", {"b", "a"}}},
       {{"TITLE", "x"}, {"ARTIST", "y"}, {"MyTag", "b"}, {"MyTag", "a"}}},
      {"empty list removes", {{"mytag", Value::array()}}, {{"TITLE", "x"}, {"ARTIST", "y"}}},
      {"empty list of an absent name changes nothing", {{"Other", Value::array()}}, sample().comments},
  };
  for (const auto& c : cases) {
    auto set = sample();
    ASSERT_TRUE(kolo::vorbis::apply_custom_edits(set, c.edits)) << c.name;
    EXPECT_EQ(set.comments, c.expected) << c.name;
  }
}

TEST(VorbisCustomEdits, NameRule) {
  const char* reserved = "Invalid/reserved Vorbis custom name; use its dedicated field";
  struct Case {
    const char* name;
    const char* error;  // nullptr: accepted
  };
  const Case cases[] = {
      {"album artist", reserved}, {"Key", reserved}, {"replaygain_track_gain", reserved},
      {"CoverArt", reserved},     {"rating:someone", reserved}, {"A=B", reserved},
      {"RATING", reserved},       {"tilde~", reserved},  {"caf\xC3\xA9", reserved},
      {"RATINGS", nullptr},       {"Mood2", nullptr},
      {" padded", "Custom names must contain 1–128 characters without surrounding spaces or control characters"},
  };
  for (const auto& c : cases) {
    auto r = kolo::vorbis::check_custom_name(c.name);
    if (c.error) EXPECT_EQ(r.error(), c.error) << c.name;
    else EXPECT_TRUE(r) << c.name;
  }
}

TEST(VorbisCustomEdits, CountsDuplicatesAndValueErrors) {
  auto set = sample();
  EXPECT_EQ(kolo::vorbis::apply_custom_edits(set, {{"Mood2", {"a"}}, {"MOOD2", {"b"}}}).error(),
            "Duplicate custom names");
  Value many = Value::object();
  for (int i = 0; i < 128; ++i) many[std::to_string(i) + "N"] = Value::array();
  EXPECT_TRUE(kolo::vorbis::apply_custom_edits(set, many));
  many["TITLE"] = 5;  // the 129th is refused before any name is looked at
  EXPECT_EQ(kolo::vorbis::apply_custom_edits(set, many).error(), "At most 128 custom edits are supported");
  EXPECT_EQ(kolo::vorbis::apply_custom_edits(set, {{"X", {""}}}).error(),
            "Each value must contain 1–4096 characters and no NUL");
}

TEST(VorbisCustomFields, ListsUnknownNamesOnceWithTheirValues) {
  std::vector<Comment> comments = {{"TITLE", "t"}, {"Mine", "1"}, {"MINE", "2"}, {"A=B?", "z"}};
  auto fields = kolo::vorbis::custom_fields(comments);
  ASSERT_EQ(fields.size(), 2u);
  EXPECT_EQ(kolo::json::dump_compact(fields[0]),
            R"({"key":"Mine","value":"1","values":["1","2"],"readOnly":false})");
  EXPECT_TRUE(fields[1]["readOnly"].get<bool>());

  std::vector<Comment> many;
  for (int i = 0; i < 513; ++i) many.push_back({std::to_string(i) + "N", "v"});
  for (int i = 0; i < 70; ++i) many.push_back({"0N", "w"});
  auto listed = kolo::vorbis::custom_fields(many);
  EXPECT_EQ(listed.size(), 512u);
  EXPECT_EQ(listed[0]["values"].size(), 64u);
  EXPECT_TRUE(listed[0]["readOnly"].get<bool>());
}

}  // namespace
