#include "compat/frame_conversion.h"

#include "support/id3_builder.h"

#include <gtest/gtest.h>

namespace kolo::compat {
namespace {

using testing::ByteVec;
using testing::operator+;
using testing::text_bytes;

lib::Id3Frame make_frame(std::string_view id, const ByteVec& body, uint8_t flag = 0) {
  lib::Id3Frame frame;
  frame.id = std::string(id);
  frame.raw = testing::frame(id, body, 4, 0, flag);
  frame.flags = {0, flag};
  return frame;
}

// Latin-1 values joined by zero bytes.
ByteVec latin1(std::initializer_list<std::string_view> values) {
  ByteVec out{0};
  bool first = true;
  for (auto v : values) {
    if (!first) out.push_back(0);
    first = false;
    out = out + text_bytes(v);
  }
  return out;
}

// The converted frames as "ID=value|value ..." over UTF-8 bodies, or the failure.
std::string converted(const lib::Id3Frame& frame, uint8_t source, uint8_t target, std::string_view decision = "auto",
                      uint8_t encoding = 3) {
  auto result = convert_frame(frame, source, target, encoding, decision);
  if (!result) return result.error();
  std::string out;
  for (const auto& f : *result) {
    if (!out.empty()) out += " ";
    out += f.id + "=";
    if (f.body.empty() || f.body[0] != encoding) return "unexpected encoding";
    for (size_t i = 1; i < f.body.size(); ++i) out.push_back(f.body[i] == 0 ? '|' : static_cast<char>(f.body[i]));
  }
  return out;
}

struct Case {
  const char* id;
  ByteVec body;
  uint8_t source;
  uint8_t target;
  const char* decision;
  const char* expected;
};

TEST(ConvertFrame, TextFrames) {
  const Case cases[] = {
      {"TPE1", latin1({"A/B"}), 3, 4, "auto",
       "Legacy slash-separated credits are ambiguous; choose literal text or separate entries"},
      {"TPE1", latin1({"A/B"}), 3, 4, "split", "TPE1=A|B"},
      {"TPE1", latin1({"A//B"}), 3, 4, "split", "TPE1=A||B"},
      {"TPE1", latin1({"A/B"}), 3, 4, "literal", "TPE1=A/B"},
      {"TPE1", latin1({"A/B"}), 4, 4, "auto", "TPE1=A/B"},
      {"TPE1", latin1({"A", "B"}), 4, 3, "auto", "TPE1=A/B"},
      {"TPE1", latin1({"A/B", "C"}), 4, 3, "auto", "ID3v2.3 cannot represent this ordered value list"},
      {"TPE1", latin1({"A/B", "C"}), 4, 3, "first", "TPE1=A/B"},
      {"TALB", latin1({"A", "B"}), 4, 3, "auto", "ID3v2.3 cannot represent this ordered value list"},
      {"TCON", latin1({"(17)Eurodance"}), 3, 4, "auto", "TCON=17|Eurodance"},
      {"TCON", latin1({"(17)Eurodance"}), 3, 4, "literal", "TCON=(17)Eurodance"},
      {"TCON", latin1({"17", "Eurodance"}), 4, 3, "auto", "TCON=(17)Eurodance"},
      {"TCON", latin1({"(17)Eurodance"}), 3, 3, "auto", "TCON=(17)Eurodance"},
      {"TCON", latin1({"(300)"}), 3, 4, "auto", "Ambiguous legacy genre reference"},
      {"TCON", latin1({"()"}), 3, 4, "auto", "Ambiguous legacy genre reference"},
      {"TCON", latin1({"Rock", "17"}), 4, 3, "auto", "ID3v2.3 cannot retain multiple free-form genres in this order"},
      {"TCON", latin1({"Rock", "17"}), 4, 3, "first", "TCON=Rock"},
      {"TYER", latin1({"2004"}), 3, 4, "auto", "TDRC=2004"},
      {"TYER", latin1({"04"}), 3, 4, "auto", "Legacy year is not a single four-digit year"},
      {"TORY", latin1({"1999", "2000"}), 3, 4, "auto", "Legacy year is not a single four-digit year"},
      {"TDRC", latin1({"2004-03-21T18:30"}), 4, 3, "auto", "TYER=2004 TDAT=2103 TIME=1830"},
      {"TDRC", latin1({"2004-03-21T18:30:05"}), 4, 3, "auto",
       "ID3v2.3 cannot retain this timestamp's complete precision"},
      {"TDRC", latin1({"2004-03-21T18:30:05"}), 4, 3, "reduce", "TYER=2004 TDAT=2103 TIME=1830"},
      {"TDRC", latin1({"2004-02-30"}), 4, 3, "auto", "ID3v2.3 cannot retain this timestamp's complete precision"},
      {"TDRC", latin1({"2004-02-30"}), 4, 3, "reduce", "TYER=2004"},
      {"TDRC", latin1({"2004", "2005"}), 4, 3, "auto",
       "Multiple recording timestamps require an archive or first-value decision"},
      {"TDRC", latin1({"2004", "2005"}), 4, 3, "first", "TYER=2004"},
      {"TDRC", latin1({"04"}), 4, 3, "reduce", "Invalid recording timestamp"},
      {"TDOR", latin1({"1999-05"}), 4, 3, "auto", "ID3v2.3 retains only the original release year"},
      {"TDOR", latin1({"1999-05"}), 4, 3, "reduce", "TORY=1999"},
      {"TDOR", latin1({"1999"}), 4, 3, "auto", "TORY=1999"},
      {"TIT2", {}, 4, 4, "auto", "Missing encoding"},
      {"TIT2", ByteVec{1, 'a', 0}, 4, 4, "auto", "UTF-16 ID3 text requires a BOM"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(converted(make_frame(c.id, c.body), c.source, c.target, c.decision), c.expected)
        << c.id << " " << int(c.source) << "->" << int(c.target) << " " << c.decision;
  }
}

TEST(ConvertFrame, FramesWithoutRepresentation) {
  for (const char* id : {"TSIZ", "TDAT", "TIME", "TRDA"}) {
    EXPECT_EQ(converted(make_frame(id, latin1({"1"})), 3, 4),
              "Frame has no supported representation in the target version")
        << id;
  }
  for (const char* id : {"TDEN", "TSOP", "TMOO"}) {
    EXPECT_EQ(converted(make_frame(id, latin1({"1"})), 4, 3),
              "Frame has no supported representation in the target version")
        << id;
  }
  for (const char* id : {"RVAD", "EQUA", "LINK", "RVA2", "SEEK", "ASPI", "XYZW", "CHAP"}) {
    for (auto [source, target] : {std::pair{3, 4}, std::pair{4, 3}}) {
      EXPECT_EQ(converted(make_frame(id, latin1({"1"})), static_cast<uint8_t>(source), static_cast<uint8_t>(target)),
                "Frame has no supported representation in the target version")
          << id;
    }
  }
}

TEST(ConvertFrame, CustomAndCreditFrames) {
  const Case cases[] = {
      {"TXXX", ByteVec{0, 'd', 0, 'a', 0, 'b'}, 4, 4, "auto", "TXXX=d|a|b"},
      {"TXXX", ByteVec{0, 'd', 0, 'a', 0, 'b'}, 4, 3, "auto", "ID3v2.3 custom text supports only one value"},
      {"TXXX", ByteVec{0, 'd', 0, 'a', 0, 'b'}, 4, 3, "first", "TXXX=d|a"},
      {"TXXX", ByteVec{1, 0xFF, 0xFE, 'd', 0, 0, 0, 'v', 0}, 3, 4, "auto", "TXXX=d|v"},
      {"TXXX", ByteVec{0, 'd'}, 4, 4, "auto", "Missing text terminator"},
      {"TXXX", {}, 4, 4, "auto", "Missing encoding"},
      {"IPLS", latin1({"role", "name"}), 3, 4, "auto", "TIPL=role|name"},
      {"TIPL", latin1({"role", "name"}), 4, 3, "auto", "IPLS=role|name"},
      {"TIPL", latin1({"a", "b", "c"}), 4, 4, "auto", "Involved-person entries must be role/name pairs"},
      {"TIPL", latin1({"a", "b"}), 3, 4, "auto", "Credit frame is not native to the source version"},
      {"IPLS", latin1({"a", "b"}), 4, 4, "auto", "Credit frame is not native to the source version"},
      {"TMCL", latin1({"a", "b"}), 4, 3, "auto", "Musician credits have no distinct ID3v2.3 frame"},
      {"TMCL", latin1({"a", "b"}), 4, 4, "auto", "TMCL=a|b"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(converted(make_frame(c.id, c.body), c.source, c.target, c.decision), c.expected)
        << c.id << " " << c.decision;
  }
}

TEST(ConvertFrame, CopiedFramesKeepTheirBodiesAndFlagsRefuseEverything) {
  const ByteVec body{1, 0xFF, 0, 3};
  for (const char* id : {"POPM", "PRIV", "WCOM", "UFID"}) {
    auto result = convert_frame(make_frame(id, body), 3, 4, 3, "auto");
    ASSERT_TRUE(result.ok());
    ASSERT_EQ(result->size(), 1u);
    EXPECT_EQ((*result)[0].id, id);
    EXPECT_EQ((*result)[0].body, body);
  }
  for (const char* decision : {"auto", "first", "literal", "split", "reduce"}) {
    EXPECT_EQ(converted(make_frame("TIT2", latin1({"x"}), 0x40), 4, 4, decision),
              "Frame flags require an explicit archive or discard decision");
  }
  // Within one version every text is still written in the target encoding.
  auto same = convert_frame(make_frame("TIT2", latin1({"\xE9"})), 4, 4, 1, "auto");
  EXPECT_EQ(same->front().body, (ByteVec{1, 0xFF, 0xFE, 0xE9, 0}));
}

TEST(Genres, ParseAndJoin) {
  using V = std::vector<std::string>;
  EXPECT_EQ(*parse_v23_genres("(17)(RX)Eurodance"), (V{"17", "RX", "Eurodance"}));
  EXPECT_EQ(*parse_v23_genres("((Live)"), (V{"(Live)"}));
  EXPECT_EQ(*parse_v23_genres("(17)((Live)"), (V{"17", "(Live)"}));
  EXPECT_EQ(*parse_v23_genres("(+7)(CR)"), (V{"+7", "CR"}));
  EXPECT_EQ(*parse_v23_genres(""), (V{""}));
  for (const char* bad : {"(300)", "()", "(+)", "(-)", "(x)", "(17", "(RX)(1a)"}) {
    EXPECT_EQ(parse_v23_genres(bad).error(), "Ambiguous legacy genre reference") << bad;
  }
  EXPECT_EQ(*join_v23_genres({"17", "Eurodance"}), "(17)Eurodance");
  EXPECT_EQ(*join_v23_genres({"RX", "(Live)"}), "(RX)((Live)");
  EXPECT_EQ(*join_v23_genres({""}), "");
  EXPECT_EQ(*join_v23_genres({"256"}), "256");
  EXPECT_EQ(join_v23_genres({"", "17"}).error(), "ID3v2.3 cannot retain multiple free-form genres in this order");
}

TEST(DatesAndTimes, Validity) {
  EXPECT_TRUE(valid_year_date("2004", "2902"));
  EXPECT_FALSE(valid_year_date("1900", "2902"));
  EXPECT_TRUE(valid_year_date("2000", "2902"));
  EXPECT_FALSE(valid_year_date("2003", "2902"));
  EXPECT_FALSE(valid_year_date("2004", "3104"));
  EXPECT_FALSE(valid_year_date("2004", "0013"));
  EXPECT_FALSE(valid_year_date("2004", "0001"));
  EXPECT_FALSE(valid_year_date("204", "0101"));
  EXPECT_TRUE(valid_time("2359"));
  EXPECT_FALSE(valid_time("2400"));
  EXPECT_FALSE(valid_time("1260"));
  EXPECT_FALSE(valid_time("123"));
  using V = std::vector<std::string>;
  EXPECT_EQ(*split_recording_time("2004", false), (V{"2004"}));
  EXPECT_EQ(*split_recording_time("2004-03-21", false), (V{"2004", "2103"}));
  EXPECT_EQ(*split_recording_time("2004-03", true), (V{"2004"}));
  EXPECT_EQ(*split_recording_time("2004-03-21T25:00", true), (V{"2004", "2103"}));
  EXPECT_EQ(split_recording_time("2004-03-21T25:00", false).error(),
            "ID3v2.3 cannot retain this timestamp's complete precision");
  EXPECT_EQ(split_recording_time("20x4", true).error(), "Invalid recording timestamp");
}

TEST(DuplicateKey, ByIdentifier) {
  EXPECT_EQ(duplicate_key("TXXX", testing::frame("TXXX", ByteVec{0, 'd', 0, 'v'})), "TXXX:d");
  EXPECT_EQ(duplicate_key("TXXX", testing::frame("TXXX", ByteVec{0, 'd'})), std::nullopt);
  EXPECT_EQ(duplicate_key("TXXX", testing::text_bytes("TXXX") + ByteVec(6, 0)), std::nullopt);
  EXPECT_EQ(duplicate_key("IPLS", testing::frame("IPLS", latin1({"a"}))), "IPLS");
  EXPECT_EQ(duplicate_key("TIT2", testing::frame("TIT2", latin1({"a"}))), "TIT2");
  EXPECT_EQ(duplicate_key("COMM", testing::frame("COMM", latin1({"a"}))), std::nullopt);
}

}  // namespace
}  // namespace kolo::compat
