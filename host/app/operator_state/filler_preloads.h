// Music tracks held in memory: the preload cache with its reads in flight and
// failures, the shared read budget, and each deck's buffer.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

#include "music/preload_budget.h"
#include "queue/preload_cache.h"

class QBuffer;

namespace kolo::qtquick {

struct FillerDeckBuffer {
  QString path;
  QByteArray bytes;
  QBuffer* device = nullptr;  // child of the operator state
  std::shared_ptr<std::atomic_bool> activationToken;
  QString activationPath;
};

struct FillerPreloadState {
  QSet<QString> wanted;
  QHash<QString, std::shared_ptr<std::atomic_bool>> reads;
  QSet<QString> pending;
  // Monotonic milliseconds, so a clock step back never blocks a retry.
  QHash<QString, qint64> failures;
  kolo::queue::PreloadCache cache{kolo::music::kFillerPreloadEntries, kolo::music::kFillerPreloadBytes};
  kolo::music::MediaPreloadBudget budget;
  FillerDeckBuffer deckA;
  FillerDeckBuffer deckB;
  bool refreshPending = false;
  std::function<qint64()> now;
};

}  // namespace kolo::qtquick
