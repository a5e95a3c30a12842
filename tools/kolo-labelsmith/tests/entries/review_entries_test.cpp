#include "entry/review_entries.h"

#include "automation/structured.h"
#include "id3/id3_tag.h"
#include "support/unreadable_page.h"
#include "support/v22_builder.h"

#include <gtest/gtest.h>

#include <string>

namespace kolo::entry {
namespace {

using json::Value;
using testing::ByteVec;
using testing::operator+;
using testing::text_bytes;

struct Reply {
  int calls = 0;
  Value report;
  ByteVec payload;
};

void collect(const uint8_t* report, uint64_t report_length, const uint8_t* payload, uint64_t payload_length,
             void* context) {
  auto* reply = static_cast<Reply*>(context);
  ++reply->calls;
  reply->report = Value::parse(std::string(reinterpret_cast<const char*>(report), report_length));
  if (payload_length > 0) reply->payload.assign(payload, payload + payload_length);
}

const uint8_t* text_ptr(const std::string& text) { return reinterpret_cast<const uint8_t*>(text.data()); }

std::string error_of(const Reply& reply) {
  EXPECT_EQ(reply.calls, 1);
  EXPECT_TRUE(reply.payload.empty());
  return reply.report.value("error", std::string("no error"));
}

TEST(TagSizeProbes, HeaderRules) {
  const ByteVec v4{'I', 'D', '3', 4, 0, 0, 0, 0, 2, 1};
  const ByteVec v2{'I', 'D', '3', 2, 0, 0, 0, 0, 2, 1};
  const ByteVec footer{'I', 'D', '3', 4, 0, 0x10, 0, 0, 0, 100};
  const ByteVec flagged{'I', 'D', '3', 4, 0, 0x80, 0, 0, 0, 1};
  EXPECT_EQ(kolo_id3_tag_size(v4.data(), v4.size()), 267);
  EXPECT_EQ(kolo_id3_tag_size(v2.data(), v2.size()), -1);
  EXPECT_EQ(kolo_legacy_tag_size(v2.data(), v2.size()), 267);
  EXPECT_EQ(kolo_legacy_tag_size(footer.data(), footer.size()), 120);
  EXPECT_EQ(kolo_id3_tag_size(flagged.data(), flagged.size()), -1);
  const ByteVec eleven = v4 + ByteVec{0};
  const ByteVec short_header{'I', 'D', '3', 4, 0, 0, 0, 0};
  for (auto probe : {&kolo_id3_tag_size, &kolo_legacy_tag_size}) {
    EXPECT_EQ(probe(eleven.data(), eleven.size()), -1);
    EXPECT_EQ(probe(text_ptr("ID"), 2), 0);
    EXPECT_EQ(probe(short_header.data(), short_header.size()), -1);
    EXPECT_EQ(probe(nullptr, 0), -1);
  }
}

TEST(RequestEntries, NullCallbackReadsNothing) {
  const testing::UnreadablePage page;
  ASSERT_TRUE(page.mapped());
  const uint8_t* in = page.data();
  const uint64_t n = page.size();
  testing::expect_null_callback_reads_nothing([&](TagResultCallback cb) { kolo_filename_request(in, n, cb, nullptr); });
  testing::expect_null_callback_reads_nothing([&](TagResultCallback cb) { kolo_legacy_review(in, n, in, n, cb, nullptr); });
  testing::expect_null_callback_reads_nothing([&](TagResultCallback cb) { kolo_id3v1_plan(in, 128, in, n, cb, nullptr); });
}

TEST(FilenameEntry, RequestsAndBuffers) {
  Reply refused;
  kolo_filename_request(nullptr, 0, &collect, &refused);
  EXPECT_EQ(error_of(refused), "Invalid filename request buffer");
  const std::string big(524289, ' ');
  Reply too_big;
  kolo_filename_request(text_ptr(big), big.size(), &collect, &too_big);
  EXPECT_EQ(error_of(too_big), "Invalid filename request buffer");
  Reply broken;
  kolo_filename_request(text_ptr("{"), 1, &collect, &broken);
  EXPECT_NE(error_of(broken).find("at line 1"), std::string::npos);

  const std::string json = R"({"template":"%a - %t","fields":{"artist":"A","title":"T"},"extension":"mp3"})";
  Reply named;
  kolo_filename_request(text_ptr(json), json.size(), &collect, &named);
  ASSERT_EQ(named.report["ok"], true) << named.report.dump();
  Reply from_gcf;
  auto gcf = automation::write_structured(Value::parse(json), automation::StructuredFormat::Gcf);
  kolo_filename_request(text_ptr(*gcf.value), gcf.value->size(), &collect, &from_gcf);
  EXPECT_EQ(from_gcf.report, named.report);
  Reply bad_template;
  const std::string empty = R"({"template":"","fields":{},"extension":"mp3"})";
  kolo_filename_request(text_ptr(empty), empty.size(), &collect, &bad_template);
  EXPECT_EQ(bad_template.report["ok"], false);
}

TEST(Id3v1Entry, ReviewPlanAndRefusals) {
  Reply absent;
  kolo_id3v1_plan(nullptr, 0, nullptr, 0, &collect, &absent);
  EXPECT_EQ(absent.report["present"], false);
  EXPECT_TRUE(absent.payload.empty());

  ByteVec trailer(129, 0);
  Reply refusals[4];
  kolo_id3v1_plan(trailer.data(), 129, nullptr, 0, &collect, &refusals[0]);
  kolo_id3v1_plan(nullptr, 1, nullptr, 0, &collect, &refusals[1]);
  kolo_id3v1_plan(trailer.data(), 0, nullptr, 1, &collect, &refusals[2]);
  kolo_id3v1_plan(trailer.data(), 0, trailer.data(), 524289, &collect, &refusals[3]);
  for (const auto& r : refusals) EXPECT_EQ(error_of(r), "Invalid ID3v1 buffer");

  Reply array;
  kolo_id3v1_plan(nullptr, 0, text_ptr("[]"), 2, &collect, &array);
  EXPECT_EQ(error_of(array), "ID3v1 plan must be an object");

  trailer.resize(128);
  std::copy_n("TAG", 3, trailer.begin());
  Reply kept;
  kolo_id3v1_plan(trailer.data(), 128, text_ptr("{}"), 2, &collect, &kept);
  EXPECT_EQ(kept.report["action"], "preserve");
  EXPECT_EQ(kept.payload, trailer);
  Reply bad_plan;
  const std::string unknown = R"({"what":1})";
  kolo_id3v1_plan(trailer.data(), 128, text_ptr(unknown), unknown.size(), &collect, &bad_plan);
  EXPECT_EQ(error_of(bad_plan), "Unknown ID3v1 request key: what");
}

TEST(LegacyEntry, ReviewPlanAndRefusals) {
  const ByteVec tag = testing::v22_tag(testing::v22_frame("TT2", ByteVec{0} + text_bytes("Song")));
  Reply review;
  kolo_legacy_review(tag.data(), tag.size(), nullptr, 0, &collect, &review);
  EXPECT_EQ(review.report["sourceVersion"], 2);
  EXPECT_TRUE(review.payload.empty());

  Reply refusals[3];
  kolo_legacy_review(nullptr, 0, nullptr, 0, &collect, &refusals[0]);
  kolo_legacy_review(tag.data(), 16777237, nullptr, 0, &collect, &refusals[1]);
  kolo_legacy_review(tag.data(), tag.size(), nullptr, 1, &collect, &refusals[2]);
  for (const auto& r : refusals) EXPECT_EQ(error_of(r), "Invalid legacy review span");

  Reply array;
  kolo_legacy_review(tag.data(), tag.size(), text_ptr("[1]"), 3, &collect, &array);
  EXPECT_EQ(error_of(array), "Legacy plan must be an object");

  const std::string plan = R"({"version":4,"normalize":true,"archiveSource":false})";
  Reply converted;
  kolo_legacy_review(tag.data(), tag.size(), text_ptr(plan), plan.size(), &collect, &converted);
  EXPECT_EQ(converted.report["ready"], true);
  auto reread = lib::parse_id3_tag(converted.payload);
  ASSERT_TRUE(reread.ok()) << reread.error();
  EXPECT_EQ(*reread->field("title"), "Song");

  Reply not_legacy;
  kolo_legacy_review(text_ptr("TAG"), 3, nullptr, 0, &collect, &not_legacy);
  EXPECT_EQ(error_of(not_legacy), "Legacy review requires a leading ID3 tag");
}

}  // namespace
}  // namespace kolo::entry

namespace kolo::entry {
namespace {

TEST(SecondaryEntry, SpansPlansAndAnswers) {
  const std::string plan = R"({"__id3v1":{"action":"remove"}})";
  Reply refusals[5];
  kolo_secondary_tag_review(text_ptr(""), 0, nullptr, 0, nullptr, 0, &collect, &refusals[0]);
  kolo_secondary_tag_review(nullptr, 0, nullptr, 0, text_ptr(plan), plan.size(), &collect, &refusals[1]);
  kolo_secondary_tag_review(text_ptr(""), 0, nullptr, 1, text_ptr(plan), plan.size(), &collect, &refusals[2]);
  ByteVec trailer(129, 0);
  kolo_secondary_tag_review(text_ptr(""), 0, trailer.data(), 129, text_ptr(plan), plan.size(), &collect,
                            &refusals[3]);
  ByteVec tag(16777227, 0);
  kolo_secondary_tag_review(tag.data(), tag.size(), nullptr, 0, text_ptr(plan), plan.size(), &collect, &refusals[4]);
  for (const auto& r : refusals) EXPECT_EQ(error_of(r), "Invalid secondary-tag span");
  kolo_secondary_tag_review(nullptr, 0, nullptr, 0, nullptr, 0, nullptr, nullptr);

  Reply array;
  kolo_secondary_tag_review(text_ptr(""), 0, nullptr, 0, text_ptr(" [1]"), 4, &collect, &array);
  EXPECT_EQ(error_of(array), "type error: expected an object at line 1 column 2");
  Reply missing;
  kolo_secondary_tag_review(text_ptr(""), 0, nullptr, 0, text_ptr("{}"), 2, &collect, &missing);
  EXPECT_EQ(error_of(missing), "Secondary-tag plan required");

  trailer.resize(128);
  std::copy_n("TAG", 3, trailer.begin());
  const std::string sync = R"({"title":"A","__id3v1":{"action":"sync","version":"1.0"}})";
  Reply synced;
  kolo_secondary_tag_review(text_ptr(""), 0, trailer.data(), 128, text_ptr(sync), sync.size(), &collect, &synced);
  EXPECT_EQ(synced.report["ready"], true);
  EXPECT_EQ(synced.report["removedBytes"], 128);
  ASSERT_EQ(synced.payload.size(), 128u);
  EXPECT_EQ(synced.payload[3], 'A');
}

}  // namespace
}  // namespace kolo::entry
