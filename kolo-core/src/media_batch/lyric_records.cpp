#include "media_batch/media_batch.h"

#include "native/entry.h"

#include <algorithm>
#include <string_view>

namespace {

using namespace kolo::native;

constexpr size_t kDigestLength = 64;
constexpr uint32_t kMembers = 3;
constexpr uint64_t kDocumentMax = 8192;
constexpr uint32_t kAllStrings =
    KOLO_LYRIC_KIND_IS_STRING | KOLO_LYRIC_LANGUAGE_IS_STRING | KOLO_LYRIC_DESCRIPTION_IS_STRING;

bool is_digest(std::string_view key) {
  return key.size() == kDigestLength && std::all_of(key.begin(), key.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

bool record_ok(const kolo_lyric_record_view& r, bool require_digest) {
  auto key = text_view(r.key, r.key_length);
  auto kind = text_view(r.kind, r.kind_length);
  if (!key || !kind) return false;
  if (require_digest && !is_digest(*key)) return false;
  return r.member_count == kMembers && (r.flags & kAllStrings) == kAllStrings &&
         (*kind == "plain" || *kind == "synchronized") && r.language_length != 0 &&
         r.document_size <= kDocumentMax;
}

}  // namespace

extern "C" uint8_t kolo_lyric_records_check(const kolo_lyric_record_view* records, uint64_t count,
                                            uint8_t require_digest) {
  if (count > KOLO_LYRIC_RECORDS_MAX) return 0;
  auto table = record_array<kolo_lyric_record_view>(records, count, 8);
  if (!table) return 0;
  return std::all_of(table->begin(), table->end(),
                     [&](const auto& r) { return record_ok(r, require_digest != 0); });
}
