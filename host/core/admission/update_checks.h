// Verdicts of the update and repair feature, decided by the native core library.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kolo::core {

// 0 accepted; 7 no verifier, 3 not verified, 4 payload invalid, 5 envelope
// differs, 6 key not authorised for the channel.
int32_t updateSignatureStatus(uint32_t checkBits, int32_t payloadSchemaVersion,
                              std::span<const uint8_t> channelFlags);
bool updateReceiptAccepted(uint32_t conditionBits, std::string_view receiptDigest);

struct UpdateTransaction {
  std::string_view installedVersion;
  std::string_view targetVersion;
  std::string_view digest;
  std::string_view state;
  uint64_t fileSize = 0;
  int32_t schemaVersion = 0;
  uint32_t flags = 0;  // bit 0 JSON object, bit 1 read completely, bit 2 valid id
};
bool updateTransactionAccepted(const UpdateTransaction& transaction);

// 0 no hand-off, 1 pending (mode 1), 2 completed, 3 incomplete, 4 invalid input.
int32_t updateHandoffState(std::string_view marker, std::string_view expected,
                           std::string_view actual, int32_t mode);
uint32_t updateReadinessCode(uint32_t readinessBits);

struct ArtifactVerdict {
  uint32_t status = 0;  // 0 accepted, 3 bad size, 4 bad address or digest
  int64_t size = 0;
};
ArtifactVerdict updateArtifactAccepted(double size, uint32_t addressBits, std::string_view digest);

// 0 match, 1 wrong product or channel, 2 expired or incompatible.
int32_t updateManifestMatches(std::string_view product, std::string_view channel,
                              std::string_view expectedChannel, std::string_view version,
                              std::string_view minimumVersion, uint32_t conditionBits);

struct ArtifactTarget {
  std::string_view platform;
  std::string_view architecture;
};
// Index of the fitting target; -1 none, -2 use the manifest itself.
int64_t selectUpdateArtifact(std::span<const ArtifactTarget> targets, std::string_view platform,
                             std::string_view architecture, bool legacy);

}  // namespace kolo::core
