#include "id3v1/secondary_review.h"

#include "support/id3_builder.h"

#include <gtest/gtest.h>

namespace kolo::id3v1 {
namespace {

using json::Value;
using testing::ByteVec;
using testing::frame;
using testing::operator+;
using testing::text_payload;

std::string refusal(const ByteVec& tag, const Value& document) {
  auto result = review_secondary(tag, {}, document);
  return result.ok() ? "accepted" : result.error();
}

Value sync_fields(const ByteVec& tag, const Value& document) {
  auto result = review_secondary(tag, {}, document);
  EXPECT_TRUE(result.ok()) << result.error();
  if (!result.ok()) return Value();
  Value fields = Value::object();
  for (const auto& change : result->report["changes"]) fields[change["field"].get<std::string>()] = change["source"];
  return fields;
}

const Value kSync = {{"__id3v1", {{"action", "sync"}}}};

TEST(SecondaryReview, DocumentRefusalsInOrder) {
  const ByteVec tag = testing::tag(frame("TIT2", text_payload("Song")));
  struct Case {
    Value document;
    const char* message;
  };
  const Case cases[] = {
      {{{"title", "x"}}, "Secondary-tag plan required"},
      {{{"__id3v1", {{"action", "remove"}}}, {"__id3", {{"version", 3}}}},
       "Save or clear ID3v2 conversion before secondary-tag review"},
      {{{"__id3v1", 1}}, "Secondary-tag plan must be an object"},
      {{{"__id3v1", {{"action", "sync"}, {"fields", Value::object()}}}},
       "Draft review obtains fields from the actual leading tag"},
      {{{"__id3v1", {{"fields", Value::object()}}}}, "Draft review obtains fields from the actual leading tag"},
      {{{"__id3v1", {{"action", "sync"}, {"version", "2"}}}}, "ID3v1 version must be 1.0 or 1.1"},
  };
  for (const auto& c : cases) EXPECT_EQ(refusal(tag, c.document), c.message) << c.document.dump();
  // A broken edit document fails before the plan is looked at.
  EXPECT_EQ(refusal(tag, {{"__id3v1", 1}, {"fields", 5}}), "Unknown metadata field: fields");
}

TEST(SecondaryReview, SyncTakesValuesFromTheEditedTag) {
  const ByteVec tag = testing::tag(frame("TIT2", text_payload("Song")) + frame("TYER", text_payload("1999")) +
                                   frame("TPE1", ByteVec{3, 'A', 0, 'B'}) +
                                   frame("COMM", ByteVec{3, 'e', 'n', 'g'} + testing::text_bytes("iTunNORM") +
                                                     ByteVec{0, 'x'}) +
                                   frame("COMM", ByteVec{3, 'e', 'n', 'g', 0, 'c'}));
  const Value fields = sync_fields(tag, kSync);
  EXPECT_EQ(fields["title"], Value::array({"Song"}));
  EXPECT_EQ(fields["year"], Value::array({"1999"}));
  EXPECT_EQ(fields["artist"], Value::array({"A", "B"}));
  EXPECT_EQ(fields["track"], Value::array());
  EXPECT_EQ(fields["comment"], Value::array({"c"}));

  Value edited = kSync;
  edited["title"] = "New Song";
  EXPECT_EQ(sync_fields(tag, edited)["title"], Value::array({"New Song"}));

  Value created = kSync;
  created["title"] = "A";
  created["artist"] = "B";
  const Value from_nothing = sync_fields({}, created);
  EXPECT_EQ(from_nothing["title"], Value::array({"A"}));
  EXPECT_EQ(from_nothing["artist"], Value::array({"B"}));
}

TEST(SecondaryReview, PlanOutcomes) {
  const ByteVec two_comments = testing::tag(frame("COMM", ByteVec{3, 'e', 'n', 'g', 0, 'c'}) +
                                            frame("COMM", ByteVec{3, 'f', 'r', 'a', 0, 'd'}));
  auto pending = review_secondary(two_comments, {}, kSync);
  ASSERT_TRUE(pending.ok()) << pending.error();
  EXPECT_EQ(pending->report["issues"][0]["field"], "comment");
  Value first = kSync;
  first["__id3v1"]["resolutions"] = {{"comment", {"first"}}};
  auto settled = review_secondary(two_comments, {}, first);
  ASSERT_TRUE(settled.ok());
  EXPECT_EQ(settled->report["ready"], true);
  EXPECT_EQ(settled->bytes.size(), 128u);

  ByteVec trailer(128, 0);
  std::copy_n("TAG", 3, trailer.begin());
  auto removed = review_secondary({}, trailer, {{"__id3v1", {{"action", "remove"}}}});
  ASSERT_TRUE(removed.ok());
  EXPECT_EQ(removed->report["removedBytes"], 128);
  EXPECT_TRUE(removed->bytes.empty());
}

}  // namespace
}  // namespace kolo::id3v1
