#include "queue/preload_cache.h"

namespace kolo::queue {

EvictionList preloadEvictionList(const QStringList& order, const QHash<QString, QByteArray>& cache, qint64 cachedBytes,
                                 int maxEntries, qint64 maxBytes) {
  EvictionList list;
  qint64 total = cachedBytes;
  qsizetype remaining = order.size();
  for (qsizetype oldest = 0; remaining > 0 && !(remaining <= maxEntries && total <= maxBytes); ++oldest, --remaining) {
    list.paths.append(order[oldest]);
    total -= cache.value(order[oldest]).size();
  }
  list.totalBelowZero = total < 0;
  return list;
}

void PreloadCache::store(const QString& path, const QByteArray& bytes) {
  if (path.isEmpty() || bytes.isEmpty() || bytes.size() > kPreloadFileLimit) return;
  cachedBytes_ += bytes.size() - cache_.value(path).size();
  cache_.insert(path, bytes);
  order_.removeAll(path);
  order_.append(path);
  const EvictionList evicted = preloadEvictionList(order_, cache_, cachedBytes_, maxEntries_, maxBytes_);
  for (const QString& old : evicted.paths) evict(old);
  if (evicted.totalBelowZero) cachedBytes_ = 0;
}

void PreloadCache::evict(const QString& path) {
  if (path.isEmpty()) return;
  if (const auto it = cache_.constFind(path); it != cache_.cend()) {
    cachedBytes_ -= it.value().size();
    cache_.erase(it);
  }
  order_.removeAll(path);
}

}  // namespace kolo::queue
