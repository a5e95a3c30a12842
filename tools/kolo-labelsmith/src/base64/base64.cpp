#include "base64/base64.h"

#include <sodium.h>

#include <array>
#include <bit>
#include <cstring>

namespace kolo::base64 {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

static_assert(std::endian::native == std::endian::little, "character pairs are stored as little-endian words");

// The two characters of every 12-bit group, first character in the low byte.
constexpr std::array<uint16_t, 4096> kPairs = [] {
  std::array<uint16_t, 4096> pairs{};
  for (size_t v = 0; v < 4096; ++v) {
    pairs[v] = static_cast<uint16_t>(static_cast<uint8_t>(kAlphabet[v >> 6]) |
                                     static_cast<uint8_t>(kAlphabet[v & 63]) << 8);
  }
  return pairs;
}();

uint64_t load_big_endian(const uint8_t* p) {
  uint64_t v = 0;
  std::memcpy(&v, p, 8);
  return __builtin_bswap64(v);
}

// Six bytes (the top 48 bits of `v`) as eight characters.
void put_six(char* out, uint64_t v) {
  const uint64_t chars = uint64_t{kPairs[(v >> 52) & 0xFFF]} | uint64_t{kPairs[(v >> 40) & 0xFFF]} << 16 |
                         uint64_t{kPairs[(v >> 28) & 0xFFF]} << 32 | uint64_t{kPairs[(v >> 16) & 0xFFF]} << 48;
  std::memcpy(out, &chars, 8);
}

}  // namespace

std::string encode(std::span<const uint8_t> bytes) {
  const size_t n = bytes.size();
  std::string out((n + 2) / 3 * 4, '=');
  const uint8_t* in = bytes.data();
  char* o = out.data();
  size_t i = 0;
  // Eight bytes are loaded for every six taken, so stop while eight remain.
  for (; i + 8 <= n; i += 6, o += 8) put_six(o, load_big_endian(in + i));
  for (; i + 3 <= n; i += 3, o += 4) {
    const uint32_t v = uint32_t{in[i]} << 16 | uint32_t{in[i + 1]} << 8 | in[i + 2];
    const uint32_t chars = uint32_t{kPairs[v >> 12]} | uint32_t{kPairs[v & 0xFFF]} << 16;
    std::memcpy(o, &chars, 4);
  }
  if (i < n) {  // one or two bytes left: two or three characters, then padding
    const uint32_t v = uint32_t{in[i]} << 16 | (i + 1 < n ? uint32_t{in[i + 1]} << 8 : 0);
    o[0] = kAlphabet[v >> 18];
    o[1] = kAlphabet[(v >> 12) & 63];
    if (i + 1 < n) o[2] = kAlphabet[(v >> 6) & 63];
  }
  return out;
}

std::optional<std::vector<uint8_t>> decode(std::string_view text) {
  std::vector<uint8_t> out(text.size() / 4 * 3 + 3);
  size_t length = 0;
  // Without an end pointer every character must be consumed.
  if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), nullptr, &length, nullptr,
                        sodium_base64_VARIANT_ORIGINAL) != 0) {
    return std::nullopt;
  }
  out.resize(length);
  return out;
}

}  // namespace kolo::base64
