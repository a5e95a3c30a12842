#include "chapters/chapter_graph.h"

#include "support/chapter_builder.h"

#include <gtest/gtest.h>

namespace kolo::chapters {
namespace {

using namespace testing;

std::string numbered(int i) {
  std::string id = std::to_string(i);
  id.insert(id.begin(), 'c');
  return id;
}

Value chapter(std::string id) {
  return Value{{"kind", "chapter"}, {"elementId", id}, {"startTime", 0}, {"endTime", 1},
               {"startOffset", nullptr}, {"endOffset", nullptr}, {"title", ""}, {"titlePresent", false},
               {"extraFrames", ""}};
}
Value toc(std::string id, bool top, std::vector<std::string> children) {
  return Value{{"kind", "toc"}, {"elementId", id}, {"topLevel", top}, {"ordered", true},
               {"children", children}, {"title", ""}, {"titlePresent", false}, {"extraFrames", ""}};
}

std::string graph_error(const Value& records) {
  auto s = validate_graph(records);
  return s ? "" : s.error();
}

TEST(ChapterGraph, Rules) {
  struct Case { Value records; std::string message; };
  Value protected_record{{"sourceIndex", 0}, {"kind", "chapter"}, {"readOnly", true}, {"reason", "x"}};
  Value children_not_array = toc("t", false, {"a"});
  children_not_array["children"] = "a";
  Value child_number = toc("t", false, {"a"});
  child_number["children"][0] = 1;
  const Case cases[] = {
      {Value::array(), ""},
      {Value::array({chapter("a"), chapter("b")}), ""},
      {Value::array({protected_record}), "Opaque chapter identities prevent graph editing"},
      {Value::array({chapter("")}), "Chapter IDs need 1\u2013255 non-NUL bytes"},
      {Value::array({chapter("a"), chapter("a")}), "Chapter and TOC IDs must be unique"},
      {Value::array({toc("t", true, {"a"}), toc("u", true, {"a"}), chapter("a")}), "Only one top-level TOC is allowed"},
      {Value::array({children_not_array, chapter("a")}), "TOC children must be an array"},
      {Value::array({toc("t", false, {})}), "Each TOC needs 1\u2013255 children"},
      {Value::array({child_number, chapter("a")}), "TOC children must be IDs"},
      {Value::array({toc("t", false, {"a", "a"}), chapter("a")}), "Repeated child or top-level TOC used as a child"},
      {Value::array({toc("t", true, {"u"}), toc("u", false, {"t"})}), "Repeated child or top-level TOC used as a child"},
      {Value::array({toc("t", true, {"t"})}), "Repeated child or top-level TOC used as a child"},
      {Value::array({toc("t", false, {"x"})}), "TOC references a missing chapter/TOC"},
      {Value::array({toc("t", false, {"t"})}), "TOC graph contains a cycle"},
      {Value::array({toc("t", false, {"u"}), toc("u", false, {"t"})}), "TOC graph contains a cycle"},
      {Value::array({toc("t", true, {"u", "v"}), toc("u", false, {"a"}), toc("v", false, {"a"}), chapter("a")}), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(graph_error(c.records), c.message) << c.records.dump();
}

TEST(ChapterInspection, CollectsRecords) {
  const Value empty = collect_records(tag_of({}));
  EXPECT_EQ(json::dump_compact(empty), R"({"records":[],"writable":true,"limited":false,"recordCount":0,"reason":""})");

  auto tag = tag_of({make_frame("TIT2", {3, 'x'}), make_frame("CHAP", chap_body("a", 0, 1), 4, 0x40),
                     make_frame("CHAP", chap_body("b", 0, 1))});
  const Value flagged = collect_records(tag);
  EXPECT_EQ(json::dump_compact(flagged["records"][0]),
            R"({"sourceIndex":1,"kind":"chapter","readOnly":true,"reason":"Flagged chapter frames remain protected"})");
  EXPECT_EQ(flagged["records"][1]["sourceIndex"], 2);
  EXPECT_EQ(flagged["writable"], false);
  EXPECT_EQ(flagged["reason"], "Opaque chapter identities prevent graph editing");
}

TEST(ChapterInspection, RecordLimit) {
  std::vector<lib::Id3Frame> frames;
  for (int i = 0; i < 513; ++i) frames.push_back(make_frame("CHAP", chap_body(numbered(i), 0, 1)));
  const Value inspection = collect_records(tag_of(frames));
  EXPECT_EQ(inspection["records"].size(), 512u);
  EXPECT_EQ(inspection["writable"], false);
  EXPECT_EQ(inspection["limited"], true);
  EXPECT_EQ(inspection["recordCount"], 513);
  EXPECT_EQ(inspection["reason"], "");
}

Value source_records() {
  Value a = chapter("a");
  a["sourceIndex"] = 0;
  a["readOnly"] = false;
  Value b = chapter("b");
  b["sourceIndex"] = 2;
  b["readOnly"] = false;
  return Value::array({a, b});
}

std::string apply_error(const Value& source, bool writable, const Value& edits) {
  auto plan = apply_edits(4, source, writable, edits);
  return plan ? "" : plan.error();
}

TEST(ChapterEdits, Plans) {
  const Value source = source_records();
  auto same = apply_edits(4, source, false, source);
  ASSERT_TRUE(same);
  EXPECT_TRUE(same->dropped.empty() && same->frames.empty());

  const Value reordered = Value::array({source[1], source[0]});
  EXPECT_TRUE(apply_edits(4, source, true, reordered)->frames.empty());
  EXPECT_EQ(apply_error(source, false, reordered), "Chapter graph is protected or exceeds 512 records");

  auto removed = apply_edits(4, source, true, Value::array());
  EXPECT_EQ(removed->dropped, (std::set<uint64_t>{0, 2}));

  Value renamed = source[1];
  renamed["elementId"] = "z";
  auto edited = apply_edits(3, source, true, Value::array({source[0], renamed, chapter("n")}));
  ASSERT_TRUE(edited) << edited.error();
  EXPECT_EQ(edited->dropped, (std::set<uint64_t>{2}));
  ASSERT_EQ(edited->frames.size(), 2u);
  EXPECT_EQ(edited->frames[0].body, chap_body("z", 0, 1));
  EXPECT_EQ(edited->frames[1].body, chap_body("n", 0, 1));
}

TEST(ChapterEdits, Refusals) {
  Value source = source_records();
  Value protected_source = source;
  protected_source[1]["readOnly"] = true;
  const auto with_index = [&](Value index) {
    Value r = chapter("x");
    r["sourceIndex"] = index;
    return Value::array({r});
  };
  Value big = Value::array();
  for (int i = 0; i < 513; ++i) big.push_back(chapter(numbered(i)));
  Value changed_protected = protected_source[1];
  changed_protected["elementId"] = "q";
  struct Case { Value source; bool writable; Value edits; std::string message; };
  const Case cases[] = {
      {source, true, Value::object(), "__chapters must be an array"},
      {source, true, Value(), "__chapters must be an array"},
      {source, true, big, "Chapter graph is protected or exceeds 512 records"},
      {source, true, Value::array({chapter("a"), chapter("a")}), "Chapter and TOC IDs must be unique"},
      {source, true, with_index(1.0), "Invalid chapter source index"},
      {source, true, with_index(-1), "Invalid chapter source index"},
      {source, true, with_index(nullptr), "Invalid chapter source index"},
      {source, true, Value::array({source[0], [&] { Value r = source[0]; r["elementId"] = "y"; return r; }()}),
       "Repeated chapter source index"},
      {source, true, with_index(9), "Unknown chapter source index"},
      {protected_source, true, Value::array({source[0], changed_protected}), "Protected chapter cannot be edited"},
      {protected_source, true, Value::array({source[0]}), "Protected chapter cannot be removed"},
      {source, true, Value::array({[] { Value r = chapter("n"); r["startOffset"] = 5; return r; }()}),
       "Keep chapter byte offsets or explicitly clear them to use timestamps"},
  };
  for (const auto& c : cases) EXPECT_EQ(apply_error(c.source, c.writable, c.edits), c.message) << c.edits.dump();
}

TEST(ChapterEdits, ReportOnTag) {
  auto tag = tag_of({make_frame("CHAP", chap_body("a", 0, 1)), make_frame("TIT2", {3, 'x'})});
  auto plan = report(tag, Value::array());
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->dropped, (std::set<uint64_t>{0}));
}

}  // namespace
}  // namespace kolo::chapters
