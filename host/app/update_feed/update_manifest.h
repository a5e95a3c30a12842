// A fetched update manifest: its signature against the trusted keys, the
// rules on product, channel, version and expiry, and the one artifact for
// this computer. Dates and addresses are judged by the caller.
#pragma once

#include "json/json.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace kolo::update_feed {

using Value = kolo::json::Value;

// The payload object on success; otherwise false and the operator's message.
bool verifySignedUpdateManifest(const Value& envelope, const Value& trustedKeys, Value& payload,
                                std::string& message);

// The architecture name manifests use for a CPU name: "x64", "arm64" or the
// name itself, lower-cased.
std::string normalizeUpdateArchitecture(std::string_view cpuArchitecture);

// The first artifact for Linux on `hostArchitecture`, the payload itself for
// a manifest with only a top-level "url", or an empty object.
Value selectUpdateArtifact(const Value& payload, std::string_view hostArchitecture);

// Numeric comparison of dot-separated numbers; a trailing line feed is ignored.
bool updateVersionNewer(std::string_view candidate, std::string_view current);

// The name a download is saved under: the last component of `fileName`, else
// of the decoded URL path; empty when that is no plain name, so the caller's
// fallback applies.
std::string updateDownloadName(std::string_view fileName, std::string_view decodedUrlPath);

struct UpdateArtifactAddress {
  bool valid = false;
  bool https = false;
  bool sameHost = false;
  bool samePort = false;
  bool noUserInfo = false;
  std::string decodedPath;
};

struct UpdateExpiry {
  bool valid = false;
  bool later = false;  // strictly later than now, compared in UTC
};

struct UpdateManifestContext {
  std::string checkedChannel;
  std::string applicationVersion;
  std::string hostArchitecture;
  std::function<UpdateExpiry(std::string_view expiresAt)> expiry;
  std::function<UpdateArtifactAddress(std::string_view url)> artifactAddress;
};

struct UpdateOffer {
  std::string expiresAt;
  int64_t expectedSize = 0;
  std::string version;  // empty when nothing is offered
  std::string url;
  std::string sha256;  // lower case
  std::string fileName;
  std::string packageType;
  std::string archiveSignature;
};

struct UpdateManifestVerdict {
  std::string status;
  bool expiryKept = false;  // offer.expiresAt is the manifest's
  bool offerStored = false;  // the remaining offer fields are the manifest's
  UpdateOffer offer;
};

// Every step from the reply body to the offer and the status line.
UpdateManifestVerdict acceptUpdateManifest(std::string_view body, const Value& trustedKeys,
                                           const UpdateManifestContext& context);

}  // namespace kolo::update_feed
