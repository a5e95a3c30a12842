#include "compat/compat_review.h"

#include "compat/frame_archive.h"
#include "support/id3_builder.h"

#include <gtest/gtest.h>

namespace kolo::compat {
namespace {

using json::Value;
using testing::ByteVec;
using testing::operator+;
using testing::frame;
using testing::text_payload;

lib::Id3Tag parsed(const ByteVec& frames, unsigned version) {
  auto tag = lib::parse_id3_tag(testing::tag(frames, version));
  EXPECT_TRUE(tag.ok()) << tag.error();
  return *tag;
}

ReviewResult reviewed(const lib::Id3Tag& tag, const Value& plan) {
  auto result = review_plan(tag, plan);
  EXPECT_TRUE(result.ok()) << result.error();
  return result.ok() ? *result : ReviewResult{};
}

ByteVec utf16(std::string_view ascii) {
  ByteVec out{1, 0xFF, 0xFE};
  for (char c : ascii) out = out + ByteVec{static_cast<uint8_t>(c), 0};
  return out;
}

TEST(CompatReview, ReadyConversionRewritesTextAndReturnsTheTag) {
  const auto tag = parsed(frame("TIT2", utf16("Song"), 3) + frame("TPE1", utf16("Singer"), 3), 3);
  const auto result = reviewed(tag, {{"version", 4}});
  const Value& r = result.report;
  EXPECT_EQ(r["ready"], true);
  EXPECT_EQ(r["encoding"], "utf8");
  EXPECT_EQ(r["changeCount"], 2);
  EXPECT_EQ(json::dump_compact(r["changes"][0]),
            R"({"index":0,"frame":"TIT2","output":["TIT2"],"action":"auto","note":"","text":"Song",)"
            R"("reviewLimited":false,"bytes":11})");
  EXPECT_EQ(result.tag, testing::tag(frame("TIT2", text_payload("Song")) + frame("TPE1", text_payload("Singer"))));
  EXPECT_EQ(r["target"]["fields"]["title"], "Song");
  std::vector<std::string> keys;
  for (const auto& item : r.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"ok", "ready", "sourceVersion", "targetVersion", "encoding",
                                            "encodingScope", "frameCount", "unresolved", "limitedConversions",
                                            "archives", "discarded", "restored", "issueCount", "page", "pageSize",
                                            "issues", "changeCount", "changes", "target"}));
  // Back to version 3 the text is written as UTF-16 by default.
  const auto back = reviewed(*lib::parse_id3_tag(result.tag), {{"version", 3}});
  EXPECT_EQ(back.tag, testing::tag(frame("TIT2", utf16("Song"), 3) + frame("TPE1", utf16("Singer"), 3), 3));
}

TEST(CompatReview, PlanValidationInOrder) {
  const auto tag = parsed(frame("TIT2", text_payload("a")) + frame("TPE1", text_payload("b")), 4);
  struct Case {
    Value plan;
    const char* message;
  };
  const Case cases[] = {
      {{{"version", 4}, {"pages", 1}}, "Unknown compatibility option"},
      {{{"pages", 1}}, "Unknown compatibility option"},
      {Value::object(), "Choose ID3v2.3 or ID3v2.4"},
      {{{"version", "3"}}, "Choose ID3v2.3 or ID3v2.4"},
      {{{"version", 3.0}}, "Choose ID3v2.3 or ID3v2.4"},
      {{{"version", 2}}, "Choose ID3v2.3 or ID3v2.4"},
      {{{"version", 4}, {"encoding", 1}}, "Encoding must be a string"},
      {{{"version", 4}, {"encoding", 1}, {"page", -1}}, "Encoding must be a string"},
      {{{"version", 4}, {"page", -1}}, "Page must be an integer from 0 to 128"},
      {{{"version", 4}, {"page", 129}}, "Page must be an integer from 0 to 128"},
      {{{"version", 4}, {"page", 1.0}}, "Page must be an integer from 0 to 128"},
      {{{"version", 3}, {"encoding", "utf8"}}, "Choose UTF-16 or Latin-1 for v2.3; UTF-8 is available in v2.4"},
      {{{"version", 4}, {"encoding", "UTF8"}}, "Choose UTF-16 or Latin-1 for v2.3; UTF-8 is available in v2.4"},
      {{{"version", 4}, {"resolutions", Value::array()}}, "Resolutions must be an object"},
      {{{"version", 4}, {"resolutions", {{"01", "drop"}}}}, "Invalid frame resolution"},
      {{{"version", 4}, {"resolutions", {{"+1", "drop"}}}}, "Invalid frame resolution"},
      {{{"version", 4}, {"resolutions", {{"2", "drop"}}}}, "Invalid frame resolution"},
      {{{"version", 4}, {"resolutions", {{"99999999999999999999", "drop"}}}}, "Invalid frame resolution"},
      {{{"version", 4}, {"resolutions", {{"1", "auto"}}}}, "Invalid frame resolution"},
      {{{"version", 4}, {"resolutions", {{"1", "merge"}}}}, "Invalid frame resolution"},
      {{{"version", 4}, {"resolutions", {{"1", 1}}}}, "Invalid frame resolution"},
  };
  for (const auto& c : cases) {
    auto result = review_plan(tag, c.plan);
    EXPECT_EQ(result.ok() ? "accepted" : result.error(), c.message) << c.plan.dump();
  }
  EXPECT_TRUE(review_plan(tag, {{"version", 4}, {"page", 128}, {"resolutions", {{"0", "drop"}, {"1", "first"}}}}).ok());
}

TEST(CompatReview, DateMergeAndItsRefusal) {
  const auto tag = parsed(frame("TYER", text_payload("2004", 0), 3) + frame("TDAT", text_payload("2103", 0), 3) +
                              frame("TIME", text_payload("1830", 0), 3),
                          3);
  const auto merged = reviewed(tag, {{"version", 4}});
  EXPECT_EQ(merged.report["ready"], true);
  EXPECT_EQ(merged.tag, testing::tag(frame("TDRC", text_payload("2004-03-21T18:30"))));
  EXPECT_EQ(merged.report["changes"][0]["output"], Value::array({"TDRC"}));
  EXPECT_EQ(json::dump_compact(merged.report["changes"][1]),
            R"({"index":1,"frame":"TDAT","action":"merge","note":"Date/time combined into TDRC; content retained"})");
  EXPECT_EQ(merged.report["changes"][2]["action"], "merge");

  const auto dropped = reviewed(tag, {{"version", 4}, {"resolutions", {{"1", "drop"}}}});
  EXPECT_EQ(dropped.report["ready"], false);
  EXPECT_TRUE(dropped.tag.empty());
  EXPECT_TRUE(dropped.report["target"].is_null());
  EXPECT_EQ(dropped.report["changes"][0]["output"], Value::array({"TDRC"}));
  EXPECT_EQ(dropped.report["changes"][1]["note"], "Explicitly discarded");
  EXPECT_EQ(json::dump_compact(dropped.report["issues"]),
            R"([{"index":2,"frame":"TIME","reason":"Frame has no supported representation in the target version",)"
            R"("choices":["archive","drop"],"selected":"auto","text":"1830","reviewLimited":false,"bytes":5}])");

  // An invalid time stops the merge; a missing one merges the date alone.
  const auto bad_time = parsed(frame("TYER", text_payload("2004", 0), 3) +
                                   frame("TDAT", text_payload("2103", 0), 3) +
                                   frame("TIME", text_payload("2460", 0), 3),
                               3);
  EXPECT_EQ(reviewed(bad_time, {{"version", 4}}).report["unresolved"], 2);
  const auto no_time =
      parsed(frame("TYER", text_payload("2004", 0), 3) + frame("TDAT", text_payload("2103", 0), 3), 3);
  EXPECT_EQ(reviewed(no_time, {{"version", 4}}).tag, testing::tag(frame("TDRC", text_payload("2004-03-21"))));
}

TEST(CompatReview, IssuesOfferOnlyWorkingChoices) {
  const auto tag = parsed(frame("TCOM", text_payload("A/B", 0), 3) + frame("TPE1", text_payload("A", 0), 3) +
                              frame("TPE1", text_payload("B/C", 0), 3) + frame("TPE1", text_payload("D", 0), 3),
                          3);
  const auto result = reviewed(tag, {{"version", 4}});
  const Value& issues = result.report["issues"];
  ASSERT_EQ(issues.size(), 3u);
  EXPECT_EQ(issues[0]["choices"], Value::array({"archive", "drop", "literal", "split"}));
  // Every choice but archive and drop would write a second TPE1.
  EXPECT_EQ(issues[1]["index"], 2);
  EXPECT_EQ(issues[1]["choices"], Value::array({"archive", "drop"}));
  EXPECT_EQ(issues[2]["reason"], "Conversion would produce a duplicate text frame");
  EXPECT_EQ(issues[2]["choices"], Value::array({"archive", "drop"}));
  EXPECT_EQ(result.report["changes"][3]["output"], Value::array());

  const auto settled =
      reviewed(tag, {{"version", 4}, {"resolutions", {{"0", "split"}, {"2", "archive"}, {"3", "drop"}}}});
  EXPECT_EQ(settled.report["ready"], true);
  EXPECT_EQ(settled.report["archives"], 1);
  EXPECT_EQ(settled.report["discarded"], 1);
  EXPECT_EQ(settled.report["changes"][0]["note"], "Every legacy slash is interpreted as a value separator");
  EXPECT_EQ(settled.report["changes"][2]["output"], Value::array({"PRIV"}));
  const auto converted = lib::parse_id3_tag(settled.tag);
  ASSERT_TRUE(converted.ok());
  ASSERT_EQ(converted->frames.size(), 3u);
  EXPECT_EQ(converted->frames[0].raw, frame("TCOM", ByteVec{3, 'A', 0, 'B'}));
  EXPECT_EQ(converted->frames[2].id, "PRIV");
}

TEST(CompatReview, FlaggedFramesNeedArchiveOrDrop) {
  const auto tag = parsed(frame("TIT3", text_payload("x"), 4, 0, 0x40), 4);
  const auto result = reviewed(tag, {{"version", 4}});
  EXPECT_EQ(result.report["issues"][0]["reason"], "Frame flags require an explicit archive or discard decision");
  EXPECT_EQ(result.report["issues"][0]["choices"], Value::array({"archive", "drop"}));
  EXPECT_EQ(reviewed(tag, {{"version", 4}, {"resolutions", {{"0", "drop"}}}}).tag, testing::tag({}));
}

TEST(CompatReview, ArchiveRoundTripRestoresTheFrameByteForByte) {
  const ByteVec tdat = frame("TDAT", text_payload("2103", 0), 3);
  const auto v3 = parsed(frame("TIT2", text_payload("a", 0), 3) + tdat, 3);
  const auto up = reviewed(v3, {{"version", 4}, {"resolutions", {{"1", "archive"}}}});
  ASSERT_EQ(up.report["ready"], true);
  const auto v4 = *lib::parse_id3_tag(up.tag);
  const ByteVec priv(v4.frames[1].body().begin(), v4.frames[1].body().end());
  EXPECT_EQ(priv, ByteVec(kArchiveSignature.begin(), kArchiveSignature.end()) + ByteVec{3} + tdat);

  const auto down = reviewed(v4, {{"version", 3}, {"encoding", "latin1"}});
  EXPECT_EQ(down.report["restored"], 1);
  EXPECT_EQ(down.report["changes"][1]["note"],
            "Original frame restored from private archive; original encoding retained");
  EXPECT_EQ(down.tag, testing::tag(frame("TIT2", text_payload("a", 0), 3) + tdat, 3));
  // Within version 4 the archive stays a private frame.
  const auto same = reviewed(v4, {{"version", 4}});
  EXPECT_EQ(same.report["restored"], 0);
  EXPECT_EQ(*lib::parse_id3_tag(same.tag)->frames[1].raw.data(), 'P');
}

TEST(CompatReview, RestoredChaptersAreRefused) {
  const ByteVec chap = frame("CHAP", ByteVec{'c', 0, 0, 0, 0, 0, 0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                             0xFF, 0xFF});
  const ByteVec body = ByteVec(kArchiveSignature.begin(), kArchiveSignature.end()) + ByteVec{4} + chap;
  const auto tag = parsed(frame("PRIV", body), 4);
  const auto result = reviewed(tag, {{"version", 4}});
  EXPECT_EQ(result.report["issues"][0]["reason"],
            "Chapter archive restoration requires explicit timing, offset and TOC review");
  EXPECT_EQ(result.report["restored"], 0);
}

TEST(CompatReview, PagesOfIssuesAndChanges) {
  ByteVec frames;
  for (int i = 0; i < 600; ++i) frames = frames + frame("TSIZ", text_payload("1", 0), 3);
  const auto tag = parsed(frames, 3);
  const auto first = reviewed(tag, {{"version", 4}});
  EXPECT_EQ(first.report["issueCount"], 600);
  EXPECT_EQ(first.report["issues"].size(), 512u);
  const auto second = reviewed(tag, {{"version", 4}, {"page", 1}});
  EXPECT_EQ(second.report["page"], 1);
  ASSERT_EQ(second.report["issues"].size(), 88u);
  EXPECT_EQ(second.report["issues"][0]["index"], 512);
  EXPECT_EQ(second.report["changes"].size(), 88u);
  EXPECT_EQ(second.report["changeCount"], 600);
  EXPECT_EQ(reviewed(tag, {{"version", 4}, {"page", 2}}).report["issues"].size(), 0u);
}

TEST(CompatReview, LongTextsAreCutForReview) {
  const std::string long_text(65537, 'x');
  const auto tag = parsed(frame("TIT2", text_payload(long_text)), 4);
  const auto result = reviewed(tag, {{"version", 4}});
  EXPECT_EQ(result.report["limitedConversions"], 1);
  EXPECT_EQ(result.report["changes"][0]["reviewLimited"], true);
  EXPECT_EQ(result.report["changes"][0]["text"].get<std::string>().size(), 65536u);
  EXPECT_EQ(result.report["ready"], true);
  EXPECT_EQ(reviewed(tag, {{"version", 4}, {"resolutions", {{"0", "drop"}}}}).report["limitedConversions"], 0);
}

TEST(CompatReview, ReviewTextsByFrameKind) {
  const auto tag = parsed(frame("TXXX", ByteVec{0, 'd', 0, 'a', 0, 'b'}) +
                              frame("COMM", ByteVec{0, 'e', 'n', 'g', 'd', 0, 't'}) +
                              frame("POPM", ByteVec{'x', 0, 1, 0}) + frame("TIT3", ByteVec{3, 0xFF}),
                          4);
  const auto result = reviewed(tag, {{"version", 4}, {"resolutions", {{"3", "drop"}}}});
  const Value& changes = result.report["changes"];
  EXPECT_EQ(changes[0]["text"], "d\na\nb");
  EXPECT_EQ(changes[1]["text"], "d\nt");
  EXPECT_EQ(changes[2]["text"], "4 encoded bytes; original raw frame");
  EXPECT_EQ(changes[3]["text"], "2 encoded bytes; original raw frame");
}

TEST(FrameArchive, NeverNestsAndRestoresOnlyItsOwn) {
  lib::Id3Frame tdat;
  tdat.id = "TDAT";
  tdat.raw = frame("TDAT", text_payload("2103", 0), 3);
  const auto archived = archive_frame(tdat, 3, 4);
  const auto archive = parsed(archived, 4).frames[0];
  EXPECT_EQ(archive_frame(archive, 4, 3), frame("PRIV", ByteVec(archive.body().begin(), archive.body().end()), 3));
  const auto restored = restore_archived_frame(archive, 3);
  ASSERT_TRUE(restored.has_value());
  EXPECT_EQ(restored->raw, tdat.raw);
  EXPECT_FALSE(restore_archived_frame(archive, 4));

  const ByteVec signature(kArchiveSignature.begin(), kArchiveSignature.end());
  for (const ByteVec& body : {signature + ByteVec{3, 'T', 'D', 'A'}, signature + ByteVec{3},
                              ByteVec{'o', 't', 'h', 'e', 'r', 0} + ByteVec{3} + tdat.raw,
                              signature + ByteVec{3} + tdat.raw + tdat.raw}) {
    EXPECT_FALSE(restore_archived_frame(parsed(frame("PRIV", body, 3), 3).frames[0], 3));
  }
}

}  // namespace
}  // namespace kolo::compat
