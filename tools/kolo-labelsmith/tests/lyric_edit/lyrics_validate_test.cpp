#include "lyrics/lyrics_validate.h"

#include "automation/structured.h"
#include "support/tag_reply.h"
#include "support/unreadable_page.h"

#include <gtest/gtest.h>

namespace {

using kolo::json::Value;
using kolo::testing::capture_reply;
using kolo::testing::TagReply;

TagReply validate(const uint8_t* data, uint64_t length) {
  TagReply reply;
  kolo_lyrics_validate(data, length, capture_reply, &reply);
  EXPECT_EQ(reply.calls, 1);
  EXPECT_TRUE(reply.tag.empty());
  return reply;
}

TagReply validate(const std::string& request) {
  return validate(reinterpret_cast<const uint8_t*>(request.data()), request.size());
}

std::string error_of(const Value& request) { return validate(kolo::json::dump_compact(request)).error(); }

const Value kRecord = {{"kind", "plain"},     {"language", "eng"}, {"description", ""},
                       {"sourceIndex", 7}, {"readOnly", false},  {"text", "la"}};

Value request(Value source, Value records, bool limited = false) {
  return Value{{"version", 4}, {"source", std::move(source)}, {"limited", limited}, {"records", std::move(records)}};
}

TEST(LyricsValidate, NullCallbackReadsNothing) {
  const kolo::testing::UnreadablePage page;
  ASSERT_TRUE(page.mapped());
  kolo::testing::expect_null_callback_reads_nothing(
      [&](TagResultCallback cb) { kolo_lyrics_validate(page.data(), page.size(), cb, nullptr); });
}

TEST(LyricsValidate, AcceptsAndReportsCompactly) {
  EXPECT_EQ(validate(kolo::json::dump_compact(request(Value::array({kRecord}), Value::array({kRecord})))).report,
            R"({"ok":true})");
  Value changed = kRecord;
  changed["text"] = "lo";
  EXPECT_EQ(validate(kolo::json::dump_compact(request(Value::array({kRecord}), Value::array({changed})))).report,
            R"({"ok":true})");
}

TEST(LyricsValidate, GcfAndJsonAgree) {
  Value changed = kRecord;
  changed["language"] = "e1g";
  for (const Value& records : {Value::array({kRecord}), Value::array({changed})}) {
    const Value doc = request(Value::array({kRecord}), records);
    auto gcf = kolo::automation::write_structured(doc, kolo::automation::StructuredFormat::Gcf);
    ASSERT_TRUE(gcf) << gcf.error;
    EXPECT_EQ(validate(*gcf.value).report, validate(kolo::json::dump_compact(doc)).report);
  }
}

TEST(LyricsValidate, Spans) {
  EXPECT_EQ(validate(nullptr, 0).error(), "Invalid lyrics validation span");
  const uint8_t byte = '{';
  EXPECT_EQ(validate(&byte, 33554433).error(), "Invalid lyrics validation span");
  EXPECT_NE(validate(&byte, 0).error(), "");  // the JSON reader's end-of-input message
  std::string padded = kolo::json::dump_compact(request(Value::array(), Value::array()));
  padded.resize(33554432, ' ');
  EXPECT_EQ(validate(padded).report, R"({"ok":true})");
}

TEST(LyricsValidate, RequestShape) {
  Value five = request(Value::array(), Value::array());
  five["tag"] = 1;
  Value no_records = request(Value::array(), Value::array());
  no_records.erase("records");
  no_records["other"] = 1;
  Value ver = request(Value::array(), Value::array());
  ver.erase("version");
  ver["ver"] = 4;
  Value twice = kRecord;
  Value no_index = kRecord;
  no_index.erase("sourceIndex");
  Value bad_read_only = kRecord;
  bad_read_only["readOnly"] = 0;
  Value big_index = kRecord;
  big_index["sourceIndex"] = 65536;
  Value opaque = kRecord;
  opaque.erase("language");
  opaque["sourceIndex"] = 8;
  const auto with = [](Value doc, const char* key, Value value) {
    doc[key] = std::move(value);
    return doc;
  };
  const Value base = request(Value::array(), Value::array());
  const std::pair<Value, std::string> cases[] = {
      {Value::array(), "Lyrics request must be an object"},
      {five, "Use version/source/limited/records for lyric draft validation"},
      {no_records, "Use version/source/limited/records for lyric draft validation"},
      {ver, "Lyrics ID3 version must be 3 or 4"},
      {with(base, "version", 2), "Lyrics ID3 version must be 3 or 4"},
      {with(base, "version", 4.0), "Lyrics ID3 version must be 3 or 4"},
      {with(base, "source", Value::object()), "Invalid inspected lyric source"},
      {with(base, "source", Value(65, kRecord)), "Invalid inspected lyric source"},
      {with(base, "limited", "no"), "Lyrics limited must be a boolean"},
      {with(base, "source", Value::array({1})), "Invalid inspected lyric source index"},
      {with(base, "source", Value::array({no_index})), "Invalid inspected lyric source index"},
      {with(base, "source", Value::array({big_index})), "Invalid inspected lyric source index"},
      {with(base, "source", Value::array({kRecord, twice})), "Invalid or duplicated inspected lyric source"},
      {with(base, "source", Value::array({bad_read_only})), "Invalid or duplicated inspected lyric source"},
      {request(Value::array({kRecord}), Value::array({kRecord}), true), ""},
      {request(Value::array({kRecord}), Value::array(), true),
       "At most 64 lyrics records may be edited; original preserved"},
      {request(Value::array({kRecord, opaque}), Value::array({opaque})), ""},
  };
  for (const auto& [doc, message] : cases) EXPECT_EQ(error_of(doc), message) << kolo::json::dump_compact(doc);
  // A record without sourceIndex is new, and the opaque source record blocks it.
  Value added = kRecord;
  added.erase("sourceIndex");
  added["description"] = "new";
  EXPECT_EQ(error_of(request(Value::array({kRecord, opaque}), Value::array({kRecord, opaque, added}))),
            "Opaque lyric records prevent adding or renaming records; their identities cannot be verified");
}

}  // namespace
