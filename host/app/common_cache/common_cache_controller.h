// Builds the core's common filename-word cache without holding the core for
// the whole build: a snapshot filled in batches between event-loop turns, the
// build on a pool of its own, and an install only when the library did not
// change meanwhile.
#pragma once

#include <QFutureWatcher>
#include <QJsonValue>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QVariantMap>

#include <memory>

struct kolo_core;

namespace kolo::qtquick {

struct CommonCacheFinishResult {
  bool current = false;
  bool installed = false;
  bool rebuildNeeded = false;
  QString statusText;
  QString songCountText;
};

struct CommonSearchCacheStats {
  bool hasCore = false;
  int songCount = 0;
  bool ready = false;
  int words = 0;
  int wordLimit = 0;
  quint64 references = 0;
  quint64 hits = 0;
  quint64 misses = 0;
};

struct CommonCacheBuildJob;

// Songs copied into the snapshot per event-loop turn.
int commonCacheCopyBatch(int songCount);
CommonSearchCacheStats readCommonSearchCacheStats(kolo_core* core, int songCount);
QString commonSearchCacheStatusText(const CommonSearchCacheStats& stats);
int clampCommonCacheWordLimit(int value, int low, int high);
// Strings as they are, bools and numbers as text, anything else as an object's JSON.
QString jsonValueText(const QJsonValue& value);

class KoloCommonCacheController : public QObject {
  Q_OBJECT

 public:
  using FinishResult = CommonCacheFinishResult;

  explicit KoloCommonCacheController(QObject* parent = nullptr);
  ~KoloCommonCacheController() override;

  void request(kolo_core* core, qint64 generation, int wordLimit, int songCount, bool shuttingDown, bool restoring,
               bool indexing);
  bool isWorkerBusy() const { return workerBusy_; }
  bool workerBusy() const { return workerBusy_; }
  bool building() const { return building_; }
  qint64 serial() const { return serial_; }
  // Waits for the watched task, then for the pool, without a time limit.
  void waitForIdle();

 signals:
  void unavailable(const QString& status);
  void finished(const kolo::qtquick::CommonCacheFinishResult& result, double elapsedMilliseconds);
  void workerBusyChanged();

 private:
  struct Request {
    kolo_core* core = nullptr;
    qint64 generation = 0;
    int wordLimit = 0;
    int songCount = 0;
    bool restoring = false;
    bool indexing = false;
  };

  void runTask(int phase, std::function<QVariantMap()> task);
  void taskFinished();
  void continueSnapshot();
  void finishBuild(bool built);
  bool jobIsCurrent() const;

  Request latest_;
  bool building_ = false;
  bool rebuildPending_ = false;
  bool workerBusy_ = false;
  int phase_ = 0;
  qint64 serial_ = 0;
  std::shared_ptr<CommonCacheBuildJob> job_;
  QThreadPool pool_;
  QFutureWatcher<QVariantMap>* watcher_;
};

}  // namespace kolo::qtquick

Q_DECLARE_METATYPE(kolo::qtquick::CommonCacheFinishResult)
