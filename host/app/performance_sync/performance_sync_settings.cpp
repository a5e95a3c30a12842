#include "performance_sync/performance_sync_settings.h"

#include "media/regular_file.h"

#include <QFile>

#include <algorithm>
#include <limits>

namespace {

constexpr int kMinimumIntervalMs = 60000;
constexpr int kDefaultIntervalMs = 900000;
constexpr uint64_t kTokenFileLimit = 65536;

}  // namespace

int performanceSyncInterval(const QString& text) {
  bool ok = false;
  const qlonglong value = text.toLongLong(&ok);
  if (!ok || value <= 0) return kDefaultIntervalMs;
  return static_cast<int>(std::clamp<qlonglong>(value, kMinimumIntervalMs, std::numeric_limits<int>::max()));
}

QString performanceSyncToken() {
  const QString token = qEnvironmentVariable("KOLO_PERFORMANCE_SYNC_TOKEN").trimmed();
  if (!token.isEmpty()) return token;
  const QString path = qEnvironmentVariable("KOLO_PERFORMANCE_SYNC_TOKEN_FILE").trimmed();
  if (path.isEmpty()) return {};
  // A FIFO or device under the name must not stall the GUI thread.
  const auto file = kolo::core::RegularFile::open(QFile::encodeName(path).toStdString());
  if (!file) return {};
  const auto content = file->readAll(kTokenFileLimit);
  return content ? QString::fromUtf8(*content).trimmed() : QString();
}

QString performanceSyncEndpoint() { return qEnvironmentVariable("KOLO_PERFORMANCE_SYNC_URL").trimmed(); }
