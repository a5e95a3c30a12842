#include "legacy/legacy_plan.h"

#include "compat/compat_review.h"
#include "legacy/legacy_review.h"
#include "rich/rich_view.h"

#include <string_view>

namespace kolo::legacy {
namespace {

using json::Value;

constexpr std::string_view kSourceOwner = std::string_view("org.kolo.sonmill.id3.source\0KSM1", 32);

// Removes an optional boolean plan key; a non-boolean value is refused.
Result<std::optional<bool>> take_boolean(Value& plan, const char* key, const char* message) {
  const auto it = plan.find(key);
  if (it == plan.end()) return std::optional<bool>();
  if (!it->is_boolean()) return lib::fail(message);
  const bool value = it->get<bool>();
  plan.erase(key);
  return std::optional<bool>(value);
}

void annotate_items(Value& items, const LegacyTag& legacy) {
  for (auto& item : items) {
    const size_t index = item["index"].get<size_t>();
    item["sourceFrame"] = legacy.sourceFrameIds[index];
    item["normalization"] = legacy.frameNormalization[index];
    const auto action = item.find("action");
    if (action != item.end() && *action == "archive") {
      item["note"] = "Normalized frame archived privately; exact input bytes require the complete source archive";
    }
  }
}

// Appends the source archive frame and rewrites the header size.
lib::Status archive_source(const LegacyTag& legacy, uint8_t version, Value& report, std::vector<uint8_t>& tag) {
  std::vector<uint8_t> payload(kSourceOwner.begin(), kSourceOwner.end());
  payload.insert(payload.end(), legacy.sourceBytes.begin(), legacy.sourceBytes.end());
  const auto frame = encode_frame("PRIV", payload, 0, 0, version);
  const uint64_t size = uint64_t{tag.size()} + frame.size() - 10;
  if (size > lib::kMaxId3Size) {
    return lib::fail(
        "Original-tag archive would exceed the 16 MiB target bound; explicitly omit the archive or reduce other "
        "output");
  }
  tag.insert(tag.end(), frame.begin(), frame.end());
  for (int i = 0; i < 4; ++i) tag[6 + static_cast<size_t>(i)] = static_cast<uint8_t>((size >> (7 * (3 - i))) & 0x7F);
  report["sourceArchived"] = true;
  auto archived = lib::parse_id3_tag(tag);
  if (!archived) return archived.failure();
  report["target"] = rich::inspect(*archived);
  return {};
}

}  // namespace

Result<PlanResult> apply_plan(Bytes span, const Value& plan) {
  auto parsed = parse_tag(span);
  if (!parsed) return parsed.failure();
  const LegacyTag& legacy = *parsed;
  Value rest = plan;
  auto normalize = take_boolean(rest, "normalize", "Normalize must be a boolean");
  if (!normalize) return normalize.failure();
  auto archive = take_boolean(rest, "archiveSource", "ArchiveSource must be a boolean");
  if (!archive) return archive.failure();
  auto compat = compat::review_plan(legacy.tag, rest);
  if (!compat) return compat.failure();

  PlanResult result{std::move(compat->report), std::move(compat->tag)};
  Value& report = result.report;
  const size_t page = report["page"].get<size_t>();
  Value ids = Value::array();
  for (size_t i = page * kReviewPage; i < legacy.sourceFrameIds.size() && i < (page + 1) * kReviewPage; ++i) {
    ids.push_back(legacy.sourceFrameIds[i]);
  }
  report["sourceVersion"] = legacy.sourceVersion;
  report["sourceFlags"] = legacy.sourceFlags;
  report["sourceBytes"] = legacy.sourceBytes.size();
  report["normalizationNotes"] = legacy.normalizationNotes;
  report["sourceFrameIds"] = std::move(ids);
  annotate_items(report["changes"], legacy);
  annotate_items(report["issues"], legacy);
  const bool acknowledged = normalize->value_or(false);
  report["normalizeAcknowledged"] = acknowledged;
  report["sourceArchiveDecision"] = archive->has_value() ? Value(**archive) : Value(nullptr);
  report["sourceArchiveScope"] =
      "Complete original leading tag bytes only; audio/trailers are not included. Private archive is not "
      "player-readable.";
  const int unresolved = (acknowledged ? 0 : 1) + (archive->has_value() ? 0 : 1);
  report["structuralUnresolved"] = unresolved;
  if (unresolved > 0) {
    report["ready"] = false;
    report["target"] = nullptr;
    result.tag.clear();
  }
  if (report["ready"] == true && archive->value_or(false)) {
    const auto version = report["targetVersion"].get<uint8_t>();
    if (auto done = archive_source(legacy, version, report, result.tag); !done) return done.failure();
  } else {
    report["sourceArchived"] = false;
  }
  return result;
}

}  // namespace kolo::legacy
