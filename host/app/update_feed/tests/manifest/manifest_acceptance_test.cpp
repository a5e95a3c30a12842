#include "update_feed/update_manifest.h"

#include "signed_manifest_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace kolo::update_feed {
namespace {

using testing::SignedManifestFixture;

// Dates and addresses as the host judges them, reduced to fixed answers.
UpdateManifestContext context(const std::string& channel = "stable") {
  UpdateManifestContext c;
  c.checkedChannel = channel;
  c.applicationVersion = "1.3.6";
  c.hostArchitecture = "x64";
  c.expiry = [](std::string_view text) {
    if (text.starts_with("2099")) return UpdateExpiry{true, true};
    if (text.starts_with("2000")) return UpdateExpiry{true, false};
    return UpdateExpiry{};
  };
  c.artifactAddress = [](std::string_view url) {
    UpdateArtifactAddress a;
    a.valid = !url.empty();
    a.https = url.starts_with("https://");
    a.sameHost = url.find("feed.example/") != std::string_view::npos;
    a.samePort = url.find(":8443") == std::string_view::npos;
    a.noUserInfo = url.find('@') == std::string_view::npos;
    a.decodedPath = std::string(url.substr(std::min(url.size(), url.find('/', 8))));
    return a;
  };
  return c;
}

struct Case {
  const char* name;
  std::function<void(Value& payload)> edit;
  const char* status;
};

TEST(AcceptUpdateManifest, StatusForEachRule) {
  const SignedManifestFixture keys;
  const auto artifact = [](std::function<void(Value&)> edit) {
    return [edit](Value& p) { edit(p["artifacts"][0]); };
  };
  const Case cases[] = {
      {"offer", [](Value&) {}, "Kolo 1.4.0 is available"},
      {"same version", [](Value& p) { p["version"] = "1.3.6"; }, "Kolo is up to date"},
      {"older version", [](Value& p) { p["version"] = "1.0.0"; }, "Kolo is up to date"},
      {"version 2.0.0", [](Value& p) { p["version"] = "2.0.0"; }, "Signed manifest has an invalid product, channel, or version"},
      {"version 1.4", [](Value& p) { p["version"] = "1.4"; }, "Signed manifest has an invalid product, channel, or version"},
      {"version 1.04.0", [](Value& p) { p["version"] = "1.04.0"; }, "Signed manifest has an invalid product, channel, or version"},
      {"product", [](Value& p) { p["product"] = "Kolo"; }, "Signed manifest has an invalid product, channel, or version"},
      {"expired", [](Value& p) { p["expiresAt"] = "2000-01-01T00:00:00Z"; }, "Update metadata expired or requires a different upgrade path"},
      {"expiry missing", [](Value& p) { p.erase("expiresAt"); }, "Update metadata expired or requires a different upgrade path"},
      {"minimum too new", [](Value& p) { p["minimumCompatibleVersion"] = "1.3.7"; }, "Update metadata expired or requires a different upgrade path"},
      {"minimum malformed", [](Value& p) { p["minimumCompatibleVersion"] = "1.3"; }, "Update metadata expired or requires a different upgrade path"},
      {"size 0", artifact([](Value& a) { a["sizeBytes"] = 0; }), "Update artifact size is invalid"},
      {"size 1.5", artifact([](Value& a) { a["sizeBytes"] = 1.5; }), "Update artifact size is invalid"},
      {"size above 2 GiB", artifact([](Value& a) { a["sizeBytes"] = 2147483649LL; }), "Update artifact size is invalid"},
      {"size exactly 2 GiB", artifact([](Value& a) { a["sizeBytes"] = 2147483648LL; }), "Kolo 1.4.0 is available"},
      {"size as text", artifact([](Value& a) { a["sizeBytes"] = "4"; }), "Update artifact size is invalid"},
      {"no artifact for linux", artifact([](Value& a) { a["platform"] = "windows"; }), "Update artifact size is invalid"},
      {"plain http", artifact([](Value& a) { a["url"] = "http://feed.example/k"; }), "Update manifest has no valid artifact for this computer"},
      {"other host", artifact([](Value& a) { a["url"] = "https://evil.example/k"; }), "Update manifest has no valid artifact for this computer"},
      {"other port", artifact([](Value& a) { a["url"] = "https://feed.example:8443/k"; }), "Update manifest has no valid artifact for this computer"},
      {"user name", artifact([](Value& a) { a["url"] = "https://u@feed.example/k"; }), "Update manifest has no valid artifact for this computer"},
      {"short digest", artifact([](Value& a) { a["sha256"] = std::string(63, 'a'); }), "Update manifest has no valid artifact for this computer"},
  };
  for (const Case& c : cases) {
    Value payload = SignedManifestFixture::payload();
    c.edit(payload);
    const auto verdict = acceptUpdateManifest(keys.envelope(payload).dump(), keys.trustedKeys, context());
    EXPECT_EQ(verdict.status, c.status) << c.name;
  }
}

TEST(AcceptUpdateManifest, OfferCarriesTheArtifact) {
  const SignedManifestFixture keys;
  Value payload = SignedManifestFixture::payload();
  payload["artifacts"][0]["sha256"] = std::string(64, 'C') + "\n";
  payload["artifacts"][0]["archiveSignature"] = "sig";
  const auto verdict = acceptUpdateManifest(keys.envelope(payload).dump(), keys.trustedKeys, context());
  ASSERT_EQ(verdict.status, "Kolo 1.4.0 is available");
  EXPECT_EQ(verdict.offer.sha256, std::string(64, 'c'));
  EXPECT_EQ(verdict.offer.expectedSize, 4);
  EXPECT_EQ(verdict.offer.fileName, "kolo-1.4.0.tar.gz");
  EXPECT_EQ(verdict.offer.packageType, "tarball");
  EXPECT_EQ(verdict.offer.archiveSignature, "sig");
  EXPECT_EQ(verdict.offer.expiresAt, "2099-01-01T00:00:00Z");
}

TEST(AcceptUpdateManifest, LegacyPayloadIsItsOwnArtifact) {
  const SignedManifestFixture keys;
  Value payload = SignedManifestFixture::payload();
  payload["artifacts"] = Value::array();
  payload["url"] = "https://feed.example/dist/kolo%20new.bin";
  payload["sizeBytes"] = 9;
  payload["sha256"] = std::string(64, 'b');
  const auto verdict = acceptUpdateManifest(keys.envelope(payload).dump(), keys.trustedKeys, context());
  EXPECT_EQ(verdict.status, "Kolo 1.4.0 is available");
  EXPECT_EQ(verdict.offer.expectedSize, 9);
  EXPECT_EQ(verdict.offer.fileName, "kolo%20new.bin") << "the fake address judge does not decode";
}

TEST(AcceptUpdateManifest, RejectedArtifactLeavesNoVersionOrUrl) {
  const SignedManifestFixture keys;
  Value payload = SignedManifestFixture::payload();
  payload["artifacts"][0]["url"] = "https://evil.example/k";
  const auto verdict = acceptUpdateManifest(keys.envelope(payload).dump(), keys.trustedKeys, context());
  EXPECT_TRUE(verdict.offerStored);
  EXPECT_TRUE(verdict.offer.version.empty());
  EXPECT_TRUE(verdict.offer.url.empty());
}

TEST(AcceptUpdateManifest, BodyAndTrustFaults) {
  const SignedManifestFixture keys;
  const std::string good = keys.envelope(SignedManifestFixture::payload()).dump();
  EXPECT_EQ(acceptUpdateManifest("[]", keys.trustedKeys, context()).status, "Update manifest is invalid");
  EXPECT_EQ(acceptUpdateManifest("{", keys.trustedKeys, context()).status, "Update manifest is invalid");
  EXPECT_EQ(acceptUpdateManifest(good, Value(), context()).status, "Update signature or trusted key is invalid");
  EXPECT_EQ(acceptUpdateManifest(good, keys.trustedKeys, context("private")).status,
            "Signed manifest has an invalid product, channel, or version");
}

}  // namespace
}  // namespace kolo::update_feed
