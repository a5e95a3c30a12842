// The lock file beside a file that a job changes where it lies, so that two
// writers, in this process or another instance, never change it at once.
#pragma once

#include <QLockFile>
#include <QString>

namespace sonmill {

inline const QString kWriterLockSuffix = QStringLiteral(".sonmill.lock");

// Held from a successful `tryTake` until destruction, which removes the file.
class WriterLock {
 public:
  // Stale age 0: only a lock whose owner process is gone is stale, however
  // old it is; a live writer may hash audio for minutes.
  explicit WriterLock(const QString& guardedPath);
  WriterLock(const WriterLock&) = delete;
  WriterLock& operator=(const WriterLock&) = delete;

  // One attempt, no waiting.
  bool tryTake();
  bool held() const { return lock_.isLocked(); }

 private:
  QString path_;
  QLockFile lock_;
};

}  // namespace sonmill
