#include "creation_log/creation_log.h"

#include <QMutex>
#include <QMutexLocker>

namespace kolo::qtquick {
namespace {

struct Log {
  QMutex mutex;
  QStringList names;
};

Log& log() {
  static Log instance;
  return instance;
}

}  // namespace

void recordCreation(const QString& name) {
  QMutexLocker lock(&log().mutex);
  log().names.append(name);
}

QStringList creationLog() {
  QMutexLocker lock(&log().mutex);
  return log().names;
}

void clearCreationLog() {
  QMutexLocker lock(&log().mutex);
  log().names.clear();
}

}  // namespace kolo::qtquick
