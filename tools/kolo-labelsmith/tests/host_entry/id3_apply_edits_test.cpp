#include "host/id3_apply_edits.h"

#include "support/id3_builder.h"
#include "support/tag_reply.h"
#include "support/unreadable_page.h"

#include <gtest/gtest.h>

namespace kolo::testing {
namespace {

using json::Value;

TagReply call(const uint8_t* tag_bytes, uint64_t tag_length, const uint8_t* edits, uint64_t edits_length) {
  TagReply reply;
  kolo_id3_apply_edits(tag_bytes, tag_length, edits, edits_length, capture_reply, &reply);
  EXPECT_EQ(reply.calls, 1);
  EXPECT_EQ(reply.tag.empty(), reply.tag_null);
  return reply;
}

TagReply call(const ByteVec& tag_bytes, const std::string& edits) {
  return call(tag_bytes.data(), tag_bytes.size(), reinterpret_cast<const uint8_t*>(edits.data()), edits.size());
}

TagReply read_only(const ByteVec& tag_bytes) { return call(tag_bytes.data(), tag_bytes.size(), nullptr, 0); }

ByteVec v3_text(std::string_view id, std::string_view text) {
  ByteVec payload{1, 0xFF, 0xFE};
  for (char c : text) payload = payload + ByteVec{static_cast<uint8_t>(c), 0};
  return frame(id, payload, 3);
}

ByteVec comm(std::string_view description, std::string_view text) {
  return frame("COMM", ByteVec{3, 'e', 'n', 'g'} + text_bytes(description) + ByteVec{0} + text_bytes(text));
}

const ByteVec kProvider = frame("TXXX", ByteVec{3} + text_bytes("KARAOKE_PROVIDER") + ByteVec{0} + text_bytes("sc"));

TEST(Id3ApplyEdits, NullCallbackReadsNothing) {
  const testing::UnreadablePage page;
  ASSERT_TRUE(page.mapped());
  testing::expect_null_callback_reads_nothing([&](TagResultCallback cb) {
    kolo_id3_apply_edits(page.data(), page.size(), page.data(), page.size(), cb, nullptr);
  });
}

TEST(Id3ApplyEdits, ReportOfATag) {
  const ByteVec source = tag(frame("TPE1", text_payload(" Ann ")) + frame("TIT2", text_payload("One")) + kProvider +
                                 frame("TIT2", text_payload("Two")),
                             4, 20);
  const TagReply reply = read_only(source);
  EXPECT_EQ(reply.report,
            R"({"ok":true,"loaded":true,"audioOffset":)" + std::to_string(source.size()) +
                R"(,"fields":{"artist":"Ann","title":"Two"},"karaokeProvider":"SC","karaokeProviderPresent":true})");
  EXPECT_TRUE(reply.tag.empty());
}

TEST(Id3ApplyEdits, NoTag) {
  const ByteVec mp3 = {0xFF, 0xFB, 0x90, 0x64, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(read_only(mp3).report,
            R"({"ok":true,"loaded":false,"audioOffset":0,"fields":{},"karaokeProvider":"","karaokeProviderPresent":false})");
  EXPECT_EQ(call(mp3, R"({"title":"x"})").tag, tag(frame("TIT2", text_payload("x"))));
}

TEST(Id3ApplyEdits, SaveRebuildsNamedFieldsOnly) {
  const ByteVec priv = frame("PRIV", {'o', 0, 9}, 4, 0, 0x40);
  const ByteVec source = tag(frame("TIT2", text_payload("Old")) + priv + comm("", "c") + comm("note", "n") +
                                 frame("TIT2", text_payload("Older")),
                             4, 30);
  const TagReply reply = call(source + ByteVec{0xFF, 0xFB, 0x90}, R"({"title":"New","comment":"fresh"})");
  EXPECT_EQ(reply.json()["fields"]["title"], "Older");  // the tag as read
  EXPECT_EQ(reply.tag, tag(priv + comm("note", "n") + frame("TIT2", text_payload("New")) +
                           frame("COMM", {3, 'e', 'n', 'g', 0, 'f', 'r', 'e', 's', 'h'})));
  EXPECT_EQ(call(source, "{}").tag, tag(frame("TIT2", text_payload("Old")) + priv + comm("", "c") + comm("note", "n") +
                                        frame("TIT2", text_payload("Older"))));
  EXPECT_EQ(call(source, R"({"title":"   "})").tag, tag(priv + comm("", "c") + comm("note", "n")));
}

TEST(Id3ApplyEdits, YearAndCommentByVersion) {
  const ByteVec v3 = tag(v3_text("TYER", "1999") + v3_text("TDRC", "1998"), 3);
  EXPECT_EQ(call(v3, R"({"year":"2001"})").tag, tag(v3_text("TYER", "2001"), 3));
  EXPECT_EQ(call(v3, R"({"comment":"hi"})").tag,
            tag(v3_text("TYER", "1999") + v3_text("TDRC", "1998") +
                    frame("COMM", {1, 'e', 'n', 'g', 0xFF, 0xFE, 0, 0, 0xFF, 0xFE, 'h', 0, 'i', 0}, 3),
                3));
  const ByteVec v4 = tag(frame("TYER", text_payload("1999")) + frame("TDRC", text_payload("1998")));
  EXPECT_EQ(call(v4, R"({"year":"2001"})").tag, tag(frame("TDRC", text_payload("2001"))));
}

TEST(Id3ApplyEdits, Refusals) {
  const ByteVec t = tag(frame("TIT2", text_payload("x")));
  const std::string too_long = json::dump_compact(Value{{"title", std::string(65537, 'a')}});
  const std::pair<std::string, std::string> cases[] = {
      {R"({"rating":"5"})", "Unknown metadata field: rating"},
      {R"({"albumArtist":"5"})", "Unknown metadata field: albumArtist"},
      {R"({"title":5})", "Metadata fields must be strings"},
      {R"({"title":"a\u0000"})", "Metadata field exceeds bounds or contains NUL"},
      {too_long, "Metadata field exceeds bounds or contains NUL"},
      {"[]", "Metadata edits must be an object"},
      {"GCF profile=delta\n", "Expected a complete generic GCF snapshot"},
  };
  for (const auto& [edits, message] : cases) {
    const TagReply reply = call(t, edits);
    EXPECT_EQ(reply.report, json::dump_compact(Value{{"ok", false}, {"error", message}})) << edits.substr(0, 60);
    EXPECT_TRUE(reply.tag.empty());
  }
  EXPECT_TRUE(call(t, json::dump_compact(Value{{"title", std::string(65536, 'a')}})).error().empty());
  const uint8_t byte = '{';
  const TagReply empty_edits = call(t.data(), t.size(), &byte, 0);
  EXPECT_EQ(empty_edits.json()["ok"], false);
  EXPECT_NE(empty_edits.error(), "");
}

TEST(Id3ApplyEdits, FlaggedFrames) {
  const ByteVec flagged_title = tag(frame("TIT2", text_payload("x"), 4, 0, 1));
  EXPECT_EQ(read_only(flagged_title).error(), "Flagged editable ID3 frames are unsupported; original file was preserved");
}

TEST(Id3ApplyEdits, InputBuffers) {
  const ByteVec t = tag(frame("TIT2", text_payload("x")));
  const std::string message = "Invalid Labelsmith input buffer";
  const std::string edits = "{}";
  const auto* e = reinterpret_cast<const uint8_t*>(edits.data());
  EXPECT_EQ(call(nullptr, 0, nullptr, 0).error(), message);
  EXPECT_EQ(call(t.data(), 16777227, nullptr, 0).error(), message);
  EXPECT_EQ(call(t.data(), t.size(), nullptr, 1).error(), message);
  EXPECT_EQ(call(t.data(), t.size(), e, 524289).error(), message);
  std::string padded = R"({"title":"y"})";
  padded.resize(524288, ' ');
  EXPECT_EQ(call(t, padded).tag, tag(frame("TIT2", text_payload("y"))));
  padded.push_back(' ');
  EXPECT_EQ(call(t, padded).error(), message);
}

TEST(Id3ApplyEdits, RebuiltTagLimit) {
  const ByteVec big = tag(frame("PRIV", ByteVec(16777216 - 10 - 20, 0x55)));
  EXPECT_TRUE(call(big, R"({"title":"x"})").error().empty());
  EXPECT_EQ(call(big, R"({"title":"xxxxxxxxxxx"})").error(), "Rewritten tag exceeds the 16 MiB limit");
}

}  // namespace
}  // namespace kolo::testing
