// Typed readers of a command's text parameters. A failure throws
// std::invalid_argument whose text names the parameter.
#pragma once

#include "dispatch/operation.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kolo::core {

std::optional<std::string_view> findParameter(const OperationParameters& parameters,
                                              std::string_view name);

// Any bytes up to 32768; the empty text too.
std::string requireTextParameter(const OperationParameters& parameters, std::string_view name);
// An optional minus sign and ASCII digits, within the signed 32-bit range.
int32_t requireIntegerParameter(const OperationParameters& parameters, std::string_view name);
int32_t optionalIntegerParameter(const OperationParameters& parameters, std::string_view name,
                                 int32_t fallback);
// ASCII digits only (refusals recorded).
uint64_t optionalUnsignedParameter(const OperationParameters& parameters, std::string_view name,
                                   uint64_t fallback);
// The "C" locale string-to-double form, consumed whole, finite (refusals recorded).
double requireNumberParameter(const OperationParameters& parameters, std::string_view name);
// "1", "true", "yes" or "0", "false", "no" (refusals recorded).
bool optionalBooleanParameter(const OperationParameters& parameters, std::string_view name,
                              bool fallback);
// Valid UTF-8; absent or empty gives the empty path.
std::filesystem::path optionalPathParameter(const OperationParameters& parameters,
                                            std::string_view name);

}  // namespace kolo::core
