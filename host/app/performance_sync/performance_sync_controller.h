#pragma once
// Uploads the performance snapshot (the operator state's performance sync
// record) to the performance service over HTTPS with a bearer token: first
// 30 s after start, then on every tick of a repeating timer, one request at
// most in flight. Off without a token; no failure reaches the operator.
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class QNetworkReply;

class KoloPerformanceSyncController : public QObject {
  Q_OBJECT

 public:
  using SnapshotProvider = std::function<void(QJsonObject&)>;

  static constexpr int kFirstAttemptDelayMs = 30000;
  static constexpr qsizetype kBodyLimit = 262144;

  explicit KoloPerformanceSyncController(QObject* parent = nullptr);
  ~KoloPerformanceSyncController() override;

  void start(SnapshotProvider provider);
  void stop();
  void syncNow();

  static int intervalMilliseconds();
  // What happened last; only for diagnosis, nothing shows it.
  QString status() const { return status_; }

 private:
  void handleReply();

  QNetworkAccessManager network_;
  QNetworkReply* pending_ = nullptr;
  QTimer timer_;
  SnapshotProvider snapshotProvider_;
  QString status_ = QStringLiteral("Performance sync is off");
};
