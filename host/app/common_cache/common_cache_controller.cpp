#include "common_cache/common_cache_controller.h"

#include "creation_log/creation_log.h"

namespace kolo::qtquick {

KoloCommonCacheController::KoloCommonCacheController(QObject* parent) : QObject(parent) {
  recordCreation(QStringLiteral("KoloCommonCacheController"));
  pool_.setMaxThreadCount(1);
}

KoloCommonCacheController::~KoloCommonCacheController() { waitForIdle(); }

void KoloCommonCacheController::waitForIdle() { pool_.waitForDone(); }

void KoloCommonCacheController::setWorkerBusy(bool busy) {
  if (busy == workerBusy_) return;
  workerBusy_ = busy;
  emit workerBusyChanged();
}

}  // namespace kolo::qtquick
