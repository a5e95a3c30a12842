#include "update_artifacts/update_manifest.h"

#include "native/entry.h"
#include "update_artifacts/update_texts.h"

#include <cmath>

namespace {

using namespace kolo::native;
using kolo::update_artifacts::is_digest_text;
using kolo::update_artifacts::without_final_line_feed;

// One or more digits, no leading zero unless the number is "0"; moves past it.
bool take_number(std::string_view& text) {
  size_t n = 0;
  while (n < text.size() && text[n] >= '0' && text[n] <= '9') ++n;
  if (n == 0 || (n > 1 && text[0] == '0')) return false;
  text.remove_prefix(n);
  return true;
}

// "1.<minor>.<patch>", one final line feed ignored.
bool is_supported_version_text(std::string_view text) {
  text = without_final_line_feed(text);
  if (!text.starts_with("1.")) return false;
  text.remove_prefix(2);
  if (!take_number(text) || !text.starts_with(".")) return false;
  text.remove_prefix(1);
  return take_number(text) && text.empty();
}

bool matches(std::string_view wanted, std::string_view given) {
  return wanted.empty() || wanted == given;
}

}  // namespace

extern "C" int32_t kolo_update_manifest_match(
    const uint8_t* product, uint64_t product_length, const uint8_t* channel,
    uint64_t channel_length, const uint8_t* expected_channel, uint64_t expected_channel_length,
    const uint8_t* version, uint64_t version_length, const uint8_t* minimum_version,
    uint64_t minimum_version_length, uint32_t condition_bits) {
  auto product_text = text_view(product, product_length);
  auto channel_text = text_view(channel, channel_length);
  auto expected_text = text_view(expected_channel, expected_channel_length);
  auto version_text = text_view(version, version_length);
  if (!product_text || !channel_text || !expected_text || !version_text) return KOLO_MANIFEST_WRONG;
  if (*product_text != "kolo" || *channel_text != *expected_text ||
      !is_supported_version_text(*version_text)) {
    return KOLO_MANIFEST_WRONG;
  }
  constexpr uint32_t kAll =
      KOLO_MANIFEST_EXPIRY_VALID | KOLO_MANIFEST_NOT_EXPIRED | KOLO_MANIFEST_COMPATIBLE;
  auto minimum = text_view(minimum_version, minimum_version_length);
  if (!minimum || (condition_bits & kAll) != kAll || !is_supported_version_text(*minimum)) {
    return KOLO_MANIFEST_EXPIRED_OR_INCOMPATIBLE;
  }
  return KOLO_MANIFEST_MATCH;
}

extern "C" int64_t kolo_update_artifact_select(const kolo_update_artifact_target* targets,
                                               uint64_t count, const uint8_t* platform,
                                               uint64_t platform_length,
                                               const uint8_t* architecture,
                                               uint64_t architecture_length, uint8_t legacy) {
  auto list = record_array<kolo_update_artifact_target>(targets, count, 8);
  if (!list) return KOLO_ARTIFACT_NONE;
  if (list->empty()) return legacy ? KOLO_ARTIFACT_USE_MANIFEST : KOLO_ARTIFACT_NONE;
  auto platform_text = text_view(platform, platform_length);
  auto architecture_text = text_view(architecture, architecture_length);
  if (!platform_text || !architecture_text) return KOLO_ARTIFACT_NONE;
  for (size_t i = 0; i < list->size(); ++i) {
    const auto& target = (*list)[i];
    auto p = text_view(target.platform, target.platform_length);
    auto a = text_view(target.architecture, target.architecture_length);
    if (!p || !a) return KOLO_ARTIFACT_NONE;
    if (matches(*p, *platform_text) && matches(*a, *architecture_text)) {
      return static_cast<int64_t>(i);
    }
  }
  return KOLO_ARTIFACT_NONE;
}

extern "C" uint8_t kolo_update_artifact_accept(double size, uint32_t address_bits,
                                               const uint8_t* digest, uint64_t digest_length,
                                               kolo_update_artifact_check* result) {
  auto digest_text = text_view(digest, digest_length);
  if (!digest_text || !result || !aligned(result, 8) || wraps(result, sizeof(*result)) ||
      overlaps(result, sizeof(*result), digest_text->data(), digest_text->size())) {
    return 0;
  }
  if (!std::isfinite(size) || size != std::trunc(size) || size < 1 || size > 2147483648.0) {
    *result = {KOLO_ARTIFACT_BAD_SIZE, 0, 0};
    return 1;
  }
  constexpr uint32_t kAll = KOLO_ARTIFACT_URL_VALID | KOLO_ARTIFACT_URL_HTTPS |
                            KOLO_ARTIFACT_URL_SAME_HOST | KOLO_ARTIFACT_URL_SAME_PORT |
                            KOLO_ARTIFACT_URL_NO_USER_INFO;
  const bool acceptable = (address_bits & kAll) == kAll && is_digest_text(*digest_text);
  *result = {acceptable ? uint32_t{KOLO_ARTIFACT_ACCEPTED} : uint32_t{KOLO_ARTIFACT_BAD_ADDRESS}, 0,
             static_cast<int64_t>(size)};
  return 1;
}

extern "C" uint32_t kolo_update_readiness_code(uint32_t bits) {
  if (bits & 0x001) return 1;
  if (bits & 0x002) return 2;
  if (bits & 0x004) return 3;
  if (bits & (0x008 | 0x010)) return 4;
  if (bits & 0x100) return 6;  // recording outranks playback
  if (bits & (0x020 | 0x040 | 0x080)) return 5;
  return 0;
}
