#include "chapters/chapter_entries.h"

#include "automation/structured.h"
#include "json/json.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kolo::json::Value;

struct Reply {
  int calls = 0;
  std::string text;
  const uint8_t* tag = reinterpret_cast<const uint8_t*>(1);
  uint64_t tag_length = 1;
};

void capture(const uint8_t* report, uint64_t length, const uint8_t* tag, uint64_t tag_length, void* context) {
  auto* reply = static_cast<Reply*>(context);
  ++reply->calls;
  reply->text.assign(reinterpret_cast<const char*>(report), length);
  reply->tag = tag;
  reply->tag_length = tag_length;
}

template <class Entry>
std::string call(Entry entry, const std::string& request) {
  Reply reply;
  entry(reinterpret_cast<const uint8_t*>(request.data()), request.size(), capture, &reply);
  EXPECT_EQ(reply.calls, 1);
  EXPECT_EQ(reply.tag, nullptr);
  EXPECT_EQ(reply.tag_length, 0u);
  return reply.text;
}

std::string error_reply(const std::string& message) { return kolo::json::dump_compact(Value{{"ok", false}, {"error", message}}); }

const char* kChapter =
    R"({"sourceIndex":0,"readOnly":false,"elementId":"a","kind":"chapter","startTime":0,"endTime":5,)"
    R"("startOffset":null,"endOffset":null,"title":"","titlePresent":false,"extraFrames":""})";

std::string validation(const std::string& version, const std::string& source, const std::string& writable,
                       const std::string& records) {
  return R"({"version":)" + version + R"(,"source":)" + source + R"(,"writable":)" + writable + R"(,"records":)" +
         records + "}";
}

TEST(ChapterValidateEntry, NullCallbackAndSpans) {
  kolo_chapter_validate(nullptr, 5, nullptr, nullptr);
  kolo_chapter_repair_review(nullptr, 5, nullptr, nullptr);
  Reply reply;
  kolo_chapter_validate(nullptr, 0, capture, &reply);
  EXPECT_EQ(reply.text, error_reply("Invalid chapter validation span"));
  const std::string any = "{}";
  kolo_chapter_validate(reinterpret_cast<const uint8_t*>(any.data()), 50331649, capture, &reply);
  EXPECT_EQ(reply.text, error_reply("Invalid chapter validation span"));
  kolo_chapter_repair_review(nullptr, 0, capture, &reply);
  EXPECT_EQ(reply.text, error_reply("Invalid chapter repair span"));
  EXPECT_EQ(reply.calls, 3);
}

TEST(ChapterValidateEntry, Replies) {
  const std::string source = std::string("[") + kChapter + "]";
  const std::string added = std::string("[") + kChapter +
                            R"(,{"kind":"chapter","elementId":"b","startTime":0,"endTime":1,"startOffset":7,)"
                            R"("endOffset":null,"title":"","titlePresent":false,"extraFrames":""}])";
  struct Case { std::string request; std::string reply; };
  const Case cases[] = {
      {validation("4", source, "false", source), R"({"ok":true})"},
      {validation("3", source, "true", "[]"), R"({"ok":true})"},
      {"[]", error_reply("Chapter validation needs an object")},
      {R"({"version":4,"source":[],"writable":true,"records":[],"x":1})",
       error_reply("Use version/source/writable/records for chapter validation")},
      {R"({"version":4,"source":[],"writable":true,"other":[]})", error_reply("__chapters must be an array")},
      {validation("2", "[]", "true", "[]"), error_reply("Chapter version must be 3 or 4")},
      {validation("\"4\"", "[]", "true", "[]"), error_reply("Chapter version must be 3 or 4")},
      {validation("4.0", "[]", "true", "[]"), error_reply("Chapter version must be 3 or 4")},
      {validation("4", "{}", "true", "[]"), error_reply("Invalid inspected chapter source")},
      {validation("4", R"([{"sourceIndex":65536,"readOnly":false}])", "true", "[]"),
       error_reply("Invalid inspected chapter ordinal")},
      {validation("4", R"([5])", "true", "[]"), error_reply("Invalid inspected chapter ordinal")},
      {validation("4", R"([{"sourceIndex":1,"readOnly":false},{"sourceIndex":1,"readOnly":false}])", "true", "[]"),
       error_reply("Invalid inspected chapter source")},
      {validation("4", R"([{"sourceIndex":1}])", "true", "[]"), error_reply("Invalid inspected chapter source")},
      {validation("4", "[]", "1", "[]"), error_reply("Chapter writable must be boolean")},
      {validation("4", source, "false", "[]"), error_reply("Chapter graph is protected or exceeds 512 records")},
      {validation("4", source, "true", added),
       error_reply("Keep chapter byte offsets or explicitly clear them to use timestamps")},
  };
  for (const auto& c : cases) EXPECT_EQ(call(kolo_chapter_validate, c.request), c.reply) << c.request;
  const Value broken = Value::parse(call(kolo_chapter_validate, "{"));
  EXPECT_EQ(broken["ok"], false);
  EXPECT_NE(broken["error"], "");
}

TEST(ChapterValidateEntry, GcfRequest) {
  const std::string source = std::string("[") + kChapter + "]";
  const Value request = Value::parse(validation("4", source, "false", source));
  const auto gcf = kolo::automation::write_structured(request, kolo::automation::StructuredFormat::Gcf);
  ASSERT_TRUE(gcf) << gcf.error;
  EXPECT_EQ(call(kolo_chapter_validate, *gcf.value), R"({"ok":true})");
  EXPECT_EQ(call(kolo_chapter_validate, "GCF profile=generic delta=1\n"),
            error_reply("Expected a complete generic GCF snapshot"));
}

TEST(ChapterRepairReviewEntry, Replies) {
  const std::string source = std::string("[") + kChapter + "]";
  struct Case { std::string request; std::string reply; };
  const Case cases[] = {
      {R"({"source":[],"remove":[],"rebuildContents":false})",
       R"({"records":[],"removed":[],"rebuildContents":false,"ok":true})"},
      {"3", error_reply("Chapter repair review must be an object")},
      {R"({"source":[],"remove":[],"rebuildContents":false,"x":0})",
       error_reply("Use source/remove/rebuildContents for repair review")},
      {R"({"source":{},"remove":[],"rebuildContents":false})",
       error_reply("Complete inspected source records are required")},
      {R"({"source":[],"remove":[],"rebuildContents":1})", error_reply("Rebuild choice must be boolean")},
      {R"({"source":[],"removals":[],"rebuildContents":true})",
       error_reply("Repair removals must be an array of at most 512 source ordinals")},
      {R"({"source":)" + source + R"(,"remove":[0],"rebuildContents":true})",
       std::string(R"({"records":[],"removed":[{"sourceIndex":0,"record":)") + kChapter +
           R"(,"cause":"Explicit removal"}],"rebuildContents":true,"ok":true})"},
  };
  for (const auto& c : cases) EXPECT_EQ(call(kolo_chapter_repair_review, c.request), c.reply) << c.request;
}

}  // namespace
