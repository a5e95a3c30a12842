#include "remote/remote_access.h"

#include "creation_log/creation_log.h"
#include "qr_code/qr_placard.h"
#include "service_advertising/local_name.h"

#include <QTimer>

#include <algorithm>
#include <cmath>

namespace kolo::qtquick {
namespace {

// A stored value of another type, or a number that is not whole, reads as the default.
int wholeNumber(const QJsonObject& doc, const QString& key, int fallback, int low, int high) {
  const QJsonValue value = doc.value(key);
  if (!value.isDouble()) return fallback;
  const double number = value.toDouble();
  if (!std::isfinite(number) || std::trunc(number) != number) return fallback;
  return static_cast<int>(std::clamp<double>(number, low, high));
}

bool flag(const QJsonObject& doc, const QString& key, bool fallback) {
  const QJsonValue value = doc.value(key);
  return value.isBool() ? value.toBool() : fallback;
}

}  // namespace

KoloRemoteAccess::Platform KoloRemoteAccess::systemPlatform() { return {&lanAddresses, systemDnsSdBackend()}; }

KoloRemoteAccess::KoloRemoteAccess(QObject* parent) : KoloRemoteAccess(systemPlatform(), parent) {}

KoloRemoteAccess::KoloRemoteAccess(Platform platform, QObject* parent)
    : QObject(parent), addresses_(std::move(platform.addresses)) {
  recordCreation(QStringLiteral("KoloRemoteAccess"));
  advertiser_ = new KoloServiceAdvertiser(*this, std::move(platform.dnsSd),
                                          KoloServiceAdvertiser::kConfirmationTimeoutMs, this);
  addressWatch_ = new QTimer(this);
  addressWatch_->setInterval(kAddressWatchMs);
  connect(addressWatch_, &QTimer::timeout, this, &KoloRemoteAccess::checkAddresses);
  addressWatch_->start();
}

KoloRemoteAccess::~KoloRemoteAccess() {
  // The advertiser calls back into this object while it releases.
  delete advertiser_;
  advertiser_ = nullptr;
}

void KoloRemoteAccess::storePolicy(bool& member, bool value) {
  if (member == value) return;
  member = value;
  emit preferencesChanged();
  emit policyChanged();
  emit changed();
}

void KoloRemoteAccess::storePreference(int& member, int value) {
  if (member == value) return;
  member = value;
  emit preferencesChanged();
  emit changed();
}

void KoloRemoteAccess::setLanEnabled(bool value) { storePolicy(lanEnabled_, value); }
void KoloRemoteAccess::setAdvertise(bool value) { storePolicy(advertise_, value); }

void KoloRemoteAccess::setName(const QString& text) {
  const QString normalized = normalizeLocalName(text);
  if (normalized.isEmpty()) {
    setExportStatus(QStringLiteral("Use 1\u201363 letters, digits or hyphens. The suffix is .local."));
    return;
  }
  if (normalized == name_) return;
  name_ = normalized;
  emit preferencesChanged();
  emit policyChanged();
  emit changed();
}

void KoloRemoteAccess::setQrMode(int value) { storePreference(qrMode_, std::clamp(value, 0, 2)); }
void KoloRemoteAccess::setSize(int value) { storePreference(size_, std::clamp(value, 128, 480)); }

void KoloRemoteAccess::setCorner(int value) {
  const int corner = std::clamp(value, 0, 3);
  if (corner == corner_ && !customPosition_) return;
  corner_ = corner;
  customPosition_ = false;
  emit preferencesChanged();
  emit changed();
}

void KoloRemoteAccess::setPosition(int x, int y) {
  positionX_ = std::clamp(x, 0, 10000);
  positionY_ = std::clamp(y, 0, 10000);
  customPosition_ = true;
  emit preferencesChanged();
  emit changed();
}

void KoloRemoteAccess::resetPosition() {
  customPosition_ = false;
  emit preferencesChanged();
  emit changed();
}

QJsonObject KoloRemoteAccess::remoteAccessPreferencesJson() const {
  return {{QStringLiteral("lanEnabled"), lanEnabled_},   {QStringLiteral("advertise"), advertise_},
          {QStringLiteral("name"), name_},               {QStringLiteral("qrMode"), qrMode_},
          {QStringLiteral("corner"), corner_},           {QStringLiteral("size"), size_},
          {QStringLiteral("positionX"), positionX_},     {QStringLiteral("positionY"), positionY_},
          {QStringLiteral("customPosition"), customPosition_}};
}

void KoloRemoteAccess::applyRemoteAccessPreferences(const QJsonObject& doc) {
  lanEnabled_ = flag(doc, QStringLiteral("lanEnabled"), false);
  advertise_ = flag(doc, QStringLiteral("advertise"), true);
  const QJsonValue name = doc.value(QStringLiteral("name"));
  name_ = name.isString() ? normalizeLocalName(name.toString()) : QString();
  if (name_.isEmpty()) name_ = QStringLiteral("kolo");
  qrMode_ = wholeNumber(doc, QStringLiteral("qrMode"), 0, 0, 2);
  corner_ = wholeNumber(doc, QStringLiteral("corner"), 3, 0, 3);
  size_ = wholeNumber(doc, QStringLiteral("size"), 220, 128, 480);
  positionX_ = wholeNumber(doc, QStringLiteral("positionX"), 24, 0, 10000);
  positionY_ = wholeNumber(doc, QStringLiteral("positionY"), 24, 0, 10000);
  customPosition_ = flag(doc, QStringLiteral("customPosition"), false);
  emit changed();
}

bool KoloRemoteAccess::remoteNetworkModeFromEnvironment() const {
  if (qEnvironmentVariableIsSet("KOLO_REMOTE_LOOPBACK")) return true;
  return !lanEnabled_ && !qEnvironmentVariableIsSet("KOLO_REMOTE_LAN");
}

void KoloRemoteAccess::setServerState(bool running, int port, bool loopbackOnly) {
  serverRunning_ = running;
  serverPort_ = port;
  loopbackOnly_ = loopbackOnly;
  refreshStatus();
}

void KoloRemoteAccess::serverStopped() {
  serverRunning_ = false;
  refreshStatus();
}

void KoloRemoteAccess::refreshStatus() {
  advertiser_->stop();
  url_.clear();
  if (!serverRunning_) {
    status_ = QStringLiteral("Start Remote requests to share a QR code.");
  } else if (loopbackOnly_) {
    status_ = QStringLiteral("Enable local Wi-Fi access to share Remote requests.");
  } else if (advertise_) {
    advertiser_->start();
  } else {
    const QList<LanAddress> addresses = addresses_();
    if (!addresses.isEmpty()) url_ = remoteAccessUrl(addresses.first().address.toString(), serverPort_);
    status_ = url_.isEmpty() ? QStringLiteral("No local network address.")
                             : QStringLiteral("Remote available at %1").arg(url_);
  }
  emit changed();
}

void KoloRemoteAccess::checkAddresses() {
  if (!serverRunning_ || loopbackOnly_ || !advertise_) return;
  if (lanAddressKey(addresses_()) != advertiser_->addressKey()) refreshStatus();
}

void KoloRemoteAccess::setAdvertisedState(const QString& url, const QString& status) {
  url_ = url;
  status_ = status;
}

void KoloRemoteAccess::setExportStatus(const QString& text) {
  exportStatus_ = text;
  emit exportStatusChanged();
}

void KoloRemoteAccess::refreshPrinters() {
  const QStringList names = availablePrinterNames();
  if (names == printers_) return;
  printers_ = names;
  emit printersChanged();
}

bool KoloRemoteAccess::saveQr(const QUrl& file) {
  const QrExportResult result = saveQrFile(file, url_);
  setExportStatus(result.status);
  return result.ok;
}

bool KoloRemoteAccess::printQr(const QString& printerName) {
  const QrExportResult result = printQrPlacard(printerName, url_);
  setExportStatus(result.status);
  return result.ok;
}

}  // namespace kolo::qtquick
