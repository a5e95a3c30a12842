// The controller's download: streamed into a save file with a running
// SHA-256, committed under its final name only after size and digest match.
#include "updates/update_controller.h"

#include "updates/update_test_install.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QStandardPaths>

#include <openssl/evp.h>

#include <fcntl.h>

namespace kolo::qtquick {
namespace {

constexpr qint64 kDownloadChunkBytes = 1024 * 1024;

}  // namespace

void KoloUpdateController::downloadUpdate() {
  if (busy() || !updateAvailable() || artifactUrl_.isEmpty() || !(expiry_ > QDateTime::currentDateTimeUtc())) return;
  const QString testRoot = qEnvironmentVariable("KOLO_UPDATE_TEST_ROOT").trimmed();
  QString base = packageType_ == QLatin1String("kolo-test-numbers") && !testRoot.isEmpty()
                     ? QDir(testRoot).filePath(QStringLiteral("downloads"))
                     : QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
  if (base.isEmpty()) base = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
  const QString folder = QDir(base).filePath(QStringLiteral("Kolo Updates"));
  if (!QDir().mkpath(folder)) {
    setStatus(QStringLiteral("Could not create the update download folder"));
    return;
  }
  const QString target =
      QDir(folder).filePath(fileName_.isEmpty() ? QStringLiteral("kolo-update.bin") : fileName_);
  downloadFile_ = std::make_unique<QSaveFile>(target);
  if (!downloadFile_->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    downloadFile_.reset();
    setStatus(QStringLiteral("Could not open the update download"));
    return;
  }
  downloadHash_.reset(EVP_MD_CTX_new());
  if (!downloadHash_ || EVP_DigestInit_ex(downloadHash_.get(), EVP_sha256(), nullptr) != 1) {
    dropDownload();
    setStatus(QStringLiteral("Could not open the update download"));
    return;
  }

  QNetworkReply* reply = network_->get(updateRequest(artifactUrl_));
  pendingReply_ = reply;
  // A bounded buffer keeps each chunk small enough to hash and write between
  // other events.
  reply->setReadBufferSize(kDownloadChunkBytes);
  receivedBytes_ = 0;
  downloadProgress_ = 0;
  connect(reply, &QNetworkReply::readyRead, this, [this, reply] { takeDownloadBytes(reply, false); });
  connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
    downloadProgress_ = total > 0 ? static_cast<double>(received) / static_cast<double>(total) : 0.0;
    emit changed();
  });
  connect(reply, &QNetworkReply::finished, this, [this, reply, target] { handleDownloadFinished(reply, target); });
  setStatus(QStringLiteral("Downloading Kolo %1").arg(availableVersion_));
}

void KoloUpdateController::takeDownloadBytes(QNetworkReply* reply, bool finishing) {
  if (!downloadFile_ || !downloadHash_) return;
  const QByteArray chunk = reply->readAll();
  if (chunk.isEmpty()) return;
  receivedBytes_ += chunk.size();
  if (receivedBytes_ <= expectedSize_ && downloadFile_->write(chunk) == chunk.size()) {
    EVP_DigestUpdate(downloadHash_.get(), chunk.constData(), static_cast<size_t>(chunk.size()));
    // Start writing back now, so the commit's sync does not hold the window at the end.
    ::sync_file_range(downloadFile_->handle(), receivedBytes_ - chunk.size(), chunk.size(), SYNC_FILE_RANGE_WRITE);
    return;
  }
  // Too many bytes, or the disk refused them.
  if (finishing) downloadFile_->cancelWriting();
  else reply->abort();
}

void KoloUpdateController::dropDownload() {
  if (downloadFile_) downloadFile_->cancelWriting();
  downloadFile_.reset();
  downloadHash_.reset();
}

void KoloUpdateController::handleDownloadFinished(QNetworkReply* reply, const QString& target) {
  if (pendingReply_ == reply) pendingReply_ = nullptr;
  takeDownloadBytes(reply, true);
  if (reply->error() != QNetworkReply::NoError) {
    dropDownload();
    reportNetworkFailure(reply, QStringLiteral("Update download"));
    return;
  }
  reply->deleteLater();
  if (!downloadFile_ || !downloadFile_->flush()) {
    dropDownload();
    setStatus(QStringLiteral("Could not finish the update download"));
    return;
  }
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int digestLength = 0;
  const bool hashed = EVP_DigestFinal_ex(downloadHash_.get(), digest, &digestLength) == 1;
  const QString actual = QString::fromLatin1(
      QByteArray(reinterpret_cast<const char*>(digest), static_cast<qsizetype>(digestLength)).toHex());
  if (!hashed || receivedBytes_ != expectedSize_ || actual != expectedSha256_) {
    dropDownload();
    setStatus(QStringLiteral("Update download failed verification"));
    return;
  }
  const bool committed = downloadFile_->commit();
  downloadFile_.reset();
  downloadHash_.reset();
  if (!committed) {
    setStatus(QStringLiteral("Could not save the verified update"));
    return;
  }
  downloadedPath_ = target;
  downloadProgress_ = 1.0;

  if (packageType_ != QLatin1String("kolo-test-numbers")) {
    status_ = QStringLiteral("Verified update downloaded. Installation is not automatic yet.");
  } else if (manualUpdateTest()) {
    status_ = QStringLiteral("Mock update ready. Installation and restart are disabled.");
  } else {
    QString installed;
    QString error;
    if (installTestUpdatePayload(target, qEnvironmentVariable("KOLO_UPDATE_TEST_ROOT").trimmed(), availableVersion_,
                                 expectedSha256_, &installed, &error)) {
      downloadedPath_ = installed;
      status_ = QStringLiteral("Update system test passed. Numeric canary installed.");
    } else {
      status_ = QStringLiteral("Verified test update was not installed: %1").arg(error);
    }
  }
  emit changed();
}

}  // namespace kolo::qtquick
