#include "update_feed/update_manifest.h"

#include "signed_manifest_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace kolo::update_feed {
namespace {

using testing::SignedManifestFixture;

struct VerifyCase {
  const char* name;
  std::function<Value(const SignedManifestFixture&)> envelope;
  const char* message;  // empty: accepted
};

TEST(VerifySignedUpdateManifest, ReportsTheFirstFailingCheck) {
  const SignedManifestFixture keys;
  const auto stable = [](const SignedManifestFixture& f) { return f.envelope(SignedManifestFixture::payload()); };
  const auto changed = [stable](std::function<void(Value&)> edit) {
    return [stable, edit](const SignedManifestFixture& f) {
      Value envelope = stable(f);
      edit(envelope);
      return envelope;
    };
  };
  const VerifyCase cases[] = {
      {"accepted", stable, ""},
      {"schema 1 without signature",
       [](const SignedManifestFixture&) { return Value{{"schemaVersion", 1}, {"product", "kolo"}}; },
       "A signed update manifest is required"},
      {"schema as 2.0 counts as 2", changed([](Value& e) { e["schemaVersion"] = 2.0; }),
       "Update envelope does not match its signed payload"},
      {"unknown key id", changed([](Value& e) { e["signature"]["keyId"] = "other"; }),
       "Update signature or trusted key is invalid"},
      {"algorithm with capital E", changed([](Value& e) { e["signature"]["algorithm"] = "Ed25519"; }),
       "Update signature or trusted key is invalid"},
      {"padded signature", changed([](Value& e) { e["signature"]["value"] = e["signature"]["value"].get<std::string>() + "=="; }),
       "Update signature or trusted key is invalid"},
      {"tampered payload",
       changed([](Value& e) {
         std::string text = e["signedPayload"].get<std::string>();
         text[10] = text[10] == 'A' ? 'B' : 'A';
         e["signedPayload"] = text;
       }),
       "Update signature verification failed"},
      {"clear member added", changed([](Value& e) { e["extra"] = true; }),
       "Update envelope does not match its signed payload"},
      {"clear value changed", changed([](Value& e) { e["version"] = "1.5.0"; }),
       "Update envelope does not match its signed payload"},
      {"clear integer written as float", changed([](Value& e) { e["artifacts"][0]["sizeBytes"] = 4.0; }),
       "Update envelope does not match its signed payload"},
      {"private payload under the stable key",
       [](const SignedManifestFixture& f) { return f.envelope(SignedManifestFixture::payload("private")); },
       "Signing key is not authorized for this channel"},
      {"private payload under the private key",
       [](const SignedManifestFixture& f) { return f.envelope(SignedManifestFixture::payload("private"), "private-key"); },
       ""},
      {"signed payload is an array", [](const SignedManifestFixture& f) { return f.envelopeOf("[1]"); },
       "Signed update payload is invalid"},
      {"payload schema 1",
       [](const SignedManifestFixture& f) {
         Value payload = SignedManifestFixture::payload();
         payload["schemaVersion"] = 1;
         Value envelope = f.envelope(payload);
         envelope["schemaVersion"] = 2;
         return envelope;
       },
       "Signed update payload is invalid"},
  };
  for (const VerifyCase& c : cases) {
    Value payload = Value{{"stale", true}};
    std::string message;
    const bool ok = verifySignedUpdateManifest(c.envelope(keys), keys.trustedKeys, payload, message);
    EXPECT_EQ(message, c.message) << c.name;
    EXPECT_EQ(ok, std::string(c.message).empty()) << c.name;
    if (ok) EXPECT_EQ(payload["product"], "kolo") << c.name;
    else EXPECT_EQ(payload, Value::object()) << c.name;
  }
}

TEST(VerifySignedUpdateManifest, KeyWithoutChannelsAuthorisesNothing) {
  SignedManifestFixture keys;
  keys.trustedKeys["stable-key"].erase("channels");
  Value payload;
  std::string message;
  EXPECT_FALSE(verifySignedUpdateManifest(keys.envelope(SignedManifestFixture::payload()), keys.trustedKeys, payload,
                                          message));
  EXPECT_EQ(message, "Signing key is not authorized for this channel");
}

TEST(SelectUpdateArtifact, FirstLinuxMatchForTheHostArchitecture) {
  struct Case {
    const char* name;
    Value artifacts;
    const char* host;
    int chosen;  // index into artifacts, -1 none
  };
  const Case cases[] = {
      {"wildcard before exact wins",
       Value::array({{{"platform", "Linux"}, {"id", 0}}, {{"platform", "linux"}, {"architecture", "x64"}, {"id", 1}}}),
       "x64", 0},
      {"amd64 is not x64", Value::array({{{"platform", "linux"}, {"architecture", "amd64"}, {"id", 0}}}), "x64", -1},
      {"architecture compared in lower case", Value::array({{{"architecture", "ARM64"}, {"id", 0}}}), "arm64", 0},
      {"other platform skipped",
       Value::array({{{"platform", "windows"}, {"id", 0}}, {{"platform", "", }, {"id", 1}}}), "x64", 1},
      {"nothing fits", Value::array({{{"platform", "macos"}, {"id", 0}}}), "x64", -1},
  };
  for (const Case& c : cases) {
    const Value chosen = selectUpdateArtifact(Value{{"artifacts", c.artifacts}}, c.host);
    if (c.chosen < 0) EXPECT_EQ(chosen, Value::object()) << c.name;
    else EXPECT_EQ(chosen.value("id", -1), c.chosen) << c.name;
  }
}

TEST(SelectUpdateArtifact, PayloadWithOnlyATopLevelUrlIsItsOwnArtifact) {
  const Value payload{{"artifacts", Value::array()}, {"url", "https://feed.example/a"}, {"sizeBytes", 3}};
  EXPECT_EQ(selectUpdateArtifact(payload, "x64"), payload);
  EXPECT_EQ(selectUpdateArtifact(Value{{"url", 5}}, "x64"), Value::object());
}

TEST(HostUpdateArchitecture, NormalisesTheCpuNames) {
  EXPECT_EQ(normalizeUpdateArchitecture("x86_64"), "x64");
  EXPECT_EQ(normalizeUpdateArchitecture("AMD64"), "x64");
  EXPECT_EQ(normalizeUpdateArchitecture("aarch64"), "arm64");
  EXPECT_EQ(normalizeUpdateArchitecture("riscv64"), "riscv64");
}

TEST(UpdateDownloadName, OnlyAPlainNameLeavesTheDownloadFolder) {
  struct Case {
    const char* fileName;
    const char* urlPath;  // decoded
    const char* name;
  };
  const Case cases[] = {
      {"kolo.tar.gz", "/x/other.bin", "kolo.tar.gz"},
      {"dist/kolo.tar.gz", "", "kolo.tar.gz"},
      {"", "/x/y/kolo%2F.bin", "kolo%2F.bin"},
      {"", "/updates/../../.bashrc", ".bashrc"},
      {"", "/updates/..", ""},
      {"", "/updates/.", ""},
      {"a/..", "/x/fine.bin", ""},
      {"dir/", "/x/fine.bin", "fine.bin"},
      {"", "/", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(updateDownloadName(c.fileName, c.urlPath), c.name) << c.fileName << c.urlPath;
  EXPECT_EQ(updateDownloadName(std::string_view("a\0b", 3), ""), "");
}

TEST(UpdateVersionNewer, ComparesNumbersNotText) {
  EXPECT_TRUE(updateVersionNewer("1.10.0", "1.9.9"));
  EXPECT_FALSE(updateVersionNewer("1.3.6", "1.3.6"));
  EXPECT_FALSE(updateVersionNewer("1.3.06\n", "1.3.6"));
  EXPECT_TRUE(updateVersionNewer("1.3.100000000000000000000", "1.3.6"));
}

}  // namespace
}  // namespace kolo::update_feed
