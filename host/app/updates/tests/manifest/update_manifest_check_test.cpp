#include "updates/update_manifest_check.h"

#include "update_feed/tests/signed_manifest_fixture.h"

#include <gtest/gtest.h>

#include <ctime>

namespace kolo::qtquick {
namespace {

using update_feed::testing::SignedManifestFixture;
using Value = kolo::json::Value;

const QUrl kManifestUrl(QStringLiteral("https://Feed.Example/updates/stable/kolo-update.json"));

update_feed::UpdateManifestVerdict check(const SignedManifestFixture& keys, const Value& payload,
                                         const QDateTime& now = QDateTime::currentDateTimeUtc()) {
  const QByteArray body = QByteArray::fromStdString(keys.envelope(payload).dump());
  return checkUpdateManifest(body, keys.trustedKeys, QStringLiteral("stable"), kManifestUrl, QStringLiteral("1.3.6"), now);
}

TEST(CheckUpdateManifest, ArtifactAddressAsQtReadsIt) {
  const SignedManifestFixture keys;
  const auto arch = hostUpdateArchitecture().toStdString();
  struct Case {
    const char* url;
    const char* status;
    const char* fileName;
  };
  const Case cases[] = {
      {"https://feed.example/a/kolo.bin", "Kolo 1.4.0 is available", "kolo.bin"},
      {"https://FEED.example:443/a/kolo.bin", "Kolo 1.4.0 is available", "kolo.bin"},
      {"https://feed.example/a/..%2F..%2F.bashrc", "Kolo 1.4.0 is available", ".bashrc"},
      {"https://feed.example/a/%2E%2E", "Kolo 1.4.0 is available", ""},
      {"https://feed.example:8443/a/kolo.bin", "Update manifest has no valid artifact for this computer", "kolo.bin"},
      {"https://user:pw@feed.example/a/kolo.bin", "Update manifest has no valid artifact for this computer", "kolo.bin"},
      {"http://feed.example/a/kolo.bin", "Update manifest has no valid artifact for this computer", "kolo.bin"},
      {"https://other.example/a/kolo.bin", "Update manifest has no valid artifact for this computer", "kolo.bin"},
  };
  for (const Case& c : cases) {
    Value payload = SignedManifestFixture::payload();
    payload["artifacts"][0]["architecture"] = arch;
    payload["artifacts"][0]["url"] = c.url;
    payload["artifacts"][0]["fileName"] = "";
    const auto verdict = check(keys, payload);
    EXPECT_EQ(verdict.status, c.status) << c.url;
    EXPECT_EQ(verdict.offer.fileName, c.fileName) << c.url;
  }
}

TEST(CheckUpdateManifest, ExpiryWithoutOffsetIsLocalTimeComparedInUtc) {
  // Fourteen hours ahead of UTC: a local time two hours after now in UTC has
  // long passed.
  const QByteArray oldTz = qgetenv("TZ");
  qputenv("TZ", "UTC-14");
  tzset();
  const QDateTime now = QDateTime::currentDateTimeUtc();
  const QString inTwoHours = now.addSecs(7200).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
  const QDateTime parsed = parseUpdateExpiry(inTwoHours);
  EXPECT_LT(parsed.toUTC(), now);
  EXPECT_GT(parseUpdateExpiry(inTwoHours + QLatin1Char('Z')).toUTC(), now);

  const SignedManifestFixture keys;
  Value payload = SignedManifestFixture::payload();
  payload["artifacts"][0]["architecture"] = "";
  payload["expiresAt"] = inTwoHours.toStdString();
  EXPECT_EQ(check(keys, payload, now).status, "Update metadata expired or requires a different upgrade path");
  payload["expiresAt"] = (inTwoHours + QStringLiteral("+00:00")).toStdString();
  EXPECT_EQ(check(keys, payload, now).status, "Kolo 1.4.0 is available");
  payload["expiresAt"] = now.toString(Qt::ISODate).toStdString();
  EXPECT_EQ(check(keys, payload, now).status, "Update metadata expired or requires a different upgrade path")
      << "an expiry equal to now has passed";
  qputenv("TZ", oldTz);
  tzset();
}

TEST(ReadUpdateTrustedKeys, NoTrustFileTrustsNothing) {
  // This program links no trust library.
  EXPECT_EQ(readUpdateTrustedKeys(), Value::object());
}

}  // namespace
}  // namespace kolo::qtquick
