#include "lrc/lrc_request.h"

#include "automation/structured.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Reply {
  int calls = 0;
  std::string text;
};

void collect(const uint8_t* report, uint64_t length, const uint8_t* tag, uint64_t tag_length, void* context) {
  auto* reply = static_cast<Reply*>(context);
  ++reply->calls;
  reply->text.assign(reinterpret_cast<const char*>(report), length);
  EXPECT_EQ(tag, nullptr);
  EXPECT_EQ(tag_length, 0u);
}

std::string send(std::string_view request) {
  Reply reply;
  kolo_lrc_request(reinterpret_cast<const uint8_t*>(request.data()), request.size(), collect, &reply);
  EXPECT_EQ(reply.calls, 1);
  return reply.text;
}

std::string error(std::string_view message) { return R"({"ok":false,"error":")" + std::string(message) + "\"}"; }

TEST(LrcRequest, Replies) {
  struct Case { std::string request; std::string reply; };
  const Case cases[] = {
      {R"({"text":"[00:01.00]Hi","action":"parse"})",
       R"({"ok":true,"cues":[{"time":1000,"text":"Hi"}],"metadata":[],"offsetMs":null,"offsetApplied":false,"reordered":false})"},
      {R"({"action":"format","cues":[{"time":61000,"text":"World"}],"metadata":[{"key":"ar","value":"A"}]})",
       R"({"ok":true,"text":"[ar:A]\n[01:01.000]World\n"})"},
      {"", error("[json.exception.parse_error.101] parse error at line 1, column 1: attempting to parse an empty input; check that your input string or stream contains the expected JSON")},
      {"[1]", error("LRC request must be an object")},
      {R"("parse")", error("LRC request must be an object")},
      {R"({"action":"Parse","text":"x"})", error("Use only action/text for parse, or action/cues/metadata for format")},
      {R"({"action":"parse","text":"x","extra":1})", error("Use only action/text for parse, or action/cues/metadata for format")},
      {R"({"action":"merge","text":"x"})", error("Use only action/text for parse, or action/cues/metadata for format")},
      {R"({"action":"parse","cues":[]})", error("LRC text must be a string")},
      {R"({"action":"parse","text":""})", error("LRC needs 1\u20134096 timed lines")},
      {R"({"action":"format","cues":[{"time":1,"text":"a"}],"text":"x"})", error("LRC metadata must be an array")},
  };
  for (const auto& c : cases) {
    const auto reply = send(c.request);
    if (c.request.empty()) {
      EXPECT_TRUE(reply.starts_with(R"({"ok":false,"error":")")) << reply;
    } else {
      EXPECT_EQ(reply, c.reply) << c.request;
    }
  }
}

TEST(LrcRequest, SpanRules) {
  Reply reply;
  kolo_lrc_request(nullptr, 0, collect, &reply);
  EXPECT_EQ(reply.text, error("Invalid LRC request span"));
  const std::string big(2097153, ' ');
  EXPECT_EQ(send(big), error("Invalid LRC request span"));
  std::string padded = R"({"action":"parse","text":"[00:01]x"})";
  padded += std::string(2097152 - padded.size(), ' ');
  EXPECT_TRUE(send(padded).starts_with(R"({"ok":true)"));
  kolo_lrc_request(reinterpret_cast<const uint8_t*>("{}"), 2, nullptr, &reply);  // nothing happens
}

TEST(LrcRequest, GcfRequestGivesTheSameJsonReply) {
  const std::string json = R"({"action":"format","cues":[{"time":0,"text":"x"}],"metadata":[]})";
  auto value = kolo::json::read_document(json);
  auto gcf = kolo::automation::write_structured(*value.value, kolo::automation::StructuredFormat::Gcf);
  ASSERT_TRUE(gcf) << gcf.error;
  EXPECT_EQ(send(*gcf.value), send(json));
}

}  // namespace
