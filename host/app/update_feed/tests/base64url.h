// Base64url without padding, the form signed manifests carry keys,
// signatures and payloads in; for the tools and tests that sign.
#pragma once

#include <sodium.h>

#include <string>

namespace kolo::update_feed::testing {

inline std::string base64url(const unsigned char* bytes, size_t length) {
  std::string out(sodium_base64_encoded_len(length, sodium_base64_VARIANT_URLSAFE_NO_PADDING), '\0');
  sodium_bin2base64(out.data(), out.size(), bytes, length, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
  out.resize(out.size() - 1);  // the terminating NUL
  return out;
}

}  // namespace kolo::update_feed::testing
