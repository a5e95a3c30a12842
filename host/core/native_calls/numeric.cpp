#include "native_calls/numeric.h"

#include "rejection/rejection.h"
#include "settings/numeric.h"

#include <cmath>

namespace kolo::core {

int32_t clampInt(int32_t value, int32_t minimum, int32_t maximum) {
  return kolo_clamp_i32(value, minimum, maximum);
}

double clampReal(double value, double minimum, double maximum, double fallback) {
  return kolo_clamp_f64(value, minimum, maximum, fallback);
}

double unitPosition(double value, double low, double high) {
  return kolo_normalize_unit(value, low, high);
}

uint64_t nearestCount(double value) {
  constexpr double kTwoTo64 = 18446744073709551616.0;
  if (std::isfinite(value) && value >= kTwoTo64) {
    recordCoreRejection(CoreRejection{kRejectNearestCount, kReasonSizeArithmetic, 0, 0, 0, 0, 0});
  }
  return kolo_round_to_u64(value);
}

double ratePerSecond(uint64_t count, double milliseconds) {
  return kolo_rate_per_second(count, milliseconds);
}

uint64_t batchSize(uint64_t size) { return kolo_clamp_batch_size(size); }

bool overBudget(uint64_t count, uint64_t units) { return kolo_parallel_threshold(count, units) != 0; }

uint64_t saturatingMulAdd(uint64_t a, uint64_t b, uint64_t c) {
  return kolo_saturating_mul_add(a, b, c);
}

uint64_t saturatingAdd(uint64_t a, uint64_t b) { return kolo_saturating_add(a, b); }

uint64_t larger(uint64_t a, uint64_t b) { return kolo_max_u64(a, b); }

uint64_t nextIdentity(uint64_t a) { return kolo_next_identity(a); }

Parsed<uint64_t> parseUnsignedText(std::string_view text) {
  Parsed<uint64_t> out;
  const NativeStatus status = kolo_parse_u64_param(text.data(), text.size(), &out.value);
  if (status.kind != 0) {
    recordNativeRejection(kRejectUnsignedText, status, text.size());
    return {};
  }
  out.ok = true;
  return out;
}

Parsed<bool> parseBooleanText(std::string_view text) {
  uint8_t flag = 0;
  const NativeStatus status = kolo_parse_bool_param(text.data(), text.size(), &flag);
  if (status.kind != 0) {
    recordNativeRejection(kRejectBooleanText, status, text.size());
    return {};
  }
  if (flag > 1) {
    recordCoreRejection(CoreRejection{kRejectBooleanText, kReasonTooLarge, 0, text.size(), 1, flag, 0});
    return {};
  }
  return {flag == 1, true};
}

}  // namespace kolo::core
