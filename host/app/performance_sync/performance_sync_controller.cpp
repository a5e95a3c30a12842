#include "performance_sync/performance_sync_controller.h"

#include "performance_sync/performance_sync_settings.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

KoloPerformanceSyncController::KoloPerformanceSyncController(QObject* parent) : QObject(parent) {
  timer_.setInterval(intervalMilliseconds());
  connect(&timer_, &QTimer::timeout, this, &KoloPerformanceSyncController::syncNow);
}

KoloPerformanceSyncController::~KoloPerformanceSyncController() { stop(); }

int KoloPerformanceSyncController::intervalMilliseconds() {
  return performanceSyncInterval(qEnvironmentVariable("KOLO_PERFORMANCE_SYNC_INTERVAL_MS"));
}

void KoloPerformanceSyncController::start(SnapshotProvider provider) {
  snapshotProvider_ = std::move(provider);
  if (performanceSyncToken().isEmpty()) {
    status_ = QStringLiteral("Performance sync token is not configured");
    return;
  }
  timer_.setInterval(intervalMilliseconds());
  timer_.start();
  status_ = QStringLiteral("Performance sync is scheduled every 15 minutes");
  // Dropped with the controller, not by stop().
  QTimer::singleShot(kFirstAttemptDelayMs, this, &KoloPerformanceSyncController::syncNow);
}

void KoloPerformanceSyncController::stop() {
  timer_.stop();
  QNetworkReply* reply = pending_;
  pending_ = nullptr;
  if (!reply) return;
  reply->disconnect(this);
  reply->abort();
  delete reply;
}

void KoloPerformanceSyncController::syncNow() {
  if (pending_ || !snapshotProvider_) return;
  const QString token = performanceSyncToken();
  if (token.isEmpty()) {
    status_ = QStringLiteral("Performance sync token is not configured");
    return;
  }
  const QUrl endpoint(performanceSyncEndpoint());
  if (!endpoint.isValid() || endpoint.scheme() != QLatin1String("https")) {
    status_ = QStringLiteral("Performance sync endpoint must be HTTPS");
    return;
  }
  QJsonObject record;
  snapshotProvider_(record);
  if (record.value(QLatin1String("historyCount")).toInteger() <= 0) {
    status_ = QStringLiteral("Performance sync skipped: no history yet");
    return;
  }
  const QByteArray body = QJsonDocument(record).toJson(QJsonDocument::Compact);
  if (body.size() > kBodyLimit) {
    status_ = QStringLiteral("Performance sync skipped: payload is too large");
    return;
  }

  QNetworkRequest request(endpoint);
  request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
  request.setHeader(QNetworkRequest::UserAgentHeader,
                    QStringLiteral("Kolo/%1").arg(QCoreApplication::applicationVersion()));
  request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
  // Qt's default follows redirects to other https origins, which would hand them the token.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
  pending_ = network_.post(request, body);
  connect(pending_, &QNetworkReply::finished, this, &KoloPerformanceSyncController::handleReply);
  status_ = QStringLiteral("Syncing performance data");
}

void KoloPerformanceSyncController::handleReply() {
  QNetworkReply* reply = pending_;
  pending_ = nullptr;
  if (!reply) return;
  const int code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (reply->error() != QNetworkReply::NoError || code < 200 || code > 299) {
    status_ = code < 1 ? QStringLiteral("Performance sync failed: %1").arg(reply->errorString())
                       : QStringLiteral("Performance sync failed with HTTP %1").arg(code);
  } else {
    status_ = QStringLiteral("Performance data synced");
  }
  reply->deleteLater();
}
