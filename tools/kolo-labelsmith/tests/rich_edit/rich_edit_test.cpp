#include "rich/rich_edit.h"

#include "chapters/chapter_repair.h"

#include "base64/base64.h"
#include "rich/rich_view.h"
#include "support/chapter_builder.h"

#include <gtest/gtest.h>

namespace kolo::rich {
namespace {

using namespace testing;
using namespace std::string_literals;
using json::Value;

Value doc(const std::string& text) {
  auto v = json::read_document(text);
  EXPECT_TRUE(v) << v.error;
  return v ? *v.value : Value::object();
}

lib::Id3Tag parsed(const ByteVec& bytes) {
  auto t = lib::parse_id3_tag(bytes);
  EXPECT_TRUE(t) << t.error();
  return t ? *t : lib::Id3Tag{};
}

// The rewritten tag of `tag_bytes` under the edit, or empty after a test failure.
ByteVec edited(const ByteVec& tag_bytes, const Value& edits) {
  auto out = apply_edits(parsed(tag_bytes), edits);
  EXPECT_TRUE(out) << out.error();
  return out ? *out : ByteVec{};
}

std::string error_of(const ByteVec& tag_bytes, const Value& edits) {
  auto out = apply_edits(parsed(tag_bytes), edits);
  return out ? "" : out.error();
}

ByteVec text_frame(std::string_view id, std::string_view text, unsigned version = 4) {
  return frame(id, version == 4 ? text_payload(text) : ByteVec{1, 0xFF, 0xFE} + [&] {
    ByteVec out;
    for (char c : text) out = out + ByteVec{static_cast<uint8_t>(c), 0};
    return out;
  }(), version);
}

ByteVec comm(std::string_view language, std::string_view description, std::string_view text) {
  return frame("COMM", ByteVec{3} + text_bytes(language) + text_bytes(description) + ByteVec{0} + text_bytes(text));
}

ByteVec txxx(std::string_view description, std::string_view value, uint8_t flag = 0) {
  return frame("TXXX", ByteVec{3} + text_bytes(description) + ByteVec{0} + text_bytes(value), 4, 0, flag);
}

TEST(RichEdit, EmptyEditKeepsEveryFrameAndDropsPadding) {
  const ByteVec frames = text_frame("TIT2", "Old") + frame("PRIV", {'o', 0, 1, 2}) + txxx("Mood", "calm");
  for (unsigned version : {3u, 4u}) {
    const ByteVec source = tag(frames, version, 100);
    EXPECT_EQ(edited(source, Value::object()), tag(frames, version));
  }
  EXPECT_EQ(edited({}, Value::object()), (ByteVec{'I', 'D', '3', 4, 0, 0, 0, 0, 0, 0}));
}

TEST(RichEdit, PlainFieldChanges) {
  const ByteVec source = tag(text_frame("TIT2", "Old") + text_frame("TPE1", "Ann") + text_frame("TIT2", "Older"));
  const ByteVec same = tag(text_frame("TIT2", "New") + text_frame("TPE1", "Ann"));
  EXPECT_EQ(edited(same, doc(R"({"title":"  New  "})")), same);
  EXPECT_EQ(edited(source, doc(R"({"title":"  New  "})")), tag(text_frame("TPE1", "Ann") + text_frame("TIT2", "New")));
  EXPECT_EQ(edited(source, doc(R"({"title":""})")), tag(text_frame("TPE1", "Ann")));
  EXPECT_EQ(edited(source, doc(R"({"title":"\u3000 "})")), tag(text_frame("TPE1", "Ann")));
  // No title yet: an empty value has nothing to remove.
  EXPECT_EQ(edited(tag(text_frame("TPE1", "Ann")), doc(R"({"title":" "})")), tag(text_frame("TPE1", "Ann")));
}

TEST(RichEdit, FieldFramesByVersion) {
  const std::pair<std::string, ByteVec> v4[] = {
      {R"({"year":"2001"})", text_frame("TDRC", "2001")},
      {R"({"albumArtist":"X"})", text_frame("TPE2", "X")},
      {R"({"comment":"hi"})", frame("COMM", {3, 'e', 'n', 'g', 0, 'h', 'i'})},
      {R"({"catalog":"C1"})", txxx("CATALOGNUMBER", "C1")},
      {R"({"barcode":"0042"})", txxx("BARCODE", "0042")},
  };
  for (const auto& [edit, expected] : v4) EXPECT_EQ(edited(tag({}), doc(edit)), tag(expected)) << edit;
  const std::pair<std::string, ByteVec> v3[] = {
      {R"({"year":"2001"})", text_frame("TYER", "2001", 3)},
      {R"({"comment":"hi"})", frame("COMM", {1, 'e', 'n', 'g', 0xFF, 0xFE, 0, 0, 0xFF, 0xFE, 'h', 0, 'i', 0}, 3)},
      {R"({"catalog":"C"})", frame("TXXX", ByteVec{1, 0xFF, 0xFE} + ByteVec{'C', 0, 'A', 0, 'T', 0, 'A', 0, 'L', 0, 'O', 0,
                                      'G', 0, 'N', 0, 'U', 0, 'M', 0, 'B', 0, 'E', 0, 'R', 0, 0, 0, 0xFF, 0xFE, 'C', 0}, 3)},
  };
  for (const auto& [edit, expected] : v3) EXPECT_EQ(edited(tag({}, 3), doc(edit)), tag(expected, 3)) << edit;
}

TEST(RichEdit, YearReplacesBothFrameKinds) {
  for (unsigned version : {3u, 4u}) {
    const ByteVec source = tag(text_frame("TYER", "1999", version) + text_frame("TDRC", "1998", version), version);
    const ByteVec expected = text_frame(version == 3 ? "TYER" : "TDRC", "2001", version);
    EXPECT_EQ(edited(source, doc(R"({"year":"2001"})")), tag(expected, version));
    EXPECT_EQ(edited(source, doc(R"({"year":"  "})")), tag({}, version));
  }
}

TEST(RichEdit, CommentKeepsDescribedComments) {
  const ByteVec source = tag(comm("eng", "", "old") + comm("deu", " ", "alt") + comm("eng", "note", "keep"));
  EXPECT_EQ(edited(source, doc(R"({"comment":"new"})")),
            tag(comm("eng", "note", "keep") + comm("eng", "", "new")));
}

TEST(RichEdit, ValueListsWinOverPlainMembers) {
  const ByteVec source = tag(text_frame("TPE1", "Old"));
  const ByteVec list = tag(text_frame("TPE1", "A\0B"s));
  EXPECT_EQ(edited(source, doc(R"({"__values":{"artist":["A","B"]},"artist":"C"})")), list);
  EXPECT_EQ(edited(source, doc(R"({"artist":"C","__values":{"artist":["A","B"]}})")), list);
  // A list equal to the tag's own values records nothing; the plain member stays.
  EXPECT_EQ(edited(source, doc(R"({"artist":"C","__values":{"artist":["Old"]}})")), tag(text_frame("TPE1", "C")));
  EXPECT_EQ(edited(source, doc(R"({"__values":{"artist":[]}})")), tag({}));
  EXPECT_EQ(edited(source, doc(R"({"__values":{"artist":[" spaced "]}})")), tag(text_frame("TPE1", " spaced ")));
  // Version 3 tags take no lists.
  EXPECT_EQ(error_of(tag({}, 3), doc(R"({"__values":{"genre":["Pop"]}})")),
            "genre: multiple-value editing unavailable for this tag");
}

TEST(RichEdit, CustomFields) {
  const ByteVec mood = txxx("Mood", "a") + txxx("Mood", "b");
  const ByteVec source = tag(mood + text_frame("TIT2", "T"));
  EXPECT_EQ(edited(source, doc(R"({"__custom":{"Mood":["a","b"]}})")), source);
  EXPECT_EQ(edited(source, doc(R"({"__custom":{"Mood":["b","a"]}})")),
            tag(text_frame("TIT2", "T") + txxx("Mood", "b\0a"s)));
  EXPECT_EQ(edited(source, doc(R"({"__custom":{"mood":["x"]}})")), tag(mood + text_frame("TIT2", "T") + txxx("mood", "x")));
  EXPECT_EQ(edited(source, doc(R"({"__custom":{"Mood":[]}})")), tag(text_frame("TIT2", "T")));
  EXPECT_EQ(edited(source, doc(R"({"__custom":{"barcodes":["1"]}})")), tag(mood + text_frame("TIT2", "T") + txxx("barcodes", "1")));
  // A value with an empty piece is not the list of its pieces without it.
  const ByteVec empty_piece = tag(txxx("Mood", std::string("a\0\0b", 4)));
  EXPECT_EQ(edited(empty_piece, doc(R"({"__custom":{"Mood":["a","b"]}})")), tag(txxx("Mood", "a\0b"s)));

  const ByteVec flagged = tag(txxx("Other", "x", 2));
  EXPECT_EQ(edited(flagged, doc(R"({"__custom":{}})")), flagged);
  EXPECT_EQ(error_of(flagged, doc(R"({"__custom":{"Mood":["a"]}})")),
            "Opaque/flagged user text prevents custom editing; original preserved");
  EXPECT_EQ(error_of(tag(frame("TXXX", {3, 'n', 'o'})), doc(R"({"__custom":{"Mood":["a"]}})")),
            "Opaque/flagged user text prevents custom editing; original preserved");
  EXPECT_EQ(error_of(tag({}, 3), doc(R"({"__custom":{"Mood":["a","b"]}})")),
            "ID3v2.3 custom fields support one value; explicit conversion is required for lists");
  EXPECT_EQ(error_of(tag({}, 3), doc(R"({"__custom":{"Mood":["a"]}})")), "");
}

TEST(RichEdit, FlaggedFieldFrames) {
  const ByteVec source = tag(frame("TPE2", text_payload("X"), 4, 0, 2) + txxx("Other", "y", 2));
  EXPECT_EQ(error_of(source, doc(R"({"albumArtist":"Z"})")), "Flagged TPE2 cannot be edited");
  EXPECT_EQ(error_of(source, doc(R"({"barcode":"1"})")), "Flagged BARCODE cannot be edited");
  // Unchanged members never reach the flag check.
  EXPECT_EQ(edited(source, doc(R"({"albumArtist":"","composer":"C"})")),
            tag(frame("TPE2", text_payload("X"), 4, 0, 2) + txxx("Other", "y", 2) + text_frame("TCOM", "C")));
}

TEST(RichEdit, Refusals) {
  const std::string long_edit = json::dump_compact(Value{{"title", std::string(65537, 'a')}});
  const std::pair<std::string, std::string> cases[] = {
      {R"({"Title":"x"})", "Unknown metadata field: Title"},
      {R"({"fields":{"title":"x"}})", "Unknown metadata field: fields"},
      {R"({"title":5})", "Metadata fields must be strings"},
      {R"({"title":"a\u0000b"})", "Invalid metadata text"},
      {long_edit, "Invalid metadata text"},
      {R"({"__values":[]})", "__values must be an object"},
      {R"({"__values":{"artist":"A"}})", "Values must be an array"},
      {R"({"__values":{"artist":[1]}})", "Values must be strings"},
      {R"({"__values":{"artist":[""]}})", "Each value must contain 1–4096 characters and no NUL"},
      {R"({"__values":{"year":["1"]}})", "year: multiple-value editing unavailable for this tag"},
      {R"({"__values":{"nope":["1"]}})", "nope: multiple-value editing unavailable for this tag"},
      {R"({"__custom":null})", "__custom must be an object"},
      {R"({"__custom":{" x":["1"]}})",
       "Custom names must contain 1–128 characters without surrounding spaces or control characters"},
      {R"({"__custom":{"CatalogNumber":["1"]}})", "Use the dedicated field for catalog/barcode"},
      {R"({"__custom":{"BarCode":["1"]}})", "Use the dedicated field for catalog/barcode"},
      {R"({"__artwork":{}})", "Artwork must be an array"},
      {R"({"__lyrics":{}})", "__lyrics must be an array"},
      {R"({"__chapters":{}})", "__chapters must be an array"},
      {R"({"__chapterRepair":{}})", "Chapter repair requires its complete approved target"},
      // Plain members are all checked before the lists.
      {R"({"__values":[],"title":5})", "Metadata fields must be strings"},
  };
  for (const auto& [edit, message] : cases) EXPECT_EQ(error_of(tag({}), doc(edit)), message) << edit.substr(0, 80);
  Value many = Value::object();
  for (int i = 0; i < 129; ++i) many[std::to_string(i) + "k"] = Value::array();
  EXPECT_EQ(error_of(tag({}), Value{{"__custom", many}}), "At most 128 custom edits are supported");
  EXPECT_EQ(error_of(tag({}), Value::array()), "Edits must be an object");
}

TEST(RichEdit, ValueSizeLimits) {
  const std::string exact(65536, 'a');
  EXPECT_EQ(edited(tag({}), Value{{"title", exact}}), tag(text_frame("TIT2", exact)));
  std::string wide;
  for (int i = 0; i < 4096; ++i) wide += "é";
  EXPECT_EQ(edited(tag({}), Value{{"__values", {{"artist", {wide}}}}}), tag(text_frame("TPE1", wide)));
  EXPECT_EQ(error_of(tag({}), Value{{"__values", {{"artist", {wide + "e"}}}}}),
            "Each value must contain 1–4096 characters and no NUL");
}

TEST(RichEdit, RewrittenTagLimit) {
  // A tag 20 bytes below the limit takes a short title frame but not a longer one.
  ByteVec big = frame("PRIV", ByteVec(16777216 - 10 - 20, 0x55));
  EXPECT_EQ(error_of(tag(big), doc(R"({"title":"x"})")), "");
  EXPECT_EQ(error_of(tag(big), doc(R"({"title":"xxxxxxxxxxx"})")), "Rewritten tag exceeds 16 MiB");
}

TEST(RichEdit, ChapterTagsNeverShrink) {
  const ByteVec ctoc = frame("CTOC", ctoc_body("toc", 3, {"c"})) + frame("CHAP", chap_body("c", 0, 5));
  const ByteVec with_chapters = tag(ctoc + text_frame("TIT2", "Old"), 4, 4096 - 10 - ctoc.size() - 14);
  ASSERT_EQ(with_chapters.size(), 4096u);
  const ByteVec out = edited(with_chapters, doc(R"({"title":"New"})"));
  EXPECT_EQ(out.size(), 4096u);
  auto reread = lib::parse_id3_tag(out);
  ASSERT_TRUE(reread) << reread.error();
  EXPECT_EQ(reread->frames.size(), 3u);
  const ByteVec plain = tag(text_frame("TIT2", "Old"), 4, 4000);
  EXPECT_EQ(edited(plain, doc(R"({"title":"New"})")).size(), 10 + text_frame("TIT2", "New").size());
}

TEST(RichEdit, NewFramesFollowKeptFramesInFixedOrder) {
  const ByteVec uslt = frame("USLT", ByteVec{3, 'e', 'n', 'g', 0, 'x'});
  const ByteVec source = tag(uslt + text_frame("TIT2", "Old") + frame("PRIV", {'p', 0}));
  const Value edits = doc(R"({"__lyrics":[{"kind":"plain","language":"eng","description":"","text":"y"}],)"
                          R"("__chapters":[{"elementId":"c","kind":"chapter","startTime":0,"endTime":5,)"
                          R"("startOffset":null,"endOffset":null,"title":"","titlePresent":false,"extraFrames":""}],)"
                          R"("__custom":{"Mood":["m"]},"title":"New","__artwork":[]})");
  const ByteVec out = edited(source, edits);
  auto reread = lib::parse_id3_tag(out);
  ASSERT_TRUE(reread) << reread.error();
  std::vector<std::string> ids;
  for (const auto& f : reread->frames) ids.push_back(f.id);
  EXPECT_EQ(ids, (std::vector<std::string>{"PRIV", "TIT2", "TXXX", "CHAP", "USLT"}));
  EXPECT_EQ(reread->frames[4].raw, frame("USLT", ByteVec{3, 'e', 'n', 'g', 0, 'y'}));
}

TEST(RichEdit, LyricsLeftOutAreRemoved) {
  const ByteVec source = tag(frame("USLT", ByteVec{3, 'e', 'n', 'g', 0, 'x'}) + text_frame("TIT2", "T"));
  EXPECT_EQ(edited(source, doc(R"({"__lyrics":[]})")), tag(text_frame("TIT2", "T")));
  const Value view = inspect(parsed(source));
  EXPECT_EQ(edited(source, Value{{"__lyrics", view["lyrics"]}}), source);
}

TEST(RichEdit, ApprovedChapterRepair) {
  const ByteVec chap_a = frame("CHAP", chap_body("a", 5, 6));
  const ByteVec source = tag(chap_a + frame("CTOC", ctoc_body("t", 3, {"a", "x"})));
  const Value records = inspect(parsed(source))["chapters"];
  auto approved = chapters::repair(records, Value::array(), true);
  ASSERT_TRUE(approved) << approved.error();
  const Value repair = {{"source", records}, {"remove", Value::array()}, {"rebuildContents", true}, {"reviewed", true}};
  const ByteVec out = edited(source, Value{{"__chapterRepair", repair}, {"__chapters", (*approved)["records"]}});
  auto reread = lib::parse_id3_tag(out);
  ASSERT_TRUE(reread) << reread.error();
  EXPECT_EQ(reread->frames[0].raw, chap_a);
  EXPECT_EQ(reread->frames[1].id, "CTOC");
  EXPECT_GE(out.size(), source.size());
  EXPECT_EQ(error_of(source, Value{{"__chapterRepair", repair}, {"__chapters", records}}),
            "Chapter repair differs from the approved complete target");
}

}  // namespace
}  // namespace kolo::rich
