#include "chapters/chapter_repair.h"

#include "support/chapter_builder.h"

#include <gtest/gtest.h>

namespace kolo::chapters {
namespace {

using namespace testing;

Value chapter(uint64_t index, std::string id, uint32_t start) {
  return Value{{"sourceIndex", index}, {"readOnly", false}, {"elementId", id}, {"kind", "chapter"},
               {"startTime", start}, {"endTime", start + 1}, {"startOffset", nullptr}, {"endOffset", nullptr},
               {"title", ""}, {"titlePresent", false}, {"extraFrames", ""}};
}

Value toc(uint64_t index, std::string id, std::vector<std::string> children) {
  return Value{{"sourceIndex", index}, {"readOnly", false}, {"elementId", id}, {"kind", "toc"},
               {"topLevel", true}, {"ordered", true}, {"children", children}, {"title", ""},
               {"titlePresent", false}, {"extraFrames", ""}};
}

std::string repair_error(const Value& source, const Value& remove, bool rebuild = false) {
  auto r = repair(source, remove, rebuild);
  return r ? "" : r.error();
}

TEST(ChapterRepair, EmptyRequest) {
  EXPECT_EQ(json::dump_compact(*repair(Value::array(), Value::array(), true)),
            R"({"records":[],"removed":[],"rebuildContents":true})");
}

TEST(ChapterRepair, Refusals) {
  const Value source = Value::array({chapter(1, "a", 0), chapter(3, "b", 5), toc(4, "t", {"a", "b"})});
  Value no_read_only = source;
  no_read_only[0].erase("readOnly");
  Value big_index = source;
  big_index[0]["sourceIndex"] = 65536;
  Value float_index = source;
  float_index[0]["sourceIndex"] = 2.0;
  Value protected_source = source;
  protected_source[1] = Value{{"sourceIndex", 3}, {"kind", "chapter"}, {"readOnly", true}, {"reason", "x"}};
  Value duplicate = Value::array({chapter(1, "a", 0), chapter(2, "a", 1)});
  Value too_many = Value::array();
  for (uint64_t i = 0; i < 513; ++i) too_many.push_back(chapter(i, "c", 0));
  struct Case { Value source; Value remove; bool rebuild; std::string message; };
  const Case cases[] = {
      {too_many, Value::array(), false, "Repair requires all chapter records within the 512-record limit"},
      {float_index, Value::array(), false, "Invalid inspected chapter ordinal"},
      {big_index, Value::array(), false, "Invalid inspected repair source"},
      {no_read_only, Value::array(), false, "Invalid inspected repair source"},
      {Value::array({chapter(1, "a", 0), chapter(1, "b", 0)}), Value::array(), false, "Invalid inspected repair source"},
      {source, Value(), false, "Repair removals must be an array of at most 512 source ordinals"},
      {source, Value::array({1.0}), false, "Repair removals must be source ordinals"},
      {source, Value::array({3, 3}), false, "Unknown or repeated repair removal ordinal"},
      {Value::array(), Value::array({0}), false, "Unknown or repeated repair removal ordinal"},
      {source, Value::array({3}), false, "TOC references a missing chapter/TOC"},
      {protected_source, Value::array(), true, "Remove or resolve protected chapter records before rebuilding contents"},
      {protected_source, Value::array(), false, "Opaque chapter identities prevent graph editing"},
      {duplicate, Value::array(), true, "Choose which duplicate chapter ID to retain before rebuilding contents"},
  };
  for (const auto& c : cases) EXPECT_EQ(repair_error(c.source, c.remove, c.rebuild), c.message);
  EXPECT_EQ(repair_error(protected_source, Value::array({3}), true), "");
}

TEST(ChapterRepair, RebuildsContentsByStartTime) {
  const Value source = Value::array({chapter(0, "c", 9), toc(1, "t", {"a", "b", "c"}), chapter(2, "a", 5),
                                     chapter(3, "sonmill-contents-1", 5)});
  auto report = repair(source, Value::array(), true);
  ASSERT_TRUE(report) << report.error();
  const Value& records = (*report)["records"];
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0]["elementId"], "a");
  EXPECT_EQ(records[1]["elementId"], "sonmill-contents-1");  // equal start times keep source order
  EXPECT_EQ(records[2]["elementId"], "c");
  EXPECT_EQ(json::dump_compact(records[3]),
            R"({"kind":"toc","elementId":"sonmill-contents-2","title":"Contents","titlePresent":true,)"
            R"("extraFrames":"","topLevel":true,"ordered":true,"children":["a","sonmill-contents-1","c"]})");
  std::string removed = R"([{"sourceIndex":1,"record":)";
  removed.append(json::dump_compact(source[1]));
  removed.append(R"(,"cause":"Contents reconstruction replaces the complete old TOC, including its nested metadata"}])");
  EXPECT_EQ(json::dump_compact((*report)["removed"]), removed);
}

Value chapters(size_t n) {
  Value out = Value::array();
  for (size_t i = 0; i < n; ++i) {
    std::string id(1, 'c');
    id += std::to_string(i);
    out.push_back(chapter(i, id, static_cast<uint32_t>(i)));
  }
  return out;
}

TEST(ChapterRepair, SplitsLongContents) {
  auto three_hundred = repair(chapters(300), Value::array(), true);
  ASSERT_TRUE(three_hundred);
  const Value& r = (*three_hundred)["records"];
  ASSERT_EQ(r.size(), 303u);
  EXPECT_EQ(r[300]["elementId"], "sonmill-contents-1");
  EXPECT_EQ(r[300]["children"].size(), 255u);
  EXPECT_EQ(r[300]["topLevel"], false);
  EXPECT_EQ(r[301]["children"].size(), 45u);
  EXPECT_EQ(r[302]["children"], Value::array({"sonmill-contents-1", "sonmill-contents-2"}));
  EXPECT_EQ(r[302]["topLevel"], true);

  EXPECT_EQ((*repair(chapters(255), Value::array(), true))["records"].size(), 256u);
  EXPECT_EQ((*repair(chapters(256), Value::array(), true))["records"].size(), 259u);
  EXPECT_EQ((*repair(chapters(509), Value::array(), true))["records"].size(), 512u);
  EXPECT_EQ(repair_error(chapters(510), Value::array(), true), "Rebuilt contents would exceed the 512-record limit");
}

TEST(ChapterRepair, ApplyPhase) {
  lib::Id3Tag tag;
  tag.frames = {make_frame("CHAP", chap_body("a", 5, 6)), make_frame("CTOC", ctoc_body("t", 3, {"a", "x"})),
                make_frame("CHAP", chap_body("b", 1, 2))};
  const Value inspection = collect_records(tag);
  ASSERT_EQ(inspection["writable"], false);
  Value request{{"source", inspection["records"]}, {"remove", Value::array()}, {"rebuildContents", true},
                {"reviewed", true}};
  auto report = repair(inspection["records"], Value::array(), true);
  ASSERT_TRUE(report) << report.error();
  auto plan = parse_repair_request(request, tag, (*report)["records"]);
  ASSERT_TRUE(plan) << plan.error();
  EXPECT_EQ(plan->dropped, (std::set<uint64_t>{1}));
  ASSERT_EQ(plan->frames.size(), 1u);
  EXPECT_EQ(plan->frames[0].id, "CTOC");
  EXPECT_EQ(plan->frames[0].body, ctoc_body("sonmill-contents-1", 3, {"b", "a"}, frame("TIT2", text_payload("Contents"))));

  Value unreviewed = request;
  unreviewed["reviewed"] = false;
  Value changed = request;
  changed["source"][0]["startTime"] = 4;
  Value bad_rebuild = request;
  bad_rebuild["rebuildContents"] = 1;
  Value target = (*report)["records"];
  target[0]["title"] = "x";
  struct Case { Value request; Value target; std::string message; };
  const Case cases[] = {
      {Value::array(), (*report)["records"], "Chapter repair must be an object"},
      {unreviewed, (*report)["records"], "Chapter repair requires source/remove/rebuildContents and explicit reviewed approval"},
      {Value{{"reviewed", true}}, (*report)["records"], "Chapter repair requires source/remove/rebuildContents and explicit reviewed approval"},
      {changed, (*report)["records"], "Chapter repair source is incomplete or changed; review again"},
      {bad_rebuild, (*report)["records"], "Rebuild choice must be boolean"},
      {request, target, "Chapter repair differs from the approved complete target"},
  };
  for (const auto& c : cases) {
    auto r = parse_repair_request(c.request, tag, c.target);
    EXPECT_EQ(r ? "" : r.error(), c.message);
  }
}

}  // namespace
}  // namespace kolo::chapters
