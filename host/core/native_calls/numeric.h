// Plain numeric decisions of the native core library, and the parameter text
// parsers. The parsers record their refusals in the thread's collector.
#pragma once

#include <cstdint>
#include <string_view>

namespace kolo::core {

int32_t clampInt(int32_t value, int32_t minimum, int32_t maximum);
// The fallback when the value is NaN or infinite.
double clampReal(double value, double minimum, double maximum, double fallback);
// (value - low) / (high - low) within 0..1.
double unitPosition(double value, double low, double high);
// Nearest count, halves away from zero; NaN and negatives give 0, values of
// 2^64 or more the largest count (recorded).
uint64_t nearestCount(double value);
double ratePerSecond(uint64_t count, double milliseconds);
// 1..512; 0 gives 1.
uint64_t batchSize(uint64_t size);
// True when count > 1 and units > 128 MiB.
bool overBudget(uint64_t count, uint64_t units);
uint64_t saturatingMulAdd(uint64_t a, uint64_t b, uint64_t c);
uint64_t saturatingAdd(uint64_t a, uint64_t b);
uint64_t larger(uint64_t a, uint64_t b);
uint64_t nextIdentity(uint64_t a);

template <typename T>
struct Parsed {
  T value{};
  bool ok = false;
};

// ASCII digits only, up to 18446744073709551615.
Parsed<uint64_t> parseUnsignedText(std::string_view text);
// "1", "yes", "true" or "0", "no", "false".
Parsed<bool> parseBooleanText(std::string_view text);

}  // namespace kolo::core
