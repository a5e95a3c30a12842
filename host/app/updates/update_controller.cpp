#include "updates/update_controller.h"

#include "media/regular_file.h"
#include "settings/update_settings.h"
#include "updates/update_manifest_check.h"
#include "updates/update_transaction.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QSettings>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QStandardPaths>
#include <QVersionNumber>

#include <openssl/evp.h>

namespace kolo::qtquick {
namespace {

const QString kApplicationVersion = QStringLiteral("1.3.6");
constexpr qint64 kManifestMaxBytes = 524288;
constexpr qint64 kTokenFileMaxBytes = 4096;

QString trimmedEnvironment(const char* name) { return qEnvironmentVariable(name).trimmed(); }

QString enabledStatus(bool enabled) {
  return enabled ? QStringLiteral("Ready to check for updates") : QStringLiteral("Update checks are off");
}

// A token goes into a header: one without inner spaces or control characters.
bool usableToken(const QString& token) {
  for (const QChar c : token)
    if (c.isSpace() || c.category() == QChar::Other_Control) return false;
  return true;
}

QString tokenFromFile(const QString& path) {
  const auto file = kolo::core::RegularFile::open(QFile::encodeName(path).toStdString());
  if (!file || file->size() > static_cast<uint64_t>(kTokenFileMaxBytes)) return {};
  const auto bytes = file->readAll(kTokenFileMaxBytes);
  return bytes ? QString::fromUtf8(bytes->data(), static_cast<qsizetype>(bytes->size())).trimmed() : QString();
}

}  // namespace

void KoloUpdateController::HashFree::operator()(evp_md_ctx_st* context) const { EVP_MD_CTX_free(context); }

KoloUpdateController::KoloUpdateController() : network_(std::make_unique<QNetworkAccessManager>()) {
  const UpdateSettings settings = readUpdateSettings(QSettings());
  if (manualUpdateTest()) {
    channel_ = QStringLiteral("private");
  } else {
    enabled_ = settings.enabled;
    channel_ = settings.channel;
  }
  status_ = enabledStatus(enabled_);

  dataRoot_ = qEnvironmentVariable("KOLO_UI_SMOKE_DATA_ROOT");
  if (dataRoot_.isEmpty()) dataRoot_ = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
  const kolo::json::Value record = readUpdateTransaction(dataRoot_, &transactionProblem_);
  if (updateTransactionText(record, "state") == QLatin1String("handoff-pending")) {
    const QString target = updateTransactionText(record, "targetVersion");
    awaitingConfirmation_ = true;
    status_ = QStringLiteral("Update to %1 awaits healthy startup confirmation").arg(target);
    if (target != kApplicationVersion) {
      transactionProblem_ = QStringLiteral("The earlier update to %1 did not complete. Preserve the saved session and "
                                           "repair the application before updating again.")
                                .arg(target);
      awaitingConfirmation_ = false;
    }
  }
  if (!transactionProblem_.isEmpty()) status_ = transactionProblem_;
}

KoloUpdateController::~KoloUpdateController() {
  // The reply dies with its manager; its finish must not reach a half-destroyed controller.
  if (pendingReply_) pendingReply_->disconnect(this);
  network_.reset();
}

bool KoloUpdateController::manualUpdateTest() const {
  return qgetenv("KOLO_UPDATE_TEST_READY_ONLY") == "1" && !qEnvironmentVariable("KOLO_UPDATE_TEST_ROOT").isEmpty();
}

bool KoloUpdateController::installReady() const {
  // Installation needs a reason-free state, and some reason always stands.
  return installationBlockReason().isEmpty();
}

QString KoloUpdateController::installationBlockReason() const {
  if (manualUpdateTest())
    return QStringLiteral("This mock update is for readiness review only. Installation and restart are disabled.");
  if (!transactionProblem_.isEmpty()) return transactionProblem_;
  if (awaitingConfirmation_) return QStringLiteral("Wait for healthy startup confirmation before updating again");
  if (!downloadedPath_.isEmpty() && packageType_ == QLatin1String("sparkle-archive") &&
      !downloadedPath_.endsWith(QLatin1String(".dmg"), Qt::CaseInsensitive))
    return QStringLiteral("Native installation requires a signed DMG release; this downloaded archive cannot be "
                          "installed in-app");
  return QStringLiteral("Native installation is not available in this build");
}

bool KoloUpdateController::updateAvailable() const {
  return !availableVersion_.isEmpty() &&
         QVersionNumber::fromString(availableVersion_) > QVersionNumber::fromString(kApplicationVersion);
}

void KoloUpdateController::setStatus(const QString& status) {
  status_ = status;
  emit changed();
}

void KoloUpdateController::saveSettings() {
  QSettings store;
  writeUpdateSettings(store, UpdateSettings{enabled_, channel_});
}

void KoloUpdateController::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  status_ = enabledStatus(enabled);
  saveSettings();
  emit changed();
}

void KoloUpdateController::setChannel(const QString& channel) {
  const QString chosen = channel.trimmed().toLower() == QLatin1String("private") ? QStringLiteral("private")
                                                                                  : QStringLiteral("stable");
  if (chosen == channel_ || installing_) return;
  channel_ = chosen;
  // Its finish runs now and is superseded by the status below.
  if (pendingReply_) pendingReply_->abort();
  clearOffer();
  expectedSha256_.clear();
  fileName_.clear();
  packageType_.clear();
  status_ = QStringLiteral("Ready to check the %1 channel").arg(channel_);
  saveSettings();
  emit changed();
}

void KoloUpdateController::clearOffer() {
  availableVersion_.clear();
  artifactUrl_.clear();
  downloadedPath_.clear();
}

void KoloUpdateController::setSessionAccessToken(const QString& token) {
  sessionAccessToken_ = token.trimmed();
  setStatus(sessionAccessToken_.isEmpty() ? QStringLiteral("Private access token cleared")
                                          : QStringLiteral("Private access token loaded for this session"));
}

void KoloUpdateController::clearSessionAccessToken() {
  sessionAccessToken_.clear();
  setStatus(QStringLiteral("Private access token cleared"));
}

void KoloUpdateController::openReview() { emit reviewRequested(); }

void KoloUpdateController::approveInstallAndRestart(const QString& version) {
  Q_UNUSED(version);  // approval names the offer; a block reason always answers it
  setStatus(installationBlockReason());
}

void KoloUpdateController::cancelInstallation() {
  installing_ = false;
  emit changed();
}

void KoloUpdateController::confirmHealthyStartup() {
  if (!awaitingConfirmation_ || !transactionProblem_.isEmpty()) return;
  QString message;
  if (confirmUpdateStartup(dataRoot_, kApplicationVersion, &message)) {
    awaitingConfirmation_ = false;
    transactionProblem_.clear();
    status_ = QStringLiteral("Updated Kolo %1 started successfully; session recovery is available").arg(kApplicationVersion);
  } else {
    transactionProblem_ = message;
    status_ = message;
  }
  emit changed();
}

QUrl KoloUpdateController::manifestUrl() const {
  const QString override = trimmedEnvironment("KOLO_UPDATE_MANIFEST_URL");
  if (!override.isEmpty()) return QUrl(override);
  return QUrl(QStringLiteral(KOLO_UPDATE_FEED_URL)).resolved(QUrl(QStringLiteral("updates/%1/kolo-update.json").arg(channel_)));
}

QString KoloUpdateController::accessToken() const {
  QString token = sessionAccessToken_;
  if (token.isEmpty()) token = trimmedEnvironment("KOLO_UPDATE_ACCESS_TOKEN");
  if (token.isEmpty()) {
    const QString file = trimmedEnvironment("KOLO_UPDATE_ACCESS_TOKEN_FILE");
    if (!file.isEmpty()) token = tokenFromFile(file);
  }
  return usableToken(token) ? token : QString();
}

void KoloUpdateController::applyAccessHeader(QNetworkRequest& request) const {
  if (channel_ != QLatin1String("private")) return;
  const QString token = accessToken();
  if (!token.isEmpty()) request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
}

QNetworkRequest KoloUpdateController::updateRequest(const QUrl& url) const {
  QNetworkRequest request(url);
  request.setTransferTimeout(transferTimeoutMs_);
  request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Kolo/%1").arg(kApplicationVersion));
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
  const QString caFile = trimmedEnvironment("KOLO_UPDATE_CA_FILE");
  if (!caFile.isEmpty()) {
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.addCaCertificates(QSslCertificate::fromPath(caFile, QSsl::Pem));
    request.setSslConfiguration(tls);
  }
  applyAccessHeader(request);
  return request;
}

void KoloUpdateController::reportNetworkFailure(QNetworkReply* reply, const QString& operation) {
  const QString reason = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 401
                             ? QStringLiteral("private access was denied")
                             : reply->errorString();
  reply->deleteLater();
  setStatus(QStringLiteral("%1 failed: %2").arg(operation, reason));
}

void KoloUpdateController::checkForUpdates() {
  if (busy()) return;
  if (channel_ == QLatin1String("private") && accessToken().isEmpty()) {
    setStatus(QStringLiteral("Private channel access token required"));
    return;
  }
  const QUrl url = manifestUrl();
  if (url.scheme() != QLatin1String("https") || url.host().isEmpty() || !url.userInfo().isEmpty()) {
    setStatus(QStringLiteral("Update feed must use HTTPS without embedded credentials"));
    return;
  }
  clearOffer();
  QNetworkReply* reply = network_->get(updateRequest(url));
  pendingReply_ = reply;
  reply->setReadBufferSize(kManifestMaxBytes + 1);
  const QString channel = channel_;
  connect(reply, &QNetworkReply::readyRead, this, [reply] {
    if (reply->bytesAvailable() > kManifestMaxBytes) reply->abort();
  });
  connect(reply, &QNetworkReply::finished, this,
          [this, reply, channel, url] { handleManifestReply(reply, channel, url); });
  setStatus(QStringLiteral("Checking the %1 channel").arg(channel_));
}

void KoloUpdateController::handleManifestReply(QNetworkReply* reply, const QString& channel, const QUrl& url) {
  if (pendingReply_ == reply) pendingReply_ = nullptr;
  if (channel != channel_ || manifestUrl() != url) {
    reply->deleteLater();
    setStatus(QStringLiteral("Update channel changed; check again"));
    return;
  }
  if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 404) {
    reply->deleteLater();
    setStatus(QStringLiteral("The %1 update feed is not available yet. Try again later.").arg(channel));
    return;
  }
  if (reply->error() != QNetworkReply::NoError) {
    reportNetworkFailure(reply, QStringLiteral("Update check"));
    return;
  }
  const QByteArray body = reply->readAll();
  reply->deleteLater();
  const auto verdict = checkUpdateManifest(body, readUpdateTrustedKeys(), channel, manifestUrl(), kApplicationVersion,
                                           QDateTime::currentDateTimeUtc());
  if (verdict.expiryKept) expiry_ = parseUpdateExpiry(QString::fromStdString(verdict.offer.expiresAt));
  if (verdict.offerStored) {
    const auto& offer = verdict.offer;
    expectedSize_ = offer.expectedSize;
    availableVersion_ = QString::fromStdString(offer.version);
    artifactUrl_ = offer.url.empty() ? QUrl() : QUrl(QString::fromStdString(offer.url));
    expectedSha256_ = QString::fromStdString(offer.sha256);
    fileName_ = QString::fromStdString(offer.fileName);
    packageType_ = QString::fromStdString(offer.packageType);
    archiveSignature_ = QString::fromStdString(offer.archiveSignature);
  }
  setStatus(QString::fromStdString(verdict.status));
}

}  // namespace kolo::qtquick
