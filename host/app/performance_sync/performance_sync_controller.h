#pragma once
// Periodic upload of performance snapshots. No upload token can be configured
// yet, so start only keeps the snapshot source and nothing is scheduled.
#include <QJsonObject>
#include <QObject>

#include <functional>

class KoloPerformanceSyncController : public QObject {
  Q_OBJECT

 public:
  using SnapshotProvider = std::function<void(QJsonObject&)>;

  KoloPerformanceSyncController() = default;

  void start(SnapshotProvider provider);
  void stop();
  bool running() const { return running_; }

 private:
  SnapshotProvider provider_;
  bool running_ = false;
};
