// Builds the common filename-word search cache on a pool of its own.
// Stand-in: the pool, the signals and the wait the operator state's teardown
// relies on; the build comes with the song library.
#pragma once

#include <QObject>
#include <QString>
#include <QThreadPool>

namespace kolo::qtquick {

class KoloCommonCacheController : public QObject {
  Q_OBJECT

 public:
  struct FinishResult {
    bool succeeded = false;
    QString message;
    QString detail;
  };

  explicit KoloCommonCacheController(QObject* parent = nullptr);
  ~KoloCommonCacheController() override;

  bool workerBusy() const { return workerBusy_; }
  // Waits for the running build, then for the pool, without a time limit.
  void waitForIdle();

 signals:
  void unavailable(const QString& status);
  void finished(const KoloCommonCacheController::FinishResult& result, double elapsedMilliseconds);
  void workerBusyChanged();

 protected:
  void setWorkerBusy(bool busy);

 private:
  QThreadPool pool_;
  bool workerBusy_ = false;
};

}  // namespace kolo::qtquick
