#include "id3v1/id3v1_plan.h"

#include "trailer.h"

#include <gtest/gtest.h>

namespace kolo::id3v1 {
namespace {

using json::Value;
using testing::Trailer;

Value all_fields(Value overrides = Value::object()) {
  Value fields = {{"title", "T"}, {"artist", "A"}, {"album", "L"}, {"year", "1999"},
                  {"track", "3"}, {"genre", "Rock"}, {"comment", ""}};
  for (const auto& item : overrides.items()) fields[item.key()] = item.value();
  return fields;
}

Value sync_plan(Value fields, Value extra = Value::object()) {
  Value plan = {{"action", "sync"}, {"fields", std::move(fields)}};
  for (const auto& item : extra.items()) plan[item.key()] = item.value();
  return plan;
}

PlanResult run(const std::vector<uint8_t>& trailer, const Value& plan) {
  auto result = apply_plan(trailer, plan);
  EXPECT_TRUE(result.ok()) << result.error();
  return result.ok() ? *result : PlanResult{};
}

std::string refusal(const Value& plan, const std::vector<uint8_t>& trailer = {}) {
  auto result = apply_plan(trailer, plan);
  return result.ok() ? "accepted" : result.error();
}

TEST(Id3v1Plan, PreserveAndRemove) {
  Trailer present;
  present.put(3, "Song");
  // An empty plan preserves: the same bytes come back when there were any.
  PlanResult kept = run(present.bytes, Value::object());
  EXPECT_EQ(kept.bytes, present.bytes);
  EXPECT_EQ(kept.report["action"], "preserve");
  EXPECT_EQ(kept.report["removedBytes"], 0);
  EXPECT_EQ(kept.report["target"], kept.report["original"]);
  EXPECT_TRUE(run({}, Value::object()).bytes.empty());

  PlanResult removed = run(present.bytes, {{"action", "remove"}});
  EXPECT_EQ(json::dump_compact(removed.report),
            R"({"ok":true,"ready":true,"action":"remove","original":)" +
                json::dump_compact(kept.report["original"]) +
                R"(,"target":{"ok":true,"present":false,"bytes":0,"fields":{},"warnings":[]},)"
                R"("removedBytes":128,"unresolved":0,"changes":[]})");
  EXPECT_TRUE(removed.bytes.empty());
  EXPECT_EQ(run({}, {{"action", "remove"}}).report["removedBytes"], 0);
}

TEST(Id3v1Plan, RefusedPlans) {
  struct Case {
    Value plan;
    const char* message;
  };
  Value six = all_fields();
  six.erase("comment");
  const Case cases[] = {
      {{{"composer", "x"}}, "Unknown ID3v1 request key: composer"},
      {{{"action", 1}}, "Action must be a string"},
      {{{"action", "keep"}}, "ID3v1 action must be preserve, sync or remove"},
      {{{"action", "preserve"}, {"version", "1.1"}}, "Preserve/remove accepts only its action"},
      {{{"fields", all_fields()}}, "Preserve/remove accepts only its action"},
      {sync_plan(all_fields(), {{"version", 1}}), "Version must be a string"},
      {sync_plan(all_fields(), {{"version", "2.0"}}), "ID3v1 version must be 1.0 or 1.1"},
      {{{"action", "sync"}}, "Sync requires fields"},
      {sync_plan(Value::array()), "fields must be an object"},
      {sync_plan(all_fields(), {{"overrides", 1}}), "overrides must be an object"},
      {sync_plan(all_fields(), {{"resolutions", "x"}}), "resolutions must be an object"},
      {sync_plan(six), "Sync requires all seven fields; omitted values must not silently clear trailers"},
      {sync_plan(all_fields({{"composer", "x"}})), "Unknown ID3v1 field"},
      {sync_plan(all_fields(), {{"overrides", {{"composer", "x"}}}}), "Unknown ID3v1 field"},
      {sync_plan(all_fields({{"title", 5}})), "Fields must be strings or lists of at most 64 strings"},
      {sync_plan(all_fields({{"title", Value::array({"a", 1})}})), "Field lists must contain strings"},
      {sync_plan(all_fields({{"title", Value(std::vector<std::string>(65, "a"))}})),
       "Fields must be strings or lists of at most 64 strings"},
      {sync_plan(all_fields({{"title", std::string("a\0b", 3)}})),
       "ID3v1 source values exceed review bounds or contain NUL"},
      {sync_plan(all_fields({{"title", std::string(65537, 'a')}})),
       "ID3v1 source values exceed review bounds or contain NUL"},
      {sync_plan(all_fields(), {{"overrides", {{"title", 1}}}}), "Overrides must be strings"},
      {sync_plan(all_fields(), {{"overrides", {{"title", std::string(1, '\0')}}}}), "Invalid override value"},
      {sync_plan(all_fields(), {{"resolutions", {{"title", "first"}}}}), "Resolution must be an array of choices"},
      {sync_plan(all_fields(), {{"resolutions", {{"title", {1}}}}}), "Resolution choices must be strings"},
      {sync_plan(all_fields(), {{"resolutions", {{"title", {"first", "first"}}}}}),
       "Unknown or duplicate ID3v1 resolution"},
      {sync_plan(all_fields(), {{"resolutions", {{"title", {"guess"}}}}}), "Unknown or duplicate ID3v1 resolution"},
      {sync_plan(all_fields(), {{"resolutions", {{"genre", {"truncate"}}}}}),
       "Resolution does not apply to this field"},
      {sync_plan(all_fields(), {{"resolutions", {{"title", {"year"}}}}}), "Resolution does not apply to this field"},
      {sync_plan(all_fields(), {{"resolutions", {{"year", {"track"}}}}}), "Resolution does not apply to this field"},
  };
  for (const auto& c : cases) EXPECT_EQ(refusal(c.plan), c.message) << c.plan.dump();
  std::vector<uint8_t> long_view(129, 0);
  EXPECT_EQ(refusal(Value::object(), long_view), "ID3v1 tail must be at most 128 bytes");
  // A 65,536-character value is still within bounds.
  EXPECT_EQ(refusal(sync_plan(all_fields({{"comment", std::string(65536, 'a')}}),
                              {{"resolutions", {{"comment", {"truncate"}}}}})),
            "accepted");
}

TEST(Id3v1Plan, SyncWritesTheTrailer) {
  PlanResult result = run({}, sync_plan(all_fields({{"title", "\u00e9"}})));
  ASSERT_EQ(result.bytes.size(), 128u);
  Trailer expected(17);
  expected.put(3, "\xE9").put(33, "A").put(63, "L").put(93, "1999").at(126, 3);
  EXPECT_EQ(result.bytes, expected.bytes);
  EXPECT_EQ(result.report["ready"], true);
  EXPECT_EQ(result.report["requestedVersion"], "1.1");
  EXPECT_EQ(result.report["removedBytes"], 0);
  EXPECT_EQ(result.report["target"]["fields"]["title"], "\u00e9");
  EXPECT_EQ(result.report["changes"].size(), 7u);
  EXPECT_EQ(json::dump_compact(result.report["changes"][0]),
            R"({"field":"title","source":["é"],"override":null,"choices":[]})");
  EXPECT_EQ(result.report["changes"][4]["field"], "track");
  // A present input trailer counts as removed bytes.
  EXPECT_EQ(run(Trailer().bytes, sync_plan(all_fields())).report["removedBytes"], 128);
}

struct FieldCase {
  Value fields;      // changes to all_fields()
  Value extra;       // version, overrides, resolutions
  const char* field;
  const char* reason;  // nullptr: ready
  size_t offset = 0;
  std::string written = {};
};

TEST(Id3v1Plan, FieldReasonsAndTheirSettlements) {
  const std::string width30 = "Text exceeds 30 bytes; choose Truncate or an explicit replacement";
  const FieldCase cases[] = {
      {{{"title", "Hello "}}, {}, "title",
       "Trailing spaces are ambiguous with padding; supply an explicit replacement without trailing spaces"},
      {{{"title", "Hello "}}, {{"overrides", {{"title", "Hello"}}}}, "title", nullptr, 3, "Hello"},
      {{{"title", std::string(31, 'x')}}, {}, "title", width30.c_str()},
      {{{"title", std::string(31, 'x')}}, {{"resolutions", {{"title", {"truncate"}}}}}, "title", nullptr, 3,
       std::string(30, 'x')},
      {{{"comment", std::string(29, 'c')}}, {}, "comment",
       "Text exceeds 28 bytes; choose Truncate or an explicit replacement"},
      {{{"comment", std::string(29, 'c')}, {"track", ""}}, {{"version", "1.0"}}, "comment", nullptr, 97,
       std::string(29, 'c')},
      {{{"title", "\u0436"}}, {}, "title",
       "Latin-1 cannot represent this text; supply an explicit replacement or blank"},
      {{{"year", "2001-05-06"}}, {}, "year",
       "Only a four-digit year fits; choose Year Only or an explicit replacement"},
      {{{"year", "2001-05-06"}}, {{"resolutions", {{"year", {"year"}}}}}, "year", nullptr, 93, "2001"},
      {{{"year", "20011"}}, {{"resolutions", {{"year", {"year"}}}}}, "year",
       "Only a four-digit year fits; choose Year Only or an explicit replacement"},
      {{{"track", "3/12"}}, {}, "track",
       "Track must be blank or 1\u2013255 in v1.1; choose Number Only or an explicit replacement"},
      {{{"track", "3/12"}}, {{"resolutions", {{"track", {"track"}}}}}, "track", nullptr, 126, "\x03"},
      {{{"track", "0"}}, {}, "track",
       "Track must be blank or 1\u2013255 in v1.1; choose Number Only or an explicit replacement"},
      {{{"track", "256"}}, {}, "track",
       "Track must be blank or 1\u2013255 in v1.1; choose Number Only or an explicit replacement"},
      {{{"track", "99999999999999999999"}}, {}, "track",
       "Track must be blank or 1\u2013255 in v1.1; choose Number Only or an explicit replacement"},
      {{{"track", "3"}}, {{"version", "1.0"}}, "track",
       "Track must be blank or 1\u2013255 in v1.1; choose Number Only or an explicit replacement"},
      {{{"genre", "(17)"}}, {}, "genre", nullptr, 127, "\x11"},
      {{{"genre", ""}}, {}, "genre", nullptr, 127, "\xFF"},
      {{{"genre", "Unknown Genre"}}, {}, "genre",
       "Genre needs one recognized name/code (0\u2013191), or an explicit blank replacement"},
      {{{"artist", {"A", "B"}}}, {}, "artist", "Multiple values require First Value or an explicit replacement"},
      {{{"artist", {"A", "B"}}}, {{"resolutions", {{"artist", {"first"}}}}}, "artist", nullptr, 33, "A"},
      {{{"artist", {"A", "B"}}}, {{"overrides", {{"artist", "A & B"}}}}, "artist", nullptr, 33, "A & B"},
      {{{"artist", Value::array()}}, {}, "artist", nullptr, 33, std::string(30, '\0')},
  };
  for (const auto& c : cases) {
    const PlanResult result = run({}, sync_plan(all_fields(c.fields), c.extra));
    const std::string label = c.fields.dump() + c.extra.dump();
    if (c.reason != nullptr) {
      EXPECT_EQ(result.report["ready"], false) << label;
      EXPECT_TRUE(result.report["target"].is_null()) << label;
      EXPECT_TRUE(result.bytes.empty()) << label;
      EXPECT_EQ(result.report["unresolved"], 1) << label;
      EXPECT_EQ(json::dump_compact(result.report["issues"]),
                json::dump_compact(Value::array({{{"field", c.field}, {"reasons", {c.reason}}}})))
          << label;
    } else {
      ASSERT_EQ(result.bytes.size(), 128u) << label;
      EXPECT_EQ(std::string(result.bytes.begin() + static_cast<long>(c.offset),
                            result.bytes.begin() + static_cast<long>(c.offset + c.written.size())),
                c.written)
          << label;
    }
  }
}

TEST(Id3v1Plan, ReasonsGatherPerFieldInOrder) {
  const PlanResult result =
      run({}, sync_plan(all_fields({{"title", {"x ", "y"}}, {"genre", "nope"}})));
  EXPECT_EQ(json::dump_compact(result.report["issues"]),
            R"([{"field":"title","reasons":["Multiple values require First Value or an explicit replacement",)"
            R"("Trailing spaces are ambiguous with padding; supply an explicit replacement without trailing spaces"]},)"
            R"({"field":"genre","reasons":["Genre needs one recognized name/code (0–191), or an explicit blank replacement"]}])");
  EXPECT_EQ(result.report["unresolved"], 2);
}

TEST(Id3v1Plan, EmptyTrackInVersion11ReadsBackAsVersion10) {
  const PlanResult result = run({}, sync_plan(all_fields({{"track", ""}})));
  EXPECT_EQ(result.bytes[126], 0);
  EXPECT_EQ(result.report["target"]["version"], "1.0");
}

}  // namespace
}  // namespace kolo::id3v1
