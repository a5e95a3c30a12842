// Owner of the event's lock file and of the one thread that writes the event
// recovery snapshot. A second process on the same data root cannot take the
// lock and so never saves over the running show.
#pragma once

#include "recovery/recovery_snapshot.h"

#include <QJsonObject>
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
  using EventInput = kolo::qtquick::EventInput;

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
  // Builds the document to write; runs on the writer thread.
  using RequestBody = std::function<QJsonObject()>;

  KoloRecoveryWriter(const QString& recoveryPath, const QString& backupPath, Completion completion);
  KoloRecoveryWriter(const KoloRecoveryWriter&) = delete;
  KoloRecoveryWriter& operator=(const KoloRecoveryWriter&) = delete;
  // Writes the pending request, if any, before the thread ends.
  ~KoloRecoveryWriter();

  bool locked() const { return locked_; }
  QString lockMessage() const { return lockMessage_; }

  // The ticket of the queued write, 0 when refused. A request still waiting
  // is replaced and never gets a result.
  uint64_t submitEvent(EventInput input, bool automatic);
  uint64_t submit(RequestBody body, bool automatic);
  // Waits until nothing is pending or in flight, then returns the last result.
  Result status();

 private:
  struct Request {
    RequestBody body;
    uint64_t ticket = 0;
    bool automatic = false;
  };

  bool takeOverUnreadableLock();
  void removeLeftoverTemporaryFiles() const;
  void workerLoop();
  Result runWriteRequest(const Request& request) const;

  QString recoveryPath_;
  QString backupPath_;
  QLockFile lockFile_;
  Completion completion_;
  bool locked_ = false;
  QString lockMessage_;
  std::mutex mutex_;
  std::condition_variable work_;
  std::condition_variable idle_;
  Request pendingRequest_;
  bool pending_ = false;
  bool inFlight_ = false;
  bool stop_ = false;
  uint64_t lastTicket_ = 0;
  Result lastResult_;
  std::thread worker_;
};

}  // namespace kolo::qtquick
