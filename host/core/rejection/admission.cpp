#include "rejection/admission.h"

#include "generation/generation.h"
#include "record_admission/record_admission.h"
#include "rejection/rejection.h"
#include "settings/parameter_checks.h"

#include <algorithm>
#include <stdexcept>

namespace kolo::core {
bool admitText(std::string_view text, uint64_t limitBytes) {
  const NativeStatus status = kolo_text_param_check(text.data(), text.size(), limitBytes);
  if (status.kind == 0) return true;
  recordNativeRejection(kRejectTextParameter, status, text.size());
  return false;
}

bool admitNumberText(uint64_t textLength, uint64_t parsedLength, double value) {
  const NativeStatus status = kolo_number_param_check(textLength, parsedLength, value);
  if (status.kind == 0) return true;
  recordNativeRejection(kRejectNumberText, status, textLength);
  return false;
}

std::optional<std::vector<int32_t>> resolveLinkedOrder(std::span<const OrderLink> links) {
  const uint64_t count = links.size();
  if (count == 0 || count > kLinkedOrderMaxPairs) {
    recordCoreRejection(
        CoreRejection{kRejectLinkedOrder, kReasonCount, 0, count, kLinkedOrderMaxPairs, count, 0});
    return std::nullopt;
  }
  static_assert(sizeof(OrderLink) == sizeof(kolo_order_element));
  std::vector<kolo_order_element> elements(count);
  for (uint64_t i = 0; i < count; ++i) elements[i] = {links[i].id, links[i].next};
  std::vector<int32_t> ids(count - 1);
  std::vector<uint8_t> scratch(count);
  const NativeStatus status = kolo_order_output(elements.data(), count, ids.data(), ids.size(),
                                                scratch.data(), scratch.size());
  if (status.kind != 0) {
    recordNativeRejection(kRejectLinkedOrder, status, count);
    return std::nullopt;
  }
  // Walk the answer against the chain so a broken native answer never reaches the caller.
  std::vector<bool> seen(count, false);
  int32_t expectedNext = links[0].next;
  for (int32_t id : ids) {
    auto found = std::lower_bound(links.begin(), links.end(), id,
                                  [](const OrderLink& link, int32_t key) { return link.id < key; });
    const auto index = static_cast<size_t>(found - links.begin());
    if (id <= 0 || id != expectedNext || found == links.end() || found->id != id || seen[index]) {
      throw std::runtime_error("Native order output is invalid");
    }
    seen[index] = true;
    expectedNext = found->next;
  }
  if (expectedNext != 0) throw std::runtime_error("Native order tail is invalid");
  return ids;
}

std::string decodeGenerationField(std::string_view field) {
  uint64_t needed = 0;
  NativeStatus status =
      kolo_generation_decode_field(field.data(), field.size(), nullptr, 0, &needed);
  if (status.kind != 0) {
    recordNativeRejection(kRejectGenerationField, status, field.size());
    throw std::invalid_argument("Invalid generation field");
  }
  if (needed > field.size()) throw std::runtime_error("Invalid generation decoded length");
  std::string decoded(needed, '\0');
  uint64_t written = 0;
  status = kolo_generation_decode_field(field.data(), field.size(), decoded.data(), decoded.size(),
                                        &written);
  if (status.kind != 0 || written != needed) {
    throw std::runtime_error("Invalid generation decoder output");
  }
  return decoded;
}

}  // namespace kolo::core
