#include "chapters/chapter_frames.h"

#include "support/chapter_builder.h"

#include <gtest/gtest.h>

namespace kolo::chapters {
namespace {

using namespace testing;

Value parse_ok(const ByteVec& body, std::string id = "CHAP", unsigned version = 4) {
  auto r = parse_frames(make_frame(id, body, version), 7, version);
  EXPECT_TRUE(r) << r.error();
  return r ? *r : Value();
}

std::string parse_error(const ByteVec& body, std::string id = "CHAP", unsigned version = 4, uint8_t flag = 0) {
  auto r = parse_frames(make_frame(id, body, version, flag), 0, version);
  return r ? "" : r.error();
}

TEST(ChapterFrames, ChapterRecordMembersInOrder) {
  const ByteVec title = frame("TIT2", text_payload("Intro"));
  const ByteVec link = frame("WXXX", {0, 0, 'u'});
  const Value record = parse_ok(chap_body("c\xE9", 0, 1500, 0xFFFFFFFF, 4000, link + title + ByteVec(3, 0)));
  EXPECT_EQ(json::dump_compact(record),
            "{\"sourceIndex\":7,\"readOnly\":false,\"elementId\":\"c\u00E9\","
            R"("kind":"chapter","startTime":0,)"
            R"("endTime":1500,"startOffset":null,"endOffset":4000,"title":"Intro","titlePresent":true,)"
            R"("extraFrames":"V1hYWAAAAAMAAAAAdQAAAA=="})");
}

TEST(ChapterFrames, TocRecordMembersInOrder) {
  const Value record = parse_ok(ctoc_body("toc", 3, {"a", "b"}), "CTOC");
  EXPECT_EQ(json::dump_compact(record),
            R"({"sourceIndex":7,"readOnly":false,"elementId":"toc","kind":"toc","topLevel":true,"ordered":true,)"
            R"("children":["a","b"],"title":"","titlePresent":false,"extraFrames":""})");
}

TEST(ChapterFrames, ReadRefusals) {
  struct Case { ByteVec body; std::string id; unsigned version; std::string message; };
  const ByteVec big_title = frame("TIT2", text_payload(std::string(65537, 'x')));
  ByteVec many;
  for (int i = 0; i < 257; ++i) many = many + frame("PRIV", {1});
  const Case cases[] = {
      {text_bytes("abc"), "CHAP", 4, "Unterminated chapter ID"},
      {ByteVec{0}, "CHAP", 4, "Chapter IDs need 1\u2013255 non-NUL bytes"},
      {text_bytes(std::string(256, 'a')) + ByteVec{0}, "CTOC", 4, "Chapter IDs need 1\u2013255 non-NUL bytes"},
      {text_bytes("c") + ByteVec{0} + ByteVec(15, 0), "CHAP", 4, "Truncated chapter timing/offsets"},
      {chap_body("c", 5, 4), "CHAP", 4, "Chapter end precedes its start"},
      {ctoc_body("t", 4, {"a"}), "CTOC", 4, "Invalid TOC flags or child count"},
      {ctoc_body("t", 0, {}), "CTOC", 4, "Invalid TOC flags or child count"},
      {text_bytes("t") + ByteVec{0, 0}, "CTOC", 4, "Invalid TOC flags or child count"},
      {text_bytes("t") + ByteVec{0, 0, 2, 'a', 0, 'b'}, "CTOC", 4, "Unterminated chapter ID"},
      {chap_body("c", 0, 1, ~0u, ~0u, many), "CHAP", 4, "Truncated/over-limit chapter subframes"},
      {chap_body("c", 0, 1, ~0u, ~0u, ByteVec{'T', 'I', 'T'}), "CHAP", 4, "Truncated/over-limit chapter subframes"},
      {chap_body("c", 0, 1, ~0u, ~0u, frame("Tit2", {0})), "CHAP", 4, "Invalid chapter subframe ID"},
      {chap_body("c", 0, 1, ~0u, ~0u, frame("PRIV", {})), "CHAP", 4, "Invalid chapter subframe extent"},
      {chap_body("c", 0, 1, ~0u, ~0u, frame("PRIV", ByteVec(128, 1), 3)), "CHAP", 4, "Invalid ID3 syncsafe size"},
      {chap_body("c", 0, 1, ~0u, ~0u, ByteVec{'P', 'R', 'I', 'V', 0, 0, 0, 3, 0, 0, 1, 2}), "CHAP", 4, "Invalid chapter subframe extent"},
      {chap_body("c", 0, 1, ~0u, ~0u, frame("CHAP", {1})), "CHAP", 4, "Nested chapter frames require explicit structural review"},
      {chap_body("c", 0, 1, ~0u, ~0u, frame("TIT2", {3}) + frame("TIT2", {3})), "CHAP", 4, "Multiple/flagged chapter titles require explicit resolution"},
      {chap_body("c", 0, 1, ~0u, ~0u, frame("TIT2", {3}, 4, 0, 1)), "CHAP", 4, "Multiple/flagged chapter titles require explicit resolution"},
      {chap_body("c", 0, 1, ~0u, ~0u, frame("TIT2", {3, 'x'}, 3)), "CHAP", 3, "Invalid chapter title encoding"},
      {chap_body("c", 0, 1, ~0u, ~0u, frame("TIT2", {4, 'x'})), "CHAP", 4, "Invalid chapter title encoding"},
      {chap_body("c", 0, 1, ~0u, ~0u, frame("TIT2", {1, 'x', 0})), "CHAP", 4, "UTF-16 ID3 text requires a BOM"},
      {chap_body("c", 0, 1, ~0u, ~0u, frame("TIT2", {3, 'a', 0, 'b'})), "CHAP", 4, "Chapter title exceeds text bounds"},
      {chap_body("c", 0, 1, ~0u, ~0u, big_title), "CHAP", 4, "Chapter title exceeds text bounds"},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_error(c.body, c.id, c.version), c.message) << c.message;
  EXPECT_EQ(parse_error(chap_body("c", 0, 1), "CHAP", 4, 0x20), "Flagged chapter frames remain protected");
}

TEST(ChapterFrames, SubframeEdges) {
  ByteVec max_subframes;
  for (int i = 0; i < 256; ++i) max_subframes = max_subframes + frame("PRIV", {1});
  EXPECT_EQ(parse_error(chap_body("c", 0, 1, ~0u, ~0u, max_subframes + ByteVec(4, 0))), "");
  const Value empty_title = parse_ok(chap_body("c", 2, 2, ~0u, ~0u, frame("TIT2", {3})));
  EXPECT_EQ(empty_title["title"], "");
  EXPECT_EQ(empty_title["titlePresent"], true);
  const Value v4_utf8 = parse_ok(chap_body("c", 0, 1, ~0u, ~0u, frame("TIT2", {3, 'a', 0})));
  EXPECT_EQ(v4_utf8["title"], "a");  // trailing NUL dropped
  auto v3_utf8 = parse_frames(make_frame("CHAP", chap_body("c", 0, 1, ~0u, ~0u, frame("TIT2", {2, 0, 'a'}, 3)), 3), 0, 3);
  EXPECT_EQ(v3_utf8.error(), "Invalid chapter title encoding");
}

Value chapter(std::string id, uint32_t start, uint32_t end) {
  return Value{{"kind", "chapter"}, {"elementId", id}, {"startTime", start}, {"endTime", end},
               {"startOffset", nullptr}, {"endOffset", nullptr}, {"title", ""}, {"titlePresent", false},
               {"extraFrames", ""}};
}

TEST(ChapterFrames, ReadWriteRoundTrip) {
  for (unsigned version : {3u, 4u}) {
    const ByteVec opaque = frame("WXXX", {0, 0, 'u'}, version) + ByteVec(2, 0);
    const ByteVec title = frame("TIT2", lib::encode_id3_text("Verse \u00E9", version), version);
    const ByteVec body = chap_body("\xE9", 10, 20, 5000, 0xFFFFFFFF, title + opaque);
    auto record = parse_frames(make_frame("CHAP", body, version), 3, version);
    ASSERT_TRUE(record) << record.error();
    EXPECT_EQ((*record)["elementId"], "\u00E9");
    auto written = parse_records(*record, &*record, version);
    ASSERT_TRUE(written) << written.error();
    EXPECT_EQ(written->id, "CHAP");
    EXPECT_EQ(written->body, body);
  }
  const ByteVec toc = ctoc_body("t", 1, {"a", "b"}, frame("TIT2", {3}));
  const Value toc_record = parse_ok(toc, "CTOC");
  EXPECT_EQ(parse_records(toc_record, &toc_record, 4)->body, toc);
}

TEST(ChapterFrames, WritesNewRecords) {
  auto plain = parse_records(chapter("a", 1, 1), nullptr, 4);
  ASSERT_TRUE(plain) << plain.error();
  EXPECT_EQ(plain->body, chap_body("a", 1, 1));
  Value titled = chapter("a", 1, 2);
  titled["title"] = "Hi";
  titled["titlePresent"] = true;
  EXPECT_EQ(parse_records(titled, nullptr, 3)->body, chap_body("a", 1, 2, ~0u, ~0u, frame("TIT2", {1, 0xFF, 0xFE, 'H', 0, 'i', 0}, 3)));
  titled["title"] = "";
  EXPECT_EQ(parse_records(titled, nullptr, 4)->body, chap_body("a", 1, 2, ~0u, ~0u, frame("TIT2", {3})));
  const Value toc{{"kind", "toc"}, {"elementId", "t"}, {"topLevel", true}, {"ordered", false},
                  {"children", {"a"}}, {"title", ""}, {"titlePresent", false}, {"extraFrames", ""}};
  auto written = parse_records(toc, nullptr, 4);
  EXPECT_EQ(written->id, "CTOC");
  EXPECT_EQ(written->body, ctoc_body("t", 2, {"a"}));
}

TEST(ChapterFrames, WriteRefusals) {
  Value source = chapter("a", 10, 20);
  source["sourceIndex"] = 4;
  source["readOnly"] = false;
  source["startOffset"] = 5000;
  source["extraFrames"] = "UFJJVgAAAAEAAAE=";
  const auto with = [&](Value base, std::initializer_list<std::pair<const char*, Value>> changes) {
    for (const auto& [k, v] : changes) {
      if (v.is_discarded()) {
        base.erase(k);
      } else {
        base[k] = v;
      }
    }
    return base;
  };
  const Value gone = Value(Value::value_t::discarded);
  struct Case { Value record; bool has_source; std::string message; };
  const Case cases[] = {
      {Value::array(), false, "Chapter records must be objects"},
      {with(chapter("a", 0, 1), {{"kind", gone}}), false, "Chapter kind must be a string"},
      {with(chapter("a", 0, 1), {{"kind", "chap"}}), false, "Unknown chapter kind"},
      {with(chapter("a", 0, 1), {{"reason", "x"}}), false, "Unknown/protected chapter properties"},
      {with(chapter("a", 0, 1), {{"children", Value::array()}}), false, "Unknown/protected chapter properties"},
      {with(chapter("a", 0, 1), {{"readOnly", true}}), false, "Unknown/protected chapter properties"},
      {with(chapter("a", 0, 1), {{"elementId", "\u0100"}}), false, "Chapter IDs must use Latin-1 bytes"},
      {with(source, {{"kind", "toc"}}), true, "Unknown/protected chapter properties"},
      {Value{{"kind", "toc"}, {"elementId", "a"}, {"sourceIndex", 4}, {"extraFrames", "UFJJVgAAAAEAAAE="}}, true,
       "Original chapter kind and opaque subframes must be retained"},
      {with(source, {{"extraFrames", ""}}), true, "Original chapter kind and opaque subframes must be retained"},
      {with(chapter("a", 0, 1), {{"endTime", -1}}), false, "Chapter endTime must be a uint32"},
      {with(chapter("a", 0, 1), {{"startTime", 1.0}}), false, "Chapter startTime must be a uint32"},
      {with(chapter("a", 0, 1), {{"endTime", 4294967296}}), false, "Chapter endTime must be a uint32"},
      {chapter("a", 2, 1), false, "Chapter end precedes its start"},
      {with(chapter("a", 0, 1), {{"startOffset", gone}}), false, "Keep chapter byte offsets or explicitly clear them to use timestamps"},
      {with(chapter("a", 0, 1), {{"endOffset", 7}}), false, "Keep chapter byte offsets or explicitly clear them to use timestamps"},
      {with(source, {{"startOffset", 5001}}), true, "Keep chapter byte offsets or explicitly clear them to use timestamps"},
      {with(source, {{"startTime", 11}}), true, "Changing an indexed chapter time requires explicitly clearing its byte offset"},
      {with(chapter("a", 0, 1), {{"extraFrames", "UFJJVgAAAAEAAAE"}}), false, "Invalid opaque chapter subframe encoding"},
      {with(chapter("a", 0, 1), {{"extraFrames", "QR=="}}), false, "Invalid opaque chapter subframe encoding"},
      {with(chapter("a", 0, 1), {{"extraFrames", "UFJJ\nVgAA"}}), false, "Invalid opaque chapter subframe encoding"},
      {with(chapter("a", 0, 1), {{"extraFrames", "AA=="}}), false, "New chapters cannot inject opaque subframes"},
      {with(chapter("a", 0, 1), {{"title", std::string("a\0b", 3)}}), false, "Chapter title exceeds text bounds"},
      {with(chapter("a", 0, 1), {{"titlePresent", gone}}), false, "Chapter titlePresent must be boolean"},
      {with(chapter("a", 0, 1), {{"title", "x"}}), false, "A named chapter needs titlePresent"},
  };
  for (const auto& c : cases) {
    auto r = parse_records(c.record, c.has_source ? &source : nullptr, 4);
    EXPECT_EQ(r ? "" : r.error(), c.message) << c.record.dump();
  }
  // Clearing the offset while moving the time is accepted.
  EXPECT_TRUE(parse_records(with(source, {{"startTime", 11}, {"startOffset", nullptr}}), &source, 4));
}

}  // namespace
}  // namespace kolo::chapters
