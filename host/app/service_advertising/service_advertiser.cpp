#include "service_advertising/service_advertiser.h"

#include <QTimer>

namespace kolo::qtquick {

KoloServiceAdvertiser::KoloServiceAdvertiser(AdvertiserOwner& owner, std::unique_ptr<DnsSdBackend> backend,
                                             int confirmationTimeoutMs, QObject* parent)
    : QObject(parent), owner_(owner), backend_(std::move(backend)), confirmationTimeoutMs_(confirmationTimeoutMs) {
  backend_->setHandlers({[this](int code) { recordReply(code); }, [this](int code) { serviceReply(code); },
                         [this](int code) { fail(code); }});
}

KoloServiceAdvertiser::~KoloServiceAdvertiser() { stop(); }

void KoloServiceAdvertiser::start() {
  stop();
  const QList<LanAddress> addresses = owner_.currentLanAddresses();
  addressKey_ = lanAddressKey(addresses);
  const auto setStatus = [this](const QString& status) { owner_.setAdvertisedState({}, status); };
  if (!backend_->available()) {
    setStatus(QStringLiteral("Bonjour discovery unavailable. Install Bonjour (Windows) or Avahi DNS-SD "
                             "compatibility (Linux)."));
    return;
  }
  attempting_ = true;
  const QString name = owner_.localName();
  if (const int code = backend_->createConnection()) {
    if (code == kDnsSdServiceAbsent) {
      stop();
      setStatus(QStringLiteral("Bonjour discovery unavailable. Install Bonjour (Windows) or Avahi DNS-SD "
                               "compatibility (Linux)."));
      return;
    }
    fail(code);
    return;
  }
  for (const LanAddress& address : addresses) {
    if (const int code = backend_->registerAddress(address.interfaceIndex, name, address.address)) {
      fail(code);
      return;
    }
    ++pendingRecords_;
  }
  if (pendingRecords_ == 0) {
    setStatus(QStringLiteral("Waiting for a local Wi-Fi or Ethernet address."));
    stop();
    return;
  }
  if (const int code = backend_->registerService(name, static_cast<quint16>(owner_.serverPort()))) {
    fail(code);
    return;
  }
  setStatus(QStringLiteral("Checking and advertising %1.local\u2026").arg(name));
  const quint64 armedAt = generation_;
  QTimer::singleShot(confirmationTimeoutMs_, this, [this, armedAt] { confirmationTimedOut(armedAt); });
}

void KoloServiceAdvertiser::stop() {
  ++generation_;
  if (attempting_) backend_->release();
  attempting_ = false;
  pendingRecords_ = 0;
  registered_ = false;
  failed_ = false;
}

void KoloServiceAdvertiser::recordReply(int code) {
  if (code != 0) return fail(code);
  if (pendingRecords_ > 0) --pendingRecords_;
  checkConfirmed();
}

void KoloServiceAdvertiser::serviceReply(int code) {
  if (code != 0) return fail(code);
  registered_ = true;
  checkConfirmed();
}

void KoloServiceAdvertiser::checkConfirmed() {
  if (pendingRecords_ != 0 || !registered_ || failed_) return;
  const QString url = remoteAccessUrl(owner_.localName() + QStringLiteral(".local"), owner_.serverPort());
  owner_.setAdvertisedState(url, QStringLiteral("Advertising %1").arg(url));
  owner_.announceChange();
}

void KoloServiceAdvertiser::confirmationTimedOut(quint64 armedAt) {
  if (generation_ != armedAt || failed_ || (pendingRecords_ == 0 && registered_)) return;
  stop();
  owner_.setAdvertisedState({}, QStringLiteral("Local advertising was not confirmed. Check local-network "
                                               "permission, then restart Remote or toggle advertising to retry."));
  owner_.announceChange();
}

void KoloServiceAdvertiser::fail(int code) {
  if (failed_) return;
  failed_ = true;
  QString status;
  if (code == kDnsSdNameConflict) {
    status = QStringLiteral("Local name already in use. Choose a different name.");
  } else if (code == kDnsSdPolicyDenied || code == kDnsSdNotPermitted) {
    status = QStringLiteral("Local-network permission denied. Allow Kolo in system privacy settings, then "
                            "restart Remote.");
  } else {
    status = QStringLiteral("Local advertising failed (%1). Disable advertising to share an IP address.").arg(code);
  }
  owner_.setAdvertisedState({}, status);
  owner_.announceChange();
  // Replies may still be running inside the library: release on the next turn.
  const quint64 armedAt = generation_;
  QTimer::singleShot(0, this, [this, armedAt] {
    if (generation_ == armedAt) stop();
  });
}

}  // namespace kolo::qtquick
