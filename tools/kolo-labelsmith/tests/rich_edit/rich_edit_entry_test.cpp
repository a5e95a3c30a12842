#include "rich/rich_edit_entry.h"

#include "automation/structured.h"
#include "base64/base64.h"
#include "support/chapter_builder.h"
#include "support/images.h"
#include "support/memory_host.h"
#include "support/tag_reply.h"
#include "support/unreadable_page.h"

#include <gtest/gtest.h>

namespace kolo::testing {
namespace {

using json::Value;

TagReply call(const uint8_t* tag_bytes, uint64_t tag_length, const uint8_t* request, uint64_t request_length) {
  TagReply reply;
  kolo_rich_metadata_edit(tag_bytes, tag_length, request, request_length, capture_reply, &reply);
  EXPECT_EQ(reply.calls, 1);
  EXPECT_EQ(reply.tag.empty(), reply.tag_null);
  return reply;
}

TagReply call(const ByteVec& tag_bytes, const std::string& request) {
  return call(tag_bytes.data(), tag_bytes.size(), reinterpret_cast<const uint8_t*>(request.data()), request.size());
}

TagReply inspect_only(const ByteVec& tag_bytes) { return call(tag_bytes.data(), tag_bytes.size(), nullptr, 0); }

ByteVec title_tag(std::string_view title) { return tag(frame("TIT2", text_payload(title))); }

TEST(RichMetadataEdit, NullCallbackReadsNothing) {
  const testing::UnreadablePage page;
  ASSERT_TRUE(page.mapped());
  testing::expect_null_callback_reads_nothing([&](TagResultCallback cb) {
    kolo_rich_metadata_edit(page.data(), page.size(), page.data(), page.size(), cb, nullptr);
  });
}

TEST(RichMetadataEdit, InvalidSpans) {
  const ByteVec t = title_tag("x");
  const std::string req = "{}";
  const auto* r = reinterpret_cast<const uint8_t*>(req.data());
  const std::string message = "Invalid rich metadata span";
  EXPECT_EQ(call(nullptr, 0, r, req.size()).error(), message);
  EXPECT_EQ(call(t.data(), 16777227, r, req.size()).error(), message);
  EXPECT_EQ(call(t.data(), t.size(), r, 33554433).error(), message);
  EXPECT_EQ(call(t.data(), t.size(), nullptr, 1).error(), message);
  EXPECT_EQ(call(t.data(), t.size(), r, uint64_t{1} << 63).error(), message);
  EXPECT_EQ(call(t.data(), uint64_t{1} << 63, nullptr, 0).error(), message);
}

TEST(RichMetadataEdit, InspectionOnly) {
  const uint8_t byte = 0;
  const TagReply empty = call(&byte, 0, nullptr, 0);
  const Value view = empty.json();
  EXPECT_EQ(view["ok"], true);
  EXPECT_EQ(view["audioOffset"], 0);
  EXPECT_EQ(view["fields"]["title"], "");
  EXPECT_TRUE(empty.tag.empty());
  const TagReply titled = inspect_only(title_tag("Song"));
  EXPECT_EQ(titled.json()["fields"]["title"], "Song");
  EXPECT_TRUE(titled.tag.empty());
}

TEST(RichMetadataEdit, RefusedRequests) {
  const ByteVec t = title_tag("x");
  for (const char* request : {"[]", "\"title\"", "5", "null", "true"}) {
    EXPECT_EQ(call(t, request).error(), "Edits must be an object") << request;
  }
  const uint8_t byte = '{';
  const TagReply empty_request = call(t.data(), t.size(), &byte, 0);
  EXPECT_EQ(empty_request.json()["ok"], false);
  EXPECT_NE(empty_request.error(), "");
  EXPECT_EQ(call(t, "GCF profile=delta\n").error(), "Expected a complete generic GCF snapshot");
  EXPECT_EQ(call(t, R"({"Title":"x"})").error(), "Unknown metadata field: Title");
  ByteVec flagged = t;
  flagged[5] = 0x40;
  EXPECT_EQ(call(flagged, "{}").error(), "ID3 header flags are unsupported; original file was preserved");
  EXPECT_EQ(call(flagged, "not even JSON").error(), "ID3 header flags are unsupported; original file was preserved");
}

TEST(RichMetadataEdit, ViewDescribesTheTagBeforeTheEdit) {
  const TagReply reply = call(title_tag("Old"), R"({"title":"New"})");
  EXPECT_EQ(reply.json()["ok"], true);
  EXPECT_EQ(reply.json()["fields"]["title"], "Old");
  EXPECT_EQ(reply.tag, title_tag("New"));
  // The same edit as GCF text.
  auto gcf = automation::write_structured(Value{{"title", "New"}}, automation::StructuredFormat::Gcf);
  ASSERT_TRUE(gcf) << gcf.error;
  EXPECT_EQ(call(title_tag("Old"), *gcf.value).tag, title_tag("New"));
}

TEST(RichMetadataEdit, PictureCheckWithoutATag) {
  const ByteVec audio = text_bytes("audio");
  const Value good = {{"__artwork", Value::array({Value{{"mime", "image/png"},
                                                        {"type", 3},
                                                        {"description", ""},
                                                        {"data", base64::encode(png_image(4, 4))}}})}};
  const TagReply accepted = call(audio, json::dump_compact(good));
  EXPECT_EQ(accepted.json()["ok"], true);
  EXPECT_EQ(accepted.json()["audioOffset"], 0);
  ASSERT_GT(accepted.tag.size(), 10u);
  EXPECT_EQ(accepted.tag[3], 4);
  Value bad = good;
  bad["__artwork"][0]["data"] = base64::encode(png_image(5000, 4));
  EXPECT_EQ(call(audio, json::dump_compact(bad)).error(),
            "Use a PNG or JPEG up to 8 MiB, 4096 pixels per side and 16 megapixels");
}

TEST(RichMetadataEdit, ChapterOffsetsMoveWithTheTag) {
  const ByteVec chap = frame("CHAP", chap_body("c", 0, 5, 5000, 0xFFFFFFFF));
  const ByteVec source = tag(chap + frame("TIT2", text_payload("a")));
  const TagReply reply = call(source, R"({"title":"a longer title"})");
  ASSERT_EQ(reply.error(), "");
  const int64_t growth = static_cast<int64_t>(reply.tag.size()) - static_cast<int64_t>(source.size());
  ASSERT_GT(growth, 0);
  auto reread = lib::parse_id3_tag(reply.tag);
  ASSERT_TRUE(reread) << reread.error();
  const lib::Bytes body = reread->frames[0].body();
  EXPECT_EQ(lib::read_be32(body.data() + 10), 5000 + growth);
  EXPECT_EQ(lib::read_be32(body.data() + 14), 0xFFFFFFFFu);
  // An offset inside the old tag cannot be moved.
  const ByteVec inside = tag(frame("CHAP", chap_body("c", 0, 5, 3, 0xFFFFFFFF)) + frame("TIT2", text_payload("a")));
  EXPECT_EQ(call(inside, R"({"title":"a longer title"})").error(), "Chapter byte offset points inside original metadata");
}

// A file written by a common encoder: read, change one field, write the new
// tag in front of the audio and read again. Only that field changes.
TEST(RichMetadataEdit, RoundTripOnEncoderWrittenFiles) {
  for (const char* name : {"rich_edit/data/ffmpeg-v3.mp3", "rich_edit/data/ffmpeg-v4.mp3", "media/data/tagged.mp3"}) {
    const ByteVec file = read_file(std::string(KOLO_TEST_DATA_DIR) + "/" + name);
    auto before = lib::parse_id3_tag(file);
    ASSERT_TRUE(before) << name << ": " << before.error();
    const TagReply reply = call(ByteVec(file.begin(), file.begin() + before->tag_size), R"({"album":"Greatest"})");
    ASSERT_EQ(reply.error(), "") << name;
    const ByteVec written = reply.tag + ByteVec(file.begin() + before->tag_size, file.end());
    auto after = lib::parse_id3_tag(written);
    ASSERT_TRUE(after) << name << ": " << after.error();
    EXPECT_EQ(after->version, before->version);
    EXPECT_EQ(written.size() - after->tag_size, file.size() - before->tag_size);
    std::vector<ByteVec> kept;
    for (const auto& f : before->frames) {
      if (f.id != "TALB") kept.push_back(f.raw);
    }
    ASSERT_EQ(after->frames.size(), kept.size() + 1) << name;
    for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(after->frames[i].raw, kept[i]) << name << " frame " << i;
    EXPECT_EQ(after->frames.back().id, "TALB");

    const Value old_view = inspect_only(ByteVec(file.begin(), file.begin() + before->tag_size)).json();
    Value new_view = inspect_only(reply.tag).json();
    EXPECT_EQ(new_view["fields"]["album"], "Greatest");
    new_view["fields"]["album"] = old_view["fields"]["album"];
    new_view["multiple"]["album"] = old_view["multiple"]["album"];
    // Frames behind the dropped one moved up by one place.
    for (Value& record : new_view["chapters"]) record["sourceIndex"] = record["sourceIndex"].get<int>() + 1;
    for (const char* member : {"fields", "multiple", "custom", "chapters", "lyrics", "multiWritableFields"}) {
      EXPECT_TRUE(json::exact_equal(new_view[member], old_view[member])) << name << " " << member;
    }
  }
}

}  // namespace
}  // namespace kolo::testing
