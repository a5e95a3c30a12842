#include "chapters/chapter_repair.h"

#include <algorithm>
#include <unordered_set>

namespace kolo::chapters {
namespace {

using lib::fail;

constexpr size_t kMaxTocChildren = 255;

Status check_source(const Value& source_records) {
  if (source_records.size() > kMaxChapterRecords) {
    return fail("Repair requires all chapter records within the 512-record limit");
  }
  std::unordered_set<uint64_t> seen;
  for (const Value& record : source_records) {
    const Value& index = member(record, "sourceIndex");
    if (!is_unsigned_integer(index)) return fail("Invalid inspected chapter ordinal");
    const uint64_t n = index.get<uint64_t>();
    if (n > 65535 || !seen.insert(n).second || !member(record, "readOnly").is_boolean()) {
      return fail("Invalid inspected repair source");
    }
  }
  return {};
}

Result<std::set<uint64_t>> read_removals(const Value& source_records, const Value& removals) {
  if (!removals.is_array() || removals.size() > kMaxChapterRecords) {
    return fail("Repair removals must be an array of at most 512 source ordinals");
  }
  std::set<uint64_t> known;
  for (const Value& record : source_records) known.insert(member(record, "sourceIndex").get<uint64_t>());
  std::set<uint64_t> listed;
  for (const Value& entry : removals) {
    if (!is_unsigned_integer(entry)) return fail("Repair removals must be source ordinals");
    const uint64_t n = entry.get<uint64_t>();
    if (known.count(n) == 0 || !listed.insert(n).second) return fail("Unknown or repeated repair removal ordinal");
  }
  return listed;
}

Value removal(const Value& record, const char* cause) {
  Value entry = Value::object();
  entry["sourceIndex"] = member(record, "sourceIndex");
  entry["record"] = record;
  entry["cause"] = cause;
  return entry;
}

// Sorts the kept chapters by start time and appends the rebuilt TOCs.
Status rebuild(Value& kept) {
  if (has_protected_record(kept)) return fail("Remove or resolve protected chapter records before rebuilding contents");
  std::set<std::string> taken;
  std::vector<uint32_t> starts;
  for (const Value& record : kept) {
    auto id = member_string(record, "elementId");
    if (!id) return id.failure();
    if (auto bytes = latin1_id(*id); !bytes) return bytes.failure();
    if (!taken.insert(*id).second) return fail("Choose which duplicate chapter ID to retain before rebuilding contents");
    auto start = member_u32(record, "startTime");
    if (!start) return start.failure();
    if (auto end = member_u32(record, "endTime"); !end) return end.failure();
    starts.push_back(*start);
  }
  std::vector<size_t> order(kept.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return starts[a] < starts[b]; });
  Value sorted = Value::array();
  Value children = Value::array();
  for (size_t i : order) {
    children.push_back(kept[i]["elementId"]);
    sorted.push_back(std::move(kept[i]));
  }
  uint64_t counter = 0;
  if (children.size() > kMaxTocChildren) {
    Value top_children = Value::array();
    for (size_t first = 0; first < children.size(); first += kMaxTocChildren) {
      const size_t last = std::min(children.size(), first + kMaxTocChildren);
      Value run(children.begin() + static_cast<std::ptrdiff_t>(first),
                children.begin() + static_cast<std::ptrdiff_t>(last));
      const std::string id = next_contents_id(counter, taken);
      sorted.push_back(contents_record(id, false, std::move(run)));
      top_children.push_back(id);
    }
    children = std::move(top_children);
  }
  if (!children.empty()) sorted.push_back(contents_record(next_contents_id(counter, taken), true, std::move(children)));
  kept = std::move(sorted);
  return {};
}

}  // namespace

bool has_protected_record(const Value& records) {
  return std::any_of(records.begin(), records.end(), [](const Value& record) {
    return member(record, "kind") != "chapter" || member(record, "readOnly") != false;
  });
}

std::string next_contents_id(uint64_t& counter, std::set<std::string>& taken) {
  std::string id;
  do {
    id = "sonmill-contents-" + std::to_string(++counter);
  } while (taken.count(id) != 0);
  taken.insert(id);
  return id;
}

Value contents_record(const std::string& element_id, bool top_level, Value children) {
  Value record = Value::object();
  record["kind"] = "toc";
  record["elementId"] = element_id;
  record["title"] = "Contents";
  record["titlePresent"] = true;
  record["extraFrames"] = "";
  record["topLevel"] = top_level;
  record["ordered"] = true;
  record["children"] = std::move(children);
  return record;
}

Result<Value> repair(const Value& source_records, const Value& removals, bool rebuild_contents) {
  if (auto s = check_source(source_records); !s) return s.failure();
  auto listed = read_removals(source_records, removals);
  if (!listed) return listed.failure();
  Value kept = Value::array();
  Value removed = Value::array();
  for (const Value& record : source_records) {
    if (listed->count(member(record, "sourceIndex").get<uint64_t>()) != 0) {
      removed.push_back(removal(record, "Explicit removal"));
    } else if (rebuild_contents && member(record, "kind") == "toc") {
      removed.push_back(
          removal(record, "Contents reconstruction replaces the complete old TOC, including its nested metadata"));
    } else {
      kept.push_back(record);
    }
  }
  if (rebuild_contents) {
    if (auto s = rebuild(kept); !s) return s.failure();
  }
  if (kept.size() > kMaxChapterRecords) return fail("Rebuilt contents would exceed the 512-record limit");
  if (auto graph = validate_graph(kept); !graph) return graph.failure();
  Value report = Value::object();
  report["records"] = std::move(kept);
  report["removed"] = std::move(removed);
  report["rebuildContents"] = rebuild_contents;
  return report;
}

Result<ChapterEditPlan> parse_repair_request(const Value& request, const lib::Id3Tag& tag,
                                             const Value& approved_target) {
  if (!request.is_object()) return fail("Chapter repair must be an object");
  if (request.size() != 4 || member(request, "reviewed") != true) {
    return fail("Chapter repair requires source/remove/rebuildContents and explicit reviewed approval");
  }
  const Value inspection = collect_records(tag);
  if (inspection["limited"] == true || !json::exact_equal(member(request, "source"), inspection["records"])) {
    return fail("Chapter repair source is incomplete or changed; review again");
  }
  const Value& rebuild_contents = member(request, "rebuildContents");
  if (!rebuild_contents.is_boolean()) return fail("Rebuild choice must be boolean");
  auto report = repair(inspection["records"], member(request, "remove"), rebuild_contents.get<bool>());
  if (!report) return report.failure();
  if (!json::exact_equal(approved_target, (*report)["records"])) {
    return fail("Chapter repair differs from the approved complete target");
  }
  ChapterEditPlan plan;
  for (const Value& entry : (*report)["removed"]) plan.dropped.insert(entry["sourceIndex"].get<uint64_t>());
  for (const Value& record : (*report)["records"]) {
    if (record.contains("sourceIndex")) continue;
    auto frame = parse_records(record, nullptr, tag.version);
    if (!frame) return frame.failure();
    plan.frames.push_back(std::move(*frame));
  }
  return plan;
}

}  // namespace kolo::chapters
