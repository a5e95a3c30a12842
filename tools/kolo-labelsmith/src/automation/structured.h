// Structured documents: one value tree carried as JSON text or GCF text.
#pragma once

#include "json/json.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kolo::automation {

// Bounds the input, the JSON text a GCF input decodes to, and both outputs.
inline constexpr uint64_t kStructuredByteLimit = 67108864;

// The codes are how native entries pass the choice.
enum class StructuredFormat : uint32_t { Json = 0, Gcf = 1, Auto = 2 };

// "json", "gcf" or "auto", compared byte for byte.
std::optional<StructuredFormat> format_from_word(std::string_view word);

// Reads JSON, or GCF when the text (after Unicode white space) starts with "GCF".
// Objects keep their member order; numbers keep their kind.
json::Outcome<json::Value> read_structured(std::span<const uint8_t> bytes, uint64_t limit);
json::Outcome<json::Value> read_structured(std::string_view text, uint64_t limit);

// Compact JSON, GCF text (always ending in a line feed), or with Auto the GCF
// text only when it is strictly shorter and reads back equal. A code above 2
// fails with "Unknown structured format".
json::Outcome<std::string> write_structured(const json::Value& value, StructuredFormat format);

// The text read and written again in `format`; nothing when it is empty, does
// not read, or cannot be written. Never throws.
std::optional<std::string> convert_structured(std::string_view text, StructuredFormat format);

}  // namespace kolo::automation
