#pragma once
// Preloaded contents of the next queued files, least recently stored evicted
// first, bounded in files and bytes.
#include <QByteArray>
#include <QHash>
#include <QStringList>

namespace kolo::queue {

inline constexpr qint64 kPreloadFileLimit = 268435456;   // 256 MiB
inline constexpr qint64 kPreloadCacheBytes = 536870912;  // 512 MiB
inline constexpr int kPreloadCacheFiles = 10;

struct EvictionList {
  QStringList paths;
  bool totalBelowZero = false;
};

// Oldest paths to drop until at most `maxEntries` remain within `maxBytes`.
EvictionList preloadEvictionList(const QStringList& order, const QHash<QString, QByteArray>& cache, qint64 cachedBytes,
                                 int maxEntries, qint64 maxBytes);

class PreloadCache {
 public:
  PreloadCache(int maxEntries = kPreloadCacheFiles, qint64 maxBytes = kPreloadCacheBytes)
      : maxEntries_(maxEntries), maxBytes_(maxBytes) {}

  // Empty, or larger than one file may be: nothing stored.
  void store(const QString& path, const QByteArray& bytes);
  void evict(const QString& path);
  QByteArray bytes(const QString& path) const { return cache_.value(path); }
  bool contains(const QString& path) const { return cache_.contains(path); }
  const QStringList& order() const { return order_; }
  qint64 cachedBytes() const { return cachedBytes_; }

 private:
  int maxEntries_;
  qint64 maxBytes_;
  QHash<QString, QByteArray> cache_;
  QStringList order_;
  qint64 cachedBytes_ = 0;
};

}  // namespace kolo::queue
