#include "legacy/legacy_plan.h"

#include "compat/compat_review.h"
#include "support/v22_builder.h"

#include <gtest/gtest.h>

namespace kolo::legacy {
namespace {

using json::Value;
using testing::ByteVec;
using testing::operator+;
using testing::text_bytes;

using testing::v22_frame;
using testing::v22_tag;

const ByteVec kSource = v22_tag(v22_frame("TT2", ByteVec{0} + text_bytes("Song")) +
                                v22_frame("TP1", ByteVec{0} + text_bytes("Singer")));

PlanResult planned(const ByteVec& span, const Value& plan) {
  auto result = apply_plan(span, plan);
  EXPECT_TRUE(result.ok()) << result.error();
  return result.ok() ? *result : PlanResult{};
}

TEST(LegacyPlan, StructuralDecisionsStayOpenUntilMade) {
  const PlanResult open = planned(kSource, {{"version", 4}});
  const Value& r = open.report;
  EXPECT_EQ(r["normalizeAcknowledged"], false);
  EXPECT_TRUE(r["sourceArchiveDecision"].is_null());
  EXPECT_EQ(r["structuralUnresolved"], 2);
  EXPECT_EQ(r["ready"], false);
  EXPECT_TRUE(r["target"].is_null());
  EXPECT_EQ(r["sourceArchived"], false);
  EXPECT_TRUE(open.tag.empty());
  EXPECT_EQ(r["sourceVersion"], 2);
  EXPECT_EQ(r["sourceBytes"], kSource.size());
  EXPECT_EQ(r["sourceFrameIds"], Value::array({"TT2", "TP1"}));
  EXPECT_EQ(r["changes"][0]["sourceFrame"], "TT2");
  EXPECT_EQ(planned(kSource, {{"version", 4}, {"normalize", true}}).report["structuralUnresolved"], 1);

  const PlanResult decided = planned(kSource, {{"version", 4}, {"normalize", true}, {"archiveSource", false}});
  EXPECT_EQ(decided.report["structuralUnresolved"], 0);
  EXPECT_EQ(decided.report["ready"], true);
  EXPECT_EQ(decided.report["sourceArchived"], false);
  EXPECT_EQ(decided.report["sourceArchiveDecision"], false);
  const auto compat = compat::review_plan(parse_tag(kSource)->tag, {{"version", 4}});
  EXPECT_EQ(decided.tag, compat->tag);
  std::vector<std::string> keys;
  for (const auto& item : decided.report.items()) keys.push_back(item.key());
  // The compatibility report's own "sourceVersion", "ready" and "target" keep their places.
  EXPECT_EQ(keys[2], "sourceVersion");
  const std::vector<std::string> tail(keys.end() - 9, keys.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"sourceFlags", "sourceBytes", "normalizationNotes",
                                            "sourceFrameIds", "normalizeAcknowledged", "sourceArchiveDecision",
                                            "sourceArchiveScope", "structuralUnresolved", "sourceArchived"}));
}

TEST(LegacyPlan, Refusals) {
  struct Case {
    Value plan;
    const char* message;
  };
  const Case cases[] = {
      {{{"version", 4}, {"normalize", "yes"}}, "Normalize must be a boolean"},
      {{{"version", 4}, {"archiveSource", 1}}, "ArchiveSource must be a boolean"},
      {{{"normalize", true}, {"archiveSource", true}}, "Choose ID3v2.3 or ID3v2.4"},
      {{{"version", 4}, {"normalise", true}}, "Unknown compatibility option"},
  };
  for (const auto& c : cases) {
    auto result = apply_plan(kSource, c.plan);
    EXPECT_EQ(result.ok() ? "accepted" : result.error(), c.message) << c.plan.dump();
  }
  EXPECT_EQ(apply_plan(text_bytes("TAG"), {{"version", 4}}).error(), "Legacy review requires a leading ID3 tag");
}

TEST(LegacyPlan, ArchivesTheSourceTagWhenReady) {
  const PlanResult plain = planned(kSource, {{"version", 3}, {"normalize", true}, {"archiveSource", false}});
  const PlanResult archived = planned(kSource, {{"version", 3}, {"normalize", true}, {"archiveSource", true}});
  EXPECT_EQ(archived.report["sourceArchived"], true);
  const ByteVec payload = text_bytes(std::string_view("org.kolo.sonmill.id3.source\0KSM1", 32)) + kSource;
  const ByteVec frame = testing::frame("PRIV", payload, 3);
  ASSERT_EQ(archived.tag.size(), plain.tag.size() + frame.size());
  EXPECT_EQ(ByteVec(archived.tag.begin() + static_cast<long>(plain.tag.size()), archived.tag.end()), frame);
  const auto reread = lib::parse_id3_tag(archived.tag);
  ASSERT_TRUE(reread.ok()) << reread.error();
  EXPECT_EQ(reread->tag_size, archived.tag.size());
  EXPECT_EQ(reread->frames.back().id, "PRIV");
  EXPECT_EQ(archived.report["target"]["fields"]["title"], "Song");
  EXPECT_NE(archived.report["target"], plain.report["target"]);

  // Not ready: nothing is archived.
  const ByteVec with_date = v22_tag(v22_frame("TT2", ByteVec{0} + text_bytes("Song")) +
                                    v22_frame("TDA", ByteVec{0} + text_bytes("2103")));
  const PlanResult pending = planned(with_date, {{"version", 4}, {"normalize", true}, {"archiveSource", true}});
  EXPECT_EQ(pending.report["ready"], false);
  EXPECT_EQ(pending.report["sourceArchived"], false);
  EXPECT_TRUE(pending.tag.empty());
  EXPECT_EQ(pending.report["issues"][0]["sourceFrame"], "TDA");
}

TEST(LegacyPlan, ArchiveNotesAndPages) {
  ByteVec body;
  for (int i = 0; i < 600; ++i) body = body + v22_frame(i == 513 ? "TT2" : "TP1", ByteVec{0} + text_bytes("x"));
  const ByteVec span = v22_tag(body);
  const PlanResult page = planned(span, {{"version", 4}, {"page", 1}, {"resolutions", {{"513", "archive"}}}});
  ASSERT_EQ(page.report["sourceFrameIds"].size(), 88u);
  EXPECT_EQ(page.report["sourceFrameIds"][1], "TT2");
  const Value& archived = page.report["changes"][1];
  EXPECT_EQ(archived["action"], "archive");
  EXPECT_EQ(archived["note"],
            "Normalized frame archived privately; exact input bytes require the complete source archive");
  const PlanResult dropped = planned(kSource, {{"version", 4}, {"resolutions", {{"0", "drop"}}}});
  EXPECT_EQ(dropped.report["changes"][0]["note"], "Explicitly discarded");
  EXPECT_EQ(dropped.report["changes"][0]["normalization"], parse_tag(kSource)->frameNormalization[0]);
}

TEST(LegacyPlan, SourceArchiveMustFitTheTagBound) {
  const ByteVec big = v22_tag(v22_frame("TT2", ByteVec{0} + ByteVec(9 * 1024 * 1024, 'a')));
  auto result = apply_plan(big, {{"version", 4}, {"normalize", true}, {"archiveSource", true}});
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error(),
            "Original-tag archive would exceed the 16 MiB target bound; explicitly omit the archive or reduce other "
            "output");
}

}  // namespace
}  // namespace kolo::legacy
