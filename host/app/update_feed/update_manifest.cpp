#include "update_feed/update_manifest.h"

#include "admission/signed_update.h"
#include "admission/update_checks.h"
#include "signed_documents/signed_update.h"
#include "update_artifacts/update_manifest.h"
#include "update_feed/json_members.h"

#include <stdexcept>
#include <vector>

namespace kolo::update_feed {
namespace {

const char* const kHostPlatform = "linux";

std::string_view withoutLineFeed(std::string_view text) {
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  return text;
}

// Digits of one dot-separated number, without leading zeros; stops at the
// first other byte.
std::string_view versionNumber(std::string_view& rest) {
  size_t end = 0;
  while (end < rest.size() && rest[end] >= '0' && rest[end] <= '9') ++end;
  std::string_view number = rest.substr(0, end);
  rest.remove_prefix(end);
  if (!rest.empty() && rest.front() == '.') rest.remove_prefix(1);
  else rest = {};
  while (number.size() > 1 && number.front() == '0') number.remove_prefix(1);
  return number;
}

int compareVersions(std::string_view a, std::string_view b) {
  a = withoutLineFeed(a);
  b = withoutLineFeed(b);
  while (!a.empty() || !b.empty()) {
    std::string_view x = versionNumber(a);
    std::string_view y = versionNumber(b);
    if (x.empty()) x = "0";
    if (y.empty()) y = "0";
    if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
    if (const int order = x.compare(y)) return order < 0 ? -1 : 1;
  }
  return 0;
}

std::string_view lastComponent(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

Value envelopeClearMembers(const Value& envelope) {
  Value clear = Value::object();
  for (auto it = envelope.begin(); it != envelope.end(); ++it)
    if (it.key() != "signature" && it.key() != "signedPayload") clear[it.key()] = it.value();
  return clear;
}

}  // namespace

bool verifySignedUpdateManifest(const Value& envelope, const Value& trustedKeys, Value& payload,
                                std::string& message) {
  payload = Value::object();
  message.clear();
  static const Value empty = Value::object();
  const Value* signature = findMember(envelope, "signature");
  if (!signature) signature = &empty;
  const Value* entry = findMember(trustedKeys, textMember(*signature, "keyId"));
  if (!entry || !entry->is_object()) entry = &empty;

  kolo::core::SignedUpdate parsed;
  try {
    parsed = kolo::core::parseSignedUpdate(wholeMember(envelope, "schemaVersion"), textMember(*signature, "algorithm"),
                                           textMember(*entry, "publicKey"), textMember(*signature, "value"),
                                           textMember(envelope, "signedPayload"));
  } catch (const std::runtime_error&) {
    parsed.status = KOLO_SIGNED_BAD_MATERIAL;
  }
  if (parsed.status == KOLO_SIGNED_NOT_SCHEMA_2) {
    message = "A signed update manifest is required";
    return false;
  }
  if (parsed.status != KOLO_SIGNED_PARSED) {
    message = "Update signature or trusted key is invalid";
    return false;
  }

  uint32_t bits = KOLO_SIGNATURE_VERIFIER_PRESENT;
  Value signedPayload;
  if (kolo_verify_detached_signature(parsed.publicKey.data(), parsed.signature.data(), parsed.payload.data(),
                                     parsed.payload.size()) != 0) {
    bits |= KOLO_SIGNATURE_VALID;
    // Parsed only once the signature holds.
    const std::string_view text(reinterpret_cast<const char*>(parsed.payload.data()), parsed.payload.size());
    auto read = kolo::json::read_document(text);
    if (read && read.value->is_object()) {
      bits |= KOLO_SIGNATURE_PAYLOAD_OBJECT;
      signedPayload = std::move(*read.value);
      if (kolo::json::exact_equal(envelopeClearMembers(envelope), signedPayload))
        bits |= KOLO_SIGNATURE_ENVELOPE_MATCHES;
    }
  }
  std::vector<uint8_t> channelFlags;
  const Value* channels = findMember(*entry, "channels");
  const Value* channel = findMember(signedPayload, "channel");
  if (channels && channels->is_array())
    for (const Value& allowed : *channels) channelFlags.push_back(channel && kolo::json::exact_equal(allowed, *channel));

  switch (kolo::core::updateSignatureStatus(bits, wholeMember(signedPayload, "schemaVersion"), channelFlags)) {
    case KOLO_SIGNATURE_ACCEPTED:
      payload = std::move(signedPayload);
      return true;
    case KOLO_SIGNATURE_PAYLOAD_INVALID:
      message = "Signed update payload is invalid";
      return false;
    case KOLO_SIGNATURE_ENVELOPE_MISMATCH:
      message = "Update envelope does not match its signed payload";
      return false;
    case KOLO_SIGNATURE_KEY_NOT_AUTHORIZED:
      message = "Signing key is not authorized for this channel";
      return false;
    default:
      message = "Update signature verification failed";
      return false;
  }
}

std::string normalizeUpdateArchitecture(std::string_view cpuArchitecture) {
  const std::string name = asciiLower(cpuArchitecture);
  if (name == "x86_64" || name == "amd64") return "x64";
  if (name == "aarch64") return "arm64";
  return name;
}

Value selectUpdateArtifact(const Value& payload, std::string_view hostArchitecture) {
  static const Value empty = Value::object();
  const Value* artifacts = findMember(payload, "artifacts");
  std::vector<std::string> texts;  // platform, architecture pairs
  if (artifacts && artifacts->is_array()) {
    for (const Value& artifact : *artifacts) {
      texts.push_back(asciiLower(textMember(artifact, "platform")));
      texts.push_back(asciiLower(textMember(artifact, "architecture")));
    }
  }
  std::vector<kolo::core::ArtifactTarget> targets;
  for (size_t i = 0; i < texts.size(); i += 2) targets.push_back({texts[i], texts[i + 1]});
  const Value* url = findMember(payload, "url");
  const int64_t index =
      kolo::core::selectUpdateArtifact(targets, kHostPlatform, hostArchitecture, url && url->is_string());
  if (index == KOLO_ARTIFACT_USE_MANIFEST) return payload;
  if (index < 0 || static_cast<size_t>(index) >= targets.size()) return empty;
  const Value& chosen = (*artifacts)[static_cast<size_t>(index)];
  return chosen.is_object() ? chosen : empty;
}

bool updateVersionNewer(std::string_view candidate, std::string_view current) {
  return compareVersions(candidate, current) > 0;
}

std::string updateDownloadName(std::string_view fileName, std::string_view decodedUrlPath) {
  std::string_view name = lastComponent(fileName);
  if (name.empty()) name = lastComponent(decodedUrlPath);
  if (name.empty() || name == "." || name == ".." || name.find('\0') != std::string_view::npos) return {};
  return std::string(name);
}

UpdateManifestVerdict acceptUpdateManifest(std::string_view body, const Value& trustedKeys,
                                           const UpdateManifestContext& context) {
  UpdateManifestVerdict verdict;
  auto document = kolo::json::read_document(body);
  if (!document || !document.value->is_object()) {
    verdict.status = "Update manifest is invalid";
    return verdict;
  }
  static const Value noKeys = Value::object();
  Value payload;
  if (!verifySignedUpdateManifest(*document.value, trustedKeys.is_object() ? trustedKeys : noKeys, payload,
                                  verdict.status))
    return verdict;

  const std::string expiresAt = textMember(payload, "expiresAt");
  const std::string minimumVersion = textMember(payload, "minimumCompatibleVersion");
  const std::string version = textMember(payload, "version");
  const UpdateExpiry expiry = context.expiry(expiresAt);
  uint32_t facts = 0;
  if (expiry.valid) facts |= KOLO_MANIFEST_EXPIRY_VALID;
  if (expiry.valid && expiry.later) facts |= KOLO_MANIFEST_NOT_EXPIRED;
  if (compareVersions(minimumVersion, context.applicationVersion) <= 0) facts |= KOLO_MANIFEST_COMPATIBLE;
  switch (kolo::core::updateManifestMatches(textMember(payload, "product"), textMember(payload, "channel"),
                                            context.checkedChannel, version, minimumVersion, facts)) {
    case KOLO_MANIFEST_MATCH:
      break;
    case KOLO_MANIFEST_WRONG:
      verdict.status = "Signed manifest has an invalid product, channel, or version";
      return verdict;
    default:
      verdict.status = "Update metadata expired or requires a different upgrade path";
      return verdict;
  }
  verdict.offer.expiresAt = expiresAt;
  verdict.expiryKept = true;

  const Value artifact = selectUpdateArtifact(payload, context.hostArchitecture);
  const std::string url = textMember(artifact, "url");
  const std::string digest = asciiLower(textMember(artifact, "sha256"));
  const UpdateArtifactAddress address = context.artifactAddress(url);
  uint32_t addressBits = 0;
  if (address.valid) addressBits |= KOLO_ARTIFACT_URL_VALID;
  if (address.https) addressBits |= KOLO_ARTIFACT_URL_HTTPS;
  if (address.sameHost) addressBits |= KOLO_ARTIFACT_URL_SAME_HOST;
  if (address.samePort) addressBits |= KOLO_ARTIFACT_URL_SAME_PORT;
  if (address.noUserInfo) addressBits |= KOLO_ARTIFACT_URL_NO_USER_INFO;
  const auto accepted = kolo::core::updateArtifactAccepted(numberMember(artifact, "sizeBytes"), addressBits, digest);
  if (accepted.status == KOLO_ARTIFACT_BAD_SIZE) {
    verdict.status = "Update artifact size is invalid";
    return verdict;
  }

  UpdateOffer& offer = verdict.offer;
  offer.expectedSize = accepted.size;
  offer.version = version;
  offer.url = url;
  // The tolerated line feed is no part of the digest a download is compared with.
  offer.sha256 = std::string(withoutLineFeed(digest));
  offer.fileName = updateDownloadName(textMember(artifact, "fileName"), address.decodedPath);
  offer.packageType = textMember(artifact, "packageType");
  offer.archiveSignature = textMember(artifact, "archiveSignature");
  verdict.offerStored = true;
  if (accepted.status != KOLO_ARTIFACT_ACCEPTED) {
    offer.version.clear();
    offer.url.clear();
    verdict.status = "Update manifest has no valid artifact for this computer";
    return verdict;
  }
  verdict.status = updateVersionNewer(offer.version, context.applicationVersion)
                       ? "Kolo " + offer.version + " is available"
                       : "Kolo is up to date";
  return verdict;
}

}  // namespace kolo::update_feed
