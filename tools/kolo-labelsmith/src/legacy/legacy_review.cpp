#include "legacy/legacy_review.h"

#include "rich/rich_view.h"

#include <algorithm>

namespace kolo::legacy {

namespace {

template <class T>
json::Value first_page(const std::vector<T>& items) {
  json::Value out = json::Value::array();
  for (size_t i = 0; i < std::min(items.size(), kReviewPage); ++i) out.push_back(items[i]);
  return out;
}

}  // namespace

Result<json::Value> review(Bytes span) {
  auto parsed = parse_tag(span);
  if (!parsed) return parsed.failure();
  const LegacyTag& legacy = *parsed;
  json::Value report = rich::inspect(legacy.tag);
  report["sourceVersion"] = legacy.sourceVersion;
  report["sourceFlags"] = legacy.sourceFlags;
  report["normalizationNotes"] = legacy.normalizationNotes;
  report["requiresConversion"] = true;
  json::Value artwork = report["artwork"];
  for (auto& item : artwork) item["readOnly"] = true;
  report["artwork"] = std::move(artwork);
  report["writableFields"] = json::Value::array();
  report["multiWritableFields"] = json::Value::array();
  report["customWritable"] = false;
  report["artworkWritable"] = false;
  report["sourceFrameIds"] = first_page(legacy.sourceFrameIds);
  report["frameNormalization"] = first_page(legacy.frameNormalization);
  return report;
}

}  // namespace kolo::legacy
