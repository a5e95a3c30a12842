#include "local_control_wire/local_control_wire.h"

#include <gtest/gtest.h>

namespace kolo::local_control {
namespace {

constexpr uint64_t kLimit = 65536;

MessageRead read(const std::string& bytes) {
  return readMessage({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, kLimit);
}

TEST(LocalControlRead, ClassifiesFramesAndLines) {
  struct Case {
    std::string bytes;
    ReadState state;
    std::string_view refusal;
    bool framed;
    std::string_view body;
  };
  const std::string bad = "Invalid structured frame length";
  const std::vector<Case> cases{
      {"", ReadState::Incomplete, {}, false, {}},
      {R"({"command":"state"})", ReadState::Incomplete, {}, false, {}},
      {" \t{\"a\":1} \r\nsecond line\n", ReadState::Complete, {}, false, "{\"a\":1}"},
      {"\n", ReadState::Complete, {}, false, ""},
      {"KOLO-DAT\n", ReadState::Complete, {}, false, "KOLO-DAT"},
      {"KOLO-DATA 0\n", ReadState::Refused, bad, true, {}},
      {"KOLO-DATA \n", ReadState::Refused, bad, true, {}},
      {"KOLO-DATA 12345678901\n", ReadState::Refused, bad, true, {}},
      {"KOLO-DATA 1a\nx", ReadState::Refused, bad, true, {}},
      {"KOLO-DATA 007\n{\"a\":", ReadState::Incomplete, {}, false, {}},
      {"KOLO-DATA 007\n{\"a\":1}", ReadState::Complete, {}, true, "{\"a\":1}"},
      {"KOLO-DATA 007\n{\"a\":1}\n", ReadState::Refused, "One command per connection is required", true, {}},
      // 16 header bytes: 65520 body bytes fill the limit exactly.
      {"KOLO-DATA 65520\n", ReadState::Incomplete, {}, false, {}},
      {"KOLO-DATA 65520\n" + std::string(65520, 'x'), ReadState::Complete, {}, true, {}},
      {"KOLO-DATA 65521\n", ReadState::Refused, bad, true, {}},
      {std::string(65537, ' '), ReadState::Refused, "Command too large", false, {}},
  };
  for (const Case& c : cases) {
    const MessageRead r = read(c.bytes);
    SCOPED_TRACE(c.bytes.substr(0, 40));
    EXPECT_EQ(r.state, c.state);
    EXPECT_EQ(r.refusal, c.refusal);
    if (r.state == ReadState::Complete) {
      EXPECT_EQ(r.framed, c.framed);
      if (c.bytes.size() < 100) {
        EXPECT_EQ(r.body, c.body);
      }
    }
  }
}

TEST(LocalControlBody, GcfIsConvertedAndJsonPassesThrough) {
  EXPECT_EQ(commandJsonText(R"({"command":"state"})", kLimit), R"({"command":"state"})");
  EXPECT_EQ(commandJsonText("not json", kLimit), "not json") << "refused later as no object";
  EXPECT_FALSE(commandJsonText("  GCF this is not GCF", kLimit).has_value());

  const std::string gcf = replyPayload(R"({"command":"state","token":"t"})", ReplyFormat::Gcf);
  ASSERT_TRUE(gcf.starts_with("GCF")) << gcf;
  const auto back = commandJsonText(" \n" + gcf, kLimit);
  ASSERT_TRUE(back.has_value());
  EXPECT_NE(back->find(R"("command")"), std::string::npos) << *back;
  EXPECT_FALSE(commandJsonText(gcf, 4).has_value()) << "a conversion over the limit is no document";
}

TEST(LocalControlReply, FramesThePayloadInTheChosenFormat) {
  const std::string json = R"({"status":"ok","statusCode":200})";
  EXPECT_EQ(replyPayload(json, ReplyFormat::Json), json);
  EXPECT_TRUE(replyPayload(json, ReplyFormat::Gcf).starts_with("GCF"));
  const std::string chosen = replyPayload(json, ReplyFormat::Auto);
  EXPECT_LE(chosen.size(), json.size()) << "auto picks the shorter";
  EXPECT_EQ(replyPayload("{broken", ReplyFormat::Gcf),
            R"({"status":"error","message":"Cannot encode structured response","statusCode":500})");
  EXPECT_EQ(framedReply("{}"), "KOLO-DATA 2\n{}");
}

}  // namespace
}  // namespace kolo::local_control
