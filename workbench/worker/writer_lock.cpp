#include "worker/writer_lock.h"

namespace sonmill {

WriterLock::WriterLock(const QString& guardedPath) : lock_(guardedPath + kWriterLockSuffix) {
  lock_.setStaleLockTime(0);
}

}  // namespace sonmill
