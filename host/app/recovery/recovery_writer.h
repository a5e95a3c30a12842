// Owner of the event's lock file and of the thread that writes the event
// recovery snapshot. A second process on the same data root cannot take the
// lock and so never saves over the running show. Stand-in: the lock, the
// thread's start and join and the status; snapshot writes come with recovery.
#pragma once

#include <QLockFile>
#include <QString>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace kolo::qtquick {

class KoloRecoveryWriter {
 public:
  struct Result {
    uint64_t ticket = 0;
    bool ok = false;
    bool automatic = false;
    bool protectedSession = false;
    int32_t singerCount = 0;
    int32_t queueCount = 0;
    double durationMs = 0;
    QString message;
  };
  using Completion = std::function<void(const Result&)>;

  KoloRecoveryWriter(const QString& recoveryPath, const QString& backupPath, Completion completion);
  KoloRecoveryWriter(const KoloRecoveryWriter&) = delete;
  KoloRecoveryWriter& operator=(const KoloRecoveryWriter&) = delete;
  ~KoloRecoveryWriter();

  bool locked() const { return locked_; }
  QString lockMessage() const { return lockMessage_; }
  // Waits until nothing is pending or in flight, then returns the last result.
  Result status();

 private:
  void workerLoop();

  QString recoveryPath_;
  QString backupPath_;
  QLockFile lockFile_;
  Completion completion_;
  bool locked_ = false;
  QString lockMessage_;
  std::mutex mutex_;
  std::condition_variable work_;
  std::condition_variable idle_;
  bool pending_ = false;
  bool inFlight_ = false;
  bool stop_ = false;
  Result lastResult_;
  std::thread worker_;
};

}  // namespace kolo::qtquick
