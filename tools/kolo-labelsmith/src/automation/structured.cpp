#include "automation/structured.h"

#include "automation/gcf/gcf.h"
#include "automation/gcf/text.h"
#include "native/utf8.h"

namespace kolo::automation {
namespace {

using ReadOutcome = json::Outcome<json::Value>;
using WriteOutcome = json::Outcome<std::string>;

// Length of the broken sequence at `at`: its first byte and the continuation
// bytes that follow it, at most four in all.
size_t invalid_sequence_length(std::string_view text, size_t at) {
  size_t length = 1;
  while (length < 4 && at + length < text.size() &&
         (static_cast<uint8_t>(text[at + length]) & 0xC0) == 0x80) {
    ++length;
  }
  return length;
}

bool complete_generic_header(std::string_view text) {
  std::string_view line = text.substr(0, text.find('\n'));
  if (line.ends_with('\r')) line.remove_suffix(1);
  const auto words = gcf::split_words(line);
  if (words.empty() || words.front() != "GCF") return false;
  bool generic = false;
  for (auto word : words) {
    generic |= word == "profile=generic";
    for (std::string_view partial : {"delta=", "unchanged=", "session=", "base_root=", "new_root="}) {
      if (word.starts_with(partial)) return false;
    }
  }
  return generic;
}

}  // namespace

std::optional<StructuredFormat> format_from_word(std::string_view word) {
  if (word == "json") return StructuredFormat::Json;
  if (word == "gcf") return StructuredFormat::Gcf;
  if (word == "auto") return StructuredFormat::Auto;
  return std::nullopt;
}

ReadOutcome read_structured(std::span<const uint8_t> bytes, uint64_t limit) {
  return read_structured(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), limit);
}

ReadOutcome read_structured(std::string_view text, uint64_t limit) {
  if (text.size() > limit) return ReadOutcome::failure("Structured input exceeds byte limit");
  if (const size_t valid = native::utf8_valid_prefix(text); valid != text.size()) {
    return ReadOutcome::failure("invalid UTF-8 sequence of " +
                                std::to_string(invalid_sequence_length(text, valid)) +
                                " byte(s) at byte " + std::to_string(valid));
  }
  size_t start = 0;
  while (const size_t n = gcf::space_length(text, start)) start += n;
  const std::string_view rest = text.substr(start);
  if (!rest.starts_with("GCF")) return json::read_document(text);

  if (!complete_generic_header(rest)) {
    return ReadOutcome::failure("Expected a complete generic GCF snapshot");
  }
  auto decoded = gcf::decode(rest, limit);
  if (!decoded) return decoded;
  const std::string compact = json::dump_compact(*decoded.value);
  if (compact.size() > limit) return ReadOutcome::failure("Decoded input exceeds byte limit");
  // Read again so that every JSON rule, the nesting bound included, holds for GCF too.
  return json::read_document(compact);
}

WriteOutcome write_structured(const json::Value& value, StructuredFormat format) {
  if (static_cast<uint32_t>(format) > static_cast<uint32_t>(StructuredFormat::Auto)) {
    return WriteOutcome::failure("Unknown structured format");
  }
  std::string compact = json::dump_compact(value);
  if (compact.size() > kStructuredByteLimit) {
    return WriteOutcome::failure("Structured output exceeds byte limit");
  }
  if (format == StructuredFormat::Json) return WriteOutcome::success(std::move(compact));

  const bool strict = format == StructuredFormat::Gcf;
  // Auto only takes GCF text shorter than the JSON, so encoding can stop there.
  auto encoded = gcf::encode(value, strict ? kStructuredByteLimit : compact.size() - 1);
  bool exact = false;
  if (encoded) {
    const auto back = gcf::decode(*encoded.value, kStructuredByteLimit);
    exact = back && json::exact_equal(*back.value, value);
  }
  if (!exact && !strict) return WriteOutcome::success(std::move(compact));
  if (!encoded && encoded.error != gcf::kBeyondLimits) return encoded;
  if (!exact) return WriteOutcome::failure("GCF output cannot round-trip exactly");
  return encoded;
}

std::optional<std::string> convert_structured(std::string_view text, StructuredFormat format) {
  if (text.empty() || text.size() > kStructuredByteLimit) return std::nullopt;
  try {
    const auto document = read_structured(text, kStructuredByteLimit);
    if (!document) return std::nullopt;
    auto out = write_structured(*document.value, format);
    if (!out) return std::nullopt;
    return std::move(*out.value);
  } catch (...) {
    // Allocation failures and the like are a refused conversion, as at the C entry.
    return std::nullopt;
  }
}

}  // namespace kolo::automation
