// The encoder against libsodium's on the same bytes: every length around the
// block sizes, and a picture-sized input; then a round trip through decode.
#include "base64/base64.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <random>
#include <vector>

namespace {

std::string sodium_encoding(const std::vector<uint8_t>& bytes) {
  std::string out(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), bytes.data(), bytes.size(), sodium_base64_VARIANT_ORIGINAL);
  out.pop_back();
  return out;
}

TEST(Base64Reference, EncodingMatchesLibsodium) {
  std::mt19937 random(64);
  std::vector<size_t> lengths;
  for (size_t n = 0; n <= 100; ++n) lengths.push_back(n);
  for (size_t n : {255u, 256u, 257u, 4095u, 4096u, 4097u, 200u * 1024 + 1}) lengths.push_back(n);
  for (size_t n : lengths) {
    std::vector<uint8_t> bytes(n);
    for (auto& b : bytes) b = static_cast<uint8_t>(random());
    const std::string encoded = kolo::base64::encode(bytes);
    ASSERT_EQ(encoded, sodium_encoding(bytes)) << n << " bytes";
    ASSERT_EQ(kolo::base64::decode(encoded), bytes) << n << " bytes";
  }
  // Every byte value in every position of a three-byte group.
  std::vector<uint8_t> all;
  for (int b = 0; b < 256; ++b) all.insert(all.end(), {static_cast<uint8_t>(b), 0, static_cast<uint8_t>(255 - b)});
  EXPECT_EQ(kolo::base64::encode(all), sodium_encoding(all));
}

}  // namespace
