// The host's half of manifest acceptance: the trust file built into the
// program, this computer's architecture, and dates and addresses judged as
// Qt reads them.
#pragma once

#include "update_feed/update_manifest.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUrl>

namespace kolo::qtquick {

// The `keys` of ":/kolo/cmake/kolo-update-trust.json"; empty when the file
// cannot be read or parsed.
kolo::json::Value readUpdateTrustedKeys();

QString hostUpdateArchitecture();

// Acceptance of a manifest body fetched from `manifestUrl` for `channel`;
// `nowUtc` decides expiry.
update_feed::UpdateManifestVerdict checkUpdateManifest(const QByteArray& body, const kolo::json::Value& trustedKeys,
                                                       const QString& channel, const QUrl& manifestUrl,
                                                       const QString& applicationVersion, const QDateTime& nowUtc);

// `expiresAt` as ISO 8601; a text without an offset is local time.
QDateTime parseUpdateExpiry(const QString& text);

}  // namespace kolo::qtquick
