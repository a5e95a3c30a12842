#pragma once
// Kolo's update front, published to the window as "updates": the channel and
// on/off choice, the signed manifest check, the verified download and the one
// status line. Nothing is ever installed in-app; approval reports why.
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;
class QSaveFile;
struct evp_md_ctx_st;

namespace kolo::qtquick {

class KoloUpdateController : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool manualUpdateTest READ manualUpdateTest CONSTANT)
  Q_PROPERTY(bool installing READ installing NOTIFY changed)
  Q_PROPERTY(bool installReady READ installReady NOTIFY changed)
  Q_PROPERTY(QString installationBlockReason READ installationBlockReason NOTIFY changed)
  Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY changed)
  Q_PROPERTY(QString channel READ channel WRITE setChannel NOTIFY changed)
  Q_PROPERTY(bool accessConfigured READ accessConfigured NOTIFY changed)
  Q_PROPERTY(bool busy READ busy NOTIFY changed)
  Q_PROPERTY(QString status READ status NOTIFY changed)
  Q_PROPERTY(QString availableVersion READ availableVersion NOTIFY changed)
  Q_PROPERTY(bool updateAvailable READ updateAvailable NOTIFY changed)
  Q_PROPERTY(double downloadProgress READ downloadProgress NOTIFY changed)
  Q_PROPERTY(QString downloadedPath READ downloadedPath NOTIFY changed)

 public:
  KoloUpdateController();
  ~KoloUpdateController() override;

  bool manualUpdateTest() const;
  bool installing() const { return installing_; }
  bool installReady() const;
  QString installationBlockReason() const;
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  QString channel() const { return channel_; }
  void setChannel(const QString& channel);
  bool accessConfigured() const { return !accessToken().isEmpty(); }
  bool busy() const { return pendingReply_ != nullptr || installing_; }
  QString status() const { return status_; }
  QString availableVersion() const { return availableVersion_; }
  bool updateAvailable() const;
  double downloadProgress() const { return downloadProgress_; }
  QString downloadedPath() const { return downloadedPath_; }

  // A handed-over update of this version awaits its healthy-start confirmation.
  bool startupConfirmationPending() const { return awaitingConfirmation_; }
  // Why the transaction record blocks updating; empty when nothing blocks.
  QString confirmationError() const { return transactionProblem_; }
  void confirmHealthyStartup();

  QUrl manifestUrl() const;
  // Resolved anew at every use; never kept or written.
  QString accessToken() const;
  void applyAccessHeader(QNetworkRequest& request) const;

  // A stalled transfer is abandoned after this long (30 s).
  void setTransferTimeout(int milliseconds) { transferTimeoutMs_ = milliseconds; }

  Q_INVOKABLE void approveInstallAndRestart(const QString& version);
  Q_INVOKABLE void cancelInstallation();
  Q_INVOKABLE void setSessionAccessToken(const QString& token);
  Q_INVOKABLE void clearSessionAccessToken();
  Q_INVOKABLE void openReview();
  Q_INVOKABLE void checkForUpdates();
  Q_INVOKABLE void downloadUpdate();

 signals:
  void changed();
  void reviewRequested();

 private:
  QNetworkRequest updateRequest(const QUrl& url) const;
  void setStatus(const QString& status);
  void saveSettings();
  void clearOffer();
  void reportNetworkFailure(QNetworkReply* reply, const QString& operation);
  void handleManifestReply(QNetworkReply* reply, const QString& channel, const QUrl& url);
  void takeDownloadBytes(QNetworkReply* reply, bool finishing);
  void dropDownload();
  void handleDownloadFinished(QNetworkReply* reply, const QString& target);

  struct HashFree {
    void operator()(evp_md_ctx_st* context) const;
  };

  QDateTime expiry_;
  QString dataRoot_;
  bool awaitingConfirmation_ = false;
  QString transactionProblem_;
  bool installing_ = false;
  QString archiveSignature_;
  std::unique_ptr<QNetworkAccessManager> network_;
  QNetworkReply* pendingReply_ = nullptr;  // released with deleteLater
  std::unique_ptr<QSaveFile> downloadFile_;
  std::unique_ptr<evp_md_ctx_st, HashFree> downloadHash_;
  bool enabled_ = false;
  QString channel_ = QStringLiteral("stable");
  QString sessionAccessToken_;
  QString status_;
  QString availableVersion_;
  QUrl artifactUrl_;
  QString expectedSha256_;
  QString fileName_;
  QString packageType_;
  qint64 expectedSize_ = 0;
  qint64 receivedBytes_ = 0;
  double downloadProgress_ = 0;
  QString downloadedPath_;
  int transferTimeoutMs_ = 30000;
};

}  // namespace kolo::qtquick
