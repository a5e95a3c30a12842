#include "update_artifacts/update_transaction.h"

#include "native/entry.h"
#include "update_artifacts/update_texts.h"

namespace {

using namespace kolo::native;
using kolo::update_artifacts::is_digest_text;
using kolo::update_artifacts::without_final_line_feed;

constexpr std::string_view kHandoffPending = "handoff-pending";

bool take_digits(std::string_view& text) {
  size_t n = 0;
  while (n < text.size() && text[n] >= '0' && text[n] <= '9') ++n;
  text.remove_prefix(n);
  return n > 0;
}

// "1.<digits>.<digits>" with leading zeros allowed, one final line feed ignored.
bool is_transaction_version_text(std::string_view text) {
  text = without_final_line_feed(text);
  if (!text.starts_with("1.")) return false;
  text.remove_prefix(2);
  if (!take_digits(text) || !text.starts_with(".")) return false;
  text.remove_prefix(1);
  return take_digits(text) && text.empty();
}

}  // namespace

extern "C" uint8_t kolo_update_transaction_check(const kolo_update_transaction_view* view) {
  if (!view || !aligned(view, 8) || wraps(view, sizeof(*view))) return 0;
  auto installed = text_view(view->installed_version, view->installed_version_length);
  auto target = text_view(view->target_version, view->target_version_length);
  auto digest = text_view(view->digest, view->digest_length);
  auto state = text_view(view->state, view->state_length);
  if (!installed || !target || !digest || !state) return 0;
  constexpr uint32_t kAll =
      KOLO_TRANSACTION_JSON_OBJECT | KOLO_TRANSACTION_READ_COMPLETELY | KOLO_TRANSACTION_VALID_ID;
  const bool known_state =
      *state == kHandoffPending || *state == "startup-confirmed" || *state == "cancelled";
  return (view->flags & kAll) == kAll && view->file_size <= 8192 && view->schema_version == 1 &&
         is_transaction_version_text(*installed) && is_transaction_version_text(*target) &&
         is_digest_text(*digest) && known_state;
}

extern "C" int32_t kolo_update_handoff_state(const uint8_t* state, uint64_t state_length,
                                             const uint8_t* target_version,
                                             uint64_t target_version_length,
                                             const uint8_t* running_version,
                                             uint64_t running_version_length, int32_t mode) {
  if (mode != 1 && mode != 2) return KOLO_HANDOFF_REFUSED;
  auto state_text = text_view(state, state_length);
  if (!state_text) return KOLO_HANDOFF_REFUSED;
  if (*state_text != kHandoffPending) return KOLO_HANDOFF_NONE;
  if (mode == 1) return KOLO_HANDOFF_PENDING;
  auto target = text_view(target_version, target_version_length);
  auto running = text_view(running_version, running_version_length);
  if (!target || !running) return KOLO_HANDOFF_REFUSED;
  return *target == *running ? KOLO_HANDOFF_COMPLETED : KOLO_HANDOFF_INCOMPLETE;
}

extern "C" uint8_t kolo_update_receipt_check(uint32_t condition_bits, const uint8_t* receipt_digest,
                                             uint64_t receipt_digest_length) {
  auto digest = text_view(receipt_digest, receipt_digest_length);
  return digest && (condition_bits & 0x3F) == 0x3F && is_digest_text(*digest);
}
