#include "id3v1/id3v1_review.h"

#include "trailer.h"

#include <gtest/gtest.h>

namespace kolo::id3v1 {
namespace {

using json::Value;
using testing::Trailer;

Value reviewed(const std::vector<uint8_t>& bytes) {
  auto report = review(bytes);
  EXPECT_TRUE(report.ok()) << report.error();
  return report.ok() ? *report : Value();
}

TEST(Id3v1Review, FullLayoutWithTrackReportsEveryFieldInOrder) {
  Trailer t(17);
  t.put(3, "Song").put(33, "Singer").put(63, "Album").put(93, "2001").put(97, "Note").at(126, 7);
  const Value report = reviewed(t.bytes);
  EXPECT_EQ(json::dump_compact(report),
            R"({"ok":true,"present":true,"version":"1.1","encoding":"Latin-1","bytes":128,"genreCode":17,)"
            R"("fields":{"title":"Song","artist":"Singer","album":"Album","year":"2001","comment":"Note",)"
            R"("track":"7","genre":"Rock"},"warnings":[]})");
}

TEST(Id3v1Review, LayoutDependsOnBytes125And126) {
  // Both zero: version 1.0, no track.
  Trailer plain;
  plain.put(97, "c");
  Value report = reviewed(plain.bytes);
  EXPECT_EQ(report["version"], "1.0");
  EXPECT_EQ(report["fields"]["track"], "");
  EXPECT_EQ(report["fields"]["comment"], "c");
  // Both nonzero: version 1.0 and both bytes belong to the comment.
  Trailer full;
  full.put(97, std::string(30, 'x'));
  report = reviewed(full.bytes);
  EXPECT_EQ(report["version"], "1.0");
  EXPECT_EQ(report["fields"]["comment"], std::string(30, 'x'));
  // Track byte with zero before it: version 1.1, comment of 28 bytes.
  full.at(125, 0).at(126, 255);
  report = reviewed(full.bytes);
  EXPECT_EQ(report["version"], "1.1");
  EXPECT_EQ(report["fields"]["comment"], std::string(28, 'x'));
  EXPECT_EQ(report["fields"]["track"], "255");
}

TEST(Id3v1Review, AbsentWithoutErrorAndTooLongFails) {
  const char* absent = R"({"ok":true,"present":false,"bytes":0,"fields":{},"warnings":[]})";
  Trailer lower;
  lower.put(0, "tag");
  std::vector<uint8_t> short_view = Trailer().bytes;
  short_view.pop_back();
  for (const auto& bytes : {std::vector<uint8_t>{}, short_view, lower.bytes}) {
    EXPECT_EQ(json::dump_compact(reviewed(bytes)), absent);
  }
  std::vector<uint8_t> long_view = Trailer().bytes;
  long_view.push_back(0);
  auto refused = review(long_view);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error(), "ID3v1 tail must be at most 128 bytes");
}

TEST(Id3v1Review, TextFieldsAndTheirWarnings) {
  Trailer t;
  t.put(3, std::string("Song\0xyz", 8));
  t.put(33, std::string("A\x93", 2));
  t.put(63, std::string(30, ' '));
  t.put(97, std::string("  lead\0 \0 ", 10));
  const Value report = reviewed(t.bytes);
  EXPECT_EQ(report["fields"]["title"], "Song");
  EXPECT_EQ(report["fields"]["artist"], "A\u0093");
  EXPECT_EQ(report["fields"]["album"], "");
  EXPECT_EQ(report["fields"]["comment"], "  lead");
  EXPECT_EQ(report["warnings"], Value::array({"title: bytes after NUL are retained only by Preserve",
                                              "artist: control-range bytes may use a legacy code page; decoded as "
                                              "Latin-1"}));
}

TEST(Id3v1Review, YearWarnings) {
  struct Case {
    std::string bytes;
    const char* year;
    bool warned;
  };
  const Case cases[] = {{"2001", "2001", false},
                        {std::string("01\0\0", 4), "01", true},
                        {"20O1", "20O1", true},
                        {"199 ", "199", true},
                        {std::string(4, '\0'), "", false}};
  for (const auto& c : cases) {
    Trailer t;
    t.put(93, c.bytes);
    const Value report = reviewed(t.bytes);
    EXPECT_EQ(report["fields"]["year"], c.year);
    EXPECT_EQ(report["warnings"].size(), c.warned ? 1u : 0u) << c.year;
  }
}

TEST(Id3v1Review, GenreCodes) {
  struct Case {
    uint8_t code;
    const char* name;
    const char* warning;
  };
  const Case cases[] = {{255, "", nullptr},
                        {200, "", "genre: unknown code 200; retained only by Preserve"},
                        {192, "", "genre: unknown code 192; retained only by Preserve"},
                        {78, "Rock \u2019n\u2019 Roll", nullptr},
                        {0, "Blues", nullptr},
                        {191, "Psybient", nullptr}};
  for (const auto& c : cases) {
    const Value report = reviewed(Trailer(c.code).bytes);
    EXPECT_EQ(report["genreCode"], c.code);
    EXPECT_EQ(report["fields"]["genre"], c.name);
    EXPECT_EQ(report["warnings"], c.warning ? Value::array({c.warning}) : Value::array());
  }
}

TEST(Id3v1Genre, NamesAndNumbers) {
  struct Case {
    const char* text;
    int code;  // -1: not recognised
  };
  const Case cases[] = {{"", 255},           {"classic rock", 1}, {"CLASSIC ROCK", 1}, {"(1)", 1},
                        {"191", 191},        {"0191", 191},       {"007", 7},          {"(17)", 17},
                        {"(+7)", 7},         {"+7", 7},           {"99", 99},          {"rock", 17},
                        {"256", -1},         {"192", -1},         {"-1", -1},          {"()", -1},
                        {"(Rock)", -1},      {"+", -1},           {"Unknown Genre", -1},
                        {"rock \u2019n\u2019 roll", 78},          {"Rock 'n' Roll", -1}};
  for (const auto& c : cases) {
    const auto code = genre_code(c.text);
    if (c.code < 0) {
      EXPECT_FALSE(code.has_value()) << c.text;
    } else {
      EXPECT_EQ(code, std::optional<uint8_t>(static_cast<uint8_t>(c.code))) << c.text;
    }
  }
}

}  // namespace
}  // namespace kolo::id3v1
