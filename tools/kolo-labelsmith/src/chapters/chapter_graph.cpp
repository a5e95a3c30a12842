#include "chapters/chapter_graph.h"

#include <unordered_map>
#include <unordered_set>

namespace kolo::chapters {
namespace {

using lib::fail;

bool is_chapter_frame(const lib::Id3Frame& frame) { return frame.id == "CHAP" || frame.id == "CTOC"; }

// Edges from each TOC to the records its children name, or the first rule broken.
Result<std::vector<std::vector<size_t>>> collect_edges(const Value& records,
                                                       const std::unordered_map<std::string, size_t>& index,
                                                       const std::string* top_level) {
  std::vector<std::vector<size_t>> edges(records.size());
  for (size_t i = 0; i < records.size(); ++i) {
    if (member(records[i], "kind") != "toc") continue;
    const Value& children = member(records[i], "children");
    if (!children.is_array()) return fail("TOC children must be an array");
    if (children.empty() || children.size() > 255) return fail("Each TOC needs 1\u2013255 children");
    std::unordered_set<std::string> seen;
    for (const Value& child : children) {
      if (!child.is_string()) return fail("TOC children must be IDs");
      const auto& id = child.get_ref<const std::string&>();
      if (!seen.insert(id).second || (top_level != nullptr && id == *top_level)) {
        return fail("Repeated child or top-level TOC used as a child");
      }
      const auto target = index.find(id);
      if (target == index.end()) return fail("TOC references a missing chapter/TOC");
      edges[i].push_back(target->second);
    }
  }
  return edges;
}

bool has_cycle(const std::vector<std::vector<size_t>>& edges) {
  enum : uint8_t { kUnseen, kOnPath, kDone };
  std::vector<uint8_t> state(edges.size(), kUnseen);
  std::vector<std::pair<size_t, size_t>> stack;  // node, next edge to follow
  for (size_t root = 0; root < edges.size(); ++root) {
    if (state[root] != kUnseen) continue;
    stack.push_back({root, 0});
    state[root] = kOnPath;
    while (!stack.empty()) {
      auto& [node, next] = stack.back();
      if (next == edges[node].size()) {
        state[node] = kDone;
        stack.pop_back();
        continue;
      }
      const size_t target = edges[node][next++];
      if (state[target] == kOnPath) return true;
      if (state[target] == kUnseen) {
        state[target] = kOnPath;
        stack.push_back({target, 0});
      }
    }
  }
  return false;
}

}  // namespace

Status validate_graph(const Value& records) {
  std::unordered_map<std::string, size_t> index;
  std::optional<std::string> top_level;
  for (size_t i = 0; i < records.size(); ++i) {
    const Value& id = member(records[i], "elementId");
    if (!id.is_string()) return fail("Opaque chapter identities prevent graph editing");
    const auto& text = id.get_ref<const std::string&>();
    if (auto bytes = latin1_id(text); !bytes) return bytes.failure();
    if (!index.emplace(text, i).second) return fail("Chapter and TOC IDs must be unique");
    if (member(records[i], "kind") == "toc" && member(records[i], "topLevel") == true) {
      if (top_level) return fail("Only one top-level TOC is allowed");
      top_level = text;
    }
  }
  auto edges = collect_edges(records, index, top_level ? &*top_level : nullptr);
  if (!edges) return edges.failure();
  if (has_cycle(*edges)) return fail("TOC graph contains a cycle");
  return {};
}

Value collect_records(const lib::Id3Tag& tag) {
  size_t count = 0;
  for (const auto& frame : tag.frames) count += is_chapter_frame(frame) ? 1 : 0;
  Value records = Value::array();
  for (size_t i = 0; i < tag.frames.size() && records.size() < kMaxChapterRecords; ++i) {
    const auto& frame = tag.frames[i];
    if (!is_chapter_frame(frame)) continue;
    auto record = parse_frames(frame, static_cast<uint32_t>(i), tag.version);
    if (record) {
      records.push_back(std::move(*record));
      continue;
    }
    Value protected_record = Value::object();
    protected_record["sourceIndex"] = i;
    protected_record["kind"] = frame.id == "CHAP" ? "chapter" : "toc";
    protected_record["readOnly"] = true;
    protected_record["reason"] = record.error();
    records.push_back(std::move(protected_record));
  }
  const auto graph = validate_graph(records);
  Value inspection = Value::object();
  inspection["records"] = std::move(records);
  inspection["writable"] = count <= kMaxChapterRecords && graph.ok();
  inspection["limited"] = count > kMaxChapterRecords;
  inspection["recordCount"] = count;
  inspection["reason"] = graph ? std::string() : graph.error();
  return inspection;
}

Result<ChapterEditPlan> apply_edits(unsigned version, const Value& source_records, bool writable,
                                    const Value& edit_list) {
  if (!edit_list.is_array()) return fail("__chapters must be an array");
  if (json::exact_equal(edit_list, source_records)) return ChapterEditPlan{};
  if (!writable || edit_list.size() > kMaxChapterRecords) {
    return fail("Chapter graph is protected or exceeds 512 records");
  }
  if (auto graph = validate_graph(edit_list); !graph) return graph.failure();

  std::unordered_map<uint64_t, const Value*> sources;
  for (const Value& source : source_records) {
    sources.emplace(member(source, "sourceIndex").get<uint64_t>(), &source);
  }
  ChapterEditPlan plan;
  std::unordered_set<uint64_t> named;
  for (const Value& edit : edit_list) {
    const Value* source = nullptr;
    if (edit.is_object() && edit.contains("sourceIndex")) {
      const Value& index = edit["sourceIndex"];
      if (!is_unsigned_integer(index)) return fail("Invalid chapter source index");
      const uint64_t n = index.get<uint64_t>();
      if (!named.insert(n).second) return fail("Repeated chapter source index");
      const auto found = sources.find(n);
      if (found == sources.end()) return fail("Unknown chapter source index");
      source = found->second;
      if (json::exact_equal(edit, *source)) continue;
      if (member(*source, "readOnly") == true) return fail("Protected chapter cannot be edited");
    }
    auto frame = parse_records(edit, source, version);
    if (!frame) return frame.failure();
    plan.frames.push_back(std::move(*frame));
    if (source != nullptr) plan.dropped.insert(member(edit, "sourceIndex").get<uint64_t>());
  }
  for (const Value& source : source_records) {
    const uint64_t n = member(source, "sourceIndex").get<uint64_t>();
    if (named.count(n) != 0) continue;
    if (member(source, "readOnly") == true) return fail("Protected chapter cannot be removed");
    plan.dropped.insert(n);
  }
  return plan;
}

Result<ChapterEditPlan> report(const lib::Id3Tag& tag, const Value& edit_list) {
  const Value inspection = collect_records(tag);
  return apply_edits(tag.version, inspection["records"], inspection["writable"].get<bool>(), edit_list);
}

}  // namespace kolo::chapters
