#include "dispatch/parameters.h"

#include "native_calls/numeric.h"
#include "native_calls/utf8_text.h"
#include "reply/number_text.h"

#include <limits>
#include <stdexcept>

namespace kolo::core {
namespace {

constexpr size_t kValueBytes = 32768;

[[noreturn]] void fail(std::string_view prefix, std::string_view name) {
  std::string message(prefix);
  message += name;
  throw std::invalid_argument(message);
}

std::string_view required(const OperationParameters& parameters, std::string_view name) {
  const auto value = findParameter(parameters, name);
  if (!value) fail("Missing parameter: ", name);
  if (value->size() > kValueBytes) fail("Parameter is too large: ", name);
  return *value;
}

int32_t integerValue(std::string_view text, std::string_view name) {
  if (text.size() > kValueBytes) fail("Parameter is too large: ", name);
  const bool negative = !text.empty() && text.front() == '-';
  const std::string_view digits = negative ? text.substr(1) : text;
  if (digits.empty() || digits.size() > 11) fail("Invalid integer parameter: ", name);
  int64_t value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') fail("Invalid integer parameter: ", name);
    value = value * 10 + (c - '0');
  }
  if (negative) value = -value;
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
    fail("Invalid integer parameter: ", name);
  }
  return static_cast<int32_t>(value);
}

}  // namespace

std::optional<std::string_view> findParameter(const OperationParameters& parameters,
                                              std::string_view name) {
  const auto it = parameters.find(std::string(name));
  if (it == parameters.end()) return std::nullopt;
  return std::string_view(it->second);
}

std::string requireTextParameter(const OperationParameters& parameters, std::string_view name) {
  return std::string(required(parameters, name));
}

int32_t requireIntegerParameter(const OperationParameters& parameters, std::string_view name) {
  return integerValue(required(parameters, name), name);
}

int32_t optionalIntegerParameter(const OperationParameters& parameters, std::string_view name,
                                 int32_t fallback) {
  const auto value = findParameter(parameters, name);
  return value ? integerValue(*value, name) : fallback;
}

uint64_t optionalUnsignedParameter(const OperationParameters& parameters, std::string_view name,
                                   uint64_t fallback) {
  const auto value = findParameter(parameters, name);
  if (!value) return fallback;
  if (value->size() > kValueBytes) fail("Parameter is too large: ", name);
  const Parsed<uint64_t> parsed = parseUnsignedText(*value);
  if (!parsed.ok) fail("Invalid unsigned integer parameter: ", name);
  return parsed.value;
}

double requireNumberParameter(const OperationParameters& parameters, std::string_view name) {
  const auto value = readNumberText(required(parameters, name));
  if (!value) fail("Invalid number parameter: ", name);
  return *value;
}

bool optionalBooleanParameter(const OperationParameters& parameters, std::string_view name,
                              bool fallback) {
  const auto value = findParameter(parameters, name);
  if (!value) return fallback;
  const Parsed<bool> parsed = parseBooleanText(*value);
  if (!parsed.ok) fail("Invalid boolean parameter: ", name);
  return parsed.value;
}

std::filesystem::path optionalPathParameter(const OperationParameters& parameters,
                                            std::string_view name) {
  const auto value = findParameter(parameters, name);
  if (!value || value->empty()) return {};
  if (!isValidUtf8(*value)) fail("Invalid UTF-8 path parameter: ", name);
  return std::filesystem::path(std::string(*value));
}

}  // namespace kolo::core
