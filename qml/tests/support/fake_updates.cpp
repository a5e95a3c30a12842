#include "support/fake_updates.h"

#include <utility>

namespace kolo::qmltest {

FakeUpdates::FakeUpdates(QObject* parent) : QQmlPropertyMap(this, parent) { reset(); }

void FakeUpdates::checkForUpdates() { calls_.append(QStringLiteral("checkForUpdates")); }
void FakeUpdates::downloadUpdate() { calls_.append(QStringLiteral("downloadUpdate")); }
void FakeUpdates::cancelInstallation() { calls_.append(QStringLiteral("cancelInstallation")); }

void FakeUpdates::approveInstallAndRestart(const QString& version) {
  calls_.append(QStringLiteral("approveInstallAndRestart:") + version);
}

void FakeUpdates::openReview() {
  calls_.append(QStringLiteral("openReview"));
  emit reviewRequested();
}

void FakeUpdates::reset() {
  calls_.clear();
  insert(QStringLiteral("channel"), QStringLiteral("stable"));
  insert(QStringLiteral("updateAvailable"), false);
  insert(QStringLiteral("availableVersion"), QString());
  insert(QStringLiteral("status"), QStringLiteral("Ready to check for updates"));
  insert(QStringLiteral("busy"), false);
  insert(QStringLiteral("downloadProgress"), 0.0);
  insert(QStringLiteral("manualUpdateTest"), false);
  insert(QStringLiteral("installing"), false);
  insert(QStringLiteral("downloadedPath"), QString());
  insert(QStringLiteral("installReady"), false);
  insert(QStringLiteral("installationBlockReason"),
         QStringLiteral("Native installation is not available in this build"));
}

QStringList FakeUpdates::takeCalls() { return std::exchange(calls_, {}); }

}  // namespace kolo::qmltest
