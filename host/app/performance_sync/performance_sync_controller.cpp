#include "performance_sync/performance_sync_controller.h"

void KoloPerformanceSyncController::start(SnapshotProvider provider) {
  provider_ = std::move(provider);
  running_ = true;
}

void KoloPerformanceSyncController::stop() { running_ = false; }
