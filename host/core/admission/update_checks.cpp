#include "admission/update_checks.h"

#include "signed_documents/signed_update.h"
#include "update_artifacts/update_manifest.h"
#include "update_artifacts/update_transaction.h"

#include <vector>

namespace kolo::core {
namespace {

const uint8_t* bytes(std::string_view text) { return reinterpret_cast<const uint8_t*>(text.data()); }

}  // namespace

int32_t updateSignatureStatus(uint32_t checkBits, int32_t payloadSchemaVersion,
                              std::span<const uint8_t> channelFlags) {
  return kolo_update_signature_status(checkBits, payloadSchemaVersion, channelFlags.data(),
                                      channelFlags.size());
}

bool updateReceiptAccepted(uint32_t conditionBits, std::string_view receiptDigest) {
  return kolo_update_receipt_check(conditionBits, bytes(receiptDigest), receiptDigest.size()) != 0;
}

bool updateTransactionAccepted(const UpdateTransaction& t) {
  const kolo_update_transaction_view view{
      bytes(t.installedVersion), t.installedVersion.size(), bytes(t.targetVersion),
      t.targetVersion.size(),    bytes(t.digest),           t.digest.size(),
      bytes(t.state),            t.state.size(),            t.fileSize,
      t.schemaVersion,           t.flags};
  return kolo_update_transaction_check(&view) != 0;
}

int32_t updateHandoffState(std::string_view marker, std::string_view expected,
                           std::string_view actual, int32_t mode) {
  return kolo_update_handoff_state(bytes(marker), marker.size(), bytes(expected), expected.size(),
                                   bytes(actual), actual.size(), mode);
}

uint32_t updateReadinessCode(uint32_t readinessBits) { return kolo_update_readiness_code(readinessBits); }

ArtifactVerdict updateArtifactAccepted(double size, uint32_t addressBits, std::string_view digest) {
  kolo_update_artifact_check check{};
  if (kolo_update_artifact_accept(size, addressBits, bytes(digest), digest.size(), &check) == 0) {
    return {KOLO_ARTIFACT_BAD_SIZE, 0};
  }
  return {check.code, check.size};
}

int32_t updateManifestMatches(std::string_view product, std::string_view channel,
                              std::string_view expectedChannel, std::string_view version,
                              std::string_view minimumVersion, uint32_t conditionBits) {
  return kolo_update_manifest_match(bytes(product), product.size(), bytes(channel), channel.size(),
                                    bytes(expectedChannel), expectedChannel.size(), bytes(version),
                                    version.size(), bytes(minimumVersion), minimumVersion.size(),
                                    conditionBits);
}

int64_t selectUpdateArtifact(std::span<const ArtifactTarget> targets, std::string_view platform,
                             std::string_view architecture, bool legacy) {
  std::vector<kolo_update_artifact_target> native;
  native.reserve(targets.size());
  for (const ArtifactTarget& t : targets) {
    native.push_back({bytes(t.platform), t.platform.size(), bytes(t.architecture), t.architecture.size()});
  }
  return kolo_update_artifact_select(native.data(), native.size(), bytes(platform), platform.size(),
                                     bytes(architecture), architecture.size(), legacy ? 1 : 0);
}

}  // namespace kolo::core
