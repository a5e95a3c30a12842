#include "media_operations/local_control.h"

#include "native/entry.h"

#include <cmath>
#include <cstring>

#include <sodium.h>

namespace {

using namespace kolo::native;

constexpr std::string_view kHeader = "KOLO-DATA ";

bool ascii_space(uint8_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Every unit is compared, so the time taken does not tell how much of a guess was right.
bool same_token(std::u16string_view given, std::u16string_view host) {
  return given.size() == host.size() &&
         sodium_memcmp(given.data(), host.data(), given.size() * sizeof(char16_t)) == 0;
}

kolo_local_frame_result frame(std::span<const uint8_t> bytes, uint64_t limit) {
  const uint64_t n = bytes.size();
  if (n > limit) return {KOLO_FRAME_OVER_LIMIT, 0, 0, 0};
  const void* feed = n ? std::memchr(bytes.data(), '\n', n) : nullptr;
  if (!feed) return {KOLO_FRAME_WAIT, 0, 0, 0};
  const uint64_t h = static_cast<const uint8_t*>(feed) - bytes.data();
  const std::string_view line(reinterpret_cast<const char*>(bytes.data()), h);

  if (line.starts_with(kHeader)) {
    const std::string_view digits = line.substr(kHeader.size());
    if (digits.empty() || digits.size() > 10) return {KOLO_FRAME_BAD_HEADER, 1, 0, 0};
    uint64_t v = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return {KOLO_FRAME_BAD_HEADER, 1, 0, 0};
      v = v * 10 + static_cast<uint64_t>(c - '0');
    }
    if (v == 0 || v > limit - h - 1) return {KOLO_FRAME_BAD_HEADER, 1, 0, 0};
    const uint64_t whole = h + 1 + v;
    if (n < whole) return {KOLO_FRAME_WAIT, 1, 0, 0};
    if (n > whole) return {KOLO_FRAME_SURPLUS, 1, 0, 0};
    return {KOLO_FRAME_COMPLETE, 1, h + 1, v};
  }

  uint64_t begin = 0, end = h;
  while (begin < end && ascii_space(bytes[begin])) ++begin;
  while (end > begin && ascii_space(bytes[end - 1])) --end;
  if (begin == end) return {KOLO_FRAME_COMPLETE, 0, 0, 0};
  return {KOLO_FRAME_COMPLETE, 0, begin, end - begin};
}

}  // namespace

extern "C" uint8_t kolo_local_frame_parse(const uint8_t* bytes, uint64_t length, uint64_t limit,
                                          kolo_local_frame_result* result) {
  auto received = view(bytes, length);
  if (!received || !result || !aligned(result, 8) || wraps(result, sizeof(*result)) ||
      overlaps(result, sizeof(*result), received->data(), received->size())) {
    return 0;
  }
  *result = frame(*received, limit);
  return 1;
}

extern "C" int32_t kolo_response_format_parse(const char16_t* units, uint64_t count) {
  auto word = kolo::utf16::checked({units, count});
  if (!word) return -1;
  if (*word == u"json") return KOLO_RESPONSE_JSON;
  if (*word == u"gcf") return KOLO_RESPONSE_GCF;
  if (*word == u"auto") return KOLO_RESPONSE_AUTO;
  return -1;
}

extern "C" NativeStatus kolo_local_command_parse(const char16_t* token, uint64_t token_count,
                                                 const char16_t* host_token,
                                                 uint64_t host_token_count,
                                                 const char16_t* command, uint64_t command_count,
                                                 uint64_t limit, char16_t* out,
                                                 uint64_t out_capacity, uint64_t* out_length) {
  const kolo_utf16_text inputs[3] = {
      {token, token_count}, {host_token, host_token_count}, {command, command_count}};
  std::u16string_view texts[3];
  for (int i = 0; i < 3; ++i) {
    auto text = kolo::utf16::checked(inputs[i]);
    if (!text) return invalid_argument(inputs[i].count);
    texts[i] = *text;
  }
  if (!out_length || !aligned(out_length, 8) || wraps(out_length, 8)) return invalid_argument();
  if (out_capacity >> 62) return invalid_argument(out_capacity);
  if (!out && out_capacity != 0) return invalid_argument(out_capacity);
  const uint64_t out_bytes = out_capacity * 2;
  if (out && (!aligned(out, 2) || wraps(out, out_bytes))) return invalid_argument(out_capacity);
  for (const auto& input : inputs) {
    if (overlaps(out, out_bytes, input.units, kolo::utf16::byte_size(input))) {
      return invalid_argument();
    }
  }
  if (overlaps(out, out_bytes, out_length, 8)) return invalid_argument();

  if (texts[0].empty() || !same_token(texts[0], texts[1])) return status(StatusKind{KOLO_STATUS_TOKEN_REFUSED});
  const std::u16string cleaned = kolo::utf16::clean(texts[2], limit);
  if (cleaned.size() > out_capacity) return buffer_too_small(cleaned.size(), out_capacity);
  if (!cleaned.empty()) std::memcpy(out, cleaned.data(), cleaned.size() * 2);
  *out_length = cleaned.size();
  return ok();
}

extern "C" uint64_t kolo_f64_to_u64(double value) {
  if (!std::isfinite(value) || value < 0 || value >= 18446744073709551616.0) return 0;
  return static_cast<uint64_t>(value);
}
