#include "compat/compat_entry.h"

#include "id3/id3_tag.h"
#include "support/id3_builder.h"

#include <gtest/gtest.h>

namespace kolo::compat {
namespace {

using json::Value;
using testing::ByteVec;
using testing::frame;
using testing::operator+;
using testing::text_payload;

struct Reply {
  int calls = 0;
  Value report;
  ByteVec tag;
};

void collect(const uint8_t* report, uint64_t report_length, const uint8_t* tag, uint64_t tag_length, void* host) {
  auto* reply = static_cast<Reply*>(host);
  ++reply->calls;
  reply->report = Value::parse(std::string(reinterpret_cast<const char*>(report), report_length));
  if (tag_length > 0) reply->tag.assign(tag, tag + tag_length);
}

Reply call(const ByteVec& tag, const std::string& request) {
  Reply reply;
  kolo_compatibility_review(tag.data(), tag.size(), reinterpret_cast<const uint8_t*>(request.data()), request.size(),
                            &collect, &reply);
  EXPECT_EQ(reply.calls, 1);
  return reply;
}

const ByteVec kTag = testing::tag(frame("TIT2", ByteVec{1, 0xFF, 0xFE, 'a', 0}, 3), 3);

TEST(CompatibilityEntry, Refusals) {
  kolo_compatibility_review(nullptr, 1, nullptr, 1, nullptr, nullptr);
  struct Case {
    std::string request;
    const char* message;
  };
  const Case cases[] = {
      {R"({"fields":{}})", "Compatibility plan required"},
      {R"([1])", "Compatibility plan required"},
      {R"({"__id3":4})", "Compatibility plan must be an object"},
      {R"({"__id3":{"version":5}})", "Choose ID3v2.3 or ID3v2.4"},
  };
  for (const auto& c : cases) {
    const Reply reply = call(kTag, c.request);
    EXPECT_EQ(json::dump_compact(reply.report), json::dump_compact({{"ok", false}, {"error", c.message}}));
    EXPECT_TRUE(reply.tag.empty());
  }
  ByteVec largest = kTag;
  largest.resize(16777226, 0);
  EXPECT_EQ(call(largest, "{}").report["error"], "Compatibility plan required");
  largest.push_back(0);
  EXPECT_EQ(call(largest, "{}").report["error"], "Invalid compatibility span");
  Reply null_request;
  kolo_compatibility_review(kTag.data(), kTag.size(), nullptr, 0, &collect, &null_request);
  EXPECT_EQ(null_request.report["error"], "Invalid compatibility span");
  const ByteVec broken = testing::tag(frame("TIT2", ByteVec{3, 0xFF}));
  EXPECT_EQ(call(broken, R"({"__id3":{"version":4}})").report["error"], "Invalid UTF-8 ID3 text");
}

TEST(CompatibilityEntry, EditsThenConverts) {
  const Reply ready = call(kTag, R"({"__id3":{"version":4}})");
  EXPECT_EQ(ready.report["ok"], true);
  EXPECT_EQ(ready.report["ready"], true);
  EXPECT_EQ(ready.tag, testing::tag(frame("TIT2", text_payload("a"))));

  const Reply edited = call(kTag, R"({"title":"New","__id3":{"version":4}})");
  EXPECT_EQ(edited.report["target"]["fields"]["title"], "New");
  EXPECT_EQ(*lib::parse_id3_tag(edited.tag)->field("title"), "New");

  const ByteVec sized = testing::tag(frame("TSIZ", ByteVec{0, '1'}, 3), 3);
  const Reply pending = call(sized, R"({"__id3":{"version":4}})");
  EXPECT_EQ(pending.report["ready"], false);
  EXPECT_TRUE(pending.tag.empty());
}

}  // namespace
}  // namespace kolo::compat
