// Signed update documents and the verdicts of the update and repair feature.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kolo::core {

struct SignedUpdate {
  uint32_t status = 0;  // 0: the envelope is well formed
  std::vector<uint8_t> payload;
  std::vector<uint8_t> publicKey;  // 32 bytes
  std::vector<uint8_t> signature;  // 64 bytes
};

// Splits a signature envelope into its decoded parts. Throws
// std::runtime_error when the native answer breaks its contract.
SignedUpdate parseSignedUpdate(int32_t schemaVersion, std::string_view algorithm,
                               std::string_view publicKey, std::string_view signature,
                               std::string_view signedPayload);

}  // namespace kolo::core
